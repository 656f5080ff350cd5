#pragma once

// The document commands of the main window's first strip (buttons 0 to 2).

namespace tolva {

class EditorHost;

// Empties the surface, the title and the document path, and makes the page white. Asks nothing,
// touches no file, leaves the caption.
void NewDocument(EditorHost &host);

// Asks for a header file and reads the pair into the window. Failing steps after the choice are
// skipped without a word (a missing header gives an empty title and a black page; a missing rich
// text file leaves the text as it was).
void OpenDocument(EditorHost &host);

// Asks for a file name and writes the pair. A failed save tells the user which file could not be
// written and leaves the files on disk and the document as they were.
void SaveDocument(EditorHost &host);

} // namespace tolva
