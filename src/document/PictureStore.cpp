/*
 * Keeps each picture once in a folder, as a file named by the SHA-1 hex of its bytes plus the
 * suffix of its kind, and remembers which byte buffers it has already named. keep hashes and
 * writes a picture and marks it; nameOf only looks it up; forgetUnkept drops the entries not kept
 * since its last call. removeAllBut deletes the files with store names outside a given set. The
 * static read checks a name and the hash of the file's bytes before returning them.
 * PictureStoreLock takes an exclusive flock on the folder's ".lock" file, polling until its wait
 * runs out.
 */
#include "document/PictureStore.h"

#include "text/RegularFile.h"
#include "text/ReplacingFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace tolva::document {

namespace {

constexpr qsizetype kHashDigits = 40;

// "<40 lowercase hex digits>.<suffix of a picture kind>": anything else is no name of ours.
bool isStoreName(QByteArrayView name)
{
    // The first dot must sit right after the 40 digits, so a 39-digit name or one with a dot
    // earlier fails here.
    const qsizetype dot = name.indexOf('.');
    if (dot != kHashDigits)
        return false;
    for (qsizetype i = 0; i < dot; ++i) {
        const char c = name[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    // Whatever follows the dot must equal one kind's suffix exactly, so an extra trailing part
    // fails.
    const QByteArrayView suffix = name.sliced(dot + 1);
    for (PictureKind kind : {PictureKind::Png, PictureKind::Jpeg, PictureKind::Wmf, PictureKind::Emf}) {
        if (suffix == pictureSuffix(kind).toLatin1())
            return true;
    }
    return false;
}

QByteArray hashOf(QByteArrayView bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
}

} // namespace

PictureStore::PictureStore(QString folder)
    : m_folder(std::move(folder))
{
}

QByteArray PictureStore::keep(const Picture &picture)
{
    // Looked up by the address of the shared data. The size is compared too, and on a mismatch the
    // bytes are hashed again and the entry replaced.
    auto found = m_kept.find(picture.bytes.constData());
    if (found == m_kept.end() || found->bytes.size() != picture.bytes.size()) {
        const QByteArray name = hashOf(picture.bytes) + '.' + pictureSuffix(picture.kind).toLatin1();
        found = m_kept.insert(picture.bytes.constData(), Kept{picture.bytes, name});
    }
    // Marks the entry so that the next forgetUnkept keeps it.
    found->keptSinceForget = true;
    // The file is looked at every time: a user may have cleared the folder by hand.
    const QString path = m_folder + u'/' + QString::fromLatin1(found->name);
    // A file of the same size is taken as already written. A missing file reads as size 0.
    if (QFileInfo(path).size() == picture.bytes.size())
        return found->name;
    if (QDir().mkpath(m_folder) && text::replaceFile(path, picture.bytes).succeeded())
        return found->name;
    // With the entry gone, nameOf returns empty for this picture.
    m_kept.erase(found); // not in the store: nameOf must not name it
    return {};
}

QByteArray PictureStore::nameOf(const Picture &picture) const
{
    const auto found = m_kept.constFind(picture.bytes.constData());
    if (found == m_kept.constEnd() || found->bytes.size() != picture.bytes.size())
        return {};
    return found->name;
}

void PictureStore::forgetUnkept()
{
    // Removes first, then clears the flags of those left, so each round starts with every entry
    // unmarked.
    m_kept.removeIf([](const auto &entry) { return !entry.value().keptSinceForget; });
    for (Kept &kept : m_kept)
        kept.keptSinceForget = false;
}

qint64 PictureStore::sizeOf(const QString &name) const
{
    return QFileInfo(m_folder + u'/' + name).size();
}

void PictureStore::removeAllBut(const QSet<QString> &names) const
{
    const QDir folder(m_folder);
    // Only names that pass isStoreName can go, so the ".lock" file and anything else in the folder
    // stay.
    for (const QString &name : folder.entryList(QDir::Files)) {
        if (isStoreName(name.toLatin1()) && !names.contains(name))
            QFile::remove(folder.filePath(name));
    }
}

QByteArray PictureStore::read(const QString &folder, QByteArrayView name)
{
    // Checked before the path is built: only hex digits, a dot and a kind's suffix reach it.
    if (!isStoreName(name))
        return {};
    QByteArray bytes;
    const QString path = folder + u'/' + QString::fromLatin1(name);
    // Reading is bounded by kMaxPictureBytes.
    if (text::readRegularFile(path, kMaxPictureBytes, &bytes).failed())
        return {};
    // Compares the hash of the bytes read with the name's 40 digits. Bytes that changed since they
    // were written return empty.
    if (hashOf(bytes) != name.first(kHashDigits))
        return {};
    return bytes;
}

PictureStoreLock::PictureStoreLock(const QString &folder, std::chrono::milliseconds wait)
{
    // A negative wait returns with m_fd still -1, so held() is false.
    if (wait.count() < 0 || !QDir().mkpath(folder))
        return;
    const QByteArray path = QFile::encodeName(folder + QStringLiteral("/.lock"));
    // O_NOFOLLOW refuses a symbolic link at the lock path, and O_CLOEXEC keeps the descriptor out
    // of child processes.
    m_fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (m_fd < 0)
        return;
    // Another session holds it for one copy's pictures at most: a short wait, then none.
    const auto until = std::chrono::steady_clock::now() + wait;
    // Non-blocking attempts every 20 ms, so a 2000 ms wait makes about a hundred tries. EINTR and
    // EWOULDBLOCK retry, while any other error gives up at once.
    while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= until) {
            ::close(m_fd);
            m_fd = -1;
            return;
        }
        QThread::msleep(20);
    }
}

PictureStoreLock::~PictureStoreLock()
{
    // Closing the descriptor lets the flock go.
    if (m_fd >= 0)
        ::close(m_fd); // closing lets the lock go
}

} // namespace tolva::document
