#include "editor/ColorPreview.h"

#include "model/CharModel.h"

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

} // namespace tolva
