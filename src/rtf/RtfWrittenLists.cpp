/*
 * Gathers what each paragraph says about lists and headings in one pass, then writes it out as
 * RTF. Every paragraph must go through add in document order before anything is written, because
 * list numbers and item numbers come from that order. A run of consecutive list paragraphs becomes
 * one list. m_lists keeps the kind each run uses at each level, and m_items keeps each paragraph's
 * list number, count and kind. appendTables writes the header tables once. appendListText and
 * appendParagraphWords look up a paragraph by the index it was added under.
 */
#include "rtf/RtfWrittenLists.h"

namespace tolva::rtf {

namespace {

// Indent per level in twips: level index 0 sits at 720 and index 2 at 2160.
constexpr int kTwipsPerLevel = 720;
constexpr int kRtfLevels = 9; // Word expects all nine levels of a list

void appendLevel(QByteArray &out, ListKind kind, int levelIndex)
{
    // In RTF number formats, 0 is decimal and 23 is a bullet.
    const QByteArray format = kind == ListKind::Numbered ? "0" : "23";
    out.append("{\\listlevel\\levelnfc").append(format).append("\\levelnfcn").append(format);
    out.append("\\leveljc0\\leveljcn0\\levelfollow0\\levelstartat1");
    // \'02 is the text length (placeholder plus dot), and \'0N is the placeholder for level N's
    // number. That single hex digit only works for the level indexes 0 to 8 written here.
    // \levelnumbers \'01 points at the placeholder's position.
    if (kind == ListKind::Numbered) // "N." with N the number at this level
        out.append("{\\leveltext\\'02\\'0").append(QByteArray::number(levelIndex)).append(".;}{\\levelnumbers\\'01;}");
    else
        out.append("{\\leveltext\\'01\\u8226 ?;}{\\levelnumbers;}");
    // The first line hangs 360 twips to the left of the indent, so the number or bullet sits in
    // that space.
    const QByteArray indent = QByteArray::number(kTwipsPerLevel * (levelIndex + 1));
    out.append("\\fi-360\\li").append(indent).append("\\lin").append(indent).append('}');
}

} // namespace

void WrittenLists::add(const ParagraphAttributes &paragraph)
{
    // Every paragraph takes an index, listed or not, so the index matches the paragraph numbers
    // later passed to the append methods.
    const int index = m_paragraphs++;
    m_hasHeadings = m_hasHeadings || paragraph.isHeading();
    // A paragraph outside lists ends the run, so the next item opens a new list.
    if (!paragraph.inList()) {
        m_inRun = false;
        return;
    }
    // m_items only reaches up to the last list paragraph seen. The lookups treat any index past
    // its end as outside lists.
    if (m_items.size() < size_t(index) + 1)
        m_items.resize(size_t(index) + 1);
    const size_t level = size_t(paragraph.level - 1);
    // A new list starts with the first item of a run, or when this level already holds the other
    // kind in this run. Bullets at level 1 then a numbered item at level 1 make a second list. A
    // numbered item at level 2 under those bullets stays in the first list.
    if (!m_inRun || (m_lists.back()[level] != ListKind::None && m_lists.back()[level] != paragraph.list)) {
        m_lists.push_back({});
        m_counters = {};
    }
    m_inRun = true;
    m_lists.back()[level] = paragraph.list;
    // Deeper counters are cleared so a sub-list restarts at 1 under each new parent item.
    ++m_counters[level];
    for (size_t deeper = level + 1; deeper < m_counters.size(); ++deeper)
        m_counters[deeper] = 0;
    // The list number is m_lists' size after any push, so it is 1-based and matches \lsN and
    // \listidN in the tables.
    m_items[size_t(index)] = {int(m_lists.size()), m_counters[level], paragraph.list};
}

void WrittenLists::appendTables(QByteArray &out) const
{
    // Writes styles s1 up to kDeepestHeading, each with its 0-based outline level, to match the
    // \sN words of heading paragraphs.
    if (m_hasHeadings) {
        out.append("{\\stylesheet{\\ql \\snext0 Normal;}");
        for (int level = 1; level <= kDeepestHeading; ++level) {
            const QByteArray n = QByteArray::number(level);
            out.append("{\\s").append(n).append("\\ql\\outlinelevel").append(QByteArray::number(level - 1));
            out.append(" \\sbasedon0\\snext0 heading ").append(n).append(";}");
        }
        out.append("}\r\n");
    }
    if (m_lists.empty())
        return;
    out.append("{\\*\\listtable");
    for (size_t i = 0; i < m_lists.size(); ++i) {
        out.append("\r\n{\\list\\listtemplateid").append(QByteArray::number(qulonglong(i + 1)));
        for (int level = 0; level < kRtfLevels; ++level) {
            // Levels deeper than those tracked repeat the deepest tracked level's kind. Any level
            // not Numbered, including an unused None, is written as a bullet.
            const ListKind kind = m_lists[i][size_t(std::min(level, kDeepestListLevel - 1))];
            appendLevel(out, kind == ListKind::Numbered ? kind : ListKind::Bulleted, level);
        }
        out.append("\\listid").append(QByteArray::number(qulonglong(i + 1))).append('}');
    }
    // Each list gets one override with the same number, so \lsN names list N.
    out.append("}\r\n{\\*\\listoverridetable");
    for (size_t i = 0; i < m_lists.size(); ++i) {
        const QByteArray n = QByteArray::number(qulonglong(i + 1));
        out.append("{\\listoverride\\listid").append(n).append("\\listoverridecount0\\ls").append(n).append('}');
    }
    out.append("}\r\n");
}

void WrittenLists::appendListText(QByteArray &out, int paragraph) const
{
    // Paragraphs past m_items or outside lists get no list text.
    if (size_t(paragraph) >= m_items.size() || m_items[size_t(paragraph)].list == 0)
        return;
    const Item &item = m_items[size_t(paragraph)];
    // In the base face (code page 932): "1." or the katakana middle dot, then a tab.
    out.append("{\\listtext\\f0 ");
    // The number is the item's count at its level; a third item writes "3.".
    if (item.kind == ListKind::Numbered)
        out.append(QByteArray::number(item.number)).append('.');
    else
        out.append("\\'81\\'45");
    out.append("\\tab}");
}

void WrittenLists::appendParagraphWords(QByteArray &out, int paragraph, const ParagraphAttributes &attributes) const
{
    if (attributes.isHeading()) {
        const QByteArray n = QByteArray::number(attributes.headingLevel());
        out.append("\\s").append(n).append("\\outlinelevel").append(QByteArray::number(attributes.headingLevel() - 1));
    }
    if (size_t(paragraph) < m_items.size() && m_items[size_t(paragraph)].list != 0) {
        // attributes.level is 1-based, so 720 * level gives the same indent as the list table's
        // 720 * (index + 1).
        const QByteArray indent = QByteArray::number(kTwipsPerLevel * attributes.level);
        out.append("\\ls").append(QByteArray::number(m_items[size_t(paragraph)].list));
        out.append("\\ilvl").append(QByteArray::number(attributes.level - 1));
        out.append("\\fi-360\\li").append(indent);
    }
}

} // namespace tolva::rtf
