// The drawings of the paragraph buttons (heading, bulleted list, numbered list) and of the page
// check, a list of its own.
#include "app/ButtonPictures.h"

#include <QPainter>

namespace tolva {

namespace {

const QColor kInk(0x20, 0x20, 0x20);

// Three text lines right of x, the first one at y.
void drawItemLines(QPainter &p, QRectF r, double x, double y)
{
    p.setPen(QPen(kInk, 1));
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(x, y + i * 7), QPointF(r.right() - 4, y + i * 7));
}

} // namespace

// A large bold "見" over a short line of body text.
void drawHeadingMark(QPainter &p, QRectF r)
{
    QFont f(QStringLiteral("Sans"));
    f.setPixelSize(int(r.height() * 0.5));
    f.setBold(true);
    p.setFont(f);
    p.setPen(kInk);
    p.drawText(r.adjusted(0, 2, 0, -10), Qt::AlignCenter, QStringLiteral("見"));
    p.drawLine(QPointF(r.left() + 7, r.bottom() - 6), QPointF(r.right() - 7, r.bottom() - 6));
}

void drawBulletedList(QPainter &p, QRectF r)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QPointF(r.left() + 7, r.top() + 9 + i * 7), 1.8, 1.8);
    drawItemLines(p, r, r.left() + 12, r.top() + 9);
}

void drawNumberedList(QPainter &p, QRectF r)
{
    QFont f(QStringLiteral("Sans"));
    f.setPixelSize(7);
    p.setFont(f);
    p.setPen(kInk);
    for (int i = 0; i < 3; ++i)
        p.drawText(QRectF(r.left() + 3, r.top() + 5 + i * 7, 8, 8), Qt::AlignCenter, QString::number(i + 1));
    drawItemLines(p, r, r.left() + 12, r.top() + 9);
}

// A page whose lines are ticked off: green ticks before two lines, a red mark before the third.
void drawPageCheck(QPainter &p, QRectF r)
{
    drawPage(p, r.adjusted(5, 3, -5, -3));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x1E, 0x8C, 0x2E), 1.6));
    for (int i = 0; i < 2; ++i) {
        const double y = r.top() + 10 + i * 6;
        p.drawPolyline(QPolygonF({QPointF(r.left() + 8, y), QPointF(r.left() + 10, y + 2), QPointF(r.left() + 13, y - 2)}));
    }
    p.setPen(QPen(QColor(0xD0, 0x20, 0x20), 1.6));
    const double y = r.top() + 22;
    p.drawLine(QPointF(r.left() + 8.5, y - 2), QPointF(r.left() + 12.5, y + 2));
    p.drawLine(QPointF(r.left() + 12.5, y - 2), QPointF(r.left() + 8.5, y + 2));
    p.setPen(QPen(kInk, 1));
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(r.left() + 15, r.top() + 10 + i * 6), QPointF(r.right() - 8, r.top() + 10 + i * 6));
}

} // namespace tolva
