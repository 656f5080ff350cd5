/*
 * Builds the page icon by decoding a PNG or JPEG picture, redrawing it scaled onto a fresh
 * transparent image and encoding that as a base64 PNG data: address. isPageIconAddress checks the
 * same prefix and the base64 alphabet on text read back.
 */
#include "model/PageIcon.h"

#include <QBuffer>
#include <algorithm>
#include <QImageWriter>
#include <QPainter>

namespace tolva {

namespace {

constexpr QStringView kPrefix = u"data:image/png;base64,";

bool isBase64(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'+'
        || c == u'/' || c == u'=';
}

} // namespace

std::optional<QString> pageIconOf(const Picture &picture)
{
    if (picture.kind != PictureKind::Png && picture.kind != PictureKind::Jpeg)
        return std::nullopt;
    // Fits within 64 pixels a side without enlarging: 640x480 becomes 64x48, 32x20 stays as it is,
    // and 1000x1 (scaled to 64x0) is kept at least 1 pixel high.
    const QSize size = picture.pixels.scaled(QSize(kPageIconSide, kPageIconSide), Qt::KeepAspectRatio)
                           .boundedTo(picture.pixels)
                           .expandedTo(QSize(1, 1));
    const QImage decoded = decodedPicture(picture, picture.pixels);
    if (decoded.isNull())
        return std::nullopt;
    // Drawn onto a fresh image: text chunks and other metadata of the source stay behind.
    QImage icon(size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    {
        QPainter painter(&icon);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(QPoint(0, 0), size), decoded);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // Compression 9 is the smallest PNG the writer makes, which keeps the address short.
    writer.setCompression(9);
    if (!writer.write(icon))
        return std::nullopt;
    return kPrefix.toString() + QString::fromLatin1(png.toBase64());
}

bool isPageIconAddress(QStringView text)
{
    // The bare prefix with no data after it is refused.
    if (!text.startsWith(kPrefix) || text.size() == kPrefix.size())
        return false;
    const QStringView data = text.sliced(kPrefix.size());
    return std::all_of(data.begin(), data.end(), isBase64);
}

} // namespace tolva
