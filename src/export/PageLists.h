#pragma once

// The list elements around the paragraphs of a page, the same in both page types (each in its
// own letter case): a run of list items is a UL or OL element with an LI per item, an item one
// level deeper opens its list inside the LI before it, and a paragraph outside any list closes
// them all. A level deeper than the one after the open lists is taken as that one, so every list
// stands inside an item.

#include "export/PagePictures.h"
#include "model/ParagraphAttributes.h"

#include <QString>
#include <array>

namespace tolva::html {

class ListNesting {
public:
    explicit ListNesting(TagCase tagCase) : m_case(tagCase) {}

    // Closes and opens what stands before the paragraph: for an item, its lists and its LI
    // start tag; outside lists, the end of those open.
    void enter(QString &out, const ParagraphAttributes &paragraph);
    void closeAll(QString &out);
    bool isOpen() const { return m_depth > 0; }

private:
    void openList(QString &out, ListKind kind);
    void closeList(QString &out);
    void tag(QString &out, QStringView upper);

    TagCase m_case;
    std::array<ListKind, kDeepestListLevel> m_kinds{};
    int m_depth = 0;
};

} // namespace tolva::html
