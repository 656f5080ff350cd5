/*
 * Turns Qt's family list into the names the font list shows. It strips a trailing "[foundry]" and
 * drops names left empty. It then sorts without case, with a case-sensitive tie-break, so that
 * duplicates sit side by side and std::unique keeps one of each.
 */
#include "editor/FontFamilies.h"

#include <QFontDatabase>
#include <QRegularExpression>
#include <algorithm>

namespace tolva {

QStringList plainFamilyNames(const QStringList &families)
{
    // Whitespace, then one bracketed part with no brackets inside it, at the very end: "Sans
    // [Foo]" becomes "Sans".
    static const QRegularExpression foundry(QStringLiteral("\\s*\\[[^\\[\\]]*\\]$"));
    QStringList names;
    names.reserve(families.size());
    for (const QString &family : families) {
        QString name = family;
        name.remove(foundry);
        if (!name.isEmpty())
            names.append(name);
    }
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        // Names equal without case are ordered by code point, so "Arial" comes before "arial", and
        // both stay, since unique only drops exact repeats.
        return order != 0 ? order < 0 : a < b;
    });
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

QStringList installedFamilyNames()
{
    return plainFamilyNames(QFontDatabase::families());
}

} // namespace tolva
