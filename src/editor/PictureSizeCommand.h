#pragma once

// 画像のサイズ: for the picture the selection holds (one click on a picture selects it), the
// program's text prompt asks for its width on the page, in pixels or as a percentage of the
// picture's own size, the height following in proportion; then for its description. The new size
// and description go in as one undo step. Cancel at either step changes nothing; an answer that is
// no width is refused with a message.

class QTextEdit;

#include <optional>

namespace tolva {

class EditorHost;

// The position of the picture the surface's selection is exactly, if it is one.
std::optional<int> selectedPicture(const QTextEdit &surface);

void resizeSelectedPicture(EditorHost &host);

} // namespace tolva
