/*
 * Turns a link's address into the text of a double-quoted HREF, and a relative file path into a
 * relative address, both by percent-encoding UTF-8 bytes. hrefValue looks at one UTF-16 unit at a
 * time and encodes a surrogate pair together. fileHref keeps a short set of ASCII characters and
 * encodes each run between them in one call.
 */
#include "export/LinkHref.h"

namespace tolva::html {

namespace {

// True for the blank and the listed characters, and for anything below 0x20 or from 0x7F up, which
// takes in DEL and every non-ASCII unit.
bool needsPercent(char16_t c)
{
    switch (c) {
    case u' ': case u'"': case u'<': case u'>': case u'\\': case u'^': case u'`': case u'{': case u'|': case u'}':
        return true;
    default:
        return c < 0x20 || c >= 0x7F;
    }
}

void appendPercent(QString &out, QStringView characters)
{
    static const char16_t digits[] = u"0123456789ABCDEF";
    // Each UTF-8 byte becomes three characters: 'é' (U+00E9) is the bytes C3 A9, written "%C3%A9".
    for (const char byte : characters.toUtf8()) {
        const unsigned b = static_cast<unsigned char>(byte);
        out += u'%';
        out += QChar(digits[b >> 4]);
        out += QChar(digits[b & 0xF]);
    }
}

} // namespace

QString hrefValue(QStringView address)
{
    QString out;
    out.reserve(address.size() + 16);
    for (qsizetype i = 0; i < address.size(); ++i) {
        const QChar c = address.at(i);
        // '&' is kept as an entity rather than percent-encoded, so the browser reads it back as
        // '&' inside the attribute.
        if (c == u'&') {
            out += u"&amp;";
        } else if (c.isHighSurrogate() && i + 1 < address.size() && address.at(i + 1).isLowSurrogate()) {
            // Both halves go to toUtf8 together, so they give the four bytes of one code point;
            // the extra ++i skips the low half.
            appendPercent(out, address.sliced(i, 2));
            ++i;
        } else if (c.isSurrogate()) {
            out += u"%EF%BF%BD"; // half a pair: U+FFFD, as a browser would read it
        } else if (needsPercent(c.unicode())) {
            appendPercent(out, address.sliced(i, 1));
        } else {
            out += c;
        }
    }
    return out;
}

QString fileHref(QStringView relativePath)
{
    QString out;
    out.reserve(relativePath.size() + 16);
    qsizetype plain = 0; // the start of the characters not yet written
    const auto flush = [&](qsizetype end) {
        if (end > plain)
            appendPercent(out, relativePath.sliced(plain, end - plain));
        plain = end;
    };
    for (qsizetype i = 0; i < relativePath.size(); ++i) {
        const char16_t c = relativePath.at(i).unicode();
        // Any character outside this set joins the pending run that starts at plain.
        const bool kept = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-'
                          || c == u'.' || c == u'_' || c == u'~' || c == u'/';
        if (!kept)
            continue;
        // Encodes the run before this kept character, then writes the character itself.
        flush(i);
        out += QChar(c);
        plain = i + 1;
    }
    flush(relativePath.size()); // a run at a time, so a surrogate pair is encoded whole
    return out;
}

} // namespace tolva::html
