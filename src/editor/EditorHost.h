#pragma once

// What the commands of the main window need from it: the surface, the document state and the
// few controls they update. frmMain implements it; tests implement it over a bare surface.

#include <QString>

class QWidget;

namespace tolva {

class RichTextBox;

class EditorHost {
public:
    virtual ~EditorHost() = default;

    virtual RichTextBox &surface() = 0;
    virtual QString &pageTitle() = 0;
    virtual QString &docPath() = 0;
    virtual void setCaption(const QString &caption) = 0;
    virtual QString sizeLabel() const = 0;
    virtual void setSizeLabel(const QString &text) = 0;
    // Owner of the modal dialogs the commands open.
    virtual QWidget *dialogOwner() = 0;

    // New and Open are about to replace the document: the main window keeps a recovery copy of
    // work that was never saved.
    virtual void aboutToDropDocument() {}
    // After a save or an open the document in the window is the one on disk.
    virtual void documentStored() {}
};

} // namespace tolva
