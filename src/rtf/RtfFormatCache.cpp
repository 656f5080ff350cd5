/*
 * Builds each distinct character state's QTextCharFormat only once. format looks the state up in a
 * hash from state to an index in a growing vector of formats. On a miss it builds the format from
 * the font and colour tables. It also keeps the last state, so runs of equal states skip the hash.
 */
#include "rtf/RtfFormatCache.h"

#include "model/CharFlags.h"

namespace tolva::rtf {

size_t qHash(const CharState &state, size_t seed)
{
    const DoubleByteState &d = state.doubleByte;
    return qHashMulti(seed, state.flags, state.hidden, state.color, state.font, state.halfPoints, d.active, d.font,
                      d.halfPoints, d.flagsSet, d.flags, state.link);
}

FormatCache::FormatCache(const FontTable *fonts, const ColorTable *colors, const QString &fallbackFace)
    : m_fonts(fonts), m_colors(colors), m_fallbackFace(fallbackFace)
{
}

const QTextCharFormat &FormatCache::format(const CharState &state, int *id)
{
    // A grown table can change a state's face or colour, so the hash is dropped. The formats stay
    // in the vector, so a new id never reuses an old one.
    if (m_fonts->revision() != m_fontRevision || m_colors->revision() != m_colorRevision) {
        // A table grew (tables normally come first; this keeps late ones right): ids stay unique.
        m_fontRevision = m_fonts->revision();
        m_colorRevision = m_colors->revision();
        m_ids.clear();
        m_lastId = -1;
    }
    if (m_lastId >= 0 && state == m_lastState) {
        *id = m_lastId;
        return m_formats[size_t(m_lastId)];
    }
    auto found = m_ids.constFind(state);
    if (found == m_ids.constEnd()) {
        const DoubleByteState &d = state.doubleByte;
        CharAttributes a;
        // Double-byte words override only the flags they set: \ab0 given in that mode turns bold
        // off even after \b.
        const unsigned associated = d.active ? d.flagsSet : 0;
        setFlags(a, (state.flags & ~associated) | (d.flags & associated));
        a.color = m_colors->color(state.color);
        a.face = m_fonts->face(state.effectiveFont());
        if (a.face.isEmpty())
            a.face = m_fallbackFace;
        a.size = (d.active && d.halfPoints > 0 ? d.halfPoints : state.halfPoints) / 2.0;
        a.link = state.link;
        m_formats.push_back(formatOf(a));
        found = m_ids.insert(state, int(m_formats.size()) - 1);
    }
    m_lastState = state;
    m_lastId = *found;
    *id = m_lastId;
    return m_formats[size_t(m_lastId)];
}

} // namespace tolva::rtf
