#pragma once

// The open dialog's side bar: the computer, home, Documents and the recovery folder. Qt's side bar
// names a place by its folder's name and offers no label of its own, so the recovery folder is
// listed through a link beside it that bears the Japanese name.

#include <QList>
#include <QString>
#include <QUrl>

namespace tolva {

QString recoveryPlaceName();
// The link (made when missing); the folder itself when no link can be made there.
QString recoveryPlace();
QList<QUrl> openSidebarUrls();

} // namespace tolva
