#pragma once

// The page a publish sends, staged in a folder of the program's own (under the cache location),
// never the user's: removed again when the staging object goes.

#include "publish/PublishSettings.h"
#include "text/FileFailure.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace tolva::document {
class Document;
}

namespace tolva::publish {

struct PublishStaging {
    std::unique_ptr<QTemporaryDir> folder; // null when none could be made
    QString pageFile;                      // empty when staging failed
    FileResult result;

    bool succeeded() const { return folder && !pageFile.isEmpty() && result.succeeded(); }
    QString stagedFolder() const { return folder ? folder->path() : QString(); }
};

// The document as a page of the site's type, named as it will be on the site.
PublishStaging stageForPublish(const document::Document &document, const PublishSettings &settings);

} // namespace tolva::publish
