// Which button a pointer position reads as, and what each button says and runs.
#include "app/StripTable.h"

#include <QKeySequence>
#include <QList>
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
        EXPECT_EQ(stripInfo(row.strip).position, QPoint(row.x, row.y));
        EXPECT_EQ(stripSize(row.strip), QSize(row.width, row.height));
    }
}

TEST(StripButtons, EveryButtonHasOneRowAndNothingElseDoes)
{
    int rows = 0;
    for (int s = 0; s < kStripCount; ++s) {
        const auto buttons = buttonsOf(Strip(s));
        for (int i = -3; i <= 12; ++i) {
            const bool isButton = i >= 0 && i < int(buttons.size());
            const StripButton *button = buttonAt(Strip(s), i);
            ASSERT_EQ(button != nullptr, isButton) << s << "/" << i;
            if (!button)
                continue;
            EXPECT_EQ(button, &buttons[size_t(i)]) << "rows stand in index order: " << s << "/" << i;
            EXPECT_TRUE(button->run && button->draw && button->helpText) << s << "/" << i;
            ++rows;
        }
    }
    EXPECT_EQ(rows, int(stripButtons().size()));
}

TEST(StripButtons, NoTwoButtonsShareAShortcut)
{
    QList<QKeyCombination> seen;
    for (const StripButton &button : stripButtons()) {
        EXPECT_NE(button.keys[0].key(), Qt::Key_unknown) << "every button has a shortcut";
        for (QKeyCombination key : button.keys) {
            if (key.key() == Qt::Key_unknown)
                continue;
            EXPECT_FALSE(seen.contains(key)) << QKeySequence(key).toString().toStdString();
            seen.append(key);
        }
    }
}
