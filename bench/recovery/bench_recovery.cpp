// The recovery copy of a large document: what the editing thread pays (the snapshot) against what
// the copy thread does (rebuilding the text, RTF, the files), and what a clone of the text or RTF
// on the editing thread would have cost. 100,000 and 1,000,000 characters, a format change every
// ~8 characters and a paragraph every ~60 (as bench_rtf).
//
//   bench_recovery          the timings (use a Release build)
#include "RandomDocument.h"
#include "document/Document.h"
#include "document/DocumentSnapshot.h"
#include "document/Recovery.h"
#include "rtf/Rtf.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

tolva::document::Document &generated(int characters)
{
    static std::map<int, std::unique_ptr<tolva::document::Document>> documents;
    auto &document = documents[characters];
    if (!document) {
        document = std::make_unique<tolva::document::Document>();
        auto text = tolva::document::emptyText();
        tolva::testing::fillRandomDocument(*text, {.characters = characters, .seed = 2024});
        document->replaceText(std::move(text));
        document->setPageTitle(QStringLiteral("題名"));
    }
    return *document;
}

// The editing thread's part.
void Snapshot(benchmark::State &state)
{
    const auto &document = generated(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(tolva::document::snapshotOf(document));
}

// The copy thread's part: rebuild, RTF and both files written (synced and renamed).
void WriteFromSnapshot(benchmark::State &state)
{
    QTemporaryDir dir;
    const auto snapshot = tolva::document::snapshotOf(generated(int(state.range(0))));
    const QString path = dir.filePath(QStringLiteral("copy.tvd"));
    for (auto _ : state)
        benchmark::DoNotOptimize(tolva::document::save(path, snapshot));
}

void RebuildFromSnapshot(benchmark::State &state)
{
    const auto snapshot = tolva::document::snapshotOf(generated(int(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(tolva::document::textOf(snapshot));
}

// The ways not taken: either on the editing thread would block typing for longer than a frame.
void CloneText(benchmark::State &state)
{
    const auto &document = generated(int(state.range(0)));
    for (auto _ : state)
        std::unique_ptr<QTextDocument>(document.text().clone()).reset();
}

void RtfOnTheEditingThread(benchmark::State &state)
{
    const auto &document = generated(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(tolva::rtf::write(document.text()));
}

} // namespace

BENCHMARK(Snapshot)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(RebuildFromSnapshot)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteFromSnapshot)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(CloneText)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(RtfOnTheEditingThread)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
