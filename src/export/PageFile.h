#pragma once

// Writing a page to its file, whichever page type it is: the text in its encoding, beside the
// target, renamed over it when complete, together with the folder of its pictures (PictureFolder.h).

#include "export/PictureFolder.h"
#include "text/FileFailure.h"

#include <QString>
#include <QStringView>
#include <functional>

class QTextDocument;

namespace tolva::html {

struct PageSettings;

// Receives a page in consecutive parts; returning false stops the writer.
using PageOutput = std::function<bool(QStringView)>;
using DocumentPageWriter = bool (*)(const QTextDocument &, const PageSettings &, const PageOutput &);

// Code page 932 with character references for what it lacks, or UTF-8.
enum class PageEncoding { Cp932, Utf8 };

// The page and its pictures' folder; on failure both are left as they were. picturesFolder, when
// given, receives the folder the page names (empty for a page without pictures).
FileResult savePageFile(const QString &path, PageEncoding encoding, const QTextDocument &document,
                        const PageSettings &settings, DocumentPageWriter write,
                        EditedPictures edited = EditedPictures::Refuse, QString *picturesFolder = nullptr);

// The whole page as one text.
QString collectPage(const QTextDocument &document, const PageSettings &settings, DocumentPageWriter write);

} // namespace tolva::html
