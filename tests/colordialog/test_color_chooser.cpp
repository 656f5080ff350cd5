// The colour chooser's contract, on the real QColorDialog answered from a timer.
#include "ModalAnswer.h"
#include "model/CharModel.h"
#include "sysdialogs/QtSystemDialogs.h"
#include "sysdialogs/modColorDlg.h"

#include <QColorDialog>
#include <gtest/gtest.h>

using namespace tolva;
using namespace tolva::testing;

namespace {

// What the dialog showed when it opened, recorded from inside the answering callback before
// anything is changed.
struct Offered {
    QWidget *owner = nullptr;
    QColor current;
    bool allCustomWhite = false;
};

Offered inspect(QColorDialog *dialog)
{
    Offered seen;
    seen.owner = dialog->parentWidget();
    seen.current = dialog->currentColor();
    // The flag starts true and is ANDed with every custom cell, so a single non-white cell makes
    // it false.
    seen.allCustomWhite = true;
    for (int cell = 0; cell < QColorDialog::customCount(); ++cell)
        seen.allCustomWhite = seen.allCustomWhite && QColorDialog::customColor(cell) == QColor(Qt::white);
    return seen;
}

// One call of the real chooser: confirm (with the colour to pick) or cancel; the user also
// defines a custom colour on the way, which must not reach the next call.
struct Call {
    bool result;
    int color;
    Offered offered;
};

Call callChooser(QWidget *owner, int start, std::optional<QColor> pick)
{
    Offered offered;
    ModalAnswer<QColorDialog> answer([&](QColorDialog *dialog) {
        offered = inspect(dialog);
        QColorDialog::setCustomColor(0, Qt::red);
        // These custom colours are set during one call. On the next call, inspect must find every
        // cell white again.
        QColorDialog::setCustomColor(15, QColor(1, 2, 3));
        if (pick) {
            dialog->setCurrentColor(*pick);
            dialog->accept();
        } else {
            // Moving the colour and then cancelling checks that the moved colour does not leak
            // into the result.
            dialog->setCurrentColor(Qt::yellow); // moved, then cancelled
            dialog->reject();
        }
    });
    QtSystemDialogs real;
    int color = start;
    // The colour is passed by reference. It is replaced only on confirm and stays at start on
    // cancel.
    const bool result = real.chooseColor(owner, color);
    // If this fails, the callback never ran, so no chooser was opened and the offered fields are
    // still defaults.
    EXPECT_TRUE(answer.answered());
    return {result, color, offered};
}

} // namespace

TEST(ColorChooser, ConfirmGivesThePlainChosenColourAndCancelKeepsTheStart)
{
    QWidget owner;
    struct Row { int start; std::optional<QColor> pick; bool result; int color; };
    // The value keeps red in the low byte and blue in the high byte. For example, QColor(0x12,
    // 0x34, 0x56) gives 0x563412, and (10, 20, 30) gives 0x1E140A with its alpha of 40 dropped.
    const Row rows[] = {
        {0x0000FF, QColor(0x12, 0x34, 0x56), true, 0x563412},
        {kWhite, QColor(0, 0, 0), true, kBlack},
        {kBlack, QColor(255, 255, 255), true, kWhite},
        {0x123456, std::nullopt, false, 0x123456},
        {kWhite, QColor(10, 20, 30, 40), true, 0x1E140A}, // no alpha in a colour value
    };
    for (const Row &row : rows) {
        const Call call = callChooser(&owner, row.start, row.pick);
        EXPECT_EQ(call.result, row.result) << row.start;
        EXPECT_EQ(call.color, row.color) << row.start;
        EXPECT_EQ(call.offered.owner, &owner);
        // The start value must come back through colorFromValue as the colour already selected
        // when the dialog opens.
        EXPECT_EQ(call.offered.current, colorFromValue(row.start)) << "the start colour is preselected";
        EXPECT_TRUE(call.offered.allCustomWhite) << "custom colours start white on every call";
    }
}

TEST(ColorChooser, ShowColorDialogGoesThroughTheDialogsInForce)
{
    QWidget owner;
    int color = 0x00FF00;
    ModalAnswer<QColorDialog> answer([](QColorDialog *dialog) {
        dialog->setCurrentColor(QColor(0, 0, 255));
        dialog->accept();
    });
    EXPECT_TRUE(ShowColorDialog(&owner, color));
    // Pure blue, QColor(0, 0, 255), puts 255 in the high byte: 0xFF0000.
    EXPECT_EQ(color, 0xFF0000);
}

TEST(ColorChooser, ClosingTheOwnerWhileTheChooserRunsIsACancel)
{
    auto *owner = new QWidget;
    // The owner is deleted while the chooser is open. The call must then report false and leave
    // the colour at its start value.
    ModalAnswer<QColorDialog> answer([owner](QColorDialog *) { delete owner; });
    QtSystemDialogs real;
    int color = 0x445566;
    EXPECT_FALSE(real.chooseColor(owner, color));
    EXPECT_EQ(color, 0x445566);
}
