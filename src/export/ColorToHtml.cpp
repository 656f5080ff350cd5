#include "export/ColorToHtml.h"

namespace tolva {

namespace {

QString hexPart(int value)
{
    return QString::number(value, 16).toUpper().rightJustified(2, u'0');
}

} // namespace

QString ColorToHtml(int color)
{
    const int v = color < 0 ? (color & 0xFFFFFF) : color;
    return u'#' + hexPart(v % 256) + hexPart((v / 256) % 256) + hexPart(v / 65536);
}

} // namespace tolva
