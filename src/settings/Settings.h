#pragma once

// The per-user settings store: application, section and key, as text values.
// Kept in an INI file of the user's (QSettings, organisation and application named by app).

#include "text/FileFailure.h"

#include <QList>
#include <QString>
#include <utility>

namespace tolva {

// A failed write leaves the store as it was.
FileResult SaveSetting(const QString &app, const QString &section, const QString &key, const QString &value);
// Several keys of one section in one write: all of them or none.
FileResult SaveSettings(const QString &app, const QString &section, const QList<std::pair<QString, QString>> &values);
QString GetSetting(const QString &app, const QString &section, const QString &key, const QString &defaultValue);

// The program's settings, in one section.
inline QString settingsApp() { return QStringLiteral("TOLVA"); }
inline QString settingsSection() { return QStringLiteral("SETTING"); }
inline QString baseFontSizeKey() { return QStringLiteral("BASE-FONT-SIZE"); }
// The page type last chosen in the export dialog, offered first the next time.
inline QString htmlTypeKey() { return QStringLiteral("HTML-TYPE"); }
// The folder the last inserted picture came from, where the picture dialog starts.
inline QString pictureFolderKey() { return QStringLiteral("PICTURE-FOLDER"); }

} // namespace tolva
