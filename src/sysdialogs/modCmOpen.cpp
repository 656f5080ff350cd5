#include "sysdialogs/modCmOpen.h"

#include "sysdialogs/SystemDialogs.h"

namespace tolva {

QString ShowOpenDialog(QWidget *owner, const QString &filter, const QString &initialDir,
                       const QString &defaultExtension)
{
    return systemDialogs().openFileName(owner, filter, initialDir, defaultExtension);
}

} // namespace tolva
