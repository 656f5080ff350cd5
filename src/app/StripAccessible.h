#pragma once

// What a screen reader sees of the main window: each strip as a tool bar of push buttons (one per
// row of the strip table, named by the command's short name and described by the rest of its help
// text, pressed exactly as by the mouse), and the status line as a status bar.

#include <QString>

namespace tolva {

struct StripButton;
enum class Strip : int;

// Makes Qt's accessibility ask us for the strips and the status line. Once per program; again is harmless.
void installStripAccessibility();

// A strip's name for a screen reader: what its buttons are about.
QString stripName(Strip strip);

// The short name of a command: its help text up to the full-width colon, or all of it where it has none;
// the description is what follows the colon.
QString commandName(const StripButton &button);
QString commandDescription(const StripButton &button);

} // namespace tolva
