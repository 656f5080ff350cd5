/*
 * Turns a colour value into "#RRGGBB": the low byte is red, the next green and the rest blue, each
 * in uppercase hexadecimal padded to two digits.
 */
#include "export/ColorToHtml.h"

namespace tolva {

namespace {

// Uppercase hexadecimal, at least two digits.
void appendHex(QString &out, int value)
{
    static constexpr char16_t digits[] = u"0123456789ABCDEF";
    char16_t buffer[8];
    int length = 0;
    do {
        // Digits are collected least significant first and reversed when copied out, so 10 gives
        // "A", padded to "0A".
        buffer[length++] = digits[value % 16];
        value /= 16;
    } while (value > 0);
    if (length < 2)
        buffer[length++] = u'0';
    while (length > 0)
        out += QChar(buffer[--length]);
}

} // namespace

QString ColorToHtml(int color)
{
    const int v = color < 0 ? (color & 0xFFFFFF) : color;
    QString html;
    html.reserve(11);
    html += u'#';
    // For 255: red is 255 ("FF"), green and blue 0 ("00"), giving "#FF0000".
    appendHex(html, v % 256);
    appendHex(html, (v / 256) % 256);
    appendHex(html, v / 65536);
    return html;
}

} // namespace tolva
