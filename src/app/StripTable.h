#pragma once

// The six toolbar strips and their buttons. A button is one row: its strip and index, its help
// text, its command, its drawing and its keyboard shortcuts. A strip is as wide as its rows.

#include "app/ButtonPictures.h"

#include <QKeyCombination>
#include <QPoint>
#include <QSize>
#include <QString>
#include <array>
#include <span>

namespace tolva {

class EditorHost;

enum class Strip : int { Main = 0, Font = 1, Page = 2, FontSize = 3, Div = 4, Other = 5 };
inline constexpr int kStripCount = 6;
inline constexpr int kHelpColumns = 11;

struct StripInfo {
    Strip strip;
    QPoint position; // in the main window, pixels
    int buttonWidth;
};

const StripInfo &stripInfo(Strip strip);

struct StripButton {
    Strip strip;
    int index;
    const char16_t *helpText;
    void (*run)(EditorHost &host);
    ButtonDrawing draw;
    std::array<QKeyCombination, 2> keys; // Qt::Key_unknown where a button has fewer
};

// Every button, strip by strip, each strip's from left to right: the order in which the main
// window fills its help texts.
std::span<const StripButton> stripButtons();
std::span<const StripButton> buttonsOf(Strip strip);
// The button at an index, or nothing for an index the strip does not have.
const StripButton *buttonAt(Strip strip, int buttonIndex);
QSize stripSize(Strip strip);

// Pixel column of a pointer position given in pixels: the position is taken to twips, made whole
// (half to even), and divided by the twips per pixel with the quotient truncated toward zero.
int pixelColumn(double xPixels);
// Truncates toward zero, so a pointer a little left of a strip still reads as its first button.
int buttonIndex(int pixelColumn, int buttonWidth);

// The table of help texts: strip number 0..5 by button index 0..10.
using HelpTable = std::array<std::array<QString, kHelpColumns>, kStripCount>;

// The text at (strip, index), empty where the table has no cell.
QString helpTextAt(const HelpTable &table, Strip strip, int index);

} // namespace tolva
