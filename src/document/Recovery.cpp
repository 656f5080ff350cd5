#include "document/Recovery.h"

#include "document/Document.h"
#include "document/DocumentFile.h"
#include "document/DocumentSnapshot.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace tolva::document {

namespace {

// Names sort by time: the oldest comes first.
const QString kNamePattern = QStringLiteral("[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]_*.tvd");

QString freeDocumentPath(const QDir &folder, const QDateTime &when)
{
    const QString stem = folder.filePath(when.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")));
    QString path = stem + QStringLiteral(".tvd");
    for (int n = 2; QFile::exists(path) || QFile::exists(richTextPathOf(path)); ++n)
        path = stem + u'_' + QString::number(n) + QStringLiteral(".tvd");
    return path;
}

void removeOldest(const QDir &folder)
{
    const QStringList copies = folder.entryList({kNamePattern}, QDir::Files, QDir::Name);
    for (qsizetype i = 0; i + kRecoveryCopiesKept < copies.size(); ++i) {
        const QString path = folder.filePath(copies.at(i));
        QFile::remove(richTextPathOf(path));
        QFile::remove(path);
    }
}

} // namespace

QString recoveryFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/tolva/recovery");
}

FileResult writeRecoveryCopy(const Document &document, const QDateTime &when)
{
    const QDir folder(recoveryFolder());
    if (!folder.mkpath(QStringLiteral(".")))
        return FileFailure{folder.path(), FileFailure::Reason::CannotWrite, QString()};
    if (FileResult failure = save(freeDocumentPath(folder, when), document); failure.failed())
        return failure;
    removeOldest(folder);
    return std::nullopt;
}

QString newRecoveryCopyPath(const QDateTime &when)
{
    return freeDocumentPath(QDir(recoveryFolder()), when);
}

QString lockPathOf(const QString &copyPath)
{
    return copyPath + QStringLiteral(".lock");
}

FileResult replaceRecoveryCopy(const QString &path, const DocumentSnapshot &snapshot)
{
    const QDir folder(recoveryFolder());
    if (!folder.mkpath(QStringLiteral(".")))
        return FileFailure{folder.path(), FileFailure::Reason::CannotWrite, QString()};
    if (FileResult failure = save(path, snapshot); failure.failed())
        return failure;
    removeOldest(folder);
    return std::nullopt;
}

void removeRecoveryCopy(const QString &path)
{
    QFile::remove(richTextPathOf(path));
    QFile::remove(path);
}

} // namespace tolva::document
