#include "export/LineCell.h"

#include <algorithm>
#include <array>

namespace tolva::html {

namespace {

constexpr std::array<QStringView, 4> kPairs{u"</B><B>", u"</I><I>", u"</U><U>", u"</S><S>"};
constexpr qsizetype kPairLength = 7;

// One left-to-right pass from `from`: every occurrence of pair goes.
void removeAll(QString &text, QStringView pair, qsizetype from)
{
    qsizetype at = text.indexOf(pair, from);
    if (at < 0)
        return;
    QChar *data = text.data();
    qsizetype write = at;
    while (at >= 0) {
        const qsizetype read = at + kPairLength;
        at = text.indexOf(pair, read);
        const qsizetype end = at < 0 ? text.size() : at;
        std::copy(data + read, data + end, data + write);
        write += end - read;
    }
    text.truncate(write);
}

} // namespace

void LineCell::append(QStringView piece)
{
    const qsizetype before = m_text.size();
    m_text += piece;
    // Before the passes, pairs start at m_firstPair or across the junction. Each pass can make a
    // new pair start at most one pair length earlier than the removal that made it.
    const qsizetype reach = std::min(m_firstPair, before - (kPairLength - 1));
    const qsizetype from = std::max<qsizetype>(0, reach - qsizetype(kPairs.size()) * (kPairLength - 1));
    for (QStringView pair : kPairs)
        removeAll(m_text, pair, from);
    m_firstPair = m_text.size();
    for (QStringView pair : kPairs) {
        const qsizetype at = m_text.indexOf(pair, from);
        if (at >= 0)
            m_firstPair = std::min(m_firstPair, at);
    }
}

} // namespace tolva::html
