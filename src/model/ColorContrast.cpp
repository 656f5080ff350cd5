/*
 * Computes the guidelines' relative luminance and contrast ratio for 0x00BBGGRR colour values, and
 * picks the required ratio from the text's size and weight.
 */
#include "model/ColorContrast.h"

#include <algorithm>
#include <cmath>

namespace tolva {

namespace {

double linearChannel(int value)
{
    const double c = value / 255.0;
    // Undoes the sRGB curve: small channel values are linear, and the rest follow the 2.4 power.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// A CSS pixel is 3/4 of a CSS point.
constexpr double kPointsPerPixel = 0.75;

} // namespace

double relativeLuminance(int color)
{
    const int red = color & 0xFF;
    const int green = (color >> 8) & 0xFF;
    const int blue = (color >> 16) & 0xFF;
    return 0.2126 * linearChannel(red) + 0.7152 * linearChannel(green) + 0.0722 * linearChannel(blue);
}

double contrastRatio(int first, int second)
{
    const double a = relativeLuminance(first);
    const double b = relativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

bool isLargeText(double cssPixels, bool bold)
{
    // Example: 24 CSS pixels are 18 points, which is large; 19 pixels are 14.25 points, which is
    // large only when bold.
    const double points = cssPixels * kPointsPerPixel;
    return points >= 18 || (bold && points >= 14);
}

double neededContrast(bool largeText)
{
    return largeText ? 3.0 : 4.5;
}

} // namespace tolva
