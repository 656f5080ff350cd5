// The fixed layout keeps its pixel sizes under any desktop font: the caption and the status line
// take a 9-point face that fits them.
#include "app/StatusLine.h"
#include "app/frmMain.h"

#include <QApplication>
#include <gtest/gtest.h>

using namespace tolva;

TEST(DesktopFont, CaptionAndStatusLineKeepANinePointFaceThatFits)
{
    const QFont desktop = QApplication::font();
    for (const int points : {9, 12, 16}) {
        QFont large = desktop;
        large.setPointSize(points);
        QApplication::setFont(large);
        frmMain window;
        EXPECT_EQ(window.Label1->font().pointSize(), 9);
        EXPECT_LE(window.Label1->fontMetrics().horizontalAdvance(window.Label1->text()), window.Label1->width())
            << points << " pt";
        EXPECT_EQ(window.StatusBar->font().pointSize(), 9);
        const QFontMetrics metrics = window.StatusBar->fontMetrics();
        for (const StripButton &button : stripButtons()) {
            const QString help = QString::fromUtf16(button.helpText);
            EXPECT_LE(metrics.ascent() + metrics.tightBoundingRect(help).bottom(), frmMain::kStatusHeight)
                << points << " pt: " << help.toStdString();
        }
    }
    QApplication::setFont(desktop);
}
