#pragma once

// What the font option dialog edits: the selection's face, colour and HTML size. Reading leaves
// out what the selection mixes; applying leaves out what is absent, so that part of the
// selection keeps its own values.

#include <QString>
#include <optional>

namespace tolva {

class RichTextBox;

struct FontOptions {
    QString face;                 // empty: keep the faces
    std::optional<int> color;     // colour value
    std::optional<int> htmlSize;  // as shown: nearest(p - 10) + 3, possibly outside 1..7

    bool operator==(const FontOptions &) const = default;
};

FontOptions readFontOptions(const RichTextBox &surface);

// Writes colour, face and HTML size (htmlSize + 7 points) to the current selection, as one edit.
// Only what differs from the selection is written: a value the selection already has, and an HTML
// size it already shows (10.5 points shows 3), leave it untouched, so OK on unchanged fields never
// changes the text.
void applyFontOptions(RichTextBox &surface, const FontOptions &options);

} // namespace tolva
