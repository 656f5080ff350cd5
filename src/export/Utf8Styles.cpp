/*
 * Builds the text and CSS of the UTF-8 page. appendEscaped escapes markup characters and turns any
 * character a page may not hold into U+FFFD. legacyFontSize reads a FONT SIZE value as a browser
 * does, and fontSizeKeyword maps the resulting step to a CSS keyword. inlineStyle combines the
 * flags of kCharFlags, the colour, that size and a quoted face with genericFamily's fallback into
 * one declaration list, then escapes the whole for an attribute.
 */
#include "export/Utf8Styles.h"

#include "export/ColorToHtml.h"
#include "model/CharFlags.h"
#include "model/HtmlSize.h"

#include <algorithm>
#include <array>

namespace tolva::html {

namespace {

// Controls below 0x20 other than tab, LF, FF and CR; the C1 range 0x7F to 0x9F; U+FDD0 to U+FDEF;
// and the last two code points of every plane, since the mask catches 0xFFFE, 0x1FFFF, 0x10FFFE
// and the like.
bool isForbidden(char32_t c)
{
    if (c < 0x20)
        return c != u'\t' && c != u'\n' && c != u'\f' && c != u'\r';
    if (c >= 0x7F && c <= 0x9F)
        return true;
    return (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE;
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// A CSS string in single quotes; the attribute escaping comes after.
QString cssString(const QString &text)
{
    QString css = QStringLiteral("'");
    for (const QChar c : text) {
        if (c == u'\'' || c == u'\\') {
            css += u'\\';
            css += c;
        } else if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
            // A CSS hex escape ends at the space after it, so U+0009 becomes "\9 " and a following
            // hex digit cannot join the escape.
            css += QStringLiteral("\\%1 ").arg(c.unicode(), 0, 16);
        } else {
            css += c;
        }
    }
    css += u'\'';
    return css;
}

} // namespace

void appendEscaped(QString &out, QStringView text, Escape escape)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        switch (c.unicode()) {
        case u'&': out += u"&amp;"; continue;
        case u'<': out += u"&lt;"; continue;
        case u'>': out += u"&gt;"; continue;
        case u'"': out += u"&quot;"; continue;
        // Left raw in attributes, so the single quotes of cssString stay readable as CSS after
        // inlineStyle escapes the style.
        case u'\'':
            if (escape == Escape::Text) {
                out += u"&#39;";
                continue;
            }
            break;
        default: break;
        }
        // A valid pair is judged as one code point. A lone half, high or low, falls through to the
        // next branch and is replaced.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            const char32_t code = QChar::surrogateToUcs4(c, text.at(i + 1));
            if (isForbidden(code)) {
                out += QChar(QChar::ReplacementCharacter);
            } else {
                out += c;
                out += text.at(i + 1);
            }
            ++i;
        } else if (c.isSurrogate() || isForbidden(c.unicode())) {
            out += QChar(QChar::ReplacementCharacter);
        } else {
            out += c;
        }
    }
}

// Skips leading HTML whitespace and takes an optional sign, then the leading digits. "3.5" stops
// at the dot, giving 3; "+2" is 3+2 = 5; "-5" is -2, clamped to 1. With no digit after the sign,
// the value is ignored and 0 is returned.
int legacyFontSize(QStringView value)
{
    qsizetype i = 0;
    while (i < value.size() && (value.at(i) == u' ' || value.at(i) == u'\t' || value.at(i) == u'\n'
                                || value.at(i) == u'\f' || value.at(i) == u'\r'))
        ++i;
    int sign = 0;
    if (i < value.size() && (value.at(i) == u'+' || value.at(i) == u'-'))
        sign = value.at(i++) == u'+' ? 1 : -1;
    if (i == value.size() || !isAsciiDigit(value.at(i)))
        return 0;
    long long number = 0;
    for (; i < value.size() && isAsciiDigit(value.at(i)); ++i)
        number = std::min<long long>(number * 10 + (value.at(i).unicode() - u'0'), 1000);
    const long long step = sign == 0 ? number : 3 + sign * number;
    return int(std::clamp<long long>(step, 1, 7));
}

QStringView fontSizeKeyword(int step)
{
    static constexpr std::array<QStringView, 7> keywords{u"x-small", u"small", u"medium", u"large",
                                                         u"x-large", u"xx-large", u"xxx-large"};
    // The clamp keeps at() in range for a step outside 1 to 7.
    return keywords.at(size_t(std::clamp(step, 1, 7) - 1));
}

QStringView genericFamily(const QString &face)
{
    const auto has = [&face](QStringView part) { return face.contains(part, Qt::CaseInsensitive); };
    // Order matters. Monospace names are checked first, and "sans" before "serif", since
    // "sans-serif" contains "serif". A name that matches nothing falls back to sans-serif.
    if (has(u"mono") || has(u"courier") || has(u"consol") || has(u"terminal"))
        return u"monospace";
    if (has(u"sans") || has(u"gothic") || has(u"ゴシック"))
        return u"sans-serif";
    if (has(u"serif") || has(u"mincho") || has(u"明朝") || has(u"times") || has(u"georgia") || has(u"roman"))
        return u"serif";
    return u"sans-serif";
}

QString inlineStyle(const CharAttributes &a, const QString &baseFace)
{
    QString style;
    const auto add = [&style](QStringView property, QStringView value) {
        if (!style.isEmpty())
            style += u';';
        style += property;
        style += u':';
        style += value;
    };
    // A flag whose property equals the previous set flag's adds its value to that same
    // declaration, after a space. This merges only when such flags are adjacent in kCharFlags.
    QStringView lastProperty;
    for (const CharFlag &flag : kCharFlags) {
        if (!(a.*flag.member))
            continue;
        if (flag.cssProperty == lastProperty) {
            style += u' ';
            style += flag.cssValue;
        } else {
            add(flag.cssProperty, flag.cssValue);
        }
        lastProperty = flag.cssProperty;
    }
    // The other page draws a line in the colour of its U or S element, outside the FONT COLOR:
    // the page's black text colour.
    if (a.color != 0 && style.contains(u"text-decoration:"))
        add(u"text-decoration-color", u"#000000");
    if (a.color != 0)
        add(u"color", ColorToHtml(a.color));
    // Size 10 adds no font-size. A size whose text browsers would ignore (step 0) adds none
    // either.
    if (a.size != 10) {
        if (const int step = legacyFontSize(htmlSizeText(a.size)); step > 0)
            add(u"font-size", fontSizeKeyword(step));
    }
    // An empty face name sets no face in the other page either.
    if (a.face != baseFace && !a.face.trimmed().isEmpty())
        add(u"font-family", cssString(a.face) + u',' + genericFamily(a.face).toString());
    // The whole style is escaped once, after the CSS quoting, so a quote in a face name is first
    // CSS-escaped and then made safe for the double-quoted attribute.
    QString escaped;
    appendEscaped(escaped, style, Escape::Attribute);
    return escaped;
}

} // namespace tolva::html
