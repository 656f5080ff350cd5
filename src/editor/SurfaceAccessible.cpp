#include "editor/SurfaceAccessible.h"

#include "editor/RichTextBox.h"
#include "editor/SurfaceParts.h"
#include "model/AccessibleText.h"

#include <QAccessibleWidget>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace tolva {

namespace {

class SurfaceAccessible : public QAccessibleWidget, public QAccessibleTextInterface, public QAccessibleEditableTextInterface {
public:
    explicit SurfaceAccessible(RichTextBox *box)
        : QAccessibleWidget(box, QAccessible::EditableText)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::EditableTextInterface && !box()->isReadOnly())
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.multiLine = true;
        s.selectableText = true;
        s.editable = !box()->isReadOnly();
        s.readOnly = box()->isReadOnly();
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return text(0, characterCount());
        return QAccessibleWidget::text(t);
    }

    // The surface's widgets (its viewport, its scroll bars) come first, then its links and pictures.
    int childCount() const override { return QAccessibleWidget::childCount() + int(parts().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const int widgets = QAccessibleWidget::childCount();
        if (index < widgets)
            return QAccessibleWidget::child(index);
        const auto &list = parts();
        return index - widgets < int(list.size()) ? list[index - widgets] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const auto &list = parts();
        const auto at = std::find(list.begin(), list.end(), child);
        if (at != list.end())
            return QAccessibleWidget::childCount() + int(at - list.begin());
        return QAccessibleWidget::indexOfChild(child);
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        // A picture inside a link is the more precise answer: the list has it after the link.
        const auto &list = parts();
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            if ((*it)->rect().contains(x, y))
                return *it;
        return QAccessibleWidget::childAt(x, y);
    }

    // Text
    QString text(int start, int end) const override { return accessibleText(document(), start, end); }
    int characterCount() const override { return accessibleCharacterCount(document()); }

    int cursorPosition() const override { return box()->textCursor().position(); }
    void setCursorPosition(int position) override { select(position, position); }

    int selectionCount() const override { return box()->textCursor().hasSelection() ? 1 : 0; }
    void selection(int index, int *start, int *end) const override
    {
        const QTextCursor cursor = box()->textCursor();
        const bool has = index == 0 && cursor.hasSelection();
        *start = has ? cursor.selectionStart() : 0;
        *end = has ? cursor.selectionEnd() : 0;
    }
    void addSelection(int start, int end) override { select(start, end); } // one selection at most
    void setSelection(int index, int start, int end) override
    {
        if (index == 0)
            select(start, end);
    }
    void removeSelection(int index) override
    {
        if (index != 0)
            return;
        QTextCursor cursor = box()->textCursor();
        cursor.clearSelection();
        box()->setTextCursor(cursor);
    }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType unit, int *start, int *end) const override
    {
        return textOf(accessibleUnitAt(document(), offset, unit), start, end);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType unit, int *start, int *end) const override
    {
        const TextRange at = accessibleUnitAt(document(), offset, unit);
        if (unit == QAccessible::NoBoundary || at.start <= 0)
            return textOf({0, 0}, start, end);
        return textOf(accessibleUnitAt(document(), at.start - 1, unit), start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType unit, int *start, int *end) const override
    {
        const TextRange at = accessibleUnitAt(document(), offset, unit);
        const int count = characterCount();
        if (unit == QAccessible::NoBoundary || at.end >= count)
            return textOf({count, count}, start, end);
        return textOf(accessibleUnitAt(document(), at.end, unit), start, end);
    }

    QRect characterRect(int offset) const override { return surfaceCharacterRect(*box(), offset); }
    int offsetAtPoint(const QPoint &point) const override
    {
        const QPoint local = box()->viewport()->mapFromGlobal(point);
        if (!box()->viewport()->rect().contains(local))
            return -1;
        return box()->cursorForPosition(local).position();
    }
    void scrollToSubstring(int start, int end) override
    {
        const QRect first = rectAt(std::clamp(start, 0, characterCount()));
        const QRect last = rectAt(std::clamp(end, 0, characterCount()));
        const QRect seen = box()->viewport()->rect();
        QScrollBar *bar = box()->verticalScrollBar();
        if (last.bottom() > seen.bottom())
            bar->setValue(bar->value() + last.bottom() - seen.bottom());
        if (first.top() < 0 || first.top() > seen.bottom())
            bar->setValue(bar->value() + first.top());
    }

    QString attributes(int offset, int *start, int *end) const override
    {
        if (characterCount() == 0 || offset < 0 || offset >= characterCount()) {
            *start = *end = std::clamp(offset, 0, characterCount());
            return {};
        }
        TextRange run;
        const QString text = accessibleAttributes(document(), offset, &run);
        *start = run.start;
        *end = run.end;
        return text;
    }

    // EditableText: changes go through the surface's own cursor so that undo and the document's
    // rules (the model's formats, the file's limits) see them as typing.
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString &text) override
    {
        if (box()->isReadOnly())
            return;
        select(start, end);
        QTextCursor cursor = box()->textCursor();
        cursor.insertText(text);
        box()->setTextCursor(cursor);
    }

private:
    RichTextBox *box() const { return static_cast<RichTextBox *>(widget()); }
    const std::vector<QAccessibleInterface *> &parts() const { return SurfaceParts::of(box()).accessibles(); }
    const QTextDocument &document() const { return *box()->document(); }

    QString textOf(TextRange range, int *start, int *end) const
    {
        *start = range.start;
        *end = range.end;
        return accessibleText(document(), range.start, range.end);
    }

    QRect rectAt(int offset) const
    {
        QTextCursor cursor(box()->document());
        cursor.setPosition(std::clamp(offset, 0, characterCount()));
        return box()->cursorRect(cursor);
    }

    void select(int anchor, int position)
    {
        const int count = characterCount();
        QTextCursor cursor = box()->textCursor();
        cursor.setPosition(std::clamp(anchor, 0, count));
        cursor.setPosition(std::clamp(position, 0, count), QTextCursor::KeepAnchor);
        box()->setTextCursor(cursor);
    }
};

QAccessibleInterface *accessibleFor(const QString &, QObject *object)
{
    if (auto *box = qobject_cast<RichTextBox *>(object))
        return new SurfaceAccessible(box);
    return nullptr;
}

} // namespace

void installSurfaceAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(accessibleFor);
        return true;
    }();
    (void)installed;
}

} // namespace tolva
