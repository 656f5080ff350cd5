// The surface's paragraphs, read and changed through their record (model/ParagraphAttributes.h).
#include "editor/RichTextBox.h"

#include <QTextBlock>
#include <QTextCursor>

namespace tolva {

std::optional<int> RichTextBox::SelAlignment() const
{
    return SelParagraph<int>([](const ParagraphAttributes &a) { return int(a.alignment); });
}

std::optional<ParagraphAttributes> RichTextBox::uniformParagraphs(
    const std::function<bool(const ParagraphAttributes &, const ParagraphAttributes &)> &same) const
{
    std::optional<ParagraphAttributes> first;
    bool mixed = false;
    positions().forEachParagraph(selectedRange(), [&](const QTextBlock &block) {
        const ParagraphAttributes a = paragraphAttributesOf(block);
        if (!first)
            first = a;
        else if (!same(*first, a))
            mixed = true;
        return !mixed;
    });
    return mixed ? std::nullopt : first;
}

void RichTextBox::setSelAlignment(int alignment)
{
    changeSelParagraphs([alignment](ParagraphAttributes a) {
        a.alignment = Alignment(alignment);
        return a;
    });
}

void RichTextBox::changeSelParagraphs(const std::function<ParagraphAttributes(ParagraphAttributes)> &change)
{
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    QTextBlock last;
    positions().forEachParagraph(selectedRange(), [&](const QTextBlock &block) {
        const ParagraphAttributes before = paragraphAttributesOf(block);
        const ParagraphAttributes after = change(before);
        if (after != before) {
            QTextCursor paragraph(block);
            setParagraphAttributes(paragraph, after);
        }
        last = block;
        return true;
    });
    if (last.isValid())
        relinkListsAfter(last);
    cursor.endEditBlock();
}

} // namespace tolva
