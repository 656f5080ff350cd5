#pragma once

// Pasted and dropped content enters the document only as what the model holds: text, the
// character attributes and paragraph alignment. Images, tables, lists and links are reduced to
// their text; line breaks of any kind become paragraph breaks.
//
// Of what the clipboard offers, RTF (as word processors put it there) is read first, by the
// document's own reader; then HTML, its sizes brought onto the HTML size scale; then plain text.

class QByteArray;
class QMimeData;
class QTextCursor;
class QTextDocument;
class QString;

namespace tolva {

// The clipboard's RTF, in the first flavour that holds any; empty when it offers none.
QByteArray richTextOf(const QMimeData *source);
bool hasModelContent(const QMimeData *source);

// What a copy of the selection offers: Qt's own flavours (taken over, made when first asked) and,
// for a selection that holds anything, the document's RTF, so that a paste keeps point sizes
// exactly (HTML sizes are brought onto the scale) and word processors get what they read best.
QMimeData *copyWithRichText(QMimeData *qtOwn, const QTextCursor &selection);

void insertModelContent(QTextCursor &cursor, const QMimeData *source);
void insertModelDocument(QTextCursor &cursor, const QTextDocument &content);
void insertPlainParagraphs(QTextCursor &cursor, const QString &text);

} // namespace tolva
