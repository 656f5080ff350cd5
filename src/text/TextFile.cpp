#include "text/TextFile.h"

#include "text/AnsiCodec.h"

#include <QFile>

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
    if (start < n)
        lines.append(text.sliced(start));
    return lines;
}

namespace {

// Byte offset just past the first maxLines line ends, or -1 when there are fewer. Code page 932
// never uses CR or LF as the second byte of a character, so bytes can be split before decoding.
qsizetype endOfLines(const QByteArray &bytes, int maxLines, bool atEnd)
{
    int found = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        if (c != '\r' && c != '\n')
            continue;
        if (c == '\r') {
            if (i + 1 == bytes.size() && !atEnd)
                return -1; // an LF may follow in the next block
            if (i + 1 < bytes.size() && bytes.at(i + 1) == '\n')
                ++i;
        }
        if (++found == maxLines)
            return i + 1;
    }
    return -1;
}

} // namespace

FileResult readLines(const QString &path, int maxLines, QStringList *lines)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FileFailure::of(file, FileFailure::Reason::CannotOpen);
    QByteArray bytes;
    qsizetype end = -1;
    while (end < 0) {
        const QByteArray block = file.read(64 * 1024);
        if (block.isEmpty() && file.error() != QFileDevice::NoError)
            return FileFailure::of(file, FileFailure::Reason::CannotRead);
        const bool atEnd = block.isEmpty();
        bytes += block;
        end = endOfLines(bytes, maxLines, atEnd);
        if (atEnd)
            break;
    }
    if (end >= 0)
        bytes.truncate(end);
    QStringList read = splitLines(decodeCp932(bytes));
    for (QString &line : read)
        line = resolveCharacterReferences(line);
    *lines = read;
    return std::nullopt;
}

} // namespace tolva::text
