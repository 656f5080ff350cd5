/*
 * Shows the system open-file dialog through systemDialogs() and passes the chosen path to
 * enterFolderOf before returning it, so its folder becomes current.
 */
#include "sysdialogs/modCmOpen.h"

#include "sysdialogs/DialogFolders.h"
#include "sysdialogs/SystemDialogs.h"

namespace tolva {

QString ShowOpenDialog(QWidget *owner, const QString &filter, const QString &initialDir,
                       const QString &defaultExtension)
{
    const QString chosen = systemDialogs().openFileName(owner, filter, initialDir, defaultExtension);
    enterFolderOf(chosen);
    return chosen;
}

} // namespace tolva
