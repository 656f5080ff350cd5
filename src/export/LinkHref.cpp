#include "export/LinkHref.h"

namespace tolva::html {

namespace {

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
        if (c == u'&') {
            out += u"&amp;";
        } else if (c.isHighSurrogate() && i + 1 < address.size() && address.at(i + 1).isLowSurrogate()) {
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

} // namespace tolva::html
