// The HTML export of generated documents, both page types, against QTextDocument::toHtml of the
// same document, in the same run: a format change every ~8 characters, a paragraph every ~60.

#include "export/HtmlPage.h"
#include "export/PageFile.h"
#include "export/Utf8Page.h"
#include "text/AnsiCodec.h"

#include "RandomDocument.h"

#include <QGuiApplication>
#include <QStringEncoder>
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

// The page text alone.
void pageText(benchmark::State &state, html::DocumentPageWriter write)
{
    const QTextDocument &doc = document(int(state.range(0)));
    qsizetype size = 0;
    for (auto _ : state) {
        size = 0;
        write(doc, settings(doc), [&size](QStringView part) {
            size += part.size();
            return true;
        });
        benchmark::DoNotOptimize(size);
    }
    state.counters["page_chars"] = double(size);
    state.SetComplexityN(state.range(0));
}

// What a file export does besides: the bytes of every part in the page's encoding.
template <typename Encoder>
void pageBytes(benchmark::State &state, html::DocumentPageWriter write)
{
    const QTextDocument &doc = document(int(state.range(0)));
    qsizetype size = 0;
    for (auto _ : state) {
        Encoder encoder;
        QByteArray bytes;
        size = 0;
        write(doc, settings(doc), [&](QStringView part) {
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

struct Utf8Encoder {
    QStringEncoder encoder{QStringEncoder::Utf8};
    void encode(QStringView text, QByteArray &out) { out += encoder.encode(text); }
};

void BM_ExportPage(benchmark::State &state)
{
    pageText(state, html::writeHtmlPage);
}

void BM_ExportPageCp932(benchmark::State &state)
{
    pageBytes<text::Cp932Encoder>(state, html::writeHtmlPage);
}

void BM_ExportUtf8Page(benchmark::State &state)
{
    pageText(state, html::writeUtf8Page);
}

void BM_ExportUtf8PageBytes(benchmark::State &state)
{
    pageBytes<Utf8Encoder>(state, html::writeUtf8Page);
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
BENCHMARK(BM_ExportUtf8Page)->RangeMultiplier(10)->Range(kSmall, kLarge)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_ExportUtf8PageBytes)->RangeMultiplier(10)->Range(kSmall, kLarge)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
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
