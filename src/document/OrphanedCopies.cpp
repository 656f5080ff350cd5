#include "document/OrphanedCopies.h"

#include "document/Recovery.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>

namespace tolva::document {

namespace {

// The copy that a lock (….tvd.lock) or a mark (….tvd.unsaved) stands beside.
QString copyBeside(const QFileInfo &file)
{
    return file.absolutePath() + u'/' + file.completeBaseName();
}

} // namespace

OrphanedCopies::OrphanedCopies()
{
    const QDir folder(recoveryFolder());
    QStringList candidates;
    QSet<QString> seen;
    for (const QFileInfo &file : folder.entryInfoList({QStringLiteral("*.tvd.lock"), QStringLiteral("*.tvd.unsaved")},
                                                      QDir::Files)) {
        const QString copy = copyBeside(file);
        if (!seen.contains(copy)) {
            seen.insert(copy);
            candidates.append(copy);
        }
    }
    QFileInfoList found;
    for (const QString &copy : std::as_const(candidates)) {
        auto taken = std::make_unique<QLockFile>(lockPathOf(copy));
        // A lock counts as left behind only when its process is gone, however old it is: a
        // running editor keeps its lock for as long as it runs (also over the copies of work
        // it dropped, until it ends and marks them).
        taken->setStaleLockTime(0);
        if (!taken->tryLock(0))
            continue;
        m_taken.push_back({std::move(taken), copy});
        const QFileInfo header(copy);
        if (!header.isFile())
            continue;
        found.append(header);
        m_how.insert(header.absoluteFilePath(), markOf(copy));
    }
    std::sort(found.begin(), found.end(),
              [](const QFileInfo &a, const QFileInfo &b) { return a.lastModified() > b.lastModified(); });
    for (const QFileInfo &copy : found)
        m_copies.append(copy.absoluteFilePath());
}

OrphanedCopies::~OrphanedCopies()
{
    release();
}

void OrphanedCopies::release()
{
    for (const Taken &taken : m_taken)
        removeMark(taken.copy);
    m_taken.clear(); // each lock unlocks, which removes its file
    m_copies.clear();
    m_how.clear();
}

} // namespace tolva::document
