// Save then load keeps everything the document model holds: text, every character's attributes,
// every paragraph's alignment and mark, and the paragraph count.

#include "RtfTestSupport.h"

#include <gtest/gtest.h>

using namespace tolva;
using namespace tolva::testing;

namespace {

// Compares two documents paragraph by paragraph and character by character; reports the first
// difference only, so a broken run does not flood the output.
::testing::AssertionResult sameModel(const QTextDocument &expected, const QTextDocument &actual)
{
    if (expected.blockCount() != actual.blockCount())
        return ::testing::AssertionFailure() << "paragraphs: " << expected.blockCount() << " vs " << actual.blockCount();
    const QFont &baseA = expected.defaultFont();
    const QFont &baseB = actual.defaultFont();
    QTextBlock a = expected.begin();
    QTextBlock b = actual.begin();
    for (int paragraph = 0; a.isValid(); ++paragraph, a = a.next(), b = b.next()) {
        if (a.text() != b.text())
            return ::testing::AssertionFailure() << "paragraph " << paragraph << " text: " << a.text().toStdString()
                                                 << " vs " << b.text().toStdString();
        if (alignmentOf(a.blockFormat()) != alignmentOf(b.blockFormat()))
            return ::testing::AssertionFailure() << "paragraph " << paragraph << " alignment";
        if (paragraph > 0 && attributesOf(a.charFormat(), baseA) != attributesOf(b.charFormat(), baseB))
            return ::testing::AssertionFailure() << "mark before paragraph " << paragraph;
        QTextCursor ca(const_cast<QTextDocument *>(&expected));
        QTextCursor cb(const_cast<QTextDocument *>(&actual));
        for (int i = 1; i <= a.length() - 1; ++i) {
            ca.setPosition(a.position() + i);
            cb.setPosition(b.position() + i);
            if (attributesOf(ca.charFormat(), baseA) != attributesOf(cb.charFormat(), baseB))
                return ::testing::AssertionFailure() << "paragraph " << paragraph << " character " << i - 1;
        }
    }
    return ::testing::AssertionSuccess();
}

class RoundTrip : public ::testing::TestWithParam<quint32> {};

TEST_P(RoundTrip, SeededDocumentKeepsEverything)
{
    auto document = newDocument();
    fillRandomDocument(*document, {.characters = 4000, .seed = GetParam()});
    const auto loaded = load(rtf::write(*document));
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(sameModel(*document, *loaded));
}

TEST_P(RoundTrip, ShortRunsAndParagraphs)
{
    auto document = newDocument();
    fillRandomDocument(*document, {.characters = 600, .charactersPerRun = 1, .charactersPerParagraph = 3, .seed = GetParam()});
    const auto loaded = load(rtf::write(*document));
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(sameModel(*document, *loaded));
}

INSTANTIATE_TEST_SUITE_P(Seeds, RoundTrip, ::testing::Values(1u, 2u, 3u, 42u, 1234u, 99991u));

// Documents the generator does not make: empty paragraphs, an empty document with a formatted
// mark, marks that differ from the text around them, the last paragraph empty.
TEST(RoundTripEdges, EmptyParagraphsAndMarks)
{
    CharAttributes bold;
    bold.bold = true;
    bold.face = QStringLiteral("Arial");
    bold.size = 20;
    bold.color = 0x123456;
    CharAttributes plain;
    plain.face = defaultFaceName();
    plain.size = 9;
    const std::vector<std::vector<QString>> layouts = {
        {QString()},
        {QString(), QString()},
        {QStringLiteral("a"), QString(), QString()},
        {QString(), QStringLiteral("b")},
        {QStringLiteral("\t \\{}"), QStringLiteral("日本語 ①～ \U0001F600")},
    };
    for (const auto &paragraphs : layouts) {
        auto document = newDocument();
        QTextCursor cursor(document.get());
        cursor.setBlockCharFormat(formatOf(bold));
        for (size_t i = 0; i < paragraphs.size(); ++i) {
            if (i > 0) {
                QTextBlockFormat block;
                block.setAlignment(qtAlignment(Alignment(i % 3)));
                cursor.insertBlock(block, formatOf(i % 2 ? bold : plain));
            }
            cursor.insertText(paragraphs[i], formatOf(plain));
        }
        const auto loaded = load(rtf::write(*document));
        ASSERT_TRUE(loaded);
        EXPECT_TRUE(sameModel(*document, *loaded)) << paragraphs.size() << " paragraphs";
        if (document->blockCount() == 1 && document->isEmpty()) {
            EXPECT_EQ(attributesOf(loaded->begin().charFormat(), loaded->defaultFont()), bold);
        }
    }
}

// Fonts whose bytes the reader takes as pictures: what a file gives must come back from our own
// save unchanged (the writer once wrote such text as code page 932 bytes in a font the reader
// then decoded as Symbol again).
struct PictureFontCase {
    const char *name;
    QByteArray rtf;
    QString text; // what the file gives
};

class PictureFonts : public ::testing::TestWithParam<PictureFontCase> {};

TEST_P(PictureFonts, SaveAndOpenGiveWhatTheFileGave)
{
    const auto first = load(GetParam().rtf);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->toPlainText(), GetParam().text);
    const QByteArray saved = rtf::write(*first);
    const auto again = load(saved);
    ASSERT_TRUE(again);
    EXPECT_TRUE(sameModel(*first, *again)) << saved.toStdString();
    EXPECT_EQ(rtf::write(*again), saved); // and stays so, save after save
}

const QByteArray kTables = "{\\rtf1\\ansi\\ansicpg932\\deff0{\\fonttbl{\\f0\\fnil\\fcharset128 MS;}"
                           "{\\f1\\fnil\\fcharset2 Symbol;}{\\f2\\fnil\\fcharset2 Wingdings;}{\\f3\\fcharset2;}"
                           "{\\f4\\froman\\fcharset0 Symbol;}{\\f5\\fnil\\fcharset2 Zapf Dingbats;}}";

INSTANTIATE_TEST_SUITE_P(
    Cases, PictureFonts,
    ::testing::Values(
        PictureFontCase{"SymbolBytes", kTables + "\\f1 abc\\f0 x\\par}", QStringLiteral("αβχx")},
        PictureFontCase{"SymbolHighBytes", kTables + "\\f1 \\'ae\\'b3\\f0 \\'93\\'fa\\par}", QStringLiteral("→≥日")},
        PictureFontCase{"SymbolWrittenAsUnicode", kTables + "\\uc1\\f1 \\u97?\\u98?c\\par}", QStringLiteral("abχ")},
        PictureFontCase{"SymbolPrivateUse", kTables + "\\uc1\\f1 \\u-3999?\\u-4000?\\par}", QStringLiteral("α\uF060")},
        PictureFontCase{"Wingdings", kTables + "\\f2 l\\'a7\\f0 a\\par}", QStringLiteral("●▪a")},
        PictureFontCase{"CharsetTwoWithoutName", kTables + "\\f3 abc\\par}", QStringLiteral("αβχ")},
        PictureFontCase{"SymbolMarkedWestern", kTables + "\\f4 p\\tab q\\par}", QStringLiteral("π\tθ")},
        PictureFontCase{"OtherPictureFontKeepsBytes", kTables + "\\f5 a\\'e9\\par}", QStringLiteral("aé")}),
    [](const auto &row) { return std::string(row.param.name); });

} // namespace
