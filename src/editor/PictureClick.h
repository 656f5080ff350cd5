#pragma once

// Which picture a point of the surface's viewport lies on: a click there selects the picture
// (one character), so that it shows selected and 画像のサイズ, copy and delete act on it.

#include <QPoint>
#include <optional>

class QTextEdit;

namespace tolva {

// The position of the picture under the point, if any.
std::optional<int> pictureAt(const QTextEdit &surface, QPoint viewportPoint);

// Selects the picture under the point; false when there is none.
bool selectPictureAt(QTextEdit &surface, QPoint viewportPoint);

} // namespace tolva
