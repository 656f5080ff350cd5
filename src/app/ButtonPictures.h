#pragma once

// The button drawings of the toolbar strips, one per button, each filling one square cell on the
// strip's light grey ground. The strip table names which drawing each button shows.

#include <QRectF>

class QPainter;

namespace tolva {

using ButtonDrawing = void (*)(QPainter &painter, QRectF cell);

void drawBlankPage(QPainter &p, QRectF r);
void drawOpenFolder(QPainter &p, QRectF r);
void drawFloppyDisk(QPainter &p, QRectF r);
void drawHtmlPage(QPainter &p, QRectF r);
void drawBoldLetter(QPainter &p, QRectF r);
void drawItalicLetter(QPainter &p, QRectF r);
void drawUnderlinedLetter(QPainter &p, QRectF r);
void drawStruckLetter(QPainter &p, QRectF r);
void drawFontPalette(QPainter &p, QRectF r);
void drawPaintBucket(QPainter &p, QRectF r);
void drawTitledWindow(QPainter &p, QRectF r);
void drawUpTriangle(QPainter &p, QRectF r);
void drawDownTriangle(QPainter &p, QRectF r);
void drawLinesLeft(QPainter &p, QRectF r);
void drawLinesCentred(QPainter &p, QRectF r);
void drawLinesRight(QPainter &p, QRectF r);
void drawQuestionMark(QPainter &p, QRectF r);
void drawChainLink(QPainter &p, QRectF r);
void drawBrowserWindow(QPainter &p, QRectF r);
void drawLandscape(QPainter &p, QRectF r);
void drawPublishArrow(QPainter &p, QRectF r);
void drawHeadingMark(QPainter &p, QRectF r);
void drawBulletedList(QPainter &p, QRectF r);
void drawNumberedList(QPainter &p, QRectF r);
void drawPageCheck(QPainter &p, QRectF r);

// A white page with a folded corner; also the window icon's page.
void drawPage(QPainter &p, QRectF r);

} // namespace tolva
