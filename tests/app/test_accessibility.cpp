// What a screen reader and the keyboard reach in the main window: the strips' buttons as named push
// buttons that press like the mouse, the status line, the surface and the size label; F6 through the
// strips, arrows, Space, Enter and Escape in them.
#include "app/StatusLine.h"
#include "app/ToolStrip.h"
#include "app/frmMain.h"
#include "editor/RichTextBox.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace tolva;

namespace {

// Shows and activates the main window and waits until it is active, which focus and key tests
// need. A failed wait records a failure, but the test still runs.
struct ShownWindow {
    frmMain window;
    ShownWindow()
    {
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

// Searches the accessible children of each strip in turn by name. Returns the first match or null,
// so a name that two strips share only finds the earlier strip's button.
QAccessibleInterface *buttonNamed(frmMain &window, const QString &name)
{
    for (int s = 0; s < kStripCount; ++s) {
        QAccessibleInterface *strip = QAccessible::queryAccessibleInterface(window.strip(Strip(s)));
        for (int i = 0; i < strip->childCount(); ++i) {
            if (strip->child(i)->text(QAccessible::Name) == name)
                return strip->child(i);
        }
    }
    return nullptr;
}

} // namespace

// Six strips' buttons are checked one by one. The Link strip appears only in the strip names
// below.
TEST(ScreenReader, EachStripIsAToolBarOfNamedPushButtons)
{
    frmMain window;
    struct Row { Strip strip; QStringList names; };
    const Row rows[] = {
        {Strip::Main, {u"新規作成"_qs, u"開く"_qs, u"保存"_qs, u"出力"_qs}},
        {Strip::Font, {u"太字"_qs, u"斜体"_qs, u"下線"_qs, u"取消線"_qs, u"フォント設定"_qs}},
        {Strip::Page, {u"背景色"_qs, u"タイトル"_qs}},
        {Strip::FontSize, {u"フォントを大きくします"_qs, u"フォントを小さくします"_qs}},
        {Strip::Div, {u"左寄せ"_qs, u"中央寄せ"_qs, u"右寄せ"_qs}},
        {Strip::Other, {u"バージョン情報を表示します"_qs}},
    };
    for (const Row &row : rows) {
        ToolStrip *strip = window.strip(row.strip);
        QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(strip);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->role(), QAccessible::ToolBar);
        // The count must match exactly, so a missing or extra button stops the check; the strip
        // number is printed when it fails.
        ASSERT_EQ(bar->childCount(), row.names.size()) << int(row.strip);
        for (int i = 0; i < bar->childCount(); ++i) {
            QAccessibleInterface *button = bar->child(i);
            EXPECT_EQ(button->role(), QAccessible::PushButton);
            EXPECT_EQ(button->text(QAccessible::Name), row.names[i]);
            EXPECT_EQ(bar->indexOfChild(button), i);
            EXPECT_EQ(button->parent(), bar);
            // Only sizes are compared, because rect() is in screen coordinates and buttonRect is
            // local to the strip.
            EXPECT_EQ(button->rect().size(), strip->buttonRect(i).size());
            // Hit testing at the button's centre must answer that same button, so childAt agrees
            // with the geometry.
            EXPECT_EQ(bar->childAt(button->rect().center().x(), button->rect().center().y()), button);
            ASSERT_NE(button->actionInterface(), nullptr);
            EXPECT_TRUE(button->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        }
    }
    struct Named { Strip strip; QString name; };
    const Named strips[] = {{Strip::Main, u"ファイル"_qs}, {Strip::Font, u"文字"_qs}, {Strip::Page, u"ページ"_qs},
                            {Strip::FontSize, u"サイズ"_qs}, {Strip::Div, u"配置"_qs}, {Strip::Other, u"ヘルプ"_qs},
                            {Strip::Link, u"リンク・画像・段落"_qs}};
    for (const Named &row : strips)
        EXPECT_EQ(QAccessible::queryAccessibleInterface(window.strip(row.strip))->text(QAccessible::Name), row.name);

    // The font-size button is expected to have an empty description, and each button's key binding
    // comes back as a one-item list.
    struct Described { QString name, description, keys; };
    const Described described[] = {
        {u"太字"_qs, u"選択されている部分を太字にします"_qs, u"Ctrl+B"_qs},
        {u"出力"_qs, u"現在の文章をHTMLファイルに書き出します"_qs, u"Ctrl+Shift+H"_qs},
        {u"フォントを大きくします"_qs, QString(), u"Ctrl+]"_qs},
    };
    for (const Described &row : described) {
        QAccessibleInterface *button = buttonNamed(window, row.name);
        ASSERT_NE(button, nullptr) << row.name.toStdString();
        EXPECT_EQ(button->text(QAccessible::Description), row.description);
        EXPECT_EQ(button->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
                  QStringList{row.keys});
    }
}

TEST(ScreenReader, PressActionRunsWhatAMousePressRuns)
{
    ShownWindow shown;
    frmMain &window = shown.window;
    window.txtMain->setText(QStringLiteral("abc"));
    window.txtMain->setSelStart(0);
    window.txtMain->setSelLength(3);
    QSignalSpy presses(window.fontTB, &ToolStrip::MouseDown);

    QAccessibleInterface *bold = buttonNamed(window, QStringLiteral("太字"));
    ASSERT_NE(bold, nullptr);
    // The accessible press is queued. MouseDown fires only once the event loop runs, with index 0,
    // and bold turns on.
    bold->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(presses.size(), 0) << "the press waits for the event loop, as a click does";
    EXPECT_TRUE(QTest::qWaitFor([&presses] { return presses.size() == 1; }, 5000));
    EXPECT_EQ(presses.at(0).at(0).toInt(), 0);
    EXPECT_EQ(window.txtMain->SelBold(), std::optional<bool>(true));

    // A real click at (16,16) must emit the same arguments as the accessible press. Bold then
    // toggles back off, so both paths run one command.
    QTest::mouseClick(window.fontTB, Qt::LeftButton, {}, QPoint(16, 16));
    ASSERT_EQ(presses.size(), 2);
    EXPECT_EQ(presses.at(1), presses.at(0));
    EXPECT_EQ(window.txtMain->SelBold(), std::optional<bool>(false));
}

TEST(ScreenReader, StatusSurfaceAndSizeLabelAreNamed)
{
    ShownWindow shown; // Qt looks for labels among the shown widgets only
    frmMain &window = shown.window;
    QAccessibleInterface *status = QAccessible::queryAccessibleInterface(window.StatusBar);
    EXPECT_EQ(status->role(), QAccessible::StatusBar);
    // Putting the italic button's help in the status line shows that the status bar's accessible
    // name follows its text and is empty once cleared.
    window.stripMouseMove(Strip::Font, 1);
    EXPECT_EQ(status->text(QAccessible::Name), QStringLiteral("斜体：選択されている部分を斜体にします"));
    window.StatusBar->clear();
    EXPECT_EQ(status->text(QAccessible::Name), QString());

    EXPECT_EQ(QAccessible::queryAccessibleInterface(window.txtMain)->text(QAccessible::Name), QStringLiteral("本文"));

    QAccessibleInterface *size = QAccessible::queryAccessibleInterface(window.lblFontSize);
    // The name is Label1's text, through the label relation checked below. The description carries
    // the current value.
    EXPECT_EQ(size->text(QAccessible::Name), QStringLiteral("Font Size"));
    window.setSizeLabel(QStringLiteral("5"));
    EXPECT_EQ(size->text(QAccessible::Description), QStringLiteral("5"));
    const auto labels = size->relations(QAccessible::Label); // its label, which AT-SPI reads as labelled-by
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.at(0).first->object(), window.Label1);
}

// Qt 6.4 has no announcement: a format command says what it did in the status bar, whose name a
// screen reader hears change (the events themselves: tests/e2e/test_screen_reader.sh); the size
// label's value is its description, which changes with it.
TEST(ScreenReader, FormatCommandsAnnounceTheirResultInTheStatusBar)
{
    ShownWindow shown;
    frmMain &window = shown.window;
    window.txtMain->setText(QStringLiteral("abc"));
    window.txtMain->setSelStart(0);
    window.txtMain->setSelLength(3);
    // Focus goes to the surface so the shortcuts reach it. All three characters stay selected, so
    // each toggle formats them.
    window.txtMain->setFocus();
    QAccessibleInterface *status = QAccessible::queryAccessibleInterface(window.StatusBar);

    const struct {
        QKeyCombination keys;
        QString announced;
    } rows[] = {
        {Qt::CTRL | Qt::Key_B, QStringLiteral("太字 オン")},
        {Qt::CTRL | Qt::Key_B, QStringLiteral("太字 オフ")},
        {Qt::CTRL | Qt::Key_I, QStringLiteral("斜体 オン")},
        {Qt::CTRL | Qt::Key_U, QStringLiteral("下線 オン")},
        {Qt::CTRL | Qt::Key_E, QStringLiteral("中央揃え")},
        {Qt::CTRL | Qt::Key_R, QStringLiteral("右揃え")},
        {Qt::CTRL | Qt::Key_L, QStringLiteral("左揃え")},
    };
    // Each key must be announced at once, with no turn of the event loop in between.
    for (const auto &row : rows) {
        QTest::keyClick(window.txtMain, row.keys.key(), row.keys.keyboardModifiers());
        EXPECT_EQ(status->text(QAccessible::Name), row.announced);
    }

    window.StatusBar->clear();
    emit window.strip(Strip::Font)->MouseDown(3); // 取消線 from the strip, as the mouse presses it
    EXPECT_EQ(status->text(QAccessible::Name), QStringLiteral("取消線 オン"));

    ASSERT_EQ(window.txtMain->SelFontSize(), std::optional<double>(9)); // HTML size 2
    emit window.strip(Strip::FontSize)->MouseDown(0); // bigger
    // One step up from 2 moves the label, the announcement and the label's accessible description
    // to 3 together.
    EXPECT_EQ(window.lblFontSize->text(), QStringLiteral("3"));
    EXPECT_EQ(status->text(QAccessible::Name), QStringLiteral("サイズ 3"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(window.lblFontSize)->text(QAccessible::Description), QStringLiteral("3"));
}

TEST(KeyboardReach, F6GoesThroughTheStripsInReadingOrderAndBack)
{
    ShownWindow shown;
    frmMain &window = shown.window;
    // The F6 order runs main, font, page, other, link, font size and div, then returns to the
    // surface.
    const QList<QWidget *> forward = {window.mainTB, window.fontTB, window.pageTB, window.otherTB, window.linkTB,
                                      window.fontsizeTB, window.divTB, window.txtMain};
    ASSERT_TRUE(window.txtMain->hasFocus());
    for (QWidget *expected : forward) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
        EXPECT_EQ(QApplication::focusWidget(), expected) << expected->metaObject()->className();
    }
    // Shift+F6 walks back from index 6 (divTB) to index 0 (mainTB). The last pass, at i == -1,
    // wraps from mainTB to the surface.
    for (qsizetype i = forward.size() - 2; i >= -1; --i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), i >= 0 ? forward[i] : window.txtMain);
    }
}

TEST(KeyboardReach, ArrowsPickAButtonSpaceAndEnterPressItEscapeReturns)
{
    ShownWindow shown;
    frmMain &window = shown.window;
    ToolStrip *font = window.fontTB;
    QSignalSpy presses(font, &ToolStrip::MouseDown);
    font->setFocus();
    ASSERT_TRUE(font->hasFocus());
    // Focusing the strip makes its first button current, and that button's help shows at once.
    EXPECT_EQ(window.StatusBar->text(), QStringLiteral("太字：選択されている部分を太字にします"));

    struct Row { Qt::Key key; int current; };
    // Left from 0 wraps to 4 and Right from 4 wraps to 0. Down and Up move like Right and Left.
    // End and Home jump to the last and first of the five buttons.
    const Row moves[] = {{Qt::Key_Right, 1}, {Qt::Key_Down, 2}, {Qt::Key_Left, 1}, {Qt::Key_Up, 0},
                         {Qt::Key_Left, 4}, {Qt::Key_Right, 0}, {Qt::Key_End, 4}, {Qt::Key_Home, 0}};
    for (const Row &row : moves) {
        QTest::keyClick(font, row.key);
        EXPECT_EQ(font->currentIndex(), row.current) << row.key;
        // Row 1 of HelpText is the font strip's, so the status line follows the current button.
        EXPECT_EQ(window.StatusBar->text(), window.HelpText[1][row.current]);
    }
    EXPECT_EQ(presses.size(), 0);
    // Right makes italic (index 1) current. Space, Return and keypad Enter must each press it, and
    // takeLast removes each press so the next key is checked on its own.
    QTest::keyClick(font, Qt::Key_Right);
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        QTest::keyClick(font, key);
        ASSERT_FALSE(presses.isEmpty());
        EXPECT_EQ(presses.takeLast().at(0).toInt(), 1) << key;
    }
    QAccessibleInterface *italic = QAccessible::queryAccessibleInterface(font)->child(1);
    // The current button's accessible child reports focus, and the strip names it as its focused
    // child.
    EXPECT_TRUE(italic->state().focused);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(font)->focusChild(), italic);

    // Escape hands focus back to the surface, and the button then reports no focus.
    QTest::keyClick(font, Qt::Key_Escape);
    EXPECT_TRUE(window.txtMain->hasFocus());
    EXPECT_FALSE(italic->state().focused);
}

TEST(KeyboardReach, TheFocusFrameIsDrawnOnTheCurrentButtonOnly)
{
    ShownWindow shown;
    ToolStrip *div = shown.window.divTB;
    const QImage unfocused = div->grab().toImage();
    div->setFocus();
    // One Right moves from button 0 to button 1. Only cell 1 may differ from the unfocused grab,
    // so no frame is left on the former button.
    QTest::keyClick(div, Qt::Key_Right);
    const QImage focused = div->grab().toImage();
    for (int i = 0; i < 3; ++i) {
        const QRect cell = div->buttonRect(i);
        EXPECT_EQ(focused.copy(cell) != unfocused.copy(cell), i == 1) << i;
    }
}

TEST(KeyboardReach, TabStillTypesATab)
{
    ShownWindow shown;
    // Tab is not used to move focus: it is typed into the text, and focus stays on the surface.
    QTest::keyClick(shown.window.txtMain, Qt::Key_Tab);
    EXPECT_TRUE(shown.window.txtMain->hasFocus());
    EXPECT_EQ(shown.window.txtMain->Text(), QStringLiteral("\t"));
}
