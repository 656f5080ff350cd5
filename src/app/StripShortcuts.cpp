/*
 * Turns every keyboard key of the strip table into a QShortcut on the main window. A button's keys
 * lead to the window's stripMouseDown for its strip and row, so a key press takes the same path as
 * a mouse press, while the paragraph keys run their function with the window as the editor host.
 * The shortcuts are children of the window and are deleted with it.
 */
#include "app/StripShortcuts.h"

#include "app/frmMain.h"

#include <QShortcut>

namespace tolva {

void installStripShortcuts(frmMain &window)
{
    for (const StripButton &button : stripButtons()) {
        for (QKeyCombination key : button.keys) {
            // A row with one key leaves its second default-constructed, which is Qt::Key_unknown,
            // so it is skipped.
            if (key.key() == Qt::Key_unknown)
                continue;
            auto *shortcut = new QShortcut(QKeySequence(key), &window);
            // With the window as the connection's context, the connection ends with the window,
            // which keeps the captured reference from being used after it is gone.
            QObject::connect(shortcut, &QShortcut::activated, &window,
                             [&window, strip = button.strip, index = button.index] {
                                 window.stripMouseDown(strip, index);
                             });
        }
    }
    for (const ParagraphKey &key : paragraphKeys()) {
        auto *shortcut = new QShortcut(QKeySequence(key.key), &window);
        QObject::connect(shortcut, &QShortcut::activated, &window, [&window, run = key.run] { run(window); });
    }
}

} // namespace tolva
