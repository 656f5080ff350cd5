// The character and paragraph formats the reader makes of RTF. Every character comes out with
// all its attributes explicit.

#include "RtfTestSupport.h"

#include <gtest/gtest.h>

using namespace tolva;
using namespace tolva::testing;

namespace {

// Fonts: 0 Arial (the default), 1 "ＭＳ 明朝" written in code page 932. Colours: 1 red, 2 blue,
// 3 an empty entry.
const QByteArray kHead =
    "{\\rtf1\\ansi\\ansicpg932\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
    "{\\f1\\fnil\\fcharset128 \\'82\\'6c\\'82\\'72 \\'96\\'be\\'92\\'a9;}}"
    "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;;}";

// Baseline for every FormatCase: kHead's \deff0 makes Arial the face, and a body with no \fs reads
// as 12 pt, as the Defaults row checks. The other CharAttributes fields keep their default values,
// which that row treats as plain black.
CharAttributes arial12()
{
    CharAttributes a;
    a.face = QStringLiteral("Arial");
    a.size = 12;
    return a;
}

// One row of kFormats holds the RTF that follows kHead, the document index of the character
// compared, and a lambda with no captures. The lambda converts to the function pointer and edits
// the Arial 12 baseline into the expected attributes.
struct FormatCase {
    const char *name;
    QByteArray body;         // after kHead, up to the closing brace
    // For example, GroupRestores checks index 1, the y after the group closes, because the x at 0
    // still carries the group's words.
    int position;            // of the character checked, in the document
    void (*expect)(CharAttributes &); // changes from Arial 12 pt, plain black
};

// Lets googletest print a row by its name alone in failure output instead of dumping the struct
// with its bytes and function pointer.
void PrintTo(const FormatCase &row, std::ostream *out)
{
    *out << row.name;
}

class ReaderFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(ReaderFormat, Reads)
{
    // Only one brace is added, so each body stays inside the document group that kHead opens.
    const auto document = load(kHead + GetParam().body + '}');
    ASSERT_TRUE(document);
    CharAttributes expected = arial12();
    GetParam().expect(expected);
    EXPECT_EQ(charAt(*document, GetParam().position), expected) << plainText(*document).toStdString();
}

const FormatCase kFormats[] = {
    {"Defaults", "x", 0, [](CharAttributes &) {}},
    {"Bold", "\\b x", 0, [](CharAttributes &a) { a.bold = true; }},
    {"BoldZeroIsOff", "\\b\\b0 x", 0, [](CharAttributes &) {}},
    {"Italic", "\\i x", 0, [](CharAttributes &a) { a.italic = true; }},
    {"Underline", "\\ul x", 0, [](CharAttributes &a) { a.underline = true; }},
    {"DoubleUnderline", "\\uldb x", 0, [](CharAttributes &a) { a.underline = true; }},
    {"WaveUnderline", "\\ulwave x", 0, [](CharAttributes &a) { a.underline = true; }},
    {"ThickDashUnderline", "\\ulthdashdd x", 0, [](CharAttributes &a) { a.underline = true; }},
    {"UnderlineNone", "\\ul\\ulnone x", 0, [](CharAttributes &) {}},
    {"UnderlineZero", "\\ul\\ul0 x", 0, [](CharAttributes &) {}},
    {"UnderlineColourIsNotUnderline", "\\ulc1 x", 0, [](CharAttributes &) {}},
    {"Strike", "\\strike x", 0, [](CharAttributes &a) { a.strike = true; }},
    {"DoubleStrike", "\\striked1 x", 0, [](CharAttributes &a) { a.strike = true; }},
    {"StrikeZero", "\\strike\\strike0 x", 0, [](CharAttributes &) {}},
    {"Colour", "\\cf1 x", 0, [](CharAttributes &a) { a.color = 0x0000FF; }},
    {"SecondColour", "\\cf2 x", 0, [](CharAttributes &a) { a.color = 0xFF0000; }},
    {"ColourZeroIsDefault", "\\cf1\\cf0 x", 0, [](CharAttributes &) {}},
    {"EmptyColourEntry", "\\cf3 x", 0, [](CharAttributes &) {}},
    {"MissingColourEntry", "\\cf99 x", 0, [](CharAttributes &) {}},
    {"HugeColourIndex", "\\cf99999999999 x", 0, [](CharAttributes &) {}},
    {"FontNameInCodePage932", "\\f1 x", 0, [](CharAttributes &a) { a.face = QStringLiteral("ＭＳ 明朝"); }},
    {"UnknownFontIsDefault", "\\f7 x", 0, [](CharAttributes &) {}},
    {"HalfPointSize", "\\fs21 x", 0, [](CharAttributes &a) { a.size = 10.5; }},
    {"SizeZeroIsDefault", "\\fs0 x", 0, [](CharAttributes &) {}},
    {"HugeSizeClamped", "\\fs99999999 x", 0, [](CharAttributes &a) { a.size = 1638; }},
    {"GroupRestores", "{\\b\\i\\ul\\strike\\cf1\\f1\\fs40 x}y", 1, [](CharAttributes &) {}},
    {"GroupInherits", "\\b{\\i x}", 0, [](CharAttributes &a) { a.bold = a.italic = true; }},
    {"PlainResets", "\\b\\i\\ul\\strike\\cf1\\f1\\fs40\\plain x", 0, [](CharAttributes &) {}},
    {"PardKeepsCharacterFormat", "\\b\\pard x", 0, [](CharAttributes &a) { a.bold = true; }},
    {"SkippedFallbackWordNotApplied", "\\u26085\\b x", 1, [](CharAttributes &) {}},
    // Double-byte text as LibreOffice writes it: its own face, size and bold after \dbch.
    {"DoubleByteAssociatedWords", "\\hich\\af0\\loch\\f0\\dbch\\afs28\\ab\\af1\\dbch x", 0,
     [](CharAttributes &a) { a.bold = true; a.size = 14; a.face = QStringLiteral("ＭＳ 明朝"); }},
    {"SingleByteTextIgnoresThem", "\\dbch\\afs28\\ab\\ai\\af1\\loch x", 0, [](CharAttributes &) {}},
    {"RightToLeftAssociatedWordsIgnored", "\\rtlch\\af1\\afs40\\ab\\ltrch x", 0, [](CharAttributes &) {}},
    {"DoubleByteFallsBackToPlainWords", "\\b\\i\\fs30\\dbch x", 0,
     [](CharAttributes &a) { a.bold = a.italic = true; a.size = 15; }},
    {"DoubleByteAssociatedOff", "\\b\\dbch\\ab0 x", 0, [](CharAttributes &) {}},
    {"PlainEndsDoubleByte", "\\dbch\\afs28\\plain x", 0, [](CharAttributes &) {}},
    {"FormatCarriesOverParagraphs", "\\b a\\par x", 2, [](CharAttributes &a) { a.bold = true; }},
};

// No name generator is given, so the tests are named by row index, and PrintTo above supplies the
// readable name.
INSTANTIATE_TEST_SUITE_P(Characters, ReaderFormat, ::testing::ValuesIn(kFormats));

// Without a font table there is no Arial to fall back on, so the face is whatever
// defaultFaceName() returns; the size is still 12 pt.
TEST(ReaderFormatDefaults, NoFontTableUsesTheDocumentsBaseFaceAndTwelvePoints)
{
    const auto document = load("{\\rtf1 x}");
    ASSERT_TRUE(document);
    CharAttributes expected;
    expected.face = defaultFaceName();
    expected.size = 12;
    EXPECT_EQ(charAt(*document, 0), expected);
}

// Checks each fragment's own format rather than merged attributes: the plain a and b, and the bold
// c, must each carry face, size and colour themselves.
TEST(ReaderFormatDefaults, EveryCharacterHasExplicitFaceAndSize)
{
    const auto document = load("{\\rtf1{\\fonttbl{\\f0 Arial;}}a\\par b{\\b c}}");
    ASSERT_TRUE(document);
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            EXPECT_TRUE(format.hasProperty(QTextFormat::FontFamilies));
            EXPECT_TRUE(format.hasProperty(QTextFormat::FontPointSize));
            EXPECT_TRUE(format.hasProperty(QTextFormat::ForegroundBrush));
        }
    }
}

// Alignment is taken when \par ends a paragraph, and \pard resets it. e is left-aligned because
// \pard follows \qc before e's \par, and f still takes \qr although no \par closes it.
TEST(ReaderParagraphs, AlignmentAppliesToTheParagraphItsParEnds)
{
    const auto document = load("{\\rtf1 \\qc a\\par\\pard b\\par\\qr c\\par\\qj d\\par\\qc\\pard e\\par\\qr f}");
    ASSERT_TRUE(document);
    ASSERT_EQ(document->blockCount(), 6);
    const int expected[] = {AlignCenter, AlignLeft, AlignRight, AlignLeft, AlignLeft, AlignRight};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(alignmentAt(*document, i), expected[i]) << "paragraph " << i;
}

TEST(ReaderParagraphs, GroupRestoresAlignment)
{
    // \qc is undone when its group closes, before the \par, so the paragraph keeps the outer left
    // alignment.
    const auto document = load("{\\rtf1 {\\qc a}\\par}");
    ASSERT_TRUE(document);
    EXPECT_EQ(alignmentAt(*document, 0), AlignLeft);
}

TEST(ReaderParagraphs, MarkTakesTheFormatInForceAtItsPar)
{
    // The a is plain. \b\fs40 before the first \par makes mark 0 bold at 20 pt (40 half-points),
    // and {\i b\par} adds italic for mark 1.
    const auto document = load(kHead + "a\\b\\fs40\\par{\\i b\\par}c\\par}");
    ASSERT_TRUE(document);
    ASSERT_EQ(document->blockCount(), 3);
    CharAttributes mark0 = arial12();
    mark0.bold = true;
    mark0.size = 20;
    CharAttributes mark1 = mark0;
    mark1.italic = true;
    EXPECT_EQ(markOf(*document, 0), mark0);
    EXPECT_EQ(markOf(*document, 1), mark1);
    EXPECT_EQ(charAt(*document, 0), arial12()); // the text before the mark keeps its own format
}

// Runs of empty paragraphs go in together: each keeps its own alignment and mark, whichever
// paragraph a run follows and however the file ends.
TEST(ReaderParagraphs, RunsOfEmptyParagraphsKeepEachOnesAlignmentAndMark)
{
    // Ten \par words make exactly ten blocks, because the last \par closes the last paragraph and
    // does not open an eleventh. Blocks 4 and 5 are the two inside {\b ...}, and block 7 is the
    // one after \qr.
    const auto document = load(kHead + "\\qc a\\par\\par\\pard\\par\\par{\\b\\par\\par}\\par\\qr\\par\\pard\\par\\par}");
    ASSERT_TRUE(document);
    ASSERT_EQ(document->blockCount(), 10);
    const int alignments[] = {AlignCenter, AlignCenter, AlignLeft, AlignLeft, AlignLeft,
                              AlignLeft, AlignLeft, AlignRight, AlignLeft, AlignLeft};
    CharAttributes bold = arial12();
    bold.bold = true;
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(alignmentAt(*document, i), alignments[i]) << "paragraph " << i;
        if (i < 9) {
            EXPECT_EQ(markOf(*document, i), i == 4 || i == 5 ? bold : arial12()) << "paragraph " << i;
        }
    }
    EXPECT_EQ(document->toPlainText(), QStringLiteral("a\n\n\n\n\n\n\n\n\n"));
}

TEST(ReaderParagraphs, EmptyDocumentTakesItsOnlyMarksFormat)
{
    // With no text, the single block's mark is all there is, so its block char format, read
    // against the document's default font, must carry \b and \cf1.
    const auto document = load(kHead + "\\b\\cf1\\par}");
    ASSERT_TRUE(document);
    ASSERT_EQ(document->blockCount(), 1);
    CharAttributes expected = arial12();
    expected.bold = true;
    expected.color = 0x0000FF;
    EXPECT_EQ(attributesOf(document->begin().charFormat(), document->defaultFont()), expected);
}

} // namespace
