/*
 * Writes the OL, UL and LI tags around list paragraphs, keeping the depth of the open lists and
 * the kind of each in m_kinds; every tag goes through tag() in the chosen letter case.
 */
#include "export/PageLists.h"

#include <algorithm>

namespace tolva::html {

void ListNesting::tag(QString &out, QStringView upper)
{
    out += m_case == TagCase::Upper ? upper.toString() : upper.toString().toLower();
}

void ListNesting::openList(QString &out, ListKind kind)
{
    tag(out, kind == ListKind::Numbered ? u"<OL>\r\n" : u"<UL>\r\n");
    m_kinds[size_t(m_depth)] = kind;
    ++m_depth;
}

void ListNesting::closeList(QString &out)
{
    --m_depth;
    tag(out, m_kinds[size_t(m_depth)] == ListKind::Numbered ? u"</LI>\r\n</OL>\r\n" : u"</LI>\r\n</UL>\r\n");
}

void ListNesting::closeAll(QString &out)
{
    while (m_depth > 0)
        closeList(out);
}

void ListNesting::enter(QString &out, const ParagraphAttributes &paragraph)
{
    if (!paragraph.inList()) {
        closeAll(out);
        return;
    }
    // A level more than one deeper is clamped: at depth 1, a level-3 item opens only one list, at
    // level 2.
    const int level = std::min(paragraph.level, m_depth + 1);
    while (m_depth > level)
        closeList(out);
    if (m_depth == level) {
        // The same level and kind only end the previous item; a different kind closes that list so
        // the lines below open a new one.
        if (m_kinds[size_t(level - 1)] == paragraph.list)
            tag(out, u"</LI>\r\n");
        else
            closeList(out);
    } else if (m_depth > 0) {
        out += u"\r\n"; // the list nested in the open item starts on a line of its own
    }
    if (m_depth < level)
        openList(out, paragraph.list);
    tag(out, u"<LI>");
}

} // namespace tolva::html
