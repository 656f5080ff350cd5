#pragma once

// Recovery copies: a document dropped with work that was never saved is first written as an
// ordinary pair to $XDG_DATA_HOME/tolva/recovery (~/.local/share/tolva/recovery when unset),
// named by the time it was made, so that Open reads it back. Only the newest copies are kept, up
// to a count and a number of bytes.

#include "text/FileFailure.h"

#include <QDateTime>
#include <QString>

namespace tolva::document {

class Document;
struct DocumentSnapshot;

inline constexpr int kRecoveryCopiesKept = 20;
// The folder's bytes are bounded too: by the larger of this and three times the newest copy.
inline constexpr qint64 kRecoveryBytesKept = qint64(1) << 30;

QString recoveryFolder();

// Writes the copy (never half, as every save), removes the oldest beyond the newest
// kRecoveryCopiesKept or past the byte bound, and the temporaries killed writes left.
FileResult writeRecoveryCopy(const Document &document, const QDateTime &when = QDateTime::currentDateTime());

// An editing session keeps one copy: its path is chosen when its first copy is written, and each
// later copy replaces it. A lock file beside it (lockPathOf) is held while the session may still
// write it; one left behind by a process that is gone marks a session that ended uncleanly.
QString newRecoveryCopyPath(const QDateTime &when = QDateTime::currentDateTime());
QString lockPathOf(const QString &copyPath);
// Writes the copy at path (never half) and removes the oldest as writeRecoveryCopy does.
FileResult replaceRecoveryCopy(const QString &path, const DocumentSnapshot &snapshot);
// Removes both files of a copy.
void removeRecoveryCopy(const QString &path);

} // namespace tolva::document
