#pragma once

// Where the file dialogs start. They open in the current directory, and, as the system dialogs
// did, a choice moves the current directory to the chosen file's folder.

#include <QString>

namespace tolva {

// The user's documents folder, or home when it does not exist: the first dialog's folder.
QString documentsFolder();

// Makes the folder of a path that a file dialog returned the current directory; empty text (a
// cancel) and a folder that is gone leave the current directory as it is.
void enterFolderOf(const QString &chosenPath);

} // namespace tolva
