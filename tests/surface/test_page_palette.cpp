// The surface shows the page as the browser will, whatever the desktop's palette, with a caret
// that stands out from any page colour.
#include "document/Document.h"
#include "editor/PageCaret.h"
#include "editor/PagePalette.h"
#include "editor/RichTextBox.h"
#include "model/CharModel.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace tolva;

TEST(PagePalette, TextIsBlackOnThePageAndTheSelectionStandsOutOnAnyPage)
{
    // The dark palette gives Highlight the same grey as its own Base, so a selection colour taken
    // from this desktop would disappear on a page of that grey.
    QPalette dark;
    dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Highlight, QColor(0x20, 0x20, 0x20));
    // The pages run from white to black through greys, primaries and dark hues, so one rule for
    // the selection has to hold on light and dark pages alike.
    const QColor pages[] = {Qt::white, Qt::black, QColor(0x80, 0x80, 0x80), QColor(0xC0, 0xC0, 0xC0), Qt::blue,
                            Qt::red, Qt::yellow, QColor(0x00, 0x80, 0x00), QColor(0x80, 0x00, 0x80), Qt::cyan};
    for (const QColor &page : pages) {
        // Each page is tried with both the default and the dark desktop palette; Base and Text
        // must come out the same from either.
        for (const QPalette &desktop : {QPalette(), dark}) {
            const QPalette p = pagePalette(desktop, page);
            for (const auto group : {QPalette::Active, QPalette::Inactive}) {
                EXPECT_EQ(p.color(group, QPalette::Base), page);
                EXPECT_EQ(p.color(group, QPalette::Text), QColor(Qt::black));
                // On contrastRatio's 1 to 21 scale, the selection band needs 2:1 against the page
                // to be seen, and the text on the band needs 4.5:1 to be read.
                EXPECT_GE(contrastRatio(p.color(group, QPalette::Highlight), page), 2.0) << page.name().toStdString();
                EXPECT_GE(contrastRatio(p.color(group, QPalette::HighlightedText), p.color(group, QPalette::Highlight)), 4.5)
                    << page.name().toStdString();
            }
        }
    }
    // These two ends fix the scale of contrastRatio: black on white gives the maximum of 21, and a
    // colour against itself gives 1.
    EXPECT_DOUBLE_EQ(contrastRatio(Qt::black, Qt::white), 21.0);
    EXPECT_DOUBLE_EQ(contrastRatio(Qt::red, Qt::red), 1.0);
}

TEST(PagePalette, TheSurfaceIgnoresADarkDesktopPalette)
{
    // The application palette is global, so it is saved here and restored at the end; failing
    // EXPECTs do not return early, so the restore is still reached.
    const QPalette desktop = QApplication::palette();
    QPalette dark = desktop;
    dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::Text, QColor(0xF0, 0xF0, 0xF0));
    dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    QApplication::setPalette(dark);
    {
        // The box is scoped so it is destroyed before the desktop palette is put back.
        RichTextBox box;
        EXPECT_EQ(box.palette().color(QPalette::Text), QColor(Qt::black));
        EXPECT_EQ(box.palette().color(QPalette::Base), QColor(Qt::white));
        box.shownDocument().setBackColor(0x00FF00); // a colour value: blue 0xFF, green 0x00, red 0x00 in BGR order
        // Once the document's back colour changes, Base follows it through colorFromValue while
        // Text stays black.
        EXPECT_EQ(box.palette().color(QPalette::Base), colorFromValue(0x00FF00));
        EXPECT_EQ(box.palette().color(QPalette::Text), QColor(Qt::black));
    }
    QApplication::setPalette(desktop);
}

TEST(PageCaret, IsBlackOrWhiteWhicheverStandsOutFromThePage)
{
    // The caret is only drawn in a shown, active and focused window, and grab reads what was
    // actually painted, so all of this comes before the first row.
    RichTextBox box;
    box.resize(300, 200);
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    box.setFocus();
    box.setText(QStringLiteral("abc"));
    struct Row { int page; QColor caret; };
    const Row rows[] = {{kWhite, Qt::black}, {kBlack, Qt::white}, {0x808080, Qt::black}, {0xFF0000, Qt::white},
                        {0x404040, Qt::white}, {0x00FFFF, Qt::black}};
    for (const Row &row : rows) {
        box.shownDocument().setBackColor(row.page);
        // The position is set after the back colour so that the caret is shown when the viewport
        // is grabbed.
        box.setSelStart(row.page == kWhite ? 1 : 2); // a move shows the caret at once
        ASSERT_TRUE(box.caret().shown());
        // A cursorWidth of 0 means Qt paints no caret of its own, so the pixels read below are
        // only PageCaret's.
        EXPECT_EQ(box.cursorWidth(), 0) << "Qt's inverting caret is replaced";
        const QImage picture = box.viewport()->grab().toImage();
        const QRect caret = box.caret().rect();
        int matching = 0;
        // This counts the pixels in the caret rectangle's left column that match the expected
        // colour, and allows one of them to differ.
        for (int y = caret.top(); y <= caret.bottom(); ++y)
            matching += picture.pixelColor(caret.left(), y) == row.caret;
        EXPECT_GE(matching, caret.height() - 1) << std::hex << row.page;
    }
    box.clearFocus();
    // Losing focus hides the caret.
    EXPECT_FALSE(box.caret().shown());
}
