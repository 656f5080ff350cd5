/*
 * Reads and writes the single publish target in the settings section PUBLISH, and holds the
 * conversions the rest of the publish code shares. These cover protocol and page-type names to and
 * from their stored text, each protocol's default port, the completeness test and the page's file
 * name on the site. Every stored value is trimmed on reading, and unknown or malformed values fall
 * back to defaults rather than failing. Saving and loading give back the same fields, except that
 * Folder stores no port.
 */
#include "publish/PublishSettings.h"

#include "settings/Settings.h"

#include <QFileInfo>

namespace tolva::publish {

namespace {

QString section() { return QStringLiteral("PUBLISH"); }

QString stored(const char *key)
{
    // A missing key reads as an empty string, so every field below gets a defined value even on a
    // first run.
    return GetSetting(settingsApp(), section(), QString::fromLatin1(key), QString()).trimmed();
}

QString typeName(html::PageType type)
{
    return type == html::PageType::ShiftJis ? QStringLiteral("shift_jis") : QStringLiteral("utf-8");
}

html::PageType typeNamed(const QString &name)
{
    // Case, hyphens and underscores are ignored, so "Shift_JIS", "shift-jis" and "SJIS" all fold
    // to shiftjis or sjis. Anything else, empty included, means UTF-8.
    const QString folded = name.toLower().remove(u'-').remove(u'_');
    return folded == u"shiftjis" || folded == u"sjis" ? html::PageType::ShiftJis : html::PageType::Utf8;
}

} // namespace

QString protocolName(PublishProtocol protocol)
{
    switch (protocol) {
    case PublishProtocol::Sftp: return QStringLiteral("sftp");
    case PublishProtocol::Ftps: return QStringLiteral("ftps");
    case PublishProtocol::Ftp: return QStringLiteral("ftp");
    case PublishProtocol::Folder: return QStringLiteral("folder");
    }
    // Reached only for a value outside the enumerators; it still returns a name that protocolNamed
    // reads back.
    return QStringLiteral("sftp");
}

std::optional<PublishProtocol> protocolNamed(const QString &name)
{
    for (PublishProtocol protocol : {PublishProtocol::Sftp, PublishProtocol::Ftps, PublishProtocol::Ftp, PublishProtocol::Folder}) {
        // Compared case-insensitively with the names protocolName writes, so "SFTP" in a
        // hand-written file reads as Sftp. Empty or unknown names give nullopt.
        if (name.compare(protocolName(protocol), Qt::CaseInsensitive) == 0)
            return protocol;
    }
    return std::nullopt;
}

int defaultPort(PublishProtocol protocol)
{
    switch (protocol) {
    case PublishProtocol::Sftp: return 22;
    case PublishProtocol::Ftps:
    case PublishProtocol::Ftp: return 21;
    // Folder has no port; isComplete does not look at the port for Folder.
    case PublishProtocol::Folder: return 0;
    }
    return 0;
}

PublishSettings loadPublishSettings()
{
    PublishSettings settings;
    // An unknown protocol name reads as the safest one; isComplete still wants its host and user.
    settings.protocol = protocolNamed(stored("PROTOCOL")).value_or(PublishProtocol::Sftp);
    settings.host = stored("HOST");
    bool isNumber = false;
    const int port = stored("PORT").toInt(&isNumber);
    // A non-number, zero, negative or too-large port falls back to the default: PORT "abc" with
    // PROTOCOL ftps gives 21.
    settings.port = isNumber && port > 0 && port < 65536 ? port : defaultPort(settings.protocol);
    settings.user = stored("USER");
    settings.folder = stored("FOLDER");
    settings.name = stored("NAME");
    settings.address = stored("ADDRESS");
    settings.type = typeNamed(stored("TYPE"));
    settings.keyPath = stored("KEY");
    return settings;
}

FileResult savePublishSettings(const PublishSettings &settings)
{
    // Folder, or a port of 0, is saved as an empty PORT, which loading turns back into the
    // protocol's default.
    const bool hasPort = settings.protocol != PublishProtocol::Folder && settings.port > 0;
    return SaveSettings(settingsApp(), section(),
                        {{QStringLiteral("PROTOCOL"), protocolName(settings.protocol)},
                         {QStringLiteral("HOST"), settings.host},
                         {QStringLiteral("PORT"), hasPort ? QString::number(settings.port) : QString()},
                         {QStringLiteral("USER"), settings.user},
                         {QStringLiteral("FOLDER"), settings.folder},
                         {QStringLiteral("NAME"), settings.name},
                         {QStringLiteral("ADDRESS"), settings.address},
                         {QStringLiteral("TYPE"), typeName(settings.type)},
                         {QStringLiteral("KEY"), settings.keyPath}});
}

bool isComplete(const PublishSettings &settings)
{
    if (settings.protocol == PublishProtocol::Folder)
        return !settings.folder.isEmpty();
    // For network protocols an empty folder is allowed. The port range is checked again because
    // the argument need not come from loadPublishSettings.
    return !settings.host.isEmpty() && !settings.user.isEmpty() && settings.port > 0 && settings.port < 65536;
}

QString remotePageName(const PublishSettings &settings)
{
    const QString name = settings.name.isEmpty() ? QStringLiteral("index.html") : settings.name;
    // pageTargetPath adds the type's ending where needed. Only the file name is kept, so a NAME
    // such as "a/b" keeps just its last part.
    return QFileInfo(html::pageTargetPath(settings.type, name)).fileName();
}

} // namespace tolva::publish
