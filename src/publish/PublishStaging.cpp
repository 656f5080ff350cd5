/*
 * Makes a fresh temporary folder under the user's cache location and writes the document into it
 * as the page to publish, named as it will be on the site. The returned PublishStaging owns that
 * folder through its QTemporaryDir, so the caller must keep it alive while the files are uploaded.
 */
#include "publish/PublishStaging.h"

#include "export/PageStaging.h"

#include <QDir>
#include <QStandardPaths>

namespace tolva::publish {

PublishStaging stageForPublish(const document::Document &document, const PublishSettings &settings)
{
    PublishStaging staging;
    const QString root = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
                         + QStringLiteral("/tolva-beginner/publish");
    if (!QDir().mkpath(root)) {
        staging.result = FileFailure{root, FileFailure::Reason::CannotWrite, QString()};
        return staging;
    }
    staging.folder = std::make_unique<QTemporaryDir>(root + QStringLiteral("/page-XXXXXX"));
    if (!staging.folder->isValid()) {
        staging.result = FileFailure{root, FileFailure::Reason::CannotWrite, staging.folder->errorString()};
        // Reset on failure so that succeeded() and stagedFolder() report no folder.
        staging.folder.reset();
        return staging;
    }
    const html::StagedPage staged = html::stagePage(document, settings.type, staging.folder->path(), remotePageName(settings));
    staging.result = staged.result;
    staging.pageFile = staged.path;
    return staging;
}

} // namespace tolva::publish
