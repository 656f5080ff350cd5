#include "rtf/Rtf.h"

#include "rtf/RtfReader.h"
#include "text/RegularFile.h"
#include "text/ReplacingFile.h"

#include <QTextDocument>
#include <sys/mman.h>
#include <unistd.h>

namespace tolva::rtf {

namespace {

// The editor's memory follows what a file builds, not its bytes: each paragraph costs it some
// 550 bytes laid out (a million bare \par took 556 MB), each character some 40 (12 million in
// one paragraph 473 MB), so both are counted while reading. At both budgets at once the editor
// took about 1 GB (a million paragraphs beside 12 million characters: 998 MB; a million
// paragraphs of 12 characters in changing formats: 946 MB). The generated benchmark document
// takes 8 bytes a character and far less memory (4 million characters: 32.6 MB of file, 121 MB
// in the editor). Pictures are the file's bulk: each byte is written as two hex digits, so 20
// photos of 5 MB take 200 MB of file, and the file limit (1 GiB, some 100 such photos) is there
// for them; each picture has its own limit (model/Picture.h), and the text stays within the
// budgets above whatever the file's size.
constexpr qint64 kMaxFileSize = qint64(1024) * 1024 * 1024;
constexpr qsizetype kMaxParagraphs = 1'000'000;
constexpr qsizetype kMaxCharacters = 12'000'000;

// Gives the memory of the bytes before end back to the system, whole pages only: the reader never
// looks back, and a file of pictures is mostly hex that is done with once decoded, so the file
// and its pictures are not held whole side by side. released counts what was given back.
void releaseBefore(const QByteArray &bytes, qsizetype end, qsizetype *released)
{
    const quintptr page = quintptr(sysconf(_SC_PAGESIZE));
    const quintptr first = (quintptr(bytes.constData()) + page - 1) & ~(page - 1);
    const quintptr stop = (quintptr(bytes.constData()) + quintptr(end)) & ~(page - 1);
    const quintptr from = first + quintptr(*released);
    if (stop <= from)
        return;
    ::madvise(reinterpret_cast<void *>(from), stop - from, MADV_DONTNEED);
    *released = qsizetype(stop - first);
}

ReadResult readWith(QByteArrayView rtf, QTextDocument *document, const Limits &limits,
                    std::function<void(qsizetype)> readUpTo, const PictureLookup &lookup = {})
{
    if (!document)
        return ReadResult::NotRtf;
    if (!document->isEmpty())
        document->clear();
    Reader reader(rtf, document, limits.paragraphs, limits.characters);
    reader.setReadUpTo(std::move(readUpTo));
    reader.setPictureLookup(lookup);
    if (!reader.read())
        return ReadResult::NotRtf;
    return reader.overBudget() ? ReadResult::TooLarge : ReadResult::Read;
}

} // namespace

ReadResult read(QByteArrayView rtf, QTextDocument *document, const Limits &limits)
{
    return readWith(rtf, document, limits, {});
}

bool read(QByteArrayView rtf, QTextDocument *document)
{
    return read(rtf, document, kUnlimited) == ReadResult::Read;
}

Limits fileLimits()
{
    return {kMaxFileSize, kMaxParagraphs, kMaxCharacters};
}

bool fitsLimits(const QTextDocument &document, const Limits &limits)
{
    // Each paragraph's length counts its mark, which the reader does not count as a character.
    const qsizetype paragraphs = document.blockCount();
    return paragraphs <= limits.paragraphs && document.characterCount() - paragraphs <= limits.characters;
}

FileResult saveFile(const QString &path, const QTextDocument &document)
{
    text::ReplacingFile file(path);
    if (file.open() && write(document, [&file](QByteArrayView piece) { return file.write(piece); }) && file.finish()
        && file.replaceTarget())
        text::syncFolderOf(path);
    return file.failure();
}

FileResult loadFile(const QString &path, QTextDocument *emptyDocument, const Limits &limits, const PictureLookup &lookup)
{
    QByteArray bytes;
    if (FileResult failure = text::readRegularFile(path, limits.fileBytes, &bytes); failure.failed())
        return failure;
    qsizetype released = 0;
    const ReadResult result = readWith(bytes, emptyDocument, limits,
                                       [&bytes, &released](qsizetype end) { releaseBefore(bytes, end, &released); }, lookup);
    if (result == ReadResult::NotRtf)
        return FileFailure{path, FileFailure::Reason::NotRtf, QString()};
    if (result == ReadResult::TooLarge) {
        emptyDocument->clear(); // the part read is nobody's document
        return FileFailure{path, FileFailure::Reason::TooLarge, QString()};
    }
    return std::nullopt;
}

} // namespace tolva::rtf
