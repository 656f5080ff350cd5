/*
 * Builds the F6 focus ring of the main window and sets its screen-reader names. The ring is
 * rebuilt on every key press from the window's direct ToolStrip children, so strips that are shown
 * or moved later take their place by position.
 */
#include "app/KeyboardReach.h"

#include "app/StripAccessible.h"
#include "app/ToolStrip.h"
#include "app/frmMain.h"
#include "editor/RichTextBox.h"

#include <QShortcut>
#include <algorithm>

namespace tolva {

namespace {

QList<QWidget *> stops(frmMain &window)
{
    QList<ToolStrip *> strips = window.findChildren<ToolStrip *>(Qt::FindDirectChildrenOnly);
    // Sorted by top edge, then by left edge; the sort is stable, so strips at the same point keep
    // findChildren's order.
    std::stable_sort(strips.begin(), strips.end(), [](const ToolStrip *a, const ToolStrip *b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    // The surface is the first stop, so the ring starts and ends there.
    QList<QWidget *> result{window.txtMain};
    for (ToolStrip *strip : strips)
        result.append(strip);
    return result;
}

} // namespace

QWidget *nextStop(frmMain &window, const QWidget *from, bool forward)
{
    const QList<QWidget *> all = stops(window);
    const qsizetype at = all.indexOf(from);
    if (at < 0)
        return window.txtMain; // from anywhere else (the status line, nothing) F6 goes home
    const qsizetype count = all.size();
    // Backward adds count - 1 instead of subtracting 1, so the index never goes negative: with 3
    // stops, going back from 0 gives (0 + 2) % 3 = 2, the last strip.
    return all[(at + (forward ? 1 : count - 1)) % count];
}

void makeReachable(frmMain &window)
{
    installStripAccessibility();

    window.txtMain->setAccessibleName(QStringLiteral("本文"));
    window.Label1->setBuddy(window.lblFontSize); // a screen reader reads it as the label's label
    window.lblFontSize->setAccessibleName(window.Label1->text());

    for (const bool forward : {true, false}) {
        auto *shortcut = new QShortcut(forward ? QKeySequence(Qt::Key_F6) : QKeySequence(Qt::SHIFT | Qt::Key_F6), &window);
        // The stops are looked up at each press, not captured; the shortcuts are children of the
        // window, so the captured reference does not outlive it.
        QObject::connect(shortcut, &QShortcut::activated, &window, [&window, forward] {
            nextStop(window, window.focusWidget(), forward)->setFocus(Qt::ShortcutFocusReason);
        });
    }
}

} // namespace tolva
