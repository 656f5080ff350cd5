/*
 * Wraps one iconv handle that converts between a code page and QString's UTF-16 in native byte
 * order, writing straight into the QString or QByteArray buffer. Every conversion first resets the
 * handle's shift state, so calls do not affect each other. decode never fails: it grows its buffer
 * on E2BIG and puts U+FFFD in place of each bad byte. encode is all or nothing: any character the
 * code page lacks makes it drop everything it appended.
 */
#include "text/Iconv.h"

#include <QtEndian>
#include <cerrno>
#include <iconv.h>

namespace tolva::text {

namespace {

// QString's units in memory order, so iconv reads and writes them in place.
constexpr const char *kUtf16 = (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) ? "UTF-16LE" : "UTF-16BE";
// Written for each byte that does not decode, and for every non-ASCII byte when there is no
// converter.
constexpr char16_t kReplacement = 0xFFFD;

iconv_t handleOf(void *handle)
{
    return static_cast<iconv_t>(handle);
}

} // namespace

// iconv_open takes the target first, so Decode converts codePage to UTF-16 and Encode the other
// way; a failed open leaves (iconv_t)-1, which isValid tests.
Iconv::Iconv(const char *codePage, Direction direction)
    : m_handle(direction == Decode ? iconv_open(kUtf16, codePage) : iconv_open(codePage, kUtf16))
{
}

Iconv::~Iconv()
{
    if (isValid())
        iconv_close(handleOf(m_handle));
}

bool Iconv::isValid() const
{
    return handleOf(m_handle) != reinterpret_cast<iconv_t>(-1);
}

void Iconv::reset()
{
    // Null input and output return the handle to its initial shift state.
    iconv(handleOf(m_handle), nullptr, nullptr, nullptr, nullptr);
}

void Iconv::decode(QByteArrayView bytes, QString &out)
{
    if (bytes.isEmpty())
        return;
    const qsizetype start = out.size();
    if (!isValid()) {
        // Without a converter each byte gives exactly one unit: ASCII as itself, anything else as
        // U+FFFD.
        out.resize(start + bytes.size());
        for (qsizetype i = 0; i < bytes.size(); ++i)
            out[start + i] = uchar(bytes[i]) < 0x80 ? QChar(char16_t(bytes[i])) : QChar(kReplacement);
        return;
    }
    reset();
    // Most code pages give at most one unit a byte; the others make room as they go.
    qsizetype room = bytes.size() + 8;
    out.resize(start + room);
    char *in = const_cast<char *>(bytes.data());
    size_t inLeft = size_t(bytes.size());
    qsizetype written = 0;
    while (inLeft > 0) {
        char *outPtr = reinterpret_cast<char *>(out.data() + start + written);
        size_t outLeft = size_t(room - written) * sizeof(char16_t);
        const size_t result = iconv(handleOf(m_handle), &in, &inLeft, &outPtr, &outLeft);
        // iconv moves outPtr by bytes, so written is measured from start and divided into units.
        written = (outPtr - reinterpret_cast<char *>(out.data() + start)) / qsizetype(sizeof(char16_t));
        if (result != size_t(-1))
            break;
        // Out of room: keep what was written and allow two units per byte still unread, plus 8;
        // e.g. written 100 with 10 bytes left gives room 128.
        if (errno == E2BIG) {
            room = written + qsizetype(inLeft) * 2 + 8;
            out.resize(start + room);
            continue;
        }
        // EILSEQ, or EINVAL for a sequence cut off at the end.
        if (written == room) {
            room += 8;
            out.resize(start + room);
        }
        // Exactly one byte is skipped per bad sequence, so a bad lead byte does not swallow the
        // good byte after it.
        out[start + written++] = QChar(kReplacement);
        ++in;
        --inLeft;
        // The failed sequence may have left partial state behind.
        reset();
    }
    // Drops the unused room, keeping only the units written.
    out.resize(start + written);
}

char16_t Iconv::decodeByte(char byte)
{
    if (!isValid())
        return 0;
    reset();
    char *in = &byte;
    size_t inLeft = 1;
    char16_t units[4] = {};
    char *outPtr = reinterpret_cast<char *>(units);
    size_t outLeft = sizeof(units);
    if (iconv(handleOf(m_handle), &in, &inLeft, &outPtr, &outLeft) == size_t(-1))
        return 0;
    char *flushPtr = outPtr;
    // Null input flushes any output the handle still holds, so a byte whose character comes out
    // only on the flush still counts.
    if (iconv(handleOf(m_handle), nullptr, nullptr, &flushPtr, &outLeft) == size_t(-1))
        return 0;
    // Only exactly one unit counts; none or two give 0, as does a byte that decodes to U+0000.
    return flushPtr == reinterpret_cast<char *>(units + 1) ? units[0] : 0;
}

bool Iconv::encode(QStringView text, QByteArray &out)
{
    // With no converter, only empty text succeeds.
    if (!isValid())
        return text.isEmpty();
    reset();
    const qsizetype start = out.size();
    // A first guess of four bytes per unit; E2BIG enlarges it.
    qsizetype room = text.size() * 4 + 8;
    out.resize(start + room);
    char *in = const_cast<char *>(reinterpret_cast<const char *>(text.utf16()));
    size_t inLeft = size_t(text.size()) * sizeof(char16_t);
    qsizetype written = 0;
    bool flushing = false; // after the text: back to the initial shift state
    for (;;) {
        char *outPtr = out.data() + start + written;
        size_t outLeft = size_t(room - written);
        // The second step, with null input, writes any shift sequence needed to end in the initial
        // state.
        const size_t result = flushing ? iconv(handleOf(m_handle), nullptr, nullptr, &outPtr, &outLeft)
                                       : iconv(handleOf(m_handle), &in, &inLeft, &outPtr, &outLeft);
        written = outPtr - (out.data() + start);
        if (result != size_t(-1)) {
            if (flushing)
                break;
            flushing = true;
            continue;
        }
        // EILSEQ or EINVAL: a character the code page lacks, so everything appended is dropped.
        if (errno != E2BIG) {
            out.truncate(start);
            return false;
        }
        // Four bytes per remaining input byte (two per unit left) plus 16 more.
        room = written + qsizetype(inLeft) * 4 + 16;
        out.resize(start + room);
    }
    out.truncate(start + written);
    return true;
}

} // namespace tolva::text
