// The strip commands, the size label refresh, typing, Enter and loading, timed in the real main
// window on the offscreen screen, each beside the plain Qt operation nearest to it on the same
// document and selection in the same run. Documents of 10,000, 100,000 and 1,000,000 characters
// as the other benchmarks make them. Each timed run is the command and the layout and repaint
// it causes; between runs the document is undone to its loaded state.
//
//   bench_commands                  the timings (use a Release build); cases are named
//                                   ROW/SELECTION/SIDE/CHARACTERS, e.g. bold/whole/ours/100000
//                                   (Google Benchmark adds /iterations:N/manual_time; a filter
//                                   such as --benchmark_filter='^bold/.*/100000/' picks cases)
//   bench_commands --once NAME      one run of one case, counted alone under valgrind
//                                   --tool=callgrind --instr-atstart=no (after one uncounted run)
#include "CommandRows.h"
#include "TemporaryHome.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

using namespace tolva::bench;

namespace {

constexpr int kSizes[] = {10'000, 100'000, 1'000'000};

struct Case {
    std::string name;
    const Row *row;
    Selection selection;
    bool ours;
    int characters;
};

std::vector<Case> allCases()
{
    std::vector<Case> cases;
    for (const int characters : kSizes) {
        for (const Row &row : commandRows()) {
            const std::vector<Selection> selections =
                row.replacesDocument() ? std::vector<Selection>{Selection::Whole} : row.selections;
            for (const Selection selection : selections) {
                const char *where = row.replacesDocument() ? "file"
                                    : selection == Selection::Whole ? "whole"
                                                                    : "caret";
                for (const bool ours : {true, false})
                    cases.push_back({row.name + '/' + where + (ours ? "/ours/" : "/qt/") + std::to_string(characters),
                                     &row, selection, ours, characters});
            }
        }
    }
    return cases;
}

enum class Count { Not, Instructions };

struct Timing {
    double seconds = 0;    // wall time
    double cpuSeconds = 0; // every thread of the process: what the run costs on an idle machine
};

double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// One run: the case's starting state, then the timed command with what it posts. False when the
// document could not be brought back for the next run.
bool runOnce(const Case &c, Count count, Timing *timing)
{
    CommandWindow &w = commandWindow();
    const Side &side = c.ours ? c.row->ours : c.row->qt;
    if (!c.row->replacesDocument()) {
        w.ensureDocument(c.characters);
        w.select(c.selection);
    }
    if (side.prepare)
        side.prepare(w, c.characters);
    CommandWindow::settle();

    if (count == Count::Instructions)
        CALLGRIND_START_INSTRUMENTATION;
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = processCpuSeconds();
    side.run(w, c.characters);
    CommandWindow::settle();
    timing->cpuSeconds = processCpuSeconds() - cpuStart;
    timing->seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (count == Count::Instructions)
        CALLGRIND_STOP_INSTRUMENTATION;

    if (c.row->replacesDocument()) {
        w.forgetDocument();
        w.finishLayout();
        CommandWindow::settle();
        return true;
    }
    return w.restore();
}

// Runs are few and fixed: the undo between runs takes as long as the command, and a command
// at the caret takes microseconds beside milliseconds of preparation.
int runsOf(const Case &c)
{
    if (!c.row->replacesDocument() && c.selection == Selection::Caret)
        return 30;
    return c.characters >= 1'000'000 ? 3 : c.characters >= 100'000 ? 5 : 10;
}

// The machine is shared: the median says more than the mean, which one preempted run spoils.
void timeCase(benchmark::State &state, const Case &c)
{
    std::vector<double> wall;
    std::vector<double> cpu;
    for (auto _ : state) {
        Timing timing;
        if (!runOnce(c, Count::Not, &timing)) {
            state.SkipWithError("the document did not come back after the command");
            break;
        }
        state.SetIterationTime(timing.seconds);
        wall.push_back(timing.seconds);
        cpu.push_back(timing.cpuSeconds);
    }
    if (wall.empty())
        return;
    const auto medianMs = [](std::vector<double> &runs) {
        std::sort(runs.begin(), runs.end());
        return runs[runs.size() / 2] * 1e3;
    };
    state.counters["median_ms"] = medianMs(wall);
    state.counters["cpu_median_ms"] = medianMs(cpu);
}

int countOnce(const std::string &name)
{
    for (const Case &c : allCases()) {
        if (c.name != name)
            continue;
        Timing timing;
        const bool warm = runOnce(c, Count::Not, &timing);
        if (!warm || !runOnce(c, Count::Instructions, &timing)) {
            std::fprintf(stderr, "%s: the document did not come back after the command\n", name.c_str());
            return 1;
        }
        std::printf("%s: %.3f ms\n", name.c_str(), timing.seconds * 1e3);
        return 0;
    }
    std::fprintf(stderr, "no case named %s\n", name.c_str());
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    // The main window stores its base size setting: keep it out of the user's own settings.
    tolva::testing::useTemporaryHome(home);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A blinking caret would repaint at random moments inside the timed runs.
    QApplication::setCursorFlashTime(0);

    int status = 0;
    if (argc == 3 && qstrcmp(argv[1], "--once") == 0) {
        status = countOnce(argv[2]);
    } else {
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv))
            return 1;
        for (const Case &c : allCases())
            benchmark::RegisterBenchmark(c.name.c_str(), [c](benchmark::State &state) { timeCase(state, c); })
                ->Iterations(runsOf(c))
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    closeCommandWindow();
    return status;
}
