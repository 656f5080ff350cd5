/*
 * Builds a failure message in three parts: what happened to which file, by reason; what the failed
 * command leaves the user with; and, when known, why the system refused. The first part ends
 * mid-sentence so that the second part completes it.
 */
#include "app/FailureMessages.h"

#include "text/SystemReason.h"

#include <QDir>

namespace tolva {

namespace {

QString whatHappened(FileFailure::Reason reason)
{
    switch (reason) {
    case FileFailure::Reason::CannotOpen: return QStringLiteral("ファイル「%1」を開けなかったため、");
    case FileFailure::Reason::CannotRead: return QStringLiteral("ファイル「%1」を読み込めなかったため、");
    case FileFailure::Reason::TooLarge: return QStringLiteral("ファイル「%1」が大きすぎるため、");
    case FileFailure::Reason::NotRtf: return QStringLiteral("ファイル「%1」がリッチテキスト形式ではないため、");
    case FileFailure::Reason::CannotWrite: return QStringLiteral("ファイル「%1」に書き込めなかったため、");
    case FileFailure::Reason::ChangedSinceWritten: return QStringLiteral("フォルダ「%1」の画像が書き出した後で変更されているため、");
    }
    // Reached only for a reason value outside the named cases.
    return QStringLiteral("ファイル「%1」を扱えなかったため、");
}

QString whatRemains(FailedCommand command)
{
    switch (command) {
    case FailedCommand::SaveDocument:
        return QStringLiteral("文書を保存できませんでした。\n以前に保存したファイルはそのまま残っています。");
    case FailedCommand::ExportHtml:
        return QStringLiteral("HTMLファイルを作成できませんでした。\n同じ名前の既存のファイルは変更されていません。");
    case FailedCommand::OpenDocument:
        return QStringLiteral("文書を開けませんでした。\n表示中の文書はそのまま残っています。");
    case FailedCommand::OpenGivenDocument:
        return QStringLiteral("文書を開けませんでした。\n新しい文書で始めます。");
    case FailedCommand::StagePublishedPage:
        return QStringLiteral("公開するページを作成できませんでした。\nサイトのページは変更されていません。");
    case FailedCommand::SavePublishSettings:
        return QStringLiteral("公開の設定を保存できませんでした。\n以前の設定がそのまま残っています。");
    }
    // A command value outside the named cases adds nothing after the first part.
    return {};
}

} // namespace

QString failureMessage(FailedCommand command, const FileFailure &failure)
{
    // %1 in the reason's text is filled with the path in the platform's separators, so a path
    // stored with slashes shows backslashes on Windows.
    QString message = whatHappened(failure.reason).arg(QDir::toNativeSeparators(failure.path)) + whatRemains(command);
    // A system error code takes precedence and is put into Japanese words; the stored systemText
    // is used only when the code is zero.
    const QString reason = failure.systemError ? text::japaneseSystemReason(failure.systemError) : failure.systemText;
    if (!reason.isEmpty())
        message += QStringLiteral("\n\n理由: ") + reason;
    return message;
}

} // namespace tolva
