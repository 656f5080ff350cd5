#pragma once

// Which addresses a link may carry. A page is opened by visitors: only http, https, mailto and
// relative addresses are taken, wherever a link enters the document (the link command, paste,
// file load); any other scheme (javascript:, file:, ms-msdt:, ...) is refused, so no page can
// carry one.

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
