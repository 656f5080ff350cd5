// The main window: load steps, layout and resize rule, status help and the splash.
#include "settings/Settings.h"
#include "app/StatusLine.h"
#include "app/ToolStrip.h"
#include "app/frmMain.h"
#include "app/frmOpening.h"
#include "editor/RichTextBox.h"
#include "editor/frmFont.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace tolva;

namespace {

// Answers "missing" when no value is stored, so an absent key can be told apart from an empty
// value.
QString storedBaseSize()
{
    return GetSetting(settingsApp(), settingsSection(), baseFontSizeKey(), QStringLiteral("missing"));
}

// Half the strip's height keeps the pointer inside the strip, so only x picks the button.
void moveOver(ToolStrip *strip, int x)
{
    QTest::mouseMove(strip, QPoint(x, strip->height() / 2));
}

} // namespace

TEST(MainWindowLoad, StoresNineAndAppliesIt)
{
    // Whether 12 was stored or the user-scope INI was cleared, building the window must store 9
    // and apply it to the document and to the surface font.
    for (const QString &before : {QStringLiteral("12"), QString()}) {
        if (before.isEmpty()) {
            QSettings(QSettings::IniFormat, QSettings::UserScope, settingsApp(), settingsApp()).clear();
            ASSERT_EQ(storedBaseSize(), QStringLiteral("missing"));
        } else {
            SaveSetting(settingsApp(), settingsSection(), baseFontSizeKey(), before);
        }
        frmMain window;
        EXPECT_EQ(storedBaseSize(), QStringLiteral("9"));
        EXPECT_EQ(window.document().BaseFontSize(), 9.0);
        EXPECT_EQ(window.txtMain->Font().pointSizeF(), 9.0);
    }
}

TEST(MainWindowLoad, TheFileDialogsStartInTheDocumentsFolderOrElseHome)
{
    const QString documents = QDir::home().filePath(QStringLiteral("Documents"));
    struct Row { bool documentsExist; QString current; };
    const Row rows[] = {{false, QDir::homePath()}, {true, documents}};
    for (const Row &row : rows) {
        if (row.documentsExist) {
            ASSERT_TRUE(QDir().mkpath(documents));
        }
        // Starting from the application's folder, building the window must make ~/Documents the
        // current folder when it exists, and home otherwise. The folder is made only for the
        // second row, removed at the end, and the current folder is reset to home.
        QDir::setCurrent(QCoreApplication::applicationDirPath());
        frmMain window;
        EXPECT_EQ(QDir::currentPath(), row.current);
    }
    QDir::setCurrent(QDir::homePath());
    QDir(documents).removeRecursively();
}

TEST(MainWindowLoad, FillsEachButtonsHelpTextAndLeavesTheRestEmpty)
{
    frmMain window;
    int filled = 0;
    for (int s = 0; s < kStripCount; ++s) {
        for (int i = 0; i < kHelpColumns; ++i) {
            // Every strip has kHelpColumns cells, and the cells past its buttons must stay empty.
            const bool isButton = i < int(buttonsOf(Strip(s)).size());
            EXPECT_EQ(!window.HelpText[s][i].isEmpty(), isButton) << s << "/" << i;
            filled += isButton;
        }
    }
    EXPECT_EQ(filled, 25); // the six strips' 17 buttons and the seventh's eight
    // Help reads "name：description", except the Other strip's one button, whose sentence stands
    // alone.
    EXPECT_EQ(window.HelpText[0][3], QStringLiteral("出力：現在の文章をHTMLファイルに書き出します"));
    EXPECT_EQ(window.HelpText[1][4], QStringLiteral("フォント設定：文字の色・サイズなどを変更します"));
    EXPECT_EQ(window.HelpText[5][0], QStringLiteral("バージョン情報を表示します"));
    EXPECT_EQ(window.HelpText[6][0], QStringLiteral("リンク：選択されている部分を他のページへのリンクにします"));
    EXPECT_EQ(window.HelpText[6][1], QStringLiteral("ブラウザで確認：現在の文章をブラウザで表示します"));
    EXPECT_EQ(window.HelpText[6][2], QStringLiteral("画像：カーソルの位置に画像を入れます"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Tolva Beginner"));
    EXPECT_EQ(window.lblFontSize->text(), QStringLiteral("2")) << "the base size, 9 points, is what the caret types";
    EXPECT_EQ(window.Label1->text(), QStringLiteral("Font Size"));
    EXPECT_EQ(window.document().PageTitle(), QString());
    EXPECT_EQ(window.document().DocPath(), QString());
}

// The label shows the size of what the caret types next as soon as the caret or the format there
// changes, never one step late: a key that moves the caret, a command, the font dialog, New.
TEST(SizeLabel, ShowsWhatTheCaretTypesAtOnce)
{
    frmMain window;
    window.show();
    RichTextBox &box = *window.txtMain;
    box.setText(QStringLiteral("big\r\nnormal"));
    box.setSelStart(0);
    box.setSelLength(3);
    box.setSelFontSize(13);
    box.setSelStart(5);
    box.setSelLength(6);
    box.setSelFontSize(10);
    box.setSelStart(0);
    // With the caret at 0 it types 13 points, which the label shows as size 6; 10 points shows as
    // 3 and 9 points as 2.
    EXPECT_EQ(window.lblFontSize->text(), QStringLiteral("6"));

    QTest::keyClick(&box, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(window.lblFontSize->text(), QStringLiteral("3")) << "right after Ctrl+End";
    QTest::keyClick(&box, Qt::Key_X);
    // X typed at the end takes the 10-point size that the label showed.
    EXPECT_EQ(box.SelFontSize(), 10.0) << "what the label said is what was typed";
    QTest::keyClick(&box, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(window.lblFontSize->text(), QStringLiteral("6"));

    // Button 4 of the font strip opens the font dialog. OK with size 5 must update the label
    // without any caret move.
    window.stripMouseDown(Strip::Font, 4);
    frmFont *dialog = frmFont::openInstance();
    ASSERT_NE(dialog, nullptr);
    dialog->cmbFontSize->setCurrentText(QStringLiteral("5"));
    dialog->cmdOK_Click();
    EXPECT_EQ(window.lblFontSize->text(), QStringLiteral("5")) << "after the font dialog's OK";

    window.stripMouseDown(Strip::Main, 0); // New
    EXPECT_EQ(window.lblFontSize->text(), QStringLiteral("2"));
    // Runs pending deferred deletions before the window goes out of scope.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(MainWindowLayout, ResizeRuleFitsSurfaceLineAndStatus)
{
    frmMain window;
    struct Row { int w, h, surfaceHeight; };
    // The surface runs from y 60 to the top of the status line, so its height is h - 60 - 17: 253
    // gives 176 and 700 gives 623. Heights of 77 or less give 0, never a negative height.
    const Row rows[] = {{427, 253, 176}, {1024, 700, 623}, {200, 77, 0}, {100, 40, 0}, {0, 0, 0}};
    for (const Row &row : rows) {
        window.resize(row.w, row.h);
        window.show();
        QCoreApplication::processEvents();
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(row.w).arg(row.h).toStdString());
        if (window.width() != row.w || window.height() != row.h)
            continue; // the platform refused the size (a minimum); the rule is checked on the others
        EXPECT_EQ(window.txtMain->geometry(), QRect(0, 60, row.w, row.surfaceHeight));
        EXPECT_EQ(window.Lines[4].line, QLine(0, 32, row.w, 32));
        EXPECT_EQ(window.Lines[5].line, QLine(0, 32, row.w, 32));
        EXPECT_EQ(window.StatusBar->geometry(), QRect(0, row.h - 17, row.w, 17));
        // The strips, the size label and the divider keep fixed positions at every size.
        EXPECT_EQ(window.mainTB->geometry(), QRect(0, 0, 128, 32));
        EXPECT_EQ(window.divTB->geometry(), QRect(156, 40, 48, 16));
        EXPECT_EQ(window.lblFontSize->geometry(), QRect(64, 36, 45, 21));
        EXPECT_EQ(window.Lines[6].line, QLine(148, 32, 148, 60));
    }
}

TEST(StatusHelp, MovesPrintTheButtonsTextAndNothingElseClearsIt)
{
    frmMain window;
    window.show();
    EXPECT_EQ(window.StatusBar->text(), QString());
    // x 33 falls on the font strip's italic button, and x 47 on the div strip's right button.
    moveOver(window.fontTB, 33);
    EXPECT_EQ(window.StatusBar->text(), QStringLiteral("斜体：選択されている部分を斜体にします"));
    moveOver(window.divTB, 47);
    EXPECT_EQ(window.StatusBar->text(), QStringLiteral("右寄せ：選択されている行を右寄せにします"));
    // Leaving for the surface keeps the text.
    QTest::mouseMove(window.txtMain->viewport(), QPoint(10, 10));
    EXPECT_EQ(window.StatusBar->text(), QStringLiteral("右寄せ：選択されている行を右寄せにします"));
    // Dragged off with a button held: an index with an empty cell or no cell leaves it blank.
    window.stripMouseMove(Strip::Div, 7);
    EXPECT_EQ(window.StatusBar->text(), QString());
    window.stripMouseMove(Strip::Main, -40);
    EXPECT_EQ(window.StatusBar->text(), QString());
    window.stripMouseMove(Strip::Main, 0);
    EXPECT_EQ(window.StatusBar->text(), QStringLiteral("新規作成：新しい文章を作成します"));
}

TEST(Splash, OpensTheMaximisedMainWindowAfterItsTick)
{
    auto *splash = new frmOpening;
    splash->show();
    // The splash is 248 by 135 and frameless.
    EXPECT_EQ(splash->size(), QSize(248, 135));
    EXPECT_TRUE(splash->windowFlags() & Qt::FramelessWindowHint);
    QPointer<frmOpening> alive(splash);
    QSignalSpy opened(splash, &frmOpening::mainWindowOpened);
    // No main window may open within 2.5 seconds, but one must open within the next 2 seconds.
    QTest::qWait(2500);
    EXPECT_EQ(opened.count(), 0);
    ASSERT_TRUE(opened.wait(2000));
    auto *main = qobject_cast<frmMain *>(opened.at(0).at(0).value<QWidget *>());
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(main->windowState() & Qt::WindowMaximized);
    // Flushing deferred deletions must destroy the splash, so it has scheduled its own deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    main->close();
}

TEST(StripDispatch, AnyMouseButtonRunsTheCommandOnThePress)
{
    frmMain window;
    window.show();
    window.txtMain->setText(QStringLiteral("abc"));
    window.txtMain->setSelStart(0);
    window.txtMain->setSelLength(3);
    struct Row { Qt::MouseButton button; Qt::KeyboardModifiers modifiers; int y; };
    // Presses at y 0, 2, 16 and 30, with the left, right or middle button and any modifier, must
    // each toggle bold on the press.
    const Row rows[] = {
        {Qt::LeftButton, {}, 2}, {Qt::RightButton, Qt::ShiftModifier, 30},
        {Qt::MiddleButton, Qt::ControlModifier, 16}, {Qt::LeftButton, Qt::AltModifier, 0},
    };
    bool bold = false;
    for (const Row &row : rows) {
        QTest::mousePress(window.fontTB, row.button, row.modifiers, QPoint(5, row.y));
        bold = !bold;
        EXPECT_EQ(window.txtMain->SelBold(), bold) << "pressed " << row.button;
        QTest::mouseRelease(window.fontTB, row.button, row.modifiers, QPoint(5, row.y));
        EXPECT_EQ(window.txtMain->SelBold(), bold) << "the release runs nothing";
        // The press says what it did, for a screen reader; the release adds nothing.
        EXPECT_EQ(window.StatusBar->text(), bold ? QStringLiteral("太字 オン") : QStringLiteral("太字 オフ"));
    }
    // Centre writes 2 and right writes 1.
    QTest::mousePress(window.divTB, Qt::LeftButton, {}, QPoint(16, 8));
    // The div strip is 48 pixels wide with three buttons of 16 each, so x 16 falls on the centre
    // button and x 47 on the right one.
    EXPECT_EQ(window.txtMain->SelAlignment(), 2);
    QTest::mousePress(window.divTB, Qt::LeftButton, {}, QPoint(47, 8));
    EXPECT_EQ(window.txtMain->SelAlignment(), 1);
}
