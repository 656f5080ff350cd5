#include "settings/Settings.h"

#include <QSettings>

namespace tolva {

namespace {
QString settingKey(const QString &section, const QString &key)
{
    return section + u'/' + key;
}
}

void SaveSetting(const QString &app, const QString &section, const QString &key, const QString &value)
{
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, app, app);
    settings.setValue(settingKey(section, key), value);
    settings.sync();
}

QString GetSetting(const QString &app, const QString &section, const QString &key, const QString &defaultValue)
{
    const QSettings settings(QSettings::IniFormat, QSettings::UserScope, app, app);
    return settings.value(settingKey(section, key), defaultValue).toString();
}

} // namespace tolva
