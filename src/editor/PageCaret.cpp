/*
 * Draws the text edit's caret itself: Qt's caret width is set to zero, and paint fills rect() with
 * whichever of black or white contrasts more with the page's Base colour. The blink timer flips
 * m_on every half of the desktop's flash time. restart runs on each move, text change and focus
 * change; it shows the caret and starts the timer again. refresh repaints both the rectangle
 * painted last and the new one, so a caret that moved leaves no trace.
 */
#include "editor/PageCaret.h"

#include "editor/PagePalette.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QTextEdit>

namespace tolva {

PageCaret::PageCaret(QTextEdit *edit)
    : QObject(edit)
    , m_edit(edit)
{
    edit->setCursorWidth(0); // Qt draws nothing; this caret takes its place
    edit->installEventFilter(this);
    connect(edit, &QTextEdit::cursorPositionChanged, this, &PageCaret::restart);
    connect(edit, &QTextEdit::textChanged, this, &PageCaret::restart);
    connect(&m_blink, &QTimer::timeout, this, [this] {
        m_on = !m_on;
        refresh();
    });
    restart();
}

QRect PageCaret::rect() const
{
    QRect caret = m_edit->cursorRect();
    caret.setWidth(width());
    return caret;
}

int PageCaret::width() const
{
    return std::max(1, m_edit->style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, m_edit));
}

bool PageCaret::shown() const
{
    return m_on && m_edit->hasFocus() && !m_edit->isReadOnly();
}

void PageCaret::paint(QPainter &painter) const
{
    if (!shown())
        return;
    const QColor page = m_edit->palette().color(QPalette::Base);
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    painter.fillRect(rect(), contrastRatio(page, black) >= contrastRatio(page, white) ? black : white);
}

bool PageCaret::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        restart();
    return false;
}

// Each move or change shows the caret at once and starts the blink again, as text editors do.
void PageCaret::restart()
{
    m_on = true;
    // A flash time of zero or less, or an edit without focus, stops the blink and leaves the caret
    // steadily on.
    const int half = QApplication::cursorFlashTime() / 2;
    if (half > 0 && m_edit->hasFocus())
        m_blink.start(half);
    else
        m_blink.stop();
    refresh();
}

void PageCaret::refresh()
{
    QWidget *viewport = m_edit->viewport();
    viewport->update(m_painted.adjusted(-1, -1, 1, 1));
    m_painted = rect();
    viewport->update(m_painted.adjusted(-1, -1, 1, 1));
}

} // namespace tolva
