/*
 * Builds the recovery question and asks it once at start. OrphanedCopies lists the copies, and the
 * first one is described by how it was left and by its file time. A yes opens it through
 * OpenGivenDocument.
 */
#include "app/RecoveryOffer.h"

#include "app/DocumentCommands.h"
#include "document/OrphanedCopies.h"
#include "editor/EditorHost.h"
#include "sysdialogs/SystemDialogs.h"

#include <QDir>
#include <QFileInfo>

namespace tolva {

namespace {

QString whatHappened(document::CopyLeft how)
{
    switch (how) {
    case document::CopyLeft::Closed:
        return QStringLiteral("前回は文書を保存しないまま閉じました。");
    case document::CopyLeft::Replaced:
        return QStringLiteral("前回は保存していない文書を、新規作成か開くで閉じました。");
    case document::CopyLeft::UncleanEnd:
        // UncleanEnd shares the fallback text after the switch with any value the switch does not
        // name.
        break;
    }
    return QStringLiteral("前回は文書を保存しないまま終了しました。");
}

} // namespace

QString recoveryOfferMessage(const QString &copyPath, document::CopyLeft how, qsizetype others)
{
    // The copy file's modification time serves as the time the copy was made.
    const QString made = QFileInfo(copyPath).lastModified().toString(QStringLiteral("yyyy/MM/dd HH:mm"));
    QString message = whatHappened(how)
        + QStringLiteral("\n%1 の時点の復元用コピーが残っています。\nこのコピーを開きますか?\n\n(コピーは「%2」にあります。")
              .arg(made, QDir::toNativeSeparators(copyPath));
    if (others > 0)
        message += QStringLiteral("同じ場所にほかに %1 件のコピーがあり、開くから読みこめます。").arg(others);
    return message + QStringLiteral(")");
}

bool offerRecoveryCopy(EditorHost &host)
{
    document::OrphanedCopies orphans;
    if (orphans.copies().isEmpty())
        return false;
    // Only the first listed copy is offered; the rest are just counted in the message.
    const QString newest = orphans.copies().first();
    const QString message = recoveryOfferMessage(newest, orphans.howLeft(newest), orphans.copies().size() - 1);
    if (systemDialogs().askYesNo(host.dialogOwner(), message))
        OpenGivenDocument(host, newest);
    // Released after either answer, once the question and any open have finished.
    orphans.release();
    return true;
}

} // namespace tolva
