#include "sysdialogs/modCmSave.h"

#include "sysdialogs/SystemDialogs.h"

namespace tolva {

QString ShowSaveDialog(QWidget *owner, const QString &filter, const QString &initialDir)
{
    return systemDialogs().saveFileName(owner, filter, initialDir);
}

} // namespace tolva
