/*
 * Decodes one \pict group's data into a Picture and writes pictures back as \pict groups.
 * PictureGroup takes the kind word and numbers through setSource and setWord, and the data through
 * addHex, addBinary or setBytes, dropping everything once the byte limit is passed. take then
 * decodes by kind, sizes the picture from the goal and scale words, and releases the bytes.
 * appendPictureGroup takes the reverse path, and pictureGroupSize estimates its output length.
 */
#include "rtf/RtfPicture.h"

#include "model/Twips.h"

#include <QtEndian>
#include <algorithm>
#include <array>
#include <cmath>

namespace tolva::rtf {

namespace {

// Hex digit values indexed by byte, -1 for any byte that is not a hex digit, so addHex skips line
// breaks and other separators with one lookup.
constexpr std::array<signed char, 256> kHexValues = [] {
    std::array<signed char, 256> values{};
    values.fill(-1);
    for (int c = '0'; c <= '9'; ++c)
        values[size_t(c)] = static_cast<signed char>(c - '0');
    for (int c = 'a'; c <= 'f'; ++c)
        values[size_t(c)] = static_cast<signed char>(c - 'a' + 10);
    for (int c = 'A'; c <= 'F'; ++c)
        values[size_t(c)] = static_cast<signed char>(c - 'A' + 10);
    return values;
}();

// A metafile states its size in hundredths of a millimetre; 96 pixels make an inch of 2540.
constexpr double kHimetricPerPixel = 2540.0 / 96.0;

bool isMetafile(PictureKind kind)
{
    return kind == PictureKind::Wmf || kind == PictureKind::Emf;
}

quint32 readLittle32(const QByteArray &bytes, qsizetype at)
{
    // Reads past the end give 0, so a truncated header yields zero fields.
    return at + 4 <= bytes.size() ? qFromLittleEndian<quint32>(bytes.constData() + at) : 0;
}

quint16 readLittle16(const QByteArray &bytes, qsizetype at)
{
    return at + 2 <= bytes.size() ? qFromLittleEndian<quint16>(bytes.constData() + at) : 0;
}

// \dibitmap holds a BMP file without its 14-byte file header; the header's one real field is where
// the pixels start, after the info header, its colour masks and its palette.
QByteArray bmpFileOf(const QByteArray &dib)
{
    const quint32 headerSize = readLittle32(dib, 0);
    qint64 tableBytes = 0;
    // A 12-byte header has its bit count at offset 10 and three-byte palette entries: 8 bits give
    // 256 * 3 = 768 bytes. Above 8 bits there is no palette.
    if (headerSize == 12) {
        const int bits = readLittle16(dib, 10);
        tableBytes = bits <= 8 ? (qint64(1) << bits) * 3 : 0;
    } else if (headerSize >= 40) {
        const int bits = readLittle16(dib, 14);
        const quint32 compression = readLittle32(dib, 16);
        const quint32 used = readLittle32(dib, 32);
        // A longer header has four-byte entries, counted by the used-colours field or else 2^bits
        // up to 8 bits. A 40-byte header at 8 bits with used 0 gives 1024 bytes, so the pixels
        // start at 14 + 40 + 1024 = 1078.
        tableBytes = qint64(used ? used : bits <= 8 ? 1u << bits : 0u) * 4;
        if (headerSize == 40 && compression == 3) // BI_BITFIELDS: three masks after the header
            tableBytes += 12;
        else if (headerSize == 40 && compression == 6) // BI_ALPHABITFIELDS: four
            tableBytes += 16;
    } else {
        return {};
    }
    const qint64 offset = 14 + qint64(headerSize) + tableBytes;
    // A pixel offset past the end of the data cannot fit these bytes, so no file is made.
    if (offset > 14 + dib.size())
        return {};
    QByteArray file(14, '\0');
    file[0] = 'B';
    file[1] = 'M';
    qToLittleEndian<quint32>(quint32(14 + dib.size()), file.data() + 2);
    qToLittleEndian<quint32>(quint32(offset), file.data() + 10);
    return file + dib;
}

} // namespace

void PictureGroup::setWord(PictureWord word, int value)
{
    switch (word) {
    case PictureWord::Width: m_width = value; break;
    case PictureWord::Height: m_height = value; break;
    case PictureWord::GoalWidth: m_goalWidth = value; break;
    case PictureWord::GoalHeight: m_goalHeight = value; break;
    case PictureWord::ScaleX: m_scaleX = value; break;
    case PictureWord::ScaleY: m_scaleY = value; break;
    case PictureWord::BitsPerPixel: m_bitsPerPixel = value; break;
    case PictureWord::RowBytes: m_rowBytes = value; break;
    }
}

// Past the limit the picture is skipped: its bytes are dropped at once, and the rest of its data too.
void PictureGroup::dropWhenPastLimit(qsizetype size)
{
    if (size > kMaxPictureBytes) {
        m_tooLarge = true;
        m_bytes = QByteArray();
    }
}

void PictureGroup::addHex(std::string_view text)
{
    if (m_tooLarge)
        return;
    const qsizetype start = m_bytes.size();
    // One byte per digit pair, plus one for a digit left over from the previous call; the array is
    // shrunk to what was written afterwards.
    m_bytes.resize(start + qsizetype(text.size() / 2) + 1); // room for every digit pair
    char *out = m_bytes.data() + start;
    int high = m_highNibble;
    for (const char c : text) {
        const int value = kHexValues[uchar(c)];
        if (value < 0)
            continue;
        // An odd digit is kept in m_highNibble across calls, so "a" followed by "b3" gives 0xab
        // with 3 waiting.
        if (high < 0) {
            high = value;
        } else {
            *out++ = char(high << 4 | value);
            high = -1;
        }
    }
    m_highNibble = high;
    m_bytes.resize(out - m_bytes.constData());
    dropWhenPastLimit(m_bytes.size());
}

void PictureGroup::addBinary(std::string_view bytes)
{
    if (m_tooLarge)
        return;
    // The limit is checked on the size after appending, so an oversized chunk is never copied.
    dropWhenPastLimit(m_bytes.size() + qsizetype(bytes.size()));
    if (!m_tooLarge)
        m_bytes.append(bytes.data(), qsizetype(bytes.size()));
}

void PictureGroup::setBytes(QByteArray bytes)
{
    if (m_tooLarge)
        return;
    m_bytes = std::move(bytes);
    dropWhenPastLimit(m_bytes.size());
}

std::optional<Picture> PictureGroup::take()
{
    if (m_tooLarge || m_bytes.isEmpty())
        return std::nullopt;
    m_bytes.squeeze(); // the document keeps these bytes: no spare room from the growth
    std::optional<Picture> picture = decoded();
    // The raw bytes are released whether decoding worked or not.
    m_bytes = QByteArray();
    if (!picture)
        return std::nullopt;
    const QSize shown = shownSize(picture->pixels);
    if (!sizeWithinLimits(shown))
        return std::nullopt;
    picture->shown = shown;
    picture->alt = m_description;
    return picture;
}

std::optional<Picture> PictureGroup::decoded()
{
    switch (m_source) {
    case PictureSource::Png:
    case PictureSource::Jpeg:
        // As declared or not: PNG and JPEG bytes are kept, anything else Qt reads becomes PNG.
        return pictureFromBytes(m_bytes).picture;
    case PictureSource::Dib:
        return pictureFromBytes(bmpFileOf(m_bytes)).picture;
    case PictureSource::DeviceBitmap:
        return pictureFromImage(deviceBitmap()).picture;
    case PictureSource::Wmf:
    case PictureSource::Emf: {
        const bool stated = m_width > 0 && m_height > 0;
        // \picw and \pich are in hundredths of a millimetre, so 2540 becomes 96 pixels; the 1e9
        // cap keeps the rounded value within an int. Without them, the goal size in twips is used,
        // in whole pixels.
        const QSize pixels = stated ? QSize(int(std::lround(std::min(m_width / kHimetricPerPixel, 1e9))),
                                            int(std::lround(std::min(m_height / kHimetricPerPixel, 1e9))))
                                    : QSize(m_goalWidth / kTwipsPerPixel, m_goalHeight / kTwipsPerPixel);
        const PictureKind kind = m_source == PictureSource::Wmf ? PictureKind::Wmf : PictureKind::Emf;
        return pictureOfKind(kind, m_bytes, pixels).picture;
    }
    case PictureSource::None:
    case PictureSource::Unsupported:
        break;
    }
    return std::nullopt;
}

// A device-dependent bitmap: bare rows of pixels, each padded to whole 16-bit words, top row first.
QImage PictureGroup::deviceBitmap() const
{
    const QSize size(m_width, m_height);
    if (!sizeWithinLimits(size))
        return {};
    QImage::Format format = QImage::Format_Invalid;
    switch (m_bitsPerPixel) {
    case 1: format = QImage::Format_Mono; break;
    case 8: format = QImage::Format_Grayscale8; break;
    case 16: format = QImage::Format_RGB555; break;
    case 24: format = QImage::Format_BGR888; break;
    case 32: format = QImage::Format_RGB32; break;
    default: return {};
    }
    // Rows are padded to 16-bit words: 10 pixels at 1 bit need 2 bytes, and 3 pixels at 24 bits
    // need (72 + 15) / 16 * 2 = 10. A larger \wbmwidthbytes is used as given.
    const qint64 padded = (qint64(m_width) * m_bitsPerPixel + 15) / 16 * 2;
    const qint64 rowBytes = m_rowBytes >= padded ? m_rowBytes : padded;
    if (rowBytes * m_height > m_bytes.size())
        return {};
    QImage image(reinterpret_cast<const uchar *>(m_bytes.constData()), m_width, m_height, qsizetype(rowBytes), format);
    // In a 1-bit bitmap, a 0 bit is black and a 1 bit white.
    if (format == QImage::Format_Mono)
        image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    return image.copy(); // the bytes are released after this
}

QSize PictureGroup::shownSize(QSize natural) const
{
    auto side = [](int goal, int fallback, int scale) {
        // The goal size, converted from twips, wins over the natural pixel size. A non-positive
        // scale counts as 100 percent, so a natural 200 at \picscalex50 gives 100.
        const double base = goal > 0 ? double(goal) / kTwipsPerPixel : double(fallback);
        const double length = base * (scale > 0 ? scale : 100) / 100.0;
        // A side past kMaxPictureSide becomes one more than it, so no huge double is rounded into
        // an int; every side is at least 1.
        return length > kMaxPictureSide ? kMaxPictureSide + 1 : std::max(1, int(std::lround(length)));
    };
    return QSize(side(m_goalWidth, natural.width(), m_scaleX), side(m_goalHeight, natural.height(), m_scaleY));
}

qsizetype pictureGroupSize(const Picture &picture)
{
    const qsizetype bytes = picture.bytes.size();
    // Two hex digits per byte, two line-break characters per 64 bytes (bytes / 32), 8 bytes per
    // description character, and 256 for the words around them.
    return 2 * bytes + bytes / 32 + 2 + picture.alt.size() * 8 + 256;
}

void appendPictureGroup(QByteArray &out, const Picture &picture, QByteArrayView description, QByteArrayView fileName)
{
    out.append("{\\pict");
    if (!description.isEmpty())
        out.append("{\\*\\picprop{\\sp{\\sn wzDescription}{\\sv ").append(description).append("}}}");
    const bool metafile = isMetafile(picture.kind);
    // Metafiles state their size in hundredths of a millimetre, so 96 pixels are written as 2540.
    auto stated = [metafile](int pixels) { return metafile ? qRound(pixels * kHimetricPerPixel) : pixels; };
    out.append("\\picw").append(QByteArray::number(stated(picture.pixels.width())));
    out.append("\\pich").append(QByteArray::number(stated(picture.pixels.height())));
    out.append("\\picwgoal").append(QByteArray::number(picture.shown.width() * kTwipsPerPixel));
    out.append("\\pichgoal").append(QByteArray::number(picture.shown.height() * kTwipsPerPixel));
    switch (picture.kind) {
    case PictureKind::Png: out.append("\\pngblip"); break;
    case PictureKind::Jpeg: out.append("\\jpegblip"); break;
    case PictureKind::Wmf: out.append("\\wmetafile8"); break;
    case PictureKind::Emf: out.append("\\emfblip"); break;
    }
    if (!fileName.isEmpty()) {
        // The file name replaces the hex data; the second brace closes the \pict group.
        out.append("{\\*\\tolvapicfile ").append(fileName).append("}}");
        return;
    }
    // Lines of 64 bytes as Word writes them; the digits go straight into the output.
    static constexpr char kDigits[] = "0123456789abcdef";
    constexpr qsizetype kLine = 64;
    const qsizetype count = picture.bytes.size();
    const qsizetype start = out.size();
    // Exactly two digits per byte and a CR LF before each 64-byte line: 100 bytes take 200 + 2 * 2
    // = 204.
    out.resize(start + 2 * count + 2 * ((count + kLine - 1) / kLine));
    char *at = out.data() + start;
    const auto *in = reinterpret_cast<const uchar *>(picture.bytes.constData());
    for (qsizetype i = 0; i < count; ++i) {
        if (i % kLine == 0) {
            *at++ = '\r';
            *at++ = '\n';
        }
        *at++ = kDigits[in[i] >> 4];
        *at++ = kDigits[in[i] & 0xF];
    }
    out.resize(at - out.constData());
    out.append('}');
}

} // namespace tolva::rtf
