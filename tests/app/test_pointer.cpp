// The hand pointer over the strips: one picture with alpha, which X11 and Wayland both show.
#include "app/StripPictures.h"
#include "app/ToolStrip.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace tolva;

// The hand must be a 32×32 pixmap cursor whose pixels are all transparent, pure black or pure
// white, with its hot spot at (6, 0).
TEST(HandPointer, IsABlackAndWhitePictureWithAlphaAndItsHotSpotOnTheFingerTip)
{
    const QCursor hand = pointingHandCursor();
    EXPECT_EQ(hand.shape(), Qt::BitmapCursor);
    ASSERT_FALSE(hand.pixmap().isNull()) << "a bitmap and mask pair cannot be drawn on Wayland";
    EXPECT_EQ(hand.hotSpot(), QPoint(6, 0));
    const QImage picture = hand.pixmap().toImage();
    ASSERT_EQ(picture.size(), QSize(32, 32));
    ASSERT_TRUE(picture.hasAlphaChannel());
    struct Row { QPoint at; QColor color; };
    // The sample points are a black outline at the fingertip, white inside the hand, and
    // transparent corners.
    const Row rows[] = {
        {{5, 0}, Qt::black}, {{6, 0}, Qt::black}, {{5, 2}, Qt::white}, {{4, 2}, Qt::black},
        {{0, 0}, Qt::transparent}, {{20, 20}, Qt::transparent}, {{10, 18}, Qt::black}, {{9, 12}, Qt::white},
    };
    int opaque = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QColor c = picture.pixelColor(x, y);
            // Any partly transparent pixel, or any colour other than black or white, fails here.
            EXPECT_TRUE(c.alpha() == 0 || c == QColor(Qt::black) || c == QColor(Qt::white)) << x << "," << y;
            opaque += c.alpha() == 255;
        }
    }
    for (const Row &row : rows) {
        const QColor c = picture.pixelColor(row.at);
        if (row.color.alpha() == 0)
            EXPECT_EQ(c.alpha(), 0) << row.at.x() << "," << row.at.y();
        else
            EXPECT_EQ(c, row.color) << row.at.x() << "," << row.at.y();
    }
    // More than 150 opaque pixels keep a nearly empty picture from passing.
    EXPECT_GT(opaque, 150);
    // A ToolStrip's cursor must be this same picture.
    EXPECT_EQ(ToolStrip(Strip::Main).cursor().pixmap().toImage(), picture) << "every strip shows it";
}
