#pragma once

// The page's icon (the small picture a browser shows on the page's tab): kept in the document as
// a data: address of a small PNG, so the document carries it as it carries its pictures and the
// page needs no file for it that could go missing on the host.

#include "model/Picture.h"

#include <QString>
#include <QStringView>
#include <optional>

namespace tolva {

// The icon's largest side in pixels: sharp at a tab's 16 to 32 CSS pixels on a dense screen.
inline constexpr int kPageIconSide = 64;

// The icon made from a picture: decoded, made to fit kPageIconSide (never enlarged), written as
// a PNG from its pixels alone (no metadata), as a data: address. Nothing when the picture cannot
// be decoded (a metafile, damaged data).
std::optional<QString> pageIconOf(const Picture &picture);

// Whether text is such an address: "data:image/png;base64," and base64 only. Anything else read
// from a file is dropped, so nothing but a picture ever reaches the page's head.
bool isPageIconAddress(QStringView text);

} // namespace tolva
