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
};

} // namespace tolva
