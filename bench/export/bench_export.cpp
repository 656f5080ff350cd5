// The HTML export of generated documents, both page types, against QTextDocument::toHtml of the
// same document, in the same run: a format change every ~8 characters, a paragraph every ~60.
// And the export to disk of a page with large pictures, which is mostly writing their files.

#include "export/HtmlPage.h"
#include "export/PageFile.h"
#include "export/PageType.h"
#include "model/Picture.h"
#include "export/Utf8Page.h"
#include "text/AnsiCodec.h"

#include "RandomDocument.h"

#include <QFile>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QDir>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QStringEncoder>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

using namespace tolva;

namespace {

constexpr int kPhotoTextCharacters = 10'000;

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

// A document of 10,000 characters with a photo of 5 MB after every 500 characters, shown at its
// own size: the export decodes none of them and writes each as it is but for its metadata, so they
// need only have the chunks of a PNG (signature, header, one large data chunk, end).
std::unique_ptr<QTextDocument> documentWithPhotos(int photos)
{
    constexpr qsizetype kPhotoBytes = 5 * 1024 * 1024;
    QByteArray bytes(kPhotoBytes, Qt::Uninitialized);
    QRandomGenerator(2000).fillRange(reinterpret_cast<quint32 *>(bytes.data()), kPhotoBytes / 4);
    const QByteArrayView start("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x0a\x20\0\0\x07\x98\x08\x02\0\0\0CRC!", 37);
    const quint32 dataLength = quint32(kPhotoBytes - start.size() - 12 - 12);
    const char dataHeader[8] = {char(dataLength >> 24), char(dataLength >> 16), char(dataLength >> 8), char(dataLength),
                                'I', 'D', 'A', 'T'};
    bytes.replace(0, start.size(), start);
    bytes.replace(start.size(), 8, QByteArrayView(dataHeader, 8));
    bytes.replace(kPhotoBytes - 12, 12, QByteArrayView("\0\0\0\0IEND\xae\x42\x60\x82", 12));
    auto doc = std::make_unique<QTextDocument>();
    doc->setDefaultFont(document(kPhotoTextCharacters).defaultFont());
    QTextCursor cursor(doc.get());
    cursor.insertFragment(QTextDocumentFragment(&document(kPhotoTextCharacters)));
    for (int i = 0; i < photos; ++i) {
        bytes[100] = char(i); // each its own bytes, as photos are
        cursor.setPosition(std::min(i * 500, cursor.document()->characterCount() - 1));
        insertPicture(cursor, *pictureOfKind(PictureKind::Png, bytes, QSize(2592, 1944)).picture);
    }
    return doc;
}

// Export to disk, page and pictures, each file synced as the export does; real time, since it is the
// disk's. New pictures: without the page of the last run its folder is no page's, so every picture
// is written. Same pictures: the page stays, its folder holds these pictures and stays too.
void exportPagePhotos(benchmark::State &state, bool samePictures)
{
    const int photos = int(state.range(0));
    const std::unique_ptr<QTextDocument> doc = documentWithPhotos(photos);
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-export-XXXXXX"));
    const QString page = dir.filePath(QStringLiteral("page.htm"));
    if (samePictures)
        html::savePage(html::PageType::ShiftJis, page, *doc, settings(*doc));
    for (auto _ : state) {
        if (!samePictures) {
            state.PauseTiming();
            QFile::remove(page);
            state.ResumeTiming();
        }
        if (html::savePage(html::PageType::ShiftJis, page, *doc, settings(*doc)).failed()) {
            state.SkipWithError("the export failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * qint64(photos) * 5 * 1024 * 1024);
}

void BM_ExportPagePhotos(benchmark::State &state)
{
    exportPagePhotos(state, false);
}

void BM_ReexportPagePhotos(benchmark::State &state)
{
    exportPagePhotos(state, true);
}

constexpr int kSmall = 10'000;
constexpr int kLarge = 1'000'000;

} // namespace

BENCHMARK(BM_ExportPage)->RangeMultiplier(10)->Range(kSmall, kLarge)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_ExportPageCp932)->RangeMultiplier(10)->Range(kSmall, kLarge)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_ExportUtf8Page)->RangeMultiplier(10)->Range(kSmall, kLarge)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_ExportUtf8PageBytes)->RangeMultiplier(10)->Range(kSmall, kLarge)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_ExportPagePhotos)->Arg(0)->Arg(1)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ReexportPagePhotos)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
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
