#pragma once

#include "app/StripTable.h"

#include <QWidget>

namespace tolva {

// One toolbar strip: a picture of equal-width buttons. It reports pointer moves and presses of any
// mouse button as the button index under the pointer; nothing else.
class ToolStrip : public QWidget {
    Q_OBJECT

public:
    explicit ToolStrip(Strip strip, QWidget *parent = nullptr);

    Strip strip() const { return m_info.strip; }
    int indexAt(double xPixels) const;

signals:
    void MouseMove(int buttonIndex);
    void MouseDown(int buttonIndex);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    StripInfo m_info;
};

} // namespace tolva
