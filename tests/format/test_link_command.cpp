// The link strip over a bare surface: the link command with a scripted prompt, the surface's look
// of links, and the look in the browser with a stand-in browser.
#include "CharacterLinks.h"
#include "ScriptedDialogs.h"
#include "TestHost.h"
#include "app/BrowserPreview.h"
#include "app/StripTable.h"
#include "document/Document.h"
#include "editor/LinkCommand.h"
#include "editor/LinkLook.h"
#include "export/PageType.h"
#include "model/CharModel.h"
#include "model/SiteAddress.h"
#include "settings/Settings.h"

#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace tolva;
using namespace tolva::testing;

namespace {

class LinkCommand : public ::testing::Test {
protected:
    // Two paragraphs. Selection offsets count the line break as two, while characterLinks gives
    // one entry for each document character, the break included as one.
    LinkCommand() { host.box.setText(QStringLiteral("abcdef\r\nghi")); }

    // One address for each character; an empty string means the character has no link.
    QStringList links() { return characterLinks(*host.box.document()); }

    // Scripts the prompt's answer and then runs the link strip's first button.
    void run(const QString &answer)
    {
        dialogs.promptAnswer = answer;
        buttonAt(Strip::Link, 0)->run(host);
    }

    // Starts from the links as they are now and overwrites the entries [from, to) with the
    // address.
    QStringList linked(const QString &address, int from, int to) // [from, to) of "abcdef|ghi"
    {
        QStringList out = links();
        for (int i = from; i < to; ++i)
            out[i] = address;
        return out;
    }

    TestHost host;
    ScriptedDialogs dialogs;
    ScopedSystemDialogs installed{&dialogs};
};

TEST_F(LinkCommand, OkLinksTheSelectionAsOneUndoStep)
{
    const QStringList before = links();
    select(host.box, 1, 3);
    // The spaces around the answer are trimmed before it is stored.
    run(QStringLiteral("  https://example.com/  "));
    EXPECT_EQ(dialogs.promptDefault, QStringLiteral("https://"));
    EXPECT_EQ(dialogs.promptOwner, &host.owner);
    // Offsets 1 to 4 cover "bcd", before the line break, so selection offsets and link entries
    // line up here.
    EXPECT_EQ(links(), linked(QStringLiteral("https://example.com/"), 1, 4));
    EXPECT_EQ(host.box.Text(), QStringLiteral("abcdef\r\nghi"));
    // One undo step takes the whole link away.
    host.box.document()->undo();
    EXPECT_EQ(links(), before);
}

// A site's name without its scheme would be a relative link (a 404 on the host): the user is asked
// whether the site was meant; はい links the site, いいえ the address as typed.
TEST_F(LinkCommand, AWwwAddressWithoutSchemeAsksWhetherTheSiteWasMeant)
{
    select(host.box, 0, 2);
    dialogs.yesNoAnswer = true;
    run(QStringLiteral(" www.example.org/a "));
    EXPECT_EQ(dialogs.questions, QStringList{QStringLiteral("https://www.example.org/a のことですか?")});
    EXPECT_EQ(links(), linked(QStringLiteral("https://www.example.org/a"), 0, 2));

    select(host.box, 3, 2);
    dialogs.yesNoAnswer = false;
    // The www check ignores case, and answering no keeps the address exactly as typed.
    run(QStringLiteral("WWW.example.org"));
    EXPECT_EQ(dialogs.questions.size(), 2);
    EXPECT_EQ(links().at(3), QStringLiteral("WWW.example.org"));

    for (const char *plain : {"https://www.example.org", "other.htm", "mailto:www.a@b.jp", "#www", "www."}) {
        select(host.box, 5, 1);
        run(QString::fromLatin1(plain));
    }
    EXPECT_EQ(dialogs.questions.size(), 2) << "asked only of www. addresses without a scheme";
    // The port and the path are kept when the scheme is added.
    EXPECT_EQ(siteAddressMeant(u"www.example.org:8080/x"), QStringLiteral("https://www.example.org:8080/x"));
}

TEST_F(LinkCommand, PromptOffersTheSelectionsLinkAndEmptyTextRemovesIt)
{
    select(host.box, 1, 3);
    run(QStringLiteral("a.htm"));
    select(host.box, 2, 1);
    // An empty answer removes the link from "c" alone; "b" and "d" keep it.
    run(QStringLiteral(""));
    // The prompt offered the link already on the selected character.
    EXPECT_EQ(dialogs.promptDefault, QStringLiteral("a.htm"));
    QStringList expected = linked(QStringLiteral("a.htm"), 1, 4);
    expected[2].clear();
    EXPECT_EQ(links(), expected);
}

TEST_F(LinkCommand, CancelChangesNothing)
{
    select(host.box, 1, 3);
    run(QStringLiteral("a.htm"));
    const QStringList before = links();
    const int undoSteps = host.box.document()->availableUndoSteps();
    for (const int length : {0, 2}) {
        select(host.box, 2, length);
        // A null string stands for cancel, unlike "", which removes links.
        run(QString()); // a null answer is cancel
        EXPECT_EQ(links(), before);
        // Cancel adds no undo step, whether the caret is bare or there is a selection.
        EXPECT_EQ(host.box.document()->availableUndoSteps(), undoSteps);
        EXPECT_EQ(host.box.Text(), QStringLiteral("abcdef\r\nghi"));
    }
}

TEST_F(LinkCommand, CaretInALinkEditsTheWholeLink)
{
    select(host.box, 1, 3);
    run(QStringLiteral("a.htm"));
    // The link covers offsets 1 to 4. A bare caret at its start, inside it or at its end replaces
    // the address of the whole run.
    for (const int caret : {1, 2, 4}) { // its start, inside, its end
        SCOPED_TRACE(caret);
        select(host.box, caret, 0);
        run(QStringLiteral("b%1.htm").arg(caret));
        // Each pass offers the address left by the pass before: first a.htm, then b1.htm, then
        // b2.htm.
        EXPECT_EQ(dialogs.promptDefault, caret == 1 ? QStringLiteral("a.htm") : QStringLiteral("b%1.htm").arg(caret == 2 ? 1 : 2));
        EXPECT_EQ(links(), linked(QStringLiteral("b%1.htm").arg(caret), 1, 4));
        EXPECT_EQ(host.box.Text(), QStringLiteral("abcdef\r\nghi"));
    }
}

TEST_F(LinkCommand, CaretElsewhereInsertsTheAddressAsItsOwnLinkedText)
{
    select(host.box, 8, 0); // start of "ghi"
    // A bare caret outside any link inserts the answer as new text, linked to itself.
    run(QStringLiteral("mailto:a@example.jp"));
    EXPECT_EQ(dialogs.promptDefault, QStringLiteral("https://"));
    EXPECT_EQ(host.box.Text(), QStringLiteral("abcdef\r\nmailto:a@example.jpghi"));
    const QStringList all = links();
    // The 19 inserted characters start at document entry 7, right after the break, and carry the
    // address. The entries for "ghi" that follow have none.
    EXPECT_EQ(all.mid(7, 19), QStringList(19, QStringLiteral("mailto:a@example.jp")));
    EXPECT_EQ(all.mid(26), QStringList(3, QString()));
    // What is typed next is plain text again.
    host.box.insertPlainText(QStringLiteral("z"));
    EXPECT_EQ(links().at(26), QString());
    // One undo step takes the inserted text away.
    host.box.document()->undo();
    // The first undo took away the typed "z"; this one takes away the inserted address.
    host.box.document()->undo();
    EXPECT_EQ(host.box.Text(), QStringLiteral("abcdef\r\nghi"));
}

TEST_F(LinkCommand, TypingAtTheEndOfALinkIsTextAgainAndInsideItStaysLink)
{
    select(host.box, 0, 3);
    run(QStringLiteral("a.htm"));
    select(host.box, 0, 3); // collapsing a selection at its end moves no position
    // Collapses the selection at the end of "abc", offset 3, the link's edge.
    host.box.moveCursor(QTextCursor::Right);
    host.box.insertPlainText(QStringLiteral("X"));
    select(host.box, 1, 0);
    host.box.insertPlainText(QStringLiteral("Y"));
    // X typed at the end edge is plain text, while Y typed inside the link carries it.
    EXPECT_EQ(host.box.Text(), QStringLiteral("aYbcXdef\r\nghi"));
    const QStringList all = links();
    QStringList expected(4, QStringLiteral("a.htm"));
    expected.append(QString());
    EXPECT_EQ(all.mid(0, 5), expected);
}

TEST_F(LinkCommand, CaretElsewhereWithEmptyTextDoesNothing)
{
    select(host.box, 3, 0);
    run(QStringLiteral(""));
    EXPECT_EQ(host.box.Text(), QStringLiteral("abcdef\r\nghi"));
    // Nothing was inserted, and no undo step was made.
    EXPECT_EQ(host.box.document()->availableUndoSteps(), 0);
}

TEST_F(LinkCommand, RefusedAddressesChangeNothingAndSaySo)
{
    select(host.box, 1, 3);
    run(QStringLiteral("a.htm"));
    const QStringList before = links();
    for (const char16_t *address : {u"javascript:alert(1)", u" \tJAVASCRIPT:x", u"data:text/html,x", u"vbscript:x",
                                    u"file:///etc/passwd", u"https://"}) {
        for (const int length : {0, 3}) {
            dialogs.errors.clear();
            select(host.box, 1, length);
            run(QString::fromUtf16(address));
            EXPECT_EQ(dialogs.errors.size(), 1);
            EXPECT_EQ(links(), before);
            EXPECT_EQ(host.box.Text(), QStringLiteral("abcdef\r\nghi"));
        }
    }
}

TEST_F(LinkCommand, TheSurfaceShowsLinksAsABrowserDoesWithoutChangingThem)
{
    select(host.box, 0, 2);
    run(QStringLiteral("a.htm"));
    select(host.box, 2, 0);
    // A bare caret after "b", at the link's end, so the colour does not reach the link's
    // characters.
    host.box.setSelColor(0x00FF00); // does not touch the link
    select(host.box, 1, 1);
    host.box.setSelColor(0x0000FF);
    const QList<QTextEdit::ExtraSelection> look = LinkLook::linkSelections(*host.box.document());
    // One look for each linked character: "a" has no colour of its own, and "b" was coloured
    // above.
    ASSERT_EQ(look.size(), 2);
    EXPECT_TRUE(look[0].format.fontUnderline());
    EXPECT_EQ(colorValue(look[0].format), 0xEE0000); // the anchors' blue
    EXPECT_TRUE(look[1].format.fontUnderline());
    // A character with its own colour shows it with only the underline added; one without gets the
    // anchor colour.
    EXPECT_FALSE(look[1].format.hasProperty(QTextFormat::ForegroundBrush)); // its own colour shows
    // The stored format keeps the user's own.
    select(host.box, 0, 1);
    // The look is only drawn on top: "a" keeps no underline and colour 0 in its stored format.
    EXPECT_EQ(host.box.SelUnderline(), false);
    EXPECT_EQ(host.box.SelColor(), 0);
}

TEST_F(LinkCommand, PointerOnALinkShowsItsAddressAndCtrlClickOpensIt)
{
    select(host.box, 0, 3);
    run(QStringLiteral("https://example.com/"));
    select(host.box, 4, 0);
    // A bare caret at offset 4 inserts "other.htm" there as its own linked text.
    run(QStringLiteral("other.htm")); // relative: nothing to open before the site is published
    host.box.resize(400, 200);
    host.box.show();
    QSignalSpy hovered(&host.box, &RichTextBox::LinkHovered);
    auto pointAt = [this](int position) {
        QTextCursor cursor(host.box.document());
        cursor.setPosition(position);
        // The caret's rectangle is moved 3 pixels right, so the point lies over the character
        // after the position.
        return host.box.cursorRect(cursor).center() + QPoint(3, 0); // over the character after it
    };
    QWidget *viewport = host.box.viewport();
    QTest::mouseMove(viewport, pointAt(1));
    ASSERT_EQ(hovered.size(), 1);
    EXPECT_EQ(hovered.at(0).at(0).toString(), QStringLiteral("https://example.com/"));
    EXPECT_EQ(viewport->toolTip(), QStringLiteral("https://example.com/"));
    // A point past "c", at the link's end, lies outside the link. The signal fires again with an
    // empty address, and the tooltip clears.
    QTest::mouseMove(viewport, pointAt(3) + QPoint(2, 0));
    ASSERT_EQ(hovered.size(), 2);
    EXPECT_EQ(hovered.at(1).at(0).toString(), QString());
    EXPECT_EQ(viewport->toolTip(), QString());

    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, pointAt(1));
    EXPECT_TRUE(dialogs.opened.isEmpty()) << "a plain click edits";
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, pointAt(1));
    EXPECT_EQ(dialogs.opened, QList<QUrl>{QUrl(QStringLiteral("https://example.com/"))});
    // Offset 5 falls in the inserted relative address, which is not opened.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, pointAt(5));
    EXPECT_EQ(dialogs.opened.size(), 1);
    dialogs.browserStarts = false;
    // When the browser fails to start, the user gets one error.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, pointAt(1));
    EXPECT_EQ(dialogs.errors.size(), 1);
}

class BrowserLook : public LinkCommand {
protected:
    // Runs the link strip's second button.
    void preview() { buttonAt(Strip::Link, 1)->run(host); }
};

TEST_F(BrowserLook, WritesThePageOfTheLastTypeAndOpensItLeavingTheDocumentAlone)
{
    // Marks the document stored, so the check at the end can see whether the preview modified it.
    host.document().markStored();
    const QString path = host.document().DocPath();
    // First with nothing chosen in the export dialog yet: the UTF-8 page.
    const std::pair<QString, html::PageType> remembered[] = {{QString(), html::PageType::Utf8},
        {html::pageTypeName(html::PageType::ShiftJis), html::PageType::ShiftJis},
        {html::pageTypeName(html::PageType::Utf8), html::PageType::Utf8}};
    for (const auto &[name, type] : remembered) {
        if (!name.isEmpty())
            SaveSetting(settingsApp(), settingsSection(), htmlTypeKey(), name);
        dialogs.opened.clear();
        preview();
        ASSERT_EQ(dialogs.opened.size(), 1);
        const QString file = dialogs.opened.first().toLocalFile();
        QFile page(file);
        ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << file.toStdString();
        const QByteArray bytes = page.readAll();
        // Only the UTF-8 page begins with the doctype line and is written with a .html name.
        EXPECT_EQ(bytes.startsWith("<!DOCTYPE html>"), type == html::PageType::Utf8);
        // Tags are stripped before the body text is looked for.
        const QString text = QString::fromLatin1(bytes).remove(QRegularExpression(QStringLiteral("<[^>]*>")));
        EXPECT_TRUE(text.contains(QStringLiteral("abcdef"))) << bytes.constData();
        EXPECT_EQ(file.endsWith(QStringLiteral(".html")), type == html::PageType::Utf8);
    }
    EXPECT_TRUE(dialogs.errors.isEmpty());
    // Previewing leaves the document unmodified, its path unchanged and the window caption as it
    // was.
    EXPECT_FALSE(host.document().isModified());
    EXPECT_EQ(host.document().DocPath(), path);
    EXPECT_EQ(host.caption, QStringLiteral("Tolva Beginner"));
}

TEST_F(BrowserLook, NoBrowserIsToldInJapanese)
{
    dialogs.browserStarts = false;
    preview();
    ASSERT_EQ(dialogs.errors.size(), 1);
    // The single error message names the browser.
    EXPECT_TRUE(dialogs.errors.first().contains(QStringLiteral("ブラウザ")));
}

} // namespace
