#include "document/DocumentPair.h"

#include "document/DocumentFile.h"
#include "rtf/Rtf.h"
#include "text/RegularFile.h"
#include "text/ReplacingFile.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <optional>

namespace tolva::document {

namespace {

// What restores the header after a save whose second half failed; nothing for a header that was
// not there (or cannot be kept in memory).
std::optional<QByteArray> previousHeaderOf(const QString &path)
{
    QByteArray bytes;
    if (text::readRegularFile(path, 16 * 1024 * 1024, &bytes).failed())
        return std::nullopt;
    return bytes;
}

void restoreHeader(const QString &path, const std::optional<QByteArray> &previous)
{
    if (previous)
        text::replaceFile(path, *previous);
    else
        QFile::remove(path);
}

using RichTextSource = std::function<bool(const rtf::PieceSink &)>;

bool writeInFull(text::ReplacingFile &file, const RichTextSource &source)
{
    return file.open() && source([&file](QByteArrayView piece) { return file.write(piece); }) && file.finish();
}

bool writeInFull(text::ReplacingFile &file, const QByteArray &bytes)
{
    return writeInFull(file, [&bytes](const rtf::PieceSink &sink) { return sink(bytes); });
}

FileResult savePairFrom(const QString &documentPath, const QByteArray &header, const RichTextSource &richText)
{
    text::ReplacingFile headerFile(documentPath);
    text::ReplacingFile richTextFile(richTextPathOf(documentPath));
    // Both files are complete on the disk before either replaces its old version; opening each
    // takes over the temporary that a killed save of this pair left.
    if (!writeInFull(headerFile, header))
        return headerFile.failure();
    if (!writeInFull(richTextFile, richText))
        return richTextFile.failure();
    const QFileInfo richTextTarget(richTextFile.target());
    if (richTextTarget.isDir()) // no rename can replace it: fail before the header is replaced
        return FileFailure::ofSystemError(richTextFile.target(), FileFailure::Reason::CannotWrite, EISDIR);

    // The two renames follow each other at once: a kill between them (microseconds) leaves the new
    // header beside the old rich text, which the format cannot tell apart from a real pair.
    const std::optional<QByteArray> previousHeader = previousHeaderOf(documentPath);
    if (!headerFile.replaceTarget())
        return headerFile.failure();
    if (!richTextFile.replaceTarget()) {
        restoreHeader(documentPath, previousHeader);
        return richTextFile.failure();
    }
    text::syncFolderOf(documentPath);
    return std::nullopt;
}

} // namespace

FileResult savePair(const QString &documentPath, const QByteArray &header, const QByteArray &richText)
{
    return savePairFrom(documentPath, header, [&richText](const rtf::PieceSink &sink) { return sink(richText); });
}

FileResult savePair(const QString &documentPath, const QByteArray &header, const QTextDocument &richText)
{
    return savePairFrom(documentPath, header, [&richText](const rtf::PieceSink &sink) { return rtf::write(richText, sink); });
}

} // namespace tolva::document
