#pragma once

// The rich text file: RTF as Windows rich text controls write it (code page 932), read from what
// Word, WordPad, LibreOffice and TextEdit write. Pure: a QTextDocument in, bytes out, and back.
// Only the document model's attributes travel (see model/CharModel.h).

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class QTextDocument;

namespace tolva::rtf {

// Deterministic RTF of the whole document. Characters without a face or size of their own are
// written in the document's default font.
QByteArray write(const QTextDocument &document);

// Reads RTF into an empty document (the caller's; it discards it when this fails). Every
// character gets explicit attributes. Fails, with a reason in error, only on input that is not RTF.
bool read(QByteArrayView rtf, QTextDocument *document, QString *error = nullptr);

// Writes beside the target and renames over it when complete: a failed save leaves the old file.
bool saveFile(const QString &path, const QTextDocument &document, QString *error = nullptr);

// Reads a file into an empty document; false with a reason when it cannot be read or is not RTF.
bool loadFile(const QString &path, QTextDocument *emptyDocument, QString *error = nullptr);

} // namespace tolva::rtf
