#pragma once

// Why a recovery copy is offered at the next start. A copy whose lock outlived its program was left
// by an unclean end; a program that ends normally marks the copies of work it drops unsaved (the
// window closed over it, or New and Open replaced it) with a small file beside the copy
// (`….tvd.unsaved`), which the next start offers as it offers a left lock.

#include <QString>

namespace tolva::document {

enum class CopyLeft {
    UncleanEnd, // killed, crashed, cut off from the display: no mark
    Closed,     // the window was closed over unsaved work
    Replaced,   // New or Open replaced unsaved work, and the program then ended
};

QString markPathOf(const QString &copyPath);
// Writes the mark (never half); false when it could not be written.
bool markCopy(const QString &copyPath, CopyLeft how);
// What the mark beside the copy says; UncleanEnd without one.
CopyLeft markOf(const QString &copyPath);
void removeMark(const QString &copyPath);

} // namespace tolva::document
