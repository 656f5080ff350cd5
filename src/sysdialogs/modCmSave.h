#pragma once

#include <QString>

class QWidget;

namespace tolva {

// Asks for a file to save to. filter: description, NUL, patterns (pairs may repeat; the first is
// selected). A name in a folder that does not exist is refused by the dialog. Returns the full
// path chosen, however long, whose folder becomes the current directory; empty text on cancel.
// chosenFilter, when given, receives the index of the filter pair selected at the choice (0 for
// the first): the file type the user picked.
QString ShowSaveDialog(QWidget *owner, const QString &filter, const QString &initialDir,
                       int *chosenFilter = nullptr);

} // namespace tolva
