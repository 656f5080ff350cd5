#pragma once

// The picture command (Ctrl+Shift+I): an open dialog for an image file, starting in the folder the
// last picture came from (the Pictures folder the first time), then the program's text prompt for
// its description (the page's alt text; may be empty). The picture goes in at the caret as one
// character, one undo step, at its natural size or, when wider, at the surface's width. Cancel at
// either step inserts nothing; a picture that cannot be read or is beyond the limits is refused
// with a message.

#include <QString>

namespace tolva {

class EditorHost;

void insertPictureFile(EditorHost &host);

// The open dialog's filter: PNG, JPEG, GIF, and WebP where Qt's image plugin reads it.
QString pictureFilter();

} // namespace tolva
