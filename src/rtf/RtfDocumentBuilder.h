#pragma once

// Builds the QTextDocument as the reader finds text: whole runs are inserted at once, and a
// paragraph break waits until something follows it, so a closing \par adds no empty paragraph.
// It counts the paragraphs and characters it inserts and inserts nothing once one count would
// pass its budget.

#include "model/ParagraphAttributes.h"

#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>

class QTextDocument;

namespace tolva::rtf {

class DocumentBuilder {
public:
    DocumentBuilder(QTextDocument *document, qsizetype maxParagraphs, qsizetype maxCharacters);
    ~DocumentBuilder();
    DocumentBuilder(const DocumentBuilder &) = delete;
    DocumentBuilder &operator=(const DocumentBuilder &) = delete;

    // formatId names the format (equal ids, equal formats) so runs join without comparing formats.
    void appendText(QStringView text, int formatId, const QTextCharFormat &format);

    // A picture: one character in its own format (a QTextImageFormat over the text's format,
    // which formatId and format name).
    void appendPicture(const QTextCharFormat &picture, int formatId, const QTextCharFormat &format);

    // Ends the paragraph with the given attributes; its mark carries the given format.
    void breakParagraph(const ParagraphAttributes &paragraph, const QTextCharFormat &mark);

    // Table cells become text separated by tabs, rows paragraphs.
    void endCell(int formatId, const QTextCharFormat &format);
    void endRow(const ParagraphAttributes &paragraph, const QTextCharFormat &mark);

    // Completes the document. paragraph and format describe the state at the end of the input.
    void finish(const ParagraphAttributes &paragraph, const QTextCharFormat &format);

    // Whether the input held more than the budgets allow: what follows is no longer inserted.
    bool overBudget() const { return m_overBudget; }

private:
    bool openParagraph();
    void insertParagraphs(qsizetype count);
    void flushRun();
    const QTextBlockFormat &blockFormat(const ParagraphAttributes &paragraph);
    void setParagraph(const ParagraphAttributes &paragraph);

    QTextDocument *m_document;
    bool m_undoWasEnabled;
    QTextCursor m_cursor;
    QString m_run;
    int m_runFormatId = -1;
    QTextCharFormat m_runFormat;
    bool m_breakPending = false;
    qsizetype m_repeatedBreaks = 0; // empty paragraphs like the pending one's, not yet inserted
    bool m_tabPending = false;
    bool m_firstParagraph = true;
    QTextCharFormat m_pendingMark;
    // By alignment and heading level: every paragraph outside a list takes one of these.
    QTextBlockFormat m_formats[3][kDeepestHeading + 1];
    qsizetype m_paragraphsLeft;
    qsizetype m_charactersLeft;
    bool m_overBudget = false;
};

} // namespace tolva::rtf
