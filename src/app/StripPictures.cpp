#include "app/StripPictures.h"

#include <QBitmap>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace tolva {

namespace {

const QColor ground(0xD4, 0xD0, 0xC8);
const QColor ink(0x20, 0x20, 0x20);

void drawPage(QPainter &p, QRectF r)
{
    QPainterPath page;
    page.moveTo(r.topLeft());
    page.lineTo(r.right() - 6, r.top());
    page.lineTo(r.right(), r.top() + 6);
    page.lineTo(r.bottomRight());
    page.lineTo(r.bottomLeft());
    page.closeSubpath();
    p.setPen(QPen(ink, 1));
    p.setBrush(Qt::white);
    p.drawPath(page);
    p.drawLine(QPointF(r.right() - 6, r.top()), QPointF(r.right() - 6, r.top() + 6));
    p.drawLine(QPointF(r.right() - 6, r.top() + 6), QPointF(r.right(), r.top() + 6));
}

void drawLetter(QPainter &p, QRectF r, const QString &letter, bool bold, bool italic)
{
    QFont f(QStringLiteral("Serif"));
    f.setPixelSize(int(r.height() * 0.72));
    f.setBold(bold);
    f.setItalic(italic);
    p.setFont(f);
    p.setPen(ink);
    p.drawText(r, Qt::AlignCenter, letter);
}

void drawMainButton(QPainter &p, int button, QRectF r)
{
    switch (button) {
    case 0: // a blank page
        drawPage(p, r.adjusted(8, 4, -8, -4));
        break;
    case 1: { // an open folder with an arrow
        p.setPen(QPen(ink, 1));
        p.setBrush(QColor(0xE8, 0xC0, 0x50));
        p.drawRect(r.adjusted(4, 12, -8, -6));
        QPolygonF flap({r.topLeft() + QPointF(8, 16), r.topLeft() + QPointF(28, 16),
                        r.topLeft() + QPointF(24, 26), r.topLeft() + QPointF(4, 26)});
        p.setBrush(QColor(0xF8, 0xD8, 0x70));
        p.drawPolygon(flap);
        p.setPen(QPen(QColor(0x20, 0x60, 0xC0), 2));
        p.drawArc(QRectF(r.left() + 14, r.top() + 3, 12, 12), 0, 180 * 16);
        p.drawLine(QPointF(r.left() + 26, r.top() + 9), QPointF(r.left() + 28, r.top() + 12));
        break;
    }
    case 2: { // a floppy disk
        const QRectF d = r.adjusted(6, 6, -6, -6);
        p.setPen(QPen(ink, 1));
        p.setBrush(QColor(0x30, 0x40, 0x90));
        p.drawRect(d);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(d.left() + 4, d.top(), d.width() - 8, 8));
        p.setBrush(QColor(0xB0, 0xB0, 0xB0));
        p.drawRect(QRectF(d.left() + 5, d.bottom() - 7, d.width() - 10, 7));
        break;
    }
    case 3: { // a page marked HTML with a pen
        drawPage(p, r.adjusted(4, 3, -10, -3));
        QFont f(QStringLiteral("Sans"));
        f.setPixelSize(6);
        f.setBold(true);
        p.setFont(f);
        p.setPen(QColor(0xC0, 0x20, 0x20));
        p.drawText(QRectF(r.left() + 4, r.top() + 10, 18, 8), Qt::AlignCenter, QStringLiteral("HTML"));
        p.setPen(QPen(QColor(0x20, 0x60, 0xC0), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(r.right() - 4, r.top() + 8), QPointF(r.left() + 18, r.bottom() - 6));
        break;
    }
    }
}

void drawFontButton(QPainter &p, int button, QRectF r)
{
    switch (button) {
    case 0:
        drawLetter(p, r, QStringLiteral("B"), true, false);
        break;
    case 1:
        drawLetter(p, r, QStringLiteral("I"), false, true);
        break;
    case 2:
        drawLetter(p, r.adjusted(0, -2, 0, -2), QStringLiteral("U"), false, false);
        p.setPen(QPen(ink, 2));
        p.drawLine(QPointF(r.left() + 9, r.bottom() - 5), QPointF(r.right() - 9, r.bottom() - 5));
        break;
    case 3:
        drawLetter(p, r, QStringLiteral("S"), false, false);
        p.setPen(QPen(QColor(0xC0, 0x20, 0x20), 2));
        p.drawLine(QPointF(r.left() + 7, r.center().y()), QPointF(r.right() - 7, r.center().y()));
        break;
    case 4: { // a small colour palette marked Font
        p.setPen(QPen(ink, 1));
        p.setBrush(QColor(0xF0, 0xE0, 0xC0));
        p.drawEllipse(r.adjusted(3, 8, -3, -2));
        const QColor paints[] = {Qt::red, Qt::blue, QColor(0x00, 0xA0, 0x00), Qt::yellow};
        for (int i = 0; i < 4; ++i) {
            p.setBrush(paints[i]);
            p.drawEllipse(QPointF(r.left() + 8 + i * 5, r.top() + 24 - (i % 2) * 3), 2.2, 2.2);
        }
        QFont f(QStringLiteral("Sans"));
        f.setPixelSize(8);
        f.setBold(true);
        p.setFont(f);
        p.setPen(ink);
        p.drawText(QRectF(r.left(), r.top(), r.width(), 11), Qt::AlignCenter, QStringLiteral("Font"));
        break;
    }
    }
}

void drawPageButton(QPainter &p, int button, QRectF r)
{
    if (button == 0) { // a paint bucket pouring blue paint
        p.setPen(QPen(ink, 1));
        p.setBrush(QColor(0xC0, 0xC0, 0xC0));
        QPolygonF bucket({r.topLeft() + QPointF(6, 10), r.topLeft() + QPointF(18, 6),
                          r.topLeft() + QPointF(22, 20), r.topLeft() + QPointF(10, 24)});
        p.drawPolygon(bucket);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x20, 0x50, 0xE0));
        p.drawEllipse(QRectF(r.left() + 19, r.top() + 20, 8, 9));
        p.drawRect(QRectF(r.left() + 19, r.top() + 8, 3, 14));
    } else { // a window with a title bar
        const QRectF w = r.adjusted(4, 6, -4, -6);
        p.setPen(QPen(ink, 1));
        p.setBrush(Qt::white);
        p.drawRect(w);
        p.setBrush(QColor(0x00, 0x00, 0x80));
        p.drawRect(QRectF(w.left(), w.top(), w.width(), 5));
    }
}

void drawTriangle(QPainter &p, QRectF r, bool up)
{
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    const double top = r.top() + 4;
    const double bottom = r.bottom() - 4;
    QPolygonF t = up ? QPolygonF({QPointF(r.center().x(), top), QPointF(r.right() - 3, bottom), QPointF(r.left() + 3, bottom)})
                     : QPolygonF({QPointF(r.left() + 3, top), QPointF(r.right() - 3, top), QPointF(r.center().x(), bottom)});
    p.drawPolygon(t);
}

void drawAlignLines(QPainter &p, QRectF r, int button)
{
    p.setPen(QPen(ink, 1));
    const double widths[] = {10, 6, 10, 7};
    for (int i = 0; i < 4; ++i) {
        const double y = r.top() + 3.5 + i * 3;
        const double w = widths[i];
        double left = r.left() + 3;
        if (button == 1)
            left = r.center().x() - w / 2;
        else if (button == 2)
            left = r.right() - 3 - w;
        p.drawLine(QPointF(left, y), QPointF(left + w, y));
    }
}

void drawButton(QPainter &p, Strip strip, int button, QRectF r)
{
    switch (strip) {
    case Strip::Main: drawMainButton(p, button, r); break;
    case Strip::Font: drawFontButton(p, button, r); break;
    case Strip::Page: drawPageButton(p, button, r); break;
    case Strip::FontSize: drawTriangle(p, r, button == 0); break;
    case Strip::Div: drawAlignLines(p, r, button); break;
    case Strip::Other: drawLetter(p, r, QStringLiteral("?"), true, false); break;
    }
}

} // namespace

void paintStrip(QPainter &painter, Strip strip)
{
    const StripInfo &info = stripInfo(strip);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRect(QPoint(0, 0), info.size()), ground);
    for (int i = 0; i < info.buttons; ++i) {
        const QRectF cell(i * info.buttonWidth, 0, info.buttonWidth, info.buttonWidth);
        painter.setPen(QPen(Qt::white, 1));
        painter.drawLine(cell.topLeft() + QPointF(0.5, 0.5), cell.topRight() + QPointF(-0.5, 0.5));
        painter.drawLine(cell.topLeft() + QPointF(0.5, 0.5), cell.bottomLeft() + QPointF(0.5, -0.5));
        painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
        painter.drawLine(cell.bottomLeft() + QPointF(0.5, -0.5), cell.bottomRight() + QPointF(-0.5, -0.5));
        painter.drawLine(cell.topRight() + QPointF(-0.5, 0.5), cell.bottomRight() + QPointF(-0.5, -0.5));
        drawButton(painter, strip, i, cell);
    }
    painter.restore();
}

QPixmap stripPicture(Strip strip)
{
    QImage image(stripInfo(strip).size(), QImage::Format_RGB888);
    QPainter painter(&image);
    paintStrip(painter, strip);
    painter.end();
    return QPixmap::fromImage(image);
}

QCursor pointingHandCursor()
{
    // '#' black, '.' white, ' ' transparent. The index finger points up; its tip is at (6, 0).
    static const char *const rows[32] = {
        "     ##                         ",
        "    #..#                        ",
        "    #..#                        ",
        "    #..#                        ",
        "    #..#                        ",
        "    #..###                      ",
        "    #..#..###                   ",
        "    #..#..#..##                 ",
        " ## #..#..#..#.#                ",
        "#..##........#..#               ",
        "#...#...........#               ",
        " #..............#               ",
        "  #.............#               ",
        "  #............#                ",
        "   #...........#                ",
        "   #..........#                 ",
        "    #.........#                 ",
        "    #.........#                 ",
        "    ###########                 ",
        "                                ",
        "                                ",
        "                                ",
        "                                ",
        "                                ",
        "                                ",
        "                                ",
        "                                ",
        "                                ",
        "                                ",
        "                                ",
        "                                ",
        "                                ",
    };
    QImage bits(32, 32, QImage::Format_MonoLSB);
    QImage mask(32, 32, QImage::Format_MonoLSB);
    bits.fill(0);
    mask.fill(0);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const char c = rows[y][x];
            if (c == '#') {
                bits.setPixel(x, y, 1);
                mask.setPixel(x, y, 1);
            } else if (c == '.') {
                mask.setPixel(x, y, 1);
            }
        }
    }
    return QCursor(QBitmap::fromImage(bits), QBitmap::fromImage(mask), 6, 0);
}

QPixmap logoPicture()
{
    QImage image(240, 127, QImage::Format_RGB888);
    image.fill(QColor(0xF4, 0xF4, 0xF0));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient band(0, 0, 240, 0);
    band.setColorAt(0, QColor(0x1E, 0x5A, 0xA8));
    band.setColorAt(1, QColor(0x5C, 0xA8, 0xE0));
    p.fillRect(QRect(0, 0, 240, 10), band);
    p.fillRect(QRect(0, 117, 240, 10), band);
    QFont title(QStringLiteral("Serif"));
    title.setPixelSize(40);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(0x1E, 0x5A, 0xA8));
    p.drawText(QRect(0, 14, 240, 50), Qt::AlignCenter, QStringLiteral("Tolva"));
    QFont sub(QStringLiteral("Sans"));
    sub.setPixelSize(26);
    p.setFont(sub);
    p.setPen(QColor(0x30, 0x30, 0x30));
    p.drawText(QRect(0, 62, 240, 46), Qt::AlignCenter, QStringLiteral("Beginner"));
    p.end();
    return QPixmap::fromImage(image);
}

QIcon programIcon()
{
    QIcon icon;
    for (int size : {16, 32, 64}) {
        QImage image(size, size, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 32.0, size / 32.0);
        drawPage(p, QRectF(5, 1, 22, 30));
        QFont f(QStringLiteral("Sans"));
        f.setPixelSize(7);
        f.setBold(true);
        p.setFont(f);
        p.setPen(QColor(0x1E, 0x5A, 0xA8));
        p.drawText(QRectF(5, 9, 22, 8), Qt::AlignCenter, QStringLiteral("Tolva"));
        p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
        for (int y = 20; y <= 26; y += 3)
            p.drawLine(QPointF(9, y), QPointF(23, y));
        p.end();
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace tolva
