#pragma once

// The body of the exported page: every position of the document's text wrapped in the tags of
// its attributes, the pieces of a line joined and the lines joined with "<BR>" CR LF. Reads the
// document's fragments directly, yet gives exactly what the position-by-position walk over the
// surface gives: a paragraph break is the two pieces CR and LF in the format of its paragraph
// mark, the end position adds an empty piece in the last character's format, and after each
// piece the four removal passes ("</B><B>", "</I><I>", "</U><U>", "</S><S>") run on its line.
// A character beyond U+FFFF is one piece. A link's A element stands around its run of the line,
// outside the run's tags, so no removal pass folds a style across its edge. A picture's position is
// its IMG element (PagePictures.h) inside the position's tags.
//
// Headings and list items are elements of their own (an H1 to H3 element with the paragraph's
// ALIGN; an LI of the lists in PageLists.h, an aligned item's line in a DIV inside it): the DIV of
// the body lines before one is closed, and the body lines after it open a DIV again. A document
// without them is the lines in DIV elements as it always was.

#include "export/HtmlTags.h"
#include "export/LineCell.h"
#include "export/PageLists.h"
#include "export/PagePictures.h"
#include "export/PageWalk.h"

#include <QFont>
#include <QString>
#include <QStringView>
#include <functional>
#include <optional>
#include <vector>

class QTextDocument;

namespace tolva::html {

class BodyWriter {
public:
    // Receives the body in consecutive parts; returning false stops the writer.
    using Output = std::function<bool(QStringView)>;

    // picturesFolderHref: the pictures' folder as the page refers to it.
    BodyWriter(const QFont &baseFont, const QString &picturesFolderHref, Output output);
    bool write(const QTextDocument &document);

private:
    struct Segment {
        const CharTags *tags;
        QStringView text; // empty for the end position
        const QString *anchor; // the link's opening tag, null without one (and for the mark and the end)
        const Picture *picture; // the picture each U+FFFC of the text stands for, null in other formats
    };

    static bool sameAnchor(const QString *a, const QString *b);
    static void switchAnchor(QString &out, const QString *from, const QString *to);

    void collectSegments(const ParagraphWalk &paragraph);
    void appendText(QString &out, const Segment &segment, QStringView text);
    QString divisionFor(Alignment alignment);
    QString openingFor(const ParagraphAttributes &paragraph);
    QString closingFor(const ParagraphAttributes &paragraph) const;
    bool writeFolded(const QString &division);
    void writePieceByPiece(const QString &division);
    bool flush(bool force);

    QFont m_baseFont;
    QString m_baseFace;
    PictureTags m_pictures;
    Output m_output;
    QString m_out;
    std::optional<FormatTable<CharTags>> m_tags;
    std::vector<Segment> m_segments;
    LineCell m_cell;
    std::optional<Alignment> m_previousAlignment;
    ListNesting m_lists{TagCase::Upper};
    bool m_previousIsElement = false; // the paragraph before was a heading or a list item
    bool m_firstPosition = true;
    int m_flushes = 0;
    int m_emptyLineFormat = -1; // the mark format of m_emptyLine, the line an empty paragraph writes
    QString m_emptyLine;
};

} // namespace tolva::html
