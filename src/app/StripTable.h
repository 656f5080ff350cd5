#pragma once

// The toolbar strips and their buttons. A strip is one entry: its name, its place and its button
// width; a button is one row: its strip and index, its help text, its command, its drawing and its
// keyboard shortcuts. A strip is as wide as its rows; the grooves between strips, the help table
// and the coordinates the tests press at all follow from these two tables.

#include "app/ButtonPictures.h"

#include <QKeyCombination>
#include <QLine>
#include <QPoint>
#include <QSize>
#include <QString>
#include <array>
#include <span>
#include <vector>

namespace tolva {

class EditorHost;

enum class Strip : int { Main = 0, Font = 1, Page = 2, FontSize = 3, Div = 4, Other = 5, Link = 6 };
inline constexpr int kStripCount = 7;
inline constexpr int kHelpColumns = 11;

struct StripInfo {
    Strip strip;
    const char *name; // the window's member name, by which the end-to-end tests address it
    QPoint position;  // in the main window, pixels
    int buttonWidth;
};

// A band of strips across the top of the window, from y top to y bottom; strips stand in the band
// whose span holds their top, left to right. The text surface starts under the last band.
struct StripBand {
    int top;
    int bottom;
};

const StripInfo &stripInfo(Strip strip);
// Every strip, in strip number order.
std::span<const StripInfo> stripInfos();
std::span<const StripBand> stripBands();
int surfaceTop();

struct StripButton {
    Strip strip;
    int index;
    const char16_t *helpText;
    void (*run)(EditorHost &host);
    ButtonDrawing draw;
    std::array<QKeyCombination, 2> keys; // Qt::Key_unknown where a button has fewer
    // What the right mouse button or Shift+click runs where it differs from a plain press.
    void (*runAlternate)(EditorHost &host) = nullptr;
};

// Keys without a button of their own: the heading kinds (Ctrl+1 to Ctrl+3, Ctrl+0 for body text)
// and the list level (Alt+Shift+Right, Alt+Shift+Left).
struct ParagraphKey {
    QKeyCombination key;
    void (*run)(EditorHost &host);
};
std::span<const ParagraphKey> paragraphKeys();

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

// The designed right end of a horizontal groove; the window's resize rule moves it to the inner width.
inline constexpr int kGrooveDesignEnd = 360;

// The etched grooves between strips, in the order the window draws them: each strip in number order
// brings the groove at its left, 4 pixels right of its left neighbour in the band and as high as the
// band; the first strip of a band under the top one brings the horizontal groove along the band's top.
std::vector<QLine> grooveLines(std::span<const StripInfo> strips, std::span<const StripBand> bands);
std::vector<QLine> grooveLines();

// The help table, strip number by button index 0..10: a view of the button rows, with an empty
// text where a strip has no such button.
class HelpTable {
public:
    class Row {
    public:
        explicit Row(int strip) : m_strip(strip) {}
        QString operator[](int index) const;

    private:
        int m_strip;
    };

    Row operator[](int strip) const { return Row(strip); }
    QString at(Strip strip, int index) const { return (*this)[static_cast<int>(strip)][index]; }
};

} // namespace tolva
