#pragma once

// The font option dialog: face, colour and HTML size of the surface's selection in one step.
// Modeless and without an owner, so the main window stays usable and the dialog may outlive it;
// there is at most one, and OK writes to whatever the selection is at that moment.

#include <QDialog>
#include <QPointer>

class QComboBox;
class QGroupBox;
class QPushButton;

namespace tolva {

class ColorPreview;
class RichTextBox;

class frmFont : public QDialog {
    Q_OBJECT

public:
    // Shows the open dialog again, untouched, or loads a new one from the surface's selection.
    static frmFont *showFor(RichTextBox *surface);
    // The open dialog, if any.
    static frmFont *openInstance();

    bool fontsLoaded() const { return FontsLoaded; }

    void Form_Load();
    void cmbFont_GotFocus();
    void cmdColor_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    // Created in this order: the frames first, then the controls in their focus order, which
    // is the order of creation.
    QGroupBox *const Frame1;
    QGroupBox *const Frame2;
    QGroupBox *const Frame3;
    QPushButton *const cmdColor;
    ColorPreview *const txtColor;
    QComboBox *const cmbFont;
    QPushButton *const cmdOK;
    QPushButton *const cmdCancel;
    QComboBox *const cmbFontSize;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    explicit frmFont(RichTextBox *surface);
    void bringToFront();
    void layOut();
    void centreOnScreen();

    QPointer<RichTextBox> m_surface;
    bool FontsLoaded = false;
    bool m_fillingFonts = false;
};

} // namespace tolva
