// The page's copies of pictures: private metadata removed from every file written beside a page
// (checked by our own reading and, where installed, by exiftool), the colour profile kept, photos
// turned as shown and scaled to twice their shown size, the document's own picture untouched.

#include "export/PageType.h"
#include "export/PictureMetadata.h"
#include "export/WebPicture.h"

#include "EncodedImage.h"
#include "PictureDocument.h"
#include "SmallDocument.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tolva;
using namespace tolva::testing;

namespace {

QByteArray fixture(const char *name)
{
    QFile file(QStringLiteral(TOLVA_SOURCE_DIR "/tests/export/fixtures/") + QString::fromLatin1(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

Picture pictureShownAt(const QByteArray &bytes, QSize shown)
{
    Picture picture = *pictureFromBytes(bytes).picture;
    picture.shown = shown;
    return picture;
}

// What the metadata of the fixtures holds, as it would appear in the file's bytes.
const char *const kPrivate[] = {"Pixelphone", "Pixel 99", "SN12345", "2026:01:02", "Yamada", "private",
                                "Exif", "http://ns.adobe.com/xap", "Photoshop 3.0", "tEXt", "iTXt", "zTXt",
                                "eXIf", "tIME"};

void expectNothingPrivate(const QByteArray &bytes, const char *what)
{
    for (const char *word : kPrivate)
        EXPECT_FALSE(bytes.contains(word)) << what << " still holds " << word;
}

QImage readUnturned(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(false);
    return reader.read();
}

// exiftool's groups and tags of a file, "Group:Tag".
QStringList exiftoolTags(const QString &path)
{
    QProcess tool;
    tool.start(QStringLiteral("exiftool"), {QStringLiteral("-j"), QStringLiteral("-a"), QStringLiteral("-G1"), path});
    if (!tool.waitForFinished(60000))
        return {QStringLiteral("exiftool did not finish")};
    const QJsonObject tags = QJsonDocument::fromJson(tool.readAllStandardOutput()).array().first().toObject();
    return tags.keys();
}

TEST(WebPicture, ThePageCopySizeIsAtMostTwiceTheShownSize)
{
    const std::tuple<QSize, QSize, QSize, QSize> rows[] = {
        // pixels, shown, PNG copy, JPEG copy (what libjpeg decodes at 1/2, 1/4 or 1/8)
        {{4000, 3000}, {400, 300}, {800, 600}, {500, 375}},     // a phone photo shown small
        {{4000, 3000}, {1256, 942}, {2512, 1884}, {2000, 1500}},
        {{4001, 3001}, {1000, 750}, {1999, 1500}, {1001, 751}}, // rounded up, as libjpeg does
        {{800, 600}, {400, 300}, {800, 600}, {800, 600}},       // exactly twice: as it is
        {{300, 200}, {600, 400}, {300, 200}, {300, 200}},       // shown larger than it is: as it is
        {{3000, 100}, {300, 100}, {600, 20}, {375, 13}},        // the width decides
        {{100, 3000}, {100, 300}, {20, 600}, {13, 375}},        // the height decides
        {{8000, 6000}, {200, 150}, {400, 300}, {400, 300}},     // past 1/8: scaled on
        {{5000, 3}, {50, 1}, {100, 1}, {100, 1}},               // never less than a pixel
        {{640, 480}, {0, 0}, {640, 480}, {640, 480}},           // no shown size: as it is
    };
    for (const auto &[pixels, shown, png, jpeg] : rows) {
        EXPECT_EQ(html::pageCopySize(pixels, shown, PictureKind::Png), png) << pixels.width() << "x" << pixels.height();
        EXPECT_EQ(html::pageCopySize(pixels, shown, PictureKind::Jpeg), jpeg) << pixels.width() << "x" << pixels.height();
    }
}

// The photo exported beside a page as a user exports it: the written file has no GPS position,
// no camera, no thumbnail, no dates, no XMP or IPTC, and keeps its colour profile.
TEST(WebPicture, AnExportedPhotoCarriesNothingPrivate)
{
    const QByteArray original = fixture("private-photo.jpg");
    const QByteArray shot = fixture("private-shot.png");
    QTextDocument document;
    buildLine(document, {Piece(pictureShownAt(original, {320, 240})), Piece(QStringLiteral("x")),
                         Piece(pictureShownAt(shot, {120, 90}))});
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("page.html"));
    ASSERT_TRUE(html::savePage(html::PageType::Utf8, page, document, {baseFont(10), kWhite, QStringLiteral("t")}).succeeded());
    const QString photoPath = dir.filePath(QStringLiteral("page_files/image1.jpg"));
    const QString shotPath = dir.filePath(QStringLiteral("page_files/image2.png"));
    QFile photoFile(photoPath), shotFile(shotPath);
    ASSERT_TRUE(photoFile.open(QIODevice::ReadOnly) && shotFile.open(QIODevice::ReadOnly));
    const QByteArray photo = photoFile.readAll(), screenshot = shotFile.readAll();

    expectNothingPrivate(photo, "the photo");
    expectNothingPrivate(screenshot, "the PNG");
    EXPECT_TRUE(photo.contains("ICC_PROFILE")) << "the colour profile stays";
    EXPECT_TRUE(screenshot.contains("iCCP"));
    EXPECT_EQ(QImage::fromData(photo).size(), QSize(320, 240));
    EXPECT_EQ(QImage::fromData(screenshot), QImage::fromData(shot)) << "the PNG's pixels as they were";
    EXPECT_LT(photo.size(), original.size());
    EXPECT_EQ(picturesOf(document).front().bytes, original) << "the document keeps the picture as given";

    if (QStandardPaths::findExecutable(QStringLiteral("exiftool")).isEmpty())
        GTEST_SKIP() << "exiftool (libimage-exiftool-perl) is not installed: checked by our reading only";
    for (const QString &path : {photoPath, shotPath}) {
        const QStringList tags = exiftoolTags(path);
        ASSERT_FALSE(tags.isEmpty());
        for (const QString &tag : tags) {
            if (tag.startsWith(u"System:") || tag.startsWith(u"ICC")) // the file's own, the profile's
                continue;
            EXPECT_FALSE(tag.startsWith(u"GPS:") || tag.startsWith(u"IFD0:") || tag.startsWith(u"IFD1:")
                         || tag.startsWith(u"ExifIFD:") || tag.startsWith(u"XMP") || tag.startsWith(u"IPTC:")
                         || tag.contains(u"Thumbnail") || tag.contains(u"Comment") || tag.contains(u"Date"))
                << path.toStdString() << ": " << tag.toStdString();
        }
        EXPECT_TRUE(tags.contains(QStringLiteral("ICC_Profile:ProfileDescription"))) << path.toStdString();
    }
}

// A photo larger than twice its shown size is decoded at that size and written anew, progressive;
// one whose orientation tag turns it is turned in its pixels, since the tag goes.
TEST(WebPicture, LargePhotosAreScaledAndTurnedPhotosTurnedInTheirPixels)
{
    QImage big(2000, 1500, QImage::Format_RGB32);
    for (int y = 0; y < big.height(); ++y)
        for (int x = 0; x < big.width(); ++x)
            big.setPixel(x, y, qRgb(x * 255 / big.width(), (x + y) % 256, y * 255 / big.height()));
    const Picture photo = pictureShownAt(encodedImage(big, "JPG"), {400, 300});
    const QByteArray copy = html::webPictureBytes(photo);
    EXPECT_EQ(QImage::fromData(copy).size(), QSize(500, 375)) << "decoded at 1/4";
    EXPECT_TRUE(copy.contains("\xFF\xC2")) << "progressive";
    EXPECT_LT(copy.size(), photo.bytes.size() / 2);

    const Picture turned = pictureShownAt(fixture("private-turned.jpg"), {240, 320});
    ASSERT_EQ(turned.pixels, QSize(240, 320)) << "shown turned, as browsers turn it";
    const QByteArray turnedCopy = html::webPictureBytes(turned);
    expectNothingPrivate(turnedCopy, "the turned photo");
    const QImage pixels = readUnturned(turnedCopy);
    ASSERT_EQ(pixels.size(), QSize(240, 320)) << "turned without any tag";
    // Red was at the top of the stored picture; turned clockwise it is on the right.
    EXPECT_GT(qRed(pixels.pixel(230, 160)), 200);
    EXPECT_LT(qRed(pixels.pixel(10, 160)), 60);

    const Picture small = pictureShownAt(encodedImage(big.scaled(500, 375), "PNG"), {400, 300});
    EXPECT_EQ(html::webPictureBytes(small), small.bytes) << "within twice its size: copied as it is";
}

// Files whose structure cannot be followed are written anew from their pixels: still nothing
// private, still the picture.
TEST(WebPicture, BrokenFilesAreWrittenFromTheirPixels)
{
    const QByteArray photo = fixture("private-photo.jpg");
    EXPECT_FALSE(html::jpegWithoutMetadata(photo.left(photo.size() - 2)).has_value()) << "no end of image";
    EXPECT_FALSE(html::jpegWithoutMetadata(QByteArray("\xFF\xD8\xFF\xE1\xFF\xFF", 6)).has_value()) << "segment past the end";
    EXPECT_FALSE(html::pngWithoutMetadata(fixture("private-shot.png").left(200)).has_value());

    Picture cut = pictureShownAt(photo, {320, 240});
    cut.bytes.chop(2);
    const QByteArray copy = html::webPictureBytes(cut);
    expectNothingPrivate(copy, "the cut photo");
    EXPECT_EQ(QImage::fromData(copy).size(), QSize(320, 240));

    // Phones append further pictures after the image's end: they go too.
    Picture appended = pictureShownAt(photo + photo, {320, 240});
    EXPECT_EQ(html::webPictureBytes(appended), *html::jpegWithoutMetadata(photo));
}

TEST(WebPicture, EveryPictureOfAPageIsMadeInOrder)
{
    std::vector<Picture> pictures;
    for (int i = 1; i <= 7; ++i)
        pictures.push_back(pngPicture({i, i}, Qt::green));
    const std::vector<QByteArray> files = html::webPictureFiles(pictures);
    ASSERT_EQ(files.size(), pictures.size());
    for (size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(QImage::fromData(files[i]).size(), pictures[i].pixels);
    EXPECT_TRUE(html::webPictureFiles({}).empty());
}

} // namespace
