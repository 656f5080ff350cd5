#include "app/ToolStrip.h"

#include "app/StripPictures.h"

#include <QAccessible>
#include <QKeyEvent>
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
    // A click must leave the focus (and the selection's highlight) in the surface; the window's
    // F6 gives the strip the focus.
    setFocusPolicy(Qt::NoFocus);
}

int ToolStrip::indexAt(double xPixels) const
{
    return buttonIndex(pixelColumn(xPixels), m_info.buttonWidth);
}

QRect ToolStrip::buttonRect(int index) const
{
    return {index * m_info.buttonWidth, 0, m_info.buttonWidth, m_info.buttonWidth};
}

void ToolStrip::press(int index)
{
    emit MouseDown(index);
}

void ToolStrip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintStrip(painter, m_info.strip);
    if (hasFocus()) {
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.drawRect(buttonRect(m_current).adjusted(2, 2, -3, -3));
    }
}

void ToolStrip::mouseMoveEvent(QMouseEvent *event)
{
    emit MouseMove(indexAt(event->position().x()));
}

void ToolStrip::mousePressEvent(QMouseEvent *event)
{
    const int index = indexAt(event->position().x());
    if (event->button() == Qt::RightButton || event->modifiers().testFlag(Qt::ShiftModifier))
        emit AlternateDown(index);
    else
        emit MouseDown(index);
}

void ToolStrip::keyPressEvent(QKeyEvent *event)
{
    const int count = int(buttonsOf(m_info.strip).size());
    if (count == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up: setCurrent((m_current + count - 1) % count); break;
    case Qt::Key_Right:
    case Qt::Key_Down: setCurrent((m_current + 1) % count); break;
    case Qt::Key_Home: setCurrent(0); break;
    case Qt::Key_End: setCurrent(count - 1); break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (event->modifiers().testFlag(Qt::ShiftModifier))
            emit AlternateDown(m_current);
        else
            press(m_current);
        break;
    case Qt::Key_Escape: window()->setFocus(Qt::OtherFocusReason); break; // the window's proxy: the surface
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

void ToolStrip::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
    emit MouseMove(m_current);
    // Qt reports the strip itself as focused once the focus has moved, after this handler, which
    // would leave a screen reader saying only "tool bar": the button's report comes after it.
    QMetaObject::invokeMethod(this, [this] { if (hasFocus()) reportFocusedButton(); }, Qt::QueuedConnection);
}

void ToolStrip::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

// The status line shows the button's help as for the pointer, and a screen reader follows the
// button as the focused one.
void ToolStrip::setCurrent(int index)
{
    m_current = index;
    update();
    emit MouseMove(index);
    reportFocusedButton();
}

void ToolStrip::reportFocusedButton()
{
    if (QAccessible::isActive()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(m_current);
        QAccessible::updateAccessibility(&focus);
    }
}

} // namespace tolva
