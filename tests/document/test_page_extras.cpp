// The page's description and icon beside title and colour: kept in the header file's third and
// fourth lines, where readers of two lines never look, and changed as one undo step with the title.

#include "document/Document.h"
#include "document/DocumentFile.h"
#include "document/DocumentSnapshot.h"
#include "model/PageIcon.h"
#include "text/TextFile.h"

#include "EncodedImage.h"
#include "TestFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tolva;
using namespace tolva::document;
using namespace tolva::testing;

namespace {

// An 8×8 red PNG turned into a page icon address; each optional is dereferenced on the assumption
// that decoding and fitting succeed.
QString smallIcon()
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    Picture picture = *pictureFromBytes(encodedImage(image, "PNG")).picture;
    return *pageIconOf(picture);
}

// The first line is the colour with a space on either side and the second is the title. The third
// and fourth lines appear only when either extra is non-empty.
TEST(PageExtras, HeaderHasTwoLinesUntilThePageHasExtras)
{
    EXPECT_EQ(headerBytes(255, QStringLiteral("Memo"), {}), QByteArray(" 255 \r\nMemo\r\n"));
    EXPECT_EQ(headerBytes(255, QStringLiteral("Memo"), {QStringLiteral("山 & 1"), QString()}),
              QByteArray(" 255 \r\nMemo\r\n\x8e\x52 & 1\r\n\r\n"));
    // An empty description still gets its own empty third line, so the icon always stays on the
    // fourth.
    EXPECT_EQ(headerBytes(0, QString(), {QString(), QStringLiteral("data:image/png;base64,AAAA")}),
              QByteArray(" 0 \r\n\r\n\r\ndata:image/png;base64,AAAA\r\n"));
    // A line end typed or pasted into the description would start a line of its own.
    EXPECT_EQ(headerBytes(0, QString(), {QStringLiteral(" a\r\nb\tc "), QString()}),
              QByteArray(" 0 \r\n\r\na b c\r\n\r\n"));
}

// Checks a round trip through save and open, then the same file as seen by a reader of two lines,
// then a copy saved from a snapshot.
TEST(PageExtras, SavedPairOpensWithThemAndStillReadsInTwoLines)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("memo.tvd"));
    Document document;
    const PageExtras extras{QStringLiteral("山田の自己紹介 & 趣味 😀"), smallIcon()};
    document.setPageDetails(QStringLiteral("自己紹介"), extras);
    // 0x00FFFF is 65535, the number the first header line shows below.
    document.setBackColor(0x00FFFF);
    ASSERT_EQ(save(path, document), std::nullopt);

    Opened opened = open(path);
    EXPECT_EQ(opened.title, QStringLiteral("自己紹介"));
    EXPECT_EQ(opened.extras, extras);
    Document reopened;
    // Taking an opened file leaves the document unmodified, even though the extras come from the
    // file.
    reopened.takeOpened(path, std::move(opened));
    EXPECT_EQ(reopened.Extras(), extras);
    EXPECT_FALSE(reopened.isModified());

    // What a reader of two lines takes from the same file: the colour and the title, nothing else.
    QStringList lines;
    ASSERT_EQ(text::readLines(path, 2, 1 << 20, &lines), std::nullopt);
    EXPECT_EQ(lines, (QStringList{QStringLiteral(" 65535 "), QStringLiteral("自己紹介")}));

    // A recovery copy is written from a snapshot: it keeps them too.
    const QString copy = dir.filePath(QStringLiteral("copy.tvd"));
    ASSERT_EQ(save(copy, snapshotOf(document)), std::nullopt);
    EXPECT_EQ(readAll(copy), readAll(path));
    EXPECT_EQ(open(copy).extras, extras);
}

// 16777215 is 0xFFFFFF. A header of only two lines must be saved back with no empty third and
// fourth lines added.
TEST(PageExtras, OldHeaderOpensWithoutThemAndIsWrittenBackAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.tvd"));
    const QByteArray old(" 16777215 \r\nMemo\r\n");
    writeFile(path, old);
    writeFile(dir.filePath(QStringLiteral("old.tolva")), QByteArray("{\\rtf1 x\\par}"));
    Document document;
    document.takeOpened(path, open(path));
    EXPECT_TRUE(document.Extras().isEmpty());
    ASSERT_EQ(save(path, document), std::nullopt);
    EXPECT_EQ(readAll(path), old);
}

// Each line is a file name, another scheme, markup after the base64 data, an empty payload or an
// image type other than the accepted ones. Each must give no icon while the description line is
// still read.
TEST(PageExtras, AnIconLineThatIsNoPictureAddressIsDropped)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("odd.tvd"));
    for (const QByteArray &line : {QByteArray("favicon.ico"), QByteArray("javascript:alert(1)"),
                                   QByteArray("data:image/png;base64,AA\"><script>"), QByteArray("data:image/png;base64,"),
                                   QByteArray("data:image/svg+xml;base64,AAAA")}) {
        writeFile(path, " 0 \r\nt\r\nd\r\n" + line + "\r\n");
        const Opened opened = open(path);
        EXPECT_EQ(opened.extras.description, QStringLiteral("d"));
        EXPECT_TRUE(opened.extras.icon.isEmpty()) << line.constData();
    }
}

// Two setPageDetails calls are undone as steps that each restore title and extras together.
// Undoing the clear returns to the stored state, so the document counts as unmodified again.
TEST(PageExtras, TitlePromptsAnswerIsOneUndoStepAndClearEmptiesThem)
{
    Document document;
    document.setPageDetails(QStringLiteral("t"), {QStringLiteral("d"), QString()});
    document.setPageDetails(QStringLiteral("t2"), {QStringLiteral("d2"), smallIcon()});
    EXPECT_TRUE(document.isModified());
    document.text().undo();
    EXPECT_EQ(document.PageTitle(), QStringLiteral("t"));
    EXPECT_EQ(document.Extras(), (PageExtras{QStringLiteral("d"), QString()}));
    document.text().redo();
    EXPECT_EQ(document.Extras().description, QStringLiteral("d2"));
    document.markStored();
    EXPECT_FALSE(document.isEmpty());
    document.clear();
    EXPECT_TRUE(document.isEmpty());
    document.text().undo();
    EXPECT_EQ(document.Extras().description, QStringLiteral("d2"));
    EXPECT_FALSE(document.isModified());
}

// 300×150 is fitted into 64×32, keeping its 2:1 shape. The icon is encoded again from the pixels
// alone, so the text chunk in the source PNG is not carried into it.
TEST(PageIcon, FitsTheIconSizeFromThePixelsAlone)
{
    QImage wide(300, 150, QImage::Format_RGB32);
    wide.fill(Qt::blue);
    QImage withText = wide;
    withText.setText(QStringLiteral("Author"), QStringLiteral("secret-name"));
    const Picture picture = *pictureFromBytes(encodedImage(withText, "PNG")).picture;
    ASSERT_TRUE(picture.bytes.contains("secret-name"));
    const std::optional<QString> icon = pageIconOf(picture);
    ASSERT_TRUE(icon);
    ASSERT_TRUE(isPageIconAddress(*icon));
    // The base64 payload is everything after the first comma of the data address.
    const QByteArray png = QByteArray::fromBase64(icon->section(u',', 1).toLatin1());
    EXPECT_FALSE(png.contains("secret-name"));
    const QImage made = QImage::fromData(png, "PNG");
    EXPECT_EQ(made.size(), QSize(64, 32));
    // (32, 16) is the centre pixel of the 64×32 icon.
    EXPECT_EQ(made.pixelColor(32, 16), QColor(Qt::blue));

    // A small picture is not enlarged; one that does not decode gives none.
    QImage tiny(10, 20, QImage::Format_RGB32);
    tiny.fill(Qt::green);
    // 10×20 is already within the icon size, so it comes back at the same size.
    const QString small = *pageIconOf(*pictureFromBytes(encodedImage(tiny, "JPEG")).picture);
    EXPECT_EQ(QImage::fromData(QByteArray::fromBase64(small.section(u',', 1).toLatin1())).size(), QSize(10, 20));
    Picture broken = picture;
    // Keeping only the first 40 bytes leaves data that does not decode, so pageIconOf gives no
    // icon.
    broken.bytes = broken.bytes.left(40);
    EXPECT_FALSE(pageIconOf(broken));
}

} // namespace
