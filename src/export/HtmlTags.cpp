#include "export/HtmlTags.h"

#include "model/HtmlSize.h"
#include "export/ColorToHtml.h"

#include <array>

namespace tolva::html {

namespace {

struct StyleTag {
    Style style;
    QStringView open;
    QStringView close;
};

constexpr std::array<StyleTag, 4> kStyleTags{{
    {StyleB, u"<B>", u"</B>"},
    {StyleI, u"<I>", u"</I>"},
    {StyleU, u"<U>", u"</U>"},
    {StyleS, u"<S>", u"</S>"},
}};

} // namespace

CharTags tagsFor(const CharAttributes &a, const QString &baseFace)
{
    CharTags tags;
    tags.styles = (a.bold ? unsigned(StyleB) : 0u) | (a.italic ? unsigned(StyleI) : 0u)
        | (a.underline ? unsigned(StyleU) : 0u) | (a.strike ? unsigned(StyleS) : 0u);
    if (a.color != 0) {
        tags.fontOpen += u"<FONT COLOR=";
        tags.fontOpen += ColorToHtml(a.color);
        tags.fontOpen += u'>';
        ++tags.fontCount;
    }
    if (a.size != 10) {
        tags.fontOpen += u"<FONT SIZE=";
        tags.fontOpen += htmlSizeText(a.size);
        tags.fontOpen += u'>';
        ++tags.fontCount;
    }
    if (a.face != baseFace) {
        tags.fontOpen += u"<FONT FACE=";
        tags.fontOpen += a.face;
        tags.fontOpen += u'>';
        ++tags.fontCount;
        tags.faceHasAngle = a.face.contains(u'<');
    }
    appendOpening(tags.opening, tags, 0);
    appendClosing(tags.closing, tags, 0);
    appendFontClosing(tags.between, tags.fontCount);
    tags.between += tags.fontOpen;
    return tags;
}

void appendOpening(QString &out, const CharTags &tags, unsigned skip)
{
    for (const StyleTag &tag : kStyleTags) {
        if ((tags.styles & tag.style) && !(skip & tag.style))
            out += tag.open;
    }
    out += tags.fontOpen;
}

void appendFontClosing(QString &out, int count)
{
    for (int i = 0; i < count; ++i)
        out += u"</FONT>";
}

void appendClosing(QString &out, const CharTags &tags, unsigned skip)
{
    appendFontClosing(out, tags.fontCount);
    for (auto it = kStyleTags.rbegin(); it != kStyleTags.rend(); ++it) {
        if ((tags.styles & it->style) && !(skip & it->style))
            out += it->close;
    }
}

unsigned foldedStyles(unsigned before, unsigned after)
{
    unsigned folded = 0;
    for (const StyleTag &tag : kStyleTags) {
        const bool inBefore = before & tag.style;
        const bool inAfter = after & tag.style;
        if (inBefore != inAfter)
            break;
        if (inBefore)
            folded |= tag.style;
    }
    return folded;
}

} // namespace tolva::html
