// The drawings of the paragraph buttons: heading, bulleted list, numbered list.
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

} // namespace tolva
