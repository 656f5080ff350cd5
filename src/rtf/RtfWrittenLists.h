#pragma once

// The lists and headings of a document as the writer puts them in RTF, the way Word and
// LibreOffice write them: a style sheet whose "heading 1" to "heading 3" carry their outline
// level, and Word's list table with one list per run of items (a paragraph outside any list ends
// a run, and so does an item of the other kind at a level the run has used), each paragraph
// naming its list (\lsN) and level (\ilvlN) and, for readers without lists, its number or bullet
// as {\listtext ...}.

#include "model/ParagraphAttributes.h"

#include <QByteArray>
#include <array>
#include <vector>

class QTextDocument;

namespace tolva::rtf {

class WrittenLists {
public:
    // Takes each paragraph's attributes in document order.
    void add(const ParagraphAttributes &paragraph);

    bool hasHeadings() const { return m_hasHeadings; }
    bool hasLists() const { return !m_lists.empty(); }

    // The style sheet and list tables for the header; nothing for a document without headings
    // or lists, whose file stays as it always was.
    void appendTables(QByteArray &out) const;

    // What stands before and after \pard for paragraph number `paragraph` (as added).
    void appendListText(QByteArray &out, int paragraph) const;
    void appendParagraphWords(QByteArray &out, int paragraph, const ParagraphAttributes &attributes) const;

private:
    struct Item {
        int list = 0; // 1-based: the \ls number; 0 outside lists
        int number = 0;
        ListKind kind = ListKind::None;
    };
    using Kinds = std::array<ListKind, kDeepestListLevel>;

    std::vector<Item> m_items; // by paragraph, only once a list was met
    std::vector<Kinds> m_lists;
    std::array<int, kDeepestListLevel> m_counters{};
    int m_paragraphs = 0;
    bool m_inRun = false;
    bool m_hasHeadings = false;
};

} // namespace tolva::rtf
