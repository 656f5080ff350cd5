#include "app/frmOpening.h"

#include "app/AfterFirstPaint.h"
#include "app/DocumentCommands.h"
#include "app/RecoveryOffer.h"
#include "app/StripPictures.h"
#include "app/frmMain.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

namespace tolva {

frmOpening::frmOpening(QString documentPath, QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
    , m_documentPath(std::move(documentPath))
    , Image1(new QLabel(this))
    , Timer1(new QTimer(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(248, 135);
    Image1->setGeometry(4, 4, 240, 127);
    Image1->setPixmap(logoPicture());
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    Timer1->setTimerType(Qt::PreciseTimer); // a coarse timer may tick a few percent early
    Timer1->setSingleShot(true);
    Timer1->setInterval(kShowMilliseconds);
    connect(Timer1, &QTimer::timeout, this, &frmOpening::Timer1_Timer);
    Timer1->start();
}

void frmOpening::Timer1_Timer()
{
    // The main window opens in the same step, so closing the splash does not end the program.
    const QString documentPath = m_documentPath; // the splash goes with close()
    auto *main = new frmMain;
    close();
    main->showMaximized();
    main->activateWindow();
    emit mainWindowOpened(main);
    afterFirstPaint(main, [main, documentPath] {
        if (!documentPath.isEmpty())
            OpenGivenDocument(*main, documentPath);
        offerRecoveryCopy(*main);
    });
}

} // namespace tolva
