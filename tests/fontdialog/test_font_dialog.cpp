// The font option dialog over a bare surface: load, the colour button, OK and closing, and its
// one instance.
#include "FontDialogTest.h"
#include "model/CharModel.h"
#include "editor/ColorPreview.h"
#include "editor/frmFont.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QWindow>
#include <gtest/gtest.h>

using namespace tolva;
using namespace tolva::testing;

TEST_F(FontDialog, WindowAndControlsKeepTheirDesignedPlacesAndTexts)
{
    frmFont *dialog = open(0, 1);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Font Option"));
    EXPECT_EQ(dialog->size(), QSize(292, 160));
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize()) << "fixed size";
    EXPECT_FALSE(dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(dialog->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(dialog->parentWidget(), nullptr) << "no owner window";

    // Each row gives a control, the container it must sit in, its rectangle in that container's
    // coordinates, and the caption it must show; a null text skips the caption check.
    struct Row { QWidget *widget; QWidget *container; QRect place; const char16_t *text; };
    const Row rows[] = {
        {dialog->Frame1, dialog, {8, 8, 189, 45}, u"フォント"},
        {dialog->cmbFont, dialog->Frame1, {8, 16, 173, 20}, nullptr},
        {dialog->Frame2, dialog, {8, 60, 189, 41}, u"色"},
        {dialog->txtColor, dialog->Frame2, {8, 16, 129, 17}, nullptr},
        {dialog->cmdColor, dialog->Frame2, {140, 12, 41, 21}, u"変更..."},
        {dialog->Frame3, dialog, {8, 108, 189, 45}, u"サイズ"},
        {dialog->cmbFontSize, dialog->Frame3, {12, 16, 165, 20}, nullptr},
        {dialog->cmdOK, dialog, {208, 4, 77, 25}, u"OK"},
        {dialog->cmdCancel, dialog, {208, 32, 77, 25}, u"キャンセル"},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(row.widget->parentWidget(), row.container) << row.widget->metaObject()->className();
        EXPECT_EQ(row.widget->geometry(), row.place) << row.widget->metaObject()->className();
        if (!row.text)
            continue;
        const QString expected = QString::fromUtf16(row.text);
        // Captions are read through title() for group boxes and text() for push buttons; any other
        // widget type has only its parent and geometry checked.
        if (auto *frame = qobject_cast<QGroupBox *>(row.widget)) {
            EXPECT_EQ(frame->title(), expected);
        } else if (auto *button = qobject_cast<QPushButton *>(row.widget)) {
            EXPECT_EQ(button->text(), expected);
        }
    }
    EXPECT_TRUE(dialog->cmdOK->isDefault());
    EXPECT_TRUE(dialog->cmbFont->isEditable());
    EXPECT_FALSE(dialog->cmbFontSize->isEditable());
    QStringList sizes;
    for (int i = 0; i < dialog->cmbFontSize->count(); ++i)
        sizes << dialog->cmbFontSize->itemText(i);
    // The size list holds the seven steps "1" to "7", and a non-editable combo means no other size
    // can be typed in.
    EXPECT_EQ(sizes, (QStringList{"1", "2", "3", "4", "5", "6", "7"}));

    // The focus starts on the colour button and Tab walks the screen's reading order: the frames
    // from top to bottom, each from left to right, then the buttons.
    QApplication::setActiveWindow(dialog);
    EXPECT_EQ(QApplication::focusWidget(), dialog->cmdColor);
    const QWidget *order[] = {dialog->cmbFontSize, dialog->cmdOK, dialog->cmdCancel,
                              dialog->cmbFont, dialog->txtColor, dialog->cmdColor};
    // Each Tab goes to whichever widget holds the focus at that moment, so the six steps follow
    // one full cycle that ends back on cmdColor, where it began.
    for (const QWidget *expected : order) {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &tab);
        EXPECT_EQ(QApplication::focusWidget(), expected) << expected->metaObject()->className();
    }
}

TEST_F(FontDialog, LoadShowsTheSelectionsFaceColourAndNearestSize)
{
    struct Row { double points; const char *shown; };
    // A step n stands for n+7 points, so 3 is 10 points and 7 is 14. Sizes between steps are
    // pinned case by case (10.5 shows 3, 11.5 and 12.5 show 5). Anything under 8 or over 14
    // selects no step, even 7.4, which is within a point of step 1.
    const Row rows[] = {
        {10, "3"}, {9, "2"}, {14, "7"}, {8, "1"}, {10.5, "3"}, {11.5, "5"}, {12.5, "5"},
        {20, ""}, {6, ""}, {7.4, ""}, // beyond the list: no size selected
    };
    for (const Row &row : rows) {
        format(0, 3, 0x0000FF, QStringLiteral("Serif"), row.points);
        frmFont *dialog = open(0, 3);
        EXPECT_EQ(shownSize(*dialog), QString::fromLatin1(row.shown)) << row.points;
        EXPECT_EQ(dialog->cmbFont->currentText(), QStringLiteral("Serif"));
        EXPECT_EQ(dialog->txtColor->color(), 0x0000FF);
        EXPECT_FALSE(dialog->fontsLoaded());
        // Loading leaves the family list empty. Only the first focus on cmbFont fills it, as the
        // reopening test shows by calling cmbFont_GotFocus.
        EXPECT_EQ(dialog->cmbFont->count(), 0) << "the list fills at the first focus only";
        // Cancelling closes the single instance so the next pass loads afresh. Reopening while the
        // dialog is still open would return it with its old values.
        dialog->cmdCancel_Click();
    }
}

TEST_F(FontDialog, MixedSelectionOpensEmptyAndOkKeepsWhatWasMixed)
{
    format(0, 2, 0x0000FF, QStringLiteral("Serif"), 20);
    format(2, 2, 0x00FF00, QStringLiteral("Sans"), 10);
    // Characters 0-1 and 2-3 differ in colour, face and size, so no value is shared: no size
    // index, an empty face and no colour.
    frmFont *dialog = open(0, 4);
    EXPECT_EQ(dialog->cmbFontSize->currentIndex(), -1);
    EXPECT_EQ(dialog->cmbFont->currentText(), QString());
    EXPECT_FALSE(dialog->txtColor->color().has_value());
    dialog->cmdOK_Click();
    // One character inside each run is checked, showing that OK with empty controls left each run
    // its own attributes.
    select(host.box, 0, 1);
    EXPECT_EQ(host.box.SelColor(), 0x0000FF);
    EXPECT_EQ(host.box.SelFontName(), QStringLiteral("Serif"));
    EXPECT_EQ(host.box.SelFontSize(), 20);
    select(host.box, 3, 1);
    EXPECT_EQ(host.box.SelColor(), 0x00FF00);
    EXPECT_EQ(host.box.SelFontName(), QStringLiteral("Sans"));
    EXPECT_EQ(host.box.SelFontSize(), 10);
}

TEST_F(FontDialog, OkGivesNPlusSevenPointsWhateverTheBaseSizeSetting)
{
    struct Row { std::optional<QString> setting; const char *chosen; double points; };
    const Row rows[] = {
        {QStringLiteral("9"), "3", 10}, // the start-up setting
        {QStringLiteral("9"), "7", 14},
        {QStringLiteral("9"), "1", 8},
        {std::nullopt, "2", 9},
        {QStringLiteral("12"), "5", 12},
        {QStringLiteral("big"), "4", 11},
    };
    for (const Row &row : rows) {
        // The whole text is first set to 5.5 points and then the first three characters are
        // restyled, so characters 3-5 reveal whether OK wrote past the selection.
        format(0, 6, kBlack, QStringLiteral("Serif"), 5.5);
        format(0, 3, 0x336699, QStringLiteral("Serif"), 20);
        frmFont *dialog = open(0, 3);
        dialog->cmbFontSize->setCurrentText(QString::fromLatin1(row.chosen));
        // The setting changes after opening and before OK, and the result stays n+7 for a removed
        // value, for "12" and for the non-number "big". For example step 5 gives 12 and step 2
        // gives 9.
        setBaseSetting(row.setting);
        dialog->cmdOK_Click();
        select(host.box, 0, 3);
        EXPECT_EQ(host.box.SelFontSize(), row.points) << row.chosen << " " << row.setting.value_or(QStringLiteral("-")).toStdString();
        EXPECT_EQ(host.box.SelColor(), 0x336699);
        EXPECT_EQ(host.box.SelFontName(), QStringLiteral("Serif"));
        select(host.box, 3, 3);
        EXPECT_EQ(host.box.SelFontSize(), 5.5) << "outside the selection";
    }
}

// Sizes between the steps (pasted from a word processor) show as their nearest step and keep
// their points; OK with nothing changed is no edit at all, however often it is pressed.
TEST_F(FontDialog, OkWithNothingChangedNeverChangesTheText)
{
    for (const double points : {9.0, 10.0, 10.5, 11.5, 14.0, 20.0}) {
        format(0, 3, 0x336699, QStringLiteral("Serif"), points);
        // Clearing the flag and the undo stacks makes isModified and isUndoAvailable below report
        // only what the three OK presses did.
        host.box.document()->setModified(false);
        host.box.document()->clearUndoRedoStacks();
        for (int press = 0; press < 3; ++press) {
            // Each press opens a new dialog. After the first OK, a size between steps such as 10.5
            // must still read as 10.5, not as the step it showed.
            open(0, 3)->cmdOK_Click();
            // Flushes the deletion of the dialog just closed, so each of the three presses works
            // on a dialog of its own.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        select(host.box, 0, 3);
        EXPECT_EQ(host.box.SelFontSize(), points);
        EXPECT_EQ(host.box.SelColor(), 0x336699);
        EXPECT_EQ(host.box.SelFontName(), QStringLiteral("Serif"));
        EXPECT_FALSE(host.box.document()->isModified()) << points;
        EXPECT_FALSE(host.box.document()->isUndoAvailable()) << points;
    }
    // Only what was changed is written: the colour alone leaves a size between the steps alone.
    format(0, 3, kBlack, QStringLiteral("Serif"), 10.5);
    frmFont *dialog = open(0, 3);
    dialog->txtColor->setColor(0x0000FF);
    dialog->cmdOK_Click();
    EXPECT_EQ(host.box.SelColor(), 0x0000FF);
    EXPECT_EQ(host.box.SelFontSize(), 10.5);
}

TEST_F(FontDialog, OkAppliesToTheSelectionAtTheMomentOfOkAndClosesFirst)
{
    frmFont *dialog = open(0, 3);
    dialog->cmbFont->setEditText(QStringLiteral("No Such Face 42"));
    dialog->txtColor->setColor(0x0000FF);
    dialog->cmbFontSize->setCurrentText(QStringLiteral("5"));

    select(host.box, 3, 3); // the user selects other text in the main window meanwhile
    bool visibleWhileWriting = true;
    // The dialog is the context object, so the connection ends when it is destroyed. The lambda
    // records whether the dialog was visible at the moment each change is written.
    QObject::connect(host.box.document(), &QTextDocument::contentsChanged, dialog,
                     [&] { visibleWhileWriting = dialog->isVisible(); });
    dialog->cmdOK_Click();
    EXPECT_FALSE(visibleWhileWriting) << "closed before writing";
    EXPECT_EQ(frmFont::openInstance(), nullptr);

    EXPECT_EQ(host.box.SelFontName(), QStringLiteral("No Such Face 42")) << "a typed name goes as it is";
    EXPECT_EQ(host.box.SelColor(), 0x0000FF);
    // Step 5 gives 12 points on characters 3-5, the selection at OK. Characters 0-2, which were
    // selected at opening, keep black and 9 points.
    EXPECT_EQ(host.box.SelFontSize(), 12);
    select(host.box, 0, 3);
    EXPECT_EQ(host.box.SelColor(), kBlack);
    EXPECT_EQ(host.box.SelFontSize(), 9);
}

// Face, colour and size land as one change: one layout of the selection, one undo step.
TEST_F(FontDialog, OkIsOneEditThatOneUndoTakesBack)
{
    format(0, 6, 0x336699, QStringLiteral("Serif"), 12);
    host.box.document()->clearUndoRedoStacks();
    frmFont *dialog = open(0, 4);
    dialog->cmbFont->setEditText(QStringLiteral("Sans"));
    dialog->txtColor->setColor(0x0000FF);
    dialog->cmbFontSize->setCurrentText(QStringLiteral("6"));
    int changes = 0;
    // contentsChanged fires once for face, colour and size together, which shows the three were
    // written as a single edit.
    QObject::connect(host.box.document(), &QTextDocument::contentsChanged, [&changes] { ++changes; });
    dialog->cmdOK_Click();
    EXPECT_EQ(changes, 1);
    select(host.box, 0, 4);
    ASSERT_EQ(host.box.SelFontName(), QStringLiteral("Sans"));

    // A single undo must bring back Serif, the colour and 12 points on all six characters and
    // leave nothing more to undo, so OK pushed exactly one step.
    host.box.document()->undo();
    select(host.box, 0, 6);
    EXPECT_EQ(host.box.SelFontName(), QStringLiteral("Serif"));
    EXPECT_EQ(host.box.SelColor(), 0x336699);
    EXPECT_EQ(host.box.SelFontSize(), 12);
    EXPECT_FALSE(host.box.document()->isUndoAvailable());
}

TEST_F(FontDialog, EmptyNameAndNoSizeLeaveFaceAndSizeAsTheyAre)
{
    format(0, 3, kBlack, QStringLiteral("Serif"), 20);
    frmFont *dialog = open(0, 3);
    // 20 points lies beyond the list, so no step is selected. Clearing the face as well leaves
    // colour as the only attribute OK may write.
    ASSERT_EQ(dialog->cmbFontSize->currentIndex(), -1);
    dialog->cmbFont->setEditText(QString());
    dialog->txtColor->setColor(0x00FF00);
    dialog->cmdOK_Click();
    EXPECT_EQ(host.box.SelFontName(), QStringLiteral("Serif"));
    EXPECT_EQ(host.box.SelFontSize(), 20);
    EXPECT_EQ(host.box.SelColor(), 0x00FF00);
}

TEST_F(FontDialog, CancelAndTheCloseButtonChangeNothing)
{
    // Both ways of dismissing run over freshly formatted text with all three controls changed.
    // Neither may apply anything or leave an instance open.
    for (bool viaCloseButton : {false, true}) {
        format(0, 3, 0x0000FF, QStringLiteral("Serif"), 10);
        frmFont *dialog = open(0, 3);
        dialog->cmbFont->setEditText(QStringLiteral("Sans"));
        dialog->txtColor->setColor(0x00FF00);
        dialog->cmbFontSize->setCurrentText(QStringLiteral("7"));
        if (viaCloseButton)
            dialog->close();
        else
            dialog->cmdCancel->click();
        EXPECT_EQ(frmFont::openInstance(), nullptr);
        EXPECT_EQ(host.box.SelFontName(), QStringLiteral("Serif"));
        EXPECT_EQ(host.box.SelColor(), 0x0000FF);
        EXPECT_EQ(host.box.SelFontSize(), 10);
    }
}

TEST_F(FontDialog, EnterInTheFontBoxPressesOk)
{
    const QPointer<frmFont> dialog = open(0, 3);
    QApplication::setActiveWindow(dialog);
    // Puts the keyboard focus in the editable combo, so the Return below reaches it as if the user
    // pressed it while typing.
    dialog->cmbFont->setFocus(Qt::MouseFocusReason);
    dialog->cmbFont->setEditText(QStringLiteral("Typed Face"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(QApplication::focusWidget(), &enter);
    EXPECT_EQ(frmFont::openInstance(), nullptr);
    EXPECT_EQ(host.box.SelFontName(), QStringLiteral("Typed Face"));
    // The QPointer becomes null once the dialog is deleted. It still holds here because deletion
    // waits for the event loop, which lets the list be inspected after closing.
    ASSERT_TRUE(dialog) << "closed dialogs go at the next event loop pass";
    // An editable QComboBox can insert the typed text as an item on Return; -1 shows the name went
    // to the text box and not into the list.
    EXPECT_EQ(dialog->cmbFont->findText(QStringLiteral("Typed Face")), -1) << "a typed name joins no list";
}

TEST_F(FontDialog, EscapeClosesLikeCancelAndEnterOnTheColourButtonPressesOk)
{
    format(0, 3, 0x0000FF, QStringLiteral("Serif"), 10);
    frmFont *dialog = open(0, 3);
    QApplication::setActiveWindow(dialog);
    dialog->txtColor->setColor(0x00FF00);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // The focus is on cmdColor at this point, so Escape reaches the dialog from there and must
    // drop the colour already set in the preview.
    QApplication::sendEvent(QApplication::focusWidget(), &escape);
    EXPECT_EQ(frmFont::openInstance(), nullptr);
    EXPECT_EQ(host.box.SelColor(), 0x0000FF) << "nothing applied";

    // The deleted dialog's pointer is replaced by the new instance and the old object is not
    // touched again.
    dialog = open(0, 3);
    QApplication::setActiveWindow(dialog);
    dialog->txtColor->setColor(0x00FF00);
    ASSERT_EQ(QApplication::focusWidget(), dialog->cmdColor);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Return on cmdColor must trigger the default OK button, not the colour button itself, so the
    // scripted chooser records no call.
    QApplication::sendEvent(QApplication::focusWidget(), &enter);
    EXPECT_EQ(dialogs.colorCalls, 0) << "Enter opens no chooser";
    EXPECT_EQ(frmFont::openInstance(), nullptr);
    EXPECT_EQ(host.box.SelColor(), 0x00FF00) << "OK applied the colour";
}

TEST_F(FontDialog, AfterTheChooserTheFocusIsBackOnTheColourButtonAndThePreviewShowsItsFocus)
{
    frmFont *dialog = open(0, 3);
    QApplication::setActiveWindow(dialog);
    // A grab taken before giving focus and one taken after must differ, which proves that txtColor
    // paints its focus.
    const QImage unfocused = dialog->txtColor->grab().toImage();
    dialog->txtColor->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(dialog->txtColor->hasFocus());
    EXPECT_NE(dialog->txtColor->grab().toImage(), unfocused) << "the preview shows that it has the focus";

    dialogs.colorAnswer = 0xFF0000;
    // The scripted chooser answers 0xFF0000. Afterwards both the focus and the active window must
    // be back on the dialog, on cmdColor.
    dialog->cmdColor->click();
    EXPECT_EQ(dialog->txtColor->color(), 0xFF0000);
    EXPECT_EQ(QApplication::focusWidget(), dialog->cmdColor);
    EXPECT_EQ(QApplication::activeWindow(), dialog);
}

TEST_F(FontDialog, OpeningAgainShowsTheSameDialogWithoutReloading)
{
    format(0, 3, kBlack, QStringLiteral("Serif"), 10);
    frmFont *dialog = open(0, 3);
    // Calling the focus handler directly fills the family list, so its count can be compared after
    // the second open.
    dialog->cmbFont_GotFocus();
    const int families = dialog->cmbFont->count();
    dialog->cmbFont->setEditText(QStringLiteral("Typed"));
    dialog->txtColor->setColor(0x00FF00);
    dialog->cmbFontSize->setCurrentText(QStringLiteral("6"));

    format(3, 3, 0x0000FF, QStringLiteral("Sans"), 14);
    // Opening over another selection while the dialog is shown returns the same instance. It keeps
    // the user's unapplied edits instead of loading Sans, 0x0000FF and 14 points.
    EXPECT_EQ(open(3, 3), dialog);
    EXPECT_EQ(dialog->cmbFont->currentText(), QStringLiteral("Typed"));
    EXPECT_EQ(dialog->txtColor->color(), 0x00FF00);
    EXPECT_EQ(shownSize(*dialog), QStringLiteral("6"));
    EXPECT_TRUE(dialog->fontsLoaded());
    EXPECT_EQ(dialog->cmbFont->count(), families);
    EXPECT_EQ(dialog->cmbFontSize->count(), 7);

    // Closed, it loads afresh from the selection of that moment, with an empty font list.
    dialog->cmdCancel_Click();
    frmFont *again = open(3, 3);
    EXPECT_EQ(again->cmbFont->currentText(), QStringLiteral("Sans"));
    EXPECT_EQ(again->txtColor->color(), 0x0000FF);
    // After Cancel, a new open reads the selection at that moment, so 14 points shows as step 7.
    EXPECT_EQ(shownSize(*again), QStringLiteral("7"));
    EXPECT_FALSE(again->fontsLoaded());
    EXPECT_EQ(again->cmbFont->count(), 0);
}

TEST_F(FontDialog, ColourButtonOpensOnBlackAndKeepsThePreviewOnCancel)
{
    format(0, 3, 0x0000FF, QStringLiteral("Serif"), 10);
    frmFont *dialog = open(0, 3);
    ASSERT_EQ(dialog->txtColor->color(), 0x0000FF);

    // A nullopt answer makes the chooser return nothing. The chooser is offered black even though
    // the preview shows 0x0000FF, it is owned by the dialog, and the preview keeps its colour.
    dialogs.colorAnswer = std::nullopt;
    dialog->cmdColor->click();
    EXPECT_EQ(dialogs.colorCalls, 1);
    EXPECT_EQ(dialogs.colorOffered, kBlack);
    EXPECT_EQ(dialogs.colorOwner, dialog);
    EXPECT_EQ(dialog->txtColor->color(), 0x0000FF);

    dialogs.colorAnswer = 0x00FF00;
    dialog->cmdColor->click();
    EXPECT_EQ(dialogs.colorOffered, kBlack);
    EXPECT_EQ(dialog->txtColor->color(), 0x00FF00);
    // The preview paints its Window role in the chosen colour, and 0x00FF00 shows as QColor(0,
    // 255, 0).
    EXPECT_EQ(dialog->txtColor->palette().color(QPalette::Window), QColor(0, 255, 0));
    EXPECT_EQ(host.box.SelColor(), 0x0000FF) << "nothing is applied before OK";
}

TEST_F(FontDialog, WithTheMainWindowGoneOkOnlyCloses)
{
    auto *mainWindow = new TestHost;
    mainWindow->box.setText(QStringLiteral("abc"));
    select(mainWindow->box, 0, 3);
    frmFont *dialog = frmFont::showFor(&mainWindow->box);
    // The box the dialog was opened for is destroyed before OK, so OK has only to close the dialog
    // without writing anywhere.
    delete mainWindow;
    dialog->cmbFontSize->setCurrentText(QStringLiteral("5"));
    dialog->cmdOK_Click();
    EXPECT_EQ(frmFont::openInstance(), nullptr);
}

TEST_F(FontDialog, TheDialogKeepsTheProgramRunningOnItsOwn)
{
    // What makes the program end only when its last window closes: the ownerless dialog is a
    // primary window that counts for quitting, like the main window.
    frmFont *dialog = open(0, 3);
    ASSERT_NE(dialog->windowHandle(), nullptr);
    EXPECT_TRUE(dialog->isWindow());
    EXPECT_EQ(dialog->windowHandle()->transientParent(), nullptr);
    EXPECT_TRUE(dialog->testAttribute(Qt::WA_QuitOnClose));
}

TEST_F(FontDialog, ControlsGrowToHoldTheirTextAtALargeDesktopFont)
{
    const QFont desktop = QApplication::font();
    for (const int points : {12, 16}) {
        QFont large = desktop;
        large.setPointSize(points);
        // The dialog is built under a 12- and then a 16-point application font. The desktop font
        // is restored after the loop, so later tests see the usual size.
        QApplication::setFont(large);
        frmFont *dialog = open(0, 1);
        for (const QPushButton *button : dialog->findChildren<QPushButton *>()) {
            // The text must be strictly narrower than the button, which leaves room for its frame;
            // heights only need to fit.
            EXPECT_LT(button->fontMetrics().horizontalAdvance(button->text()), button->width())
                << points << " pt: " << button->text().toStdString();
            EXPECT_LE(button->fontMetrics().height(), button->height()) << points << " pt";
        }
        for (const QComboBox *box : {dialog->cmbFont, dialog->cmbFontSize})
            EXPECT_LE(box->fontMetrics().height(), box->height()) << points << " pt";
        for (const QWidget *control : {static_cast<QWidget *>(dialog->Frame1), static_cast<QWidget *>(dialog->Frame2),
                                       static_cast<QWidget *>(dialog->Frame3), static_cast<QWidget *>(dialog->cmdOK),
                                       static_cast<QWidget *>(dialog->cmdCancel), static_cast<QWidget *>(dialog->cmdColor),
                                       static_cast<QWidget *>(dialog->cmbFont), static_cast<QWidget *>(dialog->txtColor)}) {
            // Each control must still lie wholly inside its parent's rectangle after growing, so
            // containers have to widen together with what they hold.
            EXPECT_TRUE(control->parentWidget()->rect().contains(control->geometry()))
                << points << " pt: " << control->metaObject()->className() << " stays inside its container";
        }
        dialog->close();
        // Deletes this dialog before the next size, so the next open builds a new one under the
        // larger font instead of returning this instance.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QApplication::setFont(desktop);
}
