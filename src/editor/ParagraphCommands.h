#pragma once

// The commands on what a paragraph is: heading or body text, list item or not, and the item's
// level. Each acts on every paragraph the selection touches (the caret's with none) as one undo
// step, through the paragraph record (model/ParagraphAttributes.h).

#include "model/ParagraphAttributes.h"

namespace tolva {

class EditorHost;

// Body text, then heading 1, 2, 3 and body text again, from what the first paragraph is.
void stepHeading(EditorHost &host);
// 0 is body text.
void setHeading(EditorHost &host, int level);
// Takes the paragraphs out of a list of that kind where all of them are in one, else makes them
// items of that kind (at their level, or the first).
void toggleList(EditorHost &host, ListKind list);
// One level deeper (up to the third) or shallower (down to the first) for the list items.
void changeListLevel(EditorHost &host, int step);

// The help text of the heading button.
inline constexpr const char16_t *kHeadingHelp = u"見出し：選択されている行を 見出し1→見出し2→見出し3→本文 の順に切り替えます";

} // namespace tolva
