/*
 * Turns SIGTERM, SIGHUP and SIGINT into an orderly close. The handler only writes the signal
 * number as one byte to a socket pair. A QSocketNotifier on the other end wakes the event loop,
 * readSignals emits received for each byte, and that calls closeProgram.
 */
#include "app/SignalClose.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace tolva {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};
// Shared by every SignalClose; made once and left at -1 when socketpair fails.
int g_pair[2] = {-1, -1};

extern "C" void writeSignalNumber(int number)
{
    // errno is restored because the handler can interrupt code about to read it. The non-blocking
    // write drops the byte rather than block when the buffer is full.
    const int saved = errno;
    const char byte = char(number);
    [[maybe_unused]] const ssize_t written = ::write(g_pair[1], &byte, 1);
    errno = saved;
}

} // namespace

SignalClose::SignalClose(QObject *parent)
    : QObject(parent)
{
    if (g_pair[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_pair) != 0) {
        g_pair[0] = g_pair[1] = -1;
        return; // the signals keep their default: the copy kept while typing is what remains
    }
    m_notifier = new QSocketNotifier(g_pair[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SignalClose::readSignals);
    connect(this, &SignalClose::received, this, [] { closeProgram(); });

    struct sigaction action = {};
    action.sa_handler = writeSignalNumber;
    sigemptyset(&action.sa_mask);
    // SA_RESTART resumes system calls these signals interrupt instead of failing them.
    action.sa_flags = SA_RESTART;
    for (int number : kSignals)
        ::sigaction(number, &action, nullptr);
}

SignalClose::~SignalClose()
{
    // Without a notifier the handlers were never installed, so there is nothing to restore.
    if (!m_notifier)
        return;
    for (int number : kSignals)
        std::signal(number, SIG_DFL);
}

void SignalClose::readSignals()
{
    char bytes[16];
    ssize_t count;
    // Drains the non-blocking socket until a read returns nothing.
    while ((count = ::read(g_pair[0], bytes, sizeof bytes)) > 0) {
        for (ssize_t i = 0; i < count; ++i)
            emit received(bytes[i]);
    }
}

void closeProgram()
{
    // A modal dialog runs its own loop, so it is closed first and the close is retried on the next
    // turn until none is open.
    if (QWidget *modal = QApplication::activeModalWidget()) {
        modal->close();
        QTimer::singleShot(0, qApp, &closeProgram);
        return;
    }
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}

} // namespace tolva
