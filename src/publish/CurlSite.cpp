/*
 * Publishes to an SFTP, FTPS or FTP server through one libcurl easy handle, which the constructor
 * creates and every call reuses. Each upload, rename or remove first builds its target with urlOf
 * or commandPathOf. prepare() then resets the handle and sets the shared options, and one
 * curl_easy_perform runs the transfer or the server commands. During SFTP transfers
 * hostKeyCallback writes the host key's state and fingerprint into m_hostKey, which resultOf later
 * reads to tell an unknown key from a changed one. resultOf turns each libcurl code, and for FTP
 * the server's reply number, into a PublishFailure.
 */
#include "publish/CurlSite.h"

#include "publish/HostKeys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <cstdio>
#include <curl/curl.h>
#include <mutex>

namespace tolva::publish {

namespace {

constexpr long kConnectSeconds = 20;
// Used twice: as the stall window (a transfer slower than 1 byte per second for this long is
// aborted) and, for FTP, as the wait for a server reply.
constexpr long kStalledSeconds = 60;

// curl_global_init is not thread-safe and is meant to run once per process; call_once makes the
// first CurlSite do it and every later one skip it.
void initCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool isSftp(const PublishSettings &settings) { return settings.protocol == PublishProtocol::Sftp; }

// True for any C0 control character or DEL; urlOf and commandPathOf refuse such text, so no line
// break or other control byte reaches a URL or a server command.
bool hasControlCharacter(const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    }
    return false;
}

// The host as a URL carries it: an IPv6 address in brackets, a name in its ASCII form. Empty when
// it is no host name (a path, a user part, a port or anything a URL would read otherwise).
QByteArray urlHost(const QString &host)
{
    if (host.isEmpty() || hasControlCharacter(host))
        return {};
    // Here a colon can only mean an IPv6 address: it is tried in brackets inside a throwaway URL,
    // and kept as e.g. "[fe80::1]" only when QUrl parses a host from it.
    if (host.contains(u':')) {
        const QUrl probe(QStringLiteral("sftp://[") + host + QStringLiteral("]/"));
        return probe.isValid() && !probe.host().isEmpty() ? '[' + host.toLatin1() + ']' : QByteArray();
    }
    // Characters that would end the host or start another URL part make the host unusable, rather
    // than silently changing what the URL points at.
    for (QChar c : host) {
        if (c.isSpace() || QStringLiteral("/\\@?#%[]").contains(c))
            return {};
    }
    // Non-ASCII names become their ACE form; toAce gives empty for a name it cannot convert, which
    // urlOf then treats as no host.
    return QUrl::toAce(host);
}

// Empty segments are dropped, so "//a///b/" gives [a, b] and doubled or trailing slashes never
// reach the server.
QStringList segmentsOf(const QString &path)
{
    return path.split(u'/', Qt::SkipEmptyParts);
}

// Each segment is percent-encoded on its own, so no '/' can hide inside one and a space becomes
// %20: [www, a b.html] gives "/www/a%20b.html". No segments give an empty result.
QByteArray encodedSegments(const QStringList &segments)
{
    QByteArray encoded;
    for (const QString &segment : segments)
        encoded += '/' + QUrl::toPercentEncoding(segment);
    return encoded;
}

// SFTP: an absolute folder as it is, any other below the user's home ("/~/").
bool isAbsoluteFolder(const QString &folder) { return folder.startsWith(u'/'); }

// Strips a leading "~", so "~" and "~/www" name the same place as "" and "www"; the caller adds
// the way to home itself.
QString folderBelowHome(const QString &folder)
{
    QString relative = folder;
    if (relative == u"~" || relative.startsWith(QStringLiteral("~/")))
        relative = relative.mid(1);
    return relative;
}

// libcurl calls this with the key the server offered and how it matched known_hosts. A found->len
// of 0 means the key is base64 text; otherwise it is raw bytes. A known key lets the connection go
// on. A changed or new key is refused, and a new one is also remembered so that acceptHostKey can
// later write exactly that key.
int hostKeyCallback(CURL *, const curl_khkey *, const curl_khkey *found, curl_khmatch match, void *data)
{
    auto *check = static_cast<CurlSite::HostKeyCheck *>(data);
    const QByteArray blob = found->len ? QByteArray(found->key, qsizetype(found->len)) : QByteArray::fromBase64(found->key);
    check->fingerprint = sha256Fingerprint(blob);
    switch (match) {
    case CURLKHMATCH_OK: check->state = CurlSite::HostKeyState::Known; return CURLKHSTAT_FINE;
    case CURLKHMATCH_MISMATCH: check->state = CurlSite::HostKeyState::Changed; return CURLKHSTAT_REJECT;
    default:
        check->state = CurlSite::HostKeyState::Unknown;
        rememberOfferedKey(check->host, check->port, blob);
        return CURLKHSTAT_REJECT;
    }
}

// Progress callback for uploads. sent counts bytes of this file only, so sentBefore is added to
// give the whole-publish total. Returning non-zero makes libcurl abort with
// CURLE_ABORTED_BY_CALLBACK, which resultOf reports as Cancelled.
int transferCallback(void *data, curl_off_t, curl_off_t, curl_off_t, curl_off_t sent)
{
    auto *share = static_cast<TransferShare *>(data);
    share->progress.progress(share->file, share->sentBefore + qint64(sent), share->whole);
    return share->progress.cancelled() ? 1 : 0;
}

// Used when no key path is set: returns the first of ~/.ssh/id_ed25519 and ~/.ssh/id_rsa that
// exists as a file, else empty, and then no private key file is set.
QString defaultKeyFile()
{
    for (const char *name : {"/.ssh/id_ed25519", "/.ssh/id_rsa"}) {
        const QString path = QDir::homePath() + QLatin1String(name);
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

} // namespace

// The byte-array members hold the strings that prepare() hands to libcurl on every call. If
// curl_easy_init fails, m_curl stays null, and upload and perform report HostNotFound without
// connecting. A public key file is set only when "<key>.pub" exists beside the private key.
CurlSite::CurlSite(const PublishSettings &settings, const QString &password)
    : m_settings(settings), m_user(settings.user.toUtf8()), m_password(password.toUtf8())
{
    initCurlOnce();
    m_curl = curl_easy_init();
    m_hostKey.host = settings.host;
    m_hostKey.port = settings.port;
    m_knownHosts = QFile::encodeName(knownHostsPath());
    const QString key = settings.keyPath.isEmpty() ? defaultKeyFile() : QDir::cleanPath(settings.keyPath);
    if (!key.isEmpty()) {
        m_keyFile = QFile::encodeName(key);
        if (QFileInfo(key + QStringLiteral(".pub")).isFile())
            m_publicKeyFile = QFile::encodeName(key + QStringLiteral(".pub"));
    }
}

CurlSite::~CurlSite()
{
    if (m_curl)
        curl_easy_cleanup(m_curl);
}

QByteArray CurlSite::urlOf(const PublishSettings &settings, const QString &remotePath)
{
    const QByteArray host = urlHost(settings.host);
    if (host.isEmpty() || hasControlCharacter(settings.folder) || hasControlCharacter(remotePath))
        return {};
    QByteArray url = (isSftp(settings) ? "sftp://" : "ftp://") + host + ':' + QByteArray::number(settings.port);
    if (isSftp(settings)) {
        if (isAbsoluteFolder(settings.folder))
            url += encodedSegments(segmentsOf(settings.folder));
        else
            url += "/~" + encodedSegments(segmentsOf(folderBelowHome(settings.folder)));
    } else {
        // An FTP path is below the login folder; "%2F" first makes it absolute.
        const QByteArray folder = encodedSegments(segmentsOf(settings.folder));
        // A folder made only of slashes encodes to nothing and takes the plain branch, leaving the
        // login folder.
        if (isAbsoluteFolder(settings.folder) && !folder.isEmpty())
            url += "/%2F" + folder.mid(1);
        else
            url += folder;
    }
    url += remotePath.isEmpty() ? QByteArray("/") : encodedSegments(segmentsOf(remotePath));
    return url;
}

// Builds a path for rename and delete commands. FTP: remotePath alone with slashes tidied, so
// "a//b.html" gives "a/b.html"; an empty input gives empty, which callers refuse. SFTP: folder and
// remotePath joined, with a leading '/' only for an absolute folder, then put in quotes with
// backslashes and quotes escaped; folder "~/www" and "a b.html" give "www/a b.html" in quotes.
QByteArray CurlSite::commandPathOf(const PublishSettings &settings, const QString &remotePath)
{
    if (hasControlCharacter(settings.folder) || hasControlCharacter(remotePath))
        return {};
    // FTP commands run in the remote folder (perform() goes there first): the name below it.
    if (!isSftp(settings))
        return segmentsOf(remotePath).join(u'/').toUtf8();
    QStringList segments = segmentsOf(folderBelowHome(settings.folder));
    segments += segmentsOf(remotePath);
    // Relative names are below the login folder, the user's home on SFTP (its commands know no "~").
    QString path = segments.join(u'/');
    if (isAbsoluteFolder(settings.folder))
        path.prepend(u'/');
    // SFTP commands split on blanks unless quoted.
    QString quoted = path;
    quoted.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return '"' + quoted.toUtf8() + '"';
}

// Runs before every transfer. curl_easy_reset clears every option of the previous call while
// keeping the open connection, so an upload's UPLOAD and READDATA never carry into a command run;
// every option is therefore set again here.
void CurlSite::prepare()
{
    CURL *curl = m_curl;
    curl_easy_reset(curl);
    m_error[0] = 0;
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, m_error);
    // Keeps libcurl from using signals for its timeouts, as libcurl asks of multi-threaded
    // programs.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // FTPS is also limited to "ftp"; its encryption comes from CURLOPT_USE_SSL below.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, isSftp(m_settings) ? "sftp" : "ftp");
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
    // Together with LOW_SPEED_TIME: fewer than 1 byte per second over 60 seconds aborts the
    // transfer as a timeout.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kStalledSeconds);
    curl_easy_setopt(curl, CURLOPT_USERNAME, m_user.constData());
    if (!m_password.isEmpty())
        curl_easy_setopt(curl, CURLOPT_PASSWORD, m_password.constData());
    if (isSftp(m_settings)) {
        // Key and agent logins are always offered; password and keyboard-interactive logins only
        // when a password was given.
        long auth = CURLSSH_AUTH_PUBLICKEY | CURLSSH_AUTH_AGENT;
        if (!m_password.isEmpty())
            auth |= CURLSSH_AUTH_PASSWORD | CURLSSH_AUTH_KEYBOARD;
        curl_easy_setopt(curl, CURLOPT_SSH_AUTH_TYPES, auth);
        // libcurl checks the server's key against this file and hands the outcome to
        // hostKeyCallback, together with m_hostKey.
        curl_easy_setopt(curl, CURLOPT_SSH_KNOWNHOSTS, m_knownHosts.constData());
        curl_easy_setopt(curl, CURLOPT_SSH_KEYFUNCTION, hostKeyCallback);
        curl_easy_setopt(curl, CURLOPT_SSH_KEYDATA, &m_hostKey);
        if (!m_keyFile.isEmpty())
            curl_easy_setopt(curl, CURLOPT_SSH_PRIVATE_KEYFILE, m_keyFile.constData());
        if (!m_publicKeyFile.isEmpty())
            curl_easy_setopt(curl, CURLOPT_SSH_PUBLIC_KEYFILE, m_publicKeyFile.constData());
        // Permissions for files and folders that an upload creates on the server.
        curl_easy_setopt(curl, CURLOPT_NEW_FILE_PERMS, 0644L);
        curl_easy_setopt(curl, CURLOPT_NEW_DIRECTORY_PERMS, 0755L);
    } else {
        // FTPS demands TLS on both control and data connections; plain FTP uses none.
        curl_easy_setopt(curl, CURLOPT_USE_SSL,
                         m_settings.protocol == PublishProtocol::Ftps ? long(CURLUSESSL_ALL) : long(CURLUSESSL_NONE));
        curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, kStalledSeconds);
    }
    // Creates missing folders along the URL's path, so an upload into a new subfolder needs no
    // separate step.
    curl_easy_setopt(curl, CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_RETRY));
}

// Streams the local file from disk, which libcurl reads through READDATA. item.size gives the
// upload size in advance. share is a parameter copy whose address stays valid throughout
// curl_easy_perform, the only time the callback runs.
PublishResult CurlSite::upload(const UploadItem &item, const QString &remotePath, TransferShare share)
{
    const QByteArray url = urlOf(m_settings, remotePath);
    // An unusable host or a missing handle is reported as HostNotFound before any file is opened.
    if (!m_curl || url.isEmpty())
        return {PublishFailure::HostNotFound, m_settings.host, QString()};
    std::FILE *file = std::fopen(QFile::encodeName(item.localPath).constData(), "rb");
    if (!file)
        return {PublishFailure::Other, item.localPath, QString()};
    prepare();
    curl_easy_setopt(m_curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(m_curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(m_curl, CURLOPT_READDATA, file);
    curl_easy_setopt(m_curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(item.size));
    curl_easy_setopt(m_curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(m_curl, CURLOPT_XFERINFOFUNCTION, transferCallback);
    curl_easy_setopt(m_curl, CURLOPT_XFERINFODATA, &share);
    const CURLcode code = curl_easy_perform(m_curl);
    // The file is closed whatever the outcome, before the code is classified.
    std::fclose(file);
    return resultOf(code);
}

// Runs server commands with no data transfer (NOBODY). Every command is checked first: an empty
// one means a name was refused, and nothing is sent.
PublishResult CurlSite::perform(const QList<QByteArray> &commands)
{
    const QByteArray url = urlOf(m_settings, QString());
    if (!m_curl || url.isEmpty())
        return {PublishFailure::HostNotFound, m_settings.host, QString()};
    for (const QByteArray &command : commands) {
        if (command.isEmpty())
            return {PublishFailure::Other, QString(), QString()};
    }
    prepare();
    curl_slist *list = nullptr;
    for (const QByteArray &command : commands)
        list = curl_slist_append(list, command.constData());
    curl_easy_setopt(m_curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(m_curl, CURLOPT_NOBODY, 1L);
    // FTP: after going to the folder (a reused connection may stand in another); SFTP has no
    // current folder.
    curl_easy_setopt(m_curl, isSftp(m_settings) ? CURLOPT_QUOTE : CURLOPT_POSTQUOTE, list);
    const CURLcode code = curl_easy_perform(m_curl);
    // The list has to outlive curl_easy_perform, so it is freed only afterwards.
    curl_slist_free_all(list);
    return resultOf(code);
}

// SFTP renames with one command that takes both quoted paths; FTP needs RNFR then RNTO, in that
// order, in the same run.
PublishResult CurlSite::rename(const QString &from, const QString &to)
{
    const QByteArray source = commandPathOf(m_settings, from);
    const QByteArray target = commandPathOf(m_settings, to);
    if (source.isEmpty() || target.isEmpty())
        return {PublishFailure::Other, to, QString()};
    if (isSftp(m_settings))
        return perform({"rename " + source + ' ' + target});
    return perform({"RNFR " + source, "RNTO " + target});
}

PublishResult CurlSite::remove(const QString &path)
{
    const QByteArray target = commandPathOf(m_settings, path);
    if (target.isEmpty())
        return {PublishFailure::Other, path, QString()};
    return perform({(isSftp(m_settings) ? "rm " : "DELE ") + target});
}

// Prefers libcurl's specific message in m_error over the generic text for the code. For FTP the
// reply number refines a few codes: 452 and 552 mean no space, while 450, 550 and 553 mean a
// refusal. For SFTP, verification failures come from hostKeyCallback refusing the key, so the
// recorded fingerprint is returned for the user to accept.
PublishResult CurlSite::resultOf(int code) const
{
    PublishResult result;
    if (code == CURLE_OK)
        return result;
    result.detail = QString::fromUtf8(m_error[0] ? m_error : curl_easy_strerror(CURLcode(code))).trimmed();
    long response = 0;
    curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &response);
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST: result.failure = PublishFailure::HostNotFound; break;
    case CURLE_COULDNT_CONNECT: result.failure = PublishFailure::ConnectionRefused; break;
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_FTP_ACCEPT_TIMEOUT: result.failure = PublishFailure::Timeout; break;
    case CURLE_LOGIN_DENIED: result.failure = PublishFailure::LoginRefused; break;
    case CURLE_ABORTED_BY_CALLBACK: result.failure = PublishFailure::Cancelled; break;
    case CURLE_REMOTE_DISK_FULL:
    case CURLE_FILESIZE_EXCEEDED: result.failure = PublishFailure::QuotaOrFull; break;
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_QUOTE_ERROR: result.failure = PublishFailure::PermissionDenied; break;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
        if (isSftp(m_settings)) {
            result.fingerprint = m_hostKey.fingerprint;
            result.failure = m_hostKey.state == HostKeyState::Changed ? PublishFailure::HostKeyChanged
                                                                      : PublishFailure::HostKeyUnknown;
        } else {
            result.failure = PublishFailure::CertificateUntrusted;
        }
        break;
    case CURLE_UPLOAD_FAILED:
        if (response == 452 || response == 552)
            result.failure = PublishFailure::QuotaOrFull;
        else if (response == 450 || response == 550 || response == 553)
            result.failure = PublishFailure::PermissionDenied;
        else
            result.failure = PublishFailure::ConnectionDropped;
        break;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE: result.failure = PublishFailure::ConnectionDropped; break;
    case CURLE_SSH:
        // Before the host key was seen the other end never spoke SSH (a wrong port, say).
        result.failure = m_hostKey.state == HostKeyState::NotSeen ? PublishFailure::Other : PublishFailure::ConnectionDropped;
        break;
    default: result.failure = PublishFailure::Other; break;
    }
    // A refused command with a storage reply (452 or 552) is reported as full, overriding the
    // PermissionDenied chosen above.
    if (code == CURLE_QUOTE_ERROR && (response == 452 || response == 552))
        result.failure = PublishFailure::QuotaOrFull;
    return result;
}

} // namespace tolva::publish
