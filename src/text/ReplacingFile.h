#pragma once

// Replacing a file so that nobody ever finds it half-written, also on a full disk or after a kill:
// the new content goes to a temporary file beside the target, every write is checked (nothing is
// buffered, so no failure can hide in a last flush), the temporary is synced to the disk and only
// then renamed over the target. Each target has one temporary name, so a later write of the same
// target replaces what a killed one left behind.

#include "text/FileFailure.h"

#include <QByteArrayView>
#include <QString>

namespace tolva::text {

class ReplacingFile {
public:
    explicit ReplacingFile(const QString &target);
    ~ReplacingFile(); // a temporary that did not replace its target is removed
    ReplacingFile(const ReplacingFile &) = delete;
    ReplacingFile &operator=(const ReplacingFile &) = delete;

    // The steps in order; each returns false (and does nothing) once a step has failed.
    bool open();
    bool write(QByteArrayView bytes);
    bool finish();        // every byte on the disk
    bool replaceTarget(); // the rename; the caller syncs the folder (syncFolderOf) when done

    bool failed() const { return m_failure.has_value(); }
    // The bytes written so far.
    qint64 size() const { return m_size; }
    FileResult failure() const { return m_failure; }
    const QString &target() const { return m_target; }

    static QString temporaryPathOf(const QString &target);

private:
    bool fail(int error);

    QString m_target;
    QString m_temporary;
    int m_fd = -1;
    bool m_synced = false;
    bool m_replaced = false;
    qint64 m_size = 0;
    FileResult m_failure;
};

// Opens, writes, finishes and replaces: a whole file in one call.
FileResult replaceFile(const QString &path, QByteArrayView bytes);

// Makes renames in the folder that holds path last through a power cut.
void syncFolderOf(const QString &path);

// The temporary that a killed write of target left behind: None when there is none, Busy when a
// running write holds it, Failed when it is no regular file, of another size, or the system
// refused.
enum class Leftover { None, Busy, Done, Failed };
// Renames it over target; the caller knows it was complete and of size bytes.
Leftover finishLeftover(const QString &target, qint64 size);
// Removes it.
Leftover removeLeftover(const QString &target);

} // namespace tolva::text
