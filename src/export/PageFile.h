#pragma once

// Writing a page to its file, whichever page type it is: the text in its encoding, beside the
// target, renamed over it when complete.

#include "text/FileFailure.h"

#include <QString>
#include <QStringView>
#include <functional>

class QTextDocument;

namespace tolva::html {

struct PageSettings;

// Receives a page in consecutive parts; returning false stops the writer.
using PageOutput = std::function<bool(QStringView)>;
// Gives a page to an output; false when it stopped.
using PageWriter = std::function<bool(const PageOutput &)>;
using DocumentPageWriter = bool (*)(const QTextDocument &, const PageSettings &, const PageOutput &);

// Code page 932 with character references for what it lacks, or UTF-8.
enum class PageEncoding { Cp932, Utf8 };

// On failure path is left as it was.
FileResult savePageFile(const QString &path, PageEncoding encoding, const PageWriter &write);

// The whole page as one text.
QString collectPage(const QTextDocument &document, const PageSettings &settings, DocumentPageWriter write);

} // namespace tolva::html
