#pragma once

#include <QString>

class QWidget;

namespace tolva {

// Asks for a file to save to. filter: description, NUL, patterns (pairs may repeat; the first is
// selected). Returns the full path chosen, however long, or empty text on cancel.
QString ShowSaveDialog(QWidget *owner, const QString &filter, const QString &initialDir);

} // namespace tolva
