#pragma once

// SIGTERM (logout, shutdown), SIGHUP (the terminal goes) and SIGINT end the program through its
// normal close, so the main window keeps its recovery copy first. The handler only writes the
// signal's number to a socket pair; the event loop reads it and closes the windows.

#include <QObject>

class QSocketNotifier;

namespace tolva {

class SignalClose : public QObject {
    Q_OBJECT

public:
    // Installs the handlers (one object at a time); they are put back to the defaults when it goes.
    explicit SignalClose(QObject *parent = nullptr);
    ~SignalClose() override;

signals:
    void received(int signalNumber);

private:
    void readSignals();

    QSocketNotifier *m_notifier = nullptr;
};

// Closes every window as the user would, once no dialog's own loop runs any more: a window
// deleted under a modal dialog would take the dialog and the command that opened it along.
void closeProgram();

} // namespace tolva
