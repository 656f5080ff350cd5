#pragma once

// The page's description, which search results show under its title: the user's own, else the
// opening of the page's text.

#include <QString>

class QTextDocument;

namespace tolva::html {

// About as many characters as a search result shows.
inline constexpr qsizetype kDescriptionLength = 120;

// The given description when it holds anything; else the text of the first paragraph that shows
// any (a heading only when no other paragraph does: it usually repeats the title). Runs of
// blanks and line ends become one blank and pictures drop out; text longer than
// kDescriptionLength is cut to that length, its last character "…". Empty for a page without text.
QString pageDescription(const QTextDocument &document, const QString &given);

} // namespace tolva::html
