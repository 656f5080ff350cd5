#include "app/QtTranslation.h"
#include "app/StripPictures.h"
#include "app/frmOpening.h"
#include "version.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tolva Beginner"));
    QApplication::setApplicationVersion(QString::fromLatin1(tolva::version::text));
    QApplication::setDesktopFileName(QStringLiteral("tolva"));
    QApplication::setWindowIcon(tolva::programIcon());
    tolva::installQtTranslation();

    auto *splash = new tolva::frmOpening;
    splash->show();
    return app.exec();
}
