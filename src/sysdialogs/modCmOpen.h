#pragma once

#include <QString>

class QWidget;

namespace tolva {

// Asks for an existing file to open. filter as for ShowSaveDialog; defaultExtension, when not
// empty, is added to a name typed without one. Returns the full path chosen, however long, whose
// folder becomes the current directory; empty text on cancel.
QString ShowOpenDialog(QWidget *owner, const QString &filter, const QString &initialDir,
                       const QString &defaultExtension);

} // namespace tolva
