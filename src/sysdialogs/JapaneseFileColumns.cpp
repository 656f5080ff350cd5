/*
 * Replaces the display text of the size and modified columns with Japanese-locale text when the
 * source is a QFileSystemModel. Any other column, role or source model passes through unchanged.
 */
#include "sysdialogs/JapaneseFileColumns.h"

#include <QFileSystemModel>

namespace tolva {

namespace {
enum Column { Size = 1, Modified = 3 }; // QFileSystemModel's columns
} // namespace

QVariant JapaneseFileColumns::data(const QModelIndex &index, int role) const
{
    const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
    if (!files || role != Qt::DisplayRole || (index.column() != Size && index.column() != Modified))
        return QIdentityProxyModel::data(index, role);
    const QModelIndex source = mapToSource(index);
    if (index.column() == Modified)
        return locale().toString(files->lastModified(source), QLocale::ShortFormat);
    // Folders show an empty size.
    return files->isDir(source) ? QString() : locale().formattedDataSize(files->size(source));
}

} // namespace tolva
