#pragma once

#include <QColor>
#include <QPalette>

namespace tolva {

// The surface shows the page as the browser will: text without a colour of its own is black, on
// the page colour, whatever the desktop's palette. The selection takes whichever of a dark blue
// and a light amber stands out more from the page, with black or white text on it.
QPalette pagePalette(QPalette palette, const QColor &page);

// Contrast of two colours as the web's accessibility guidelines measure it: 1 (none) to 21.
double contrastRatio(const QColor &a, const QColor &b);

} // namespace tolva
