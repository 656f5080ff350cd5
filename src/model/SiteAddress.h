#pragma once

// An address typed as a site's name without its scheme ("www.example.org/page") is, as a link,
// a relative address: the page next to ours named "www.example.org", a 404 on any host. What the
// user meant is the site.

#include <QString>
#include <QStringView>
#include <optional>

namespace tolva {

// "https://" and the address when it starts with "www." (any letter case) and names no scheme;
// nothing otherwise.
std::optional<QString> siteAddressMeant(QStringView address);

// "https://www.example.org のことですか?"
QString siteAddressQuestion(const QString &meant);

} // namespace tolva
