/*
 * Gives Qt's accessibility layer a tool bar interface for each ToolStrip and a status bar
 * interface for the StatusLine, through a factory that installStripAccessibility registers once. A
 * strip's interface registers one button interface per table row when it is built, keeps their ids
 * in row order and deletes them when it goes. The button interfaces have no QObject of their own:
 * they read place, focus and visibility from their strip through a guarded pointer, and report
 * themselves invalid once the strip is destroyed. A press is queued to the event loop, and names
 * and descriptions come from splitting each row's help text at the full-width colon.
 */
#include "app/StripAccessible.h"

#include "app/StatusLine.h"
#include "app/StripTable.h"
#include "app/ToolStrip.h"

#include <QAccessibleWidget>
#include <QKeySequence>
#include <QPointer>
#include <QWindow>
#include <vector>

namespace tolva {

namespace {

// The full-width colon that separates a command's short name from its description in a row's help
// text.
constexpr char16_t kNameEnd = u'：';

// One button of a strip. It has no widget of its own: it reads its strip and its row.
class StripButtonAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // The button is a reference into the static table that buttonsOf returns, so it lasts as long
    // as the program.
    StripButtonAccessible(ToolStrip *strip, const StripButton &button)
        : m_strip(strip)
        , m_button(button)
    {
    }

    // The QPointer becomes null when the strip is destroyed, so a screen reader holding this
    // interface then sees it as invalid.
    bool isValid() const override { return !m_strip.isNull(); }
    // With no object, Qt cannot reach this interface from a widget; it is reached only as a child
    // of the strip's interface.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_strip ? m_strip->window()->windowHandle() : nullptr; }

    // Qt keeps one interface per object, so this returns the StripAccessible that registered this
    // button.
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_strip.data()); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name: return commandName(m_button);
        case QAccessible::Description: return commandDescription(m_button);
        case QAccessible::Accelerator: return shortcutText();
        default: return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}

    // The button's cell within the strip, moved to screen coordinates, which is what accessibility
    // clients expect; empty once the strip is gone.
    QRect rect() const override
    {
        if (!m_strip)
            return {};
        const QRect cell = m_strip->buttonRect(m_button.index);
        return {m_strip->mapToGlobal(cell.topLeft()), cell.size()};
    }
    QAccessible::Role role() const override { return QAccessible::PushButton; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.focusable = true;
        // Focused only while the strip holds keyboard focus and its current index is this button's
        // row.
        s.focused = m_strip && m_strip->hasFocus() && m_strip->currentIndex() == m_button.index;
        s.invisible = !m_strip || !m_strip->isVisible();
        return s;
    }

    // Only the action interface is offered; asking for any other type gives nullptr.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }
    QStringList keyBindingsForAction(const QString &action) const override
    {
        // Only the press has a key binding; moving the focus has none.
        return action == pressAction() ? QStringList{shortcutText()} : QStringList{};
    }
    // An unknown action name does nothing.
    void doAction(const QString &action) override
    {
        if (!m_strip)
            return;
        if (action == setFocusAction()) {
            m_strip->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (action != pressAction())
            return;
        // Later, as a click would be: a command may open a modal dialog, and the screen reader's
        // call must not wait for the user to close it.
        QMetaObject::invokeMethod(
            m_strip.data(), [strip = m_strip, index = m_button.index] { if (strip) strip->press(index); },
            Qt::QueuedConnection);
    }

private:
    // Reports only the first shortcut, even for rows that have a second, written in the platform's
    // own key names.
    QString shortcutText() const { return QKeySequence(m_button.keys[0]).toString(QKeySequence::NativeText); }

    QPointer<ToolStrip> m_strip;
    const StripButton &m_button;
};

// A strip as a tool bar whose children are its rows, in table order.
class StripAccessible : public QAccessibleWidget {
public:
    // registerAccessibleInterface hands each new interface to Qt's registry and returns its id, so
    // child i is the i-th row of buttonsOf.
    explicit StripAccessible(ToolStrip *strip)
        : QAccessibleWidget(strip, QAccessible::ToolBar)
    {
        // Where the strip is, as a screen reader says it on entering the strip ("文字 tool bar").
        for (const StripButton &button : buttonsOf(strip->strip()))
            m_buttons.push_back(QAccessible::registerAccessibleInterface(new StripButtonAccessible(strip, button)));
    }
    // Removes the button interfaces from the registry so that none outlives the strip's own
    // interface.
    ~StripAccessible() override
    {
        for (QAccessible::Id id : m_buttons)
            QAccessible::deleteAccessibleInterface(id);
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? stripName(toolStrip()->strip()) : QAccessibleWidget::text(t);
    }

    int childCount() const override { return int(m_buttons.size()); }
    // An index outside 0..childCount()-1 gives nullptr rather than reading past the ids.
    QAccessibleInterface *child(int index) const override
    {
        return index >= 0 && index < childCount() ? QAccessible::accessibleInterface(m_buttons[size_t(index)]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (size_t i = 0; i < m_buttons.size(); ++i) {
            if (QAccessible::accessibleInterface(m_buttons[i]) == child)
                return int(i);
        }
        return -1;
    }
    // Takes screen coordinates; a point outside the strip gives nullptr, and the range check in
    // child covers whatever indexAt returns.
    QAccessibleInterface *childAt(int x, int y) const override
    {
        const ToolStrip *strip = toolStrip();
        const QPoint local = strip->mapFromGlobal(QPoint(x, y));
        return strip->rect().contains(local) ? child(strip->indexAt(local.x())) : nullptr;
    }
    // No focus child while the strip lacks focus; a current index without a row also gives nullptr
    // through child.
    QAccessibleInterface *focusChild() const override
    {
        const ToolStrip *strip = toolStrip();
        return strip->hasFocus() ? child(strip->currentIndex()) : nullptr;
    }

private:
    // widget() is the strip given to the base constructor, so the static_cast always holds.
    ToolStrip *toolStrip() const { return static_cast<ToolStrip *>(widget()); }

    std::vector<QAccessible::Id> m_buttons;
};

// The class name is not needed, since qobject_cast decides. Returning nullptr leaves every other
// object to Qt's own interfaces.
QAccessibleInterface *accessibleFor(const QString &, QObject *object)
{
    if (auto *strip = qobject_cast<ToolStrip *>(object))
        return new StripAccessible(strip);
    // Its name is the text it shows (StatusLine keeps the two together).
    if (auto *status = qobject_cast<StatusLine *>(object))
        return new QAccessibleWidget(status, QAccessible::StatusBar);
    return nullptr;
}

} // namespace

// A function-local static is initialised only once, even if two threads call at the same time, so
// the factory is installed once however often this runs.
void installStripAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(accessibleFor);
        return true;
    }();
    (void)installed;
}

// Every enumerator returns inside the switch; the final return covers a number cast into Strip
// from outside the enumerators.
QString stripName(Strip strip)
{
    switch (strip) {
    case Strip::Main: return QStringLiteral("ファイル");
    case Strip::Font: return QStringLiteral("文字");
    case Strip::Page: return QStringLiteral("ページ");
    case Strip::FontSize: return QStringLiteral("サイズ");
    case Strip::Div: return QStringLiteral("配置");
    case Strip::Other: return QStringLiteral("ヘルプ");
    case Strip::Link: return QStringLiteral("リンク・画像・段落");
    }
    return {};
}

// For a help text of the form "A：B" this gives "A"; rows without the colon, such as the two font
// size rows, give their whole text.
QString commandName(const StripButton &button)
{
    const QString help = QString::fromUtf16(button.helpText);
    const qsizetype end = help.indexOf(kNameEnd);
    return end < 0 ? help : help.left(end);
}

// end + 1 skips the colon itself, so "A：B" gives "B"; a text without the colon has no description
// and gives an empty string.
QString commandDescription(const StripButton &button)
{
    const QString help = QString::fromUtf16(button.helpText);
    const qsizetype end = help.indexOf(kNameEnd);
    return end < 0 ? QString() : help.mid(end + 1);
}

} // namespace tolva
