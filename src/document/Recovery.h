#pragma once

// Recovery copies: a document dropped with work that was never saved is first written as a pair
// to $XDG_DATA_HOME/tolva/recovery (~/.local/share/tolva/recovery when unset), named by the time
// it was made, so that Open reads it back. Its pictures are kept once for all copies in the
// folder's picture store and named in the copy's rich text. Only the newest copies are kept, up
// to a count and a number of bytes, each picture counted once.

#include "rtf/Rtf.h"
#include "text/FileFailure.h"

#include <QDateTime>
#include <QString>

namespace tolva::document {

class Document;
struct DocumentSnapshot;
class PictureStore;

inline constexpr int kRecoveryCopiesKept = 20;
// The folder's bytes are bounded too: by the larger of this and three times the newest copy.
inline constexpr qint64 kRecoveryBytesKept = qint64(1) << 30;

QString recoveryFolder();
// Where the copies keep their pictures, each once (see PictureStore.h).
QString recoveryPicturesFolder();
// The names of the kept pictures a copy's rich text uses, one a line, beside its header file.
QString picturesListPathOf(const QString &copyPath);
// How a document read from documentPath finds the pictures its rich text names: in the store for
// a copy in the recovery folder, nowhere for any other document.
rtf::PictureLookup storedPicturesFor(const QString &documentPath);

// Writes the copy (never half, as every save), removes the oldest beyond the newest
// kRecoveryCopiesKept or past the byte bound, and the temporaries killed writes left.
FileResult writeRecoveryCopy(const Document &document, const QDateTime &when = QDateTime::currentDateTime());

// An editing session keeps one copy: its path is chosen when its first copy is written, and each
// later copy replaces it. A lock file beside it (lockPathOf) is held while the session may still
// write it; one left behind by a process that is gone marks a session that ended uncleanly.
QString newRecoveryCopyPath(const QDateTime &when = QDateTime::currentDateTime());
QString lockPathOf(const QString &copyPath);
// Writes the copy at path (never half) and removes the oldest as writeRecoveryCopy does. Its
// pictures go to the store (once); a store kept across writes knows the pictures it has seen.
FileResult replaceRecoveryCopy(const QString &path, const DocumentSnapshot &snapshot, PictureStore *store = nullptr);
// Removes the files of a copy, and the pictures no copy uses any more.
void removeRecoveryCopy(const QString &path);

} // namespace tolva::document
