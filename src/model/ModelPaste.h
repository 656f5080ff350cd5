#pragma once

// Pasted and dropped content enters the document only as what the model holds: text, the
// character attributes and paragraph alignment. Images, tables, lists and links are reduced to
// their text; line breaks of any kind become paragraph breaks.

class QMimeData;
class QTextCursor;
class QTextDocument;
class QString;

namespace tolva {

void insertModelContent(QTextCursor &cursor, const QMimeData *source);
void insertModelDocument(QTextCursor &cursor, const QTextDocument &content);
void insertPlainParagraphs(QTextCursor &cursor, const QString &text);

} // namespace tolva
