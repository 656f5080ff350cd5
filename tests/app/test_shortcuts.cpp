// Each button's keyboard shortcut, typed into the main window's focused surface, does what a press
// on the button does.
#include "app/ToolStrip.h"
#include "app/frmMain.h"
#include "editor/RichTextBox.h"
#include "sysdialogs/SystemDialogs.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>

using namespace tolva;

namespace {

// Cancels the file dialogs, confirms a colour and answers the title prompt; logs every question.
class LoggingDialogs final : public SystemDialogs {
public:
    // Each dialog request adds one line here in call order, and effectOf puts the log after the
    // window state, so two runs compare equal only if they asked the same questions in the same
    // order.
    QStringList log;

    SaveChoice saveFileName(QWidget *, const QString &filter, const QString &) override
    {
        // The filter goes into the log so that a save request and an open request leave different
        // lines.
        log << QStringLiteral("save ") + filter;
        return {};
    }
    QString openFileName(QWidget *, const QString &filter, const QString &, const QString &) override
    {
        log << QStringLiteral("open ") + filter;
        return {};
    }
    bool chooseColor(QWidget *, int &color) override
    {
        // The offered colour is logged before it is overwritten, so the log also records which
        // colour the window preselected.
        log << QStringLiteral("colour %1").arg(color);
        color = 0x123456;
        return true;
    }
    QString promptText(QWidget *, const QString &, const QString &, const QString &defaultText) override
    {
        log << QStringLiteral("prompt ") + defaultText;
        // A fixed reply makes both runs of the same action end with the same title text.
        return QStringLiteral("answer");
    }
    void showError(QWidget *, const QString &message) override { log << QStringLiteral("error ") + message; }
    bool openInBrowser(const QUrl &url) override
    {
        log << QStringLiteral("browser ") + url.toString();
        return true;
    }
    bool askYesNo(QWidget *, const QString &message) override
    {
        log << QStringLiteral("question ") + message;
        // Always answering no sends the pressed run and the typed run down the same branch after
        // the question.
        return false;
    }
};

// Runs an action on a fresh window with two selected lines of text and returns everything it
// could change: the document, selection, page, labels, the questions asked and the windows shown.
std::string effectOf(const std::function<void(frmMain &)> &action)
{
    // The dialogs object is declared before the installer and the window, so it is destroyed last,
    // after both have finished with it.
    LoggingDialogs dialogs;
    ScopedSystemDialogs installed(&dialogs);
    frmMain window;
    window.show();
    window.activateWindow();
    // Key clicks go to the focused widget, so the window must be active before any shortcut is
    // typed.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    window.txtMain->setText(QStringLiteral("abc\r\ndef"));
    // The alignment is set before the selection is made, so the later selection does not change
    // which paragraph it applies to.
    window.txtMain->setSelAlignment(2); // the first paragraph centred: each alignment changes something
    window.txtMain->setSelStart(1);
    // Starting at 1 and running 5 characters, the selection begins inside the first line and
    // reaches into the second, so paragraph actions touch both lines.
    window.txtMain->setSelLength(5);
    window.document().setPageTitle(QStringLiteral("title"));
    // If the surface did not hold focus, typed shortcuts could go elsewhere while button presses
    // still acted, and the two runs would differ.
    EXPECT_EQ(QApplication::focusWidget(), window.txtMain);

    // Modal windows opened by the action are noted and closed; so are the modeless ones after it.
    QTimer closer;
    // A modal dialog runs its own event loop inside action, so only a timer firing in that loop
    // can close it; without it action would not return.
    QObject::connect(&closer, &QTimer::timeout, &closer, [&dialogs] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            dialogs.log << QStringLiteral("modal ") + QString::fromLatin1(modal->metaObject()->className());
            modal->close();
        }
    });
    closer.start(20);
    action(window);
    closer.stop();
    // Windows still open after the action are modeless; closing them here keeps them from carrying
    // into the next run.
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top != &window && top->isVisible()) {
            dialogs.log << QStringLiteral("shown ") + QString::fromLatin1(top->metaObject()->className());
            top->close();
        }
    }

    RichTextBox &surface = *window.txtMain;
    // The fields always come in the same order with the log last, so equal strings mean the same
    // state and the same questions.
    const QStringList effect = QStringList{surface.document()->toHtml(), QString::number(surface.SelStart()),
                                           QString::number(surface.SelLength()), QString::number(window.document().BackColor()),
                                           window.document().PageTitle(), window.document().DocPath(), window.lblFontSize->text(),
                                           window.windowTitle()}
                               + dialogs.log;
    // Joining with newlines gives a string that gtest prints line by line when two effects differ.
    return effect.join(u'\n').toStdString();
}

} // namespace

TEST(Shortcuts, EachKeyDoesWhatAPressOnItsButtonDoes)
{
    // button is the left-to-right position in the strip, counted from 0.
    struct Row { Qt::Key key; Qt::KeyboardModifiers modifiers; Strip strip; int button; };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier, ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    const Row rows[] = {
        {Qt::Key_N, ctrl, Strip::Main, 0},
        {Qt::Key_O, ctrl, Strip::Main, 1},
        {Qt::Key_S, ctrl, Strip::Main, 2},
        {Qt::Key_H, ctrlShift, Strip::Main, 3},
        {Qt::Key_B, ctrl, Strip::Font, 0},
        {Qt::Key_I, ctrl, Strip::Font, 1},
        {Qt::Key_U, ctrl, Strip::Font, 2},
        {Qt::Key_X, ctrlShift, Strip::Font, 3},
        {Qt::Key_D, ctrl, Strip::Font, 4},
        {Qt::Key_B, ctrlShift, Strip::Page, 0},
        {Qt::Key_T, ctrlShift, Strip::Page, 1},
        {Qt::Key_BracketRight, ctrl, Strip::FontSize, 0},
        {Qt::Key_Greater, ctrl, Strip::FontSize, 0}, // Ctrl+Shift+> after the keyboard map
        {Qt::Key_BracketLeft, ctrl, Strip::FontSize, 1},
        {Qt::Key_Less, ctrl, Strip::FontSize, 1},
        {Qt::Key_L, ctrl, Strip::Div, 0},
        {Qt::Key_E, ctrl, Strip::Div, 1},
        {Qt::Key_R, ctrl, Strip::Div, 2},
        {Qt::Key_F1, Qt::NoModifier, Strip::Other, 0},
        {Qt::Key_K, ctrl, Strip::Link, 0},
        {Qt::Key_F12, Qt::NoModifier, Strip::Link, 1},
        {Qt::Key_I, ctrlShift, Strip::Link, 2},
        {Qt::Key_M, ctrlShift, Strip::Link, 3},
        {Qt::Key_8, ctrlShift, Strip::Link, 4},
        {Qt::Key_7, ctrlShift, Strip::Link, 5},
        {Qt::Key_F7, Qt::NoModifier, Strip::Link, 6},
    };
    // The baseline comes from an action that does nothing, for comparison with each button's
    // effect.
    const std::string untouched = effectOf([](frmMain &) {});
    for (const Row &row : rows) {
        const QString name = QKeySequence(QKeyCombination(row.modifiers, row.key)).toString();
        SCOPED_TRACE(name.toStdString());
        const std::string pressed = effectOf([&row](frmMain &window) {
            // The shortcut's modifier keys go down in the surface first, as on a keyboard.
            if (row.modifiers & Qt::ControlModifier)
                QTest::keyPress(window.txtMain, Qt::Key_Control);
            ToolStrip *strip = window.strip(row.strip);
            // Buttons are taken as square, with sides equal to the strip height. On a 32-pixel
            // strip, button 2 is pressed at (2*32+16, 16) = (80, 16), the centre of its square.
            const int width = strip->height();
            QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(row.button * width + width / 2, width / 2));
        });
        const std::string typed = effectOf([&row](frmMain &window) {
            QTest::keyClick(window.txtMain, row.key, row.modifiers);
        });
        // Without this check, a button that changes nothing would let a dead shortcut pass the
        // equality below.
        EXPECT_NE(pressed, untouched) << "the button's press changes something to compare";
        EXPECT_EQ(typed, pressed);
    }
}

// The keys without a button: the heading kinds and the list level, through the window's shortcuts.
TEST(Shortcuts, HeadingAndListLevelKeys)
{
    // Ctrl+2 should make the first paragraph a second-level heading, which shows in the HTML as an
    // h2 tag.
    const std::string heading2 = effectOf([](frmMain &window) { QTest::keyClick(window.txtMain, Qt::Key_2, Qt::ControlModifier); });
    EXPECT_NE(heading2.find("<h2"), std::string::npos);
    const std::string body = effectOf([](frmMain &window) {
        QTest::keyClick(window.txtMain, Qt::Key_1, Qt::ControlModifier);
        // Ctrl+1 makes a heading and Ctrl+0 should turn it back into body text, so no h1 tag may
        // remain.
        QTest::keyClick(window.txtMain, Qt::Key_0, Qt::ControlModifier);
    });
    EXPECT_EQ(body.find("<h1"), std::string::npos);
    const std::string nested = effectOf([](frmMain &window) {
        QTest::keyClick(window.txtMain, Qt::Key_8, Qt::ControlModifier | Qt::ShiftModifier);
        // Ctrl+Shift+8 starts a list and Alt+Shift+Right should move it one level deeper, to an
        // indent of 2.
        QTest::keyClick(window.txtMain, Qt::Key_Right, Qt::AltModifier | Qt::ShiftModifier);
    });
    EXPECT_NE(nested.find("-qt-list-indent: 2"), std::string::npos) << nested;
}
