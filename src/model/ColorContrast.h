#pragma once

// How well text stands out from the page behind it, as the web's accessibility guidelines measure
// it: the ratio of the two colours' relative luminances, from 1:1 (the same colour) to 21:1
// (black on white). Readers with low vision need 4.5:1 for ordinary text and 3:1 for large text
// (18 points, or 14 points bold, as the browser shows it).

namespace tolva {

// The relative luminance of a colour value (0x00BBGGRR), 0 for black to 1 for white.
double relativeLuminance(int color);

// (lighter + 0.05) / (darker + 0.05), in either order of the two colours.
double contrastRatio(int first, int second);

// Large text as the guidelines count it, from the size in CSS pixels the browser shows it in.
bool isLargeText(double cssPixels, bool bold);

// The least ratio that text of that kind needs: 3 for large text, 4.5 otherwise.
double neededContrast(bool largeText);

} // namespace tolva
