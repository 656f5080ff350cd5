/*
 * Turns each result of a recovery copy into a notice for the user, but only when the outcome flips
 * between failing and working. The notice is owned by the keeper and listens to its copyResult
 * signal. On a flip it builds a full message for a dialog and a shorter line for the status line,
 * then shows both.
 */
#include "app/CopyFailureNotice.h"

#include "app/RecoveryKeeper.h"
#include "app/StatusLine.h"
#include "sysdialogs/SystemDialogs.h"

#include <QDir>

namespace tolva {

QString copiesFailMessage(const FileFailure &failure)
{
    QString message = QStringLiteral("復旧用のコピーを「%1」に保存できません。\n"
                                     "このままプログラムが異常終了すると、保存していない変更は失われます。"
                                     "文書を保存してください。")
                          .arg(QDir::toNativeSeparators(failure.path));
    if (!failure.systemText.isEmpty())
        message += QStringLiteral("\n\n理由: ") + failure.systemText;
    return message;
}

QString copiesWorkAgainMessage()
{
    return QStringLiteral("復旧用のコピーを再び保存できるようになりました。");
}

CopyFailureNotice::CopyFailureNotice(RecoveryKeeper &keeper, StatusLine &status, QWidget *owner)
    : QObject(&keeper)
    , m_status(status)
    , m_owner(owner)
{
    connect(&keeper, &RecoveryKeeper::copyResult, this, &CopyFailureNotice::take);
}

void CopyFailureNotice::take(const FileResult &result)
{
    // m_failing starts false, so working copies from the start say nothing; the first failure and
    // the first success after it each speak once.
    if (result.failed() == m_failing)
        return; // said once; each copy tried after it fails (or works) the same way
    m_failing = result.failed();
    const QString message = m_failing ? copiesFailMessage(*result) : copiesWorkAgainMessage();
    // While failing, the status line gets a short form, with the system text after a colon when
    // there is one; the message for copies working again is short enough to use as it is.
    const QString line = m_failing ? QStringLiteral("復旧用のコピーを保存できません")
            + (result->systemText.isEmpty() ? QString() : QStringLiteral(": ") + result->systemText)
                                   : message;
    m_status.clear();
    m_status.print(line);
    systemDialogs().showError(m_owner, message);
}

} // namespace tolva
