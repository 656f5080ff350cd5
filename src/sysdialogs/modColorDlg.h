#pragma once

class QWidget;

namespace tolva {

// The colour chooser, owned by owner: color is the start colour in and, on true, the colour the
// user confirmed (a plain colour value, 0x00BBGGRR). False when the user cancelled, with color
// left at the start colour; callers then change nothing.
bool ShowColorDialog(QWidget *owner, int &color);

} // namespace tolva
