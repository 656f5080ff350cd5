// Text as the writer puts it into RTF: code page 932 bytes as \'hh, the rest as \uN.

#include "rtf/RtfText.h"

#include "text/AnsiCodec.h"

namespace tolva::rtf {

void appendHex(QByteArray &out, unsigned byte)
{
    static const char digits[] = "0123456789abcdef";
    const char escape[4] = {'\\', '\'', digits[byte >> 4], digits[byte & 0xF]};
    out.append(escape, 4);
}

// One character of text (a font name when inName) as RTF.
void appendCharacter(QByteArray &out, char16_t c, bool inName)
{
    if (c == u'\\' || c == u'{' || c == u'}') {
        out.append('\\').append(char(c));
    } else if (c == u'\t' && !inName) {
        out.append("\\tab ");
    } else if (c == u';' && inName) {
        appendHex(out, ';'); // a plain ';' would end the name
    } else if (c >= 0x20 && c < 0x7F) {
        out.append(char(c));
    } else if (c < 0x20 || c == 0x7F) {
        // Control characters are not text in the document model.
    } else if (c == 0x2028 && !inName) {
        out.append("\\line ");
    } else if (const quint16 bytes = text::cp932Bytes(c)) {
        if (bytes > 0xFF)
            appendHex(out, bytes >> 8);
        appendHex(out, bytes & 0xFF);
    } else {
        // \uc1: one '?' for readers without Unicode; surrogate halves go one by one.
        out.append("\\u").append(QByteArray::number(int(qint16(c)))).append('?');
    }
}

void appendText(QByteArray &out, QStringView text, bool inName)
{
    for (QChar c : text)
        appendCharacter(out, c.unicode(), inName);
}

// A field instruction's quoted argument: the field syntax escapes a backslash and '"' with a backslash,
// then RTF escapes the backslashes and braces again.
void appendFieldArgument(QByteArray &out, QStringView text)
{
    out.append('"');
    for (QChar c : text) {
        if (c == u'\\' || c == u'"')
            out.append("\\\\", 2);
        appendCharacter(out, c.unicode(), false);
    }
    out.append('"');
}

// Text in a face whose bytes a reader takes as pictures (Symbol, Wingdings): the characters the
// document holds are written as \uN, which every reader takes as they are, whatever the font.
void appendPictureFaceText(QByteArray &out, QStringView text)
{
    for (QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit == u'\t')
            out.append("\\tab ");
        else if (unit == 0x2028)
            out.append("\\line ");
        else if (unit >= 0x20 && unit != 0x7F)
            out.append("\\u").append(QByteArray::number(int(qint16(unit)))).append('?');
    }
}

} // namespace tolva::rtf
