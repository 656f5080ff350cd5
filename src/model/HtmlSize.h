#pragma once

// The HTML size scale (1 to 7) against point sizes: HTML size h is h + 7 points, for the toolbar,
// the size label, the font option dialog and the page alike. "Nearest" always sends a half to the
// even neighbour.

#include <QString>
#include <optional>

namespace tolva {

inline constexpr int kSmallestHtmlSize = 1;
inline constexpr int kLargestHtmlSize = 7;

enum class SizeStep { Bigger, Smaller };

double roundHalfEven(double value);

// Toolbar: the whole-point size one HTML size up or down from a selection of points, with only
// the limit on the side of the step applied. Nothing for a size that is not a finite number.
std::optional<double> steppedPointSize(double points, SizeStep step);

// The HTML size of a point size, 3 + (points - 10), exact, in plain decimal form ("3.5", "-1",
// "13"): what the size label shows and what the exported page's FONT SIZE says.
QString htmlSizeText(double points);

// The points of HTML size h on the toolbar's rule (h + 7).
double pointSizeOfHtmlSize(int htmlSize);

// What a browser shows HTML size h in, in CSS pixels.
double browserPixelsOfHtmlSize(int htmlSize);

// The HTML size whose size in a browser (10, 13, 16, 18, 24, 32, 48 pixels) lies nearest to a
// size in CSS pixels; halfway goes to the smaller one.
int htmlSizeOfPixels(double pixels);

// The whole HTML size nearest to a point size, nearest(p - 10) + 3 (may lie outside 1..7): what
// the font option dialog shows. Nothing for a size that is not a finite number.
std::optional<int> nearestHtmlSize(double points);

} // namespace tolva
