#pragma once

// Whether the document in the main window holds work that was never saved, and the recovery
// copy written of it before New, Open or the end of the program drops it. Nothing is asked:
// a copy that cannot be written stops nothing.

#include <QString>

namespace tolva {

class EditorHost;

class UnsavedWork {
public:
    explicit UnsavedWork(EditorHost &host);

    // The document as it stands is on disk (after a save or an open).
    void markStored();
    // Text, title or page colour changed since then, and the document is not empty.
    bool exists();
    // Writes a recovery copy when there is unsaved work; the copy then counts as stored.
    void keepCopy();

private:
    EditorHost &m_host;
    QString m_storedTitle;
    int m_storedBackColor;
};

} // namespace tolva
