#pragma once

// Pasted HTML as a browser shows it, before and after Qt's importer, which knows only part of
// what browsers and word processors put on the clipboard (no em, %, most size keywords, <strike>,
// <del> or text-decoration-line; no bold for <h6>).

#include <QString>
#include <QStringView>

class QTextDocument;

namespace tolva {

// Gives every element that sets a size (<font size>, <big>, <small>, CSS font-size in any unit)
// its computed size in CSS pixels, headings the size and weight around them (a heading is the
// paragraph's kind, not a format of its characters), and elements that strike
// (<s>, <strike>, <del>, text-decoration(-line): line-through) a text-decoration that also keeps
// the decorations of the elements around them, as browsers draw them.
QString resolvePastedHtml(QStringView html);

// After the import: each size, in pixels, points or Qt's HTML steps, becomes the point size of
// the nearest step of the HTML size scale.
void snapSizesToScale(QTextDocument &document);

} // namespace tolva
