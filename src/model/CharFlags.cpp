/*
 * Implements the Qt accessors that the kCharFlags rows point to, and converts between the on/off
 * fields of CharAttributes and a bit mask. Both conversions walk the rows in order, so row i
 * always maps to bit flagBit(i).
 */
#include "model/CharFlags.h"

namespace tolva {

namespace flags {

bool hasWeight(const QTextCharFormat &format)
{
    // Any weight property counts as set, whatever its value.
    return format.hasProperty(QTextFormat::FontWeight);
}

bool italic(const QTextCharFormat &format)
{
    return format.fontItalic();
}

bool hasItalic(const QTextCharFormat &format)
{
    return format.hasProperty(QTextFormat::FontItalic);
}

void setItalic(QTextCharFormat &format, bool on)
{
    format.setFontItalic(on);
}

bool underline(const QTextCharFormat &format)
{
    return format.fontUnderline();
}

// Qt keeps underlining as a style, or as the older flag in formats from elsewhere.
bool hasUnderline(const QTextCharFormat &format)
{
    return format.hasProperty(QTextFormat::TextUnderlineStyle) || format.hasProperty(QTextFormat::FontUnderline);
}

void setUnderline(QTextCharFormat &format, bool on)
{
    format.setFontUnderline(on);
}

bool strike(const QTextCharFormat &format)
{
    return format.fontStrikeOut();
}

bool hasStrike(const QTextCharFormat &format)
{
    return format.hasProperty(QTextFormat::FontStrikeOut);
}

void setStrike(QTextCharFormat &format, bool on)
{
    format.setFontStrikeOut(on);
}

} // namespace flags

unsigned flagsOf(const CharAttributes &attributes)
{
    unsigned mask = 0;
    for (size_t i = 0; i < kCharFlags.size(); ++i) {
        // Each set field adds its row's bit; for example, italic (row 1) and strike (row 3) give 2
        // | 8 = 10.
        if (attributes.*kCharFlags[i].member)
            mask |= flagBit(i);
    }
    return mask;
}

void setFlags(CharAttributes &attributes, unsigned mask)
{
    // Every flag field is overwritten, so a clear bit turns its field off; bits above the table's
    // rows are ignored.
    for (size_t i = 0; i < kCharFlags.size(); ++i)
        attributes.*kCharFlags[i].member = (mask & flagBit(i)) != 0;
}

} // namespace tolva
