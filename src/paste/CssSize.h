#pragma once

// CSS declarations and font sizes as browsers compute them, in CSS pixels (96 to the inch).

#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

namespace tolva {

inline constexpr double kMediumPixels = 16;      // font-size: medium, the root size
inline constexpr double kLargerRatio = 1.2;       // font-size: larger / smaller, <big> / <small>
inline constexpr double kPixelsPerPoint = 96.0 / 72.0;

struct CssDeclaration {
    QString property; // lower case
    QString value;    // trimmed, as written
};

// The declarations of a style attribute, in order; empty and nameless ones are left out.
std::vector<CssDeclaration> parseDeclarations(QStringView style);
QString declarationsText(const std::vector<CssDeclaration> &declarations);

// The computed size of a font-size value (length, percentage or keyword) inside an element of
// `parentPixels`; nothing for a value browsers would not take.
std::optional<double> cssFontSizePixels(QStringView value, double parentPixels);

// The HTML size (1 to 7) of a <font size> value: "1" to "7", or "+n" / "-n" from 3.
std::optional<int> fontElementSize(QStringView value);

// A size in pixels written as a font-size value in points (Qt's importer reads fractions there).
QString cssPointsText(double pixels);

} // namespace tolva
