#include "publish/Upload.h"

#include "publish/CurlSite.h"
#include "publish/FolderSite.h"
#include "publish/RemoteSite.h"
#include "publish/UploadPlan.h"

namespace tolva::publish {

namespace {

// Hidden beside the page while it goes up, and where the old page waits while the new one is
// renamed into place on servers that rename over no existing file.
QString partName(const QString &page) { return u'.' + page + QStringLiteral(".publishing"); }
QString previousName(const QString &page) { return u'.' + page + QStringLiteral(".previous"); }

PublishResult cancelled() { return {PublishFailure::Cancelled, QString(), QString()}; }

// The page under a temporary name, then renamed over the old one. Where the server renames over
// no existing file (OpenSSH's SFTP), the old page steps aside for the moment of the rename and
// comes back when the new one cannot take its place; where nothing of that works, the page is
// written in place. Failing anywhere before the page stands, the old page is left as it was.
PublishResult putPage(RemoteSite &site, const UploadPlan &plan, TransferShare share)
{
    const QString page = plan.page.remotePath;
    const QString part = partName(page);
    const PublishResult sent = site.upload(plan.page, part, share);
    if (!sent.succeeded()) {
        if (sent.failure != PublishFailure::ConnectionDropped && sent.failure != PublishFailure::Timeout)
            site.remove(part);
        return sent;
    }
    if (share.progress.cancelled()) {
        site.remove(part);
        return cancelled();
    }
    if (site.rename(part, page).succeeded())
        return {};
    const QString previous = previousName(page);
    if (site.rename(page, previous).succeeded()) {
        if (site.rename(part, page).succeeded()) {
            site.remove(previous);
            return {};
        }
        const PublishResult back = site.rename(previous, page);
        if (!back.succeeded())
            return back;
    }
    site.remove(part);
    return site.upload(plan.page, page, share);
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

    TransferShare share{progress, 0, plan.total};
    progress.progress(QString(), 0, plan.total);
    for (const UploadItem &picture : plan.pictures) {
        if (progress.cancelled())
            return cancelled();
        const PublishResult sent = site->upload(picture, picture.remotePath, share);
        if (!sent.succeeded())
            return sent;
        share.sentBefore += picture.size;
    }
    if (progress.cancelled())
        return cancelled();
    const PublishResult page = putPage(*site, plan, share);
    if (!page.succeeded())
        return page;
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
