#include "model/PictureCheck.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

namespace tolva {

namespace {

// What Qt's reader may allocate for one picture (its own default), in bytes of 32-bit pixels.
qint64 decodedBytes(QSize pixels)
{
    return qint64(pixels.width()) * pixels.height() * 4;
}

bool readerDecodes(const QByteArray &bytes, QSize scaled = {})
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (scaled.isValid())
        reader.setScaledSize(scaled);
    return !reader.read().isNull();
}

// Every chunk whole, from the signature to IEND, with image data before it: what a file cut
// short or padded with other bytes lacks.
bool pngChunksComplete(const QByteArray &bytes)
{
    qsizetype at = 8;
    bool data = false;
    while (at + 12 <= bytes.size()) {
        const quint32 length = qFromBigEndian<quint32>(bytes.constData() + at);
        const QByteArrayView type(bytes.constData() + at + 4, 4);
        if (length > quint32(bytes.size() - at - 12))
            return false;
        if (type == "IDAT")
            data = data || length > 0;
        if (type == "IEND")
            return data;
        at += 12 + qsizetype(length);
    }
    return false;
}

// Coded data never holds 0xFF 0xD9 (a 0xFF in it is followed by 0x00 or a restart marker), so the
// last scan ends at the end-of-image marker exactly when the picture is whole.
bool jpegEnded(const QByteArray &bytes)
{
    return bytes.lastIndexOf("\xFF\xD9") > bytes.lastIndexOf("\xFF\xDA");
}

} // namespace

bool decodesWhole(const QByteArray &bytes, PictureKind kind, QSize pixels)
{
    switch (kind) {
    case PictureKind::Png:
        if (decodedBytes(pixels) > qint64(QImageReader::allocationLimit()) * 1024 * 1024)
            return pngChunksComplete(bytes);
        return pngChunksComplete(bytes) && readerDecodes(bytes);
    case PictureKind::Jpeg: {
        // An eighth of each side is what the decoder gives without scaling afterwards.
        const QSize scaled((pixels.width() + 7) / 8, (pixels.height() + 7) / 8);
        return jpegEnded(bytes) && readerDecodes(bytes, scaled);
    }
    case PictureKind::Wmf:
    case PictureKind::Emf:
        break;
    }
    return true;
}

} // namespace tolva
