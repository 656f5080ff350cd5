#pragma once

// Writing the file pair so that a failure never leaves a half-written file: both files are written
// in full beside their targets first, and only then renamed over them.

#include <QByteArray>
#include <QString>

namespace tolva::document {

struct FileFailure {
    QString path;   // the file that could not be written
    QString reason; // the system's words for it
};

// Replaces the header file at documentPath and the rich text file beside it. On failure the
// previous pair is left as it was (if the second rename fails, the previous header is put back)
// and failure names the file.
bool savePair(const QString &documentPath, const QByteArray &header, const QByteArray &richText,
              FileFailure *failure);

} // namespace tolva::document
