#include "document/OrphanedCopies.h"

#include "document/Recovery.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace tolva::document {

OrphanedCopies::OrphanedCopies()
{
    const QDir folder(recoveryFolder());
    QFileInfoList found;
    for (const QFileInfo &lock : folder.entryInfoList({QStringLiteral("*.tvd.lock")}, QDir::Files)) {
        auto taken = std::make_unique<QLockFile>(lock.absoluteFilePath());
        // A lock counts as left behind only when its process is gone, however old it is: a
        // running editor keeps its lock for as long as it runs.
        taken->setStaleLockTime(0);
        if (!taken->tryLock(0))
            continue;
        m_locks.push_back(std::move(taken));
        const QFileInfo copy(lock.absolutePath() + u'/' + lock.completeBaseName());
        if (copy.isFile())
            found.append(copy);
    }
    std::sort(found.begin(), found.end(),
              [](const QFileInfo &a, const QFileInfo &b) { return a.lastModified() > b.lastModified(); });
    for (const QFileInfo &copy : found)
        m_copies.append(copy.absoluteFilePath());
}

void OrphanedCopies::release()
{
    m_locks.clear(); // each unlocks, which removes its file
    m_copies.clear();
}

} // namespace tolva::document
