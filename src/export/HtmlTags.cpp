/*
 * Works out, once per character format, the tags that wrap its characters: a style element for
 * each on/off flag, then FONT openings for colour, size and face where they differ from the
 * defaults. The opening and closing helpers take a skip mask, so the body writer can leave out the
 * styles that foldedStyles finds folded at the junction of two pieces.
 */
#include "export/HtmlTags.h"

#include "model/CharFlags.h"
#include "model/HtmlSize.h"
#include "export/ColorToHtml.h"

namespace tolva::html {

namespace {

// Characters that end an unquoted attribute value: such a face is quoted, or a browser would read
// only its first word. Other faces are written as they always were.
bool needsQuotes(const QString &face)
{
    for (const QChar c : face) {
        switch (c.unicode()) {
        case u' ': case u'\t': case u'\n': case u'\f': case u'\r':
        case u'"': case u'\'': case u'=': case u'<': case u'>': case u'`':
            return true;
        default:
            break;
        }
    }
    return false;
}

void appendFace(QString &out, const QString &face)
{
    if (!needsQuotes(face)) {
        out += face;
        return;
    }
    out += u'"';
    // The face is const, so a copy takes the replacement.
    QString quoted = face;
    out += quoted.replace(u'"', QStringLiteral("&quot;"));
    out += u'"';
}

} // namespace

CharTags tagsFor(const CharAttributes &a, const QString &baseFace)
{
    CharTags tags;
    tags.styles = flagsOf(a);
    // Colour 0 and size 10 add no FONT element, so fontCount counts exactly the elements fontOpen
    // opens.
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
        appendFace(tags.fontOpen, a.face);
        tags.fontOpen += u'>';
        ++tags.fontCount;
        tags.faceHasAngle = a.face.contains(u'<');
    }
    appendOpening(tags.opening, tags, 0);
    appendClosing(tags.closing, tags, 0);
    // With colour and size set, between is "</FONT></FONT>" then both FONT openings again, closing
    // and reopening them between two characters of a run.
    appendFontClosing(tags.between, tags.fontCount);
    tags.between += tags.fontOpen;
    return tags;
}

void appendOpening(QString &out, const CharTags &tags, unsigned skip)
{
    for (size_t row = 0; row < kCharFlags.size(); ++row) {
        if (tags.styles & ~skip & flagBit(row))
            out += kCharFlags[row].htmlOpen;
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
    // Walks the rows in reverse so the style closings nest inside their openings.
    for (size_t row = kCharFlags.size(); row-- > 0;) {
        if (tags.styles & ~skip & flagBit(row))
            out += kCharFlags[row].htmlClose;
    }
}

unsigned foldedStyles(unsigned before, unsigned after)
{
    unsigned folded = 0;
    for (size_t row = 0; row < kCharFlags.size(); ++row) {
        const unsigned bit = flagBit(row);
        // Stops at the first row on which the pieces differ; a style both carry after that row is
        // still closed and reopened.
        if ((before & bit) != (after & bit))
            break;
        folded |= before & bit;
    }
    return folded;
}

} // namespace tolva::html
