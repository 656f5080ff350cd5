#pragma once

// The links and pictures of the surface's document as accessible objects of their own, children of
// the surface's accessible after its widgets: a link (role Link) is named by its text and described
// by its address, a picture (role Graphic) is named by its description; each has its place on the
// screen and a "jump" action that puts the caret there. Qt's AT-SPI bridge carries such children
// (it has no hypertext interface), so this is how a screen reader finds them.
//
// The list is made when first asked for and checked again after the document changes: while it
// stays the same (typing beside a link) the objects stay, their ranges following the edits; when
// a part comes or goes the objects are made anew and the change is announced as objects destroyed
// and created.

#include "model/AccessibleParts.h"

#include <QAccessible>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <vector>

class QTextDocument;
class QTextEdit;

namespace tolva {

class RichTextBox;

// The screen rectangle of the character at offset: from its caret place to the next one on the
// same line, a caret's width at a line's end. Empty outside the text.
QRect surfaceCharacterRect(const QTextEdit &surface, int offset);

class SurfaceParts : public QObject {
    Q_OBJECT

public:
    // The surface's parts, made on the first call.
    static SurfaceParts &of(RichTextBox *surface);
    // The surface shows another text: parts already made are checked again (and the change announced).
    static void textShown(RichTextBox *surface);
    ~SurfaceParts() override;

    // The accessibles in document order, brought up to date first if the document changed.
    const std::vector<QAccessibleInterface *> &accessibles();

private:
    explicit SurfaceParts(RichTextBox *surface);
    void documentChanged();
    void refresh();
    void clear(bool announce);

    RichTextBox *m_surface;
    QPointer<QTextDocument> m_document; // the one the accessibles were made for
    std::vector<QAccessibleInterface *> m_accessibles;
    std::vector<QAccessible::Id> m_ids;
    bool m_made = false;
    bool m_stale = false;
    QTimer m_announce; // a change is checked and announced once things settle
};

} // namespace tolva
