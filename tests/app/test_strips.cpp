// Which button a pointer position reads as, and what each button says and runs.
#include "app/StripTable.h"

#include <gtest/gtest.h>

using namespace tolva;

TEST(StripButtons, PixelColumnsGiveTheButtonUnderThePointer)
{
    struct Row { Strip strip; double x; int index; };
    const Row rows[] = {
        {Strip::Main, 31, 0}, {Strip::Main, 32, 1}, {Strip::Div, 15, 0}, {Strip::Div, 16, 1},
        // the last pixel column of every strip gives its last button
        {Strip::Main, 127, 3}, {Strip::Font, 159, 4}, {Strip::Page, 63, 1},
        {Strip::FontSize, 31, 1}, {Strip::Div, 47, 2}, {Strip::Other, 31, 0},
        // fractions of a pixel: 31.96 px is 479.4 twips, 479 whole, still column 31
        {Strip::Main, 31.96, 0}, {Strip::Main, 31.97, 1},
        // dragged off to the left by less than one button: truncation toward zero gives 0
        {Strip::Main, -1, 0}, {Strip::Main, -31, 0}, {Strip::Div, -15, 0},
        {Strip::Main, -32, -1}, {Strip::Div, -16, -1},
        // dragged off to the right
        {Strip::Main, 128, 4}, {Strip::Div, 160, 10}, {Strip::Other, 400, 12},
    };
    for (const Row &row : rows) {
        const StripInfo &info = stripInfo(row.strip);
        EXPECT_EQ(buttonIndex(pixelColumn(row.x), info.buttonWidth), row.index)
            << "strip " << int(row.strip) << " x " << row.x;
    }
}

TEST(StripButtons, StripsAreExactlyAsWideAsTheirButtons)
{
    struct Row { Strip strip; int x, y, width, height; };
    const Row rows[] = {
        {Strip::Main, 0, 0, 128, 32}, {Strip::Font, 136, 0, 160, 32}, {Strip::Page, 304, 0, 64, 32},
        {Strip::FontSize, 112, 40, 32, 16}, {Strip::Div, 156, 40, 48, 16}, {Strip::Other, 376, 0, 32, 32},
    };
    for (const Row &row : rows) {
        const StripInfo &info = stripInfo(row.strip);
        EXPECT_EQ(info.position, QPoint(row.x, row.y));
        EXPECT_EQ(info.size(), QSize(row.width, row.height));
    }
}

TEST(StripButtons, EveryButtonHasACommandAndNothingElseDoes)
{
    int commands = 0;
    for (int s = 0; s < kStripCount; ++s) {
        const StripInfo &info = stripInfo(Strip(s));
        for (int i = -3; i <= 12; ++i) {
            const bool isButton = i >= 0 && i < info.buttons;
            EXPECT_EQ(commandAt(Strip(s), i).has_value(), isButton) << s << "/" << i;
            commands += isButton;
        }
    }
    EXPECT_EQ(commands, 17);
    EXPECT_EQ(commandAt(Strip::Div, 1), Command::AlignCenter);
    EXPECT_EQ(commandAt(Strip::Div, 2), Command::AlignRight);
    EXPECT_EQ(commandAt(Strip::Main, 3), Command::ExportHtml);
    EXPECT_EQ(commandAt(Strip::Font, 4), Command::FontDialog);
}
