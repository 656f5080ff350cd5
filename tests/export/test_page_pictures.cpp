// Pictures on both pages: the element at the picture's position inside that position's tags, the
// numbering and names of the files, and the description escaped.

#include "export/HtmlPage.h"
#include "export/PagePictures.h"
#include "export/PageType.h"

#include "PictureDocument.h"
#include "SmallDocument.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "TestFiles.h"

using namespace tolva;
using namespace tolva::testing;

namespace {

// A four-byte UTF-8 sequence: one character that takes two UTF-16 units.
const QString kEmoji = QString::fromUtf8("\xF0\x9F\x98\x80");

QString between(const QString &page, const QString &from, const QString &to)
{
    // Takes what lies from the first `from` to the last `to`, so a `to` inside the body does not
    // cut it short.
    const qsizetype start = page.indexOf(from) + from.size();
    return page.mid(start, page.lastIndexOf(to) - start);
}

QString pageBody(html::PageType type, const QTextDocument &document, const QString &folder = QStringLiteral("p_files"))
{
    html::PageSettings settings{baseFont(10), kWhite, QStringLiteral("t")};
    settings.picturesFolder = folder;
    const QString page = html::pageText(type, document, settings);
    // Cuts off the head and the closing tags, leaving each page type's body. Pictures go under the
    // given folder, p_files unless a test says otherwise.
    return type == html::PageType::ShiftJis ? between(page, QStringLiteral("<BASEFONT SIZE=2>\r\n"), QStringLiteral("\r\n</BODY>"))
                                            : between(page, QStringLiteral("#FFFFFF\">\r\n<main>\r\n"), QStringLiteral("\r\n</main>"));
}

struct TagCase {
    const char *name;
    std::vector<Piece> pieces;
    QString shiftJis; // the body, after "<DIV ALIGN=LEFT>"
    QString utf8;     // the paragraph's content
};

// The red picture is the page's first, so its file is image1.png in p_files; both page types give
// its size and its description.
const QString kRedImg = QStringLiteral("<IMG SRC=\"p_files/image1.png\" WIDTH=3 HEIGHT=2 ALT=\"red\">");
const QString kRedImgUtf8 = QStringLiteral("<img src=\"p_files/image1.png\" width=\"3\" height=\"2\" alt=\"red\">");

TEST(PagePictures, TheElementStandsAtThePositionInsideItsTags)
{
    const Picture red = pngPicture({3, 2}, Qt::red, QStringLiteral("red"));
    CharAttributes linked;
    linked.link = QStringLiteral("https://example.com/?a&b");
    CharAttributes linkedBold = attr().bold();
    linkedBold.link = linked.link;
    // Cases: a picture takes the tags of its own formatting. Inside a bold run it falls in the
    // same bold tag. Colour 255 is red in the model's order and becomes #FF0000. Size 24 is
    // written as SIZE=17 or xxx-large. A link's & is escaped as &amp; in the address.
    const TagCase cases[] = {
        {"plain, between letters", {Piece(QStringLiteral("a")), Piece(red), Piece(QStringLiteral("b"))},
         QStringLiteral("a") + kRedImg + QStringLiteral("b"), QStringLiteral("a") + kRedImgUtf8 + QStringLiteral("b")},
        {"inside a bold run, folded with it",
         {Piece(QStringLiteral("a"), attr().bold()), Piece(red, attr().bold()), Piece(QStringLiteral("b"), attr().bold())},
         QStringLiteral("<B>a") + kRedImg + QStringLiteral("b</B>"),
         QStringLiteral("<span style=\"font-weight:bold\">a") + kRedImgUtf8 + QStringLiteral("b</span>")},
        {"coloured, the FONT around it alone",
         {Piece(QStringLiteral("a")), Piece(red, attr().color(255)), Piece(QStringLiteral("b"))},
         QStringLiteral("a<FONT COLOR=#FF0000>") + kRedImg + QStringLiteral("</FONT>b"),
         QStringLiteral("a<span style=\"color:#FF0000\">") + kRedImgUtf8 + QStringLiteral("</span>b")},
        {"italic and large at the line's start",
         {Piece(red, attr().italic().size(24)), Piece(QStringLiteral("b"))},
         QStringLiteral("<I><FONT SIZE=17>") + kRedImg + QStringLiteral("</FONT></I>b"),
         QStringLiteral("<span style=\"font-style:italic;font-size:xxx-large\">") + kRedImgUtf8 + QStringLiteral("</span>b")},
        {"linked, the link around it",
         {Piece(QStringLiteral("a")), Piece(red, linked), Piece(QStringLiteral("b"))},
         QStringLiteral("a<A HREF=\"https://example.com/?a&amp;b\">") + kRedImg + QStringLiteral("</A>b"),
         QStringLiteral("a<a href=\"https://example.com/?a&amp;b\">") + kRedImgUtf8 + QStringLiteral("</a>b")},
        {"linked with its text, one link",
         {Piece(QStringLiteral("a"), linkedBold), Piece(red, linkedBold), Piece(QStringLiteral("b"))},
         QStringLiteral("<A HREF=\"https://example.com/?a&amp;b\"><B>a") + kRedImg + QStringLiteral("</B></A>b"),
         QStringLiteral("<a href=\"https://example.com/?a&amp;b\"><span style=\"font-weight:bold\">a") + kRedImgUtf8
             + QStringLiteral("</span></a>b")},
    };
    for (const TagCase &c : cases) {
        QTextDocument document;
        // Each case is checked on both page types, each with its own paragraph opening.
        buildLine(document, c.pieces);
        EXPECT_EQ(pageBody(html::PageType::ShiftJis, document).toStdString(),
                  (QStringLiteral("<DIV ALIGN=LEFT>") + c.shiftJis).toStdString())
            << c.name;
        EXPECT_EQ(pageBody(html::PageType::Utf8, document).toStdString(),
                  (QStringLiteral("<p style=\"text-align:left\">") + c.utf8 + QStringLiteral("</p>")).toStdString())
            << c.name;
    }
}

// Numbered in document order across paragraphs and kinds; a metafile's file is a PNG at the size
// it is shown; the same picture twice is two files.
TEST(PagePictures, NumberedInDocumentOrderWithTheSuffixOfTheirFiles)
{
    QTextDocument document;
    const Picture png = pngPicture();
    buildLine(document, {Piece(png), Piece(jpegPicture()), Piece(QStringLiteral("x"))});
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    cursor.insertBlock();
    // The second paragraph holds a 40×30 metafile and then red text. The cursor keeps that red
    // format, so the two copies of the PNG inserted after it are red as well.
    insertPicture(cursor, wmfPicture({40, 30}));
    cursor.insertText(QStringLiteral("y"), formatOf(attr().color(255)));
    insertPicture(cursor, png);
    insertPicture(cursor, png);
    // An empty folder writes the bare file names.
    const QString sjis = pageBody(html::PageType::ShiftJis, document, QString());
    // The same PNG inserted twice becomes image4 and image5: two files, not one.
    EXPECT_EQ(sjis.toStdString(), QStringLiteral("<DIV ALIGN=LEFT><IMG SRC=\"image1.png\" WIDTH=3 HEIGHT=2 ALT=\"\">"
                                   "<IMG SRC=\"image2.jpg\" WIDTH=4 HEIGHT=4 ALT=\"\">x\r\n<BR>\r\n"
                                   "<IMG SRC=\"image3.png\" WIDTH=40 HEIGHT=30 ALT=\"\">"
                                   "<FONT COLOR=#FF0000>y</FONT><FONT COLOR=#FF0000>"
                                   "<IMG SRC=\"image4.png\" WIDTH=3 HEIGHT=2 ALT=\"\"></FONT><FONT COLOR=#FF0000>"
                                   "<IMG SRC=\"image5.png\" WIDTH=3 HEIGHT=2 ALT=\"\"></FONT><FONT COLOR=#FF0000></FONT>").toStdString());
    const QString utf8 = pageBody(html::PageType::Utf8, document, QString());
    for (const char *file : {"image1.png", "image2.jpg", "image3.png", "image4.png", "image5.png"})
        EXPECT_TRUE(utf8.contains(QStringLiteral("<img src=\"%1\"").arg(QString::fromLatin1(file)))) << file;
    // Five pictures, five files; no sixth name is used.
    EXPECT_FALSE(utf8.contains(QStringLiteral("image6")));

    const std::vector<Picture> pictures = picturesOf(document);
    ASSERT_EQ(pictures.size(), 5u);
    EXPECT_EQ(pictures[1].kind, PictureKind::Jpeg);
    // The name is the number plus the suffix of the picture's kind; a metafile is given .png.
    EXPECT_EQ(html::pictureFileName(2, pictures[1].kind), QStringLiteral("image2.jpg"));
    EXPECT_EQ(html::pictureFileName(3, pictures[2].kind), QStringLiteral("image3.png"));
    EXPECT_EQ(html::pictureFileBytes(pictures[0]), png.bytes) << "PNG and JPEG as they are";
    EXPECT_EQ(html::pictureFileBytes(pictures[1]), pictures[1].bytes);
    const QImage drawn = QImage::fromData(html::pictureFileBytes(pictures[2]), "PNG");
    EXPECT_EQ(drawn.size(), QSize(40, 30)) << "the metafile as the editor shows it";
    // 3780 dots per metre is the density the metafile's PNG carries.
    EXPECT_EQ(drawn.dotsPerMeterX(), 3780) << "96 dots per inch wherever it is written";
}

TEST(PagePictures, AMetafileShownHugeIsASmallPlaceholderScaledByThePage)
{
    // A few hundred bytes of metafile may state any size up to the limit: its placeholder is drawn
    // small and the page's WIDTH and HEIGHT scale it, in proportion.
    for (const QSize shown : {QSize(19999, 19999), QSize(20000, 3), QSize(1, 20000)}) {
        Picture metafile = wmfPicture(shown);
        QTextDocument document;
        QTextCursor cursor(&document);
        insertPicture(cursor, metafile);
        const QString page = pageBody(html::PageType::ShiftJis, document, QString());
        // The page carries the shown size unchanged in WIDTH and HEIGHT, so the browser scales the
        // small file up to it.
        EXPECT_TRUE(page.contains(QStringLiteral("WIDTH=%1 HEIGHT=%2").arg(shown.width()).arg(shown.height())));
        const QByteArray file = html::pictureFileBytes(metafile);
        EXPECT_LT(file.size(), 64 * 1024);
        const QImage drawn = QImage::fromData(file, "PNG");
        // The drawn file is at most 512 on its longer side and at least 1 on its shorter side
        // (20000×3 still keeps one row). It lies the same way round as the shown size.
        EXPECT_LE(qMax(drawn.width(), drawn.height()), 512) << shown.width() << "x" << shown.height();
        EXPECT_GE(qMin(drawn.width(), drawn.height()), 1);
        EXPECT_EQ(drawn.width() > drawn.height(), shown.width() > shown.height());
    }
}

TEST(PagePictures, TheFolderIsNamedAfterThePageAndItsNameEncoded)
{
    struct NameCase {
        const char *page;
        const char *folder;
        const char *href;
    };
    // Cases: one final suffix of .htm or .html, in any case, gives way to _files, so x.y keeps its
    // dot. The link percent-encodes spaces, non-ASCII characters as UTF-8 bytes, and : # % ? & " <
    // >.
    const NameCase cases[] = {
        {"/d/page.htm", "/d/page_files", "page_files"},
        {"/d/page.HTML", "/d/page_files", "page_files"},
        {"/d/x.y.Htm", "/d/x.y_files", "x.y_files"},
        {"/d/my page.htm", "/d/my page_files", "my%20page_files"},
        {"/d/日本語.html", "/d/日本語_files", "%E6%97%A5%E6%9C%AC%E8%AA%9E_files"},
        {"/d/a:b#c%d?e&f.htm", "/d/a:b#c%d?e&f_files", "a%3Ab%23c%25d%3Fe%26f_files"},
        {"/d/\"q\" <t>.htm", "/d/\"q\" <t>_files", "%22q%22%20%3Ct%3E_files"},
    };
    for (const NameCase &c : cases) {
        const QString page = QString::fromUtf8(c.page);
        EXPECT_EQ(html::picturesFolderOf(page), QString::fromUtf8(c.folder)) << c.page;
        EXPECT_EQ(html::picturesFolderHref(page), QString::fromUtf8(c.href)) << c.page;
    }

    // On disk: the page refers to the folder by its encoded name, the folder has its real one.
    QTemporaryDir dir;
    QTextDocument document;
    buildLine(document, {Piece(pngPicture())});
    for (const QString &name : {QStringLiteral("my page"), QStringLiteral("日本語")}) {
        const QString path = dir.filePath(name + QStringLiteral(".html"));
        // savePage gives no error on success.
        ASSERT_EQ(html::savePage(html::PageType::Utf8, path, document, {baseFont(10), kWhite, QStringLiteral("t")}),
                  std::nullopt);
        // The saved page links to the folder by its encoded name, while the folder on disk has the
        // plain one.
        EXPECT_TRUE(QString::fromUtf8(readAll(path))
                        .contains(QStringLiteral("<img src=\"") + html::picturesFolderHref(path) + QStringLiteral("/image1.png\"")));
        EXPECT_TRUE(QFile::exists(dir.filePath(name + QStringLiteral("_files/image1.png")))) << name.toStdString();
    }
}

TEST(PagePictures, TheDescriptionIsEscapedOnBothPages)
{
    QTextDocument document;
    // The description mixes markup characters, both quote kinds, Japanese, the four-byte character
    // and the control character 0x01.
    buildLine(document, {Piece(pngPicture({3, 2}, Qt::red, QStringLiteral("a<b>&\"c' 日本") + kEmoji + QChar(0x01)))});
    EXPECT_TRUE(pageBody(html::PageType::ShiftJis, document)
                    .contains(QStringLiteral("ALT=\"a&lt;b&gt;&amp;&quot;c' 日本") + kEmoji + QStringLiteral("\uFFFD\">")));
    EXPECT_TRUE(pageBody(html::PageType::Utf8, document)
                    .contains(QStringLiteral("alt=\"a&lt;b&gt;&amp;&quot;c' 日本") + kEmoji + QStringLiteral("\uFFFD\">")));

    // On disk the Shift_JIS page gives what code page 932 lacks as character references.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.htm"));
    ASSERT_EQ(html::saveHtmlPage(path, document, {baseFont(10), kWhite, QStringLiteral("t")}), std::nullopt);
    // Saved as Shift_JIS, characters that code page 932 has are written as its bytes, while the
    // four-byte character and U+FFFD become decimal character references.
    EXPECT_TRUE(readAll(path).contains("ALT=\"a&lt;b&gt;&amp;&quot;c' \x93\xfa\x96\x7b&#128512;&#65533;\">"));
}

} // namespace
