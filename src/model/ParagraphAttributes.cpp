/*
 * Reads and writes a paragraph's alignment, heading level and list membership in Qt's block
 * formats and QTextLists, taking list kind from the list style and level from its indent. A block
 * joins a list by taking that list's object index, or gets a new list when listToJoin finds none.
 * setParagraphAttributes places one block, and relinkListsAfter then moves the items that follow
 * into the lists the backward search now gives.
 */
#include "model/ParagraphAttributes.h"

#include "model/HtmlSize.h"

#include <QTextCursor>
#include <QTextList>
#include <algorithm>
#include <cmath>

namespace tolva {

namespace {

ListKind listKindOf(const QTextListFormat &format)
{
    switch (format.style()) {
    case QTextListFormat::ListDisc:
    case QTextListFormat::ListCircle:
    case QTextListFormat::ListSquare:
        return ListKind::Bulleted;
    default:
        return ListKind::Numbered; // decimal, letters, roman numerals
    }
}

int listLevelOf(const QTextListFormat &format)
{
    // An indent of 0 reads as level 1, and an indent of 5 reads as level 3.
    return std::clamp(format.indent(), 1, kDeepestListLevel);
}

QTextListFormat listFormatOf(ListKind list, int level)
{
    QTextListFormat format;
    // Written lists are always decimal or disc, whatever style they were read from.
    format.setStyle(list == ListKind::Numbered ? QTextListFormat::ListDecimal : QTextListFormat::ListDisc);
    format.setIndent(level);
    return format;
}

bool listIs(const QTextList *list, ListKind kind, int level)
{
    return list && listKindOf(list->format()) == kind && listLevelOf(list->format()) == level;
}

// Puts the block into target, or into a list of its own when there is none to join; the block's
// format otherwise stays as it is.
void placeInList(const QTextBlock &block, QTextList *target, ListKind list, int level)
{
    QTextCursor cursor(block);
    QTextBlockFormat format = block.blockFormat();
    if (target) {
        format.setObjectIndex(target->objectIndex());
        cursor.setBlockFormat(format);
        return;
    }
    format.clearProperty(QTextFormat::ObjectIndex);
    cursor.setBlockFormat(format);
    cursor.createList(listFormatOf(list, level));
}

} // namespace

ParagraphKind headingKind(int level)
{
    // Relies on Heading1 to Heading3 having the values 1 to 3: level 5 gives Heading3, and -1
    // gives Body.
    return level <= 0 ? ParagraphKind::Body : ParagraphKind(std::min(level, kDeepestHeading));
}

ParagraphAttributes withList(ParagraphAttributes attributes, ListKind list, int level)
{
    attributes.list = list;
    // Leaving a list resets the level to 0, so the level is nonzero only inside a list.
    attributes.level = list == ListKind::None ? 0 : std::clamp(level, 1, kDeepestListLevel);
    return attributes;
}

ParagraphAttributes paragraphAttributesOf(const QTextBlock &block)
{
    const QTextBlockFormat format = block.blockFormat();
    ParagraphAttributes a;
    a.alignment = alignmentOf(format);
    a.kind = headingKind(format.headingLevel());
    if (const QTextList *list = block.textList()) {
        const QTextListFormat listFormat = list->format();
        a = withList(a, listKindOf(listFormat), listLevelOf(listFormat));
    }
    return a;
}

QTextBlockFormat blockFormatOf(const ParagraphAttributes &attributes)
{
    QTextBlockFormat format;
    format.setAlignment(qtAlignment(attributes.alignment));
    if (attributes.isHeading())
        format.setHeadingLevel(attributes.headingLevel());
    return format;
}

QTextList *listToJoin(const QTextBlock &before, ListKind list, int level)
{
    // Items deeper than level are passed over, and the first item at level or shallower decides.
    // Example, for a level-1 bullet: with a bullet at level 1, then a numbered item at level 2, it
    // joins the bullet list. With a level-1 numbered item or a body paragraph in between, it joins
    // none.
    for (QTextBlock block = before; block.isValid(); block = block.previous()) {
        QTextList *found = block.textList();
        if (!found)
            return nullptr;
        const int foundLevel = listLevelOf(found->format());
        if (foundLevel > level)
            continue; // an item nested deeper under the one we look for
        return foundLevel == level && listKindOf(found->format()) == list ? found : nullptr;
    }
    return nullptr;
}

void setParagraphAttributes(QTextCursor &cursor, const ParagraphAttributes &attributes)
{
    const QTextBlock block = cursor.block();
    QTextBlockFormat format = blockFormatOf(attributes);
    if (!attributes.inList()) {
        cursor.setBlockFormat(format);
        return;
    }
    QTextList *target = listToJoin(block.previous(), attributes.list, attributes.level);
    // The first item of a list of its kind stays its first item, with the items after it.
    QTextList *current = block.textList();
    if (!target && listIs(current, attributes.list, attributes.level) && current->item(0) == block)
        target = current;
    if (target) {
        format.setObjectIndex(target->objectIndex());
        cursor.setBlockFormat(format);
    } else {
        cursor.setBlockFormat(format);
        cursor.createList(listFormatOf(attributes.list, attributes.level));
    }
}

void relinkListsAfter(const QTextBlock &last)
{
    // Example: of items 1, 2 and 3 in one list, item 2 becomes body text. Item 3 then finds no
    // list to join and is not its list's first item, so it gets a list of its own and numbers from
    // 1.
    for (QTextBlock block = last.next(); block.isValid(); block = block.next()) {
        QTextList *current = block.textList();
        if (!current)
            return; // no list runs on past a paragraph outside it
        const ListKind list = listKindOf(current->format());
        const int level = listLevelOf(current->format());
        QTextList *target = listToJoin(block.previous(), list, level);
        // Items already in the list they would join, and first items with nothing to join, stay
        // put, so lists that are already right are not remade.
        if (target == current || (!target && current->item(0) == block))
            continue;
        placeInList(block, target, list, level);
    }
}

double headingPointSize(ParagraphKind kind)
{
    switch (kind) {
    case ParagraphKind::Heading1:
        // On the toolbar's rule these are 13, 12 and 11 points; body text and any other kind get
        // the base 10.
        return pointSizeOfHtmlSize(6);
    case ParagraphKind::Heading2:
        return pointSizeOfHtmlSize(5);
    case ParagraphKind::Heading3:
        return pointSizeOfHtmlSize(4);
    default:
        return 10;
    }
}

double shownPointSize(ParagraphKind kind, double characterPoints)
{
    // 10 points is the size the pages write no size for: there the heading's own size shows.
    if (kind == ParagraphKind::Body || std::abs(characterPoints - 10) > 1e-9)
        return characterPoints;
    return headingPointSize(kind);
}

} // namespace tolva
