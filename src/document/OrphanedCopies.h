#pragma once

// Recovery copies of editing sessions that ended without their normal close (killed, crashed,
// cut off from the display): their lock is still there and no running process holds it.

#include <QLockFile>
#include <QStringList>
#include <memory>
#include <vector>

namespace tolva::document {

class OrphanedCopies {
public:
    // Takes over the locks left behind in the recovery folder, so that no other start offers the
    // same copies. They are removed by release() or when this object goes; a start killed before
    // that leaves them for the next.
    OrphanedCopies();

    // Newest first; only copies whose header is still there.
    const QStringList &copies() const { return m_copies; }
    // Removes the locks: the copies stay in the folder as ordinary copies.
    void release();

private:
    std::vector<std::unique_ptr<QLockFile>> m_locks;
    QStringList m_copies;
};

} // namespace tolva::document
