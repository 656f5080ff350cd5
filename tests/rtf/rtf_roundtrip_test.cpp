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

} // namespace
