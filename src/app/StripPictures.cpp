/*
 * Draws the program's pictures with QPainter rather than loading files: the strips, the pointer
 * cursor, the splash logo and the window icon. paintStrip lays out each row of a strip from the
 * strip table as a square cell at index times button width, gives it a raised border and then
 * calls the row's own drawing; stripPicture turns that into a pixmap. The cursor is built pixel by
 * pixel from a character grid, and the icon is drawn once in a 32-unit design space and scaled to
 * each size it offers.
 */
#include "app/StripPictures.h"

#include "app/ButtonPictures.h"

#include <QImage>
#include <QPainter>

namespace tolva {

namespace {

// The colour that fills the whole strip behind its cells.
const QColor kGround(0xD4, 0xD0, 0xC8);

} // namespace

// save and restore leave the caller's pen and render hints as they were after drawing.
void paintStrip(QPainter &painter, Strip strip)
{
    const int width = stripInfo(strip).buttonWidth;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRect(QPoint(0, 0), stripSize(strip)), kGround);
    for (const StripButton &button : buttonsOf(strip)) {
        // Cells are square and stand side by side, for example index 2 at width 32 covers x 64 to
        // 96.
        const QRectF cell(button.index * width, 0, width, width);
        painter.setPen(QPen(Qt::white, 1));
        // White along the top and left and grey along the bottom and right make each cell look
        // raised. The half-pixel offsets put the one-pixel lines on pixel centres, so antialiasing
        // does not smear them over two pixels.
        painter.drawLine(cell.topLeft() + QPointF(0.5, 0.5), cell.topRight() + QPointF(-0.5, 0.5));
        painter.drawLine(cell.topLeft() + QPointF(0.5, 0.5), cell.bottomLeft() + QPointF(0.5, -0.5));
        painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
        painter.drawLine(cell.bottomLeft() + QPointF(0.5, -0.5), cell.bottomRight() + QPointF(-0.5, -0.5));
        painter.drawLine(cell.topRight() + QPointF(-0.5, 0.5), cell.bottomRight() + QPointF(-0.5, -0.5));
        button.draw(painter, cell);
    }
    painter.restore();
}

QPixmap stripPicture(Strip strip)
{
    // No alpha channel is needed, because paintStrip fills the image's whole size with the ground
    // colour first.
    QImage image(stripSize(strip), QImage::Format_RGB888);
    QPainter painter(&image);
    paintStrip(painter, strip);
    // Painting has to be finished before the image is turned into a pixmap.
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
    // One picture with alpha, not a bitmap and a mask: Wayland compositors (and X servers with
    // the Render extension) take only the former.
    QImage hand(32, 32, QImage::Format_ARGB32);
    // Spaces leave the transparent fill, so only '#' and '.' cells become visible pixels.
    hand.fill(Qt::transparent);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const char c = rows[y][x];
            if (c == '#')
                hand.setPixelColor(x, y, Qt::black);
            else if (c == '.')
                hand.setPixelColor(x, y, Qt::white);
        }
    }
    // The hot spot is the second '#' of the top row, at column 6.
    return QCursor(QPixmap::fromImage(hand), 6, 0);
}

QPixmap logoPicture()
{
    // Ten-pixel bands of the same horizontal gradient run along the top (y 0 to 10) and the bottom
    // (y 117 to 127), with the title in the rows 14 to 64 and the second line in 62 to 108 between
    // them.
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
    // Each size is drawn from the same 32-unit drawing, scaled by size/32: 0.5 for 16, 2 for 64.
    // QIcon then picks the closest of the three pixmaps for each use.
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
        // Three rule lines at y 20, 23 and 26 under the name.
        for (int y = 20; y <= 26; y += 3)
            p.drawLine(QPointF(9, y), QPointF(23, y));
        p.end();
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace tolva
