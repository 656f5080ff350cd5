#include "text/TextFile.h"

#include "text/AnsiCodec.h"

#include <QFile>

#include <algorithm>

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

QStringList splitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.sliced(start, i - start));
        if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start == 0 && n > 0)
        lines.append(text); // one line without an end: shared, not copied
    else if (start < n)
        lines.append(text.sliced(start));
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
    qsizetype scan(const QByteArray &bytes, bool atEnd)
    {
        const char *data = bytes.constData();
        const qsizetype size = bytes.size();
        for (qsizetype i = m_scanned; i < size; ++i) {
            const char c = data[i];
            if (c != '\r' && c != '\n')
                continue;
            if (c == '\r') {
                if (i + 1 == size && !atEnd) {
                    m_scanned = i; // an LF may follow in the next block
                    return -1;
                }
                if (i + 1 < size && data[i + 1] == '\n')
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

bool readLines(const QString &path, int maxLines, QStringList *lines, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    constexpr qsizetype kBlock = 64 * 1024;
    QByteArray bytes;
    LineEndScanner scanner(maxLines);
    qsizetype end = -1;
    while (end < 0) {
        const qsizetype at = bytes.size();
        if (bytes.capacity() < at + kBlock)
            bytes.reserve(std::max(at + kBlock, at * 2)); // grows geometrically: each byte copied O(1) times
        bytes.resize(at + kBlock);
        const qint64 got = file.read(bytes.data() + at, kBlock);
        if (got < 0) {
            if (error)
                *error = file.errorString();
            return false;
        }
        bytes.resize(at + got);
        const bool atEnd = got == 0;
        end = scanner.scan(bytes, atEnd);
        if (atEnd)
            break;
    }
    if (end >= 0)
        bytes.truncate(end);
    QStringList read = splitLines(decodeCp932(bytes));
    for (QString &line : read)
        line = resolveCharacterReferences(line);
    *lines = read;
    return true;
}

} // namespace tolva::text
