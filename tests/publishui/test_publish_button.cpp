// 公開 on the seventh strip: a press or Ctrl+Shift+P publishes, the right mouse button or
// Shift+click opens 公開の設定, and the help says so.
#include "FakePublishing.h"

#include "app/PublishRun.h"
#include "app/StripAccessible.h"
#include "app/StripTable.h"
#include "app/ToolStrip.h"
#include "app/frmMain.h"
#include "document/Document.h"
#include "editor/RichTextBox.h"

#include <QDialog>
#include <QDir>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>

using namespace tolva;
using namespace tolva::testing;

namespace {

// Reads the index from the strip table instead of using a fixed number, so the tests follow the
// table if buttons are added before 公開.
int publishIndex()
{
    const auto buttons = buttonsOf(Strip::Link);
    return buttons.back().index;
}

} // namespace

TEST(PublishButton, IsTheLastOfTheSeventhStripWithHelpThatNamesTheSettings)
{
    const StripButton *button = buttonAt(Strip::Link, publishIndex());
    ASSERT_TRUE(button);
    EXPECT_EQ(commandName(*button), QStringLiteral("公開"));
    const QString help = QString::fromUtf16(button->helpText);
    // The help text must name both ways of opening the settings: the right mouse button and Shift.
    EXPECT_TRUE(help.contains(QStringLiteral("右ボタン")) && help.contains(QStringLiteral("Shift"))) << help.toStdString();
    // keys[0] is the button's first shortcut.
    EXPECT_EQ(button->keys[0], QKeyCombination(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    EXPECT_TRUE(button->runAlternate);
}

TEST(PublishButton, APressPublishesAndTheRightButtonOrShiftClickOpenTheSettings)
{
    struct Row {
        const char *what;
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        bool settings;
    };
    // Each row builds a fresh backend, fresh questions and a fresh window, so the counts checked
    // below start at zero.
    for (const Row &row : {Row{"left", Qt::LeftButton, Qt::NoModifier, false}, Row{"right", Qt::RightButton, Qt::NoModifier, true},
                           Row{"shift", Qt::LeftButton, Qt::ShiftModifier, true}}) {
        // The fakes are declared before seams and window, so C++ destroys them last, after
        // everything that may still hold them.
        FakeBackend backend;
        FakeQuestions questions;
        // A Folder site that has a folder set is complete, so a plain press uploads without
        // showing the settings dialog.
        backend.stored.protocol = publish::PublishProtocol::Folder;
        backend.stored.folder = QDir::home().filePath(QStringLiteral("site"));
        ScopedPublishSeams seams(&backend, &questions);
        frmMain window;
        // A page the page check has nothing to say about: it goes straight on.
        window.document().setPageDetails(QStringLiteral("題"), {});
        const QRect cell = window.linkTB->buttonRect(publishIndex());
        // The click lands on the centre of the publish button's own rect, with the row's button
        // and modifiers.
        QTest::mouseClick(window.linkTB, row.button, row.modifiers, cell.center());
        // Waits until the window has no PublishRun child. On the settings rows no publish runs,
        // because siteAnswer is unset and the dialog counts as cancelled.
        waitFor([&] { return !window.findChild<PublishRun *>(); });
        EXPECT_EQ(questions.settingsShown.size(), row.settings ? 1u : 0u) << row.what;
        // The settings rows upload nothing; the plain left press uploads exactly once.
        EXPECT_EQ(backend.uploads().size(), row.settings ? 0u : 1u) << row.what;
    }
}

TEST(PublishButton, ThePageCheckComesFirstAndCanStopThePublish)
{
    for (const bool goOn : {false, true}) {
        FakeBackend backend;
        FakeQuestions questions;
        backend.stored.protocol = publish::PublishProtocol::Folder;
        backend.stored.folder = QDir::home().filePath(QStringLiteral("site"));
        ScopedPublishSeams seams(&backend, &questions);
        frmMain window; // no title: the check lists that
        bool shown = false;
        // Queued on the event loop so that it can find and answer the check dialog while the click
        // below is still being handled.
        QTimer::singleShot(0, &window, [&] {
            // Waits until a dialog with the object name pageCheckBeforePublishing exists.
            waitFor([&] { return window.findChild<QDialog *>(QStringLiteral("pageCheckBeforePublishing")) != nullptr; });
            if (auto *check = window.findChild<QDialog *>(QStringLiteral("pageCheckBeforePublishing"))) {
                shown = true;
                EXPECT_TRUE(backend.uploads().empty()) << "nothing goes up while the check asks";
                // Rejecting must stop the publish; accepting lets the single upload go ahead.
                goOn ? check->accept() : check->reject();
            }
        });
        QTest::mouseClick(window.linkTB, Qt::LeftButton, Qt::NoModifier, window.linkTB->buttonRect(publishIndex()).center());
        waitFor([&] { return !window.findChild<PublishRun *>(); });
        EXPECT_TRUE(shown);
        EXPECT_EQ(backend.uploads().size(), goOn ? 1u : 0u) << goOn;
    }
}

TEST(PublishButton, OtherButtonsRunTheirCommandOnTheRightButtonAsBefore)
{
    frmMain window;
    // Selects all three characters, so the bold command applied from the font strip has a visible
    // effect.
    window.txtMain->setText(QStringLiteral("abc"));
    window.txtMain->setSelStart(0);
    window.txtMain->setSelLength(3);
    // A right press on a button other than 公開 must still run that button's own command.
    QTest::mouseClick(window.fontTB, Qt::RightButton, Qt::NoModifier, window.fontTB->buttonRect(0).center()); // 太字
    EXPECT_TRUE(window.txtMain->SelBold().value_or(false));
}
