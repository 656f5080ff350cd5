#include "editor/frmFont.h"

#include "editor/ColorPreview.h"
#include "editor/FitToText.h"
#include "editor/FontFamilies.h"
#include "editor/FontOptions.h"
#include "model/HtmlSize.h"
#include "model/Twips.h"
#include "editor/RichTextBox.h"
#include "sysdialogs/modColorDlg.h"

#include <QApplication>
#include <QGuiApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

namespace tolva {

namespace {

QPointer<frmFont> openDialog;

class BusyPointer {
public:
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;
};

// Editable from its creation, so that its edit field joins the focus chain right behind it.
QComboBox *editableCombo(QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert); // Enter must not add a typed name to the list
    // What is typed is what OK applies: Qt's completer would fill in the rest of the first name
    // that begins with the typed text, and fold a typed name to a listed one's case on leaving.
    combo->setCompleter(nullptr);
    return combo;
}

} // namespace

frmFont *frmFont::showFor(RichTextBox *surface)
{
    // A dialog that is closing is hidden already and waits for its deletion: it counts as closed.
    if (openDialog && openDialog->isVisible()) {
        openDialog->bringToFront();
        return openDialog;
    }
    openDialog = new frmFont(surface);
    openDialog->Form_Load();
    openDialog->centreOnScreen();
    openDialog->show();
    openDialog->cmdColor->setFocus();
    openDialog->activateWindow();
    return openDialog;
}

// Wayland ignores a window's request to come to the front, so a dialog sent behind the main window
// by a click in the text would stay there: it is shown anew instead, as a new window that the
// compositor puts on top. The widgets stay, and with them everything the user has set.
void frmFont::bringToFront()
{
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        QWidget *focused = focusWidget();
        const QPoint place = pos();
        hide();
        move(place);
        show();
        if (focused)
            focused->setFocus(Qt::ActiveWindowFocusReason);
    }
    raise();
    activateWindow();
}

frmFont *frmFont::openInstance()
{
    return openDialog && openDialog->isVisible() ? openDialog.data() : nullptr;
}

frmFont::frmFont(RichTextBox *surface)
    : QDialog(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                           | Qt::MSWindowsFixedSizeDialogHint)
    , Frame1(new QGroupBox(QStringLiteral("フォント"), this))
    , Frame2(new QGroupBox(QStringLiteral("色"), this))
    , Frame3(new QGroupBox(QStringLiteral("サイズ"), this))
    , cmdColor(new QPushButton(QStringLiteral("変更..."), Frame2))
    , txtColor(new ColorPreview(Frame2))
    , cmbFont(editableCombo(Frame1))
    , cmdOK(new QPushButton(QStringLiteral("OK"), this))
    , cmdCancel(new QPushButton(QStringLiteral("キャンセル"), this))
    , cmbFontSize(new QComboBox(Frame3))
    , m_surface(surface)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // Qt lets an ownerless tool window die with the last main window; this one may outlive the
    // main window, and the program must run until it too is closed.
    setAttribute(Qt::WA_QuitOnClose, true);
    setWindowTitle(QStringLiteral("Font Option"));
    // No icon: an unset one would fall back to the program's, so a blank one stands in.
    QPixmap noIcon(16, 16);
    noIcon.fill(Qt::transparent);
    setWindowIcon(QIcon(noIcon));

    cmbFont->installEventFilter(this);
    cmdOK->setDefault(true);
    // Enter presses OK wherever the focus is, but on キャンセル: the colour button, where the focus
    // starts, would otherwise take it and open the chooser.
    cmdColor->setAutoDefault(false);
    // Tab follows the screen's reading order: the three frames from top to bottom, each from left to
    // right, then the buttons on the right.
    setTabOrder(cmbFont, txtColor);
    setTabOrder(txtColor, cmdColor);
    setTabOrder(cmdColor, cmbFontSize);
    setTabOrder(cmbFontSize, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    layOut();

    connect(cmdColor, &QPushButton::clicked, this, &frmFont::cmdColor_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmFont::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmFont::cmdCancel_Click);
}

void frmFont::layOut()
{
    setFixedSize(twips(0, 0, 4380, 2400).size());
    Frame1->setGeometry(twips(120, 120, 2835, 675));
    cmbFont->setGeometry(twips(120, 240, 2595, 300));
    Frame2->setGeometry(twips(120, 900, 2835, 615));
    txtColor->setGeometry(twips(120, 240, 1935, 255));
    cmdColor->setGeometry(twips(2100, 180, 615, 315));
    Frame3->setGeometry(twips(120, 1620, 2835, 675));
    cmbFontSize->setGeometry(twips(180, 240, 2475, 300));
    cmdOK->setGeometry(twips(3120, 60, 1155, 375));
    cmdCancel->setGeometry(twips(3120, 480, 1155, 375));
    fitToText(*this);
}

void frmFont::centreOnScreen()
{
    if (const QScreen *display = screen())
        move(display->availableGeometry().center() - rect().center());
}

void frmFont::Form_Load()
{
    FontsLoaded = false;
    cmbFont->clear();
    cmbFontSize->clear();
    for (int size = kSmallestHtmlSize; size <= kLargestHtmlSize; ++size)
        cmbFontSize->addItem(QString::number(size), size);
    if (!m_surface)
        return;
    const FontOptions options = readFontOptions(*m_surface);
    cmbFont->setEditText(options.face);
    txtColor->setColor(options.color);
    // A size beyond the list (or a mixed selection) selects nothing; OK then keeps the sizes.
    cmbFontSize->setCurrentIndex(options.htmlSize ? cmbFontSize->findData(*options.htmlSize) : -1);
}

void frmFont::cmbFont_GotFocus()
{
    if (FontsLoaded || m_fillingFonts)
        return;
    m_fillingFonts = true;
    QPointer<frmFont> self(this);
    {
        BusyPointer busy;
        QCoreApplication::processEvents(); // once, so that the busy pointer shows
        if (!self)
            return;
        const QString typed = cmbFont->currentText();
        cmbFont->addItems(installedFamilyNames());
        // Filling the list must not replace what the edit field holds.
        cmbFont->setCurrentIndex(cmbFont->findText(typed, Qt::MatchFixedString | Qt::MatchCaseSensitive));
        cmbFont->setEditText(typed);
        FontsLoaded = true;
    }
    m_fillingFonts = false;
}

void frmFont::cmdColor_Click()
{
    int color = kBlack;
    const bool chosen = ShowColorDialog(this, color);
    // The window system gives the activation back to the main window when the chooser closes; the
    // keys meant for this dialog (Return, Tab) would then edit the text.
    activateWindow();
    raise();
    cmdColor->setFocus(Qt::OtherFocusReason);
    if (chosen)
        txtColor->setColor(color);
}

void frmFont::cmdOK_Click()
{
    FontOptions options;
    if (cmbFontSize->currentIndex() >= 0)
        options.htmlSize = cmbFontSize->currentData().toInt();
    options.color = txtColor->color();
    options.face = cmbFont->currentText();
    const QPointer<RichTextBox> target = m_surface;
    close();
    // With the main window gone there is nothing to write to; closing is all OK does then.
    if (target)
        applyFontOptions(*target, options);
}

void frmFont::cmdCancel_Click()
{
    close();
}

bool frmFont::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == cmbFont && event->type() == QEvent::FocusIn)
        cmbFont_GotFocus();
    return QDialog::eventFilter(watched, event);
}

void frmFont::keyPressEvent(QKeyEvent *event)
{
    // Escape closes the dialog as キャンセル does: a modeless window that ignored it would hold
    // a keyboard user, who cannot send it behind with the mouse.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdCancel_Click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace tolva
