// A page with phone photos exported as the editor exports it (page and folder on the disk): 1, 5
// and 20 photos of 12 megapixels (4000 x 3000 JPEG, about 3-4 MB each, each its own picture),
// shown at two widths the editor gives a photo (the page's width on a 1280-pixel screen, 1256,
// and 640). Each page copy is decoded at twice its shown size and written anew. Counters: the
// bytes the photos had and the bytes written beside the page, and the process's peak resident
// memory (VmHWM; run one case alone, with --benchmark_filter, to read it for that case).
//
//   bench_web_pictures --benchmark_filter='Export/20/1256'

#include "export/HtmlPage.h"
#include "export/PagePictures.h"
#include "export/PageType.h"
#include "model/Picture.h"

#include "EncodedImage.h"
#include "RunBenchmarks.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <map>

using namespace tolva;

namespace {

constexpr QSize kPhotoPixels(4000, 3000);

// A photo-like picture: soft gradients, some detail and sensor noise, so that it compresses as
// photos do. Each index gives another picture (the document keeps one copy of equal ones).
QByteArray phonePhoto(int index)
{
    static const QImage base = [] {
        QImage image(kPhotoPixels, QImage::Format_RGB32);
        QRandomGenerator random(25);
        for (int y = 0; y < image.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const int noise = int(random.bounded(24u)) - 12;
                line[x] = qRgb(qBound(0, x * 200 / image.width() + noise + 30, 255),
                               qBound(0, (x + y) % 256 / 2 + noise + 60, 255),
                               qBound(0, y * 220 / image.height() + noise, 255));
            }
        }
        return image;
    }();
    QImage photo = base;
    QPainter painter(&photo);
    painter.fillRect(QRect(100 + index * 150, 400, 300, 300), QColor::fromHsv(index * 17 % 360, 200, 220));
    painter.end();
    return testing::encodedImage(photo, "JPG");
}

const QByteArray &madePhoto(int index)
{
    static std::map<int, QByteArray> made;
    QByteArray &bytes = made[index];
    if (bytes.isEmpty())
        bytes = phonePhoto(index);
    return bytes;
}

qint64 peakKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return 0;
}

qint64 folderBytes(const QString &folder)
{
    qint64 bytes = 0;
    for (QDirIterator files(folder, QDir::Files); files.hasNext();)
        bytes += QFileInfo(files.next()).size();
    return bytes;
}

void BM_Export(benchmark::State &state)
{
    const int photos = int(state.range(0));
    const int shownWidth = int(state.range(1));
    QTextDocument document;
    QTextCursor cursor(&document);
    qint64 photoBytes = 0;
    for (int i = 0; i < photos; ++i) {
        Picture picture = *pictureFromBytes(madePhoto(i)).picture;
        picture.shown = QSize(shownWidth, shownWidth * 3 / 4);
        photoBytes += picture.bytes.size();
        cursor.insertText(QStringLiteral("写真 %1 ").arg(i + 1));
        insertPicture(cursor, picture);
    }
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-web-XXXXXX"));
    const QString page = dir.filePath(QStringLiteral("page.html"));
    const html::PageSettings settings{document.defaultFont(), 0xFFFFFF, QStringLiteral("写真")};
    QString folder;
    for (auto _ : state) {
        // Without its page the folder is no page's: each export writes every picture again
        // (with the page there, the same pictures would keep their folder).
        state.PauseTiming();
        QFile::remove(page);
        state.ResumeTiming();
        if (html::savePage(html::PageType::Utf8, page, document, settings, html::EditedPictures::Refuse, &folder).failed()) {
            state.SkipWithError("the export failed");
            break;
        }
    }
    const qint64 written = folderBytes(folder);
    state.counters["photos_MB"] = double(photoBytes) / 1e6;
    state.counters["written_MB"] = double(written) / 1e6;
    state.counters["saved_pct"] = photoBytes ? 100.0 * double(photoBytes - written) / double(photoBytes) : 0;
    state.counters["peak_MB"] = double(peakKilobytes()) / 1e3;
}

} // namespace

BENCHMARK(BM_Export)
    ->ArgsProduct({{1, 5, 20}, {1256, 640}})
    ->ArgNames({"photos", "shown"})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime() // every thread's
    ->UseRealTime()
    ->Iterations(3);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return tolva::bench::runBenchmarks(argc, argv);
}
