#pragma once

// Recovery copies: a document dropped with work that was never saved is first written as an
// ordinary pair to $XDG_DATA_HOME/tolva/recovery (~/.local/share/tolva/recovery when unset),
// named by the time it was made, so that Open reads it back. Only the newest copies are kept.

#include "text/FileFailure.h"

#include <QDateTime>
#include <QString>

namespace tolva::document {

class Document;

inline constexpr int kRecoveryCopiesKept = 20;

QString recoveryFolder();

// Writes the copy (never half, as every save) and removes the oldest beyond the newest
// kRecoveryCopiesKept.
FileResult writeRecoveryCopy(const Document &document, const QDateTime &when = QDateTime::currentDateTime());

} // namespace tolva::document
