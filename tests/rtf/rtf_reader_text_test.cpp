// What text the reader makes of RTF: paragraphs, symbols, Unicode, code pages, destinations.

#include "RtfTestSupport.h"

#include <gtest/gtest.h>

using namespace tolva;
using namespace tolva::testing;

namespace {

// One row holds the whole RTF handed to load and the expected plain text as a UTF-16 literal,
// compared through QString::fromUtf16.
struct TextCase {
    const char *name;
    QByteArray rtf;
    const char16_t *text; // paragraphs joined by '\n'
};

// Prints only the row's name in failure output; the RTF bytes and the char16_t pointer are left
// out.
void PrintTo(const TextCase &row, std::ostream *out)
{
    *out << row.name;
}

class ReaderText : public ::testing::TestWithParam<TextCase> {};

// Every array below runs through this one check: the document must load, and its plain text, with
// paragraphs joined by '\n', must equal the row's text.
TEST_P(ReaderText, Reads)
{
    const auto document = load(GetParam().rtf);
    ASSERT_TRUE(document);
    EXPECT_EQ(plainText(*document), QString::fromUtf16(GetParam().text));
}

// Paragraph structure: the final \par closes the last paragraph, so a saved document keeps its
// paragraph count; the other breaking words; what counts as the document.
const TextCase kParagraphs[] = {
    {"ParClosesEveryParagraph", "{\\rtf1 a\\par b\\par}", u"a\nb"},
    {"LastParagraphWithoutPar", "{\\rtf1 a\\par b}", u"a\nb"},
    {"TwoFinalParsKeepAnEmptyParagraph", "{\\rtf1 a\\par\\par}", u"a\n"},
    {"EmptyDocument", "{\\rtf1}", u""},
    {"OnlyAPar", "{\\rtf1\\par}", u""},
    {"BackslashLineEndIsPar", "{\\rtf1 A\\\nB\\\r\nC\\\n}", u"A\nB\nC"},
    {"LinePageSectBreak", "{\\rtf1 a\\line b\\page c\\sect d}", u"a\nb\nc\nd"},
    {"RawLineEndsAreNotText", "{\\rtf1 a\r\nb\rc\nd}", u"abcd"},
    {"AfterTheClosingBraceIgnored", "{\\rtf1 a}b{\\rtf1 c}", u"a"},
    {"MissingClosingBraces", "{\\rtf1 a{\\b b", u"ab"},
    {"LeadingBlankAndByteOrderMark", "\xEF\xBB\xBF \r\n{\\rtf1 a}", u"a"},
    {"TableCellsTabsRowsParagraphs",
     "{\\rtf1\\trowd\\cellx100\\cellx200\\pard\\intbl a\\cell b\\cell\\row\\pard c\\par}", u"a\tb\nc"},
    {"EmptyTableCells", "{\\rtf1\\trowd\\intbl\\cell\\cell x\\cell\\row}", u"\t\tx"},
    {"NestedTableCells", "{\\rtf1\\intbl a\\nestcell b\\nestcell{\\*\\nesttableprops\\nestrow}{\\nonesttables\\par}c\\cell\\row}",
     u"a\tb\nc"},
};

const TextCase kCharacters[] = {
    {"Tab", "{\\rtf1 a\\tab b}", u"a\tb"},
    {"Escapes", "{\\rtf1 \\\\\\{\\}}", u"\\{}"},
    {"SymbolWords", "{\\rtf1 \\~\\_\\-\\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote}",
     u"\u00A0\u2011\u00AD\u2014\u2013\u2022\u2018\u2019\u201C\u201D"},
    {"SymbolWordDelimiter", "{\\rtf1 \\bullet Item}", u"\u2022Item"},
    {"UnknownWordsIgnored", "{\\rtf1 a\\foo123 b\\bar-5\\baz c}", u"abc"},
    {"DigitsPastTenAreText", "{\\rtf1\\fs123456789012 x}", u"12 x"},
    {"ControlCharactersDropped", "{\\rtf1 a\\u0?b\\u7?c\\u127?d\x7f}", u"abcd"},
    {"QtFrameMarkersNotPassedThrough", "{\\rtf1 a\\u-560?b}", u"a\uFFFDb"},
};

// \uN and its fallback: \ucN per group, an escape or a control word counts one, a brace ends it.
const TextCase kUnicode[] = {
    {"Positive", "{\\rtf1 \\u26085?}", u"日"},
    {"NegativeIsUnsigned16", "{\\rtf1 \\u-162?}", u"～"},
    {"SkipsTwoEscapes", "{\\rtf1\\ansicpg932\\uc2\\u26085\\'93\\'faA}", u"日A"},
    {"NoFallback", "{\\rtf1\\uc0\\u26085 A}", u"日A"},
    {"SkipCountKeptPerGroup", "{\\rtf1 {\\uc2\\u26085 ab}\\u26085 ab}", u"日日b"},
    {"BraceEndsSkipping", "{\\rtf1\\uc3{\\u26085}x}", u"日x"},
    {"ControlWordCountsOne", "{\\rtf1 \\u26085\\par x}", u"日x"},
    {"SurrogatePairJoined", "{\\rtf1 \\u-10179?\\u-8704?}", u"\U0001F600"},
    {"LoneHighSurrogate", "{\\rtf1 \\u-10179?A}", u"\uFFFDA"},
    {"LoneLowSurrogate", "{\\rtf1 A\\u-8704?}", u"A\uFFFD"},
    {"BeyondUnicode", "{\\rtf1 \\u9999999?}", u"\uFFFD"},
};

// Bytes are gathered and decoded in the code page of the current font.
const TextCase kCodePages[] = {
    {"EscapesMakeOneCharacter", "{\\rtf1\\ansi\\ansicpg932 \\'93\\'fa\\'96\\'7b}", u"日本"},
    {"RawDoubleByteText", "{\\rtf1\\ansi\\ansicpg932 \x93\xfa\x96\x7b}", u"日本"},
    {"RawTrailBackslash", "{\\rtf1\\ansicpg932 \x95\\\x83\\}", u"表ソ"},
    {"RawTrailBraces", "{\\rtf1\\ansicpg932 \x83{\x83}}", u"ボマ"},
    {"EscapedLeadEscapedTrail", "{\\rtf1\\ansicpg932 \\'95\\\\\\'83\\{}", u"表ボ"},
    {"Cp932NotStrictShiftJis", "{\\rtf1\\ansicpg932 \\'87\\'40\\'81\\'60}", u"①～"},
    {"UndecodableByteKeepsTheRest", "{\\rtf1\\ansicpg932 \\'fd\\'93\\'fa}", u"\uFFFD日"},
    {"CutOffLeadByte", "{\\rtf1\\ansicpg932 A\\'93}", u"A\uFFFD"},
    {"SkippedLeadByteLeavesNoTrail", "{\\rtf1\\ansicpg932 \\u233\\'e9\\par}", u"é"},
    {"Default1252", "{\\rtf1 \\'e9\\'80}", u"é€"},
    {"AnsiCodePageZeroIs1252", "{\\rtf1\\ansi\\ansicpg0 \\'e9}", u"é"},
    {"OtherAnsiCodePage", "{\\rtf1\\ansi\\ansicpg1251 \\'e0}", u"а"},
    {"FontCharset128UnderAnsi1252",
     "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fcharset128 Gothic;}}\\f1\\'93\\'fa\\f0\\'e9}",
     u"日é"},
    {"Charset134", "{\\rtf1{\\fonttbl{\\f0\\fcharset134 SimSun;}}\\f0\\'c4\\'e3}", u"你"},
    {"Charset136", "{\\rtf1{\\fonttbl{\\f0\\fcharset136 PMingLiU;}}\\f0\\'a7\\'41}", u"你"},
    {"Charset129", "{\\rtf1{\\fonttbl{\\f0\\fcharset129 Batang;}}\\f0\\'b0\\'a1}", u"가"},
    {"CharsetZeroIs1252UnderAnsi932",
     "{\\rtf1\\ansicpg932{\\fonttbl{\\f0\\fnil\\fcharset0 Century;}}\\f0 q\\'93x\\'94 e\\'e9 c\\'a9\\par}", u"q“x” eé c©"},
    {"CharsetZeroNoBreakSpaceUnder950", "{\\rtf1\\ansicpg950{\\fonttbl{\\f0\\fcharset0 Arial;}}\\f0 a\\'a0b\\'a9}", u"a\u00A0b©"},
    {"CharsetOneIsTheDocuments", "{\\rtf1\\ansicpg932{\\fonttbl{\\f0\\fcharset1 X;}}\\f0\\'93\\'fa}", u"日"},
    {"NoFontTableUsesAnsiCodePage", "{\\rtf1\\ansicpg932 \\f3\\'93\\'fa}", u"日"},
    {"EachFontItsOwnCharset",
     "{\\rtf1\\ansicpg932{\\fonttbl{\\f0\\fcharset128 M;}{\\f1\\fcharset0 C;}{\\f2\\fcharset204 R;}{\\f3\\fcharset161 G;}"
     "{\\f4\\fcharset238 P;}{\\f5\\fcharset136 T;}{\\f6\\fcharset255 O;}}"
     "\\f0\\'93\\'fa\\f1\\'e9\\f2\\'e0\\f3\\'e1\\f4\\'b9\\f5\\'a7\\'41\\f6\\'82}",
     u"日éаαą你é"},
    {"RightToLeftAssociatedFontLeavesDoubleByte",
     "{\\rtf1{\\fonttbl{\\f0\\fcharset0 T;}{\\f1\\fcharset134 S;}}\\dbch\\af1{\\rtlch\\fcs1 \\af0 \\ltrch\\fcs0 "
     "\\loch\\hich\\dbch\\f1 \\'b2\\'e2}}",
     u"测"},
    {"MacRoman", "{\\rtf1\\mac \\'8e\\'a5}", u"é•"},
    {"MacJapanese", "{\\rtf1\\ansi\\ansicpg10001 \\'82\\'a0\\'93\\'fa}", u"あ日"},
    {"CharsetZeroInMacDocumentIsMacRoman",
     "{\\rtf1\\mac\\ansicpg10001{\\fonttbl{\\f0\\fcharset0 Times;}{\\f1\\fcharset78 Osaka;}}\\f0\\'8e\\f1\\'93\\'fa}", u"é日"},
    {"MacJapaneseCharset", "{\\rtf1{\\fonttbl{\\f0\\fcharset78 Osaka;}}\\f0\\'93\\'fa}", u"日"},
    {"MacCyrillic", "{\\rtf1\\ansi\\ansicpg10007 \\'80}", u"А"},
    {"MacCodePageIconvLacksFallsBackToMacRoman", "{\\rtf1\\ansi\\ansicpg10081 a\\'8e}", u"aé"},
    {"FontCodePageBeforeCharset", "{\\rtf1{\\fonttbl{\\f0\\fcharset0\\cpg932 X;}}\\f0\\'93\\'fa}", u"日"},
    {"DoubleByteFontDecides", "{\\rtf1{\\fonttbl{\\f0\\fcharset0 A;}{\\f1\\fcharset128 G;}}\\f0\\dbch\\af1 \\'93\\'fa\\loch\\'e9}",
     u"日é"},
    {"UnknownFontFallsBackToDefault", "{\\rtf1\\deff1{\\fonttbl{\\f1\\fcharset128 G;}}\\f7\\'93\\'fa}", u"日"},
    {"GroupRestoresFontCodePage",
     "{\\rtf1{\\fonttbl{\\f0\\fcharset0 A;}{\\f1\\fcharset128 G;}}\\f0{\\f1\\'93\\'fa}\\'e9}", u"日é"},
};

// Picture fonts: the Symbol encoding and the Wingdings bullets as Unicode characters.
const TextCase kPictureFonts[] = {
    {"SymbolCharset", "{\\rtf1{\\fonttbl{\\f0\\fcharset2 Symbol;}}\\f0 abG\\'b7\\'ae\\'a3\\'b9\\'e5}", u"αβΓ•→≤≠∑"},
    {"SymbolFaceUnderCharsetZero", "{\\rtf1{\\fonttbl{\\f3\\fnil\\fcharset0 Symbol;}}\\f3\\'b7\\tab x}", u"•\tξ"},
    {"SymbolCharsetOtherFaceKept", "{\\rtf1{\\fonttbl{\\f0\\fcharset2 Zapf Dingbats;}}\\f0 p\\u-3985?}", u"p\uF06F"},
    {"SymbolCharsetWithoutFace", "{\\rtf1{\\fonttbl{\\f0\\fcharset2;}}\\f0 p}", u"π"},
    {"SymbolMtFace", "{\\rtf1{\\fonttbl{\\f0\\fcharset2 Symbol MT;}}\\f0 p}", u"π"},
    {"SymbolUnmappedKept", "{\\rtf1{\\fonttbl{\\f0\\fcharset2 Symbol;}}\\f0 1+\\'f0}", u"1+ð"},
    {"WingdingsBullets", "{\\rtf1{\\fonttbl{\\f1\\fnil\\fcharset2 Wingdings;}}\\f1\\'a7\\'d8\\'fc\\'76\\'6c}", u"▪➢✔❖●"},
    {"WingdingsUnmappedKept", "{\\rtf1{\\fonttbl{\\f1\\fcharset2 Wingdings;}}\\f1 J}", u"J"},
    {"PrivateUseInWingdings", "{\\rtf1{\\fonttbl{\\f1\\fcharset2 Wingdings;}}\\f1\\u-3929\\'a7}", u"▪"},
    {"PrivateUseInSymbol", "{\\rtf1{\\fonttbl{\\f1\\fcharset2 Symbol;}}\\f1\\u-3913\\'b7\\u61537?}", u"•α"},
    {"PrivateUseElsewhereKept", "{\\rtf1{\\fonttbl{\\f1\\fcharset0 Arial;}}\\f1\\u-3913?}", u"\uF0B7"},
    {"LettersOutsideKept", "{\\rtf1{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fcharset2 Symbol;}}\\f0 a{\\f1 a}a}", u"aαa"},
};

// Text written twice, {\upr{ANSI}{\*\ud{Unicode}}}: the Unicode part is read.
const TextCase kPairedText[] = {
    {"UnicodePartRead", "{\\rtf1\\ansicpg1252 [{\\upr{G}{\\*\\ud{\\u915 G}}}]}", u"[Γ]"},
    {"AnsiPartWithNestedGroup", "{\\rtf1 [{\\upr{{\\b G}x}{\\*\\ud{\\u915 G}}}]}", u"[Γ]"},
    {"OtherStarredGroupSkipped", "{\\rtf1 [{\\upr{G}{\\*\\other{X}}{\\*\\ud{\\u915 G}}}]}", u"[Γ]"},
    {"EmptyPart", "{\\rtf1 [{\\upr{}{\\*\\ud{\\u915 G}}}]}", u"[Γ]"},
    {"UdAloneSkipped", "{\\rtf1 [{\\*\\ud{X}}]}", u"[]"},
};

// Groups whose content is not document text, and those that keep theirs.
const TextCase kDestinations[] = {
    {"Skipped",
     "{\\rtf1{\\info{\\title T}{\\author W}}{\\*\\unknown U}{\\header H}{\\footer F}{\\footnote N}"
     "{\\*\\annotation X}{\\pict\\pngblip 0102}{\\stylesheet{\\s0 Normal;}}A}",
     u"A"},
    {"TablesAreNotText", "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red1\\green2\\blue3;}A}", u"A"},
    {"FieldKeepsResult", "{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}}}", u"link"},
    {"OldFieldInstruction", "{\\rtf1{\\field{\\fldinst PAGE}{\\fldrslt 3}}}", u"3"},
    {"ObjectKeepsResult", "{\\rtf1{\\object\\objemb junk{\\*\\objdata 0102}{\\result R}}}", u"R"},
    {"ResultOutsideObjectIsText", "{\\rtf1{\\result R}}", u"R"},
    {"BinarySkipped", "{\\rtf1 a\\bin3 {}\\b}", u"ab"},
    {"BinaryInsidePicture", "{\\rtf1 a{\\pict\\bin4 }}}}}b}", u"ab"},
    {"HugeBinaryBoundedByInput", "{\\rtf1 a\\bin999999999 xyz}", u"a"},
    {"NegativeBinary", "{\\rtf1 a\\bin-5 b}", u"ab"},
    {"HiddenText", "{\\rtf1 a{\\v hidden}b\\v c\\v0 d}", u"abd"},
    {"ListNumbersForOlderReadersSkipped", "{\\rtf1{\\listtext 1.\\tab}Item{\\pntext 2.\\tab}Next}", u"ItemNext"},
    {"StarNotAtGroupStart", "{\\rtf1{a\\*b}}", u"ab"},
    {"DestinationWordInDocumentGroupIgnored", "{\\rtf1\\info a}", u"a"},
};

// Each array becomes its own instantiation of Reads under the prefix given, with tests named by
// row index.
INSTANTIATE_TEST_SUITE_P(Paragraphs, ReaderText, ::testing::ValuesIn(kParagraphs));
INSTANTIATE_TEST_SUITE_P(PictureFonts, ReaderText, ::testing::ValuesIn(kPictureFonts));
INSTANTIATE_TEST_SUITE_P(PairedText, ReaderText, ::testing::ValuesIn(kPairedText));
INSTANTIATE_TEST_SUITE_P(Characters, ReaderText, ::testing::ValuesIn(kCharacters));
INSTANTIATE_TEST_SUITE_P(Unicode, ReaderText, ::testing::ValuesIn(kUnicode));
INSTANTIATE_TEST_SUITE_P(CodePages, ReaderText, ::testing::ValuesIn(kCodePages));
// \binN takes N raw bytes after its delimiter. In BinaryInsidePicture \bin4 swallows four closing
// braces, the fifth closes \pict, and b is text. \bin999999999 runs to the end of the input,
// closing brace included, so only a remains, and a negative count takes nothing.
INSTANTIATE_TEST_SUITE_P(Destinations, ReaderText, ::testing::ValuesIn(kDestinations));

// None of these inputs starts with an opening {\rtf: empty, plain text, a cut-off {\rt, text
// before the brace, and a missing opening brace. For each, read must return false and add nothing
// to the document.
TEST(ReaderInput, NotRtfFails)
{
    for (const QByteArray &input : {QByteArray(), QByteArray("plain text"), QByteArray("{\\rt"),
                                   QByteArray("<html>{\\rtf1}"), QByteArray("\\rtf1 a}")}) {
        auto document = newDocument();
        EXPECT_FALSE(rtf::read(input, document.get())) << input.constData();
        EXPECT_TRUE(document->isEmpty());
    }
}

// After reading there must be nothing to undo, and the document's undo setting must be switched
// back on once reading ends.
TEST(ReaderInput, UndoIsOffWhileBuildingAndRestoredAfter)
{
    auto document = newDocument();
    ASSERT_TRUE(rtf::read("{\\rtf1 a\\par b}", document.get()));
    EXPECT_FALSE(document->isUndoAvailable());
    EXPECT_TRUE(document->isUndoRedoEnabled());
}

} // namespace
