#pragma once

// The rich text file: RTF as Windows rich text controls write it (code page 932), read from what
// Word, WordPad, LibreOffice and TextEdit write. Pure: a QTextDocument in, bytes out, and back.
// Only the document model's attributes travel (see model/CharModel.h).

#include "text/FileFailure.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class QTextDocument;

namespace tolva::rtf {

// Deterministic RTF of the whole document. Characters without a face or size of their own are
// written in the document's default font.
QByteArray write(const QTextDocument &document);

// Reads RTF into an empty document (the caller's; it discards it when this fails). Every
// character gets explicit attributes. Fails only on input that is not RTF.
bool read(QByteArrayView rtf, QTextDocument *document);

// Writes beside the target and renames over it when complete: a failed save leaves the old file.
FileResult saveFile(const QString &path, const QTextDocument &document);

// Reads a file into an empty document; fails when it cannot be read or is not RTF.
FileResult loadFile(const QString &path, QTextDocument *emptyDocument);

} // namespace tolva::rtf
