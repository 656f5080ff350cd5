/*
 * Checks the fast exporter (htmlPage, saveHtmlPage and writeHtmlPage) against fixed expected text
 * and against referenceBody, the position-by-position walk over DocumentTextSurface. Table rows
 * are built with buildDocument and exported with a base font of the row's size. bodyOf then cuts
 * each page down to its body, and the exporter and the walk must each give the row's body. Seeded
 * generators make random documents, tag-character soup, runs of empty paragraphs and thousands of
 * blank lines; for these only equality with the walk is checked. Further tables cover ColorToHtml,
 * htmlTargetPath, title escaping, code page 932 bytes, write failures and output in parts.
 */
#include "export/ColorToHtml.h"
#include "export/HtmlPage.h"
#include "export/HtmlTags.h"

#include "RandomDocument.h"
#include "ReferenceWalk.h"
#include "SmallDocument.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "TestFiles.h"

using namespace tolva;
using namespace tolva::testing;

namespace {

// Takes what lies between the BASEFONT line and the last CRLF before </BODY>, so the body's final
// line is kept without the closing line break.
QString bodyOf(const QString &page)
{
    const QString start = QStringLiteral("<BASEFONT SIZE=2>\r\n");
    const qsizetype from = page.indexOf(start) + start.size();
    return page.mid(from, page.lastIndexOf(QStringLiteral("\r\n</BODY>")) - from);
}

// Only the base font is set. The title and back colour stay at their defaults, and bodyOf drops
// the lines they appear in.
QString exportBody(const QTextDocument &document, double baseSize)
{
    html::PageSettings settings;
    settings.baseFont = baseFont(baseSize);
    return bodyOf(html::htmlPage(document, settings));
}

// Shorthands for the table rows. kRed is colour 255, which comes out as #FF0000 because the low
// byte is red.
const CharAttributes kPlain = attr();
const CharAttributes kBold = attr().bold();
const CharAttributes kRed = attr().color(255);

TEST(ExportHtml, WorkedExampleByteForByte)
{
    QTextDocument document;
    // Bold Hi ends with a plain mark, then comes red ok. The B pairs fold into one through the
    // removal passes, and the plain CR LF follows </B>. Each red position gets its own FONT pair,
    // since FONT pairs are never removed. One more empty pair comes from the end position, which
    // reads the k before it.
    buildDocument(document, {{{{QStringLiteral("Hi"), kBold}}, AlignLeft, kPlain}, {{{QStringLiteral("ok"), kRed}}}});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("memo.htm"));
    html::PageSettings settings{baseFont(10), 16777215, QStringLiteral("Memo")};
    // A nullopt result is the success case of saveHtmlPage.
    ASSERT_EQ(html::saveHtmlPage(path, document, settings), std::nullopt);
    EXPECT_EQ(readAll(path),
              QByteArray("<HTML>\r\n"
                         "<HEAD>\r\n"
                         "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=Shift_JIS\">\r\n"
                         "<META NAME=GENERATOR CONTENT=\"Tolva 2000 EDITOR\">\r\n"
                         "<TITLE>\r\n"
                         "Memo\r\n"
                         "</TITLE>\r\n"
                         "</HEAD>\r\n"
                         "<BODY BGCOLOR=#FFFFFF>\r\n"
                         "<BASEFONT SIZE=2>\r\n"
                         "<DIV ALIGN=LEFT><B>Hi</B>\r\n"
                         "<BR>\r\n"
                         "<FONT COLOR=#FF0000>o</FONT><FONT COLOR=#FF0000>k</FONT><FONT COLOR=#FF0000></FONT>\r\n"
                         "</BODY>\r\n"
                         "</HTML>\r\n"));
}

class ExportBodyTest : public ::testing::TestWithParam<BodyCase> {};

TEST_P(ExportBodyTest, GivesThePartsPage)
{
    QTextDocument document;
    // The exporter's body and the walk's body over the same document are checked against one
    // expected string. The walk compares faces with defaultFaceName(), the family that baseFont
    // uses.
    buildDocument(document, GetParam().paragraphs);
    EXPECT_EQ(exportBody(document, GetParam().baseSize), GetParam().body);
    // The fast export and the position-by-position walk agree on every row.
    DocumentTextSurface surface(document, baseFont(GetParam().baseSize));
    EXPECT_EQ(referenceBody(surface, defaultFaceName()), GetParam().body);
}

// Rows built with sized() change only the point size, and SIZE is the size minus 10 plus 3: 12
// gives 5, 6 gives -1, 10.5 gives 3.5. In TenPointsHasNoSize the base is 9 and the character is
// 10, so no tag appears: the tag follows the character's size against 10, not the base font.
CharAttributes sized(double points)
{
    return attr().size(points);
}

// This character is a surrogate pair in QString, and the walk selects both halves as one piece.
const QString kEmoji = QString::fromUcs4(U"\U0001F600");

// Only B, I, U and S fold, because only their close-open pairs are removed; FONT pairs repeat for
// every position and once more, empty, at the end. In TypedPairClosesBold the typed <B> meets the
// </B> closing a, the pair is removed and <B>ab is left. A face is quoted only when it holds a
// blank or an attribute ender, and a quote inside it becomes &quot;.
INSTANTIATE_TEST_SUITE_P(
    PartCases, ExportBodyTest,
    ::testing::Values(
        BodyCase{"EmptyAtNinePoints", {{}}, 9, QStringLiteral("<DIV ALIGN=LEFT><FONT SIZE=2></FONT>")},
        BodyCase{"EmptyAtTenPoints", {{}}, 10, QStringLiteral("<DIV ALIGN=LEFT>")},
        BodyCase{"RedAtTheEnd", {{{{QStringLiteral("ab"), kRed}}}}, 10,
                 QStringLiteral("<DIV ALIGN=LEFT><FONT COLOR=#FF0000>a</FONT><FONT COLOR=#FF0000>b</FONT>"
                                "<FONT COLOR=#FF0000></FONT>")},
        BodyCase{"BoldAtTheEndFolds", {{{{QStringLiteral("abc"), kBold}}}}, 10, QStringLiteral("<DIV ALIGN=LEFT><B>abc</B>")},
        BodyCase{"BoldRunThenPlain", {{{{QStringLiteral("abc"), kBold}, {QStringLiteral("d"), kPlain}}}}, 10,
                 QStringLiteral("<DIV ALIGN=LEFT><B>abc</B>d")},
        BodyCase{"BoldItalic", {{{{QStringLiteral("ab"), attr().bold().italic()}}}}, 10,
                 QStringLiteral("<DIV ALIGN=LEFT><B><I>ab</I></B>")},
        BodyCase{"BoldThenBoldUnderlined", {{{{QStringLiteral("a"), kBold}, {QStringLiteral("b"), attr().bold().underline()}}}}, 10,
                 QStringLiteral("<DIV ALIGN=LEFT><B>a<U>b</U></B>")},
        BodyCase{"ItalicWithoutBoldDoesNotFoldAcrossBold",
                 {{{{QStringLiteral("a"), attr().bold().italic()}, {QStringLiteral("b"), attr().italic()}}}}, 10,
                 QStringLiteral("<DIV ALIGN=LEFT><B><I>a</I></B><I>b</I>")},
        BodyCase{"AllFourStyles", {{{{QStringLiteral("ab"), attr().bold().italic().underline().strike()}}}}, 10,
                 QStringLiteral("<DIV ALIGN=LEFT><B><I><U><S>ab</S></U></I></B>")},
        BodyCase{"BoldRed", {{{{QStringLiteral("ab"), attr().bold().color(255)}}}}, 10,
                 QStringLiteral("<DIV ALIGN=LEFT><B><FONT COLOR=#FF0000>a</FONT><FONT COLOR=#FF0000>b</FONT>"
                                "<FONT COLOR=#FF0000></FONT></B>")},
        BodyCase{"BoldAcrossLines",
                 {{{{QStringLiteral("ab"), kBold}}, AlignLeft, kBold}, {{{QStringLiteral("c"), kBold}}}}, 10,
                 QStringLiteral("<DIV ALIGN=LEFT><B>ab\r\n</B><BR>\r\n<B>c</B>")},
        BodyCase{"MarkKeepsItsOwnFormat",
                 {{{{QStringLiteral("a"), kPlain}}, AlignLeft, kBold}, {{{QStringLiteral("b"), kPlain}}}}, 10,
                 QStringLiteral("<DIV ALIGN=LEFT>a<B>\r\n</B><BR>\r\nb")},
        BodyCase{"LeftThenCentred",
                 {{{{QStringLiteral("a"), kPlain}}}, {{{QStringLiteral("b"), kPlain}}, AlignCenter}}, 10,
                 QStringLiteral("<DIV ALIGN=LEFT>a\r\n<BR>\r\n</DIV><DIV ALIGN=CENTER>b")},
        BodyCase{"EmptyLastParagraphCentred",
                 {{{{QStringLiteral("a"), kPlain}}}, {{}, AlignCenter}}, 10,
                 QStringLiteral("<DIV ALIGN=LEFT>a\r\n<BR>\r\n</DIV><DIV ALIGN=CENTER>")},
        BodyCase{"EmptyLastParagraphReadsTheMark",
                 {{{{QStringLiteral("a"), kPlain}}, AlignLeft, kRed}, {}}, 10,
                 QStringLiteral("<DIV ALIGN=LEFT>a<FONT COLOR=#FF0000>\r</FONT><FONT COLOR=#FF0000>\n</FONT>"
                                "<BR>\r\n<FONT COLOR=#FF0000></FONT>")},
        BodyCase{"RightAligned", {{{{QStringLiteral("a"), kPlain}}, AlignRight}}, 10, QStringLiteral("<DIV ALIGN=RIGHT>a")},
        BodyCase{"CourierNew", {{{{QStringLiteral("x"), attr().face(QStringLiteral("Courier New"))}}}}, 10,
                 QStringLiteral("<DIV ALIGN=LEFT><FONT FACE=\"Courier New\">x</FONT><FONT FACE=\"Courier New\"></FONT>")},
        BodyCase{"FaceCaseMatters", {{{{QStringLiteral("x"), attr().face(QStringLiteral("ｍｓ Ｐゴシック"))}}}}, 10,
                 QStringLiteral("<DIV ALIGN=LEFT><FONT FACE=\"ｍｓ Ｐゴシック\">x</FONT><FONT FACE=\"ｍｓ Ｐゴシック\"></FONT>")},
        BodyCase{"FaceWithoutBlankAsItIs", {{{{QStringLiteral("x"), attr().face(QStringLiteral("Noto&Sans,Serif;x"))}}}}, 10,
                 QStringLiteral("<DIV ALIGN=LEFT><FONT FACE=Noto&Sans,Serif;x>x</FONT><FONT FACE=Noto&Sans,Serif;x></FONT>")},
        BodyCase{"FaceWithAQuote", {{{{QStringLiteral("x"), attr().face(QStringLiteral("a\"b"))}}}}, 10,
                 QStringLiteral("<DIV ALIGN=LEFT><FONT FACE=\"a&quot;b\">x</FONT><FONT FACE=\"a&quot;b\"></FONT>")},
        BodyCase{"FaceWithAttributeEnders", {{{{QStringLiteral("x"), attr().face(QStringLiteral("a'b=c`d>e"))}}}}, 10,
                 QStringLiteral("<DIV ALIGN=LEFT><FONT FACE=\"a'b=c`d>e\">x</FONT><FONT FACE=\"a'b=c`d>e\"></FONT>")},
        BodyCase{"FaceWithATab", {{{{QStringLiteral("x"), attr().face(QStringLiteral("a\tb"))}}}}, 10,
                 QStringLiteral("<DIV ALIGN=LEFT><FONT FACE=\"a\tb\">x</FONT><FONT FACE=\"a\tb\"></FONT>")},
        BodyCase{"TenPointsHasNoSize", {{{{QStringLiteral("x"), sized(10)}}}}, 9, QStringLiteral("<DIV ALIGN=LEFT>x")},
        BodyCase{"Size9", {{{{QStringLiteral("x"), sized(9)}}}}, 10,
                 QStringLiteral("<DIV ALIGN=LEFT><FONT SIZE=2>x</FONT><FONT SIZE=2></FONT>")},
        BodyCase{"Size12", {{{{QStringLiteral("x"), sized(12)}}}}, 10,
                 QStringLiteral("<DIV ALIGN=LEFT><FONT SIZE=5>x</FONT><FONT SIZE=5></FONT>")},
        BodyCase{"Size6", {{{{QStringLiteral("x"), sized(6)}}}}, 10,
                 QStringLiteral("<DIV ALIGN=LEFT><FONT SIZE=-1>x</FONT><FONT SIZE=-1></FONT>")},
        BodyCase{"Size10Half", {{{{QStringLiteral("x"), sized(10.5)}}}}, 10,
                 QStringLiteral("<DIV ALIGN=LEFT><FONT SIZE=3.5>x</FONT><FONT SIZE=3.5></FONT>")},
        BodyCase{"Size10Quarter", {{{{QStringLiteral("x"), sized(10.25)}}}}, 10,
                 QStringLiteral("<DIV ALIGN=LEFT><FONT SIZE=3.25>x</FONT><FONT SIZE=3.25></FONT>")},
        BodyCase{"AllFontTagsInOrder",
                 {{{{QStringLiteral("x"), attr().underline().color(789258).face(QStringLiteral("Arial")).size(12)}}}}, 10,
                 QStringLiteral("<DIV ALIGN=LEFT><U><FONT COLOR=#0A0B0C><FONT SIZE=5><FONT FACE=Arial>x</FONT></FONT></FONT>"
                                "<FONT COLOR=#0A0B0C><FONT SIZE=5><FONT FACE=Arial></FONT></FONT></FONT></U>")},
        BodyCase{"TypedLessThanIsNotEscaped", {{{{QStringLiteral("a<b&c>"), kPlain}}}}, 10,
                 QStringLiteral("<DIV ALIGN=LEFT>a<b&c>")},
        BodyCase{"TypedPairVanishes", {{{{QStringLiteral("x</B><B>y"), kPlain}}}}, 10, QStringLiteral("<DIV ALIGN=LEFT>xy")},
        BodyCase{"TypedPairClosesBold", {{{{QStringLiteral("a"), kBold}, {QStringLiteral("<B>b"), kPlain}}}}, 10,
                 QStringLiteral("<DIV ALIGN=LEFT><B>ab")},
        BodyCase{"EmojiIsOnePiece", {{{{kEmoji, kRed}}}}, 10,
                 QStringLiteral("<DIV ALIGN=LEFT><FONT COLOR=#FF0000>") + kEmoji
                     + QStringLiteral("</FONT><FONT COLOR=#FF0000></FONT>")}),
    [](const auto &row) { return std::string(row.param.name); });

struct ColorCase {
    int value;
    const char *html;
};

class ColorToHtmlTest : public ::testing::TestWithParam<ColorCase> {};

TEST_P(ColorToHtmlTest, RedGreenBlueInHex)
{
    EXPECT_EQ(ColorToHtml(GetParam().value), QLatin1String(GetParam().html));
}

// Values above 0xFFFFFF and negative ones are included with their expected strings. 789258 splits
// into red 0x0A, green 0x0B and blue 0x0C.
INSTANTIATE_TEST_SUITE_P(Cases, ColorToHtmlTest,
                         ::testing::Values(ColorCase{255, "#FF0000"}, ColorCase{16777215, "#FFFFFF"},
                                           ColorCase{0, "#000000"}, ColorCase{789258, "#0A0B0C"},
                                           ColorCase{65280, "#00FF00"}, ColorCase{16777216, "#0000100"},
                                           ColorCase{2147483647, "#FFFF7FFF"}, ColorCase{-1, "#FFFFFF"},
                                           ColorCase{int(0x80000005), "#050000"}));

TEST(ColorToHtml, SevenCharactersForEveryPlainColour)
{
    // Samples the 24-bit range in steps of 4093 and requires ColorToHtml to agree with
    // referenceColor at each sampled value.
    for (int v = 0; v <= 0xFFFFFF; v += 4093)
        ASSERT_EQ(ColorToHtml(v), referenceColor(v)) << v;
}

struct PathCase {
    const char *chosen;
    const char *target;
};

class HtmlTargetTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(HtmlTargetTest, EndingsMatchWithCase)
{
    EXPECT_EQ(html::htmlTargetPath(QString::fromUtf8(GetParam().chosen)), QString::fromUtf8(GetParam().target));
}

// Only htm and html in all lower or all upper case are kept. Mixed case or any other ending gets
// .htm appended, as does a path with no ending.
INSTANTIATE_TEST_SUITE_P(Cases, HtmlTargetTest,
                         ::testing::Values(PathCase{"page", "page.htm"}, PathCase{"page.HTML", "page.HTML"},
                                           PathCase{"page.htm", "page.htm"}, PathCase{"page.html", "page.html"},
                                           PathCase{"page.HTM", "page.HTM"}, PathCase{"page.Htm", "page.Htm.htm"},
                                           PathCase{"page.txt", "page.txt.htm"},
                                           PathCase{"/web/日本.hTML", "/web/日本.hTML.htm"}));


// Seeded documents of every kind the generator makes (styles, colours, faces, sizes, alignments,
// Japanese, emoji, '<' and '&' in the text): the fast page equals the walk's.
TEST(ExportHtml, EqualsThePositionWalkOnRandomDocuments)
{
    // Forty seeds vary the run length from 1 to 9 and the paragraph length from 5 to 64
    // characters. Odd seeds use a 9-point base and even seeds a 10-point one.
    for (quint32 seed = 1; seed <= 40; ++seed) {
        QTextDocument document;
        RandomDocumentOptions options;
        options.characters = 600;
        options.charactersPerRun = 1 + int(seed % 9);
        options.charactersPerParagraph = 5 + int(seed % 60);
        options.seed = seed;
        fillRandomDocument(document, options);
        const QFont base = baseFont(seed % 2 ? 9 : 10);
        html::PageSettings settings{base, int(seed * 99991) % 0xFFFFFF, QStringLiteral("t<i>tle")};
        DocumentTextSurface surface(document, base);
        // pageAround inserts the title as given, so the expected page is handed the title already
        // escaped: < becomes &lt; and > stays.
        const QString expected = pageAround(QStringLiteral("t&lt;i>tle"), settings.backColor, referenceBody(surface, base.family()));
        ASSERT_EQ(html::htmlPage(document, settings), expected) << "seed " << seed;
    }
}

// Text made of the removal pairs' own characters: removals that make new pairs, left for the
// next piece's passes, and styles that change under them. Every other seed thins the soup so
// that lines hold '<' and '>' without a whole tag.
TEST(ExportHtml, EqualsThePositionWalkOnTagSoup)
{
    for (quint32 seed = 1; seed <= 120; ++seed) {
        // Odd seeds draw only pair characters and x. Even seeds add other letters and lone < > /,
        // so fewer whole tags form.
        const QString alphabet = seed % 2 ? QStringLiteral("</BIUS>x") : QStringLiteral("</BIUS>xyzxyzxyzab<>/");
        QRandomGenerator random(seed);
        QTextDocument document;
        QTextCursor cursor(&document);
        for (int i = 0; i < 400; ++i) {
            // About one draw in 80 starts a new paragraph instead of adding a character.
            if (random.bounded(80) == 0) {
                cursor.insertBlock();
                continue;
            }
            // ANDing two draws from 0 to 15 sets each style bit with a chance of one in four, so
            // most characters carry few styles.
            const int bits = random.bounded(16) & random.bounded(16);
            CharAttributes a;
            a.bold = bits & 1;
            a.italic = bits & 2;
            a.underline = bits & 4;
            a.strike = bits & 8;
            // One character in six is red; its FONT tags never fold, so they sit between the style
            // pairs the passes would otherwise join.
            a.color = random.bounded(6) == 0 ? 255 : 0;
            cursor.insertText(QString(alphabet.at(random.bounded(int(alphabet.size())))), formatOf(a));
        }
        const QFont base = baseFont(10);
        DocumentTextSurface surface(document, base);
        ASSERT_EQ(exportBody(document, 10), referenceBody(surface, base.family())) << "seed " << seed;
    }
}

// Runs of empty paragraphs whose marks differ: each mark's own tags, in the walk's order.
TEST(ExportHtml, EqualsThePositionWalkOnEmptyParagraphs)
{
    for (quint32 seed = 1; seed <= 30; ++seed) {
        QRandomGenerator random(seed);
        QTextDocument document;
        QTextCursor cursor(&document);
        // Each step either types an x, one time in three, or ends the paragraph with a mark of
        // random bold, italic and colour. A quarter of the new blocks are centred or right
        // aligned, which makes the walk close and open a DIV.
        for (int i = 0; i < 120; ++i) {
            CharAttributes a;
            a.bold = random.bounded(2);
            a.italic = random.bounded(3) == 0;
            a.color = random.bounded(4) == 0 ? 255 : 0;
            QTextBlockFormat block;
            if (random.bounded(4) == 0)
                block.setAlignment(random.bounded(2) ? Qt::AlignHCenter : Qt::AlignRight);
            if (random.bounded(3) == 0)
                cursor.insertText(QStringLiteral("x"), formatOf(a));
            else
                cursor.insertBlock(block, formatOf(a));
        }
        const QFont base = baseFont(10);
        DocumentTextSurface surface(document, base);
        ASSERT_EQ(exportBody(document, 10), referenceBody(surface, base.family())) << "seed " << seed;
    }
}

// Blank lines past the writer's buffer, bold, plain, plain over and over: wherever the buffer is
// handed on (the leading line shifts it), each line is as the position walk writes it.
TEST(ExportHtml, EqualsThePositionWalkOnBlankLinesPastTheBuffer)
{
    CharAttributes large; // a size of its own, so each of CR and LF stands in its FONT tags
    large.size = 20;
    CharAttributes bold = large;
    bold.bold = true;
    // shift puts 0 to 35 x characters ahead of the 6000 marks, moving where each line falls
    // against the writer's buffer. Every third mark is bold.
    for (int shift = 0; shift < 6; ++shift) {
        QTextDocument document;
        QTextCursor cursor(&document);
        cursor.insertText(QString(shift * 7, u'x'), formatOf(large));
        for (int i = 0; i < 6000; ++i)
            cursor.insertBlock(QTextBlockFormat(), formatOf(i % 3 == 0 ? bold : large));
        const QFont base = baseFont(10);
        DocumentTextSurface surface(document, base);
        ASSERT_EQ(exportBody(document, 10), referenceBody(surface, base.family())) << "shift " << shift;
    }
}

TEST(ExportHtml, LinesPast256AreExported)
{
    QTextDocument document;
    std::vector<Paragraph> paragraphs;
    for (int i = 0; i < 300; ++i)
        paragraphs.push_back({{{QStringLiteral("p%1").arg(i), kPlain}}});
    buildDocument(document, paragraphs);
    const QString body = exportBody(document, 10);
    // 300 one-word paragraphs give 299 line breaks. The checks at p256 to p257 and at the end show
    // that no line past 256 is lost.
    EXPECT_EQ(body.count(QStringLiteral("<BR>\r\n")), 299);
    EXPECT_TRUE(body.endsWith(QStringLiteral("p298\r\n<BR>\r\np299"))) << body.right(40).toStdString();
    EXPECT_TRUE(body.contains(QStringLiteral("p256\r\n<BR>\r\np257\r\n")));
}

TEST(ExportHtml, JapaneseTitleAndTextAsCodePage932)
{
    QTextDocument document;
    buildDocument(document, {{{{QStringLiteral("日本") + kEmoji + QStringLiteral("é"), kPlain}}}});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("日本語.htm"));
    ASSERT_EQ(html::saveHtmlPage(path, document, {baseFont(10), 0xFFFFFF, QStringLiteral("日本語")}), std::nullopt);
    const QByteArray bytes = readAll(path);
    EXPECT_TRUE(bytes.contains("<TITLE>\r\n\x93\xfa\x96\x7b\x8c\xea\r\n</TITLE>"));
    // Characters outside code page 932 come out as decimal references, as the expected &#128512;
    // for the emoji and &#233; for é show. The title and the Japanese text are compared as raw
    // bytes.
    EXPECT_TRUE(bytes.contains("<DIV ALIGN=LEFT>\x93\xfa\x96\x7b&#128512;&#233;\r\n</BODY>"));
}

TEST(ExportHtml, TitleCannotEndItsElement)
{
    // "<" and "&" go as references; every other character, quotes and ">" included, as it came.
    const struct {
        const char16_t *title;
        const char *written;
    } cases[] = {
        {u"</TITLE><SCRIPT>alert(1)</SCRIPT>", "&lt;/TITLE>&lt;SCRIPT>alert(1)&lt;/SCRIPT>"},
        {u"A & B &amp; C", "A &amp; B &amp;amp; C"},
        {u"\"Memo\" > 'x'", "\"Memo\" > 'x'"},
        {u"日本語のページ", "\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x83\x79\x81\x5b\x83\x57"},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.htm"));
    QTextDocument document;
    // Every case saves over the same path, so each check reads only that case's page.
    for (const auto &c : cases) {
        ASSERT_EQ(html::saveHtmlPage(path, document, {baseFont(10), 0xFFFFFF, QString::fromUtf16(c.title)}), std::nullopt);
        EXPECT_TRUE(readAll(path).contains(QByteArray("<TITLE>\r\n") + c.written + "\r\n</TITLE>")) << c.written;
    }
}

TEST(ExportHtml, PageThatCannotBeWrittenLeavesNothing)
{
    QTemporaryDir dir;
    // A plain file named file blocks the folder that the path needs.
    QFile blocker(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QTextDocument document;
    buildDocument(document, {{{{QStringLiteral("x"), kPlain}}}});
    const QString path = dir.filePath(QStringLiteral("file/page.htm"));
    // The failure records the requested path with CannotWrite, and no file is left at that path.
    const FileResult failure = html::saveHtmlPage(path, document, {baseFont(10), 0, QString()});
    ASSERT_TRUE(failure.failed());
    EXPECT_EQ(failure->path, path);
    EXPECT_EQ(failure->reason, FileFailure::Reason::CannotWrite);
    EXPECT_FALSE(QFile::exists(path));
}

TEST(ExportHtml, StreamsPartsThatJoinToThePage)
{
    QTextDocument document;
    RandomDocumentOptions options;
    // 30000 characters make a page long enough to arrive in more than three parts.
    options.characters = 30000;
    options.seed = 3;
    fillRandomDocument(document, options);
    html::PageSettings settings{baseFont(9), 0xFFFFFF, QStringLiteral("t")};
    QString joined;
    int parts = 0;
    // The callback receives each part as a view and returns true to go on; the joined parts are
    // compared with the walk's page.
    ASSERT_TRUE(html::writeHtmlPage(document, settings, [&](QStringView part) {
        joined += part;
        ++parts;
        return true;
    }));
    EXPECT_GT(parts, 3);
    DocumentTextSurface surface(document, settings.baseFont);
    EXPECT_EQ(joined, pageAround(settings.title, settings.backColor, referenceBody(surface, settings.baseFont.family())));
    // A refusing output stops the writer.
    int calls = 0;
    // The second call returns false because 2 < 2 fails. The writer stops there and reports false,
    // so calls stays at 2.
    EXPECT_FALSE(html::writeHtmlPage(document, settings, [&](QStringView) { return ++calls < 2; }));
    EXPECT_EQ(calls, 2);
}

} // namespace
