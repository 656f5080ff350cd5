/*
 * Runs an action once, after a window's first paint or, failing that, after a second. A FirstPaint
 * object parented to the window watches the window's events and a timer, and whichever comes first
 * runs the action.
 */
#include "app/AfterFirstPaint.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace tolva {

namespace {

constexpr int kLatestMilliseconds = 1000;

class FirstPaint : public QObject {
public:
    FirstPaint(QWidget *window, std::function<void()> action)
        : QObject(window)
        , m_action(std::move(action))
    {
        window->installEventFilter(this);
        QTimer::singleShot(kLatestMilliseconds, this, &FirstPaint::run);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // After the paint: the event loop's next turn, when the picture is on the screen.
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, this, &FirstPaint::run);
        return false;
    }

private:
    void run()
    {
        if (!m_action)
            return;
        // The action is emptied before the call, so later paints and the fallback timer find
        // nothing to run; deleteLater lets the action finish first.
        auto action = std::exchange(m_action, {});
        deleteLater();
        action();
    }

    std::function<void()> m_action;
};

} // namespace

void afterFirstPaint(QWidget *window, std::function<void()> action)
{
    new FirstPaint(window, std::move(action));
}

} // namespace tolva
