#pragma once

// A stand-in for the main window: the document and controls the commands use, over a bare
// surface showing its own document.

#include "document/Document.h"
#include "editor/EditorHost.h"
#include "editor/RichTextBox.h"

#include <QWidget>

namespace tolva::testing {

class TestHost final : public EditorHost {
public:
    RichTextBox &surface() override { return box; }
    document::Document &document() override { return box.shownDocument(); }
    void setCaption(const QString &text) override { caption = text; }
    void setSizeLabel(const QString &text) override { label = text; }
    void announce(const QString &text) override { announced = text; }
    QWidget *dialogOwner() override { return &owner; }
    void showStatus(const QString &text) override { status = text; }

    QWidget owner;
    RichTextBox box;
    QString caption = QStringLiteral("Tolva Beginner");
    QString label = QStringLiteral("3");
    QString status;
    QString announced;
};

// Shows the surface as a window of the given size (its width is what pictures fit into), holding
// the text with the caret at a text position.
inline void showSurface(RichTextBox &box, QSize size, const QString &text, int caret)
{
    box.resize(size);
    box.show();
    box.setText(text);
    box.setSelStart(caret);
}

// Selects the characters [start, start + length).
inline void select(RichTextBox &box, int start, int length)
{
    box.setSelStart(start);
    box.setSelLength(length);
}

// Gives the characters [start, start + length) a point size.
inline void setSize(RichTextBox &box, int start, int length, double points)
{
    select(box, start, length);
    box.setSelFontSize(points);
}

} // namespace tolva::testing
