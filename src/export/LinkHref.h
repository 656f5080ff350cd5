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

// A relative address of a file the page writes beside itself: every character but ASCII letters,
// digits, '-', '.', '_', '~' and the folder separator '/' percent-encoded as UTF-8, so that no
// name can read as a scheme (':'), a query ('?'), a fragment ('#') or an escape ('%').
QString fileHref(QStringView relativePath);

} // namespace tolva::html
