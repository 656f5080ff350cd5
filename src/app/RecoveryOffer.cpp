#include "app/RecoveryOffer.h"

#include "app/DocumentCommands.h"
#include "document/OrphanedCopies.h"
#include "editor/EditorHost.h"
#include "sysdialogs/SystemDialogs.h"

#include <QDir>
#include <QFileInfo>

namespace tolva {

QString recoveryOfferMessage(const QString &copyPath)
{
    const QString made = QFileInfo(copyPath).lastModified().toString(QStringLiteral("yyyy/MM/dd HH:mm"));
    return QStringLiteral("前回は文書を保存しないまま終了しました。\n%1 の時点の復元用コピーが残っています。\n"
                          "このコピーを開きますか?\n\n(コピーは「%2」にあります。)")
        .arg(made, QDir::toNativeSeparators(copyPath));
}

bool offerRecoveryCopy(EditorHost &host)
{
    document::OrphanedCopies orphans;
    if (orphans.copies().isEmpty())
        return false;
    const QString newest = orphans.copies().first();
    if (systemDialogs().askYesNo(host.dialogOwner(), recoveryOfferMessage(newest)))
        OpenGivenDocument(host, newest);
    orphans.release();
    return true;
}

} // namespace tolva
