#pragma once

// What a picture file says besides its pixels. A photo carries where it was taken (GPS), the
// camera's maker, model and serial number, dates, maker notes and a thumbnail of its own (EXIF),
// often XMP and IPTC as well; none of it belongs on a public page. What is kept is what decides
// how the pixels look: the JPEG's JFIF and Adobe segments and its colour profile; the PNG's
// colour chunks (iCCP, sRGB, gAMA, cHRM, cICP), transparency, background, physical size and
// animation.

#include <QByteArray>
#include <optional>

namespace tolva::html {

// The file without its private metadata, or nothing when its structure cannot be followed (the
// caller then writes the file anew from its pixels). Anything after the image's end is dropped
// too: phones append further pictures (depth maps, motion clips) there.
std::optional<QByteArray> jpegWithoutMetadata(const QByteArray &jpeg);
std::optional<QByteArray> pngWithoutMetadata(const QByteArray &png);

} // namespace tolva::html
