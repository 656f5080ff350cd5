#pragma once

// Recovery copies to offer at start: those of editing sessions that ended without their normal
// close (killed, crashed, cut off from the display: their lock is still there and no running
// process holds it), and those that a normal end marked as work dropped unsaved (CopyMarks.h).

#include "document/CopyMarks.h"

#include <QHash>
#include <QLockFile>
#include <QStringList>
#include <memory>
#include <vector>

namespace tolva::document {

class OrphanedCopies {
public:
    // Takes the copies' locks (over left ones, or new ones beside marked copies), so that no other
    // start offers the same copies. They are removed, with the marks, by release() or when this
    // object goes; a start killed before that leaves them for the next.
    OrphanedCopies();
    ~OrphanedCopies();
    OrphanedCopies(const OrphanedCopies &) = delete;
    OrphanedCopies &operator=(const OrphanedCopies &) = delete;

    // Newest first; only copies whose header is still there.
    const QStringList &copies() const { return m_copies; }
    // How the copy came to be left (one of copies()).
    CopyLeft howLeft(const QString &copy) const { return m_how.value(copy, CopyLeft::UncleanEnd); }
    // Removes the locks and the marks: the copies stay in the folder as ordinary copies.
    void release();

private:
    struct Taken {
        std::unique_ptr<QLockFile> lock;
        QString copy;
    };
    std::vector<Taken> m_taken;
    QStringList m_copies;
    QHash<QString, CopyLeft> m_how;
};

} // namespace tolva::document
