#pragma once

class QWidget;

namespace tolva {

// A dialog laid out in fixed pixels for a 9-point face grows, all its controls in proportion,
// until its buttons hold their text and its text fits its boxes in the dialog's (desktop's) font.
// At the design size nothing moves. Returns the factor applied (1 when nothing changed).
double fitToText(QWidget &dialog);

} // namespace tolva
