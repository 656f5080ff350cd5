// Writes a document with photographs as a file pair, for the publish tests and the upload benchmark:
//   make_photo_document STEM PHOTOS SIDE [TEXT]  ->  STEM.tvd and STEM.tolva
// Each photo is a SIDE x SIDE JPEG of noise (as large as a camera's picture of that size gets), in
// a paragraph of its own after a line of Japanese text.

#include "document/DocumentFile.h"
#include "document/DocumentPair.h"
#include "model/CharModel.h"
#include "model/Picture.h"
#include "rtf/Rtf.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QRandomGenerator>
#include <QTextCursor>
#include <QTextDocument>
#include <cstdio>

namespace {

QByteArray noisePhoto(int side, quint32 seed)
{
    QImage image(side, side, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < side; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < side; ++x)
            line[x] = random.generate() | 0xff000000u;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 92);
    return bytes;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool photosOk = false, sideOk = false;
    const int photos = args.value(2).toInt(&photosOk);
    const int side = args.value(3).toInt(&sideOk);
    if (args.size() < 4 || args.size() > 5 || !photosOk || !sideOk || photos < 0 || side < 1) {
        std::fputs("usage: make_photo_document STEM PHOTOS SIDE [TEXT]\n", stderr);
        return 2;
    }
    const QString text = args.size() == 5 ? args.at(4) : QStringLiteral("旅の写真です。");
    QTextDocument document;
    QFont base(tolva::defaultFaceName());
    base.setPointSizeF(9);
    document.setDefaultFont(base);
    QTextCursor cursor(&document);
    cursor.insertText(text);
    for (int i = 0; i < photos; ++i) {
        cursor.insertBlock();
        cursor.insertText(QStringLiteral("写真 %1").arg(i + 1));
        cursor.insertBlock();
        const tolva::PictureResult picture = tolva::pictureFromBytes(noisePhoto(side, quint32(i + 1)));
        if (!picture.picture) {
            std::fputs("cannot make a picture\n", stderr);
            return 1;
        }
        tolva::insertPicture(cursor, *picture.picture);
    }
    const QByteArray header = tolva::document::headerBytes(tolva::kWhite, QStringLiteral("写真"));
    const tolva::FileResult written = tolva::document::savePair(args.at(1) + QStringLiteral(".tvd"), header,
                                                                tolva::rtf::write(document));
    if (written.failed()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(written->path));
        return 1;
    }
    return 0;
}
