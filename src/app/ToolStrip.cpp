#include "app/ToolStrip.h"

#include "app/StripPictures.h"

#include <QMouseEvent>
#include <QPainter>

namespace tolva {

ToolStrip::ToolStrip(Strip strip, QWidget *parent)
    : QWidget(parent)
    , m_info(stripInfo(strip))
{
    setFixedSize(stripSize(strip));
    setMouseTracking(true);
    setCursor(pointingHandCursor());
    setFocusPolicy(Qt::NoFocus);
}

int ToolStrip::indexAt(double xPixels) const
{
    return buttonIndex(pixelColumn(xPixels), m_info.buttonWidth);
}

void ToolStrip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintStrip(painter, m_info.strip);
}

void ToolStrip::mouseMoveEvent(QMouseEvent *event)
{
    emit MouseMove(indexAt(event->position().x()));
}

void ToolStrip::mousePressEvent(QMouseEvent *event)
{
    emit MouseDown(indexAt(event->position().x()));
}

} // namespace tolva
