/*
 * Forwards the colour request straight to systemDialogs().chooseColor, unchanged.
 */
#include "sysdialogs/modColorDlg.h"

#include "sysdialogs/SystemDialogs.h"

namespace tolva {

bool ShowColorDialog(QWidget *owner, int &color)
{
    return systemDialogs().chooseColor(owner, color);
}

} // namespace tolva
