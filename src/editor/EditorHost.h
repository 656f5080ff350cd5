#pragma once

// What the commands of the main window need from it: the surface, the document and the few
// controls they update. frmMain implements it; tests implement it over a bare surface.

#include <QString>

class QWidget;

namespace tolva {

namespace document {
class Document;
}

class RichTextBox;

class EditorHost {
public:
    virtual ~EditorHost() = default;

    virtual RichTextBox &surface() = 0;
    // The document the surface shows.
    virtual document::Document &document() = 0;
    virtual void setCaption(const QString &caption) = 0;
    virtual void setSizeLabel(const QString &text) = 0;
    // Tells what a command did ("太字 オン"), where a screen reader hears it.
    virtual void announce(const QString &text) = 0;
    // Owner of the modal dialogs the commands open.
    virtual QWidget *dialogOwner() = 0;
    // A short word on what a command did, in the status line.
    virtual void showStatus(const QString &text) = 0;

    // New and Open are about to replace the document: the main window keeps a recovery copy of
    // work that was never saved.
    virtual void aboutToDropDocument() {}
};

} // namespace tolva
