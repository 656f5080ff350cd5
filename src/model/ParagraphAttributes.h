#pragma once

// What a paragraph carries, beside what its characters carry (CharModel.h): its alignment, its
// kind (body text or a heading of level 1 to 3) and its list (none, bulleted or numbered, at level
// 1 to 3). Qt keeps the alignment and the heading level in the block format and the list as a
// QTextList the block belongs to; this is the one place that reads them from there and writes them
// back, so the reader, the writer, paste, the recovery snapshot, both pages and the surface all
// go through it.
//
// A list is a run of items: an item joins the list of the item before it at its level, unless
// a paragraph outside any list, an item at a shallower level or an item of the other kind stands
// between them (see listToJoin). That is how the pages nest and number them.

#include "model/CharModel.h"

#include <QTextBlock>

class QTextCursor;
class QTextList;

namespace tolva {

enum class ParagraphKind : unsigned char { Body = 0, Heading1 = 1, Heading2 = 2, Heading3 = 3 };
enum class ListKind : unsigned char { None, Bulleted, Numbered };

inline constexpr int kDeepestHeading = 3;
inline constexpr int kDeepestListLevel = 3;

struct ParagraphAttributes {
    Alignment alignment = AlignLeft;
    ParagraphKind kind = ParagraphKind::Body;
    ListKind list = ListKind::None;
    int level = 0; // 1 to 3 in a list, 0 outside one

    bool isHeading() const { return kind != ParagraphKind::Body; }
    int headingLevel() const { return int(kind); }
    bool inList() const { return list != ListKind::None; }
    bool operator==(const ParagraphAttributes &) const = default;
};

// A heading of that level (deeper levels read as the deepest kept); 0 or less is body text.
ParagraphKind headingKind(int level);
// An item of that kind at that level, clamped to 1..3.
ParagraphAttributes withList(ParagraphAttributes attributes, ListKind list, int level);

ParagraphAttributes paragraphAttributesOf(const QTextBlock &block);

// The block format that holds the alignment and the kind (a list is not part of the format).
QTextBlockFormat blockFormatOf(const ParagraphAttributes &attributes);

// Gives the cursor's paragraph exactly these attributes: its block format, and its place in a
// list (joining the list before it as listToJoin says, or a new one). Lists after it are not
// looked at: a change in the middle of the document is followed by relinkListsAfter.
void setParagraphAttributes(QTextCursor &cursor, const ParagraphAttributes &attributes);

// The list an item of that kind and level just after block would join, or none.
QTextList *listToJoin(const QTextBlock &before, ListKind list, int level);

// After the paragraphs up to and including last changed, moves the items that follow them into
// the lists they belong to now (a list split by a paragraph taken out of it numbers again from 1).
void relinkListsAfter(const QTextBlock &last);

// The size a heading shows its characters in, as a browser shows them: a character in the base
// size (10 points, the size the page writes no size for) takes the heading's size (h1 to h3 on the
// seven-step scale: 6, 5, 4); one with a size of its own keeps it.
double shownPointSize(ParagraphKind kind, double characterPoints);
double headingPointSize(ParagraphKind kind);

} // namespace tolva
