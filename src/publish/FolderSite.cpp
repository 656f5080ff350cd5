/*
 * Publishes into a local folder. Each upload copies the source in 256 KiB chunks into a
 * text::ReplacingFile, swaps it over the target, then syncs the folder so the change reaches disk.
 * rename and remove work directly on paths below the site folder. failureOf turns errno values
 * into PublishFailure kinds, with the path and the system message as detail.
 */
#include "publish/FolderSite.h"

#include "text/ReplacingFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tolva::publish {

namespace {

constexpr qint64 kChunk = 256 * 1024;

// Unknown error numbers map to Other; an error of zero is shown with EIO's message.
PublishResult failureOf(int error, const QString &path)
{
    PublishResult result;
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS: result.failure = PublishFailure::PermissionDenied; break;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: result.failure = PublishFailure::QuotaOrFull; break;
    default: result.failure = PublishFailure::Other; break;
    }
    result.detail = path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error ? error : EIO));
    return result;
}

PublishResult failureOf(const FileResult &failed)
{
    const FileFailure &failure = *failed;
    return failureOf(failure.systemError, failure.path);
}

} // namespace

// Made absolute and clean once, so every path is built from the same root.
FolderSite::FolderSite(const QString &folder) : m_folder(QDir::cleanPath(QDir(folder).absolutePath())) {}

QString FolderSite::pathOf(const QString &remotePath) const
{
    return m_folder + u'/' + remotePath;
}

PublishResult FolderSite::upload(const UploadItem &item, const QString &remotePath, TransferShare share)
{
    // The site folder must already exist; otherwise mkpath below would silently create it.
    if (!QFileInfo(m_folder).isDir())
        return failureOf(ENOENT, m_folder);
    const QString target = pathOf(remotePath);
    if (!QDir().mkpath(QFileInfo(target).path()))
        return failureOf(errno, QFileInfo(target).path());
    QFile source(item.localPath);
    if (!source.open(QIODevice::ReadOnly))
        return {PublishFailure::Other, item.localPath + QStringLiteral(": ") + source.errorString(), QString()};
    text::ReplacingFile replacing(target);
    if (!replacing.open())
        return failureOf(replacing.failure());
    QByteArray chunk;
    qint64 sent = 0;
    // Cancellation is checked before each chunk, so it takes effect within 256 KiB.
    while (!source.atEnd()) {
        if (share.progress.cancelled())
            return {PublishFailure::Cancelled, QString(), QString()};
        chunk = source.read(kChunk);
        // An empty read counts as an error only when the device reports one.
        if (chunk.isEmpty() && source.error() != QFileDevice::NoError)
            return {PublishFailure::Other, item.localPath + QStringLiteral(": ") + source.errorString(), QString()};
        if (!replacing.write(chunk))
            return failureOf(replacing.failure());
        sent += chunk.size();
        share.progress.progress(share.file, share.sentBefore + sent, share.whole);
    }
    // The target is replaced only after the whole copy has been written and finished.
    if (!replacing.finish() || !replacing.replaceTarget())
        return failureOf(replacing.failure());
    text::syncFolderOf(target);
    return {};
}

PublishResult FolderSite::rename(const QString &from, const QString &to)
{
    const QByteArray source = QFile::encodeName(pathOf(from));
    const QByteArray target = QFile::encodeName(pathOf(to));
    if (std::rename(source.constData(), target.constData()) != 0)
        return failureOf(errno, pathOf(to));
    text::syncFolderOf(pathOf(to));
    return {};
}

PublishResult FolderSite::remove(const QString &path)
{
    const QByteArray name = QFile::encodeName(pathOf(path));
    // A file that is already gone counts as removed.
    if (std::remove(name.constData()) != 0 && errno != ENOENT)
        return failureOf(errno, pathOf(path));
    return {};
}

} // namespace tolva::publish
