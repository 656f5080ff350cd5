/*
 * Picks the folder the first file dialog opens in, and moves the current directory after each
 * choice so the next dialog opens in the folder of the last file chosen.
 */
#include "sysdialogs/DialogFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace tolva {

QString documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

void enterFolderOf(const QString &chosenPath)
{
    if (!chosenPath.isEmpty())
        QDir::setCurrent(QFileInfo(chosenPath).absolutePath());
}

} // namespace tolva
