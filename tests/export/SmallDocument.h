#pragma once

// Small documents written out paragraph by paragraph for table-driven tests.

#include "model/CharModel.h"

#include <QFont>
#include <QTextCursor>
#include <QTextDocument>
#include <vector>

namespace tolva::testing {

// Attributes spelled out: attr().bold().color(255). An unset face or size is the base font's.
struct attr {
    CharAttributes value;
    attr &bold() { value.bold = true; return *this; }
    attr &italic() { value.italic = true; return *this; }
    attr &underline() { value.underline = true; return *this; }
    attr &strike() { value.strike = true; return *this; }
    attr &color(int c) { value.color = c; return *this; }
    attr &face(const QString &f) { value.face = f; return *this; }
    attr &size(double points) { value.size = points; return *this; }
    operator CharAttributes() const { return value; }
};

struct Run {
    Run(const QString &t, const CharAttributes &a = {}) : text(t), attributes(a) {}
    QString text;
    CharAttributes attributes;
};

struct Paragraph {
    Paragraph(std::vector<Run> r = {}, Alignment a = AlignLeft, const CharAttributes &m = {})
        : runs(std::move(r)), alignment(a), mark(m) {}
    std::vector<Run> runs;
    Alignment alignment;
    CharAttributes mark; // the format of the mark that ends this paragraph
};

// A table row: a document, the base font's size, and the body that the page should hold.
struct BodyCase {
    const char *name;
    std::vector<Paragraph> paragraphs;
    double baseSize;
    QString body;
};

// The editor's base font at a size.
inline QFont baseFont(double size)
{
    QFont font(defaultFaceName());
    font.setPointSizeF(size);
    return font;
}

inline void buildDocument(QTextDocument &document, const std::vector<Paragraph> &paragraphs,
                          const CharAttributes &firstBlock = {})
{
    QTextCursor cursor(&document);
    QTextBlockFormat block;
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        const Paragraph &paragraph = paragraphs[i];
        block.setAlignment(qtAlignment(paragraph.alignment));
        if (i == 0) {
            cursor.setBlockFormat(block);
            cursor.setBlockCharFormat(formatOf(firstBlock));
        }
        for (const Run &run : paragraph.runs)
            cursor.insertText(run.text, formatOf(run.attributes));
        if (i + 1 < paragraphs.size()) {
            QTextBlockFormat next;
            next.setAlignment(qtAlignment(paragraphs[i + 1].alignment));
            cursor.insertBlock(next, formatOf(paragraph.mark));
        }
    }
}

} // namespace tolva::testing
