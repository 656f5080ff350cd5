#pragma once

// The link command (Ctrl+K): asks for an address with the program's text prompt and links the
// selection to it, or edits the link the caret stands in, or inserts the address as linked text.
// OK with empty text removes the link; cancel changes nothing; an address a page must not carry
// (model/LinkAddress.h) is refused with a message and changes nothing. A change is one undo step.

#include <QTextCursor>

class QTextDocument;

namespace tolva {

class EditorHost;

void editLink(EditorHost &host);

// The characters around position (the one before it, else the one after it) that share its
// link, within its paragraph, as a selection; a cursor without a selection when neither is linked.
QTextCursor linkAt(QTextDocument &document, int position);

} // namespace tolva
