#include "sysdialogs/QtSystemDialogs.h"

#include "model/CharModel.h"
#include <QColorDialog>
#include <QPointer>

namespace tolva {

namespace {
constexpr int kCustomColorCells = 16;
}

bool QtSystemDialogs::chooseColor(QWidget *owner, int &color)
{
    const int start = color;
    // Custom colours are process-wide in Qt; the user's additions must not carry over to the
    // next call, so every call starts from sixteen white cells.
    for (int cell = 0; cell < kCustomColorCells; ++cell)
        QColorDialog::setCustomColor(cell, Qt::white);

    // Qt's own chooser, since only it shows the custom cells we set (a platform one might not).
    // Held by a QPointer: closing the owner while the chooser runs takes the chooser with it.
    QPointer<QColorDialog> dialog = new QColorDialog(colorFromValue(start), owner);
    dialog->setOption(QColorDialog::DontUseNativeDialog);
    const bool accepted = dialog->exec() == QDialog::Accepted && dialog;
    const QColor chosen = accepted ? dialog->selectedColor() : QColor();
    delete dialog.data();

    if (!accepted || !chosen.isValid()) {
        color = start;
        return false;
    }
    color = valueFromColor(chosen.toRgb());
    return true;
}

} // namespace tolva
