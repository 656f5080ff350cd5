#pragma once

// Pasted and dropped content enters the document only as what the model holds: text, the
// character attributes, the paragraph attributes (alignment, heading, list), links and pictures.
// Tables are reduced to their text; line breaks of any kind become paragraph breaks.
//
// Of what the clipboard offers, dropped picture files come first; then RTF (as word processors
// put it there), read by the document's own reader; then HTML, its sizes brought onto the HTML
// size scale and its images taken from data: URLs and local files; then an image (a screenshot,
// an image copied in a browser), stored as PNG; then plain text. A flavour that gives nothing
// leaves the paste to the next. Pictures wider than the given width are shown at that width.

#include "model/Picture.h"

#include <QStringList>

class QByteArray;
class QMimeData;
class QTextCursor;
class QTextDocument;
class QString;

namespace tolva {

// The clipboard's RTF, in the first flavour that holds any; empty when it offers none.
QByteArray richTextOf(const QMimeData *source);
bool hasModelContent(const QMimeData *source);
// Local files among the offered addresses (a drop from the file manager), in order.
QStringList droppedFiles(const QMimeData *source);

// What a copy of the selection offers: Qt's own flavours (taken over, made when first asked) and,
// for a selection that holds anything, the document's RTF, so that a paste keeps point sizes
// exactly (HTML sizes are brought onto the scale) and word processors get what they read best.
QMimeData *copyWithRichText(QMimeData *qtOwn, const QTextCursor &selection);
// Whether the content is such a copy made in this program (a paste of its own clipboard, a drag
// within or between its windows): what it holds was in a document of the user's already.
bool isCopyOfThisProgram(const QMimeData *source);

// Returns the refusal of a picture it left out (beyond the limits), if there was one; a paste
// of nothing but such a picture inserts nothing.
PictureRefusal insertModelContent(QTextCursor &cursor, const QMimeData *source, int pictureWidth = 0);
void insertModelDocument(QTextCursor &cursor, const QTextDocument &content, int pictureWidth = 0);
void insertPlainParagraphs(QTextCursor &cursor, const QString &text);

} // namespace tolva
