// The page check on generated documents (a format change every ~8 characters, in six colours of
// which white and yellow-green are findings on the white page, a paragraph every ~60, and a link
// every 1,000 characters: a site typed without its scheme, a missing file, a site), beside the
// UTF-8 page's text of the same document in the same run: the check should cost no more than
// writing the page.

#include "document/Document.h"
#include "export/PageCheck.h"
#include "export/Utf8Page.h"
#include "export/HtmlPage.h"
#include "model/CharModel.h"

#include "RandomDocument.h"
#include "RunBenchmarks.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextCursor>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

using namespace tolva;

namespace {

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

document::Document &document(int characters)
{
    static std::map<int, std::unique_ptr<document::Document>> made;
    auto &slot = made[characters];
    if (!slot) {
        slot = std::make_unique<document::Document>();
        testing::RandomDocumentOptions options;
        options.characters = characters;
        options.seed = 25;
        testing::fillRandomDocument(slot->text(), options);
        static const QString addresses[] = {QStringLiteral("www.example.org"), QStringLiteral("missing.htm"),
                                            QStringLiteral("https://example.org/")};
        QTextCursor cursor(&slot->text());
        const int end = slot->text().characterCount() - 1;
        for (int at = 500, i = 0; at + 5 < end; at += 1000, ++i) {
            cursor.setPosition(at);
            cursor.setPosition(at + 5, QTextCursor::KeepAnchor);
            QTextCharFormat link;
            setLink(link, addresses[i % 3]);
            cursor.mergeCharFormat(link);
        }
        slot->setPageTitle(QStringLiteral("Benchmark"));
        slot->setDocPath(folder().filePath(QStringLiteral("doc.tvd")));
    }
    return *slot;
}

void check(benchmark::State &state)
{
    document::Document &doc = document(int(state.range(0)));
    size_t findings = 0;
    for (auto _ : state) {
        findings = html::checkPage(doc).size();
        benchmark::DoNotOptimize(findings);
    }
    state.counters["findings"] = double(findings);
    state.SetComplexityN(state.range(0));
}

void utf8PageText(benchmark::State &state)
{
    document::Document &doc = document(int(state.range(0)));
    qsizetype size = 0;
    for (auto _ : state) {
        size = 0;
        html::writeUtf8Page(doc.text(), html::pageSettings(doc), [&size](QStringView part) {
            size += part.size();
            return true;
        });
        benchmark::DoNotOptimize(size);
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK(check)->Name("PageCheck")->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(utf8PageText)->Name("Utf8PageText")->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv);
}
