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

// Index of the first removable pair of any kind starting in [from, end), or end.
qsizetype firstPair(const QString &text, qsizetype from, qsizetype end)
{
    const QChar *data = text.constData();
    const qsizetype last = std::min(end - 1, text.size() - kPairLength);
    for (qsizetype i = from; i <= last; ++i) {
        if (data[i] != u'<' || data[i + 1] != u'/')
            continue;
        const QChar style = data[i + 2];
        if ((style == u'B' || style == u'I' || style == u'U' || style == u'S') && data[i + 3] == u'>'
            && data[i + 4] == u'<' && data[i + 5] == style && data[i + 6] == u'>')
            return i;
    }
    return end;
}

} // namespace

void LineCell::end(bool tagsMayHoldPair)
{
    // Before the passes, pairs start at m_firstPair or across the junction. Each pass can make a
    // new pair start at most one pair length earlier than the removal that made it.
    const qsizetype reach = std::min(m_firstPair, m_before - (kPairLength - 1));
    const qsizetype from = std::max<qsizetype>(0, reach - qsizetype(kPairs.size()) * (kPairLength - 1));
    // Without a pair to remove the passes change nothing; the new piece can only hold one across
    // the junction.
    const qsizetype scanEnd = tagsMayHoldPair ? m_text.size() : std::min(m_text.size(), m_before + kPairLength - 1);
    if (firstPair(m_text, std::max<qsizetype>(0, reach), scanEnd) == scanEnd) {
        m_firstPair = m_text.size();
        return;
    }
    for (QStringView pair : kPairs)
        removeAll(m_text, pair, from);
    m_firstPair = firstPair(m_text, from, m_text.size());
}

} // namespace tolva::html
