#include "sysdialogs/modCmSave.h"

#include "sysdialogs/DialogFolders.h"
#include "sysdialogs/SystemDialogs.h"

namespace tolva {

QString ShowSaveDialog(QWidget *owner, const QString &filter, const QString &initialDir)
{
    const QString chosen = systemDialogs().saveFileName(owner, filter, initialDir);
    enterFolderOf(chosen);
    return chosen;
}

} // namespace tolva
