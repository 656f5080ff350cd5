// The recovery copy of a large document: what the editing thread pays (the snapshot) against what
// the copy thread does (rebuilding the text, RTF, the files), and what a clone of the text or RTF
// on the editing thread would have cost. 100,000 and 1,000,000 characters, a format change every
// ~8 characters and a paragraph every ~60 (as bench_rtf). Then the copy of a document of 20 photos
// as the copy thread writes it after the first of its session: each copy carrying its photos, or
// naming them in the store that holds them once.
//
//   bench_recovery          the timings (use a Release build)
#include "RandomDocument.h"
#include "document/Document.h"
#include "document/DocumentSnapshot.h"
#include "document/PictureStore.h"
#include "document/Recovery.h"
#include "model/Picture.h"
#include "rtf/Rtf.h"

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextCursor>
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

// Twenty JPEG photos of noise, 1200 px square (about 1.3 MB each, as a camera's photo of that size).
tolva::document::Document &photoDocument()
{
    static std::unique_ptr<tolva::document::Document> document;
    if (!document) {
        document = std::make_unique<tolva::document::Document>();
        QTextCursor cursor(&document->text());
        cursor.insertText(QStringLiteral("写真の記録"));
        for (quint32 seed = 1; seed <= 20; ++seed) {
            QImage image(1200, 1200, QImage::Format_RGB32);
            QRandomGenerator random(seed);
            for (int y = 0; y < image.height(); ++y) {
                auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
                for (int x = 0; x < image.width(); ++x)
                    line[x] = random.generate() | 0xff000000u;
            }
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "JPEG", 90);
            cursor.insertBlock();
            tolva::insertPicture(cursor, *tolva::pictureFromBytes(bytes).picture);
        }
    }
    return *document;
}

// 0: the copy carries its photos; 1: the copy names them in the store (after the session's first).
void CopyOfPhotoDocument(benchmark::State &state)
{
    QDir(tolva::document::recoveryFolder()).removeRecursively();
    QDir().mkpath(tolva::document::recoveryFolder());
    const auto snapshot = tolva::document::snapshotOf(photoDocument());
    const QString path = tolva::document::newRecoveryCopyPath();
    tolva::document::PictureStore store(tolva::document::recoveryPicturesFolder());
    const bool stored = state.range(0) == 1;
    if (stored)
        tolva::document::replaceRecoveryCopy(path, snapshot, &store);
    for (auto _ : state) {
        const tolva::FileResult result = stored ? tolva::document::replaceRecoveryCopy(path, snapshot, &store)
                                                : tolva::document::save(path, snapshot);
        if (result.failed()) {
            state.SkipWithError("the copy was not written");
            break;
        }
    }
    QDir(tolva::document::recoveryFolder()).removeRecursively();
}

} // namespace

BENCHMARK(CopyOfPhotoDocument)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Snapshot)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(RebuildFromSnapshot)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteFromSnapshot)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(CloneText)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(RtfOnTheEditingThread)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // The recovery copies of the photo document go to a folder of the run's own.
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
