// Positions of the CR LF text over a QTextDocument, without a widget.
#include "model/CharModel.h"
#include "model/DocumentText.h"

#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace tolva;

namespace {

// "ab" / "" / "cde": paragraphs of 2, 0 and 3 characters.
void fillThreeParagraphs(QTextDocument &doc)
{
    QTextCursor c(&doc);
    c.insertText(QStringLiteral("ab"));
    // Two breaks in a row leave the middle paragraph empty.
    c.insertBlock();
    c.insertBlock();
    c.insertText(QStringLiteral("cde"));
}

} // namespace

TEST(DocumentText, TextReadsEveryBreakAsCrLf)
{
    QTextDocument doc;
    fillThreeParagraphs(doc);
    const DocumentText text(&doc);
    // 9 is 2 letters, CR LF, the empty paragraph, CR LF and 3 letters; an empty document reads as
    // a null text of length 0.
    EXPECT_EQ(text.text(), QStringLiteral("ab\r\n\r\ncde"));
    EXPECT_EQ(text.length(), 9);

    QTextDocument empty;
    EXPECT_EQ(DocumentText(&empty).length(), 0);
    EXPECT_EQ(DocumentText(&empty).text(), QString());
}

TEST(DocumentText, PartialTextCutsBreaksAtCrOrLf)
{
    QTextDocument doc;
    fillThreeParagraphs(doc);
    const DocumentText text(&doc);
    struct Row { int start, length; const char16_t *expected; };
    // A range may cut a CR LF in half; a range running past the end stops at 9, one starting at 9
    // is empty, and a negative start is read as 0 with the length kept, giving "ab".
    const Row rows[] = {
        {2, 1, u"\r"}, {3, 1, u"\n"}, {1, 2, u"b\r"}, {3, 3, u"\n\r\n"},
        {4, 3, u"\r\nc"}, {8, 5, u"e"}, {9, 1, u""}, {-3, 2, u"ab"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(text.text(row.start, row.length), QString::fromUtf16(row.expected))
            << row.start << "+" << row.length;
}

TEST(DocumentText, LinesAreParagraphsAndBreaksBelongToTheLineTheyEnd)
{
    QTextDocument doc;
    fillThreeParagraphs(doc);
    const DocumentText text(&doc);
    //                 a  b  CR LF CR LF c  d  e  end
    const int lines[] = {0, 0, 0, 0, 1, 1, 2, 2, 2, 2};
    for (int p = 0; p <= 9; ++p)
        EXPECT_EQ(text.lineFromChar(p), lines[p]) << "position " << p;
    EXPECT_EQ(text.lineFromChar(100), 2);
    EXPECT_EQ(text.lineFromChar(-5), 0);
}

TEST(DocumentText, CrAndLfMapToTheSeparatorAndBack)
{
    QTextDocument doc;
    fillThreeParagraphs(doc);
    const DocumentText text(&doc);
    // Document: a b SEP SEP c d e
    const int documentPositions[] = {0, 1, 2, 2, 3, 3, 4, 5, 6, 7};
    // The CR and LF of one break both map to its single separator; going back, separator 3 is text
    // position 4 and 'c' at document 4 is text 6.
    for (int p = 0; p <= 9; ++p)
        EXPECT_EQ(text.toDocumentPosition(p), documentPositions[p]) << "position " << p;
    EXPECT_EQ(text.toTextPosition(2), 2);
    EXPECT_EQ(text.toTextPosition(3), 4);
    EXPECT_EQ(text.toTextPosition(4), 6);
    // The LF alone (text 3, length 1) covers the separator at document [2, 3).
    EXPECT_EQ(text.toDocument(3, 1).start, 2);
    EXPECT_EQ(text.toDocument(3, 1).end, 3);
}

TEST(DocumentText, MarkFormatIsTheNextBlocksCharFormat)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextCharFormat red;
    setColorValue(red, 255);
    c.insertText(QStringLiteral("x"));
    // The break's char format is coloured 255, so the mark between x and y reports 255; y is
    // inserted with an empty format so it does not take that colour.
    c.insertBlock(QTextBlockFormat(), red);
    c.insertText(QStringLiteral("y"), QTextCharFormat());
    const DocumentText text(&doc);
    std::vector<int> colors;
    text.forEachFormat(text.toDocument(0, 4), [&](const QTextCharFormat &f) {
        colors.push_back(colorValue(f));
        return true;
    });
    // x, the mark (reported once for CR and LF together), y
    EXPECT_EQ(colors, (std::vector<int>{0, 255, 0}));
}
