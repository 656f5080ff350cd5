#pragma once

// The pieces of the UTF-8 page: text escaped for HTML, and the CSS that shows a character as the
// Shift_JIS page's tags show it in a browser.

#include "model/CharModel.h"

#include <QString>
#include <QStringView>

namespace tolva::html {

// Appends text with '&', '<', '>', '"' and, unless in an attribute value (which the page always
// puts in double quotes), '\'' escaped. A character that an HTML page may not
// hold (a control character other than tab and line ends, a noncharacter, half a surrogate pair)
// becomes U+FFFD, so the page stays valid and nothing vanishes unseen.
enum class Escape { Text, Attribute };
void appendEscaped(QString &out, QStringView text, Escape escape = Escape::Text);

// The style attribute value for a character: what its tags in the Shift_JIS page say, as CSS
// (empty text for a character that carries none). The size is the keyword that browsers give
// the FONT SIZE the other page writes, the face a quoted name and a generic family.
QString inlineStyle(const CharAttributes &attributes, const QString &baseFace);

// The FONT SIZE value's step as browsers read a legacy font size (1 to 7; "3.5" is 3, "-1" is
// 2, "13" is 7), or 0 when they ignore the value.
int legacyFontSize(QStringView value);
// The CSS keyword of a FONT SIZE step, "x-small" to "xxx-large".
QStringView fontSizeKeyword(int step);
// The generic family a face falls back to: monospace, serif or sans-serif, by its name.
QStringView genericFamily(const QString &face);

} // namespace tolva::html
