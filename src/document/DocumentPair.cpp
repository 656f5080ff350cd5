#include "document/DocumentPair.h"

#include "document/DocumentFile.h"
#include "document/PairIntent.h"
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
    settlePair(documentPath); // a save of this pair cut short is finished before this one starts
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

    // From here a kill leaves the intent: whoever opens or saves the pair next finishes the renames.
    if (FileResult failure = writePairIntent(documentPath, headerFile.size(), richTextFile.size()); failure.failed())
        return failure;
    const std::optional<QByteArray> previousHeader = previousHeaderOf(documentPath);
    if (!headerFile.replaceTarget()) {
        removePairIntent(documentPath);
        return headerFile.failure();
    }
    if (!richTextFile.replaceTarget()) {
        // The intent goes before the header is put back, so that nothing finishes this save later.
        removePairIntent(documentPath);
        text::syncFolderOf(documentPath);
        restoreHeader(documentPath, previousHeader);
        return richTextFile.failure();
    }
    text::syncFolderOf(documentPath);
    removePairIntent(documentPath);
    return std::nullopt;
}

} // namespace

FileResult savePair(const QString &documentPath, const QByteArray &header, const QByteArray &richText)
{
    return savePairFrom(documentPath, header, [&richText](const rtf::PieceSink &sink) { return sink(richText); });
}

FileResult savePair(const QString &documentPath, const QByteArray &header, const QTextDocument &richText,
                    const rtf::PictureReference &reference)
{
    return savePairFrom(documentPath, header,
                        [&](const rtf::PieceSink &sink) { return rtf::write(richText, sink, reference); });
}

} // namespace tolva::document
