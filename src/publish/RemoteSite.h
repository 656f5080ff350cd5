#pragma once

// One way of reaching the site's remote folder: a network server through libcurl (CurlSite.h) or
// a folder on this computer (FolderSite.h). Paths are below the remote folder, '/'-separated.

#include "publish/Upload.h"
#include "publish/UploadPlan.h"

#include <memory>

namespace tolva::publish {

// Where the bytes of one file stand within the whole publish, for the progress callback.
struct TransferShare {
    PublishProgress &progress;
    qint64 sentBefore = 0;
    qint64 whole = 0;
    QString file; // as the user knows it (the page's or picture's own name, not a temporary's)
};

class RemoteSite {
public:
    virtual ~RemoteSite() = default;
    // The file streamed to remotePath (folders made as needed); an existing file there is replaced.
    virtual PublishResult upload(const UploadItem &item, const QString &remotePath, TransferShare share) = 0;
    // False when the server refused (e.g. the target exists and it does not replace).
    virtual PublishResult rename(const QString &from, const QString &to) = 0;
    virtual PublishResult remove(const QString &path) = 0;
};

std::unique_ptr<RemoteSite> openRemoteSite(const PublishSettings &settings, const QString &password);

} // namespace tolva::publish
