#pragma once

// At start, once the main window is up: the newest copy left by a session that ended uncleanly is
// offered; はい opens it as Open would, いいえ leaves it in the recovery folder. Either way it is
// offered once; a start that ends before the answer offers it again.

#include <QString>

namespace tolva {

class EditorHost;

QString recoveryOfferMessage(const QString &copyPath);
// Returns whether a copy was offered.
bool offerRecoveryCopy(EditorHost &host);

} // namespace tolva
