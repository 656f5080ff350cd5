/*
 * Draws toolbar button pictures as vector shapes inside the rectangle each function is given.
 * Offsets from the rectangle's edges are fixed pixel counts that do not scale with it; only the
 * letters' font size follows its height. Each function sets pen, brush and font as it needs and
 * leaves them that way, except drawChainLink, which restores the painter. drawPage and drawWindow
 * are the shared pieces that several pictures are built on.
 */
#include "app/ButtonPictures.h"

#include <QPainter>
#include <QPainterPath>

namespace tolva {

namespace {

// The dark grey used for outlines, letters and line marks across all the pictures.
const QColor kInk(0x20, 0x20, 0x20);

void drawLetter(QPainter &p, QRectF r, const QString &letter, bool bold, bool italic)
{
    QFont f(QStringLiteral("Serif"));
    // The letter is 72% of the rectangle's height: a 32-pixel rectangle gives int(23.04), a
    // 23-pixel font.
    f.setPixelSize(int(r.height() * 0.72));
    f.setBold(bold);
    f.setItalic(italic);
    p.setFont(f);
    p.setPen(kInk);
    p.drawText(r, Qt::AlignCenter, letter);
}

void drawTriangle(QPainter &p, QRectF r, bool up)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    // The triangle keeps 4 pixels clear above and below and 3 at each side. Pointing up, its tip
    // is at the top centre; pointing down, its flat side is at the top.
    const double top = r.top() + 4;
    const double bottom = r.bottom() - 4;
    QPolygonF t = up ? QPolygonF({QPointF(r.center().x(), top), QPointF(r.right() - 3, bottom), QPointF(r.left() + 3, bottom)})
                     : QPolygonF({QPointF(r.left() + 3, top), QPointF(r.right() - 3, top), QPointF(r.center().x(), bottom)});
    p.drawPolygon(t);
}

void drawAlignLines(QPainter &p, QRectF r, Qt::Alignment alignment)
{
    p.setPen(QPen(kInk, 1));
    const double widths[] = {10, 6, 10, 7};
    for (int i = 0; i < 4; ++i) {
        // The four lines are 3 pixels apart; the half pixel centres each 1-pixel line on a pixel
        // row instead of straddling two rows.
        const double y = r.top() + 3.5 + i * 3;
        const double w = widths[i];
        double left = r.left() + 3;
        // Left alignment keeps a 3-pixel margin and right alignment mirrors it: in a rectangle
        // from 0 to 32, the 10-pixel first line starts at 32 - 3 - 10 = 19.
        if (alignment == Qt::AlignHCenter)
            left = r.center().x() - w / 2;
        else if (alignment == Qt::AlignRight)
            left = r.right() - 3 - w;
        p.drawLine(QPointF(left, y), QPointF(left + w, y));
    }
}

} // namespace

void drawPage(QPainter &p, QRectF r)
{
    // A page with its top-right corner cut 6 pixels each way; the two lines drawn after the path
    // form the folded-over corner.
    QPainterPath page;
    page.moveTo(r.topLeft());
    page.lineTo(r.right() - 6, r.top());
    page.lineTo(r.right(), r.top() + 6);
    page.lineTo(r.bottomRight());
    page.lineTo(r.bottomLeft());
    page.closeSubpath();
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::white);
    p.drawPath(page);
    p.drawLine(QPointF(r.right() - 6, r.top()), QPointF(r.right() - 6, r.top() + 6));
    p.drawLine(QPointF(r.right() - 6, r.top() + 6), QPointF(r.right(), r.top() + 6));
}

void drawBlankPage(QPainter &p, QRectF r)
{
    // The page is narrower than it is tall: 8 pixels off each side, 4 off the top and bottom.
    drawPage(p, r.adjusted(8, 4, -8, -4));
}

void drawOpenFolder(QPainter &p, QRectF r)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(0xE8, 0xC0, 0x50));
    p.drawRect(r.adjusted(4, 12, -8, -6));
    // The lighter front flap is slanted and lies over the lower part of the folder body.
    QPolygonF flap({r.topLeft() + QPointF(8, 16), r.topLeft() + QPointF(28, 16),
                    r.topLeft() + QPointF(24, 26), r.topLeft() + QPointF(4, 26)});
    p.setBrush(QColor(0xF8, 0xD8, 0x70));
    p.drawPolygon(flap);
    p.setPen(QPen(QColor(0x20, 0x60, 0xC0), 2));
    // Qt counts arc angles in sixteenths of a degree, so this draws a half circle over the top;
    // the short line off its right end is the arrow's tip.
    p.drawArc(QRectF(r.left() + 14, r.top() + 3, 12, 12), 0, 180 * 16);
    p.drawLine(QPointF(r.left() + 26, r.top() + 9), QPointF(r.left() + 28, r.top() + 12));
}

void drawFloppyDisk(QPainter &p, QRectF r)
{
    const QRectF d = r.adjusted(6, 6, -6, -6);
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(0x30, 0x40, 0x90));
    p.drawRect(d);
    p.setBrush(Qt::white);
    // A white shutter runs along the top, 4 pixels in from each side, with a grey label at the
    // bottom, 5 pixels in and 7 high.
    p.drawRect(QRectF(d.left() + 4, d.top(), d.width() - 8, 8));
    p.setBrush(QColor(0xB0, 0xB0, 0xB0));
    p.drawRect(QRectF(d.left() + 5, d.bottom() - 7, d.width() - 10, 7));
}

void drawHtmlPage(QPainter &p, QRectF r)
{
    // The page leaves 10 pixels at the right for the blue stroke, which runs across it from the
    // top right to the lower left.
    drawPage(p, r.adjusted(4, 3, -10, -3));
    QFont f(QStringLiteral("Sans"));
    f.setPixelSize(6);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0xC0, 0x20, 0x20));
    p.drawText(QRectF(r.left() + 4, r.top() + 10, 18, 8), Qt::AlignCenter, QStringLiteral("HTML"));
    p.setPen(QPen(QColor(0x20, 0x60, 0xC0), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(r.right() - 4, r.top() + 8), QPointF(r.left() + 18, r.bottom() - 6));
}

void drawBoldLetter(QPainter &p, QRectF r)
{
    drawLetter(p, r, QStringLiteral("B"), true, false);
}

void drawItalicLetter(QPainter &p, QRectF r)
{
    drawLetter(p, r, QStringLiteral("I"), false, true);
}

void drawUnderlinedLetter(QPainter &p, QRectF r)
{
    // The letter moves up 2 pixels to leave room for the underline, drawn 5 pixels above the
    // bottom.
    drawLetter(p, r.adjusted(0, -2, 0, -2), QStringLiteral("U"), false, false);
    p.setPen(QPen(kInk, 2));
    p.drawLine(QPointF(r.left() + 9, r.bottom() - 5), QPointF(r.right() - 9, r.bottom() - 5));
}

void drawStruckLetter(QPainter &p, QRectF r)
{
    drawLetter(p, r, QStringLiteral("S"), false, false);
    p.setPen(QPen(QColor(0xC0, 0x20, 0x20), 2));
    p.drawLine(QPointF(r.left() + 7, r.center().y()), QPointF(r.right() - 7, r.center().y()));
}

void drawFontPalette(QPainter &p, QRectF r)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(0xF0, 0xE0, 0xC0));
    p.drawEllipse(r.adjusted(3, 8, -3, -2));
    const QColor paints[] = {Qt::red, Qt::blue, QColor(0x00, 0xA0, 0x00), Qt::yellow};
    for (int i = 0; i < 4; ++i) {
        p.setBrush(paints[i]);
        // The dots sit at 5-pixel steps from 8 pixels in, alternately 24 and 21 pixels down, so
        // they zigzag.
        p.drawEllipse(QPointF(r.left() + 8 + i * 5, r.top() + 24 - (i % 2) * 3), 2.2, 2.2);
    }
    QFont f(QStringLiteral("Sans"));
    f.setPixelSize(8);
    f.setBold(true);
    p.setFont(f);
    p.setPen(kInk);
    p.drawText(QRectF(r.left(), r.top(), r.width(), 11), Qt::AlignCenter, QStringLiteral("Font"));
}

void drawPaintBucket(QPainter &p, QRectF r)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(0xC0, 0xC0, 0xC0));
    QPolygonF bucket({r.topLeft() + QPointF(6, 10), r.topLeft() + QPointF(18, 6),
                      r.topLeft() + QPointF(22, 20), r.topLeft() + QPointF(10, 24)});
    p.drawPolygon(bucket);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x20, 0x50, 0xE0));
    p.drawEllipse(QRectF(r.left() + 19, r.top() + 20, 8, 9));
    p.drawRect(QRectF(r.left() + 19, r.top() + 8, 3, 14));
}

namespace {

// A white window with a dark blue title bar of the given height.
void drawWindow(QPainter &p, QRectF w, qreal titleHeight)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::white);
    p.drawRect(w);
    p.setBrush(QColor(0x00, 0x00, 0x80));
    p.drawRect(QRectF(w.left(), w.top(), w.width(), titleHeight));
}

} // namespace

void drawTitledWindow(QPainter &p, QRectF r)
{
    drawWindow(p, r.adjusted(4, 6, -4, -6), 5);
}

void drawUpTriangle(QPainter &p, QRectF r)
{
    drawTriangle(p, r, true);
}

void drawDownTriangle(QPainter &p, QRectF r)
{
    drawTriangle(p, r, false);
}

void drawLinesLeft(QPainter &p, QRectF r)
{
    drawAlignLines(p, r, Qt::AlignLeft);
}

void drawLinesCentred(QPainter &p, QRectF r)
{
    drawAlignLines(p, r, Qt::AlignHCenter);
}

void drawLinesRight(QPainter &p, QRectF r)
{
    drawAlignLines(p, r, Qt::AlignRight);
}

void drawQuestionMark(QPainter &p, QRectF r)
{
    drawLetter(p, r, QStringLiteral("?"), true, false);
}

// Two rings of a chain, slanted, in the anchors' blue.
void drawChainLink(QPainter &p, QRectF r)
{
    const QPointF c = r.center();
    // The painter is moved to the centre and turned 45 degrees so the links rise to the right;
    // save and restore put back the transform, pen and brush for the next picture.
    p.save();
    p.translate(c);
    p.rotate(-45);
    p.setPen(QPen(QColor(0x00, 0x00, 0xEE), 2.2));
    p.setBrush(Qt::NoBrush);
    // The rings span -10 to 2 and -2 to 10 across the centre, overlapping by 4 pixels where they
    // interlock.
    p.drawRoundedRect(QRectF(-10, -3.5, 12, 7), 3.5, 3.5);
    p.drawRoundedRect(QRectF(-2, -3.5, 12, 7), 3.5, 3.5);
    p.restore();
}

// A browser window: a title bar, an address bar and an underlined blue line of text.
void drawBrowserWindow(QPainter &p, QRectF r)
{
    const QRectF w = r.adjusted(4, 5, -4, -5);
    drawWindow(p, w, 4);
    p.setBrush(Qt::NoBrush);
    // The address bar is outlined with the ink pen that drawWindow left set. The two blue lines
    // below it, 2 pixels apart, are a line of text and its underline.
    p.drawRect(QRectF(w.left() + 3, w.top() + 7, w.width() - 6, 4));
    p.setPen(QPen(QColor(0x00, 0x00, 0xEE), 1));
    p.drawLine(QPointF(w.left() + 4, w.bottom() - 5), QPointF(w.right() - 6, w.bottom() - 5));
    p.drawLine(QPointF(w.left() + 4, w.bottom() - 3), QPointF(w.right() - 6, w.bottom() - 3));
}

// A page going up to the web: a small page, a blue arrow rising from it to a globe.
void drawPublishArrow(QPainter &p, QRectF r)
{
    const QRectF globe(r.right() - 17, r.top() + 3, 13, 13);
    p.setPen(QPen(QColor(0x10, 0x50, 0x90), 1));
    p.setBrush(QColor(0x9C, 0xD0, 0xFF));
    p.drawEllipse(globe);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(globe.adjusted(3.5, 0, -3.5, 0));
    p.drawLine(QPointF(globe.left(), globe.center().y()), QPointF(globe.right(), globe.center().y()));
    drawPage(p, QRectF(r.left() + 4, r.bottom() - 16, 10, 13));
    p.setPen(QPen(QColor(0x20, 0x60, 0xC0), 2.5, Qt::SolidLine, Qt::RoundCap));
    const QPointF from(r.left() + 12, r.bottom() - 9);
    // The arrow ends just below and left of the globe, and its head is a triangle drawn around
    // that end point.
    const QPointF to(globe.left() - 1, globe.bottom() + 1);
    p.drawLine(from, to);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x20, 0x60, 0xC0));
    p.drawPolygon(QPolygonF({to + QPointF(2, -2), to + QPointF(-5, -1), to + QPointF(1, 5)}));
}

// A framed landscape: sky, a sun and a green hill.
void drawLandscape(QPainter &p, QRectF r)
{
    const QRectF frame = r.adjusted(4, 7, -4, -7);
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(0xB8, 0xDC, 0xFF));
    p.drawRect(frame);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xC8, 0x00));
    p.drawEllipse(QPointF(frame.right() - 6, frame.top() + 5), 2.5, 2.5);
    QPainterPath hill;
    // The hill rises from the frame's lower left, swells toward the top left, dips past the middle
    // and meets the right edge 4 pixels above the bottom, then closes along the bottom.
    hill.moveTo(frame.left() + 1, frame.bottom());
    hill.lineTo(frame.left() + 1, frame.bottom() - 4);
    hill.quadTo(frame.left() + 8, frame.top() + 2, frame.center().x() + 3, frame.bottom() - 3);
    hill.quadTo(frame.right() - 4, frame.bottom() - 7, frame.right(), frame.bottom() - 4);
    hill.lineTo(frame.right(), frame.bottom());
    hill.closeSubpath();
    p.setBrush(QColor(0x2E, 0x8B, 0x2E));
    p.drawPath(hill);
}

} // namespace tolva
