#pragma once

// The page's copy of a picture, made for the web from the picture the document keeps (which stays
// as it was given, so a later resize loses nothing): turned as shown, so no orientation tag is
// needed; at most twice its shown size, crisp on high-density screens; and without private
// metadata (PictureMetadata.h). A picture no larger than that is its own bytes without the
// metadata; a larger one is decoded at the page's size (Qt's reader decodes JPEG at 1/2, 1/4, 1/8
// directly) and written anew (JPEG at quality 85, progressive; PNG at the highest compression),
// which is taken only when it is smaller.

#include "model/Picture.h"

#include <QByteArray>
#include <QSize>
#include <optional>
#include <vector>

namespace tolva::html {

// The page copy's pixel size: the natural size, or within twice the shown size when larger. A
// JPEG takes the size libjpeg decodes at directly (1/2, 1/4 or 1/8, rounded up), the largest one
// within twice the shown size, which is never below the shown size; past 1/8 it is scaled on.
QSize pageCopySize(QSize pixels, QSize shown, PictureKind kind);

// The bytes of the page's file for the picture (never empty).
QByteArray webPictureBytes(const Picture &picture);

// The most the page's copy of the picture can weigh, learnt without decoding it: its stored bytes
// without their metadata, which a copy made anew replaces only when smaller. Nothing where that
// does not hold (a metafile, a picture turned by its tag, one whose structure is not followed).
std::optional<qsizetype> webPictureSizeBound(const Picture &picture);

// webPictureBytes of every picture, in order, on as many threads as the machine has cores.
std::vector<QByteArray> webPictureFiles(const std::vector<Picture> &pictures);

} // namespace tolva::html
