// The HTML size scale: the toolbar's rule, the size label's text and the font dialog's rule.
#include "model/HtmlSize.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

using namespace tolva;

// Ties go to the even neighbour in both directions, so 2.5 gives 2 and -1.5 gives -2. Values not
// at a tie round to the nearest whole number.
TEST(HtmlSize, RoundsHalfToEven)
{
    struct Row { double value, expected; };
    const Row rows[] = {
        {3.5, 4}, {4.5, 4}, {2.5, 2}, {0.5, 0}, {1.5, 2}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
        {3.4999, 3}, {3.5001, 4}, {-3.7, -4}, {7, 7},
    };
    for (const Row &row : rows)
        EXPECT_EQ(roundHalfEven(row.value), row.expected) << row.value;
}

TEST(HtmlSize, ToolbarStepKeepsOnlyTheLimitOnItsOwnSide)
{
    struct Row { double points, bigger, smaller; };
    // Points are converted to HTML size (points - 7), rounded half to even and then stepped.
    // Bigger stops at 14 and smaller at 8. For 1 point, -6 becomes -5 (2 points) going bigger, but
    // goes to the smallest size (8 points) going smaller.
    const Row rows[] = {
        {10, 11, 9}, {9, 10, 8}, {14, 14, 13}, {8, 9, 8}, {20, 14, 19}, {6, 7, 8},
        {10.5, 12, 10}, // 3.5 goes to 4
        {11.5, 12, 10}, // 4.5 goes to 4
        {12.5, 14, 12}, // 5.5 goes to 6
        {1, 2, 8}, {200, 14, 199},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(steppedPointSize(row.points, SizeStep::Bigger), row.bigger) << row.points;
        EXPECT_EQ(steppedPointSize(row.points, SizeStep::Smaller), row.smaller) << row.points;
    }
    // A size that is not finite gives no step at all.
    EXPECT_FALSE(steppedPointSize(std::numeric_limits<double>::quiet_NaN(), SizeStep::Bigger));
    EXPECT_FALSE(steppedPointSize(std::numeric_limits<double>::infinity(), SizeStep::Smaller));
}

TEST(HtmlSize, SizeLabelIsExactPlainDecimal)
{
    struct Row { double points; const char *text; };
    // The label is exactly points - 7, with no rounding and no exponent: 10.25 shows "3.25", and
    // 1e9 shows every digit.
    const Row rows[] = {
        {10, "3"}, {9, "2"}, {10.5, "3.5"}, {20, "13"}, {6, "-1"}, {7, "0"}, {6.5, "-0.5"},
        {10.1, "3.1"}, {10.25, "3.25"}, {10.75, "3.75"}, {1007, "1000"}, {1e9, "999999993"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(htmlSizeText(row.points), QString::fromLatin1(row.text)) << row.points;
}

TEST(HtmlSize, NearestIsPMinusTenMadeWholeThenPlusThree)
{
    struct Row { double points; int shown; };
    // Ten is taken away, the rest is rounded half to even and 3 is added. For 11.5, 1.5 becomes 2,
    // so the result is 5; for 14.6, 4.6 becomes 5, so the result is 8.
    const Row rows[] = {
        {10, 3}, {9, 2}, {14, 7}, {8, 1},
        {10.5, 3}, // 0.5 goes to 0 before 3 is added
        {11.5, 5}, {12.5, 5}, {9.5, 3}, {8.5, 1},
        {20, 13}, {6, -1}, {7.4, 0}, {14.6, 8},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(nearestHtmlSize(row.points), row.shown) << row.points;
        // The round-trip back to points is checked only for whole point sizes within the HTML
        // range.
        if (row.shown >= kSmallestHtmlSize && row.shown <= kLargestHtmlSize && row.points == std::trunc(row.points))
            EXPECT_EQ(pointSizeOfHtmlSize(row.shown), row.points) << "whole sizes go and come back";
    }
    EXPECT_FALSE(nearestHtmlSize(std::numeric_limits<double>::quiet_NaN()));
    // A size too large for the conversion gives no value.
    EXPECT_FALSE(nearestHtmlSize(1e300));
}

TEST(HtmlSize, BrowserPixelsGoToTheNearestStep)
{
    struct Row { double pixels; int size; };
    // A pixel count that falls exactly on a boundary goes to the smaller size, so 11.5 gives 1 and
    // 11.6 gives 2. Anything below or above the range gives 1 or 7.
    const Row rows[] = {
        {0, 1}, {10, 1}, {11.4, 1}, {11.5, 1}, {11.6, 2}, {13, 2}, {14.5, 2}, {14.6, 3}, {16, 3},
        {17, 3}, {17.1, 4}, {21, 4}, {21.1, 5}, {24, 5}, {28, 5}, {28.1, 6}, {32, 6}, {40, 6}, {40.1, 7},
        {48, 7}, {1000, 7},
    };
    for (const Row &row : rows)
        EXPECT_EQ(htmlSizeOfPixels(row.pixels), row.size) << row.pixels;
    // Every HTML size survives the round trip through browser pixels and back, and equals its
    // point size minus 7.
    for (int size = kSmallestHtmlSize; size <= kLargestHtmlSize; ++size) {
        EXPECT_EQ(htmlSizeOfPixels(browserPixelsOfHtmlSize(size)), size);
        EXPECT_EQ(pointSizeOfHtmlSize(size), size + 7);
    }
}
