#pragma once

// The on/off attributes of a character, one row each: where the model keeps it, how Qt's format
// holds it, the RTF words that read and write it and the page's tag pair. The reader, the writer,
// paste and load, and the export all walk this table, so an on/off attribute is one field of
// CharAttributes plus one row here. The order is the page's nesting order, outermost first.
//
// A set of flags is a bit mask: row i is bit 1 << i.

#include "model/CharModel.h"

#include <QStringView>
#include <array>
#include <string_view>

namespace tolva {

struct CharFlag {
    bool CharAttributes::*member;

    // Qt's format: the value, whether the format sets it at all (paste and load keep only what is
    // set), and the setter.
    bool (*qtValue)(const QTextCharFormat &);
    bool (*qtHas)(const QTextCharFormat &);
    void (*qtSet)(QTextCharFormat &, bool);

    // RTF: the words written to turn it on and off; the words read as on (parameter 0 is off),
    // space-separated; a word read as off, if any; the associated word double-byte text
    // (\dbch) takes it from, if any.
    std::string_view rtfOn;
    std::string_view rtfOff;
    std::string_view rtfReadOn;
    std::string_view rtfReadOff;
    std::string_view rtfAssociated;

    // The page: the element around the character.
    QStringView htmlOpen;
    QStringView htmlClose;

    // The UTF-8 page: the CSS property and value that show it as the element does (values of one
    // property join, "underline line-through").
    QStringView cssProperty;
    QStringView cssValue;
};

namespace flags {
bool hasWeight(const QTextCharFormat &format);
bool italic(const QTextCharFormat &format);
bool hasItalic(const QTextCharFormat &format);
void setItalic(QTextCharFormat &format, bool on);
bool underline(const QTextCharFormat &format);
bool hasUnderline(const QTextCharFormat &format);
void setUnderline(QTextCharFormat &format, bool on);
bool strike(const QTextCharFormat &format);
bool hasStrike(const QTextCharFormat &format);
void setStrike(QTextCharFormat &format, bool on);
} // namespace flags

inline constexpr std::array<CharFlag, 4> kCharFlags{{
    {&CharAttributes::bold, isBold, flags::hasWeight, setBold,
     "\\b", "\\b0", "b", "", "ab", u"<B>", u"</B>", u"font-weight", u"bold"},
    {&CharAttributes::italic, flags::italic, flags::hasItalic, flags::setItalic,
     "\\i", "\\i0", "i", "", "ai", u"<I>", u"</I>", u"font-style", u"italic"},
    {&CharAttributes::underline, flags::underline, flags::hasUnderline, flags::setUnderline,
     "\\ul", "\\ulnone",
     "ul uld uldash uldashd uldashdd uldb ulhwave ulldash ulth ulthd ulthdash ulthdashd ulthdashdd "
     "ulthldash ululdbwave ulw ulwave",
     "ulnone", "", u"<U>", u"</U>", u"text-decoration", u"underline"},
    {&CharAttributes::strike, flags::strike, flags::hasStrike, flags::setStrike,
     "\\strike", "\\strike0", "strike striked", "", "", u"<S>", u"</S>", u"text-decoration", u"line-through"},
}};

constexpr unsigned flagBit(size_t row)
{
    return 1u << row;
}

// The attributes' flags as a bit mask, and back.
unsigned flagsOf(const CharAttributes &attributes);
void setFlags(CharAttributes &attributes, unsigned flags);

} // namespace tolva
