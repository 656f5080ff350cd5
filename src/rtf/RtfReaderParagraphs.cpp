// What a paragraph is: its alignment, its style (a heading when the style sheet says so) or
// outline level, and its list (Word's \ls and \ilvl through the list tables, or an older
// {\*\pn ...}). The list numbers written for older readers ({\listtext ...}, {\pntext ...}) are
// skipped: the list stands for them.

#include "rtf/RtfReader.h"

#include <algorithm>

namespace tolva::rtf {

// p is 0 when the word has no number. Body words change only the current group's copy, so their
// effect ends with the group. Table words act only inside their table's destination.
void Reader::handleParagraphWord(const KeywordInfo &info, const Token &token)
{
    Group &g = top();
    const int p = token.hasParameter ? token.parameter : 0;
    const bool body = g.destination == Destination::Body;
    switch (info.keyword) {
    // \pard also drops the group's list, so a later paragraph leaves the list unless \ls comes
    // again.
    case Keyword::ParagraphDefaults:
        g.paragraph = ParagraphAttributes();
        g.listOverride = 0;
        g.listLevelIndex = 0;
        break;
    case Keyword::AlignLeft:
        g.paragraph.alignment = AlignLeft;
        break;
    case Keyword::AlignCenter:
        g.paragraph.alignment = AlignCenter;
        break;
    case Keyword::AlignRight:
        g.paragraph.alignment = AlignRight;
        break;
    case Keyword::StyleSheet:
        // The depth is recorded so that enteredGroup and leavingGroup treat groups exactly one
        // deeper as style entries.
        if (startDestination(Destination::StyleSheet))
            m_styleSheetDepth = m_stack.size();
        break;
    case Keyword::ParagraphStyle:
        if (g.destination == Destination::StyleSheet)
            m_styles.setNumber(p);
        else if (body)
            g.paragraph.kind = m_styles.kindOf(p);
        break;
    case Keyword::OutlineLevel:
        // A style's outline word without a number is passed on as -1.
        if (g.destination == Destination::StyleSheet)
            m_styles.setOutlineLevel(token.hasParameter ? p : -1);
        else if (body)
            g.paragraph.kind = kindOfOutlineLevel(p);
        break;
    case Keyword::ListTable:
        startDestination(Destination::ListTable);
        break;
    case Keyword::ListOverrideTable:
        startDestination(Destination::ListOverrideTable);
        break;
    case Keyword::ListEntry:
        if (g.destination == Destination::ListTable)
            m_lists.beginList();
        break;
    case Keyword::ListLevel:
        if (g.destination == Destination::ListTable)
            m_lists.beginLevel();
        break;
    case Keyword::LevelNumberFormat:
        if (g.destination == Destination::ListTable && token.hasParameter)
            m_lists.setLevelFormat(p);
        break;
    case Keyword::ListId:
        if (g.destination == Destination::ListTable)
            m_lists.setListId(p);
        else if (g.destination == Destination::ListOverrideTable)
            m_lists.setOverrideListId(p);
        break;
    case Keyword::ListOverride:
        if (g.destination == Destination::ListOverrideTable)
            m_lists.beginOverride();
        break;
    case Keyword::ListOverrideNumber:
        if (g.destination == Destination::ListOverrideTable) {
            m_lists.setOverrideNumber(p);
        } else if (body) {
            g.listOverride = p;
            updateListOf(g);
        }
        break;
    case Keyword::ListLevelIndex:
        if (body) {
            // Levels are clamped to 0..8: \ilvl12 becomes 8, which updateListOf passes as level 9.
            g.listLevelIndex = std::clamp(p, 0, 8);
            updateListOf(g);
        }
        break;
    case Keyword::OldList:
        // An old-style list starts as a bulleted level 1 on the current paragraph's attributes.
        // Its later words refine m_oldList until the group closes.
        if (body && startDestination(Destination::OldList))
            m_oldList = withList(g.paragraph, ListKind::Bulleted, 1);
        break;
    case Keyword::OldListBullet:
        if (g.destination == Destination::OldList)
            m_oldList = withList(m_oldList, ListKind::Bulleted, 1);
        break;
    case Keyword::OldListBody:
        if (g.destination == Destination::OldList)
            m_oldList = withList(m_oldList, ListKind::Numbered, 1);
        break;
    case Keyword::OldListLevel:
        if (g.destination == Destination::OldList)
            m_oldList = withList(m_oldList, ListKind::Numbered, p);
        break;
    default:
        break;
    }
}

// \ls without \ilvl is the first level; \ilvl without \ls belongs to no list.
void Reader::updateListOf(Group &group)
{
    // \ls2\ilvl1 takes its kind from m_lists.kindOf(2, 1) at level 2. With listOverride 0 the
    // paragraph is left as it is.
    if (group.listOverride > 0)
        group.paragraph = withList(group.paragraph, m_lists.kindOf(group.listOverride, group.listLevelIndex),
                                   group.listLevelIndex + 1);
}

void Reader::enteredGroup()
{
    // With the style sheet group at depth 3, an entry {\s1 ...} is pushed to depth 4 and starts an
    // entry.
    if (top().destination == Destination::StyleSheet && m_stack.size() == m_styleSheetDepth + 1)
        m_styles.beginEntry();
}

void Reader::leavingGroup()
{
    const Group &closing = top();
    Group &parent = m_stack[m_stack.size() - 2];
    // An entry ends when its own group closes, whether or not it ended with ';'.
    if (closing.destination == Destination::StyleSheet && m_stack.size() == m_styleSheetDepth + 1)
        m_styles.endEntry();
    // Child groups inside the same destination end nothing more.
    if (closing.destination == parent.destination)
        return;
    // The old list's kind and level go to the parent only when the parent is body text; in any
    // other destination they are dropped.
    if (closing.destination == Destination::ListTable || closing.destination == Destination::ListOverrideTable)
        m_lists.endEntries();
    else if (closing.destination == Destination::StyleSheet)
        m_styles.endEntry();
    else if (closing.destination == Destination::OldList && parent.destination == Destination::Body)
        parent.paragraph = withList(parent.paragraph, m_oldList.list, m_oldList.level);
}

} // namespace tolva::rtf
