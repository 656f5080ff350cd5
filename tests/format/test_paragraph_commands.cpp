// The heading and list buttons and keys over a bare surface: what each makes of the selected
// paragraphs, one undo step each, and the surface's own keys in a list (Enter in an empty item,
// Backspace at an item's start). The heading shows larger and bold only on the screen.

#include "TestHost.h"
#include "app/StripTable.h"
#include "editor/HeadingLook.h"
#include "model/ParagraphAttributes.h"

#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <gtest/gtest.h>

using namespace tolva;
using namespace tolva::testing;

namespace {

void pressButton(EditorHost &host, int index)
{
    buttonAt(Strip::Link, index)->run(host);
}

void pressKey(EditorHost &host, QKeyCombination key)
{
    for (const ParagraphKey &k : paragraphKeys()) {
        if (k.key == key) {
            k.run(host);
            return;
        }
    }
    for (const StripButton &button : stripButtons()) {
        if (button.keys[0] == key || button.keys[1] == key) {
            button.run(host);
            return;
        }
    }
    ADD_FAILURE() << "no command for the key";
}

constexpr int kHeadingButton = 3, kBulletButton = 4, kNumberButton = 5;

class ParagraphCommands : public ::testing::Test {
protected:
    ParagraphCommands()
    {
        host.document().setBaseFontSize(10); // the editor's usual size, which headings show larger
        host.box.setText(QStringLiteral("one\r\ntwo\r\nthree"));
    }

    ParagraphAttributes paragraph(int n) const
    {
        return paragraphAttributesOf(host.box.document()->findBlockByNumber(n));
    }
    void selectLines(int first, int last)
    {
        const QTextDocument *d = host.box.document();
        const int start = host.box.Text().indexOf(d->findBlockByNumber(first).text());
        const int end = host.box.Text().indexOf(d->findBlockByNumber(last).text()) + d->findBlockByNumber(last).length() - 1;
        select(host.box, start, end - start);
    }

    TestHost host;
};

TEST_F(ParagraphCommands, HeadingButtonStepsThroughTheKindsAndKeysChooseOne)
{
    host.box.setSelStart(1);
    const ParagraphKind steps[] = {ParagraphKind::Heading1, ParagraphKind::Heading2, ParagraphKind::Heading3,
                                   ParagraphKind::Body};
    for (ParagraphKind kind : steps) {
        pressButton(host, kHeadingButton);
        EXPECT_EQ(paragraph(0).kind, kind);
        EXPECT_EQ(paragraph(1).kind, ParagraphKind::Body);
    }
    EXPECT_NE(QString::fromUtf16(buttonAt(Strip::Link, kHeadingButton)->helpText).indexOf(QStringLiteral("見出し1→見出し2→見出し3→本文")), -1);
    selectLines(0, 1);
    pressKey(host, Qt::CTRL | Qt::Key_2);
    EXPECT_EQ(paragraph(0).kind, ParagraphKind::Heading2);
    EXPECT_EQ(paragraph(1).kind, ParagraphKind::Heading2);
    EXPECT_EQ(host.label, QStringLiteral("5")); // the size label shows the heading's size
    pressKey(host, Qt::CTRL | Qt::Key_0);
    EXPECT_EQ(paragraph(0).kind, ParagraphKind::Body);
    EXPECT_EQ(host.label, QStringLiteral("3"));
    host.box.undo();
    EXPECT_EQ(paragraph(0).kind, ParagraphKind::Heading2); // one undo step each
    EXPECT_EQ(paragraph(1).kind, ParagraphKind::Heading2);
}

TEST_F(ParagraphCommands, HeadingShowsLargerAndBoldOnTheScreenOnly)
{
    host.box.setSelStart(0);
    pressKey(host, Qt::CTRL | Qt::Key_1);
    const QTextBlock first = host.box.document()->begin();
    const QList<QTextLayout::FormatRange> look = first.layout()->formats();
    ASSERT_EQ(look.size(), 1);
    EXPECT_EQ(look.front().format.fontPointSize(), 13);
    EXPECT_EQ(look.front().format.fontWeight(), QFont::Bold);
    EXPECT_FALSE(isBold(first.begin().fragment().charFormat())); // the character's own format
    pressKey(host, Qt::CTRL | Qt::Key_0);
    EXPECT_TRUE(host.box.document()->begin().layout()->formats().isEmpty());
}

TEST_F(ParagraphCommands, ListButtonsToggleAndTheLevelKeysNest)
{
    selectLines(0, 2);
    pressButton(host, kBulletButton);
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(paragraph(n), withList(ParagraphAttributes(), ListKind::Bulleted, 1));
    EXPECT_EQ(host.box.document()->begin().textList(), host.box.document()->lastBlock().textList());
    pressKey(host, Qt::CTRL | Qt::SHIFT | Qt::Key_7); // numbered, the same paragraphs
    EXPECT_EQ(paragraph(1).list, ListKind::Numbered);
    select(host.box, 5, 0); // in "two"
    pressKey(host, Qt::ALT | Qt::SHIFT | Qt::Key_Right);
    pressKey(host, Qt::ALT | Qt::SHIFT | Qt::Key_Right);
    pressKey(host, Qt::ALT | Qt::SHIFT | Qt::Key_Right);
    EXPECT_EQ(paragraph(1).level, 3);
    pressKey(host, Qt::ALT | Qt::SHIFT | Qt::Key_Left);
    EXPECT_EQ(paragraph(1).level, 2);
    host.box.undo();
    EXPECT_EQ(paragraph(1).level, 3);
    // Items at the first level around a deeper one share their list.
    EXPECT_EQ(host.box.document()->begin().textList(), host.box.document()->lastBlock().textList());
    selectLines(0, 2);
    pressButton(host, kNumberButton); // partly level 3, all numbered: off
    for (int n = 0; n < 3; ++n)
        EXPECT_FALSE(paragraph(n).inList());
}

TEST_F(ParagraphCommands, EnterInAnEmptyItemAndBackspaceAtAnItemsStartLeaveTheList)
{
    selectLines(0, 1);
    pressButton(host, kNumberButton);
    host.box.setFocus();
    host.box.setSelStart(8); // the end of "two"
    QTest::keyClick(&host.box, Qt::Key_Return);
    EXPECT_EQ(paragraph(2).list, ListKind::Numbered); // a new item
    QTest::keyClick(&host.box, Qt::Key_Return);
    EXPECT_FALSE(paragraph(2).inList()); // the empty item ends the list
    EXPECT_EQ(host.box.document()->blockCount(), 4);
    host.box.setSelStart(5); // the start of "two"
    QTest::keyClick(&host.box, Qt::Key_Backspace);
    EXPECT_FALSE(paragraph(1).inList());
    EXPECT_EQ(host.box.Text(), QStringLiteral("one\r\ntwo\r\n\r\nthree")); // nothing deleted
    EXPECT_EQ(host.box.document()->begin().blockFormat().indent(), 0);
    EXPECT_EQ(host.box.document()->findBlockByNumber(1).blockFormat().indent(), 0);
    QTest::keyClick(&host.box, Qt::Key_Tab); // still a tab
    EXPECT_EQ(host.box.document()->findBlockByNumber(1).text(), QStringLiteral("\ttwo"));
}

} // namespace
