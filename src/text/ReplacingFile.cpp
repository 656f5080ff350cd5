#include "text/ReplacingFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tolva::text {

namespace {

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

} // namespace

QString ReplacingFile::temporaryPathOf(const QString &target)
{
    const QFileInfo info(target);
    return info.path() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".tolva-saving");
}

ReplacingFile::ReplacingFile(const QString &target) : m_target(target), m_temporary(temporaryPathOf(target)) {}

ReplacingFile::~ReplacingFile()
{
    if (m_fd < 0)
        return;
    if (!m_replaced)
        ::unlink(encoded(m_temporary).constData()); // still locked: no other write has taken it over
    ::close(m_fd);
}

bool ReplacingFile::fail(int error)
{
    if (m_failure.succeeded())
        m_failure = FileFailure::ofSystemError(m_target, FileFailure::Reason::CannotWrite, error);
    return false;
}

bool ReplacingFile::open()
{
    if (failed())
        return false;
    const QByteArray temporary = encoded(m_temporary);
    // The temporary of a killed write is taken over; one of a write still running (its lock held)
    // is not. The lock is checked on the very file the name still names, since the other write may
    // have renamed it over the target meanwhile.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0)
            return fail(errno);
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno == EWOULDBLOCK ? EBUSY : errno;
            ::close(fd);
            return fail(error);
        }
        struct stat opened {};
        struct stat named {};
        if (::fstat(fd, &opened) == 0 && ::stat(temporary.constData(), &named) == 0 && opened.st_ino == named.st_ino
            && opened.st_dev == named.st_dev) {
            if (!S_ISREG(opened.st_mode) || ::ftruncate(fd, 0) != 0) {
                const int error = S_ISREG(opened.st_mode) ? errno : EISDIR;
                ::close(fd);
                return fail(error);
            }
            struct stat old {};
            if (::stat(encoded(m_target).constData(), &old) == 0 && S_ISREG(old.st_mode))
                ::fchmod(fd, old.st_mode & 07777); // the target keeps its permissions
            m_fd = fd;
            return true;
        }
        ::close(fd);
    }
    return fail(EBUSY);
}

bool ReplacingFile::write(QByteArrayView bytes)
{
    if (failed() || m_fd < 0 || m_synced)
        return failed() ? false : fail(EBADF);
    const char *data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(m_fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        if (written == 0)
            return fail(ENOSPC);
        data += written;
        left -= written;
        m_size += written;
    }
    return true;
}

bool ReplacingFile::finish()
{
    if (failed() || m_fd < 0)
        return failed() ? false : fail(EBADF);
    if (::fdatasync(m_fd) != 0)
        return fail(errno);
    m_synced = true;
    return true;
}

bool ReplacingFile::replaceTarget()
{
    // The temporary stays open (and locked) until it has been renamed, so that no other write can
    // take it over in between.
    if (failed() || !m_synced)
        return failed() ? false : fail(EBADF);
    if (::rename(encoded(m_temporary).constData(), encoded(m_target).constData()) != 0)
        return fail(errno);
    m_replaced = true;
    ::close(m_fd);
    m_fd = -1;
    return true;
}

FileResult replaceFile(const QString &path, QByteArrayView bytes)
{
    ReplacingFile file(path);
    if (file.open() && file.write(bytes) && file.finish() && file.replaceTarget())
        syncFolderOf(path);
    return file.failure();
}

void syncFolderOf(const QString &path)
{
    const int fd = ::open(encoded(QFileInfo(path).path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

namespace {

// Runs act on the temporary of target while holding its lock, once it is sure the name still
// names the file it locked.
template <typename Act>
Leftover onLeftover(const QString &target, Act act)
{
    const QByteArray temporary = encoded(ReplacingFile::temporaryPathOf(target));
    const int fd = ::open(temporary.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return errno == ENOENT ? Leftover::None : Leftover::Failed;
    Leftover result = Leftover::Failed;
    struct stat opened {};
    struct stat named {};
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        result = Leftover::Busy;
    else if (::fstat(fd, &opened) == 0 && ::stat(temporary.constData(), &named) == 0 && opened.st_ino == named.st_ino
             && opened.st_dev == named.st_dev && S_ISREG(opened.st_mode))
        result = act(temporary, opened) ? Leftover::Done : Leftover::Failed;
    ::close(fd);
    return result;
}

} // namespace

Leftover finishLeftover(const QString &target, qint64 size)
{
    return onLeftover(target, [&](const QByteArray &temporary, const struct stat &opened) {
        return opened.st_size == size && ::rename(temporary.constData(), encoded(target).constData()) == 0;
    });
}

Leftover removeLeftover(const QString &target)
{
    return onLeftover(target, [](const QByteArray &temporary, const struct stat &) {
        return ::unlink(temporary.constData()) == 0;
    });
}

} // namespace tolva::text
