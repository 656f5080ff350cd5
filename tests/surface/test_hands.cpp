// The right button through the window system's route (where the context menu comes from), and
// text composed in an input method.
#include "document/Document.h"
#include "editor/PageCaret.h"
#include "editor/RichTextBox.h"
#include "export/HtmlPage.h"
#include "model/CharModel.h"
#include "rtf/Rtf.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <gtest/gtest.h>

using namespace tolva;

namespace {

// Actions are matched by object name, not by their shown text.
QStringList actionNames(const QMenu *menu)
{
    QStringList names;
    for (const QAction *action : menu->actions())
        names << action->objectName();
    return names;
}

} // namespace

TEST(SurfaceMouse, RightClickReportsItsReleaseAndThenOffersTheEditMenu)
{
    RichTextBox box;
    box.resize(300, 200);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    QList<Qt::MouseButton> released;
    // MouseUp records which button each release reports.
    QObject::connect(&box, &RichTextBox::MouseUp, &box, [&](Qt::MouseButton b) { released << b; });
    QWindow *window = box.windowHandle();
    // The box is a top-level window, so its own coordinates are the window coordinates that the
    // window events below take.
    const QPoint inside = box.viewport()->mapTo(&box, QPoint(30, 30));

    for (const Qt::MouseButton button : {Qt::RightButton, Qt::LeftButton, Qt::RightButton}) {
        SCOPED_TRACE(int(button));
        released.clear();
        // Events go to the QWindow, so they take the window system's route as a real click does
        // rather than going straight to the widget.
        QTest::mousePress(window, button, {}, inside);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr); // nothing takes the release
        QTest::mouseRelease(window, button, {}, inside);
        EXPECT_EQ(released, QList<Qt::MouseButton>{button});
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        // A left release must open no menu; the second right click shows that the menu opens again
        // after the first was closed.
        if (button != Qt::RightButton) {
            EXPECT_EQ(menu, nullptr);
            continue;
        }
        ASSERT_NE(menu, nullptr);
        const QStringList names = actionNames(menu);
        for (const char *name : {"edit-cut", "edit-copy", "edit-paste"})
            EXPECT_TRUE(names.contains(QLatin1String(name))) << name;
        // Closing it leaves no popup for the next round to find.
        menu->close();
    }

    // The menu key still opens the menu at once.
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(5, 5), box.viewport()->mapToGlobal(QPoint(5, 5)));
    // A keyboard-reason context menu event sent to the viewport opens the menu without any mouse
    // release.
    QApplication::sendEvent(box.viewport(), &key);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    menu->close();
}

namespace {

// As an input method sends them: the composition underlined with the caret at its end; the
// commit with no composition left.
void compose(RichTextBox &box, const QString &text)
{
    QTextCharFormat underline;
    underline.setFontUnderline(true);
    // The TextFormat attribute underlines the whole preedit, and the Cursor attribute, with length
    // 1 so it is visible, puts the caret after its last character.
    QInputMethodEvent event(text, {{QInputMethodEvent::TextFormat, 0, int(text.size()), underline},
                                   {QInputMethodEvent::Cursor, int(text.size()), 1, QVariant()}});
    QApplication::sendEvent(&box, &event);
}

void commit(RichTextBox &box, const QString &text)
{
    // An event with no preedit string and only a commit string ends the composition.
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(&box, &event);
}

QString preeditShown(const RichTextBox &box)
{
    // The preedit lives in the layout of the caret's block, not in the document text.
    return box.textCursor().block().layout()->preeditAreaText();
}

} // namespace

TEST(SurfaceInputMethod, PreeditIsShownButStaysOutOfTheDocumentUntilCommittedInTheTypingFormat)
{
    RichTextBox box;
    box.shownDocument().setBaseFontSize(9);
    int keyDowns = 0;
    QObject::connect(&box, &RichTextBox::KeyDown, &box, [&] { ++keyDowns; });
    QTest::keyClicks(&box, QStringLiteral("ab"));
    box.setSelStart(1);
    box.setSelBold(true); // typing format at the caret, between "a" and "b"
    box.setSelFontSize(20);
    keyDowns = 0;

    for (const QString &composing : {QStringLiteral("に"), QStringLiteral("にほんご"), QStringLiteral("日本語")})
        compose(box, composing);
    // Each composition update counts as one KeyDown.
    EXPECT_EQ(keyDowns, 3);
    EXPECT_EQ(preeditShown(box), QStringLiteral("日本語"));
    EXPECT_EQ(box.Text(), QStringLiteral("ab"));
    // Selection, text and line queries see only "ab"; the preedit moves nothing.
    EXPECT_EQ(box.SelStart(), 1);
    EXPECT_EQ(box.SelLength(), 0);
    EXPECT_EQ(box.SelText(), QString());
    EXPECT_EQ(box.GetLineFromChar(2), 0);
    EXPECT_EQ(box.SelBold(), true);

    // What a save or an export made now writes.
    html::PageSettings page;
    page.baseFont = box.Font();
    const QString exported = html::htmlPage(*box.document(), page);
    // The export holds "b" but none of the preedit.
    EXPECT_FALSE(exported.contains(u'日')) << exported.toStdString();
    EXPECT_TRUE(exported.contains(u'b'));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("composing.tolva"));
    ASSERT_TRUE(box.SaveFile(path).succeeded());
    RichTextBox reloaded;
    ASSERT_TRUE(reloaded.LoadFile(path).succeeded());
    // Saving and reloading give "ab" too.
    EXPECT_EQ(reloaded.Text(), QStringLiteral("ab"));

    commit(box, QStringLiteral("日本語"));
    // The commit is the fourth KeyDown and inserts at the caret, which then stands after it: 1 + 3
    // = 4.
    EXPECT_EQ(keyDowns, 4);
    EXPECT_EQ(preeditShown(box), QString());
    EXPECT_EQ(box.Text(), QStringLiteral("a日本語b"));
    EXPECT_EQ(box.SelStart(), 4);
    box.setSelStart(1);
    box.setSelLength(3);
    // The committed text carries the typing format, bold at 20 points, while "b" keeps its plain
    // format at base size 9.
    EXPECT_EQ(box.SelBold(), true);
    EXPECT_EQ(box.SelFontSize(), 20.0);
    box.setSelStart(4);
    box.setSelLength(1);
    EXPECT_EQ(box.SelBold(), false);
    EXPECT_EQ(box.SelFontSize(), 9.0);
    // One undo takes back the whole commit.
    box.undo();
    EXPECT_EQ(box.Text(), QStringLiteral("ab"));
}

TEST(SurfaceInputMethod, CommitReplacesTheSelectionAndGoesOnInTheTypingFormat)
{
    RichTextBox box;
    box.shownDocument().setBaseFontSize(9);
    QTest::keyClicks(&box, QStringLiteral("xyz"));
    box.setSelStart(1);
    box.setSelLength(1);
    // The colour goes onto the selected "y", and the committed 花 and the typed "!" that take its
    // place come out in colour 255.
    box.setSelColor(255);
    compose(box, QStringLiteral("か"));
    EXPECT_EQ(box.Text(), QStringLiteral("xz")); // composing over a selection replaces it
    commit(box, QStringLiteral("花"));
    QTest::keyClicks(&box, QStringLiteral("!"));
    EXPECT_EQ(box.Text(), QStringLiteral("x花!z"));
    box.setSelStart(1);
    box.setSelLength(2);
    EXPECT_EQ(box.SelColor(), 255);

    // An event that changes nothing (a reset with nothing composed) is no key.
    int keyDowns = 0;
    QObject::connect(&box, &RichTextBox::KeyDown, &box, [&] { ++keyDowns; });
    // A default event carries neither a preedit nor a commit.
    QInputMethodEvent nothing;
    QApplication::sendEvent(&box, &nothing);
    EXPECT_EQ(keyDowns, 0);
    EXPECT_EQ(box.Text(), QStringLiteral("x花!z"));
}

// Input methods place their candidate window by the rectangle that the focused widget answers,
// and drop an empty one. Asked as they ask: through the query event.
TEST(SurfaceInputMethod, TheCaretRectangleIsReportedWhereTheCompositionIs)
{
    RichTextBox box;
    box.resize(400, 300);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    auto asked = [&](Qt::InputMethodQuery query) {
        QInputMethodQueryEvent event(query);
        QApplication::sendEvent(&box, &event);
        return event.value(query).toRectF();
    };
    QTest::keyClicks(&box, QStringLiteral("abc"));
    const QRectF first = asked(Qt::ImCursorRectangle);
    EXPECT_GE(first.width(), 1.0);
    EXPECT_GT(first.height(), 0.0);
    EXPECT_TRUE(first.toRect().isValid());

    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClick(&box, Qt::Key_Return);
    // Two Enters and ten spaces move the composition down two lines and to the right of where
    // "abc" ended.
    QTest::keyClicks(&box, QStringLiteral("          "));
    compose(box, QStringLiteral("にほんご"));
    const QRectF composing = asked(Qt::ImCursorRectangle);
    EXPECT_GE(composing.width(), 1.0);
    // The top must lie at least one more line height below the first rectangle's bottom.
    EXPECT_GE(composing.top(), first.bottom() + first.height()) << "two lines further down";
    // In the widget's coordinates, where the page caret shows it (the caret sits after the
    // composition, in the viewport under the frame).
    const QRect caret = box.caret().rect().translated(box.viewport()->pos());
    // The reported corner lies within 2 pixels, summed over both axes, of the page caret's, and
    // its height within 1.
    EXPECT_LE((composing.toRect().topLeft() - caret.topLeft()).manhattanLength(), 2);
    EXPECT_NEAR(composing.height(), caret.height(), 1.0);
    // The anchor rectangle is asked too and must not be empty either.
    EXPECT_GE(asked(Qt::ImAnchorRectangle).width(), 1.0);
    EXPECT_EQ(box.cursorWidth(), 0) << "Qt's own caret stays replaced";
}

TEST(SurfaceKeys, CtrlYRedoesAsCtrlShiftZDoesAndTheEditMenuShowsIt)
{
    RichTextBox box;
    box.resize(300, 200);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    QTest::keyClicks(&box, QStringLiteral("ab"));
    // The first modifier is wrapped so that both list entries have the same type.
    for (const Qt::KeyboardModifiers redo : {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::ControlModifier | Qt::ShiftModifier}) {
        // Typing "ab" is one undo step, since one Ctrl+Z empties the box.
        QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(box.Text(), QString());
        // Ctrl with Shift is sent with Z, plain Ctrl with Y.
        QTest::keyClick(&box, redo & Qt::ShiftModifier ? Qt::Key_Z : Qt::Key_Y, redo);
        EXPECT_EQ(box.Text(), QStringLiteral("ab")) << int(redo);
    }

    // Undoing once more gives the menu's redo something to redo.
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    const QPoint inside = box.viewport()->mapTo(&box, QPoint(30, 30));
    QTest::mouseClick(box.windowHandle(), Qt::RightButton, {}, inside);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction *redo = nullptr;
    for (QAction *action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-redo"))
            redo = action;
    }
    ASSERT_NE(redo, nullptr);
    // The shortcut is shown after a tab in the action's text.
    EXPECT_TRUE(redo->text().endsWith(QStringLiteral("\tCtrl+Y"))) << redo->text().toStdString();
    EXPECT_TRUE(redo->isEnabled());
    // Triggering the menu action redoes as the keys do.
    redo->trigger();
    menu->close();
    EXPECT_EQ(box.Text(), QStringLiteral("ab"));
}
