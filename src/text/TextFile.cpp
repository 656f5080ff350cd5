#include "text/TextFile.h"

#include "text/AnsiCodec.h"
#include "text/RegularFile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tolva::text {

QByteArray linesToBytes(const QStringList &lines)
{
    QByteArray out;
    Cp932Encoder encoder;
    for (const QString &line : lines) {
        encoder.encode(line, out);
        encoder.finish(out);
        out += "\r\n";
    }
    return out;
}

namespace {

char16_t unitOf(QChar c)
{
    return c.unicode();
}

char16_t unitOf(char c)
{
    return char16_t(uchar(c));
}

// The index of the first CR or LF at or after from, or the size when there is none. Bytes are
// searched window by window, so that a file whose lines end in LF alone is not searched to its end
// for a CR at every line.
qsizetype nextLineEnd(QByteArrayView bytes, qsizetype from)
{
    constexpr qsizetype kWindow = 4096;
    const char *data = bytes.data();
    const qsizetype n = bytes.size();
    for (qsizetype at = from; at < n; at += kWindow) {
        const size_t length = size_t(std::min(kWindow, n - at));
        const auto *lf = static_cast<const char *>(std::memchr(data + at, '\n', length));
        const auto *cr = static_cast<const char *>(std::memchr(data + at, '\r', length));
        if (lf || cr)
            return (!lf ? cr : !cr ? lf : std::min(lf, cr)) - data;
    }
    return n;
}

qsizetype nextLineEnd(QStringView text, qsizetype from)
{
    qsizetype i = from;
    while (i < text.size() && text[i] != u'\r' && text[i] != u'\n')
        ++i;
    return i;
}

// Calls line(from, length) for each line of text (a string or bytes): CR LF, LF and CR end lines,
// and a line end at the very end makes no extra empty line.
template <typename Text, typename Line>
void forEachLine(Text text, Line line)
{
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = nextLineEnd(text, 0); i < n; i = nextLineEnd(text, start)) {
        line(start, i - start);
        if (unitOf(text[i]) == u'\r' && i + 1 < n && unitOf(text[i + 1]) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        line(start, n - start);
}

} // namespace

QStringList splitLines(const QString &text)
{
    QStringList lines;
    forEachLine(QStringView(text), [&](qsizetype from, qsizetype length) {
        lines.append(length == text.size() ? text : text.sliced(from, length));
    });
    return lines;
}

namespace {

// Counts line ends in bytes read so far, resuming where the last block stopped, so every byte is
// looked at once. Code page 932 never uses CR or LF as the second byte of a character, so bytes can
// be split before decoding.
class LineEndScanner {
public:
    explicit LineEndScanner(int maxLines) : m_maxLines(maxLines) {}

    // Byte offset just past the maxLines-th line end, or -1 while there are fewer.
    qsizetype scan(QByteArrayView bytes, bool atEnd)
    {
        const qsizetype size = bytes.size();
        for (qsizetype i = nextLineEnd(bytes, m_scanned); i < size; i = nextLineEnd(bytes, i + 1)) {
            if (bytes[i] == '\r') {
                if (i + 1 == size && !atEnd) {
                    m_scanned = i; // an LF may follow in the next block
                    return -1;
                }
                if (i + 1 < size && bytes[i + 1] == '\n')
                    ++i;
            }
            if (++m_found == m_maxLines)
                return i + 1;
        }
        m_scanned = size;
        return -1;
    }

private:
    int m_maxLines;
    int m_found = 0;
    qsizetype m_scanned = 0;
};

} // namespace

FileResult readLines(const QString &path, int maxLines, qint64 maxBytes, QStringList *lines)
{
    QFile file;
    if (FileResult opened = openRegularFile(path, &file); opened.failed())
        return opened;
    constexpr qsizetype kBlock = 64 * 1024;
    QByteArray bytes;
    bytes.reserve(qsizetype(std::clamp<qint64>(file.size(), 0, maxBytes)) + kBlock);
    LineEndScanner scanner(maxLines);
    qsizetype end = -1;
    while (end < 0) {
        const qsizetype at = bytes.size();
        if (at > maxBytes)
            return FileFailure{path, FileFailure::Reason::TooLarge, QString()};
        if (bytes.capacity() < at + kBlock)
            bytes.reserve(std::max(at + kBlock, at * 2)); // grows geometrically: each byte copied O(1) times
        bytes.resize(at + kBlock);
        errno = 0;
        const qint64 got = file.read(bytes.data() + at, kBlock);
        if (got < 0) { // Qt keeps only its own text: the number is the read call's, left in errno
            FileFailure failure = FileFailure::ofSystemError(path, FileFailure::Reason::CannotRead, errno);
            if (failure.systemText.isEmpty())
                failure.systemText = file.errorString();
            return failure;
        }
        bytes.resize(at + got);
        const bool atEnd = got == 0;
        end = scanner.scan(bytes, atEnd);
        if (atEnd)
            break;
    }
    if (end > maxBytes || (end < 0 && bytes.size() > maxBytes))
        return FileFailure{path, FileFailure::Reason::TooLarge, QString()};
    if (end >= 0)
        bytes.truncate(end);
    // Each line decoded on its own, straight into its own string: a long line is never copied.
    QStringList read;
    forEachLine(QByteArrayView(bytes), [&](qsizetype from, qsizetype length) {
        read.append(resolveCharacterReferences(decodeCp932(QByteArrayView(bytes).sliced(from, length))));
    });
    *lines = read;
    return std::nullopt;
}

} // namespace tolva::text
