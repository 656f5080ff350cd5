#include "rtf/RtfDocumentBuilder.h"

#include <QTextDocument>

namespace tolva::rtf {

DocumentBuilder::DocumentBuilder(QTextDocument *document, qsizetype maxParagraphs, qsizetype maxCharacters)
    : m_document(document),
      m_undoWasEnabled(document->isUndoRedoEnabled()),
      m_paragraphsLeft(maxParagraphs - 1), // the document's first paragraph is there already
      m_charactersLeft(maxCharacters)
{
    m_document->setUndoRedoEnabled(false);
    m_cursor = QTextCursor(m_document);
    m_cursor.beginEditBlock();
    for (int a = 0; a < 3; ++a) {
        for (int level = 0; level <= kDeepestHeading; ++level)
            m_formats[a][level] = blockFormatOf({Alignment(a), headingKind(level)});
    }
}

DocumentBuilder::~DocumentBuilder()
{
    if (!m_cursor.isNull())
        m_cursor.endEditBlock();
    m_document->setUndoRedoEnabled(m_undoWasEnabled);
}

const QTextBlockFormat &DocumentBuilder::blockFormat(const ParagraphAttributes &paragraph)
{
    const int a = paragraph.alignment;
    return m_formats[a >= 0 && a < 3 ? a : 0][paragraph.headingLevel()];
}

// A list item finds its list among the paragraphs before it; the others share a few formats.
void DocumentBuilder::setParagraph(const ParagraphAttributes &paragraph)
{
    if (paragraph.inList())
        setParagraphAttributes(m_cursor, paragraph);
    else
        m_cursor.setBlockFormat(blockFormat(paragraph));
}

bool DocumentBuilder::openParagraph()
{
    if (m_overBudget)
        return false;
    if (!m_breakPending)
        return true;
    if (m_paragraphsLeft - m_repeatedBreaks <= 0) {
        m_overBudget = true;
        return false;
    }
    m_paragraphsLeft -= 1 + m_repeatedBreaks;
    m_breakPending = false;
    insertParagraphs(1 + m_repeatedBreaks);
    m_repeatedBreaks = 0;
    return true;
}

void DocumentBuilder::insertParagraphs(qsizetype count)
{
    if (count <= 0)
        return;
    // Left until its break says otherwise: most paragraphs are, and a format set once per
    // paragraph again was a third of the time a document of empty paragraphs took.
    m_cursor.insertBlock(blockFormat(ParagraphAttributes()), m_pendingMark);
    // The rest in one insertion, each taking the block format just inserted: Qt's insertBlock
    // copies and hashes the mark's format for every paragraph (a seventh of a document of empty
    // paragraphs), an insertion of paragraph separators does it once.
    if (count > 1)
        m_cursor.insertText(QString(count - 1, QChar::ParagraphSeparator), m_pendingMark);
}

void DocumentBuilder::flushRun()
{
    if (m_run.isEmpty())
        return;
    m_cursor.insertText(m_run, m_runFormat);
    m_run.clear();
}

void DocumentBuilder::appendText(QStringView text, int formatId, const QTextCharFormat &format)
{
    if (text.isEmpty() || !openParagraph())
        return;
    const qsizetype count = text.size() + (m_tabPending ? 1 : 0);
    if (count > m_charactersLeft) {
        m_overBudget = true;
        return;
    }
    m_charactersLeft -= count;
    if (formatId != m_runFormatId) {
        flushRun();
        m_runFormatId = formatId;
        m_runFormat = format;
    }
    if (m_tabPending) {
        m_tabPending = false;
        m_run += u'\t';
    }
    m_run += text;
}

void DocumentBuilder::appendPicture(const QTextCharFormat &picture, int formatId, const QTextCharFormat &format)
{
    if (m_tabPending) { // the tab between table cells goes first, as text
        m_tabPending = false;
        appendText(u"\t", formatId, format);
    }
    if (!openParagraph())
        return;
    if (m_charactersLeft < 1) {
        m_overBudget = true;
        return;
    }
    --m_charactersLeft;
    flushRun();
    m_cursor.insertText(QString(QChar::ObjectReplacementCharacter), picture);
}

void DocumentBuilder::breakParagraph(const ParagraphAttributes &paragraph, const QTextCharFormat &mark)
{
    const bool plain = paragraph == ParagraphAttributes();
    if (m_breakPending && !m_overBudget && plain && mark == m_pendingMark) {
        // Another empty left paragraph with the mark of the one before: it goes in with the rest
        // of its kind when the next paragraph opens, and counts against the budget now.
        if (m_paragraphsLeft - m_repeatedBreaks <= 0) {
            m_overBudget = true;
            return;
        }
        ++m_repeatedBreaks;
        m_tabPending = false;
        return;
    }
    if (!openParagraph())
        return;
    m_tabPending = false;
    flushRun();
    if (m_firstParagraph || !plain)
        setParagraph(paragraph);
    if (m_firstParagraph) {
        // The first block's own format is what typing into it starts with: its mark's.
        m_cursor.setBlockCharFormat(mark);
        m_firstParagraph = false;
    }
    m_breakPending = true;
    m_pendingMark = mark;
}

void DocumentBuilder::endCell(int formatId, const QTextCharFormat &format)
{
    // The tab goes in only when another cell follows in the row.
    if (m_tabPending) {
        m_tabPending = false;
        appendText(u"\t", formatId, format);
    }
    m_tabPending = true;
}

void DocumentBuilder::endRow(const ParagraphAttributes &paragraph, const QTextCharFormat &mark)
{
    m_tabPending = false;
    breakParagraph(paragraph, mark);
}

void DocumentBuilder::finish(const ParagraphAttributes &paragraph, const QTextCharFormat &format)
{
    m_tabPending = false;
    flushRun();
    if (m_breakPending && !m_overBudget) { // the empty paragraphs held back, not the last break's
        insertParagraphs(m_repeatedBreaks);
        m_paragraphsLeft -= m_repeatedBreaks;
        m_repeatedBreaks = 0;
    }
    if (!m_breakPending && !m_overBudget) {
        setParagraph(paragraph);
        if (m_firstParagraph)
            m_cursor.setBlockCharFormat(format);
    }
    m_cursor.endEditBlock();
    m_cursor = QTextCursor();
}

} // namespace tolva::rtf
