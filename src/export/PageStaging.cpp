/*
 * Derives the page's target path and saves through savePage, which also reports the pictures
 * folder it names.
 */
#include "export/PageStaging.h"

#include "document/Document.h"

#include <QDir>

namespace tolva::html {

StagedPage stagePage(const document::Document &document, PageType type, const QString &folder, const QString &name)
{
    StagedPage staged;
    staged.path = pageTargetPath(type, QDir(folder).filePath(name));
    staged.result = savePage(type, staged.path, document.text(), pageSettings(document), EditedPictures::Refuse,
                             &staged.picturesFolder);
    // On failure both names are cleared, so no caller opens an unwritten page.
    if (staged.result.failed()) {
        staged.path.clear();
        staged.picturesFolder.clear();
    }
    return staged;
}

} // namespace tolva::html
