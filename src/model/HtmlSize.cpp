/*
 * Converts between point sizes, the 1-to-7 HTML size scale and browser pixel sizes, with
 * roundHalfEven as the shared rounding. Points and HTML sizes differ by a fixed 7, while pixels go
 * through a seven-entry table.
 */
#include "model/HtmlSize.h"

#include <QLocale>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace tolva {

double roundHalfEven(double value)
{
    if (!std::isfinite(value))
        return value;
    // Ties go to the even whole: 2.5 gives 2, 3.5 gives 4, and -2.5 (floor -3, which is odd) gives
    // -2.
    double whole = std::floor(value);
    const double fraction = value - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0))
        whole += 1;
    return whole;
}

std::optional<double> steppedPointSize(double points, SizeStep step)
{
    if (!std::isfinite(points))
        return std::nullopt;
    // Example: 13 points is HTML 6, and Bigger makes 7, back to 14 points. From 20 points (HTML
    // 13), Bigger clamps to 7, but Smaller gives 12, that is 19 points.
    double html = roundHalfEven(points - 10 + 3);
    if (step == SizeStep::Bigger)
        html = std::min(html + 1, double(kLargestHtmlSize));
    else
        html = std::max(html - 1, double(kSmallestHtmlSize));
    return html - 3 + 10;
}

double pointSizeOfHtmlSize(int htmlSize)
{
    return htmlSize - 3 + 10;
}

double browserPixelsOfHtmlSize(int htmlSize)
{
    static constexpr std::array<double, kLargestHtmlSize> kBrowserPixels{10, 13, 16, 18, 24, 32, 48};
    // Sizes outside 1..7 read as the nearest end, and size h sits at index h - 1.
    return kBrowserPixels[std::clamp(htmlSize, kSmallestHtmlSize, kLargestHtmlSize) - 1];
}

int htmlSizeOfPixels(double pixels)
{
    int nearest = kSmallestHtmlSize;
    for (int size = kSmallestHtmlSize + 1; size <= kLargestHtmlSize; ++size) {
        // Strict less-than keeps the smaller size on a tie: 14.5 pixels lies 1.5 from both 13 and
        // 16, so it gives 2.
        if (std::abs(pixels - browserPixelsOfHtmlSize(size)) < std::abs(pixels - browserPixelsOfHtmlSize(nearest)))
            nearest = size;
    }
    return nearest;
}

QString htmlSizeText(double points)
{
    const double value = 3 + (points - 10);
    if (value == 0)
        return QStringLiteral("0"); // never "-0"
    // Whole sizes, nearly every one, need no rounding: the size label writes one on every key.
    if (std::abs(value) < 1e15 && value == std::trunc(value))
        return QString::number(qint64(value));
    // Fifteen significant digits hide the binary noise of sums like 3 + (10.1 - 10); the
    // shortest fixed notation then writes what is left without an exponent.
    const double kept = QString::number(value, 'g', 15).toDouble();
    return QString::number(kept, 'f', QLocale::FloatingPointShortest);
}

std::optional<int> nearestHtmlSize(double points)
{
    const double html = roundHalfEven(points - 10) + 3;
    // The bound keeps the conversion to int in range.
    if (!std::isfinite(html) || std::abs(html) > std::numeric_limits<int>::max() / 2)
        return std::nullopt;
    return int(html);
}

} // namespace tolva
