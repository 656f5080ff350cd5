#pragma once

// At start, once the main window is up: the newest copy left by a session that ended uncleanly, or
// marked by a normal end that dropped unsaved work (the window's close, New or Open), is offered;
// はい opens it as Open would, いいえ leaves it in the recovery folder. Either way it is offered
// once, with every other copy found with it; a start that ends before the answer offers them again.

#include "document/CopyMarks.h"

#include <QString>

namespace tolva {

class EditorHost;

// others: how many more copies were found with it (they stay in the folder).
QString recoveryOfferMessage(const QString &copyPath, document::CopyLeft how = document::CopyLeft::UncleanEnd,
                             qsizetype others = 0);
// Returns whether a copy was offered.
bool offerRecoveryCopy(EditorHost &host);

} // namespace tolva
