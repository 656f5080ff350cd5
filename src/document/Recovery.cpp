#include "document/Recovery.h"

#include "document/Document.h"
#include "document/DocumentFile.h"
#include "document/DocumentSnapshot.h"
#include "document/PairIntent.h"
#include "document/PictureStore.h"
#include "text/RegularFile.h"
#include "text/ReplacingFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>
#include <algorithm>
#include <chrono>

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

// Another session writing a copy holds the store for a moment; past this wait the copy carries
// its pictures itself.
constexpr std::chrono::milliseconds kStoreWait{2000};

QSet<QString> listedPictures(const QString &copyPath)
{
    QByteArray list;
    if (text::readRegularFile(picturesListPathOf(copyPath), 1024 * 1024, &list).failed())
        return {};
    QSet<QString> names;
    for (const QByteArray &line : list.split('\n')) {
        if (!line.isEmpty())
            names.insert(QString::fromLatin1(line));
    }
    return names;
}

FileResult writePicturesList(const QString &copyPath, const QSet<QString> &names)
{
    if (names.isEmpty()) {
        QFile::remove(picturesListPathOf(copyPath));
        return std::nullopt;
    }
    QStringList sorted(names.begin(), names.end());
    sorted.sort();
    return text::replaceFile(picturesListPathOf(copyPath), (sorted.join(u'\n') + u'\n').toLatin1());
}

qint64 bytesOf(const QString &copyPath)
{
    return QFileInfo(copyPath).size() + QFileInfo(richTextPathOf(copyPath)).size()
           + QFileInfo(picturesListPathOf(copyPath)).size();
}

// What a copy adds to the folder: its files, and the pictures it shows that no copy counted
// before it (counted now).
qint64 bytesAdded(const QString &copyPath, const PictureStore &store, QSet<QString> *counted)
{
    qint64 bytes = bytesOf(copyPath);
    for (const QString &name : listedPictures(copyPath)) {
        if (!counted->contains(name)) {
            counted->insert(name);
            bytes += store.sizeOf(name);
        }
    }
    return bytes;
}

void removeCopyFiles(const QString &path)
{
    QFile::remove(richTextPathOf(path));
    QFile::remove(path);
    QFile::remove(picturesListPathOf(path));
}

// Keeps the newest copies by modification time (names made under a wrong clock say nothing), and
// always the one just written: at most kRecoveryCopiesKept, and no more bytes in all than the
// larger of kRecoveryBytesKept and three times the copy just written with its pictures. A picture
// several copies show counts once.
void removeOldest(const QDir &folder, const QString &justWritten, const PictureStore &store)
{
    QFileInfoList copies = folder.entryInfoList({kNamePattern}, QDir::Files, QDir::NoSort);
    copies.removeIf([&](const QFileInfo &copy) { return copy.absoluteFilePath() == QFileInfo(justWritten).absoluteFilePath(); });
    std::sort(copies.begin(), copies.end(), [](const QFileInfo &a, const QFileInfo &b) {
        const QDateTime aTime = a.lastModified();
        const QDateTime bTime = b.lastModified();
        return aTime != bTime ? aTime > bTime : a.fileName() > b.fileName();
    });
    QSet<QString> counted;
    const qint64 newest = bytesAdded(justWritten, store, &counted);
    const qint64 bound = std::max(kRecoveryBytesKept, 3 * newest);
    qint64 total = newest;
    for (qsizetype i = 0; i < copies.size(); ++i) {
        const QString path = copies.at(i).absoluteFilePath();
        QSet<QString> countedWith = counted;
        total += bytesAdded(path, store, &countedWith);
        if (i < kRecoveryCopiesKept - 1 && total <= bound) {
            counted = std::move(countedWith);
            continue;
        }
        removeCopyFiles(path);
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

// Under the store's lock: the pictures no copy names go, and the lists of copies that are gone.
void removeUnusedPictures(const QDir &folder, const PictureStore &store)
{
    QSet<QString> used;
    const QString suffix = QStringLiteral(".pictures");
    for (const QString &name : folder.entryList({QStringLiteral("*.tvd") + suffix}, QDir::Files)) {
        const QString copy = folder.filePath(name.chopped(suffix.size()));
        if (QFileInfo::exists(copy))
            used.unite(listedPictures(copy));
        else
            QFile::remove(folder.filePath(name));
    }
    store.removeAllBut(used);
    sweepLeftovers(QDir(store.folder())); // pictures whose write a kill cut short
}

} // namespace

QString recoveryFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/tolva/recovery");
}

QString recoveryPicturesFolder()
{
    return recoveryFolder() + QStringLiteral("/.pictures");
}

QString picturesListPathOf(const QString &copyPath)
{
    return copyPath + QStringLiteral(".pictures");
}

rtf::PictureLookup storedPicturesFor(const QString &documentPath)
{
    const QString folder = QFileInfo(documentPath).absoluteDir().canonicalPath();
    if (folder.isEmpty() || folder != QFileInfo(recoveryFolder()).canonicalFilePath())
        return {};
    return [store = recoveryPicturesFolder()](QByteArrayView name) { return PictureStore::read(store, name); };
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

FileResult replaceRecoveryCopy(const QString &path, const DocumentSnapshot &snapshot, PictureStore *store)
{
    const QDir folder(recoveryFolder());
    if (!folder.mkpath(QStringLiteral(".")))
        return FileFailure{folder.path(), FileFailure::Reason::CannotWrite, QString()};
    PictureStore ownStore(recoveryPicturesFolder());
    PictureStore &pictures = store ? *store : ownStore;
    const std::vector<Picture> shown = picturesOf(snapshot);
    // A document without pictures makes no store; with one there, its unused pictures may go.
    const bool usesStore = !shown.empty() || QFileInfo::exists(pictures.folder());
    const PictureStoreLock lock(pictures.folder(), usesStore ? kStoreWait : std::chrono::milliseconds(-1));

    QSet<QString> names;
    if (lock.held()) {
        for (const Picture &picture : shown) {
            if (const QByteArray name = pictures.keep(picture); !name.isEmpty())
                names.insert(QString::fromLatin1(name));
        }
        // Until the new rich text is in place the list names what the old one shows as well: a
        // kill in between leaves either, and both find their pictures.
        if (writePicturesList(path, names + listedPictures(path)).failed())
            names.clear();
    }
    // A picture the store could not take is written into the copy itself.
    const rtf::PictureReference reference = [&](const Picture &picture) { return pictures.nameOf(picture); };
    // A copy that was not written in full is no copy: it keeps nothing and removes nothing.
    if (FileResult failure = save(path, snapshot, names.isEmpty() ? rtf::PictureReference() : reference); failure.failed())
        return failure;
    if (lock.held())
        writePicturesList(path, names);
    removeOldest(folder, path, pictures);
    sweepLeftovers(folder);
    if (lock.held())
        removeUnusedPictures(folder, pictures);
    pictures.forgetUnkept();
    return std::nullopt;
}

void removeRecoveryCopy(const QString &path)
{
    removeCopyFiles(path);
    if (!QFileInfo::exists(recoveryPicturesFolder()))
        return;
    // Without waiting: whoever holds the store removes what is unused after its own copy.
    const PictureStoreLock lock(recoveryPicturesFolder(), std::chrono::milliseconds(0));
    if (lock.held())
        removeUnusedPictures(QDir(recoveryFolder()), PictureStore(recoveryPicturesFolder()));
}

} // namespace tolva::document
