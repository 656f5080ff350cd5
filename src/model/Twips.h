#pragma once

// Window layouts are designed in twips; 15 twips make one logical pixel (96 dots per inch).

#include <QRect>

namespace tolva {

inline constexpr int kTwipsPerPixel = 15;

// A rectangle given in twips, in whole pixels (each length truncated).
constexpr QRect twips(int left, int top, int width, int height)
{
    return QRect(left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel, height / kTwipsPerPixel);
}

} // namespace tolva
