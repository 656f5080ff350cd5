/*
 * Supplies the open dialog's side bar places. It makes the recovery folder when it is missing,
 * plus a symbolic link named by recoveryPlaceName beside it.
 */
#include "sysdialogs/RecoveryPlace.h"

#include "document/Recovery.h"
#include "sysdialogs/DialogFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tolva {

QString recoveryPlaceName()
{
    return QStringLiteral("復元用コピー");
}

QString recoveryPlace()
{
    const QString folder = document::recoveryFolder();
    const QFileInfo target(folder);
    const QString link = target.absolutePath() + u'/' + recoveryPlaceName();
    // If the folder cannot be made, the folder path is still returned, without a link.
    if (!QDir().mkpath(folder))
        return folder;
    const QFileInfo existing(link);
    // A link already pointing at the recovery folder is reused.
    if (existing.isSymLink() && existing.canonicalFilePath() == target.canonicalFilePath())
        return link;
    // The link's target is the folder's bare name, so the link resolves beside itself.
    if (existing.exists() || existing.isSymLink() || !QFile::link(target.fileName(), link))
        return folder; // a name of the user's own there is left alone
    return link;
}

QList<QUrl> openSidebarUrls()
{
    return {QUrl(QStringLiteral("file:")), QUrl::fromLocalFile(QDir::homePath()), QUrl::fromLocalFile(documentsFolder()),
            QUrl::fromLocalFile(recoveryPlace())};
}

} // namespace tolva
