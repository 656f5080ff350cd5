#pragma once

// Which addresses a link may carry. A page is opened by visitors: an address that runs code or
// reads the visitor's own files (javascript:, data:, vbscript:, file:) is refused wherever a link
// enters the document (the link command, paste, file load), so no page can carry one.

#include <QString>
#include <QStringView>

namespace tolva {

// NoSite: a web address without the site's name ("https://" as the prompt offers it), which no
// browser can follow.
enum class LinkRefusal { None, Empty, Scheme, NoSite };

// The scheme is read as a browser reads it: case-insensitive, after leading blanks and control
// characters, and with tabs and line breaks inside it ignored.
LinkRefusal linkRefusal(QStringView address);

// The user's message for a refused address (empty for None).
QString linkRefusalMessage(LinkRefusal refusal);

} // namespace tolva
