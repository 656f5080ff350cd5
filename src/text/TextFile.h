#pragma once

// Sequential text files as the program keeps them: code page 932 on disk (see AnsiCodec.h), every
// line ended by CR LF. Files written elsewhere may end lines with a lone LF or CR; both count.

#include "text/FileFailure.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tolva::text {

// Each line followed by CR LF, in code page 932.
QByteArray linesToBytes(const QStringList &lines);

// Splits on CR LF, LF or CR. A line end at the very end makes no extra empty line.
QStringList splitLines(const QString &text);

// Reads at most maxLines lines from the start of a regular file (later bytes are not read); those
// lines longer than maxBytes together make it TooLarge. Character references for what code page 932
// lacks come back as the characters they stand for.
FileResult readLines(const QString &path, int maxLines, qint64 maxBytes, QStringList *lines);

} // namespace tolva::text
