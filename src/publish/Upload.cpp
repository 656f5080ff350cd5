#include "publish/Upload.h"

#include "publish/CurlSite.h"
#include "publish/FolderSite.h"
#include "publish/RemoteSite.h"
#include "publish/UploadPlan.h"

namespace tolva::publish {

namespace {

// Hidden beside each file while it goes up, and where an old file waits while the new one is
// renamed into place on servers that rename over no existing file.
QString hiddenName(const QString &path, const QString &ending)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    return path.left(slash + 1) + u'.' + path.mid(slash + 1) + ending;
}
QString partName(const QString &path) { return hiddenName(path, QStringLiteral(".publishing")); }
QString previousName(const QString &path) { return hiddenName(path, QStringLiteral(".previous")); }

PublishResult cancelled() { return {PublishFailure::Cancelled, QString(), QString()}; }

// The uploaded part renamed over name. Where the server renames over no existing file (OpenSSH's
// SFTP), the old file steps aside for the moment of the rename and comes back when the new one
// cannot take its place. Fails (the old file in place) when the server renames nothing.
bool swapIn(RemoteSite &site, const QString &part, const QString &name)
{
    if (site.rename(part, name).succeeded())
        return true;
    const QString previous = previousName(name);
    if (!site.rename(name, previous).succeeded())
        return false;
    if (site.rename(part, name).succeeded()) {
        site.remove(previous);
        return true;
    }
    site.rename(previous, name);
    return false;
}

// Each file under its hidden part name, so that a failure or a cancel half-way leaves every file of
// the old page as it was; the parts sent so far are removed again where the connection allows.
PublishResult sendParts(RemoteSite &site, const QList<UploadItem> &items, TransferShare &share)
{
    QStringList sent;
    const auto giveUp = [&](const PublishResult &why) {
        if (why.failure != PublishFailure::ConnectionDropped && why.failure != PublishFailure::Timeout) {
            for (const QString &part : sent)
                site.remove(part);
        }
        return why;
    };
    for (const UploadItem &item : items) {
        if (share.progress.cancelled())
            return giveUp(cancelled());
        const QString part = partName(item.remotePath);
        sent.append(part);
        share.file = item.remotePath;
        const PublishResult result = site.upload(item, part, share);
        if (!result.succeeded())
            return giveUp(result);
        share.sentBefore += item.size;
    }
    if (share.progress.cancelled())
        return giveUp(cancelled());
    return {};
}

// The parts in place: the pictures, then the page, so that the new page finds its pictures. Where
// the server renames nothing, the file is written in place instead.
PublishResult swapAllIn(RemoteSite &site, const QList<UploadItem> &items, TransferShare share)
{
    for (const UploadItem &item : items) {
        const QString part = partName(item.remotePath);
        if (swapIn(site, part, item.remotePath))
            continue;
        site.remove(part);
        share.sentBefore = share.whole - item.size;
        share.file = item.remotePath;
        const PublishResult written = site.upload(item, item.remotePath, share);
        if (!written.succeeded())
            return written;
    }
    return {};
}

std::unique_ptr<RemoteSite> openSite(const PublishRequest &request)
{
    if (request.settings.protocol == PublishProtocol::Folder)
        return std::make_unique<FolderSite>(request.settings.folder);
    return std::make_unique<CurlSite>(request.settings, request.password);
}

} // namespace

PublishResult publishStaged(const PublishRequest &request, PublishProgress &progress)
{
    const UploadPlan plan = planUpload(request.pageFile);
    if (plan.result.failed())
        return {PublishFailure::Other, plan.result->path, QString()};
    if (!isComplete(request.settings))
        return {PublishFailure::Other, QString(), QString()};
    const std::unique_ptr<RemoteSite> site = openSite(request);

    // Whatever goes up is on the record before it goes, so that a later publish can remove it
    // even when this one stops half-way.
    const QStringList earlier = loadUploadRecord(request.settings);
    QStringList recorded = earlier;
    for (const QString &name : pictureNames(plan)) {
        if (!recorded.contains(name))
            recorded.append(name);
    }
    if (recorded != earlier)
        saveUploadRecord(request.settings, recorded);

    TransferShare share{progress, 0, plan.total, QString()};
    progress.progress(QString(), 0, plan.total);
    QList<UploadItem> files = plan.pictures;
    files.append(plan.page);
    const PublishResult sent = sendParts(*site, files, share);
    if (!sent.succeeded())
        return sent;
    const PublishResult placed = swapAllIn(*site, files, share);
    if (!placed.succeeded())
        return placed;
    progress.progress(plan.page.remotePath, plan.total, plan.total);

    // The page stands: pictures it no longer uses go, those the server keeps stay on the record.
    QStringList kept = pictureNames(plan);
    for (const QString &stale : stalePictures(earlier, kept)) {
        if (!site->remove(stale).succeeded())
            kept.append(stale);
    }
    saveUploadRecord(request.settings, kept);
    return {};
}

} // namespace tolva::publish
