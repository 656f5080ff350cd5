#pragma once

#include <QObject>

namespace tolva {

class frmMain;

// The keyboard shortcuts of the strips' buttons: a shortcut runs the press on its button. The
// surface treats some of these keys as its own editing keys (on X11 Ctrl+U deletes the line and
// Ctrl+D the next character), so while it has the focus it is not offered them.
class StripShortcuts : public QObject {
public:
    explicit StripShortcuts(frmMain *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace tolva
