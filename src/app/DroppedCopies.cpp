#include "app/DroppedCopies.h"

#include "document/CopyMarks.h"
#include "document/Recovery.h"

#include <QFileInfo>

namespace tolva {

void DroppedCopies::dropped(const QString &copyPath, std::unique_ptr<QLockFile> lock)
{
    if (m_last)
        m_kept.push_back(std::move(*m_last)); // an Open that could not read the text: no New to undo
    m_last = Copy{copyPath, std::move(lock)};
}

void DroppedCopies::cleared()
{
    m_undoable.push_back(m_last ? std::move(*m_last) : Copy{});
    m_last.reset();
    m_redoable.clear();
}

void DroppedCopies::clearUndone()
{
    if (m_undoable.empty())
        return;
    // Its lock goes with it: the copy stays in the folder as an ordinary one.
    m_redoable.push_back(m_undoable.back().path);
    m_undoable.pop_back();
}

void DroppedCopies::clearRedone()
{
    if (m_redoable.empty())
        return;
    Copy again{m_redoable.back(), nullptr};
    m_redoable.pop_back();
    if (!again.path.isEmpty()) {
        again.lock = std::make_unique<QLockFile>(document::lockPathOf(again.path));
        again.lock->setStaleLockTime(0);
        if (!again.lock->tryLock(0))
            again.lock.reset(); // another start offers it already
    }
    m_undoable.push_back(std::move(again));
}

void DroppedCopies::textReplaced()
{
    if (m_last) {
        m_kept.push_back(std::move(*m_last));
        m_last.reset();
    }
    for (Copy &copy : m_undoable)
        m_kept.push_back(std::move(copy));
    m_undoable.clear();
    m_redoable.clear();
}

void DroppedCopies::mark(const Copy &copy)
{
    // Marked while still locked: no start finds the mark before this program lets the copy go.
    if (copy.lock && QFileInfo(copy.path).isFile())
        document::markCopy(copy.path, document::CopyLeft::Replaced);
}

void DroppedCopies::markAll()
{
    if (m_last)
        mark(*m_last);
    for (const std::vector<Copy> *copies : {&m_kept, &m_undoable}) {
        for (const Copy &copy : *copies)
            mark(copy);
    }
    m_last.reset();
    m_kept.clear();
    m_undoable.clear();
    m_redoable.clear();
}

} // namespace tolva
