/*
 * Shows the system save dialog, hands the chosen path to enterFolderOf, and copies the selected
 * filter index out when a pointer is given.
 */
#include "sysdialogs/modCmSave.h"

#include "sysdialogs/DialogFolders.h"
#include "sysdialogs/SystemDialogs.h"

namespace tolva {

QString ShowSaveDialog(QWidget *owner, const QString &filter, const QString &initialDir, int *chosenFilter)
{
    const SaveChoice chosen = systemDialogs().saveFileName(owner, filter, initialDir);
    enterFolderOf(chosen.path);
    if (chosenFilter)
        *chosenFilter = chosen.filterIndex;
    return chosen.path;
}

} // namespace tolva
