/*
 * Opens a path only when it names a regular file and reads it whole, in 1 MiB blocks, up to a
 * limit counted on the bytes actually read. Each failure is returned as a FileFailure carrying the
 * path and, where known, the system error.
 */
#include "text/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tolva::text {

namespace {

FileFailure failure(const QString &path, FileFailure::Reason reason, int error)
{
    return FileFailure::ofSystemError(path, reason, error);
}

} // namespace

FileResult openRegularFile(const QString &path, QFile *file)
{
    // O_NONBLOCK keeps a FIFO from waiting for a writer before fstat can refuse it.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return failure(path, FileFailure::Reason::CannotOpen, errno);
    struct stat status {};
    // fstat checks the descriptor itself, so the file tested is the file read.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        // A folder is reported as EISDIR; other kinds carry no system error.
        const int error = S_ISDIR(status.st_mode) ? EISDIR : 0;
        ::close(fd);
        return failure(path, FileFailure::Reason::CannotOpen, error);
    }
    file->setFileName(path);
    // On success QFile owns the descriptor and closes it.
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return failure(path, FileFailure::Reason::CannotOpen, 0);
    }
    return std::nullopt;
}

FileResult readRegularFile(const QString &path, qint64 maxBytes, QByteArray *bytes)
{
    QFile file;
    if (FileResult opened = openRegularFile(path, &file); opened.failed())
        return opened;
    if (file.size() > maxBytes)
        return failure(path, FileFailure::Reason::TooLarge, 0);
    constexpr qsizetype kBlock = 1024 * 1024;
    QByteArray read;
    // The reserve covers the file plus one whole block, so growing never reallocates.
    read.reserve(qsizetype(file.size()) + kBlock + 1); // room for the last block: never copied over
    for (;;) {
        const qsizetype at = read.size();
        // Asks for one byte past the limit so growth shows; e.g. maxBytes 10 at 0 asks for 11, and
        // getting 11 gives TooLarge.
        const qsizetype want = qsizetype(std::min<qint64>(kBlock, maxBytes + 1 - at));
        read.resize(at + want);
        const qint64 got = file.read(read.data() + at, want);
        if (got < 0)
            return failure(path, FileFailure::Reason::CannotRead, 0);
        read.resize(at + got);
        if (read.size() > maxBytes)
            return failure(path, FileFailure::Reason::TooLarge, 0); // grew while it was read
        // A read of 0 bytes is end of file.
        if (got == 0)
            break;
    }
    *bytes = std::move(read);
    return std::nullopt;
}

} // namespace tolva::text
