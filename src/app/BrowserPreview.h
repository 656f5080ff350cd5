#pragma once

// A look in the browser (F12): the page of the current document, in the type last chosen in the
// export dialog, written to the program's own temporary folder (removed when the program ends)
// and opened in the desktop's default browser. The document, its path and the caption stay as
// they are. A page that cannot be written or a browser that cannot be started is told to the user.

namespace tolva {

class EditorHost;

void previewInBrowser(EditorHost &host);

} // namespace tolva
