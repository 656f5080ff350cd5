#pragma once

// The two page types the export writes: the UTF-8 page (Utf8Page.h), which reads right on today's
// hosts (they declare UTF-8 in their headers, and that wins over the page's META), and the code
// page 932 page for older servers. The export dialog offers both, the type chosen last first and
// the UTF-8 page when nothing was chosen; its name is what the settings store keeps.

#include "export/HtmlPage.h"
#include "export/PictureFolder.h"

#include <QString>

class QTextDocument;

namespace tolva::html {

enum class PageType { ShiftJis, Utf8 };

// The file dialog's filter, description NUL patterns for each type, first the given one.
QString pageFilter(PageType first);
// The type of the filter pair at index in pageFilter(first).
PageType pageTypeAt(PageType first, int filterIndex);

// The dialog's path unchanged when it ends in ".htm", ".HTM", ".html" or ".HTML" (case
// significant); else with ".htm" appended for today's page, ".html" for the UTF-8 page.
QString pageTargetPath(PageType type, const QString &chosenPath);

// "SHIFT_JIS" or "UTF-8"; any other name (nothing chosen yet) reads as the UTF-8 page.
QString pageTypeName(PageType type);
PageType pageTypeNamed(const QString &name);

// The page of that type as one text, and written to path in its encoding with its pictures'
// folder (beside path, then renamed over it when complete; on failure path and folder are left as
// they were).
QString pageText(PageType type, const QTextDocument &document, const PageSettings &settings);
// A picture the user changed in that folder since an export wrote it is replaced only when edited
// says so (PictureFolder.h); picturesFolder receives the folder the page names.
FileResult savePage(PageType type, const QString &path, const QTextDocument &document, const PageSettings &settings,
                    EditedPictures edited = EditedPictures::Refuse, QString *picturesFolder = nullptr);

} // namespace tolva::html
