#pragma once

// The document as a screen reader reads it. Offsets are the document's own character positions,
// the ones the caret and the text-change events report, so a screen reader's offsets always meet
// the editor's. A picture stays one character at its offset, but its text is its description
// ("画像" where it has none): reading the range of a picture says what it shows. Paragraph breaks
// read as line feeds.

#include <QAccessible>
#include <QString>

class QTextDocument;

namespace tolva {

struct TextRange {
    int start = 0;
    int end = 0;
};

// The number of characters a screen reader can reach (the document's final break is not one).
int accessibleCharacterCount(const QTextDocument &document);
// The text of [start, end) with each picture read as its description.
QString accessibleText(const QTextDocument &document, int start, int end);
// What a picture's character reads as.
QString pictureReading(const QString &description);
// The unit (character, word, sentence, line, paragraph, all) that holds offset. Lines need the
// document laid out; without a layout a paragraph is one line.
TextRange accessibleUnitAt(const QTextDocument &document, int offset, QAccessible::TextBoundaryType unit);
// The attributes of the character at offset as "name:value;" pairs, and the run of characters that
// share them: weight, style, underline and strike-through, size in points, colour and the link.
QString accessibleAttributes(const QTextDocument &document, int offset, TextRange *run);

} // namespace tolva
