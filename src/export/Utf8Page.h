#pragma once

// The UTF-8 page: the same document as a page of today's web, for hosts that declare UTF-8 in their
// headers (where a Shift_JIS page cannot be read). HTML5 with the encoding, language and viewport
// declared, a description (PageDescription.h) and the icon the user gave, if any; the text in one
// main element, one paragraph element per paragraph with its alignment, one element per run of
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

// Gives the page to output in consecutive parts; stops and returns false when output does. The
// page as one text and its file: PageType.h.
bool writeUtf8Page(const QTextDocument &document, const PageSettings &settings,
                   const std::function<bool(QStringView)> &output);

} // namespace tolva::html
