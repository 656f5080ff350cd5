#pragma once

// Writing the file pair so that a failure never leaves a half-written file: both files are written
// in full beside their targets first, and only then renamed over them, under an intent that lets
// the next open or save finish renames a kill cut short (see PairIntent.h).

#include "rtf/Rtf.h"
#include "text/FileFailure.h"

#include <QByteArray>
#include <QString>
#include <functional>

class QTextDocument;

namespace tolva::document {

// Replaces the header file at documentPath and the rich text file beside it. On failure the
// previous pair is left as it was (if the second rename fails, the previous header is put back)
// and the failure names the file.
FileResult savePair(const QString &documentPath, const QByteArray &header, const QByteArray &richText);

// The same with the rich text file written from a document as its RTF is made, never held whole;
// with a reference, the pictures it names are written by name only.
FileResult savePair(const QString &documentPath, const QByteArray &header, const QTextDocument &richText,
                    const rtf::PictureReference &reference = {});

} // namespace tolva::document
