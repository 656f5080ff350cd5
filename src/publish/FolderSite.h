#pragma once

// A folder on this computer (a synced or mounted one) as the site: each file replaced whole
// (written beside, synced, renamed over), so a reader there never finds one half written.

#include "publish/RemoteSite.h"

namespace tolva::publish {

class FolderSite : public RemoteSite {
public:
    explicit FolderSite(const QString &folder);
    PublishResult upload(const UploadItem &item, const QString &remotePath, TransferShare share) override;
    PublishResult rename(const QString &from, const QString &to) override;
    PublishResult remove(const QString &path) override;

private:
    QString pathOf(const QString &remotePath) const;
    QString m_folder;
};

} // namespace tolva::publish
