#pragma once

// The program's pictures, drawn in code so that they stay crisp at any screen scale.

#include "app/StripTable.h"

#include <QCursor>
#include <QIcon>
#include <QPixmap>

class QPainter;

namespace tolva {

// Paints a whole strip (all its buttons, light grey ground) at the painter's origin.
void paintStrip(QPainter &painter, Strip strip);
QPixmap stripPicture(Strip strip);

// The 32 x 32 black and white pointing hand as a picture with alpha, hot spot on the tip of the
// index finger (6, 0).
QCursor pointingHandCursor();

// The splash logo (240 x 127) and the window icon (a white page bearing the program's name).
QPixmap logoPicture();
QIcon programIcon();

} // namespace tolva
