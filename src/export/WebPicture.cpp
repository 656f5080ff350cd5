/*
 * Makes the bytes of the page's picture files. pageCopySize picks the pixel size of the copy.
 * webPictureBytes strips the stored bytes of metadata, re-encodes at that size when needed, and
 * keeps the smaller acceptable result. webPictureSizeBound gives the stripped size without
 * decoding. webPictureFiles runs webPictureBytes over all pictures on several threads.
 */
#include "export/WebPicture.h"

#include "export/PagePictures.h"
#include "export/PictureMetadata.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>

namespace tolva::html {

namespace {

constexpr int kJpegQuality = 85;

// Every kind other than JPEG goes through the PNG stripper; metafile output is passed as PNG
// explicitly.
std::optional<QByteArray> withoutMetadata(const QByteArray &bytes, PictureKind kind)
{
    return kind == PictureKind::Jpeg ? jpegWithoutMetadata(bytes) : pngWithoutMetadata(bytes);
}

// A JPEG whose orientation tag turns or mirrors it: the tag goes with the metadata, so the pixels
// are turned instead.
bool turnedByTag(const Picture &picture)
{
    if (picture.kind != PictureKind::Jpeg)
        return false;
    // Only the header is read to learn the orientation transformation; no pixels are decoded.
    QBuffer buffer;
    buffer.setData(picture.bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return reader.transformation() != QImageIOHandler::TransformationNone;
}

// The image written as a file of the kind, without the texts Qt's writers carry over from the
// file it was read from. Empty when it cannot be written.
QByteArray encoded(const QImage &image, PictureKind kind)
{
    if (image.isNull())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, kind == PictureKind::Jpeg ? "jpeg" : "png");
    if (kind == PictureKind::Jpeg) {
        writer.setQuality(kJpegQuality);
        writer.setProgressiveScanWrite(true);
        writer.setOptimizedWrite(true);
    } else {
        writer.setCompression(9);
    }
    if (!writer.write(image))
        return {};
    // Qt's writer output is stripped like any stored file; if the stripper cannot follow it, the
    // result is empty and counts as not written.
    return withoutMetadata(bytes, kind).value_or(QByteArray());
}

} // namespace

QSize pageCopySize(QSize pixels, QSize shown, PictureKind kind)
{
    if (pixels.isEmpty() || shown.isEmpty())
        return pixels;
    // Example: 4000x3000 shown at 500x375 gives a limit of 1000x750. For a JPEG, 1/2 (2000x1500)
    // is too large and 1/4 (1000x750) fits. Other kinds are scaled straight to 1000x750.
    const QSize limit = shown * 2;
    const auto within = [limit](QSize size) { return size.width() <= limit.width() && size.height() <= limit.height(); };
    if (within(pixels))
        return pixels;
    if (kind == PictureKind::Jpeg) {
        for (const int scale : {2, 4, 8}) {
            // Division rounds up, so 4001 wide at 1/4 is 1001.
            const QSize decoded((pixels.width() + scale - 1) / scale, (pixels.height() + scale - 1) / scale);
            if (within(decoded))
                return decoded;
        }
    }
    // expandedTo keeps a very thin picture from scaling to a zero side.
    return pixels.scaled(limit, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

QByteArray webPictureBytes(const Picture &picture)
{
    if (picture.kind == PictureKind::Wmf || picture.kind == PictureKind::Emf)
        return withoutMetadata(pictureFileBytes(picture), PictureKind::Png).value_or(QByteArray());
    const QSize size = pageCopySize(picture.pixels, picture.shown, picture.kind);
    const bool turned = turnedByTag(picture);
    const std::optional<QByteArray> kept = withoutMetadata(picture.bytes, picture.kind);
    // The stripped original is used as is when it needs neither turning nor shrinking.
    if (kept && !turned && size == picture.pixels)
        return *kept;
    const QByteArray made = encoded(decodedPicture(picture, size), picture.kind);
    // A new file wins when there is no stripped original, when the original must be turned, or
    // when the new file is smaller.
    if (!made.isEmpty() && (!kept || turned || made.size() < kept->size()))
        return made;
    if (kept)
        return *kept;
    // Neither followed nor decoded: what the editor shows for it (a placeholder box).
    return encoded(pictureImage(picture, picture.shown), picture.kind);
}

std::optional<qsizetype> webPictureSizeBound(const Picture &picture)
{
    // No bound here, because these copies are always or possibly made anew and may be larger than
    // the stored bytes.
    if (picture.kind == PictureKind::Wmf || picture.kind == PictureKind::Emf || turnedByTag(picture))
        return std::nullopt;
    const std::optional<QByteArray> kept = withoutMetadata(picture.bytes, picture.kind);
    if (!kept)
        return std::nullopt;
    return kept->size();
}

std::vector<QByteArray> webPictureFiles(const std::vector<Picture> &pictures)
{
    std::vector<QByteArray> files(pictures.size());
    std::atomic<size_t> next{0};
    // Each thread claims the next index by an atomic increment, so every slot of files is written
    // by exactly one thread.
    const auto work = [&] {
        for (size_t i = next++; i < pictures.size(); i = next++)
            files[i] = webPictureBytes(pictures[i]);
    };
    // hardware_concurrency may report 0, hence the floor of 1. The count is capped at the number
    // of pictures, and the calling thread is one of the workers.
    const size_t threads = std::min<size_t>(std::max(1u, std::thread::hardware_concurrency()), pictures.size());
    std::vector<std::jthread> helpers;
    for (size_t t = 1; t < threads; ++t)
        helpers.emplace_back(work);
    work();
    return files;
}

} // namespace tolva::html
