#include "document/Recovery.h"

#include "document/Document.h"
#include "document/DocumentFile.h"
#include "document/DocumentSnapshot.h"
#include "document/PairIntent.h"
#include "text/ReplacingFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

namespace tolva::document {

namespace {

const QString kNamePattern = QStringLiteral("[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]_*.tvd");

// The time to the second, then a counter of three digits past the highest of that second, so
// that names sort as the copies were made ("_002" before "_010") and none is used again.
QString freeDocumentPath(const QDir &folder, const QDateTime &when)
{
    const QString stamp = when.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    int highest = 0; // 1 for the bare name
    for (const QString &name : folder.entryList({stamp + u'*'}, QDir::Files)) {
        const QStringView rest = QStringView(name).mid(stamp.size());
        if (rest.startsWith(u'.'))
            highest = std::max(highest, 1);
        else if (rest.startsWith(u'_'))
            highest = std::max(highest, rest.mid(1, rest.indexOf(u'.') - 1).toInt());
    }
    const QString stem = folder.filePath(stamp);
    if (highest == 0)
        return stem + QStringLiteral(".tvd");
    return stem + u'_' + QStringLiteral("%1").arg(highest + 1, 3, 10, QLatin1Char('0')) + QStringLiteral(".tvd");
}

qint64 bytesOf(const QString &copyPath)
{
    return QFileInfo(copyPath).size() + QFileInfo(richTextPathOf(copyPath)).size();
}

// Keeps the newest copies by modification time (names made under a wrong clock say nothing), and
// always the one just written: at most kRecoveryCopiesKept, and no more bytes in all than the
// larger of kRecoveryBytesKept and three times the copy just written (copies of documents with
// photographs run to hundreds of megabytes each).
void removeOldest(const QDir &folder, const QString &justWritten)
{
    QFileInfoList copies = folder.entryInfoList({kNamePattern}, QDir::Files, QDir::NoSort);
    copies.removeIf([&](const QFileInfo &copy) { return copy.absoluteFilePath() == QFileInfo(justWritten).absoluteFilePath(); });
    std::sort(copies.begin(), copies.end(), [](const QFileInfo &a, const QFileInfo &b) {
        const QDateTime aTime = a.lastModified();
        const QDateTime bTime = b.lastModified();
        return aTime != bTime ? aTime > bTime : a.fileName() > b.fileName();
    });
    const qint64 newest = bytesOf(justWritten);
    const qint64 bound = std::max(kRecoveryBytesKept, 3 * newest);
    qint64 total = newest;
    for (qsizetype i = 0; i < copies.size(); ++i) {
        const QString path = copies.at(i).absoluteFilePath();
        total += bytesOf(path);
        if (i < kRecoveryCopiesKept - 1 && total <= bound)
            continue;
        QFile::remove(richTextPathOf(path));
        QFile::remove(path);
    }
}

// Temporaries that killed copy writes left (no running write holds them), and the renames of a
// copy write cut short between them.
void sweepLeftovers(const QDir &folder)
{
    const QString saving = QStringLiteral(".tolva-saving");
    const QString pending = QStringLiteral(".tolva-pending");
    for (const QString &name : folder.entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden)) {
        if (name.endsWith(pending))
            settlePair(folder.filePath(name.mid(1).chopped(pending.size())));
        else if (name.endsWith(saving))
            text::removeLeftover(folder.filePath(name.mid(1).chopped(saving.size())));
    }
}

} // namespace

QString recoveryFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/tolva/recovery");
}

FileResult writeRecoveryCopy(const Document &document, const QDateTime &when)
{
    return replaceRecoveryCopy(newRecoveryCopyPath(when), snapshotOf(document));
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
    // A copy that was not written in full is no copy: it keeps nothing and removes nothing.
    if (FileResult failure = save(path, snapshot); failure.failed())
        return failure;
    removeOldest(folder, path);
    sweepLeftovers(folder);
    return std::nullopt;
}

void removeRecoveryCopy(const QString &path)
{
    QFile::remove(richTextPathOf(path));
    QFile::remove(path);
}

} // namespace tolva::document
