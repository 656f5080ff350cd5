#pragma once

#include <QWidget>

class QLabel;
class QTimer;

namespace tolva {

// The splash window: the logo for three seconds, then the main window.
class frmOpening : public QWidget {
    Q_OBJECT

public:
    // documentPath: a document to open once the main window is up (none: a new document).
    explicit frmOpening(QString documentPath = QString(), QWidget *parent = nullptr);

    static constexpr int kShowMilliseconds = 3000;

signals:
    // The tick has closed the splash and opened the main window.
    void mainWindowOpened(QWidget *mainWindow);

private:
    void Timer1_Timer();

    QString m_documentPath;
    QLabel *Image1;
    QTimer *Timer1;
};

} // namespace tolva
