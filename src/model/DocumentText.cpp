/*
 * Translates between document positions, where each paragraph break is one separator, and text
 * positions, where it is CR LF. A text position equals its document position plus the number of
 * the block it lies in. Block starts in text are found by binary search on that rule, and text
 * ranges become document ranges before a QTextCursor reads them. The format walkers visit
 * fragments block by block and add each inner separator's mark format, taken from the next block.
 * Only a const pointer to the document is held, so the document has to outlive this object.
 */
#include "model/DocumentText.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace tolva {

DocumentText::DocumentText(const QTextDocument *document)
    : m_document(document)
{
}

// Example: blocks "ab" and "cd" give a characterCount of 6 and 2 blocks, so the length is 6: a, b,
// CR, LF, c, d.
int DocumentText::length() const
{
    // characterCount() holds every separator plus the closing one; each inner break reads as two.
    return m_document->characterCount() + m_document->blockCount() - 2;
}

QString DocumentText::text() const
{
    return text(0, length());
}

QString DocumentText::text(int start, int count) const
{
    const int total = length();
    start = std::clamp(start, 0, total);
    // A negative count becomes zero, and the end is capped at length().
    const int end = std::clamp(start + std::max(count, 0), start, total);
    if (end == start)
        return {};
    const Range range = toDocument(start, end - start);
    QTextCursor cursor(const_cast<QTextDocument *>(m_document));
    cursor.setPosition(range.start);
    cursor.setPosition(range.end, QTextCursor::KeepAnchor);
    QString plain = cursor.selectedText();
    // selectedText() gives each separator as U+2029, which becomes CR LF here.
    plain.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    // The range may begin on the LF or end on the CR of a break: cut the expansion to fit.
    return plain.mid(start - toTextPosition(range.start), end - start);
}

int DocumentText::blockTextStart(int blockNumber) const
{
    // Each earlier block adds one extra character for its LF. Example: block 1 at document
    // position 3 starts at text position 4.
    return m_document->findBlockByNumber(blockNumber).position() + blockNumber;
}

int DocumentText::blockNumberAtText(int textPosition) const
{
    int low = 0;
    int high = m_document->blockCount() - 1;
    while (low < high) {
        // mid rounds up, so low always moves forward and the search ends on the last block whose
        // text start is at or before the position.
        const int mid = (low + high + 1) / 2;
        if (blockTextStart(mid) <= textPosition)
            low = mid;
        else
            high = mid - 1;
    }
    return low;
}

int DocumentText::toDocumentPosition(int textPosition) const
{
    const int t = std::clamp(textPosition, 0, length());
    const int number = blockNumberAtText(t);
    const QTextBlock block = m_document->findBlockByNumber(number);
    // The min puts a position on an LF onto the separator. Example with "ab" and "cd": text
    // position 3 (the LF) gives 3 - 0 = 3, capped at 0 + 3 - 1 = 2, the separator; text position 4
    // gives 3, the 'c'.
    return std::min(t - number, block.position() + block.length() - 1);
}

int DocumentText::toTextPosition(int documentPosition) const
{
    // The largest allowed position is characterCount() - 1, the closing separator.
    const int d = std::clamp(documentPosition, 0, m_document->characterCount() - 1);
    return d + m_document->findBlock(d).blockNumber();
}

DocumentText::Range DocumentText::toDocument(int start, int count) const
{
    const int total = length();
    start = std::clamp(start, 0, total);
    const int end = std::clamp(start + std::max(count, 0), start, total);
    Range range;
    range.start = toDocumentPosition(start);
    // The end maps through the last included character, so a range ending on a CR still takes the
    // whole separator. Example: text [0, 3) ends at document position 2 + 1 = 3.
    range.end = end == start ? range.start : toDocumentPosition(end - 1) + 1;
    return range;
}

int DocumentText::lineFromChar(int textPosition) const
{
    return blockNumberAtText(std::clamp(textPosition, 0, length()));
}

QTextCharFormat DocumentText::markFormat(const QTextBlock &block)
{
    const QTextBlock next = block.next();
    // The last block has no next block, so its own char format stands in for its mark.
    return next.isValid() ? next.charFormat() : block.charFormat();
}

void DocumentText::forEachFormat(Range range, const std::function<bool(const QTextCharFormat &)> &visit) const
{
    forEachFormatIn(range, [&visit](const QTextCharFormat &format, const QTextBlock &) { return visit(format); });
}

void DocumentText::forEachFormatIn(Range range,
                                   const std::function<bool(const QTextCharFormat &, const QTextBlock &)> &visit) const
{
    for (QTextBlock block = m_document->findBlock(range.start); block.isValid(); block = block.next()) {
        const int blockStart = block.position();
        // Once a block starts at or after the range's end, the walk stops.
        if (blockStart >= range.end)
            return;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int fragmentEnd = fragment.position() + fragment.length();
            if (fragmentEnd <= range.start)
                continue;
            if (fragment.position() >= range.end)
                return;
            if (!visit(fragment.charFormat(), block))
                return;
        }
        const int separator = blockStart + block.length() - 1;
        // The final block's separator is never visited; an inner one is visited only when it lies
        // inside the range.
        if (block.next().isValid() && separator >= range.start && separator < range.end) {
            if (!visit(markFormat(block), block))
                return;
        }
    }
}

void DocumentText::forEachParagraph(Range range, const std::function<bool(const QTextBlock &)> &visit) const
{
    // Since last is never below range.start, an empty range still visits the paragraph at
    // range.start.
    const int last = std::max(range.start, range.end - 1);
    for (QTextBlock block = m_document->findBlock(range.start); block.isValid(); block = block.next()) {
        if (block.position() > last)
            return;
        if (!visit(block))
            return;
    }
}

} // namespace tolva
