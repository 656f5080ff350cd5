#pragma once

#include <QString>

namespace tolva {

// "#RRGGBB" for a colour value (0x00BBGGRR), each part in uppercase hexadecimal, at least two
// digits; a value above 0xFFFFFF keeps all the digits of its blue part. A negative value (a
// system colour reference on the program's original platform) is written as its low 24 bits,
// the colour the surface shows for it.
QString ColorToHtml(int color);

} // namespace tolva
