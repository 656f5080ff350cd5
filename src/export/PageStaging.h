#pragma once

// The one place a page of the current document is made for something to look at it: the
// browser look (F12) and whatever checks or publishes the page ask here for the document as a
// page of one type in one folder, and get the same files the export writes.

#include "export/PageType.h"
#include "text/FileFailure.h"

#include <QString>

namespace tolva::document {
class Document;
}

namespace tolva::html {

struct StagedPage {
    QString path;       // the page's file, empty when the folder could not take it
    QString picturesFolder; // the folder of pictures the page names, empty when it has none
    FileResult result;  // failed: nothing was staged, what was there before is left
};

// The document as a page of that type in folder, named name with the type's ending, its pictures
// in the folder beside it (PictureFolder.h); an earlier page of that name is replaced when
// complete. Pictures of an earlier page that someone changed since stop the staging.
StagedPage stagePage(const document::Document &document, PageType type, const QString &folder,
                     const QString &name = QStringLiteral("index"));

} // namespace tolva::html
