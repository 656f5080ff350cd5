/*
 * Maps the document's own positions to what a screen reader reads: how many characters it can
 * reach, the text of a range with pictures read as their descriptions, the character, word,
 * sentence, line or paragraph around an offset, and a character's attributes as name:value pairs.
 * Offsets are clamped to accessibleCharacterCount(), which leaves out the final paragraph break,
 * so no query reaches past the last real character. Words and sentences come from
 * QTextBoundaryFinder over one block's text, lines from the block's QTextLayout, and attributes
 * from the model's CharAttributes.
 */
#include "model/AccessibleText.h"

#include "model/CharModel.h"
#include "model/Picture.h"

#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

namespace tolva {

namespace {

// The upper bound is the count itself, so an end offset can sit just after the last reachable
// character.
int clampOffset(const QTextDocument &document, int offset)
{
    return std::clamp(offset, 0, accessibleCharacterCount(document));
}

QTextCharFormat formatAt(const QTextDocument &document, int offset)
{
    // QTextCursor takes a non-const document; this function only reads a format through it.
    QTextCursor cursor(const_cast<QTextDocument *>(&document));
    cursor.setPosition(offset + 1); // the format of the character before the cursor: the one at offset
    return cursor.charFormat();
}

// offset is a document position and at is its index in the block's text; off a boundary, the start
// is the previous boundary (0 if none) and the end the next one (the text's end when none is
// found). Example: a block at 10 holding "ab cd" and offset 14 give at 4, start 3 and end 5, so
// the word is {13, 15}.
TextRange boundaryAround(const QTextBlock &block, int offset, QTextBoundaryFinder::BoundaryType type)
{
    const QString text = block.text();
    const int at = offset - block.position();
    // The block's text leaves out its separator, so an index at or past the text's size is the
    // break itself.
    if (at >= text.size()) // the paragraph break is a unit of its own
        return {offset, offset + 1};
    QTextBoundaryFinder finder(type, text);
    finder.setPosition(at);
    const int start = finder.isAtBoundary() ? at : std::max<int>(0, int(finder.toPreviousBoundary()));
    finder.setPosition(at);
    qsizetype end = finder.toNextBoundary();
    if (end < 0)
        end = text.size();
    return {block.position() + start, block.position() + int(end)};
}

TextRange lineAround(const QTextBlock &block, int offset, int count)
{
    // The final block's length counts the document's closing break, so its end is capped at the
    // reachable count.
    const int blockEnd = std::min(block.position() + block.length(), count);
    const QTextLayout *layout = block.layout();
    // With no layout, or one not laid out yet, the whole paragraph counts as one line.
    if (layout == nullptr || layout->lineCount() == 0)
        return {block.position(), blockEnd};
    const QTextLine line = layout->lineForTextPosition(offset - block.position());
    if (!line.isValid())
        return {block.position(), blockEnd};
    const int start = block.position() + line.textStart();
    // Only the last line runs to the block's end, so it takes in the paragraph break; earlier
    // lines end at their own text length.
    const bool lastLine = line.lineNumber() == layout->lineCount() - 1;
    return {start, lastLine ? blockEnd : start + line.textLength()};
}

QString colorText(const QColor &color)
{
    // Alpha is dropped; only the three channels are written.
    return QStringLiteral("rgb(%1,%2,%3)").arg(color.red()).arg(color.green()).arg(color.blue());
}

} // namespace

int accessibleCharacterCount(const QTextDocument &document)
{
    // characterCount() includes the closing separator, so an empty document gives 0; max keeps the
    // result from going below zero.
    return std::max(0, document.characterCount() - 1);
}

QString pictureReading(const QString &description)
{
    // A blank or whitespace-only description reads as the fixed fallback word; any other
    // description is returned untrimmed.
    return description.trimmed().isEmpty() ? QStringLiteral("画像") : description;
}

QString accessibleText(const QTextDocument &document, int start, int end)
{
    start = clampOffset(document, start);
    end = clampOffset(document, end);
    // An empty or reversed range, after clamping, gives an empty string.
    if (end <= start)
        return {};
    QTextCursor cursor(const_cast<QTextDocument *>(&document));
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    const QString raw = cursor.selectedText();
    QString text;
    text.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw[i];
        // selectedText() gives paragraph breaks as U+2029 and may give line separators as U+2028;
        // both read as a line feed.
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            text += u'\n';
        else if (c == QChar::ObjectReplacementCharacter) {
            // The character's document position is start plus its index in the selected text.
            const std::optional<Picture> picture = pictureOf(formatAt(document, start + int(i)));
            // An object character that carries no picture stays as U+FFFC.
            text += picture ? pictureReading(picture->alt) : QString(c);
        } else
            text += c;
    }
    return text;
}

TextRange accessibleUnitAt(const QTextDocument &document, int offset, QAccessible::TextBoundaryType unit)
{
    const int count = accessibleCharacterCount(document);
    // NoBoundary gives the whole reachable text, whatever the offset.
    if (unit == QAccessible::NoBoundary)
        return {0, count};
    // Offsets outside [0, count) give the empty range at count.
    if (offset < 0 || offset >= count)
        return {count, count};
    const QTextBlock block = document.findBlock(offset);
    switch (unit) {
    case QAccessible::CharBoundary: return {offset, offset + 1};
    case QAccessible::WordBoundary: return boundaryAround(block, offset, QTextBoundaryFinder::Word);
    case QAccessible::SentenceBoundary: return boundaryAround(block, offset, QTextBoundaryFinder::Sentence);
    case QAccessible::LineBoundary: return lineAround(block, offset, count);
    case QAccessible::ParagraphBoundary:
    // ParagraphBoundary falls through to the code after the switch; NoBoundary returned above and
    // is listed only so that every enumerator is handled.
    case QAccessible::NoBoundary: break;
    }
    // A paragraph runs to the end of its block including the break, capped at count. Example:
    // blocks "ab" and "cd" give count 5; offset 1 gives {0, 3}, and offset 4 gives {3, 5}, because
    // the second block's length of 3 would reach 6.
    return {block.position(), std::min(block.position() + block.length(), count)};
}

QString accessibleAttributes(const QTextDocument &document, int offset, TextRange *run)
{
    const int count = accessibleCharacterCount(document);
    // The offset is clamped onto the last reachable character, or to 0 in an empty document.
    offset = std::clamp(offset, 0, std::max(0, count - 1));
    const QTextBlock block = document.findBlock(offset);
    // A paragraph break lies in no fragment; it keeps the block's char format and a run of its one
    // character.
    QTextCharFormat format = block.charFormat();
    TextRange range{offset, offset + 1};
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (offset >= fragment.position() && offset < fragment.position() + fragment.length()) {
            format = fragment.charFormat();
            range = {fragment.position(), fragment.position() + fragment.length()};
            break;
        }
    }
    // run may be null when only the attribute text is wanted.
    if (run != nullptr)
        *run = range;

    const CharAttributes a = attributesOf(format, document.defaultFont());
    QStringList decorations;
    if (a.underline)
        decorations << QStringLiteral("underline");
    if (a.strike)
        decorations << QStringLiteral("line-through");
    QString text;
    text += QStringLiteral("font-family:\"%1\";").arg(a.face);
    text += QStringLiteral("font-size:%1pt;").arg(a.size);
    // Weight is only ever 700 or 400, following the model's bold flag.
    text += QStringLiteral("font-weight:%1;").arg(a.bold ? 700 : 400);
    text += QStringLiteral("font-style:%1;").arg(a.italic ? u"italic" : u"normal");
    text += QStringLiteral("text-decoration:%1;").arg(decorations.isEmpty() ? QStringLiteral("none") : decorations.join(u' '));
    text += QStringLiteral("text-underline-type:%1;").arg(a.underline ? u"single" : u"none");
    text += QStringLiteral("text-line-through-type:%1;").arg(a.strike ? u"single" : u"none");
    text += QStringLiteral("color:%1;").arg(colorText(colorFromValue(a.color)));
    // The link pair appears only on linked characters.
    if (!a.link.isEmpty())
        text += QStringLiteral("link:%1;").arg(a.link);
    return text;
}

} // namespace tolva
