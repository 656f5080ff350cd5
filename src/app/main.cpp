/*
 * Starts the Qt application: names it, sets its icon and translation, and shows the splash window
 * with the document path from the first argument, then runs the event loop.
 */
#include "app/QtTranslation.h"
#include "app/SignalClose.h"
#include "app/StripPictures.h"
#include "app/frmOpening.h"
#include "version.h"

#include <QApplication>
#include <QFileInfo>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tolva Beginner"));
    QApplication::setApplicationVersion(QString::fromLatin1(tolva::version::text));
    QApplication::setDesktopFileName(QStringLiteral("tolva"));
    QApplication::setWindowIcon(tolva::programIcon());
    tolva::installQtTranslation();
    // Lives until main returns, so it spans the whole event loop.
    const tolva::SignalClose signalClose;

    // `tolva PATH` opens a document; the path is taken before start-up moves the current directory.
    const QStringList args = QApplication::arguments();
    // An empty first argument counts as none; a relative path is made absolute against the
    // directory the program started in.
    const QString documentPath = args.size() > 1 && !args.at(1).isEmpty() ? QFileInfo(args.at(1)).absoluteFilePath() : QString();
    auto *splash = new tolva::frmOpening(documentPath);
    splash->show();
    return app.exec();
}
