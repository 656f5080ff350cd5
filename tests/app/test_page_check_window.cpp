// The page check's window over a bare surface: the list, the way to a finding's place, the fixes
// (each one undo step, nothing done when the place has changed), and the check before publishing.
#include "PictureDocument.h"
#include "ScriptedDialogs.h"
#include "TestHost.h"
#include "app/PageCheckWindow.h"
#include "app/StripTable.h"
#include "document/Document.h"
#include "export/PageCheckTexts.h"
#include "model/CharModel.h"
#include "model/ParagraphAttributes.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <gtest/gtest.h>

using namespace tolva;
using namespace tolva::testing;

namespace {

// The page has a title and the text "見て site です", and "site" (positions 3 to 7) is linked to an
// address without a scheme. That link is the only finding the default page gives.
class PageCheck : public ::testing::Test {
protected:
    PageCheck()
    {
        // Setting a title keeps the missing-title finding out of the list.
        document().setPageTitle(QStringLiteral("題"));
        host.box.setText(QStringLiteral("見て site です"));
        link(3, 7, QStringLiteral("www.example.org"));
    }

    document::Document &document() { return host.document(); }

    // Merges a link over [from, to), so the characters keep the rest of their formats.
    void link(int from, int to, const QString &address)
    {
        QTextCursor cursor(&document().text());
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        setLink(format, address);
        cursor.mergeCharFormat(format);
    }

    // A cursor's charFormat is the format of the character before it, hence position + 1. For
    // example, linkAt(3) places the cursor at 4 and reads the 's'.
    QString linkAt(int position)
    {
        QTextCursor cursor(&document().text());
        cursor.setPosition(position + 1);
        return linkOf(cursor.charFormat());
    }

    // Runs the Link strip's button 6 and finds the check window among the owner's children. EXPECT
    // is used here because gtest's ASSERT macros work only in functions that return void.
    PageCheckWindow &open()
    {
        buttonAt(Strip::Link, 6)->run(host);
        auto *window = host.owner.findChild<PageCheckWindow *>();
        EXPECT_NE(window, nullptr);
        return *window;
    }

    // The row of the first finding of a kind.
    int rowOf(const PageCheckWindow &window, html::CheckKind kind)
    {
        // The findings are scanned in list order. -1 lets tests check that a fixed kind has gone.
        for (size_t i = 0; i < window.findings().size(); ++i) {
            if (window.findings()[i].item.kind == kind)
                return int(i);
        }
        return -1;
    }

    TestHost host;
    ScriptedDialogs dialogs;
    ScopedSystemDialogs installed{&dialogs};
};

TEST_F(PageCheck, EnterOnAFindingSelectsItsPlaceAndChangesNothing)
{
    PageCheckWindow &window = open();
    ASSERT_EQ(window.list()->count(), 1);
    EXPECT_TRUE(window.list()->item(0)->text().startsWith(QStringLiteral("リンク：")));
    EXPECT_TRUE(window.list()->item(0)->text().contains(QStringLiteral("https://www.example.org のことですか?")));
    EXPECT_EQ(window.list()->currentRow(), 0);
    EXPECT_TRUE(window.fixButton()->isEnabled());
    EXPECT_EQ(window.fixButton()->text(), QStringLiteral("https:// を付ける(&H)"));

    // The caret is put at 0, so a selection of 3 to 7 afterwards can only come from going to the
    // finding.
    host.box.setSelStart(0);
    // Whichever button is the dialog's default, Return in the list only goes to the place.
    window.fixButton()->setDefault(true);
    window.list()->setFocus();
    QTest::keyClick(window.list(), Qt::Key_Return);
    EXPECT_EQ(host.box.textCursor().selectionStart(), 3);
    EXPECT_EQ(host.box.textCursor().selectionEnd(), 7);
    EXPECT_EQ(host.box.textCursor().selectedText(), QStringLiteral("site"));
    // The address is unchanged and no prompt was shown, so no fix ran.
    EXPECT_EQ(linkAt(3), QStringLiteral("www.example.org")) << "Return pressed no button";
    EXPECT_EQ(dialogs.promptCalls, 0);
}

TEST_F(PageCheck, TheLinkFixIsOneUndoStepAndTheListIsCheckedAgain)
{
    PageCheckWindow &window = open();
    // The text moved on since the check: the place follows it.
    QTextCursor(&document().text()).insertText(QStringLiteral("前に"));
    QTest::mouseClick(window.fixButton(), Qt::LeftButton);
    // Positions 5 to 8 are the four letters of "site". Position 4, the space before them, stays
    // unlinked.
    for (int i = 5; i < 9; ++i)
        EXPECT_EQ(linkAt(i), QStringLiteral("https://www.example.org")) << i;
    EXPECT_EQ(linkAt(4), QString());
    EXPECT_EQ(window.list()->count(), 1);
    // After the fix the page is checked again and shows a single row saying the page is fine. Both
    // buttons are disabled because there is nothing left to fix or to go to.
    EXPECT_EQ(window.list()->item(0)->text(), html::pageIsFineText());
    EXPECT_FALSE(window.fixButton()->isEnabled());
    EXPECT_FALSE(window.goButton()->isEnabled());

    // One undo removes the fix alone, and the inserted text stays.
    host.box.undo();
    EXPECT_EQ(linkAt(5), QStringLiteral("www.example.org"));
    EXPECT_EQ(document().text().toPlainText(), QStringLiteral("前に見て site です"));
}

TEST_F(PageCheck, AFixWhosePlaceChangedDoesNothingAndSaysSo)
{
    PageCheckWindow &window = open();
    QTextCursor cursor(&document().text());
    cursor.setPosition(3);
    cursor.setPosition(7, QTextCursor::KeepAnchor);
    // The finding's text is replaced, then linked again to a different address. The place no
    // longer holds the link the finding recorded.
    cursor.insertText(QStringLiteral("here")); // the link's text typed over, without the link
    link(3, 7, QStringLiteral("www.other.org"));
    // A snapshot of the HTML shows that the refused fix changed nothing at all.
    const QString before = document().text().toHtml();
    QTest::mouseClick(window.fixButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs.errors.size(), 1);
    EXPECT_EQ(document().text().toHtml(), before);
    // The failed fix still checks the page again, and the one finding now carries the new address.
    ASSERT_EQ(window.findings().size(), 1u) << "checked again";
    EXPECT_EQ(window.findings()[0].item.address, QStringLiteral("www.other.org"));
}

TEST_F(PageCheck, DescriptionTitleAndHeadingFixesAsk)
{
    // An empty title, a picture with no description, and a lone Heading2 paragraph add three
    // findings to the link.
    document().setPageTitle({});
    QTextCursor end(&document().text());
    end.movePosition(QTextCursor::End);
    insertPicture(end, pngPicture());
    end.insertBlock();
    end.insertText(QStringLiteral("小見出し"));
    ParagraphAttributes heading;
    heading.kind = ParagraphKind::Heading2;
    setParagraphAttributes(end, heading);

    PageCheckWindow &window = open();
    ASSERT_EQ(window.findings().size(), 4u); // title, link, picture, heading

    // Rows are chosen by kind, so the test does not depend on the order of the findings.
    window.list()->setCurrentRow(rowOf(window, html::CheckKind::NoDescription));
    // An empty answer cancels the prompt, and all four findings remain.
    dialogs.promptAnswer = QString(); // cancel
    QTest::mouseClick(window.fixButton(), Qt::LeftButton);
    EXPECT_EQ(window.findings().size(), 4u);
    // The spaces around the answer are trimmed before it is stored as the picture's alt text.
    dialogs.promptAnswer = QStringLiteral(" 赤い四角 ");
    QTest::mouseClick(window.fixButton(), Qt::LeftButton);
    // The prompt is owned by the check window.
    EXPECT_EQ(dialogs.promptOwner, &window);
    EXPECT_EQ(picturesOf(document().text()).at(0).alt, QStringLiteral("赤い四角"));
    EXPECT_EQ(rowOf(window, html::CheckKind::NoDescription), -1);

    window.list()->setCurrentRow(rowOf(window, html::CheckKind::NoTitle));
    dialogs.promptAnswer = QStringLiteral("自己紹介");
    QTest::mouseClick(window.fixButton(), Qt::LeftButton);
    EXPECT_EQ(document().PageTitle(), QStringLiteral("自己紹介"));

    window.list()->setCurrentRow(rowOf(window, html::CheckKind::NoLevelOneHeading));
    // The fix makes the last paragraph, the Heading2, a Heading1, which leaves only the link
    // finding.
    QTest::mouseClick(window.fixButton(), Qt::LeftButton);
    EXPECT_EQ(paragraphAttributesOf(document().text().lastBlock()).kind, ParagraphKind::Heading1);
    ASSERT_EQ(window.findings().size(), 1u);
    EXPECT_EQ(window.findings()[0].item.kind, html::CheckKind::LinkWithoutSite);

    // The heading fix was the last step, so one undo reverts it and the title set earlier stays.
    host.box.undo(); // the heading alone
    EXPECT_EQ(paragraphAttributesOf(document().text().lastBlock()).kind, ParagraphKind::Heading2);
    EXPECT_EQ(document().PageTitle(), QStringLiteral("自己紹介"));
}

TEST_F(PageCheck, OneWindowCheckedAgainOnEachPress)
{
    PageCheckWindow &first = open();
    // The link is fixed behind the window's back. Its findings stay as they were until the button
    // is pressed again.
    link(3, 7, QStringLiteral("https://www.example.org"));
    EXPECT_EQ(first.findings().size(), 1u) << "nothing changes until asked";
    // The second press returns the same window, checked again, still visible and modeless.
    PageCheckWindow &second = open();
    EXPECT_EQ(&first, &second);
    EXPECT_TRUE(second.findings().empty());
    EXPECT_TRUE(second.isVisible());
    EXPECT_FALSE(second.isModal());
}

// A colour used all through makes a finding of every stretch in it: the first ones are listed.
TEST_F(PageCheck, AVeryLongListShowsItsFirstFindings)
{
    // Each pale character is followed by one in the default format, so each forms its own stretch.
    // That gives 600 colour findings plus the link, 601 in all.
    QTextCursor cursor(&document().text());
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat pale;
    setColorValue(pale, 0xCCCCCC);
    for (int i = 0; i < 600; ++i) {
        cursor.insertText(QStringLiteral("薄"), pale);
        cursor.insertText(QStringLiteral("濃"), QTextCharFormat());
    }
    PageCheckWindow &window = open();
    // The list and findings() stop at 500 entries, while the accessible name gives the full total
    // of 601.
    EXPECT_EQ(window.list()->count(), 500);
    EXPECT_EQ(window.findings().size(), 500u);
    EXPECT_EQ(window.list()->accessibleName(), QStringLiteral("見つかったこと 601 件")); // and the link
}

TEST_F(PageCheck, BeforePublishingTheUserDecides)
{
    // pageCheckAllowsPublishing waits for an answer, so the press is queued with a zero timer and
    // runs while the modal check is open. "Escape" sends that key to the list, and any other text
    // clicks each button whose text matches exactly, mnemonic included.
    const auto answer = [this](const char *button) {
        QTimer::singleShot(0, &host.owner, [this, button] {
            auto *check = host.owner.findChild<PageCheckWindow *>(QStringLiteral("pageCheckBeforePublishing"));
            ASSERT_NE(check, nullptr);
            ASSERT_TRUE(check->isModal());
            if (QString::fromUtf8(button) == u"Escape") {
                QTest::keyClick(check->list(), Qt::Key_Escape);
                return;
            }
            for (QPushButton *b : check->findChildren<QPushButton *>()) {
                if (b->text() == QString::fromUtf8(button))
                    b->click();
            }
        });
    };
    // Publishing anyway allows it, while stopping or pressing Escape refuses it.
    answer("このまま公開する(&P)");
    EXPECT_TRUE(pageCheckAllowsPublishing(host));
    answer("公開をやめる");
    EXPECT_FALSE(pageCheckAllowsPublishing(host));
    answer("Escape");
    EXPECT_FALSE(pageCheckAllowsPublishing(host));

    // With the link fixed there are no findings. Publishing is allowed without asking, and no
    // check window remains among the owner's children.
    link(3, 7, QStringLiteral("https://www.example.org"));
    EXPECT_TRUE(pageCheckAllowsPublishing(host)) << "a fine page asks nothing";
    EXPECT_EQ(host.owner.findChild<PageCheckWindow *>(), nullptr);
}

} // namespace
