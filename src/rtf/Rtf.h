#pragma once

// The rich text file: RTF as Windows rich text controls write it (code page 932), read from what
// Word, WordPad, LibreOffice and TextEdit write. Pure: a QTextDocument in, bytes out, and back.
// Only the document model's attributes travel (see model/CharModel.h).

#include "text/FileFailure.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <limits>

class QTextDocument;

namespace tolva {
struct Picture;
}

namespace tolva::rtf {

// What reading a rich text file may build. The editor's memory grows with paragraphs and
// characters, not bytes, so those are counted as they go in and reading stops at the first one
// past its budget; the byte limit only keeps a file from being held whole in memory.
struct Limits {
    qint64 fileBytes;
    qsizetype paragraphs;
    qsizetype characters;
};

inline constexpr Limits kUnlimited{std::numeric_limits<qint64>::max(), std::numeric_limits<qsizetype>::max(),
                                   std::numeric_limits<qsizetype>::max()};

enum class ReadResult { Read, NotRtf, TooLarge };

// Deterministic RTF of the whole document. Characters without a face or size of their own are
// written in the document's default font.
QByteArray write(const QTextDocument &document);

// Takes each piece of the output in turn; false stops the writing.
using PieceSink = std::function<bool(QByteArrayView)>;

// Pictures kept in files of their own (the recovery copies keep each picture once): the name a
// picture is kept under, written in its group in place of its data, or empty to write the data.
using PictureReference = std::function<QByteArray(const Picture &)>;
// The bytes kept under such a name, or empty when there are none (the picture is then skipped).
using PictureLookup = std::function<QByteArray(QByteArrayView name)>;

// The same RTF handed to sink in pieces of about a megabyte (a picture's whole hex in one), so a
// file is written without the whole output in memory beside the document's pictures. False when
// the sink said so. With a reference, the pictures it names are written by name only.
bool write(const QTextDocument &document, const PieceSink &sink, const PictureReference &reference = {});

// Reads RTF into an empty document (the caller's; it discards it when this fails). Every
// character gets explicit attributes. Fails only on input that is not RTF.
bool read(QByteArrayView rtf, QTextDocument *document);

// The same within limits (their fileBytes is not used here): past one it stops inserting at once
// and says TooLarge, the document left partly built.
ReadResult read(QByteArrayView rtf, QTextDocument *document, const Limits &limits);

// Writes beside the target and renames over it when complete: a failed save leaves the old file.
FileResult saveFile(const QString &path, const QTextDocument &document);

// What a file may hold (see RtfFile.cpp for the figures).
Limits fileLimits();

// Whether the document's paragraphs and characters fit the limits, so that its file reads again.
bool fitsLimits(const QTextDocument &document, const Limits &limits = fileLimits());

// Reads a file into an empty document; fails when it cannot be read, is not RTF or exceeds the
// limits, and then leaves the document empty.
// Pictures written by name are looked up with lookup; without one they are skipped.
FileResult loadFile(const QString &path, QTextDocument *emptyDocument, const Limits &limits = fileLimits(),
                    const PictureLookup &lookup = {});

} // namespace tolva::rtf
