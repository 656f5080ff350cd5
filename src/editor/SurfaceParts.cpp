#include "editor/SurfaceParts.h"

#include "editor/RichTextBox.h"
#include "model/AccessibleText.h"
#include "model/Picture.h"

#include <QAccessibleInterface>
#include <QTextCursor>
#include <QTextDocument>
#include <QWindow>
#include <algorithm>

namespace tolva {

namespace {

class SurfacePartAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    SurfacePartAccessible(RichTextBox *surface, const AccessiblePart &part)
        : m_surface(surface)
        , m_kind(part.kind)
        , m_address(part.address)
        , m_range(surface->document())
    {
        m_range.setPosition(part.range.start);
        m_range.setPosition(part.range.end, QTextCursor::KeepAnchor);
    }

    AccessiblePart part() const { return {m_kind, {m_range.selectionStart(), m_range.selectionEnd()}, m_address}; }

    // Valid while the surface lives, so that its going can still be announced after the document
    // it stood for was replaced; it reads as nothing then.
    bool isValid() const override { return !m_surface.isNull(); }
    bool current() const { return m_surface && !m_range.isNull() && m_range.document() == m_surface->document(); }
    // No object of its own: the cache would take it for the surface's accessible otherwise.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_surface ? m_surface->window()->windowHandle() : nullptr; }

    QAccessibleInterface *parent() const override { return m_surface ? QAccessible::queryAccessibleInterface(m_surface) : nullptr; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (!current())
            return {};
        if (t == QAccessible::Name)
            return accessiblePartName(*m_surface->document(), part());
        if (t == QAccessible::Description && m_kind == AccessiblePart::Kind::Link)
            return m_address;
        return {};
    }
    void setText(QAccessible::Text, const QString &) override {}

    QAccessible::Role role() const override { return m_kind == AccessiblePart::Kind::Link ? QAccessible::Link : QAccessible::Graphic; }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.linked = m_kind == AccessiblePart::Kind::Link;
        if (!current() || !m_surface->isVisible()) {
            s.invisible = true;
            return s;
        }
        const QRect shown(m_surface->viewport()->mapToGlobal(QPoint(0, 0)), m_surface->viewport()->size());
        s.offscreen = !shown.intersects(rect());
        return s;
    }

    QRect rect() const override
    {
        if (!current())
            return {};
        QRect all;
        for (int offset = m_range.selectionStart(); offset < m_range.selectionEnd(); ++offset)
            all |= surfaceCharacterRect(*m_surface, offset);
        return all;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    // The one action takes the caret to the part, where the text's own reading goes on.
    QStringList actionNames() const override { return {jumpAction()}; }
    QString localizedActionDescription(const QString &name) const override
    {
        return name == jumpAction() ? QStringLiteral("カーソルをここへ移動します") : QString();
    }
    void doAction(const QString &name) override
    {
        if (name != jumpAction() || !current())
            return;
        QTextCursor caret = m_surface->textCursor();
        caret.setPosition(m_range.selectionStart());
        m_surface->setTextCursor(caret);
        m_surface->setFocus(Qt::OtherFocusReason);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    static QString jumpAction() { return QStringLiteral("jump"); }

    QPointer<RichTextBox> m_surface;
    AccessiblePart::Kind m_kind;
    QString m_address;
    QTextCursor m_range; // follows the edits around the part until the list is checked again
};

} // namespace

QRect surfaceCharacterRect(const QTextEdit &surface, int offset)
{
    const int count = accessibleCharacterCount(*surface.document());
    if (offset < 0 || offset > count)
        return {};
    const auto caretAt = [&](int at) {
        QTextCursor cursor(surface.document());
        cursor.setPosition(std::clamp(at, 0, count));
        return surface.cursorRect(cursor);
    };
    QRect here = caretAt(offset);
    const QRect next = caretAt(offset + 1);
    here.setWidth(next.top() == here.top() && next.left() > here.left() ? next.left() - here.left() : std::max(1, here.width()));
    return QRect(surface.viewport()->mapToGlobal(here.topLeft()), here.size());
}

SurfaceParts &SurfaceParts::of(RichTextBox *surface)
{
    if (auto *parts = surface->findChild<SurfaceParts *>(QString(), Qt::FindDirectChildrenOnly))
        return *parts;
    return *new SurfaceParts(surface);
}

void SurfaceParts::textShown(RichTextBox *surface)
{
    if (auto *parts = surface->findChild<SurfaceParts *>(QString(), Qt::FindDirectChildrenOnly))
        parts->documentChanged();
}

SurfaceParts::SurfaceParts(RichTextBox *surface)
    : QObject(surface)
    , m_surface(surface)
{
    m_announce.setSingleShot(true);
    m_announce.setInterval(100);
    connect(&m_announce, &QTimer::timeout, this, [this] {
        if (m_stale)
            refresh();
    });
}

SurfaceParts::~SurfaceParts()
{
    clear(false);
}

const std::vector<QAccessibleInterface *> &SurfaceParts::accessibles()
{
    if (!m_made || m_stale || m_document != m_surface->document())
        refresh();
    return m_accessibles;
}

void SurfaceParts::documentChanged()
{
    if (!m_made)
        return; // nobody has asked: nothing to keep in step or announce
    m_stale = true;
    if (!m_announce.isActive())
        m_announce.start();
}

void SurfaceParts::refresh()
{
    m_stale = false;
    QTextDocument *document = m_surface->document();
    std::vector<AccessiblePart> fresh = accessibleParts(*document);
    if (m_made && document == m_document) {
        std::vector<AccessiblePart> held;
        for (QAccessibleInterface *accessible : m_accessibles)
            held.push_back(static_cast<SurfacePartAccessible *>(accessible)->part());
        if (held == fresh)
            return;
    }
    const bool announce = m_made && QAccessible::isActive();
    clear(announce);
    if (document != m_document) {
        if (m_document)
            disconnect(m_document, nullptr, this, nullptr);
        connect(document, &QTextDocument::contentsChange, this, &SurfaceParts::documentChanged);
        m_document = document;
    }
    for (const AccessiblePart &part : fresh) {
        auto *accessible = new SurfacePartAccessible(m_surface, part);
        m_ids.push_back(QAccessible::registerAccessibleInterface(accessible));
        m_accessibles.push_back(accessible);
    }
    m_made = true;
    if (announce) {
        for (QAccessibleInterface *accessible : m_accessibles) {
            QAccessibleEvent created(accessible, QAccessible::ObjectCreated);
            QAccessible::updateAccessibility(&created);
        }
    }
}

void SurfaceParts::clear(bool announce)
{
    if (announce) {
        for (QAccessibleInterface *accessible : m_accessibles) {
            QAccessibleEvent destroyed(accessible, QAccessible::ObjectDestroyed);
            QAccessible::updateAccessibility(&destroyed);
        }
    }
    m_accessibles.clear(); // owned by Qt's cache, which deletes them by their ids
    for (const QAccessible::Id id : m_ids)
        QAccessible::deleteAccessibleInterface(id);
    m_ids.clear();
}

} // namespace tolva
