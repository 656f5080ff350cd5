/*
 * Reads one HTML start tag into a lower-case name and an attribute list, following browsers'
 * tokenizing rules. HtmlTag's methods let a pass edit the attributes, and the tag is written back
 * with double-quoted values. Reading returns the position after '>', so a caller walks the text
 * tag by tag. The element lists tell the caller which tags need no end tag and whose content holds
 * no markup.
 */
#include "paste/HtmlTag.h"

#include <QSet>
#include <algorithm>
#include <array>

namespace tolva {

namespace {

// The space characters that HTML separates tag parts with.
bool isSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

bool endsName(QChar c)
{
    return isSpace(c) || c == u'>' || c == u'/' || c == u'=';
}

qsizetype skipSpace(QStringView html, qsizetype pos)
{
    while (pos < html.size() && isSpace(html[pos]))
        ++pos;
    return pos;
}

template <size_t N>
bool isOneOf(QStringView name, const std::array<QStringView, N> &names)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

// The result points into attributes, so setValue appending or remove erasing invalidates it; it is
// null when the attribute is absent.
const QString *HtmlTag::value(QStringView attributeName) const
{
    for (const HtmlAttribute &attribute : attributes) {
        if (attribute.name == attributeName)
            return &attribute.value;
    }
    return nullptr;
}

void HtmlTag::setValue(const QString &attributeName, const QString &text)
{
    for (HtmlAttribute &attribute : attributes) {
        if (attribute.name == attributeName) {
            attribute.value = text;
            // A value set by a pass is always written as ="...", even where the attribute stood
            // alone before.
            attribute.hasValue = true;
            return;
        }
    }
    attributes.push_back({attributeName, text, true});
}

void HtmlTag::remove(QStringView attributeName)
{
    // Every attribute of that name is removed.
    std::erase_if(attributes, [&](const HtmlAttribute &attribute) { return attribute.name == attributeName; });
}

QString tagName(QStringView text)
{
    qsizetype end = 0;
    while (end < text.size() && !endsName(text[end]))
        ++end;
    return text.first(end).toString().toLower();
}

qsizetype readStartTag(QStringView html, qsizetype open, HtmlTag &tag)
{
    qsizetype pos = open + 1;
    // "</", "<!" and "< " begin no start tag.
    if (pos >= html.size() || !html[pos].isLetter())
        return -1;
    tag = {};
    tag.name = tagName(html.mid(pos));
    QSet<QString> names;
    pos += tag.name.size();
    while (true) {
        pos = skipSpace(html, pos);
        // Text that ends before '>' is a tag cut short, so there is no tag.
        if (pos >= html.size())
            return -1;
        if (html[pos] == u'>')
            return pos + 1;
        if (html[pos] == u'/') {
            // A '/' marks the tag self-closing only directly before '>'; anywhere else it is
            // skipped like space.
            tag.selfClosing = pos + 1 < html.size() && html[pos + 1] == u'>';
            ++pos;
            continue;
        }
        HtmlAttribute attribute;
        const qsizetype nameStart = pos;
        ++pos; // a name may start with '=' (browsers read it so)
        while (pos < html.size() && !endsName(html[pos]))
            ++pos;
        attribute.name = html.mid(nameStart, pos - nameStart).toString().toLower();
        pos = skipSpace(html, pos);
        if (pos < html.size() && html[pos] == u'=') {
            pos = skipSpace(html, pos + 1);
            if (pos >= html.size())
                return -1;
            attribute.hasValue = true;
            const QChar quote = html[pos];
            if (quote == u'"' || quote == u'\'') {
                // A quoted value may hold '>' and spaces; without its closing quote there is no
                // tag.
                const qsizetype close = html.indexOf(quote, pos + 1);
                if (close < 0)
                    return -1;
                attribute.value = html.mid(pos + 1, close - pos - 1).toString();
                pos = close + 1;
            } else {
                const qsizetype valueStart = pos;
                // An unquoted value runs to space or '>', so in "<a href=x/>" it is "x/".
                while (pos < html.size() && !isSpace(html[pos]) && html[pos] != u'>')
                    ++pos;
                attribute.value = html.mid(valueStart, pos - valueStart).toString();
            }
        }
        // The first of two equal names counts, as in browsers.
        if (!names.contains(attribute.name)) {
            // Names are lower-cased first, so "ID" after "id" counts as the duplicate.
            names.insert(attribute.name);
            tag.attributes.push_back(std::move(attribute));
        }
    }
}

QString startTagText(const HtmlTag &tag)
{
    QString text = u'<' + tag.name;
    for (const HtmlAttribute &attribute : tag.attributes) {
        text += u' ' + attribute.name;
        if (attribute.hasValue) {
            QString value = attribute.value;
            // Only '"' needs escaping inside double quotes. 'say "hi"', read from single quotes,
            // is written as say &quot;hi&quot;, and other references stay as they were read.
            value.replace(u'"', QStringLiteral("&quot;"));
            text += QStringLiteral("=\"") + value + u'"';
        }
    }
    text += tag.selfClosing ? QStringLiteral(" />") : QStringLiteral(">");
    return text;
}

bool isVoidElement(QStringView name)
{
    static constexpr std::array<QStringView, 14> kVoid{u"area", u"base", u"br", u"col", u"embed", u"hr", u"img",
                                                       u"input", u"link", u"meta", u"param", u"source", u"track",
                                                       u"wbr"};
    // Void elements have no end tag and no content.
    return isOneOf(name, kVoid);
}

bool isRawTextElement(QStringView name)
{
    static constexpr std::array<QStringView, 5> kRaw{u"script", u"style", u"textarea", u"title", u"xmp"};
    return isOneOf(name, kRaw);
}

} // namespace tolva
