#pragma once

#include <QString>

class QTranslator;

namespace tolva {

// Qt's own texts (file dialogs, colour chooser, prompt buttons, context menus) in Japanese, to
// match the program's texts whatever the process locale says. Loads qtbase_ja from folder into
// the application; returns the translator installed (owned by the application), or nullptr when
// the file is missing or unreadable, and Qt then speaks English.
QTranslator *installQtTranslation(const QString &folder);

// The same from the folder where Qt keeps its translations; also makes Qt's default locale Japanese.
QTranslator *installQtTranslation();

} // namespace tolva
