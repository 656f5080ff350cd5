#pragma once

// A QTextDocument seen as the text the user edits: every paragraph break reads as the two characters
// CR LF, positions count those characters, and a line is a paragraph. Both CR and LF lie on the line
// of the paragraph they end and carry that paragraph's alignment and the format of its paragraph
// mark (the separator, whose format the next block reports as QTextBlock::charFormat()).
//
// Pure: no widget. The rich text surface and the tests use it alike.

#include <QString>
#include <QTextCharFormat>
#include <optional>
#include <functional>

class QTextDocument;
class QTextBlock;

namespace tolva {

class DocumentText {
public:
    explicit DocumentText(const QTextDocument *document);

    struct Range {
        int start = 0; // document positions, end exclusive
        int end = 0;
    };

    int length() const;
    QString text() const;
    QString text(int start, int length) const;

    // Clamps to 0..length(). A position on the LF of a break maps to the separator, like its CR.
    int toDocumentPosition(int textPosition) const;
    int toTextPosition(int documentPosition) const;
    Range toDocument(int start, int length) const;

    // Paragraph index of a text position (clamped); never depends on wrapping.
    int lineFromChar(int textPosition) const;

    // Calls visit for the format of every character in the document range, a paragraph separator
    // reporting its own (mark) format. Stops early when visit returns false.
    void forEachFormat(Range range, const std::function<bool(const QTextCharFormat &)> &visit) const;
    // The same with the paragraph each format stands in (a mark's: the paragraph it ends).
    void forEachFormatIn(Range range,
                         const std::function<bool(const QTextCharFormat &, const QTextBlock &)> &visit) const;

    // Alignment of each paragraph the range touches (at least the paragraph at range.start).
    void forEachParagraph(Range range, const std::function<bool(const QTextBlock &)> &visit) const;

    // The format of the separator that ends the block (the next block's charFormat).
    static QTextCharFormat markFormat(const QTextBlock &block);

private:
    int blockTextStart(int blockNumber) const;
    int blockNumberAtText(int textPosition) const;

    const QTextDocument *m_document;
};

// The value shared by every format of the range, or nothing when they differ.
template <typename T, typename Read>
std::optional<T> uniformValue(const DocumentText &text, DocumentText::Range range, Read read)
{
    std::optional<T> value;
    bool mixed = false;
    text.forEachFormat(range, [&](const QTextCharFormat &format) {
        const T v = read(format);
        if (!value)
            value = v;
        else if (!(*value == v))
            mixed = true;
        return !mixed;
    });
    if (mixed)
        return std::nullopt;
    return value;
}

} // namespace tolva
