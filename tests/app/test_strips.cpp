// Which button a pointer position reads as, and what each button says and runs.
#include "app/StripTable.h"

#include <QKeySequence>
#include <QList>
#include <QStringList>
#include <gtest/gtest.h>

using namespace tolva;

// A groove that differs reads as its two ends in a failure.
void PrintTo(const QLine &line, std::ostream *out)
{
    *out << "(" << line.x1() << ", " << line.y1() << ")-(" << line.x2() << ", " << line.y2() << ")";
}

TEST(StripButtons, PixelColumnsGiveTheButtonUnderThePointer)
{
    struct Row { Strip strip; double x; int index; };
    const Row rows[] = {
        {Strip::Main, 31, 0}, {Strip::Main, 32, 1}, {Strip::Div, 15, 0}, {Strip::Div, 16, 1},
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
    // the last pixel column of every strip gives its last button
    for (const StripInfo &info : stripInfos()) {
        const int last = stripSize(info.strip).width() - 1;
        EXPECT_EQ(buttonIndex(pixelColumn(last), info.buttonWidth), int(buttonsOf(info.strip).size()) - 1)
            << info.name << " x " << last;
    }
}

// The layout's pixels, written out once: everything else (the window, the grooves, the coordinates
// the end-to-end tests press at) is computed from the strip table.
TEST(StripLayout, StripsAndGroovesStandAtTheirPixels)
{
    struct Row { Strip strip; int x, y, width, height; };
    const Row rows[] = {
        {Strip::Main, 0, 0, 128, 32}, {Strip::Font, 136, 0, 160, 32}, {Strip::Page, 304, 0, 64, 32},
        {Strip::FontSize, 112, 40, 32, 16}, {Strip::Div, 156, 40, 48, 16}, {Strip::Other, 376, 0, 32, 32},
        {Strip::Link, 416, 0, 256, 32},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(stripInfo(row.strip).position, QPoint(row.x, row.y));
        EXPECT_EQ(stripSize(row.strip), QSize(row.width, row.height));
    }
    // in drawing order: the pairs Line1/2, Line3/4, Line5/6, Line7/8, Line9/10
    const std::vector<QLine> grooves = {
        QLine(132, 0, 132, 32), QLine(300, 0, 300, 32), QLine(0, 32, 360, 32),
        QLine(148, 32, 148, 60), QLine(372, 0, 372, 32), QLine(412, 0, 412, 32),
    };
    EXPECT_EQ(grooveLines(), grooves);
    EXPECT_EQ(surfaceTop(), 60);
}

TEST(StripLayout, TheTableNamesEveryStripOnceInNumberOrder)
{
    ASSERT_EQ(int(stripInfos().size()), kStripCount);
    QStringList names;
    for (int s = 0; s < kStripCount; ++s) {
        const StripInfo &info = stripInfos()[size_t(s)];
        EXPECT_EQ(info.strip, Strip(s));
        EXPECT_EQ(&stripInfo(Strip(s)), &info);
        EXPECT_FALSE(names.contains(QLatin1String(info.name))) << info.name;
        names.append(QLatin1String(info.name));
        EXPECT_LE(int(buttonsOf(Strip(s)).size()), kHelpColumns) << info.name;
    }
}

// A strip added to the table brings its groove with it; the ones already there keep their order,
// so the window draws its old grooves exactly as before.
TEST(StripLayout, AnAddedStripBringsTheGrooveAtItsLeft)
{
    const std::vector<QLine> today = grooveLines();
    struct Row { const char *what; StripInfo added; QLine groove; };
    const Row rows[] = {
        {"right of linkTB", {Strip(kStripCount), "moreTB", {680, 0}, 32}, QLine(676, 0, 676, 32)},
        {"right of divTB", {Strip(kStripCount), "moreTB", {210, 40}, 16}, QLine(208, 32, 208, 60)},
    };
    for (const Row &row : rows) {
        std::vector<StripInfo> strips(stripInfos().begin(), stripInfos().end());
        strips.push_back(row.added);
        std::vector<QLine> expected = today;
        expected.push_back(row.groove);
        EXPECT_EQ(grooveLines(strips, stripBands()), expected) << row.what;
    }
    // a strip first in a band of its own brings the horizontal groove along the band's top
    const StripBand bands[] = {{0, 32}, {32, 60}, {60, 80}};
    std::vector<StripInfo> strips(stripInfos().begin(), stripInfos().end());
    strips.push_back({Strip(kStripCount), "lowTB", {0, 62}, 16});
    std::vector<QLine> expected = today;
    expected.push_back(QLine(0, 60, 360, 60));
    EXPECT_EQ(grooveLines(strips, bands), expected);
}

TEST(StripLayout, TheHelpTableReadsTheButtonRows)
{
    const HelpTable table;
    for (const StripButton &button : stripButtons())
        EXPECT_EQ(table.at(button.strip, button.index), QString::fromUtf16(button.helpText));
    struct Row { int strip, index; };
    const Row empty[] = {{0, 4}, {0, 10}, {0, 11}, {0, -1}, {5, 1}, {-1, 0}, {kStripCount, 0}};
    for (const Row &row : empty)
        EXPECT_EQ(table[row.strip][row.index], QString()) << row.strip << "/" << row.index;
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
