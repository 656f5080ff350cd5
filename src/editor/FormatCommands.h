#pragma once

// The formatting commands of the main window's strips. They act on the surface's current
// selection (with an empty selection, on what is typed next and on the caret's paragraph) and
// on the page's background colour and title. None of them reports a failure.

#include "model/HtmlSize.h"

#include <QString>
#include <optional>

namespace tolva {

class EditorHost;
class RichTextBox;

// Switches the style off where the whole selection has it, else on for the whole selection.
void toggleStyle(EditorHost &host, const QString &name, std::optional<bool> (RichTextBox::*read)() const,
                 void (RichTextBox::*write)(bool));

// Gives every paragraph that the selection touches the alignment code (0 left, 1 right, 2 centre).
void alignParagraphs(EditorHost &host, int alignment);

// One HTML size up or down, in whole points, then RefreshSizeLabel. A selection that mixes
// sizes steps from the size of its first character.
void stepFontSize(EditorHost &host, SizeStep step);

// The size label shows the selection's HTML size exactly; a mixed selection leaves it as it is.
// Runs on every key-down and mouse-up in the surface and after a size step.
void RefreshSizeLabel(EditorHost &host);

// The colour chooser on the page background; cancel changes nothing. A change is an undo step.
void ChoosePageColor(EditorHost &host);

// The title prompt: PageDetailsCommand.h.

} // namespace tolva
