// Pictures as characters of the document: which bytes are kept, which are refused, and that the
// picture travels with its character's format (undo, the model's format filter, drawing).

#include "TestPictures.h"
#include "model/CharModel.h"
#include "model/Picture.h"

#include <QBuffer>
#include <QImage>
#include <QTextCursor>
#include <QTextDocument>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace tolva;
using namespace tolva::testing;

namespace {

TEST(Picture, PngAndJpegKeepTheirBytesOtherKindsBecomePng)
{
    const QImage image = filled(QSize(30, 20), Qt::blue);
    for (const char *format : {"PNG", "JPEG"}) {
        SCOPED_TRACE(format);
        const QByteArray bytes = encodedImage(image, format);
        const PictureResult result = pictureFromBytes(bytes);
        ASSERT_TRUE(result.picture);
        EXPECT_EQ(result.picture->bytes, bytes);
        EXPECT_EQ(result.picture->kind, QByteArray(format) == "PNG" ? PictureKind::Png : PictureKind::Jpeg);
        EXPECT_EQ(result.picture->pixels, QSize(30, 20));
        EXPECT_EQ(result.picture->shown, QSize(30, 20));
    }
    const PictureResult bmp = pictureFromBytes(encodedImage(image, "BMP"));
    ASSERT_TRUE(bmp.picture);
    EXPECT_EQ(bmp.picture->kind, PictureKind::Png);
    EXPECT_TRUE(bmp.picture->bytes.startsWith("\x89PNG"));
    EXPECT_EQ(QImage::fromData(bmp.picture->bytes).pixelColor(5, 5), QColor(Qt::blue));
}

// An empty array and text that is not a picture are both Unreadable. Size limits show as TooLarge:
// a stated width of 20001, a byte count one past kMaxPictureBytes, and a zero width. A metafile of
// 20000 by 20000 is still accepted.
TEST(Picture, UnreadableOrOversizedPicturesAreRefused)
{
    EXPECT_EQ(pictureFromBytes("not a picture").refusal, PictureRefusal::Unreadable);
    EXPECT_EQ(pictureFromBytes({}).refusal, PictureRefusal::Unreadable);
    EXPECT_EQ(pictureFromBytes(pngStating(20001, 10)).refusal, PictureRefusal::TooLarge);
    // A height past the range of int still gives no picture; which refusal it carries is left
    // unchecked.
    EXPECT_FALSE(pictureFromBytes(pngStating(10, 4000000000u)).picture);
    EXPECT_EQ(pictureFromBytes(QByteArray(kMaxPictureBytes + 1, 'x')).refusal, PictureRefusal::TooLarge);
    EXPECT_EQ(pictureOfKind(PictureKind::Wmf, "bytes", QSize(0, 10)).refusal, PictureRefusal::TooLarge);
    EXPECT_TRUE(pictureOfKind(PictureKind::Wmf, "bytes", QSize(20000, 20000)).picture);
    EXPECT_FALSE(pictureRefusalMessage(PictureRefusal::TooLarge).isEmpty());
}

// A picture whose header is whole but whose data is cut short or damaged is refused: it would be
// published broken. Noise, so that the data is most of the file.
TEST(Picture, PicturesThatDoNotDecodeToTheirEndAreUnreadable)
{
    // Noise keeps the encoders from compressing the data to almost nothing, so each cut below
    // falls inside the picture data rather than its header.
    QImage noise(64, 48, QImage::Format_RGB32);
    quint32 seed = 1;
    for (int y = 0; y < noise.height(); ++y) {
        for (int x = 0; x < noise.width(); ++x) {
            // A fixed linear congruential step, so the noise, and therefore every cut offset, is
            // the same on each run; seed >> 8 leaves 24 bits for the colour.
            seed = seed * 1103515245 + 12345;
            noise.setPixel(x, y, seed >> 8);
        }
    }
    for (const char *format : {"PNG", "JPEG"}) {
        SCOPED_TRACE(format);
        const QByteArray whole = encodedImage(noise, format);
        ASSERT_TRUE(pictureFromBytes(whole).picture);
        QByteArray damaged = whole;
        // Flips several bits of the middle byte. Only the PNG case uses this; JPEG drops its last
        // byte instead.
        damaged[damaged.size() / 2] = char(damaged[damaged.size() / 2] ^ 0x55);
        const QByteArray broken[] = {
            whole.first(whole.size() / 2),
            whole.first(whole.size() - 12), // only the end marker missing
            whole.first(whole.size() - 2),
            QByteArray(format) == "PNG" ? damaged : whole.first(whole.size() - 1),
        };
        for (const QByteArray &bytes : broken) {
            const PictureResult result = pictureFromBytes(bytes);
            // The cut size is printed so a failure shows which of the four cuts was accepted.
            EXPECT_FALSE(result.picture) << bytes.size() << " of " << whole.size();
            EXPECT_EQ(result.refusal, PictureRefusal::Damaged);
        }
    }
}

TEST(Picture, IsOneCharacterWhoseFormatCarriesItThroughUndoAndTheModelFilter)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("ab"));
    // The bold format set here, at position 1 between a and b, is what insertPicture is expected
    // to give the picture character.
    cursor.setPosition(1);
    QTextCharFormat bold;
    setBold(bold, true);
    cursor.setCharFormat(bold);
    Picture picture = *pictureFromBytes(encodedImage(filled(QSize(8, 6), Qt::green), "PNG")).picture;
    // Japanese text together with quote and markup characters, so the equality checks below cover
    // alt text that needs escaping.
    picture.alt = QStringLiteral("緑の四角 \"<&>\"");
    picture.shown = QSize(4, 3);
    insertPicture(cursor, picture);

    EXPECT_EQ(document.characterCount(), 4); // a, the picture, b and the paragraph end
    QTextCursor at(&document);
    // A cursor's charFormat is that of the character before it, so position 2 reads the picture at
    // position 1.
    at.setPosition(2);
    const QTextCharFormat format = at.charFormat();
    EXPECT_EQ(document.characterAt(1), QChar::ObjectReplacementCharacter);
    // ASSERT because every later check compares against this picture.
    ASSERT_EQ(pictureOf(format), picture);
    EXPECT_TRUE(isBold(format));
    EXPECT_EQ(pictureOf(modelFormat(format)), picture);
    EXPECT_TRUE(isBold(modelFormat(format)));
    // modelFormat must not invent a picture for a plain bold format.
    EXPECT_FALSE(isPicture(modelFormat(bold)));

    // One undo removes the picture and leaves "ab"; redo must bring it back with the same picture
    // in its format.
    document.undo();
    EXPECT_EQ(document.toPlainText(), QStringLiteral("ab"));
    document.redo();
    // The cursor is placed again because undo and redo changed the document under it.
    at.setPosition(2);
    EXPECT_EQ(pictureOf(at.charFormat()), picture);
}

TEST(Picture, TheDocumentDrawsEachPictureAtItsShownSize)
{
    QTextDocument document;
    // Without this, resource() finds no image for a picture's name.
    letDocumentDrawPictures(&document);
    QTextCursor cursor(&document);
    Picture photo = *pictureFromBytes(encodedImage(filled(QSize(400, 200), Qt::red), "JPEG")).picture;
    photo.shown = QSize(100, 50);
    insertPicture(cursor, photo);
    const Picture metafile = *pictureOfKind(PictureKind::Emf, "not drawable", QSize(40, 30)).picture;
    insertPicture(cursor, metafile);

    // A picture's image is looked up by the name of its format used as a URL. The 400 by 200 photo
    // comes back at its shown size of 100 by 50.
    const QImage shown = document.resource(QTextDocument::ImageResource, QUrl(pictureFormat(photo).name())).value<QImage>();
    EXPECT_EQ(shown.size(), QSize(100, 50));
    // Red above 200 rather than exactly 255 leaves room for JPEG loss.
    EXPECT_GT(shown.pixelColor(50, 25).red(), 200);
    const QImage box = document.resource(QTextDocument::ImageResource, QUrl(pictureFormat(metafile).name())).value<QImage>();
    // Bytes that cannot be drawn still give a box at the shown size.
    EXPECT_EQ(box.size(), QSize(40, 30));
    // A metafile shown huge is drawn small and scaled up by the surface: a few hundred kilobytes.
    const Picture huge = *pictureOfKind(PictureKind::Wmf, "huge", QSize(19999, 19999)).picture;
    insertPicture(cursor, huge);
    const QImage hugeBox = document.resource(QTextDocument::ImageResource, QUrl(pictureFormat(huge).name())).value<QImage>();
    // Shown at 19999 a side, the drawn box is limited to 512 by 512.
    EXPECT_EQ(hugeBox.size(), QSize(512, 512));
    // An unknown picture name gives a null variant, not an empty image.
    EXPECT_TRUE(document.resource(QTextDocument::ImageResource, QUrl(QStringLiteral("tolva-picture:none"))).isNull());
}

} // namespace
