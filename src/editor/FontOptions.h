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

// Writes colour, then face, then htmlSize + baseSize - 3 points, each to the current selection.
void applyFontOptions(RichTextBox &surface, const FontOptions &options, double baseSize);

// The base size as the setting holds it at this moment (10 when missing or not a number).
double currentBaseFontSize();

} // namespace tolva
