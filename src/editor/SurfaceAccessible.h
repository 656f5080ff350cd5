#pragma once

// What a screen reader reads of the text surface: its text over AT-SPI's Text and EditableText, with
// pictures read as their descriptions and each character's formatting as text attributes (see
// model/AccessibleText.h). The caret and text-change events stay those the surface sends itself.

namespace tolva {

// Makes Qt's accessibility ask us for every RichTextBox. Once per program; again is harmless.
void installSurfaceAccessibility();

} // namespace tolva
