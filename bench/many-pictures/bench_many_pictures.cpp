// Many small pictures: a pair holding N distinct 2 x 2 pictures (1,000, 3,000 and 10,000), opened as
// the editor's Open opens it (the document's open, the text shown on the surface) and drawn once:
// every picture is looked up by its name when it is first drawn. Time should grow in proportion
// to the pictures.
//
//   bench_many_pictures          the timings (use a Release build)

#include "RunBenchmarks.h"
#include "document/Document.h"
#include "editor/RichTextBox.h"
#include "model/Picture.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <map>

namespace {

QByteArray tinyPng(int index)
{
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(QColor(index & 0xFF, (index >> 8) & 0xFF, (index >> 16) & 0xFF));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The header path of a pair holding that many distinct pictures, with a blank between them.
const QString &pairOf(int pictures)
{
    static QTemporaryDir dir;
    static std::map<int, QString> paths;
    QString &path = paths[pictures];
    if (path.isEmpty()) {
        tolva::document::Document document;
        QTextCursor cursor(&document.text());
        for (int i = 0; i < pictures; ++i) {
            tolva::insertPicture(cursor, *tolva::pictureFromBytes(tinyPng(i)).picture);
            cursor.insertText(QStringLiteral(" "));
        }
        path = dir.filePath(QStringLiteral("pictures%1.tvd").arg(pictures));
        if (tolva::document::save(path, document).failed())
            std::abort();
    }
    return path;
}

tolva::RichTextBox &surface()
{
    static tolva::RichTextBox *box = [] {
        auto *made = new tolva::RichTextBox;
        made->resize(1600, 1200);
        made->show();
        return made;
    }();
    return *box;
}

void openAndDraw(benchmark::State &state)
{
    const QString &path = pairOf(int(state.range(0)));
    tolva::document::Document shown;
    surface().showDocument(shown);
    QPixmap canvas(surface().viewport()->size());
    for (auto _ : state) {
        tolva::document::Opened opened = tolva::document::open(path);
        if (!opened.text)
            std::abort();
        shown.takeOpened(path, std::move(opened));
        surface().viewport()->render(&canvas); // every picture on screen drawn, so looked up
    }
    state.counters["pictures"] = double(state.range(0));
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::RegisterBenchmark("open and draw/pictures", openAndDraw)
        ->Arg(1'000)->Arg(3'000)->Arg(10'000)->Unit(benchmark::kMillisecond)->Iterations(3);
    return tolva::bench::runBenchmarks(argc, argv);
}
