// The HTML export of generated documents against QTextDocument::toHtml of the same document, in
// the same run: a format change every ~8 characters, a paragraph every ~60.

#include "export/HtmlPage.h"
#include "text/AnsiCodec.h"

#include "RandomDocument.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

using namespace tolva;

namespace {

const QTextDocument &document(int characters)
{
    static std::map<int, std::unique_ptr<QTextDocument>> made;
    auto &slot = made[characters];
    if (!slot) {
        slot = std::make_unique<QTextDocument>();
        QFont base(defaultFaceName());
        base.setPointSizeF(9);
        slot->setDefaultFont(base);
        testing::RandomDocumentOptions options;
        options.characters = characters;
        options.seed = 2000;
        testing::fillRandomDocument(*slot, options);
    }
    return *slot;
}

html::PageSettings settings(const QTextDocument &doc)
{
    return {doc.defaultFont(), kWhite, QStringLiteral("Benchmark")};
}

void BM_ExportPage(benchmark::State &state)
{
    const QTextDocument &doc = document(int(state.range(0)));
    qsizetype size = 0;
    for (auto _ : state) {
        size = 0;
        html::writeHtmlPage(doc, settings(doc), [&size](QStringView part) {
            size += part.size();
            return true;
        });
        benchmark::DoNotOptimize(size);
    }
    state.counters["page_chars"] = double(size);
    state.SetComplexityN(state.range(0));
}

// What a file export does besides: code page 932 bytes of every part.
void BM_ExportPageCp932(benchmark::State &state)
{
    const QTextDocument &doc = document(int(state.range(0)));
    qsizetype size = 0;
    for (auto _ : state) {
        text::Cp932Encoder encoder;
        QByteArray bytes;
        size = 0;
        html::writeHtmlPage(doc, settings(doc), [&](QStringView part) {
            encoder.encode(part, bytes);
            size += bytes.size();
            bytes.clear();
            return true;
        });
        benchmark::DoNotOptimize(size);
    }
    state.counters["page_bytes"] = double(size);
    state.SetComplexityN(state.range(0));
}

void BM_QtToHtml(benchmark::State &state)
{
    const QTextDocument &doc = document(int(state.range(0)));
    qsizetype size = 0;
    for (auto _ : state) {
        const QString html = doc.toHtml();
        size = html.size();
        benchmark::DoNotOptimize(size);
    }
    state.counters["page_chars"] = double(size);
    state.SetComplexityN(state.range(0));
}

constexpr int kSmall = 10'000;
constexpr int kLarge = 1'000'000;

} // namespace

BENCHMARK(BM_ExportPage)->RangeMultiplier(10)->Range(kSmall, kLarge)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_ExportPageCp932)->RangeMultiplier(10)->Range(kSmall, kLarge)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_QtToHtml)->RangeMultiplier(10)->Range(kSmall, kLarge)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
