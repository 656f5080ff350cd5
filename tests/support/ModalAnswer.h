#pragma once

// Answers the next modal dialog of type T from a timer once the dialog runs its own event loop.
// If none shows in time, the test fails and whatever modal window is up gets closed, so a broken
// test ends instead of waiting for a user.

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace tolva::testing {

template <typename T>
class ModalAnswer {
public:
    explicit ModalAnswer(std::function<void(T *)> answer, int timeoutMs = 10000)
        : m_answer(std::move(answer))
        , m_deadline(timeoutMs)
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { poll(); });
        m_timer.start();
    }

    bool answered() const { return m_answered; }

private:
    void poll()
    {
        // A dialog just answered can still be the active modal widget until it is gone: only a
        // shown one is the next.
        T *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible()) {
            m_timer.stop();
            m_answered = true;
            m_answer(dialog);
            return;
        }
        if (m_deadline.hasExpired()) {
            m_timer.stop();
            ADD_FAILURE() << "no modal dialog of the expected kind appeared";
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        }
    }

    std::function<void(T *)> m_answer;
    QDeadlineTimer m_deadline;
    QTimer m_timer;
    bool m_answered = false;
};

} // namespace tolva::testing
