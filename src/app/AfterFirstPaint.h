#pragma once

#include <functional>

class QWidget;

namespace tolva {

// Runs the action once the window has painted itself for the first time (at the latest after a
// second, for a window that never paints), so that a message it opens is centred over a window
// already on the screen.
void afterFirstPaint(QWidget *window, std::function<void()> action);

} // namespace tolva
