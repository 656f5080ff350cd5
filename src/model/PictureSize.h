#pragma once

// A picture's size on the page as a user asks for it: a width in pixels ("320", "320px") or a
// percentage of the picture's own size ("50%"), full-width digits too, as an input method types
// them. The height follows in the picture's proportions.

#include <QSize>
#include <QString>
#include <optional>

namespace tolva {

// The shown size the answer asks for, or nothing when it is no such width (or one beyond
// 1 to kMaxPictureSide pixels).
std::optional<QSize> requestedPictureSize(const QString &answer, QSize natural);

// The answer's text for a shown width, as the prompt offers it.
QString pictureWidthText(QSize shown);

} // namespace tolva
