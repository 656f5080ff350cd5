/*
 * After an upload, fetches the page from the site's address over HTTP(S) and sorts what came back
 * into one outcome. publishedPageUrl builds the address, and checkPublishedPage runs one GET in a
 * local event loop, comparing status, bytes and declared charset. publishedCheckMessage turns the
 * outcome into the Japanese message, reading back the detail: the address, the status or error, or
 * the charset, depending on the case. The calling thread needs an event dispatcher and is blocked
 * for at most about 35 seconds.
 */
#include "publish/PublishedCheck.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace tolva::publish {

namespace {

// Used as Qt's transfer timeout (30 s without data ends the request) and, plus 5 s, as the hard
// bound on the whole wait.
constexpr int kFetchTimeoutMs = 30000;
// Far above any page this program writes; a larger answer is not our page.
constexpr qint64 kMaxPageBytes = 256 * 1024 * 1024;

// The charset parameter of a Content-Type, lower case; empty when there is none.
QString charsetOf(const QByteArray &contentType)
{
    for (const QByteArray &part : contentType.split(';')) {
        const QByteArray trimmed = part.trimmed();
        if (trimmed.toLower().startsWith("charset=")) {
            // mid(8) skips "charset=" in whatever case it was written, and surrounding quotes are
            // dropped: `text/html; Charset="UTF-8"` gives "utf-8".
            QByteArray value = trimmed.mid(8).trimmed();
            if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
                value = value.mid(1, value.size() - 2);
            return QString::fromLatin1(value).toLower();
        }
    }
    return {};
}

bool charsetFits(const QString &charset, html::PageType type)
{
    if (charset.isEmpty())
        return true; // the page's own META decides
    if (type == html::PageType::Utf8)
        return charset == u"utf-8" || charset == u"utf8";
    static const QStringList shiftJis{QStringLiteral("shift_jis"), QStringLiteral("shift-jis"), QStringLiteral("sjis"),
                                      QStringLiteral("x-sjis"), QStringLiteral("windows-31j"), QStringLiteral("cp932"),
                                      QStringLiteral("ms_kanji"), QStringLiteral("csshiftjis")};
    return shiftJis.contains(charset);
}

} // namespace

QString publishedPageUrl(const PublishSettings &settings)
{
    const QString address = settings.address.trimmed();
    if (address.isEmpty())
        return {};
    const QString lower = address.toLower();
    // An address that already names a page is fetched as it is, and NAME is ignored.
    if (lower.endsWith(QStringLiteral(".htm")) || lower.endsWith(QStringLiteral(".html")))
        return address;
    const QUrl base(address.endsWith(u'/') ? address : address + u'/');
    // The name is percent-encoded first, so a space or '#' stays part of the file name instead of
    // being read as URL syntax.
    return base.resolved(QUrl(QString::fromLatin1(QUrl::toPercentEncoding(remotePageName(settings))))).toString(QUrl::FullyEncoded);
}

PublishedCheck checkPublishedPage(const PublishSettings &settings, const QByteArray &pageBytes)
{
    PublishedCheck check;
    const QString address = publishedPageUrl(settings);
    if (address.isEmpty())
        return check; // Skipped
    const QUrl url(address);
    check.detail = address;
    if (!url.isValid() || (url.scheme() != u"http" && url.scheme() != u"https")) {
        check.outcome = PublishedCheck::Unreachable;
        return check;
    }
    QNetworkAccessManager network;
    QNetworkRequest request(url);
    request.setTransferTimeout(kFetchTimeoutMs);
    // Both the local cache and servers in between are told to fetch afresh, since a cached copy of
    // the old page would hide a failed upload.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setRawHeader("Cache-Control", "no-cache");
    // Redirects are followed except those from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = network.get(request);
    // Zero means an unlimited read buffer, so the whole body stays for readAll; the
    // downloadProgress handler instead caps the size by aborting past kMaxPageBytes.
    reply->setReadBufferSize(0);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [reply](qint64 received, qint64) {
        if (received > kMaxPageBytes)
            reply->abort();
    });
    // A second bound in case the reply never finishes.
    QTimer::singleShot(kFetchTimeoutMs + 5000, &loop, [reply] { reply->abort(); });
    // Skipped when the reply has already finished, since nothing would then quit the loop.
    if (!reply->isFinished())
        loop.exec();
    // Everything needed is copied out before the reply is deleted. The status is 0 when no HTTP
    // answer came.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray body = reply->readAll();
    const QByteArray contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    const QNetworkReply::NetworkError error = reply->error();
    const QString errorText = reply->errorString();
    delete reply;
    // 404 and 410 are tested before the error check, because Qt also reports them as errors. They
    // mean the page is not where the address points.
    if (status == 404 || status == 410) {
        check.outcome = PublishedCheck::NotFound;
        check.detail = address + QStringLiteral(" (HTTP %1)").arg(status);
        return check;
    }
    if (error != QNetworkReply::NoError || status != 200) {
        check.outcome = PublishedCheck::Unreachable;
        // Shows the status when one came (e.g. "HTTP 500"); otherwise Qt's error text, as for a
        // name lookup or TLS failure.
        check.detail = address + QStringLiteral(" (") + (status ? QStringLiteral("HTTP %1").arg(status) : errorText) + u')';
        return check;
    }
    // A 200 with different bytes counts as NotFound: the address serves something, but not the
    // page just sent.
    if (body != pageBytes) {
        check.outcome = PublishedCheck::NotFound;
        check.detail = address;
        return check;
    }
    const QString charset = charsetOf(contentType);
    if (!charsetFits(charset, settings.type)) {
        check.outcome = PublishedCheck::Garbled;
        // For Garbled the detail is the charset alone, which publishedCheckMessage compares with
        // utf-8.
        check.detail = charset;
        return check;
    }
    check.outcome = PublishedCheck::Ok;
    return check;
}

QString publishedCheckMessage(const PublishedCheck &check)
{
    switch (check.outcome) {
    case PublishedCheck::Ok: return QStringLiteral("公開しました。ページのアドレス: %1").arg(check.detail);
    case PublishedCheck::Skipped:
        return QStringLiteral("公開しました。サイトのアドレスが設定されていないため、公開したページの確認はしていません。");
    case PublishedCheck::NotFound:
        return QStringLiteral("公開しましたが、サイトのアドレスに公開したページが見つかりません（%1）。"
                              "サイトのアドレスか公開先のフォルダーの指定がおそらく違います。")
            .arg(check.detail);
    case PublishedCheck::Garbled: {
        // A declared UTF-8 can only mismatch a Shift_JIS page, so the advice is to republish as
        // UTF-8. Any other charset points to the host's setting.
        const bool hostSendsUtf8 = check.detail == u"utf-8" || check.detail == u"utf8";
        return QStringLiteral("公開しましたが、このサーバーはページを文字コード「%1」として送るため、"
                              "公開したページはブラウザで文字化けします。")
                   .arg(check.detail)
               + (hostSendsUtf8 ? QStringLiteral("UTF-8 のページを公開し直してください。")
                                : QStringLiteral("サーバーの文字コードの設定を管理者に確かめてください。"));
    }
    case PublishedCheck::Unreachable:
        return QStringLiteral("公開しましたが、サイトのアドレスからページを読めませんでした（%1）。").arg(check.detail);
    }
    // Reached only for a value outside the enumerators.
    return {};
}

} // namespace tolva::publish
