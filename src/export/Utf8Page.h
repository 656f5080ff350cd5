#pragma once

// The UTF-8 page: the same document as a page of today's web, for hosts that declare UTF-8 in their
// headers (where a Shift_JIS page cannot be read). HTML5 with the encoding, language and viewport
// declared, one paragraph element per paragraph with its alignment, one element per run of
// characters in the same format, styled so that a browser shows each character as it shows it in
// the Shift_JIS page. Every character is itself in UTF-8; text and title are escaped. Pure: no
// widget, no dialog.

#include "export/HtmlPage.h"

#include <QString>
#include <QStringView>
#include <functional>

class QTextDocument;

namespace tolva::html {

// What the title says when the document has none (a page must have one).
QString untitledPageTitle();

// Gives the page to output in consecutive parts; stops and returns false when output does.
bool writeUtf8Page(const QTextDocument &document, const PageSettings &settings,
                   const std::function<bool(QStringView)> &output);
QString utf8Page(const QTextDocument &document, const PageSettings &settings);

// Writes the page as UTF-8 beside path and renames it over path when complete; on failure path is
// left as it was.
FileResult saveUtf8Page(const QString &path, const QTextDocument &document, const PageSettings &settings);

} // namespace tolva::html
