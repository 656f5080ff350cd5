/*
 * Sorts a link's address into a site typed without its scheme, a file beside the page, or anything
 * else, and tells whether such a file is on disk. siteAddressMeant is asked first, so its answer
 * wins over the scheme and root tests.
 */
#include "export/LinkTarget.h"

#include "model/SiteAddress.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace tolva::html {

LinkTarget linkTarget(QStringView address)
{
    const QStringView trimmed = address.trimmed();
    if (const std::optional<QString> meant = siteAddressMeant(trimmed))
        return {LinkTarget::SiteWithoutScheme, *meant};
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.\\-]*:"));
    if (trimmed.isEmpty() || scheme.match(trimmed).hasMatch() || trimmed.startsWith(u'/')
        || trimmed.startsWith(u'\\'))
        return {};
    // The path ends at the first '#' or '?', whichever comes earlier: "a.htm?x#y" gives "a.htm".
    qsizetype end = trimmed.size();
    for (const QChar stop : {u'#', u'?'}) {
        const qsizetype at = trimmed.indexOf(stop);
        if (at >= 0)
            end = std::min(end, at);
    }
    const QString path = QUrl::fromPercentEncoding(trimmed.first(end).toUtf8());
    if (path.isEmpty())
        return {}; // "#name", "?query": this page
    return {LinkTarget::FileBeside, path};
}

bool fileBesideExists(const QString &folder, const QString &relativePath)
{
    return QFileInfo(QDir(folder), relativePath).exists();
}

} // namespace tolva::html
