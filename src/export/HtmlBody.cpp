#include "export/HtmlBody.h"

#include "export/LineCell.h"

namespace tolva::html {

namespace {

constexpr qsizetype kFlushSize = 1 << 16;

QStringView alignmentName(Alignment alignment)
{
    switch (alignment) {
    case AlignRight:
        return u"RIGHT";
    case AlignCenter:
        return u"CENTER";
    default:
        return u"LEFT";
    }
}

bool isElement(const ParagraphAttributes &paragraph)
{
    return paragraph.isHeading() || paragraph.inList();
}

// UTF-16 units of the character at i: a surrogate pair is one character.
qsizetype characterLength(QStringView text, qsizetype i)
{
    return text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
}

bool isStyleLetter(QChar c)
{
    return c == u'B' || c == u'I' || c == u'U' || c == u'S';
}

// Whether typed text holds a whole style tag ("<B>", "</I>", ...). Only then can the removal passes
// reach into it: the characters of a pair that are not typed come from our own complete tags, so
// the typed part of a pair is "</X>", "<X>" or the whole pair, and typed characters stand together
// on the page only where they stand together in the paragraph.
bool holdsStyleTag(QStringView text)
{
    for (qsizetype i = text.indexOf(u'<'); i >= 0; i = text.indexOf(u'<', i + 1)) {
        qsizetype j = i + 1;
        if (j < text.size() && text.at(j) == u'/')
            ++j;
        if (j + 1 < text.size() && isStyleLetter(text.at(j)) && text.at(j + 1) == u'>')
            return true;
    }
    return false;
}

} // namespace

BodyWriter::BodyWriter(const QFont &baseFont, const QString &picturesFolderHref, Output output)
    : m_baseFont(baseFont)
    , m_baseFace(baseFont.family())
    , m_pictures(picturesFolderHref, TagCase::Upper)
    , m_output(std::move(output))
{
}

void BodyWriter::collectSegments(const ParagraphWalk &paragraph)
{
    m_segments.clear();
    const std::vector<ParagraphWalk::Run> &runs = paragraph.runs();
    for (size_t i = 0; i < runs.size(); ++i) {
        const CharTags &tags = m_tags->at(runs[i].formatIndex);
        const bool linked = i + 1 < runs.size() && !tags.anchor.isEmpty(); // the mark or end is never linked
        const Picture *picture = runs[i].picture ? &*runs[i].picture : nullptr;
        m_segments.push_back({&tags, runs[i].text, linked ? &tags.anchor : nullptr, picture});
    }
}

void BodyWriter::appendText(QString &out, const Segment &segment, QStringView text)
{
    if (!segment.picture) {
        out += text;
        return;
    }
    m_pictures.appendRun(out, text, *segment.picture, [](QString &to, QStringView part) { to += part; });
}

bool BodyWriter::sameAnchor(const QString *a, const QString *b)
{
    return a == b || (a && b && *a == *b);
}

void BodyWriter::switchAnchor(QString &out, const QString *from, const QString *to)
{
    if (from)
        out += u"</A>";
    if (to)
        out += *to;
}

QString BodyWriter::divisionFor(Alignment alignment)
{
    QString division;
    if (alignment != m_previousAlignment) {
        if (!m_firstPosition)
            division += u"</DIV>";
        division += u"<DIV ALIGN=";
        division += alignmentName(alignment);
        division += u'>';
        m_previousAlignment = alignment;
    }
    m_firstPosition = false;
    return division;
}

// What stands before the paragraph's line: the break after the line before and the DIV it is in,
// or the end of that DIV and the element the paragraph is.
QString BodyWriter::openingFor(const ParagraphAttributes &paragraph)
{
    QString opening;
    const bool element = isElement(paragraph);
    if (!element) {
        if (m_previousIsElement) {
            m_lists.closeAll(opening);
            m_previousAlignment.reset(); // a new DIV, with nothing to close before it
            m_firstPosition = true;
        } else if (!m_firstPosition) {
            opening += u"<BR>\r\n";
        }
        m_previousIsElement = false;
        return opening + divisionFor(paragraph.alignment);
    }
    if (!m_previousIsElement && !m_firstPosition)
        opening += u"</DIV>\r\n";
    m_firstPosition = false;
    m_previousIsElement = true;
    m_lists.enter(opening, paragraph);
    if (paragraph.isHeading()) {
        opening += u"<H";
        opening += QString::number(paragraph.headingLevel());
        opening += u" ALIGN=";
        opening += alignmentName(paragraph.alignment);
        opening += u'>';
    } else if (paragraph.alignment != AlignLeft) {
        opening += u"<DIV ALIGN=";
        opening += alignmentName(paragraph.alignment);
        opening += u'>';
    }
    return opening;
}

QString BodyWriter::closingFor(const ParagraphAttributes &paragraph) const
{
    if (paragraph.isHeading())
        return QStringLiteral("</H") + QString::number(paragraph.headingLevel())
               + (paragraph.inList() ? QStringLiteral(">") : QStringLiteral(">\r\n"));
    if (paragraph.inList() && paragraph.alignment != AlignLeft)
        return QStringLiteral("</DIV>");
    return {};
}

// Without a style tag in the typed text, the removal passes can only fold the style elements at the
// junction of two neighbouring pieces: the line is written straight away, run by run, and handed
// on as it grows (a paragraph of a million characters is some 40 million characters of page).
bool BodyWriter::writeFolded(const QString &division)
{
    const CharTags *previous = nullptr;
    const QString *anchor = nullptr;
    for (const Segment &segment : m_segments) {
        const CharTags &tags = *segment.tags;
        if (!previous) {
            m_out += division;
            switchAnchor(m_out, nullptr, segment.anchor);
            appendOpening(m_out, tags, 0);
        } else if (!sameAnchor(anchor, segment.anchor)) {
            appendClosing(m_out, *previous, 0);
            switchAnchor(m_out, anchor, segment.anchor);
            appendOpening(m_out, tags, 0);
        } else {
            const unsigned folded = foldedStyles(previous->styles, tags.styles);
            appendClosing(m_out, *previous, folded);
            appendOpening(m_out, tags, folded);
        }
        if (tags.fontCount == 0) {
            appendText(m_out, segment, segment.text);
        } else {
            for (qsizetype i = 0; i < segment.text.size();) {
                if (i > 0)
                    m_out += tags.between;
                const qsizetype length = characterLength(segment.text, i);
                appendText(m_out, segment, segment.text.sliced(i, length));
                i += length;
                if (!flush(false))
                    return false;
            }
        }
        previous = &tags;
        anchor = segment.anchor;
        if (!flush(false))
            return false;
    }
    appendClosing(m_out, *previous, 0);
    switchAnchor(m_out, anchor, nullptr);
    return true;
}

// A line where typed text holds a style tag or a face name holds '<': the passes may reach into the
// text, so every piece is appended and the passes run as the walk runs them.
void BodyWriter::writePieceByPiece(const QString &division)
{
    LineCell &cell = m_cell;
    cell.clear();
    bool first = true;
    const QString *anchor = nullptr;
    for (const Segment &segment : m_segments) {
        qsizetype i = 0;
        do {
            const qsizetype length = segment.text.isEmpty() ? 0 : characterLength(segment.text, i);
            cell.begin();
            QString &text = cell.text();
            if (first)
                text += division;
            if (!sameAnchor(anchor, segment.anchor)) {
                switchAnchor(text, anchor, segment.anchor);
                anchor = segment.anchor;
            }
            text += segment.tags->opening;
            appendText(text, segment, segment.text.sliced(i, length));
            text += segment.tags->closing;
            cell.end(segment.tags->faceHasAngle);
            first = false;
            i += length;
        } while (i < segment.text.size());
    }
    m_out += cell.text();
    switchAnchor(m_out, anchor, nullptr);
}

bool BodyWriter::flush(bool force)
{
    if (m_out.isEmpty() || (!force && m_out.size() < kFlushSize))
        return true;
    ++m_flushes;
    const bool ok = m_output(m_out);
    m_out.truncate(0); // keeps the buffer, unlike clear()
    return ok;
}

bool BodyWriter::write(const QTextDocument &document)
{
    m_tags.emplace(document, m_baseFont,
                   [this](const CharAttributes &attributes) { return tagsFor(attributes, m_baseFace); });
    m_out.reserve(kFlushSize + 4096);
    ParagraphWalk paragraph(document);
    while (paragraph.next()) {
        const QString division = openingFor(paragraph.attributes());
        // An empty paragraph before another is its mark alone, so blank lines in one format all
        // write the same line: it is made once (a document of blank lines spent a fifth of its
        // conversion making it again).
        const std::vector<ParagraphWalk::Run> &runs = paragraph.runs();
        const int emptyMark = runs.size() == 1 && !runs.front().text.isEmpty() ? runs.front().formatIndex : -1;
        if (emptyMark >= 0 && emptyMark == m_emptyLineFormat) {
            m_out += division;
            m_out += m_emptyLine;
        } else {
            const qsizetype lineStart = m_out.size() + division.size();
            const int flushesBefore = m_flushes;
            collectSegments(paragraph);
            bool typedAngle = holdsStyleTag(paragraph.text());
            for (const Segment &segment : m_segments)
                typedAngle = typedAngle || segment.tags->faceHasAngle;
            if (typedAngle)
                writePieceByPiece(division);
            else if (!writeFolded(division))
                return false;
            if (emptyMark >= 0 && m_flushes == flushesBefore) {
                m_emptyLineFormat = emptyMark;
                m_emptyLine = m_out.sliced(lineStart);
            }
        }
        m_out += closingFor(paragraph.attributes());
        if (!flush(false))
            return false;
    }
    m_lists.closeAll(m_out);
    return flush(true);
}

} // namespace tolva::html
