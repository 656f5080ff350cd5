/*
 * Computes the relative luminance and contrast ratio of colours and builds the surface palette
 * from them; mostDistinct picks whichever of two colours contrasts more with a given one, and a
 * tie goes to the first.
 */
#include "editor/PagePalette.h"

#include <algorithm>
#include <cmath>

namespace tolva {

namespace {

double linear(double channel)
{
    // Turns a 0–1 sRGB channel into linear light: a straight line up to 0.04045, a 2.4 power curve
    // above it.
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &c)
{
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

const QColor &mostDistinct(const QColor &from, const QColor &a, const QColor &b)
{
    return contrastRatio(from, a) >= contrastRatio(from, b) ? a : b;
}

} // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // The added 0.05 keeps the ratio finite; black against white gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPalette pagePalette(QPalette palette, const QColor &page)
{
    static const QColor darkBlue(0x20, 0x50, 0xB0);
    static const QColor amber(0xFF, 0xD0, 0x50);
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    const QColor &highlight = mostDistinct(page, darkBlue, amber);
    palette.setColor(QPalette::Base, page);
    palette.setColor(QPalette::Text, black);
    palette.setColor(QPalette::Highlight, highlight);
    palette.setColor(QPalette::HighlightedText, mostDistinct(highlight, black, white));
    return palette;
}

} // namespace tolva
