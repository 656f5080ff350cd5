// Every attribute a paragraph carries, walked through each path that must carry it: Qt's block
// format and lists, RTF write and read, paste, the recovery snapshot and both pages, as
// test_char_attributes does for characters. A case is a sequence of paragraphs; besides each
// paragraph's record, every path must keep which items share a list (what numbers them).

#include "ParagraphShape.h"
#include "document/Document.h"
#include "document/DocumentSnapshot.h"
#include "export/HtmlPage.h"
#include "export/PageType.h"
#include "model/ParagraphAttributes.h"
#include "paste/ModelPaste.h"
#include "rtf/Rtf.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextList>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <vector>

using namespace tolva;
using namespace tolva::testing;

namespace {

// A new field of ParagraphAttributes changes its size: then it needs cases below and its entries
// in the record's Qt reading and writing, the RTF reader and writer, and both pages.
struct KnownAttributes {
    Alignment alignment;
    ParagraphKind kind;
    ListKind list;
    int level;
};
static_assert(sizeof(ParagraphAttributes) == sizeof(KnownAttributes), "a new attribute needs its cases here");

ParagraphAttributes body(Alignment alignment = AlignLeft)
{
    return {alignment, ParagraphKind::Body, ListKind::None, 0};
}

ParagraphAttributes heading(int level, Alignment alignment = AlignLeft)
{
    return {alignment, headingKind(level), ListKind::None, 0};
}

ParagraphAttributes bullet(int level, Alignment alignment = AlignLeft)
{
    return withList(body(alignment), ListKind::Bulleted, level);
}

ParagraphAttributes number(int level, Alignment alignment = AlignLeft)
{
    return withList(body(alignment), ListKind::Numbered, level);
}

struct Case {
    const char *name;
    std::vector<ParagraphAttributes> paragraphs;
};

const Case kCases[] = {
    {"Headings", {heading(1), heading(2, AlignCenter), heading(3, AlignRight), body()}},
    {"HeadingBetweenBodyLines", {body(), heading(1), body(AlignCenter)}},
    {"BulletedList", {body(), bullet(1), bullet(1), body()}},
    {"NumberedListAtTheStartAndEnd", {number(1), number(1, AlignCenter), number(1)}},
    {"NestedThreeLevels", {bullet(1), number(2), number(2), bullet(3), number(2), bullet(1)}},
    {"TwoListsSplitByABodyLine", {number(1), number(1), body(), number(1)}},
    {"KindChangesAtOneLevel", {bullet(1), number(1), number(1), bullet(1)}},
    {"HeadingInAList", {number(1), withList(heading(2), ListKind::Numbered, 1), number(1)}},
    {"EveryAlignmentOfEveryKind",
     {body(AlignRight), heading(1, AlignCenter), bullet(1, AlignRight), number(2, AlignCenter), body()}},
};

std::unique_ptr<QTextDocument> documentOf(const Case &c)
{
    auto document = std::make_unique<QTextDocument>();
    QTextCursor cursor(document.get());
    for (size_t i = 0; i < c.paragraphs.size(); ++i) {
        if (i > 0)
            cursor.insertBlock();
        setParagraphAttributes(cursor, c.paragraphs[i]);
        cursor.insertText(QStringLiteral("p%1").arg(i));
    }
    return document;
}

class ParagraphPaths : public ::testing::TestWithParam<Case> {};

TEST_P(ParagraphPaths, QtKeepsTheRecord)
{
    const auto document = documentOf(GetParam());
    EXPECT_EQ(paragraphShapeOf(*document).paragraphs, GetParam().paragraphs);
}

TEST_P(ParagraphPaths, RtfWriteAndRead)
{
    const auto source = documentOf(GetParam());
    QTextDocument loaded;
    ASSERT_TRUE(rtf::read(rtf::write(*source), &loaded));
    EXPECT_EQ(paragraphShapeOf(loaded), paragraphShapeOf(*source)) << rtf::write(*source).constData();
}

TEST_P(ParagraphPaths, PasteIntoAnEmptyDocument)
{
    const auto source = documentOf(GetParam());
    QTextDocument pasted;
    QTextCursor cursor(&pasted);
    insertModelDocument(cursor, *source);
    EXPECT_EQ(paragraphShapeOf(pasted), paragraphShapeOf(*source));
}

TEST_P(ParagraphPaths, RecoverySnapshot)
{
    document::Document document;
    const auto source = documentOf(GetParam());
    QTextCursor(&document.text()).insertFragment(QTextDocumentFragment(source.get()));
    const ParagraphShape shape = paragraphShapeOf(document.text());
    ASSERT_EQ(shape, paragraphShapeOf(*source)) << "the fragment copy";
    EXPECT_EQ(paragraphShapeOf(*document::textOf(document::snapshotOf(document))), shape);
}

// Both pages: each heading is its element, each item an LI, each list one UL or OL.
TEST_P(ParagraphPaths, BothPagesHaveTheElements)
{
    const auto source = documentOf(GetParam());
    const ParagraphShape shape = paragraphShapeOf(*source);
    int items = 0;
    std::map<int, ListKind> lists;
    std::map<int, int> headings;
    for (size_t i = 0; i < shape.paragraphs.size(); ++i) {
        const ParagraphAttributes &a = shape.paragraphs[i];
        if (a.inList()) {
            ++items;
            lists[shape.lists[i]] = a.list;
        }
        if (a.isHeading())
            ++headings[a.headingLevel()];
    }
    const html::PageSettings settings{QFont(), kWhite, QString()};
    for (const html::PageType type : {html::PageType::ShiftJis, html::PageType::Utf8}) {
        SCOPED_TRACE(html::pageTypeName(type).toStdString());
        const QString page = html::pageText(type, *source, settings);
        const auto count = [&page](const QString &tag) {
            return page.count(QRegularExpression(QStringLiteral("<") + tag + QStringLiteral("[ >]"),
                                                 QRegularExpression::CaseInsensitiveOption));
        };
        EXPECT_EQ(count(QStringLiteral("LI")), items) << page.toStdString();
        int bulleted = 0;
        for (const auto &[n, kind] : lists)
            bulleted += kind == ListKind::Bulleted ? 1 : 0;
        EXPECT_EQ(count(QStringLiteral("UL")), bulleted) << page.toStdString();
        EXPECT_EQ(count(QStringLiteral("OL")), int(lists.size()) - bulleted) << page.toStdString();
        EXPECT_EQ(count(QStringLiteral("/UL")) + count(QStringLiteral("/OL")), int(lists.size()));
        EXPECT_EQ(count(QStringLiteral("/LI")), items);
        for (int level = 1; level <= 3; ++level)
            EXPECT_EQ(count(QStringLiteral("H%1").arg(level)), headings[level]) << page.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ParagraphPaths, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case> &row) { return std::string(row.param.name); });

// The exact pages of a small document, both types: where each element stands.
TEST(ParagraphPages, HeadingAndNestedListExactly)
{
    const auto source = documentOf({"", {body(), heading(1, AlignCenter), bullet(1), number(2), bullet(1), body()}});
    QFont base;
    base.setPointSize(10); // the size the pages write no size for
    const html::PageSettings settings{base, kWhite, QString()};
    // A paragraph's mark is its CR LF, as for every line of the Shift_JIS page.
    const QString shiftJis = html::pageText(html::PageType::ShiftJis, *source, settings);
    EXPECT_TRUE(shiftJis.contains(QStringLiteral(
        "<BASEFONT SIZE=2>\r\n<DIV ALIGN=LEFT>p0\r\n</DIV>\r\n<H1 ALIGN=CENTER>p1\r\n</H1>\r\n<UL>\r\n"
        "<LI>p2\r\n\r\n<OL>\r\n<LI>p3\r\n</LI>\r\n</OL>\r\n</LI>\r\n<LI>p4\r\n</LI>\r\n</UL>\r\n"
        "<DIV ALIGN=LEFT>p5\r\n</BODY>")))
        << shiftJis.toStdString();
    const QString utf8 = html::pageText(html::PageType::Utf8, *source, settings);
    EXPECT_TRUE(utf8.contains(QStringLiteral(
        "<p style=\"text-align:left\">p0</p>\r\n<h1 style=\"text-align:center\">p1</h1>\r\n<ul>\r\n"
        "<li><p style=\"text-align:left\">p2</p>\r\n\r\n<ol>\r\n<li><p style=\"text-align:left\">p3</p>\r\n"
        "</li>\r\n</ol>\r\n</li>\r\n<li><p style=\"text-align:left\">p4</p>\r\n</li>\r\n</ul>\r\n"
        "<p style=\"text-align:left\">p5</p>\r\n</main>\r\n</body>")))
        << utf8.toStdString();
}

// Changing one paragraph in the middle of a list splits it: the items after it number from 1 again.
TEST(ParagraphLists, TakingAnItemOutSplitsTheList)
{
    const auto document = documentOf({"", {number(1), number(1), number(1)}});
    QTextCursor middle(document->begin().next());
    setParagraphAttributes(middle, body());
    relinkListsAfter(middle.block());
    EXPECT_EQ(paragraphShapeOf(*document).lists, (std::vector<int>{1, 0, 2}));
    setParagraphAttributes(middle, number(1));
    relinkListsAfter(middle.block());
    EXPECT_EQ(paragraphShapeOf(*document).lists, (std::vector<int>{1, 1, 1}));
}

TEST(ParagraphKinds, HeadingSizesAreTheBrowsersOnTheScale)
{
    EXPECT_EQ(headingPointSize(ParagraphKind::Heading1), 13); // size 6
    EXPECT_EQ(headingPointSize(ParagraphKind::Heading2), 12); // size 5
    EXPECT_EQ(headingPointSize(ParagraphKind::Heading3), 11); // size 4
    EXPECT_EQ(shownPointSize(ParagraphKind::Heading1, 10), 13);
    EXPECT_EQ(shownPointSize(ParagraphKind::Heading1, 15), 15); // a size of its own stays
    EXPECT_EQ(shownPointSize(ParagraphKind::Body, 10), 10);
    EXPECT_EQ(headingKind(6), ParagraphKind::Heading3);
}

} // namespace
