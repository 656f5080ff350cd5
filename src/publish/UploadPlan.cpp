/*
 * Works out which files a publish sends and keeps, for each target, the list of pictures uploaded
 * before. planUpload lists the staged page and every file in its pictures folder, with their
 * remote paths and the byte total. pictureNames and stalePictures compare the new list with the
 * stored one. loadUploadRecord and saveUploadRecord keep that list in section PUBLISHED, under one
 * hashed key per target.
 */
#include "publish/UploadPlan.h"

#include "export/PagePictures.h"
#include "settings/Settings.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

namespace tolva::publish {

namespace {

QString recordSection() { return QStringLiteral("PUBLISHED"); }

QString recordKey(const PublishSettings &settings)
{
    // The key changes when protocol, host (case-folded), port, user, folder or page name changes,
    // so each target page keeps its own record. The NUL separator keeps fields from running
    // together ("ab","c" versus "a","bc"), and the hash is cut to 32 hex digits.
    const QStringList identity{protocolName(settings.protocol), settings.host.toLower(), QString::number(settings.port),
                               settings.user, settings.folder, remotePageName(settings)};
    return QString::fromLatin1(
        QCryptographicHash::hash(identity.join(QChar(0)).toUtf8(), QCryptographicHash::Sha256).toHex().left(32));
}

// "folder/file": one plain folder name and one plain file name.
bool isOwnPicturePath(const QString &path)
{
    // Only paths of exactly this shape are ever removed from the server. "pics/a.png" passes,
    // while "a.png", "x/y/z", "../a.png" and "a\b/c" fail.
    const QStringList parts = path.split(u'/');
    if (parts.size() != 2)
        return false;
    for (const QString &part : parts) {
        if (part.isEmpty() || part == u"." || part == u".." || part.contains(u'\\'))
            return false;
        for (QChar c : part) {
            if (c.unicode() < 0x20 || c.unicode() == 0x7f)
                return false;
        }
    }
    return true;
}

} // namespace

UploadPlan planUpload(const QString &pageFile)
{
    UploadPlan plan;
    const QFileInfo page(pageFile);
    if (!page.isFile()) {
        plan.result = FileFailure{pageFile, FileFailure::Reason::CannotOpen, QString()};
        return plan;
    }
    plan.page = {page.absoluteFilePath(), page.fileName(), page.size()};
    plan.total = page.size();
    const QFileInfo folder(html::picturesFolderOf(pageFile));
    if (folder.isDir()) {
        // Only plain files directly in the folder, sorted by name. A missing pictures folder means
        // a page without pictures.
        const QFileInfoList files = QDir(folder.absoluteFilePath()).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo &file : files) {
            // The remote path is the folder's own name plus the file name, the shape
            // isOwnPicturePath accepts.
            plan.pictures.append({file.absoluteFilePath(), folder.fileName() + u'/' + file.fileName(), file.size()});
            plan.total += file.size();
        }
    }
    return plan;
}

QStringList pictureNames(const UploadPlan &plan)
{
    QStringList names;
    for (const UploadItem &item : plan.pictures)
        names.append(item.remotePath);
    return names;
}

QStringList stalePictures(const QStringList &earlier, const QStringList &now)
{
    QStringList stale;
    for (const QString &path : earlier) {
        // A path listed twice in the record is returned once.
        if (!now.contains(path) && isOwnPicturePath(path) && !stale.contains(path))
            stale.append(path);
    }
    return stale;
}

QStringList loadUploadRecord(const PublishSettings &settings)
{
    const QString stored = GetSetting(settingsApp(), recordSection(), recordKey(settings), QString());
    // Empty entries are skipped, so an absent key gives an empty list.
    return stored.split(u'\n', Qt::SkipEmptyParts);
}

FileResult saveUploadRecord(const PublishSettings &settings, const QStringList &pictures)
{
    return SaveSetting(settingsApp(), recordSection(), recordKey(settings), pictures.join(u'\n'));
}

} // namespace tolva::publish
