#include "sysdialogs/QtSystemDialogs.h"

#include "editor/CharModel.h"
#include <QColorDialog>

namespace tolva {

// Placeholder: the chooser's full contract is built with the formatting commands.
bool QtSystemDialogs::chooseColor(QWidget *owner, int &color)
{
    const QColor chosen = QColorDialog::getColor(colorFromValue(color), owner);
    if (!chosen.isValid())
        return false;
    color = valueFromColor(chosen);
    return true;
}

} // namespace tolva
