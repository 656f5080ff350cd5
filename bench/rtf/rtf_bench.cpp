// RTF save and load against Qt's own serializer (toHtml / setHtml) on the same generated
// documents: 10,000, 100,000 and 1,000,000 characters, a format change every ~8 characters and a
// paragraph every ~60.
//
//   bench_rtf                                   the timings (use a Release build)
//   bench_rtf --peak-memory rtf|html CHARACTERS how much memory one load takes at its peak,
//                                               above what the process held before it
//   bench_rtf --once OPERATION CHARACTERS       one rtf-save, html-save, rtf-load or html-load,
//                                               counted alone under valgrind --tool=callgrind
//                                               --instr-atstart=no (instruction counts do not
//                                               depend on what else the machine is doing)
#include "RandomDocument.h"
#include "RunBenchmarks.h"
#include "rtf/Rtf.h"

#include <QFile>
#include <QGuiApplication>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>
#include <malloc.h>
#include <map>
#include <memory>

namespace {

std::unique_ptr<QTextDocument> newDocument()
{
    auto document = std::make_unique<QTextDocument>();
    QFont base(tolva::defaultFaceName());
    base.setPointSizeF(9);
    document->setDefaultFont(base);
    return document;
}

const QTextDocument &generated(int characters)
{
    static std::map<int, std::unique_ptr<QTextDocument>> documents;
    auto &document = documents[characters];
    if (!document) {
        document = newDocument();
        tolva::testing::fillRandomDocument(*document, {.characters = characters, .seed = 2024});
    }
    return *document;
}

const QByteArray &rtfOf(int characters)
{
    static std::map<int, QByteArray> bytes;
    auto &rtf = bytes[characters];
    if (rtf.isEmpty())
        rtf = tolva::rtf::write(generated(characters));
    return rtf;
}

const QString &htmlOf(int characters)
{
    static std::map<int, QString> pages;
    auto &html = pages[characters];
    if (html.isEmpty())
        html = generated(characters).toHtml();
    return html;
}

void RtfSave(benchmark::State &state)
{
    const QTextDocument &document = generated(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(tolva::rtf::write(document));
    state.counters["bytes"] = double(rtfOf(int(state.range(0))).size());
}

void HtmlSave(benchmark::State &state)
{
    const QTextDocument &document = generated(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(document.toHtml());
}

void RtfLoad(benchmark::State &state)
{
    const QByteArray &rtf = rtfOf(int(state.range(0)));
    for (auto _ : state) {
        auto document = newDocument();
        if (!tolva::rtf::read(rtf, document.get()))
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(document->characterCount());
    }
}

void HtmlLoad(benchmark::State &state)
{
    const QString &html = htmlOf(int(state.range(0)));
    for (auto _ : state) {
        auto document = newDocument();
        document->setHtml(html);
        benchmark::DoNotOptimize(document->characterCount());
    }
}

BENCHMARK(RtfSave)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(HtmlSave)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(RtfLoad)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(HtmlLoad)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->MinTime(3);

long statusKilobytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').first().toLong();
    return -1;
}

// The serialized form is made, the source document freed and the peak reset before the load, so
// the figure is what the load itself takes: the new document and the reader's working memory.
int peakMemory(const QByteArray &kind, int characters)
{
    const bool html = kind == "html";
    QByteArray rtf;
    QString page;
    {
        auto source = newDocument();
        tolva::testing::fillRandomDocument(*source, {.characters = characters, .seed = 2024});
        if (html)
            page = source->toHtml();
        else
            rtf = tolva::rtf::write(*source);
    }
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1) {
        fprintf(stderr, "cannot reset the peak resident size\n");
        return 1;
    }
    clear.close();
    const long before = statusKilobytes("VmRSS:");
    {
        auto document = newDocument();
        if (html)
            document->setHtml(page);
        else
            tolva::rtf::read(rtf, document.get());
        benchmark::DoNotOptimize(document->characterCount());
        const long peak = statusKilobytes("VmHWM:");
        printf("%s load of %d characters: peak %.1f MB above the %.1f MB held before\n", kind.constData(),
               characters, (peak - before) / 1024.0, before / 1024.0);
    }
    return 0;
}

int once(const QByteArray &operation, int characters)
{
    const QTextDocument &document = generated(characters);
    const QByteArray &rtf = rtfOf(characters);
    const QString &html = htmlOf(characters);
    auto target = newDocument();
    CALLGRIND_START_INSTRUMENTATION;
    if (operation == "rtf-save")
        benchmark::DoNotOptimize(tolva::rtf::write(document));
    else if (operation == "html-save")
        benchmark::DoNotOptimize(document.toHtml());
    else if (operation == "rtf-load")
        tolva::rtf::read(rtf, target.get());
    else if (operation == "html-load")
        target->setHtml(html);
    CALLGRIND_STOP_INSTRUMENTATION;
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], "--peak-memory") == 0)
        return peakMemory(argv[2], atoi(argv[3]));
    if (argc == 4 && qstrcmp(argv[1], "--once") == 0)
        return once(argv[2], atoi(argv[3]));
    return tolva::bench::runBenchmarks(argc, argv);
}
