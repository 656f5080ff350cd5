/*
 * Turns a PublishResult into the Japanese message shown after a publish. Each failure kind has its
 * own sentence, and the two host-key cases name the server's fingerprint. A closing sentence
 * saying the site's page is unchanged follows, and then any detail the library or server gave, on
 * a line of its own.
 */
#include "publish/Upload.h"

namespace tolva::publish {

QString publishFailureMessage(const PublishResult &result)
{
    QString message;
    switch (result.failure) {
    // Success returns at once, so it never gets the closing sentence or the detail line.
    case PublishFailure::None: return QStringLiteral("公開しました。");
    case PublishFailure::HostNotFound:
        message = QStringLiteral("サーバーが見つかりません。ホスト名を確かめてください。");
        break;
    case PublishFailure::ConnectionRefused:
        message = QStringLiteral("サーバーに接続を断られました。ホスト名とポート番号、プロトコルを確かめてください。");
        break;
    case PublishFailure::Timeout:
        message = QStringLiteral("サーバーが応答しないため時間切れになりました。ネットワークを確かめて、もう一度公開してください。");
        break;
    case PublishFailure::LoginRefused:
        message = QStringLiteral("ログインを断られました。ユーザー名とパスワード（または SSH の鍵）を確かめてください。");
        break;
    case PublishFailure::HostKeyUnknown:
        // The fingerprint sits inside the text so the user can compare it with the one their
        // administrator gave before accepting the key.
        message = QStringLiteral("初めて接続するサーバーです。サーバーの鍵の指紋は %1 です。"
                                 "サーバーの管理者から知らされた指紋と同じときだけ受け入れてください。")
                      .arg(result.fingerprint);
        break;
    case PublishFailure::HostKeyChanged:
        message = QStringLiteral("サーバーの鍵が前回と違います（今回の指紋 %1）。別のサーバーがなりすましている"
                                 "おそれがあるため、接続しませんでした。鍵を変えたかどうかサーバーの管理者に確かめてください。")
                      .arg(result.fingerprint);
        break;
    case PublishFailure::CertificateUntrusted:
        message = QStringLiteral("サーバーの証明書を信頼できないため、接続しませんでした"
                                 "（証明書の期限切れ、名前の違い、または信頼できない発行元）。");
        break;
    case PublishFailure::PermissionDenied:
        message = QStringLiteral("公開先のフォルダーに書き込む権限がありません。公開先のフォルダーを確かめてください。");
        break;
    case PublishFailure::QuotaOrFull:
        message = QStringLiteral("サーバーの容量が足りません（割り当てを超えたか、ディスクがいっぱいです）。");
        break;
    case PublishFailure::ConnectionDropped:
        message = QStringLiteral("転送の途中で接続が切れました。");
        break;
    case PublishFailure::Cancelled: message = QStringLiteral("公開を中止しました。"); break;
    case PublishFailure::Other: message = QStringLiteral("公開できませんでした。"); break;
    }
    // Appended after every failure kind, Cancelled and Other included.
    message += QStringLiteral("公開先のページは前のままです。");
    // An empty detail adds nothing. Otherwise it goes on a second line in parentheses: detail "550
    // denied" ends the message with "\n（詳細: 550 denied）".
    if (!result.detail.isEmpty())
        message += QStringLiteral("\n（詳細: %1）").arg(result.detail);
    return message;
}

} // namespace tolva::publish
