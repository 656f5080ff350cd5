#pragma once

// Whether a picture's bytes decode to the end. A header alone may describe a picture whose data is
// cut short or damaged (a PNG cut in half on the clipboard, in a rich text file): such a picture
// would be published broken, so it is refused before it enters the document.

#include "model/Picture.h"

#include <QByteArray>
#include <QSize>

namespace tolva {

// PNG: decoded whole; one too large to decode within the reader's memory limit is checked chunk
// by chunk to its end instead. JPEG: decoded (scaled down, which reads every coded byte) and
// ended by its end-of-image marker. Other kinds are not checked here.
bool decodesWhole(const QByteArray &bytes, PictureKind kind, QSize pixels);

} // namespace tolva
