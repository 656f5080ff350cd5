#include "app/StatusLine.h"

#include "model/CharModel.h"

#include <QPainter>

namespace tolva {

QFont captionFont()
{
    QFont face(defaultFaceName());
    face.setPointSize(9);
    return face;
}

StatusLine::StatusLine(QWidget *parent)
    : QWidget(parent)
{
    setFont(captionFont());
    setAutoFillBackground(true);
    setFocusPolicy(Qt::TabFocus);
}

void StatusLine::clear()
{
    m_text.clear();
    shown();
}

void StatusLine::print(const QString &text)
{
    // Printing ends with a line end; only the first line of the box is ever visible.
    m_text += text;
    shown();
}

// A screen reader reads the status bar's name (which also tells it of each change).
void StatusLine::shown()
{
    setAccessibleName(m_text);
    update();
}

void StatusLine::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_text);
}

} // namespace tolva
