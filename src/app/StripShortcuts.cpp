#include "app/StripShortcuts.h"

#include "app/frmMain.h"
#include "editor/RichTextBox.h"

#include <QKeyEvent>
#include <QShortcut>

namespace tolva {

namespace {

bool isButtonKey(QKeyCombination pressed)
{
    for (const StripButton &button : stripButtons()) {
        for (QKeyCombination key : button.keys) {
            if (key.key() != Qt::Key_unknown && key == pressed)
                return true;
        }
    }
    return false;
}

} // namespace

StripShortcuts::StripShortcuts(frmMain *window)
    : QObject(window)
{
    for (const StripButton &button : stripButtons()) {
        for (QKeyCombination key : button.keys) {
            if (key.key() == Qt::Key_unknown)
                continue;
            auto *shortcut = new QShortcut(QKeySequence(key), window);
            connect(shortcut, &QShortcut::activated, window,
                    [window, strip = button.strip, index = button.index] { window->stripMouseDown(strip, index); });
        }
    }
    window->txtMain->installEventFilter(this);
}

bool StripShortcuts::eventFilter(QObject *watched, QEvent *event)
{
    // Left unaccepted, the override lets the window's shortcut run instead of the surface's key.
    if (event->type() == QEvent::ShortcutOverride && isButtonKey(static_cast<QKeyEvent *>(event)->keyCombination()))
        return true;
    return QObject::eventFilter(watched, event);
}

} // namespace tolva
