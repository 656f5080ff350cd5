#include "settings/Settings.h"

#include "text/RegularFile.h"
#include "text/ReplacingFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>

namespace tolva {

namespace {

QString settingKey(const QString &section, const QString &key)
{
    return section + u'/' + key;
}

// Far above the few lines the store holds.
constexpr qint64 kMaxSettingsSize = 1024 * 1024;

using Values = QList<std::pair<QString, QVariant>>;

Values valuesOf(const QSettings &settings)
{
    Values values;
    for (const QString &key : settings.allKeys())
        values.append({key, settings.value(key)});
    return values;
}

} // namespace

FileResult SaveSetting(const QString &app, const QString &section, const QString &key, const QString &value)
{
    return SaveSettings(app, section, {{key, value}});
}

FileResult SaveSettings(const QString &app, const QString &section, const QList<std::pair<QString, QString>> &values)
{
    const QSettings current(QSettings::IniFormat, QSettings::UserScope, app, app);
    const QString path = current.fileName();
    const auto cannotWrite = [&path] { return FileFailure{path, FileFailure::Reason::CannotWrite, QString()}; };
    Values wanted = valuesOf(current);
    for (const auto &[key, value] : values) {
        const QString changed = settingKey(section, key);
        wanted.removeIf([&](const auto &entry) { return entry.first == changed; });
        wanted.append({changed, value});
    }

    // QSettings learns of a failed last write only after its rename (it flushes inside it), so the
    // new file is drafted apart and read back whole before a checked write puts it in place.
    const QTemporaryDir drafts;
    if (!drafts.isValid())
        return cannotWrite();
    const QString draftPath = drafts.filePath(QStringLiteral("draft.ini"));
    {
        QSettings draft(draftPath, QSettings::IniFormat);
        for (const auto &[name, stored] : wanted)
            draft.setValue(name, stored);
        draft.sync();
        if (draft.status() != QSettings::NoError)
            return cannotWrite();
    }
    // Read back from a second file: QSettings answers for a path it has seen from its cache.
    QByteArray bytes;
    const QString checkPath = drafts.filePath(QStringLiteral("check.ini"));
    if (text::readRegularFile(draftPath, kMaxSettingsSize, &bytes).failed() || text::replaceFile(checkPath, bytes).failed())
        return cannotWrite();
    Values drafted = valuesOf(QSettings(checkPath, QSettings::IniFormat));
    const auto byKey = [](const auto &a, const auto &b) { return a.first < b.first; };
    std::sort(wanted.begin(), wanted.end(), byKey);
    std::sort(drafted.begin(), drafted.end(), byKey);
    if (drafted != wanted)
        return cannotWrite();
    if (!QDir().mkpath(QFileInfo(path).path()))
        return cannotWrite();
    return text::replaceFile(path, bytes);
}

QString GetSetting(const QString &app, const QString &section, const QString &key, const QString &defaultValue)
{
    const QSettings settings(QSettings::IniFormat, QSettings::UserScope, app, app);
    return settings.value(settingKey(section, key), defaultValue).toString();
}

} // namespace tolva
