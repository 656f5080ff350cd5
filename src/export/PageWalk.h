#pragma once

// The document as every page writer walks it, paragraph by paragraph, read from the document's
// fragments instead of one selected position at a time. A paragraph is its runs of characters in
// one character format, then one more run: the paragraph mark ("\r\n", in the format that the
// next paragraph reports for it) or, after the last paragraph, the end position (empty text, in
// the format of the character before it, or of the mark before an empty last paragraph).

#include "model/CharModel.h"
#include "model/ParagraphAttributes.h"
#include "model/Picture.h"

#include <QFont>
#include <QString>
#include <QStringView>
#include <QTextBlock>
#include <functional>
#include <optional>
#include <vector>

class QTextDocument;

namespace tolva::html {

class ParagraphWalk {
public:
    struct Run {
        int formatIndex; // into QTextDocument::allFormats()
        QStringView text;
        std::optional<Picture> picture; // a picture's format: each U+FFFC of the run is that picture
    };

    explicit ParagraphWalk(const QTextDocument &document);

    // Moves to the next paragraph, the first on the first call; false after the last.
    bool next();
    bool isFirst() const { return m_first; }
    const ParagraphAttributes &attributes() const { return m_attributes; }
    // The paragraph's characters, without its mark.
    QStringView text() const { return m_text; }
    // Its characters run by run; the last run is the mark or the end position.
    const std::vector<Run> &runs() const { return m_runs; }

private:
    const QTextDocument &m_document;
    QTextBlock m_block;
    bool m_started = false;
    bool m_first = false;
    int m_markFormat = -1; // the paragraph's own format index, learnt as the mark of the one before
    int m_blockFormat = -1; // the block format that m_attributes were read from: most paragraphs share one
    ParagraphAttributes m_attributes;
    QString m_text;
    std::vector<Run> m_runs;
};

// A value per character format of one document (the tags or the style of its characters), made
// from the format's model attributes on first use. References stay valid while the table lives.
template <typename T>
class FormatTable {
public:
    using Make = std::function<T(const CharAttributes &)>;

    FormatTable(const QTextDocument &document, const QFont &baseFont, Make make);
    const T &at(int formatIndex);

private:
    const QTextDocument &m_document;
    QFont m_baseFont;
    Make m_make;
    std::vector<std::optional<T>> m_values;
};

// The format table's one lookup, apart so that the template needs no QTextDocument.
CharAttributes attributesAt(const QTextDocument &document, int formatIndex, const QFont &baseFont);
qsizetype formatCount(const QTextDocument &document);

template <typename T>
FormatTable<T>::FormatTable(const QTextDocument &document, const QFont &baseFont, Make make)
    : m_document(document)
    , m_baseFont(baseFont)
    , m_make(std::move(make))
    , m_values(size_t(formatCount(document)))
{
}

template <typename T>
const T &FormatTable<T>::at(int formatIndex)
{
    std::optional<T> &slot = m_values.at(size_t(formatIndex));
    if (!slot)
        slot = m_make(attributesAt(m_document, formatIndex, m_baseFont));
    return *slot;
}

} // namespace tolva::html
