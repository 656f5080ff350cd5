// The writer's bytes: the layout Windows rich text controls write, text escapes and code page 932
// bytes, the tables, and the same bytes every time.

#include "RtfTestSupport.h"

#include <gtest/gtest.h>

using namespace tolva;
using namespace tolva::testing;

namespace {

// Base face at 9 points, which the writer emits as \fs18 since RTF sizes count half-points.
CharAttributes gothic9()
{
    CharAttributes a;
    a.face = defaultFaceName();
    a.size = 9;
    return a;
}

// The body of the only paragraph of a document holding text in the given attributes: what
// follows the paragraph's \pard up to its \par.
QByteArray paragraphBody(const QString &text, const CharAttributes &attributes = gothic9())
{
    auto document = newDocument();
    QTextCursor(document.get()).insertText(text, formatOf(attributes));
    const QByteArray rtf = rtf::write(*document);
    // Adding 8 skips the \pard\ql word itself, so the text must be in a left-aligned paragraph;
    // the slice stops before the last \par.
    const qsizetype start = rtf.indexOf("\\pard\\ql") + 8;
    return rtf.mid(start, rtf.lastIndexOf("\\par\r\n") - start);
}

TEST(Writer, SmallDocumentExactly)
{
    auto document = newDocument();
    QTextCursor cursor(document.get());
    CharAttributes red = gothic9();
    red.bold = true;
    red.color = 0x0000FF;
    QTextBlockFormat centre;
    centre.setAlignment(qtAlignment(AlignCenter));
    cursor.setBlockFormat(centre);
    cursor.insertText(QStringLiteral("Hello 日本"), formatOf(red));
    CharAttributes arial = gothic9();
    arial.face = QStringLiteral("Arial");
    arial.size = 10.5;
    arial.italic = true;
    QTextBlockFormat right;
    right.setAlignment(qtAlignment(AlignRight));
    cursor.insertBlock(right, formatOf(red));
    cursor.insertText(QStringLiteral("x{é}"), formatOf(arial));
    cursor.insertText(QStringLiteral("\\"), QTextCharFormat()); // no face or size of its own

    const QByteArray expected =
        "{\\rtf1\\ansi\\ansicpg932\\deff0\\deflang1041"
        "{\\fonttbl{\\f0\\fnil\\fcharset128 \\'82\\'6c\\'82\\'72 \\'82\\'6f\\'83\\'53\\'83\\'56\\'83\\'62\\'83\\'4e;}"
        "{\\f1\\fnil\\fcharset128 Arial;}}\r\n"
        "{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
        "\\viewkind4\\uc1"
        "\\pard\\qc\\b\\i0\\ulnone\\strike0\\cf1\\hich\\af0\\dbch\\af0\\loch\\f0\\fs18 Hello \\'93\\'fa\\'96\\'7b\\par\r\n"
        "\\pard\\qr\\b0\\i\\cf0\\hich\\af1\\dbch\\af1\\loch\\f1\\fs21 x\\{\\u233?\\}"
        "\\i0\\hich\\af0\\dbch\\af0\\loch\\f0\\fs18 \\\\\\par\r\n"
        "}\r\n";
    // Comparing std::string lets a mismatch print as readable text.
    EXPECT_EQ(rtf::write(*document).toStdString(), expected.toStdString());
}

// What the writer puts before the first run of a document in the base font.
const QByteArray kPlain = "\\b0\\i0\\ulnone\\strike0\\cf0\\hich\\af0\\dbch\\af0\\loch\\f0\\fs18 ";

struct EscapeCase {
    const char *name;
    const char16_t *text;
    QByteArray written;
};

// Lets gtest show the row's name in failure messages instead of a byte dump of the struct.
void PrintTo(const EscapeCase &row, std::ostream *out)
{
    *out << row.name;
}

class WriterText : public ::testing::TestWithParam<EscapeCase> {};

// Checks both the exact bytes and that reading them gives the text back, so an escape that looks
// right but decodes wrongly still fails.
TEST_P(WriterText, WritesAndReadsBack)
{
    const QString text = QString::fromUtf16(GetParam().text);
    const QByteArray body = paragraphBody(text);
    EXPECT_EQ(body.toStdString(), GetParam().written.toStdString());
    auto document = newDocument();
    QTextCursor(document.get()).insertText(text, formatOf(gothic9()));
    const auto loaded = load(rtf::write(*document));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(plainText(*loaded), text);
}

// For the last rows: U+FB01 is 64257, above 32767, so it is written as 64257 - 65536 = -1279;
// U+1F600 is written as its two UTF-16 halves, 0xD83D and 0xDE00, each made negative the same way.
const EscapeCase kEscapes[] = {
    {"Ascii", u"Ab 1.", kPlain + "Ab 1."},
    {"SpecialCharacters", u"\\{}", kPlain + "\\\\\\{\\}"},
    {"Tab", u"a\tb", kPlain + "a\\tab b"},
    {"DoubleByte", u"日本", kPlain + "\\'93\\'fa\\'96\\'7b"},
    {"TrailByteBackslash", u"表ソ", kPlain + "\\'95\\'5c\\'83\\'5c"},
    {"HalfWidthKatakana", u"ｱ", kPlain + "\\'b1"},
    {"Cp932Extensions", u"①～", kPlain + "\\'87\\'40\\'81\\'60"},
    {"WaveDashIsNotFullwidthTilde", u"〜", kPlain + "\\u12316?"},
    {"YenSignNotBackslash", u"¥", kPlain + "\\u165?"},
    {"OutsideCp932", u"é€", kPlain + "\\u233?\\u8364?"},
    {"NegativeAbove32767", u"\uFB01", kPlain + "\\u-1279?"},
    {"BeyondBmpAsTwo", u"\U0001F600", kPlain + "\\u-10179?\\u-8704?"},
};

INSTANTIATE_TEST_SUITE_P(Escapes, WriterText, ::testing::ValuesIn(kEscapes));

TEST(Writer, SizesRoundToTheNearestHalfPoint)
{
    // Sizes double to half-points and round to nearest: 10.25 gives 20.5 and rounds to 21, 10.74
    // gives 21.48 to 21, and 10.76 gives 21.52 to 22.
    const std::pair<double, const char *> rows[] = {
        {9, "\\fs18 "}, {10.5, "\\fs21 "}, {10.25, "\\fs21 "}, {10.74, "\\fs21 "}, {10.76, "\\fs22 "}, {72, "\\fs144 "}};
    for (const auto &[points, word] : rows) {
        CharAttributes a = gothic9();
        a.size = points;
        EXPECT_TRUE(paragraphBody(QStringLiteral("x"), a).contains(word)) << points;
    }
}

TEST(Writer, ColourTableKeepsEntryZeroEmptyAndBlackIsTheDefault)
{
    auto document = newDocument();
    QTextCursor cursor(document.get());
    // Colours are 0xBBGGRR, so 0x0000FF is red; black writes \cf0 and takes no entry, and the
    // repeated red reuses index 1, so 0x0A0B0C becomes entry 3 with red 12 and blue 10.
    for (int color : {0x0000FF, 0, 0x00FF00, 0x0000FF, 0x0A0B0C}) {
        CharAttributes a = gothic9();
        a.color = color;
        cursor.insertText(QStringLiteral("x"), formatOf(a));
    }
    const QByteArray rtf = rtf::write(*document);
    EXPECT_TRUE(rtf.contains("{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green255\\blue0;\\red12\\green11\\blue10;}"));
    EXPECT_TRUE(rtf.contains("\\cf1\\hich\\af0\\dbch\\af0\\loch\\f0\\fs18 x\\cf0 x\\cf2 x\\cf1 x\\cf3 x"));
}

TEST(Writer, FontNamesOutsideCp932UseUnicodeAndSurviveTheTrip)
{
    auto document = newDocument();
    QTextCursor cursor(document.get());
    // The second name holds characters that end or open a font table entry, so ; is written as
    // \'3b and the braces and backslash are escaped.
    const QStringList faces = {QStringLiteral("Café"), QStringLiteral("A;B{c}\\"), QStringLiteral("ＭＳ 明朝")};
    for (const QString &face : faces) {
        CharAttributes a = gothic9();
        a.face = face;
        cursor.insertText(QStringLiteral("x"), formatOf(a));
    }
    const QByteArray rtf = rtf::write(*document);
    EXPECT_TRUE(rtf.contains("{\\f1\\fnil\\fcharset128 Caf\\u233?;}"));
    EXPECT_TRUE(rtf.contains("{\\f2\\fnil\\fcharset128 A\\'3bB\\{c\\}\\\\;}"));
    const auto loaded = load(rtf);
    ASSERT_TRUE(loaded);
    for (int i = 0; i < faces.size(); ++i)
        EXPECT_EQ(charAt(*loaded, i).face, faces[i]);
}

TEST(Writer, BaseFontFirstAndUsedForCharactersWithoutFaceOrSize)
{
    auto document = newDocument();
    // 11 points is expected as \fs22, and text inserted with no format of its own takes this
    // default font as \f0.
    QFont base(QStringLiteral("Noto Sans"));
    base.setPointSizeF(11);
    document->setDefaultFont(base);
    QTextCursor(document.get()).insertText(QStringLiteral("x"));
    const QByteArray rtf = rtf::write(*document);
    EXPECT_TRUE(rtf.contains("{\\fonttbl{\\f0\\fnil\\fcharset128 Noto Sans;}}")) << rtf.constData();
    EXPECT_TRUE(rtf.contains("\\loch\\f0\\fs22 x\\par")) << rtf.constData();
}

TEST(Writer, EveryParagraphEndsWithParTheLastIncluded)
{
    // Each pair is the text and the number of \par expected: an empty document still writes one,
    // and a trailing newline adds an empty last paragraph, so "a\n" gives 2.
    for (const auto &[text, pars] : std::initializer_list<std::pair<QString, int>>{
             {QString(), 1}, {QStringLiteral("a"), 1}, {QStringLiteral("a\nb"), 2}, {QStringLiteral("a\n"), 2}, {QStringLiteral("\n\n"), 3}}) {
        auto document = newDocument();
        QTextCursor(document.get()).insertText(text);
        EXPECT_EQ(rtf::write(*document).count("\\par\r\n"), pars) << text.toStdString();
        const auto loaded = load(rtf::write(*document));
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->blockCount(), pars);
        EXPECT_EQ(plainText(*loaded), text);
    }
}

// Writing twice must match, and reading the output and writing it again must give the same bytes,
// so output is stable save after save.
TEST(Writer, SameDocumentSameBytes)
{
    auto document = newDocument();
    fillRandomDocument(*document, {.characters = 3000, .seed = 7});
    const QByteArray first = rtf::write(*document);
    EXPECT_EQ(rtf::write(*document), first);
    const auto loaded = load(first);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(rtf::write(*loaded), first);
}

} // namespace
