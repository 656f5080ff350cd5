#pragma once

// The HTML size scale (1 to 7) against point sizes. Two rules live side by side on purpose:
// the toolbar and the size label tie HTML size h to h + 7 points, while the font option dialog
// shows nearest(p - 10) + 3 and applies n + B - 3 points, B being the base font size setting.
// "Nearest" always sends a half to the even neighbour.

#include <QString>
#include <optional>

namespace tolva {

inline constexpr int kSmallestHtmlSize = 1;
inline constexpr int kLargestHtmlSize = 7;
inline constexpr double kBaseFontSizeWhenMissing = 10;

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

// Font option dialog: the HTML size it shows for a selection of points (may lie outside 1..7).
std::optional<int> fontDialogHtmlSize(double points);

// The base font size that a setting text stands for; a text that is no number counts as missing.
double baseFontSizeFrom(const QString &settingText);

// Font option dialog: the points that HTML size n gives with base size B; nothing when that is
// no usable size (not above zero).
std::optional<double> fontDialogPointSize(int htmlSize, double baseSize);

} // namespace tolva
