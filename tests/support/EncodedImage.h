#pragma once

// An image in a file format's bytes (PNG, JPEG, BMP ...), for tests that need real picture data.

#include <QBuffer>
#include <QByteArray>
#include <QImage>

namespace tolva::testing {

inline QByteArray encodedImage(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace tolva::testing
