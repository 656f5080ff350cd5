#pragma once

// A link's address as both page types write it in a double-quoted HREF: every character outside
// printable ASCII percent-encoded as UTF-8 (so the Shift_JIS page cannot mangle it and the
// address reaches the browser as the user typed it), the characters an address may not hold
// as they are (blank, '"', '<', '>', '\', '^', '`', '{', '|', '}') percent-encoded too, and '&'
// written as "&amp;".

#include <QString>
#include <QStringView>

namespace tolva::html {

QString hrefValue(QStringView address);

} // namespace tolva::html
