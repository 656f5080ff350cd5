/*
 * Lays a bold, heading-sized look over the characters of heading paragraphs in each block's
 * layout, without touching their stored formats. follow attaches to one document, drops the
 * previous document's connections and looks at the whole text once; after that each contentsChange
 * reaches changed, which walks only the blocks the change touched and gives each to lookAt. lookAt
 * compares the layout's formats with lookOf and sets them and marks the block dirty only when they
 * differ, with m_marking set so that the change report raised by the marking is ignored.
 */
#include "editor/HeadingLook.h"

#include "model/ParagraphAttributes.h"

#include <QTextBlock>

namespace tolva {

void HeadingLook::follow(QTextDocument *document)
{
    if (m_document)
        disconnect(m_document, nullptr, this, nullptr);
    m_document = document;
    if (!document)
        return;
    connect(document, &QTextDocument::contentsChange, this, &HeadingLook::changed);
    // Position 0 with characterCount() as the added length makes changed walk from the first block
    // to the one holding the last character.
    changed(0, 0, document->characterCount());
}

QList<QTextLayout::FormatRange> HeadingLook::lookOf(const QTextBlock &block)
{
    QList<QTextLayout::FormatRange> ranges;
    const ParagraphKind kind = headingKind(block.blockFormat().headingLevel());
    if (kind == ParagraphKind::Body)
        return ranges;
    const QFont base = block.document()->defaultFont();
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        QTextLayout::FormatRange range;
        range.start = fragment.position() - block.position();
        range.length = fragment.length();
        range.format.setFontWeight(QFont::Bold);
        range.format.setFontPointSize(shownPointSize(kind, pointSize(fragment.charFormat(), base)));
        ranges.append(range);
    }
    return ranges;
}

// A document without a heading format anywhere is not walked: most documents have none, and
// every change reaches here.
bool HeadingLook::mayHoldHeadings() const
{
    for (const QTextFormat &format : m_document->allFormats()) {
        if (format.isBlockFormat() && format.toBlockFormat().headingLevel() > 0)
            return true;
    }
    return false;
}

void HeadingLook::changed(int from, int /*removed*/, int added)
{
    if (m_marking || !m_document || !mayHoldHeadings())
        return;
    const QTextBlock last = m_document->findBlock(from + added);
    for (QTextBlock block = m_document->findBlock(from); block.isValid(); block = block.next()) {
        lookAt(block);
        if (block == last)
            break;
    }
}

void HeadingLook::lookAt(const QTextBlock &block)
{
    QTextLayout *layout = block.layout();
    if (!layout)
        return;
    const QList<QTextLayout::FormatRange> look = lookOf(block);
    if (layout->formats() == look)
        return;
    layout->setFormats(look);
    m_marking = true;
    m_document->markContentsDirty(block.position(), block.length());
    m_marking = false;
}

} // namespace tolva
