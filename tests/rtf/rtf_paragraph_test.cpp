// Headings and lists as other programs write them: Word's style sheet and list table, WordPad's
// and Word 6's \pn paragraphs, any producer's outline levels and "heading N" styles. The numbers
// and bullets written for older readers are not read as text.

#include "ParagraphShape.h"
#include "rtf/Rtf.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace tolva;
using namespace tolva::testing;

namespace {

ParagraphAttributes body(Alignment alignment = AlignLeft)
{
    return {alignment, ParagraphKind::Body, ListKind::None, 0};
}

ParagraphAttributes heading(int level, Alignment alignment = AlignLeft)
{
    return {alignment, headingKind(level), ListKind::None, 0};
}

ParagraphAttributes item(ListKind list, int level, Alignment alignment = AlignLeft)
{
    return withList(body(alignment), list, level);
}

ParagraphShape readFixture(const char *name)
{
    QFile file(QStringLiteral(TOLVA_SOURCE_DIR "/tests/rtf/corpus-paragraphs/") + QLatin1StringView(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    QTextDocument document;
    EXPECT_TRUE(rtf::read(file.readAll(), &document));
    return paragraphShapeOf(document);
}

ParagraphShape readBytes(const QByteArray &rtf)
{
    QTextDocument document;
    EXPECT_TRUE(rtf::read(rtf, &document));
    return paragraphShapeOf(document);
}

TEST(RtfParagraphs, WordHeadingsAndListTable)
{
    const ParagraphShape shape = readFixture("word-headings-lists.rtf");
    const ParagraphShape expected{
        {heading(1), heading(2, AlignCenter), heading(3), body(), item(ListKind::Bulleted, 1),
         item(ListKind::Numbered, 2), item(ListKind::Numbered, 1, AlignRight), body()},
        {0, 0, 0, 0, 1, 2, 3, 0},
        {QStringLiteral("Title"), QStringLiteral("Sub"), QStringLiteral("Deep"), QStringLiteral("Body"),
         QStringLiteral("Bullet"), QStringLiteral("Nested number"), QStringLiteral("Numbered"), QStringLiteral("End")}};
    EXPECT_EQ(shape, expected);
}

TEST(RtfParagraphs, WordPadBulletsAndNumbers)
{
    const ParagraphShape shape = readFixture("wordpad-lists.rtf");
    const ParagraphShape expected{
        {item(ListKind::Bulleted, 1), item(ListKind::Bulleted, 1), item(ListKind::Numbered, 1),
         item(ListKind::Numbered, 1), body()},
        {1, 1, 2, 2, 0},
        {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("first"), QStringLiteral("second"),
         QStringLiteral("after")}};
    EXPECT_EQ(shape, expected);
}

// LibreOffice 7.4's RTF of a document we wrote (tests/rtf/rtf_libreoffice_paragraph_test.cpp makes
// it again where LibreOffice is installed): its style sheet and list table.
TEST(RtfParagraphs, LibreOfficeHeadingsAndLists)
{
    const ParagraphShape shape = readFixture("libreoffice-headings-lists.rtf");
    const ParagraphShape expected{
        {heading(1), heading(2, AlignCenter), body(), item(ListKind::Bulleted, 1), item(ListKind::Numbered, 2),
         item(ListKind::Numbered, 2), item(ListKind::Bulleted, 1), body(), item(ListKind::Numbered, 1),
         item(ListKind::Numbered, 1, AlignCenter), body()},
        {0, 0, 0, 1, 2, 2, 1, 0, 3, 3, 0},
        {QStringLiteral("Title"), QStringLiteral("Part"), QStringLiteral("Body text"), QStringLiteral("Apples"),
         QStringLiteral("Green ones"), QStringLiteral("Red ones"), QStringLiteral("Pears"), QStringLiteral("Between"),
         QStringLiteral("First step"), QStringLiteral("Second step"), QStringLiteral("End")}};
    EXPECT_EQ(shape, expected);
}

// The words one at a time, whoever writes them.
TEST(RtfParagraphs, SingleWords)
{
    struct Row {
        const char *rtf;
        ParagraphAttributes expected;
    };
    const Row rows[] = {
        {"\\outlinelevel0 x\\par", heading(1)},
        {"\\outlinelevel2 x\\par", heading(3)},
        {"\\outlinelevel8 x\\par", heading(3)},  // headings 4 to 9 are the third
        {"\\outlinelevel9 x\\par", body()},      // body text
        {"\\outlinelevel1\\pard x\\par", body()}, // \pard ends it
        {"{\\*\\pn\\pnlvl2\\pndec}x\\par", item(ListKind::Numbered, 2)},
        {"\\ls7\\ilvl5 x\\par", item(ListKind::Bulleted, 3)}, // no table: a bullet, level kept to 3
        {"\\ilvl1 x\\par", body()},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.rtf);
        const ParagraphShape shape = readBytes(QByteArray("{\\rtf1\\ansi ") + row.rtf + "}");
        ASSERT_EQ(shape.paragraphs.size(), 1u);
        EXPECT_EQ(shape.paragraphs.front(), row.expected);
        EXPECT_EQ(shape.texts.front(), QStringLiteral("x"));
    }
}

// A style named as a heading counts without an outline level; an outline level decides over the name.
TEST(RtfParagraphs, StylesByNameOrOutlineLevel)
{
    const ParagraphShape shape = readBytes(
        "{\\rtf1\\ansi{\\stylesheet{\\s0 Normal;}{\\s3 Heading 2;}{\\s4\\outlinelevel9 heading 1;}"
        "{\\s6\\outlinelevel0 Title;}}\\pard\\s3 a\\par\\pard\\s4 b\\par\\pard\\s6 c\\par\\pard\\s3\\s0 d\\par}");
    ASSERT_EQ(shape.paragraphs.size(), 4u);
    EXPECT_EQ(shape.paragraphs[0], heading(2));
    EXPECT_EQ(shape.paragraphs[1], body());
    EXPECT_EQ(shape.paragraphs[2], heading(1));
    EXPECT_EQ(shape.paragraphs[3], body());
}

// What the writer gives Word and LibreOffice: a style sheet and list tables only where needed.
TEST(RtfParagraphs, WriterTablesOnlyWhenUsed)
{
    QTextDocument plain;
    QTextCursor(&plain).insertText(QStringLiteral("x"));
    const QByteArray written = rtf::write(plain);
    EXPECT_FALSE(written.contains("\\stylesheet"));
    EXPECT_FALSE(written.contains("\\listtable"));

    QTextDocument structured;
    QTextCursor cursor(&structured);
    setParagraphAttributes(cursor, heading(2));
    cursor.insertText(QStringLiteral("h"));
    cursor.insertBlock();
    setParagraphAttributes(cursor, item(ListKind::Numbered, 1));
    cursor.insertText(QStringLiteral("n"));
    const QByteArray rtf = rtf::write(structured);
    EXPECT_TRUE(rtf.contains("{\\s2\\ql\\outlinelevel1 \\sbasedon0\\snext0 heading 2;}")) << rtf.constData();
    EXPECT_TRUE(rtf.contains("\\pard\\s2\\outlinelevel1\\ql")) << rtf.constData();
    EXPECT_TRUE(rtf.contains("{\\listtext\\f0 1.\\tab}\\pard\\ls1\\ilvl0\\fi-360\\li720\\ql")) << rtf.constData();
    EXPECT_TRUE(rtf.contains("{\\listoverride\\listid1\\listoverridecount0\\ls1}")) << rtf.constData();
}

} // namespace
