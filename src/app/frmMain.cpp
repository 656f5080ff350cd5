#include "app/frmMain.h"

#include "settings/Settings.h"
#include "app/DocumentCommands.h"
#include "app/KeyboardReach.h"
#include "app/StatusLine.h"
#include "app/StripPictures.h"
#include "app/StripShortcuts.h"
#include "app/ToolStrip.h"
#include "app/RecoveryKeeper.h"
#include "app/CopyFailureNotice.h"
#include "editor/FormatCommands.h"
#include "editor/PictureSizeCommand.h"
#include "editor/RichTextBox.h"
#include "sysdialogs/DialogFolders.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QResizeEvent>

namespace tolva {

namespace {
const QColor kEtchGrey(0x80, 0x80, 0x80);
const QColor kEtchWhite(0xFF, 0xFF, 0xFF);
} // namespace

frmMain::frmMain(QWidget *parent)
    : QWidget(parent)
    , txtMain(new RichTextBox(this))
    , StatusBar(new StatusLine(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Tolva Beginner"));
    setWindowIcon(programIcon());
    resize(kRestoredSize);

    createStrips();
    createLabels();

    // Grey two pixels wide, white one pixel over it: an etched groove.
    for (const QLine &groove : grooveLines()) {
        Lines.push_back({groove, kEtchGrey, 2});
        Lines.push_back({groove, kEtchWhite, 1});
    }

    txtMain->setGeometry(0, surfaceTop(), 345, 145);
    txtMain->showDocument(m_document);
    setTabOrder(txtMain, StatusBar);
    setFocusProxy(txtMain);
    txtMain->setFocus();

    connect(txtMain, &RichTextBox::KeyDown, this, [this] { RefreshSizeLabel(); });
    connect(txtMain, &RichTextBox::MouseUp, this, [this] { RefreshSizeLabel(); });
    // The label shows what the caret types: it follows each move, edit and format change at once,
    // not only the next key (Ctrl+End, a strip command, the font dialog's OK, New and Open).
    connect(txtMain, &QTextEdit::cursorPositionChanged, this, [this] { RefreshSizeLabel(); });
    connect(txtMain, &QTextEdit::selectionChanged, this, [this] { RefreshSizeLabel(); });
    connect(txtMain, &QTextEdit::currentCharFormatChanged, this, [this] { RefreshSizeLabel(); });
    connect(txtMain, &QTextEdit::textChanged, this, [this] { RefreshSizeLabel(); });
    connect(txtMain, &RichTextBox::PictureSizeRequested, this, [this] { resizeSelectedPicture(*this); });
    connect(txtMain, &RichTextBox::LinkHovered, this, [this](const QString &address) {
        StatusBar->clear();
        StatusBar->print(address);
    });
    installStripShortcuts(*this);
    makeReachable(*this);

    Form_Load();
    connect(&m_document, &document::Document::textReplaced, this, [this] { RefreshSizeLabel(); });
    connect(&m_document, &document::Document::fontChanged, this, [this] { RefreshSizeLabel(); });
    RefreshSizeLabel(); // the base size applied above, not the designed "3"
    m_keeper = std::make_unique<RecoveryKeeper>(m_document);
    new CopyFailureNotice(*m_keeper, *StatusBar, this); // the keeper's child
}

frmMain::~frmMain() = default;

void frmMain::createStrips()
{
    for (const StripInfo &info : stripInfos()) {
        const Strip which = info.strip;
        auto *s = new ToolStrip(which, this);
        s->move(info.position);
        connect(s, &ToolStrip::MouseMove, this, [this, which](int index) { stripMouseMove(which, index); });
        connect(s, &ToolStrip::MouseDown, this, [this, which](int index) { stripMouseDown(which, index); });
        connect(s, &ToolStrip::AlternateDown, this, [this, which](int index) { stripAlternateDown(which, index); });
        m_strips[static_cast<size_t>(which)] = s;
    }
    mainTB = strip(Strip::Main);
    fontTB = strip(Strip::Font);
    pageTB = strip(Strip::Page);
    fontsizeTB = strip(Strip::FontSize);
    divTB = strip(Strip::Div);
    otherTB = strip(Strip::Other);
    linkTB = strip(Strip::Link);
}

void frmMain::createLabels()
{
    Label1 = new QLabel(QStringLiteral("Font Size"), this);
    Label1->setGeometry(4, 40, 57, 13);
    Label1->setFont(captionFont());

    lblFontSize = new QLabel(QStringLiteral("3"), this);
    lblFontSize->setAccessibleDescription(lblFontSize->text());
    lblFontSize->setGeometry(64, 36, 45, 21);
    lblFontSize->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    lblFontSize->setAlignment(Qt::AlignCenter);
    QFont labelFont(defaultFaceName());
    labelFont.setPointSizeF(11.25);
    lblFontSize->setFont(labelFont);
}

ToolStrip *frmMain::strip(Strip which) const
{
    const auto index = static_cast<size_t>(which);
    return index < m_strips.size() ? m_strips[index] : nullptr;
}

void frmMain::Form_Load()
{
    SaveSetting(settingsApp(), settingsSection(), baseFontSizeKey(), QStringLiteral("9"));

    // The program's own folder holds no documents and may not be writable: the file dialogs
    // start where the user keeps documents.
    QDir::setCurrent(documentsFolder());

    bool ok = false;
    int BaseFontSize = GetSetting(settingsApp(), settingsSection(), baseFontSizeKey(), QStringLiteral("10")).toInt(&ok);
    if (!ok)
        BaseFontSize = 10; // a store that can be neither written nor read leaves the usual size

    m_document.setBaseFontSize(BaseFontSize);
}

void frmMain::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmMain::Form_Resize()
{
    const int w = width();
    const int h = height();
    // A tiny or minimised window would give a negative height: the surface stops at zero.
    txtMain->resize(w, std::max(0, h - txtMain->y() - kStatusHeight));
    for (SeparatorLine &l : Lines) {
        if (l.line.dy() == 0) // the grooves along a band run to the inner width
            l.line.setP2(QPoint(w, l.line.y2()));
    }
    StatusBar->setGeometry(0, h - kStatusHeight, w, kStatusHeight);
    update();
}

void frmMain::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    for (const SeparatorLine &l : Lines) {
        painter.setPen(QPen(l.color, l.width, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(l.line);
    }
}

void frmMain::stripMouseMove(Strip which, int index)
{
    StatusBar->clear();
    StatusBar->print(HelpText.at(which, index));
}

void frmMain::stripMouseDown(Strip which, int index)
{
    if (const StripButton *button = buttonAt(which, index))
        button->run(*this);
}

void frmMain::stripAlternateDown(Strip which, int index)
{
    if (const StripButton *button = buttonAt(which, index))
        (button->runAlternate ? button->runAlternate : button->run)(*this);
}

void frmMain::RefreshSizeLabel()
{
    tolva::RefreshSizeLabel(*this);
}

RichTextBox &frmMain::surface()
{
    return *txtMain;
}

document::Document &frmMain::document()
{
    return m_document;
}

void frmMain::setCaption(const QString &caption)
{
    // Qt reads "[*]" as the place of its modified marker and "[*][*]" as a literal "[*]".
    setWindowTitle(QString(caption).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")));
}

void frmMain::setSizeLabel(const QString &text)
{
    if (text == lblFontSize->text())
        return; // refreshed on every caret move: a screen reader hears only a change
    lblFontSize->setText(text);
    lblFontSize->setAccessibleDescription(text); // its name is its caption's
}

// The status line is where a screen reader hears it (Qt 6.4 has no announcement of its own); it
// stays until the pointer's help replaces it, as the help stays.
void frmMain::announce(const QString &text)
{
    showStatus(text);
}

QWidget *frmMain::dialogOwner()
{
    return this;
}

void frmMain::showStatus(const QString &text)
{
    StatusBar->clear();
    StatusBar->print(text);
}

void frmMain::aboutToDropDocument()
{
    m_keeper->dropDocument();
}

void frmMain::closeEvent(QCloseEvent *event)
{
    m_keeper->finishSession();
    QWidget::closeEvent(event);
}

} // namespace tolva
