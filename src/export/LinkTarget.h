#pragma once

// Where a link's address leads, as the page check needs to know it: to a file that must stand
// beside the page (a relative address), to a site typed without its scheme, or elsewhere (a site,
// a mail address, a place on this page, the host's root), which cannot be looked at from here.

#include <QString>
#include <QStringView>

namespace tolva::html {

struct LinkTarget {
    enum Kind { Elsewhere, SiteWithoutScheme, FileBeside } kind = Elsewhere;
    // SiteWithoutScheme: the address meant ("https://www.example.org"); FileBeside: the file's
    // path relative to the page, decoded, without the place ("#...") or query ("?...").
    QString value;
};

LinkTarget linkTarget(QStringView address);

// Whether the file a FileBeside target names is there, in folder.
bool fileBesideExists(const QString &folder, const QString &relativePath);

} // namespace tolva::html
