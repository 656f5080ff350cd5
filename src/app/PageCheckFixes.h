#pragma once

// What the page check window does with one finding when the user asks: go to its place in the
// text, or put it right. Each fix is one undo step and first makes sure that the place still holds
// what was found there (the text may have been edited since the check).

#include "export/PageCheck.h"

#include <QString>
#include <QTextCursor>

class QWidget;

namespace tolva {

class EditorHost;

// A finding with its place in the text kept up to date as the text is edited.
struct PlacedFinding {
    html::CheckItem item;
    QTextCursor place; // null for a finding about the whole page
};

// The button's words for a fix ("https:// を付ける"); empty for none.
QString fixLabel(html::CheckFix fix);

// Selects the finding's place in the surface and scrolls to it; false when it has none.
bool selectFinding(EditorHost &host, const PlacedFinding &finding);

enum class FixOutcome { Fixed, Cancelled, Changed };

// Applies the finding's fix. Questions (a description, a title) are asked over owner. Changed:
// the place no longer holds what was found, and nothing was done.
FixOutcome applyFix(EditorHost &host, const PlacedFinding &finding, QWidget *owner);

} // namespace tolva
