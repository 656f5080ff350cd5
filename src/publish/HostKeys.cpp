/*
 * Keeps the SSH host keys that servers offered in a process-wide map keyed by fingerprint and
 * guarded by offeredLock, and writes one to known_hosts when the user accepts it. acceptHostKey
 * writes only a key that rememberOfferedKey stored for the same host and port. It builds the line
 * with knownHostsLine and replaces the whole known_hosts file with the old contents plus that
 * line.
 */
#include "publish/HostKeys.h"

#include "publish/Upload.h"
#include "text/RegularFile.h"
#include "text/ReplacingFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QFileInfo>
#include <QUrl>
#include <cctype>
#include <cerrno>
#include <sys/stat.h>

namespace tolva::publish {

namespace {

struct OfferedKey {
    QString host;
    int port = 0;
    QByteArray blob;
};

QMutex offeredLock;
QHash<QString, OfferedKey> offered; // by fingerprint

// A known_hosts file larger than this is not read, and acceptHostKey then fails.
constexpr qint64 kMaxKnownHostsSize = 16 * 1024 * 1024;

// The SSH wire format begins with the key type as a length-prefixed string.
QByteArray keyTypeOf(const QByteArray &blob)
{
    // The first 4 bytes are a big-endian length: 00 00 00 0b followed by "ssh-ed25519" gives
    // length 11. A type that is empty, longer than 64 bytes, runs past the blob, or holds
    // characters other than letters, digits, '-', '@' and '.' gives empty.
    if (blob.size() < 4)
        return {};
    const quint32 length = (quint32(quint8(blob[0])) << 24) | (quint32(quint8(blob[1])) << 16)
                           | (quint32(quint8(blob[2])) << 8) | quint32(quint8(blob[3]));
    if (length == 0 || length > 64 || qsizetype(length) > blob.size() - 4)
        return {};
    const QByteArray type = blob.mid(4, qsizetype(length));
    for (char c : type) {
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '@' || c == '.'))
            return {};
    }
    return type;
}

} // namespace

QString knownHostsPath()
{
    return QDir::homePath() + QStringLiteral("/.ssh/known_hosts");
}

QString sha256Fingerprint(const QByteArray &keyBlob)
{
    const QByteArray digest = QCryptographicHash::hash(keyBlob, QCryptographicHash::Sha256);
    return QStringLiteral("SHA256:")
           + QString::fromLatin1(digest.toBase64(QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals));
}

void rememberOfferedKey(const QString &host, int port, const QByteArray &keyBlob)
{
    const QMutexLocker locker(&offeredLock);
    offered.insert(sha256Fingerprint(keyBlob), {host, port, keyBlob});
}

QByteArray knownHostsLine(const QString &host, int port, const QByteArray &keyBlob)
{
    const QByteArray type = keyTypeOf(keyBlob);
    if (type.isEmpty())
        return {};
    // toAce gives empty when it cannot convert the host, which then goes in as UTF-8.
    const QByteArray name = QUrl::toAce(host).isEmpty() ? host.toUtf8() : QUrl::toAce(host);
    // Port 22 gives "h <type> <base64>"; port 2222 gives "[h]:2222 <type> <base64>".
    const QByteArray hostField = port == 22 ? name : '[' + name + "]:" + QByteArray::number(port);
    return hostField + ' ' + type + ' ' + keyBlob.toBase64() + '\n';
}

FileResult acceptHostKey(const PublishSettings &settings, const QString &fingerprint)
{
    OfferedKey key;
    {
        const QMutexLocker locker(&offeredLock);
        // Copied out under the lock so the file work runs without holding it; the entry stays in
        // the map.
        key = offered.value(fingerprint);
    }
    const QString path = knownHostsPath();
    // Only the key the user was shown, for the server it came from.
    if (key.blob.isEmpty() || key.host != settings.host || key.port != settings.port)
        return FileFailure{path, FileFailure::Reason::CannotWrite, QString()};
    const QByteArray line = knownHostsLine(key.host, key.port, key.blob);
    if (line.isEmpty())
        return FileFailure{path, FileFailure::Reason::CannotWrite, QString()};
    const QString folder = QDir::homePath() + QStringLiteral("/.ssh");
    // ~/.ssh is created owner-only (0700) when missing; EEXIST covers it appearing in the
    // meantime.
    if (!QFileInfo(folder).isDir()) {
        if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST)
            return FileFailure::ofSystemError(folder, FileFailure::Reason::CannotWrite, errno);
    }
    QByteArray bytes;
    if (QFileInfo::exists(path)) {
        const FileResult read = text::readRegularFile(path, kMaxKnownHostsSize, &bytes);
        if (read.failed())
            return read;
        // A last line without a newline is ended first, so the new entry does not join onto it.
        if (!bytes.isEmpty() && !bytes.endsWith('\n'))
            bytes += '\n';
    }
    // The file is rewritten whole, with the existing entries kept, rather than appended to in
    // place.
    return text::replaceFile(path, bytes + line);
}

} // namespace tolva::publish
