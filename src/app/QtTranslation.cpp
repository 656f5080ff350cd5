/*
 * Loads Qt's Japanese qtbase translation and installs it in the application.
 */
#include "app/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tolva {

QTranslator *installQtTranslation(const QString &folder)
{
    // Parented to the application so it lives as long as the application does; deleted at once if
    // loading or installing fails.
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_ja"), folder) || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

QTranslator *installQtTranslation()
{
    // Numbers and dates in Qt's dialogs follow the default locale.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    return installQtTranslation(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

} // namespace tolva
