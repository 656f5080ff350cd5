#pragma once

class QWidget;

namespace tolva {

class frmMain;

// F6 and Shift+F6 move the focus from the surface through the strips (in reading order: top row
// left to right, then the next row) and back to the surface; Tab stays a character of the text.
// Names the surface and ties the size label to its caption for screen readers.
void makeReachable(frmMain &window);

// The widget that F6 (forward) or Shift+F6 gives the focus to after `from`.
QWidget *nextStop(frmMain &window, const QWidget *from, bool forward);

} // namespace tolva
