#pragma once

#include <QObject>
#include <QRect>
#include <QTimer>

class QPainter;
class QTextEdit;

namespace tolva {

// The surface's caret, drawn in black or white, whichever stands out from the page. Qt's own caret
// inverts the pixels under it, which leaves it invisible on a mid-grey page; this one replaces it
// and blinks at the desktop's rate.
class PageCaret : public QObject {
public:
    explicit PageCaret(QTextEdit *edit);

    // Called at the end of the surface's paint, on its viewport.
    void paint(QPainter &painter) const;
    bool shown() const;
    QRect rect() const;
    int width() const; // the desktop's caret width, at least one pixel

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void restart();
    void refresh();

    QTextEdit *m_edit;
    QTimer m_blink;
    bool m_on = true;
    QRect m_painted;
};

} // namespace tolva
