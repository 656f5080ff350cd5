#pragma once

// The six toolbar strips: where they stand, how wide their buttons are, their help texts and
// which command each button runs. Every strip and button index lives in this one table.

#include <QPoint>
#include <QSize>
#include <QString>
#include <array>
#include <optional>

namespace tolva {

enum class Strip : int { Main = 0, Font = 1, Page = 2, FontSize = 3, Div = 4, Other = 5 };
inline constexpr int kStripCount = 6;
inline constexpr int kHelpColumns = 11;
inline constexpr int kTwipsPerPixel = 15;

struct StripInfo {
    Strip strip;
    QPoint position; // in the main window, pixels
    int buttonWidth;
    int buttons;
    QSize size() const { return {buttonWidth * buttons, buttonWidth}; }
};

const StripInfo &stripInfo(Strip strip);

enum class Command {
    NewDocument, OpenDocument, SaveDocument, ExportHtml,
    ToggleBold, ToggleItalic, ToggleUnderline, ToggleStrikeThru, FontDialog,
    PageColor, PageTitle,
    SizeBigger, SizeSmaller,
    AlignLeft, AlignCenter, AlignRight,
    Version,
};

// The command of a button, or nothing for an index the strip does not have.
std::optional<Command> commandAt(Strip strip, int buttonIndex);

// Pixel column of a pointer position given in pixels: the position is taken to twips, made whole
// (half to even), and divided by the twips per pixel with the quotient truncated toward zero.
int pixelColumn(double xPixels);
// Truncates toward zero, so a pointer a little left of a strip still reads as its first button.
int buttonIndex(int pixelColumn, int buttonWidth);

// The table of help texts: strip number 0..5 by button index 0..10.
using HelpTable = std::array<std::array<QString, kHelpColumns>, kStripCount>;

struct HelpEntry {
    Strip strip;
    int button;
    const char16_t *text;
};
// The 17 texts in the order the main window fills them.
const std::array<HelpEntry, 17> &helpEntries();

// The text at (strip, index), empty where the table has no cell.
QString helpTextAt(const HelpTable &table, Strip strip, int index);

} // namespace tolva
