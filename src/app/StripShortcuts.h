#pragma once

namespace tolva {

class frmMain;

// Gives the window the keyboard shortcuts of the strips' buttons; a shortcut runs the press on
// its button. They work while the window is active, whichever of its controls has the focus.
void installStripShortcuts(frmMain &window);

} // namespace tolva
