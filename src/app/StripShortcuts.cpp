#include "app/StripShortcuts.h"

#include "app/frmMain.h"

#include <QShortcut>

namespace tolva {

void installStripShortcuts(frmMain &window)
{
    for (const StripButton &button : stripButtons()) {
        for (QKeyCombination key : button.keys) {
            if (key.key() == Qt::Key_unknown)
                continue;
            auto *shortcut = new QShortcut(QKeySequence(key), &window);
            QObject::connect(shortcut, &QShortcut::activated, &window,
                             [&window, strip = button.strip, index = button.index] {
                                 window.stripMouseDown(strip, index);
                             });
        }
    }
}

} // namespace tolva
