#include "RandomDocument.h"
#include "rtf/Rtf.h"

#include <QGuiApplication>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

const QTextDocument &generated(int characters)
{
    static std::map<int, std::unique_ptr<QTextDocument>> documents;
    auto &document = documents[characters];
    if (!document) {
        document = std::make_unique<QTextDocument>();
        tolva::testing::fillRandomDocument(*document, {.characters = characters, .seed = 2024});
    }
    return *document;
}

void Clone(benchmark::State &state)
{
    const QTextDocument &document = generated(int(state.range(0)));
    for (auto _ : state) {
        std::unique_ptr<QTextDocument> copy(document.clone());
        benchmark::DoNotOptimize(copy.get());
    }
    state.counters["same"] = tolva::rtf::write(document) == tolva::rtf::write(*std::unique_ptr<QTextDocument>(document.clone()));
}

void Write(benchmark::State &state)
{
    const QTextDocument &document = generated(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(tolva::rtf::write(document));
}

} // namespace

BENCHMARK(Clone)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(Write)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
