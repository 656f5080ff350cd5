#pragma once

// The picture command (Ctrl+Shift+I): an open dialog for an image file, starting in the folder the
// last picture came from (the Pictures folder the first time), then the program's text prompt for
// its description (the page's alt text; may be empty). The picture goes in at the caret as one
// character, one undo step, at its natural size or, when wider, at the surface's width. Cancel at
// either step inserts nothing; a picture that cannot be read or is beyond the limits is refused
// with a message.

#include <QString>

class QWidget;

namespace tolva {

class EditorHost;

void insertPictureFile(EditorHost &host);

// The open dialog's filter: PNG, JPEG, GIF, and WebP where Qt's image plugin reads it.
QString pictureFilter();
// Where the dialog starts: the last picture's folder while it exists, else the user's Pictures
// folder, else where the document dialogs are.
QString pictureFolder();
// Remembers the folder of a picture chosen, for the next dialog.
void rememberPictureFolder(const QString &picturePath);

// Asks for a picture's description through the program's text prompt, the current one filled
// in: the text typed (trimmed), or a null text on cancel.
QString askPictureDescription(QWidget *owner, const QString &caption, const QString &current);

} // namespace tolva
