#pragma once

// The document commands of the main window's first strip (buttons 0 to 2).

#include <QString>

namespace tolva {

class EditorHost;

// Empties the surface, the title and the document path, and makes the page white, as one step
// that undo takes back. Typing then starts in the base font, plain and black. Asks nothing,
// touches no file but the recovery copy, leaves the caption.
void NewDocument(EditorHost &host);

// Asks for a header file and reads the pair into the window. A missing half is skipped without a
// word (a missing header gives an empty title and a black page; a missing rich text file leaves
// the text as it was). A half that is there but cannot be read refuses the open with a message:
// the window keeps its document, name, caption and state.
void OpenDocument(EditorHost &host);

// Opens the document named when the program was started, as Open does with that path. When
// neither file of the pair can be read, or one is there but cannot be read, the window keeps its
// document and tells the user so.
void OpenGivenDocument(EditorHost &host, const QString &path);

// Asks for a file name and writes the pair. A failed save tells the user which file could not be
// written and leaves the files on disk and the document as they were.
void SaveDocument(EditorHost &host);

} // namespace tolva
