#include "export/PictureMetadata.h"

#include <QByteArrayView>
#include <QtEndian>
#include <array>

namespace tolva::html {

namespace {

constexpr unsigned char kSoi = 0xD8, kEoi = 0xD9, kSos = 0xDA, kApp0 = 0xE0, kApp2 = 0xE2, kApp14 = 0xEE;

bool standalone(unsigned char marker)
{
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

bool payloadStarts(QByteArrayView segment, QByteArrayView signature)
{
    return segment.size() >= 4 + signature.size() && segment.sliced(4, signature.size()) == signature;
}

// JFIF may hold a thumbnail of its own: the segment is kept with none.
void appendJfif(QByteArray &out, QByteArrayView segment)
{
    constexpr qsizetype kJfifFields = 2 + 2 + 14; // marker, length, "JFIF\0" ... thumbnail size
    if (segment.size() < kJfifFields) {
        out += segment;
        return;
    }
    QByteArray kept(segment.first(kJfifFields).toByteArray());
    kept[2] = 0;
    kept[3] = char(kJfifFields - 2);
    kept[kJfifFields - 2] = 0; // thumbnail width
    kept[kJfifFields - 1] = 0; // and height
    out += kept;
}

// The segments that decide how the pixels look; every other APPn and comment goes.
void appendIfKept(QByteArray &out, unsigned char marker, QByteArrayView segment)
{
    if (marker == kApp0) {
        if (payloadStarts(segment, QByteArrayView("JFIF\0", 5)))
            appendJfif(out, segment);
        return; // JFXX is a thumbnail
    }
    if (marker == kApp2) {
        if (payloadStarts(segment, QByteArrayView("ICC_PROFILE\0", 12)))
            out += segment;
        return; // MPF (further pictures), FlashPix
    }
    if (marker == kApp14) {
        out += segment; // Adobe: how the colour channels are to be read
        return;
    }
    if ((marker >= 0xE0 && marker <= 0xEF) || marker == 0xFE)
        return; // EXIF and XMP (APP1), IPTC (APP13), maker segments, comments
    out += segment;
}

// From just after an SOS header to the next marker that is not a restart or a stuffed zero.
std::optional<qsizetype> endOfScan(QByteArrayView bytes, qsizetype pos)
{
    for (; pos + 1 < bytes.size(); ++pos) {
        if (uchar(bytes[pos]) != 0xFF)
            continue;
        const uchar next = uchar(bytes[pos + 1]);
        if (next != 0x00 && next != 0xFF && !(next >= 0xD0 && next <= 0xD7))
            return pos;
    }
    return std::nullopt;
}

} // namespace

std::optional<QByteArray> jpegWithoutMetadata(const QByteArray &jpeg)
{
    const QByteArrayView bytes(jpeg);
    if (bytes.size() < 4 || uchar(bytes[0]) != 0xFF || uchar(bytes[1]) != kSoi)
        return std::nullopt;
    QByteArray out;
    out.reserve(jpeg.size());
    out += bytes.first(2);
    qsizetype pos = 2;
    while (pos + 1 < bytes.size()) {
        if (uchar(bytes[pos]) != 0xFF)
            return std::nullopt;
        const uchar marker = uchar(bytes[pos + 1]);
        if (marker == 0xFF) { // fill byte
            ++pos;
            continue;
        }
        if (marker == kEoi) {
            out += bytes.sliced(pos, 2);
            return out;
        }
        if (standalone(marker)) {
            out += bytes.sliced(pos, 2);
            pos += 2;
            continue;
        }
        if (pos + 4 > bytes.size())
            return std::nullopt;
        const qsizetype end = pos + 2 + qFromBigEndian<quint16>(bytes.data() + pos + 2);
        if (end > bytes.size() || end < pos + 4)
            return std::nullopt;
        const QByteArrayView segment = bytes.sliced(pos, end - pos);
        if (marker != kSos) {
            appendIfKept(out, marker, segment);
            pos = end;
            continue;
        }
        const std::optional<qsizetype> scanEnd = endOfScan(bytes, end);
        if (!scanEnd)
            return std::nullopt;
        out += bytes.sliced(pos, *scanEnd - pos);
        pos = *scanEnd;
    }
    return std::nullopt; // no end of image
}

namespace {

// Ancillary chunks that decide how the pixels look; critical chunks (upper-case first letter)
// are all kept. Text (tEXt, zTXt, iTXt, where XMP lives), eXIf, tIME and private chunks go.
bool keptAncillary(QByteArrayView type)
{
    static constexpr std::array<const char *, 14> kKept = {"iCCP", "sRGB", "gAMA", "cHRM", "cICP", "sBIT", "tRNS",
                                                           "bKGD", "pHYs", "hIST", "sPLT", "acTL", "fcTL", "fdAT"};
    for (const char *kept : kKept) {
        if (type == QByteArrayView(kept, 4))
            return true;
    }
    return false;
}

} // namespace

std::optional<QByteArray> pngWithoutMetadata(const QByteArray &png)
{
    static constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
    const QByteArrayView bytes(png);
    if (!bytes.startsWith(QByteArrayView(kSignature, 8)))
        return std::nullopt;
    QByteArray out;
    out.reserve(png.size());
    out += bytes.first(8);
    qsizetype pos = 8;
    while (pos + 12 <= bytes.size()) {
        const quint32 length = qFromBigEndian<quint32>(bytes.data() + pos);
        if (length > quint32(bytes.size() - pos - 12))
            return std::nullopt;
        const QByteArrayView type = bytes.sliced(pos + 4, 4);
        const QByteArrayView chunk = bytes.sliced(pos, 12 + qsizetype(length));
        const bool critical = (uchar(type[0]) & 0x20) == 0;
        if (critical || keptAncillary(type))
            out += chunk;
        pos += chunk.size();
        if (type == "IEND")
            return out;
    }
    return std::nullopt; // no IEND
}

} // namespace tolva::html
