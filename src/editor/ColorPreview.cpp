#include "editor/ColorPreview.h"

#include "model/CharModel.h"

#include <QPainter>

namespace tolva {

ColorPreview::ColorPreview(QWidget *parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    setColor(kBlack);
}

void ColorPreview::setColor(std::optional<int> color)
{
    m_color = color;
    QPalette colors = parentWidget() ? parentWidget()->palette() : QPalette();
    if (color)
        colors.setColor(QPalette::Window, colorFromValue(*color));
    setPalette(colors);
}

// The box takes the focus like the buttons beside it, so it shows it: a dotted frame inside its
// border, black on white, which stands out from any colour it shows.
void ColorPreview::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    const QRect inside = contentsRect().adjusted(1, 1, -2, -2);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(inside);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.drawRect(inside);
}

} // namespace tolva
