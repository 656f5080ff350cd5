#pragma once

#include "app/StripTable.h"

#include <QWidget>

namespace tolva {

// One toolbar strip: a picture of equal-width buttons. It reports pointer moves and presses of any
// mouse button as the button index under the pointer; nothing else. A press of the right button or
// with Shift held (Shift+Space or Shift+Enter from the keyboard) comes as AlternateDown, which runs
// a button's second command where it has one and its command otherwise. From the keyboard (focus given
// by the window) the arrows pick a button, shown with a focus frame, and Space or Enter presses it.
class ToolStrip : public QWidget {
    Q_OBJECT

public:
    explicit ToolStrip(Strip strip, QWidget *parent = nullptr);

    Strip strip() const { return m_info.strip; }
    int indexAt(double xPixels) const;
    QRect buttonRect(int buttonIndex) const;

    // The button the keyboard is on, and a press of it that runs what a mouse press runs.
    int currentIndex() const { return m_current; }
    void press(int buttonIndex);

signals:
    void MouseMove(int buttonIndex);
    void MouseDown(int buttonIndex);
    void AlternateDown(int buttonIndex);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void setCurrent(int buttonIndex);
    void reportFocusedButton();

    StripInfo m_info;
    int m_current = 0;
};

} // namespace tolva
