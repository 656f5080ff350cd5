#pragma once

// Copies of unsaved work that New or Open dropped while the program runs. Each keeps its lock, so
// that no other start offers it while this program may still bring the work back, and the
// program's end marks them all to be offered at the next start. Undoing a New gives its copy up
// (the work is back in the window, whose own copy is offered instead); redoing it takes it again.

#include <QLockFile>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace tolva {

class DroppedCopies {
public:
    // A copy was kept of work about to be dropped (an empty path: there was none to keep), with
    // the lock it was written under.
    void dropped(const QString &copyPath, std::unique_ptr<QLockFile> lock);

    // The document's New, its undo and redo (Document::cleared, clearUndone, clearRedone).
    void cleared();
    void clearUndone();
    void clearRedone();
    // The text was replaced (Open): no undo reaches a New before it.
    void textReplaced();

    // The program ends: every copy still dropped is marked for the next start and unlocked.
    void markAll();

private:
    struct Copy {
        QString path;
        std::unique_ptr<QLockFile> lock;
    };
    static void mark(const Copy &copy);

    std::optional<Copy> m_last;      // the drop just made, until a New claims it
    std::vector<Copy> m_kept;        // no longer to be taken back
    std::vector<Copy> m_undoable;    // one for each New that undo can still take back, the last last
    std::vector<QString> m_redoable; // News taken back that redo can do again, the last undone last
};

} // namespace tolva
