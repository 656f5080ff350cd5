#pragma once

// Why a file could not be read or written: the file and the reason, as plain values. Whatever
// reads or writes a file returns one (or nothing when it succeeded); the windows and
// tolva-convert put it into words, each in one place.

#include <QString>
#include <QStringList>
#include <optional>

namespace tolva {

struct FileFailure {
    enum class Reason {
        CannotOpen,  // missing, not readable, or no regular file (a folder, device, FIFO or socket)
        CannotRead,  // opened, but reading broke off
        TooLarge,    // far larger than any document a person writes
        NotRtf,      // the rich text file holds no RTF
        CannotWrite, // could not be created, written in full or renamed over its target
        ChangedSinceWritten, // files written earlier that someone changed since: replaced only when asked
    };

    QString path;
    Reason reason = Reason::CannotOpen;
    QString systemText; // the system's own description, empty when it gave none
    int systemError = 0; // its error number (errno), 0 when it gave none
    QStringList files = {}; // ChangedSinceWritten: those files, relative to path

    // From a failed system call's error number (errno): its number and the C library's text.
    static FileFailure ofSystemError(const QString &path, Reason reason, int error);
};

// Empty when the file was read or written. It does not convert to bool, so that a success can
// never be read as "true means it failed" or the other way round: ask failed() or succeeded().
class FileResult : public std::optional<FileFailure> {
public:
    using std::optional<FileFailure>::optional;
    FileResult(std::optional<FileFailure> other) : std::optional<FileFailure>(std::move(other)) {}

    explicit operator bool() const = delete;
    bool failed() const { return has_value(); }
    bool succeeded() const { return !has_value(); }
};

} // namespace tolva
