/*
 * Records which paragraph styles are headings and which list overrides number their levels, as the
 * style sheet and list tables are read. The reader opens an entry and feeds it the words met
 * inside; the next begin call or an end call stores it. Queries fall back to body text or bullets
 * for anything not recorded.
 */
#include "rtf/RtfParagraphTables.h"

#include <algorithm>

namespace tolva::rtf {

ParagraphKind kindOfOutlineLevel(int outlineLevel)
{
    // For example, \outlinelevel2 gives headingKind(3), while 9, negative or larger levels give
    // body text.
    return outlineLevel >= 0 && outlineLevel <= 8 ? headingKind(outlineLevel + 1) : ParagraphKind::Body;
}

namespace {

// "heading 1" (Word), "Heading 1" (LibreOffice), "見出し 1" (Japanese Word): the level, else 0.
int headingLevelNamed(QString name)
{
    name = name.trimmed();
    // Style names end with a semicolon: "heading 2;" becomes "heading 2", and the text after the
    // prefix, " 2", gives 2. "Heading1" also works.
    if (name.endsWith(u';'))
        name.chop(1);
    name = name.trimmed();
    for (QStringView prefix : {QStringView(u"heading"), QStringView(u"見出し")}) {
        if (!name.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        bool ok = false;
        const int level = name.sliced(prefix.size()).trimmed().toInt(&ok);
        return ok && level >= 1 && level <= 9 ? level : 0;
    }
    return 0;
}

} // namespace

void StyleSheet::beginEntry()
{
    // Closes any entry still open, so a style group is stored before the next one starts.
    endEntry();
    m_inEntry = true;
    m_number = 0;
    m_outlineLevel = -1;
    m_name.clear();
}

void StyleSheet::addName(QStringView text)
{
    if (m_inEntry && m_name.size() < 256)
        m_name += text;
}

void StyleSheet::endEntry()
{
    if (!m_inEntry)
        return;
    m_inEntry = false;
    ParagraphKind kind = kindOfOutlineLevel(m_outlineLevel);
    // An outline level takes precedence; the name counts only when no \outlinelevel was given.
    if (m_outlineLevel < 0)
        kind = headingKind(headingLevelNamed(m_name));
    // A style number redefined as non-heading, or arriving past 1024 headings, loses any earlier
    // heading entry.
    if (kind != ParagraphKind::Body && m_headings.size() < 1024)
        m_headings.insert(m_number, kind);
    else
        m_headings.remove(m_number);
}

void ListTables::beginList()
{
    endList();
    m_inList = true;
    m_list = Levels();
    m_levelIndex = -1;
    m_listId = 0;
}

void ListTables::beginLevel()
{
    if (m_inList)
        m_levelIndex = std::min(m_levelIndex + 1, kLevels);
}

void ListTables::setLevelFormat(int numberFormat)
{
    if (m_inList && m_levelIndex >= 0 && m_levelIndex < kLevels)
        m_list.formats[size_t(m_levelIndex)] = numberFormat;
}

void ListTables::setListId(int id)
{
    m_listId = id;
}

void ListTables::endList()
{
    if (m_inList && m_lists.size() < kMaxEntries)
        m_lists.insert(m_listId, m_list);
    m_inList = false;
}

void ListTables::beginOverride()
{
    // Both tables end through one call, so starting an override first stores any list still open.
    endList();
    endOverride();
    m_inOverride = true;
    m_overrideListId = 0;
    m_overrideNumber = 0;
}

void ListTables::setOverrideListId(int id)
{
    m_overrideListId = id;
}

void ListTables::setOverrideNumber(int number)
{
    m_overrideNumber = number;
}

void ListTables::endEntries()
{
    endList();
    endOverride();
}

void ListTables::endOverride()
{
    if (m_inOverride && m_overrides.size() < kMaxEntries)
        m_overrides.insert(m_overrideNumber, m_overrideListId);
    m_inOverride = false;
}

ListKind ListTables::kindOf(int override, int levelIndex) const
{
    const auto overrideFound = m_overrides.constFind(override);
    if (overrideFound == m_overrides.constEnd())
        return ListKind::Bulleted;
    const auto list = m_lists.constFind(*overrideFound);
    if (list == m_lists.constEnd() || levelIndex < 0 || levelIndex >= kLevels)
        return ListKind::Bulleted;
    // 23 is a bullet, 255 no number at all: both show no number.
    const int format = list->formats[size_t(levelIndex)];
    return format == 23 || format == 255 ? ListKind::Bulleted : ListKind::Numbered;
}

} // namespace tolva::rtf
