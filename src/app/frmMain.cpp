#include "app/frmMain.h"

#include "settings/Settings.h"
#include "app/DocumentCommands.h"
#include "app/KeyboardReach.h"
#include "app/StatusLine.h"
#include "app/StripPictures.h"
#include "app/StripShortcuts.h"
#include "app/ToolStrip.h"
#include "editor/FormatCommands.h"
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
constexpr int kSurfaceTop = 60;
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
    Lines = {{
        {QLine(132, 0, 132, 32), kEtchGrey, 2},   {QLine(132, 0, 132, 32), kEtchWhite, 1},
        {QLine(300, 0, 300, 32), kEtchGrey, 2},   {QLine(300, 0, 300, 32), kEtchWhite, 1},
        {QLine(0, 32, 360, 32), kEtchGrey, 2},    {QLine(0, 32, 360, 32), kEtchWhite, 1},
        {QLine(148, 32, 148, 60), kEtchGrey, 2},  {QLine(148, 32, 148, 60), kEtchWhite, 1},
        {QLine(372, 0, 372, 32), kEtchGrey, 2},   {QLine(372, 0, 372, 32), kEtchWhite, 1},
    }};

    txtMain->setGeometry(0, kSurfaceTop, 345, 145);
    txtMain->setBackColor(kWhite);
    setTabOrder(txtMain, StatusBar);
    setFocusProxy(txtMain);
    txtMain->setFocus();

    connect(txtMain, &RichTextBox::KeyDown, this, [this] { RefreshSizeLabel(); });
    connect(txtMain, &RichTextBox::MouseUp, this, [this] { RefreshSizeLabel(); });
    installStripShortcuts(*this);
    makeReachable(*this);

    Form_Load();

    // The program may end without closing this window first (the session ends).
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { m_unsavedWork.keepCopy(); });
}

void frmMain::createStrips()
{
    const auto make = [this](Strip which) {
        auto *s = new ToolStrip(which, this);
        s->move(stripInfo(which).position);
        connect(s, &ToolStrip::MouseMove, this, [this, which](int index) { stripMouseMove(which, index); });
        connect(s, &ToolStrip::MouseDown, this, [this, which](int index) { stripMouseDown(which, index); });
        return s;
    };
    mainTB = make(Strip::Main);
    fontTB = make(Strip::Font);
    pageTB = make(Strip::Page);
    fontsizeTB = make(Strip::FontSize);
    divTB = make(Strip::Div);
    otherTB = make(Strip::Other);
}

void frmMain::createLabels()
{
    Label1 = new QLabel(QStringLiteral("Font Size"), this);
    Label1->setGeometry(4, 40, 57, 13);
    Label1->setFont(captionFont());

    lblFontSize = new QLabel(QStringLiteral("3"), this);
    lblFontSize->setGeometry(64, 36, 45, 21);
    lblFontSize->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    lblFontSize->setAlignment(Qt::AlignCenter);
    QFont labelFont(defaultFaceName());
    labelFont.setPointSizeF(11.25);
    lblFontSize->setFont(labelFont);
}

ToolStrip *frmMain::strip(Strip which) const
{
    switch (which) {
    case Strip::Main: return mainTB;
    case Strip::Font: return fontTB;
    case Strip::Page: return pageTB;
    case Strip::FontSize: return fontsizeTB;
    case Strip::Div: return divTB;
    case Strip::Other: return otherTB;
    }
    return nullptr;
}

void frmMain::Form_Load()
{
    SaveSetting(settingsApp(), settingsSection(), baseFontSizeKey(), QStringLiteral("9"));

    for (const StripButton &button : stripButtons())
        HelpText[static_cast<size_t>(button.strip)][static_cast<size_t>(button.index)] = QString::fromUtf16(button.helpText);

    // The program's own folder holds no documents and may not be writable: the file dialogs
    // start where the user keeps documents.
    QDir::setCurrent(documentsFolder());

    bool ok = false;
    BaseFontSize = GetSetting(settingsApp(), settingsSection(), baseFontSizeKey(), QStringLiteral("10")).toInt(&ok);
    if (!ok)
        BaseFontSize = 10; // a store that can be neither written nor read leaves the usual size

    txtMain->setFontSize(BaseFontSize);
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
    Lines[4].line.setP2(QPoint(w, Lines[4].line.y2()));
    Lines[5].line.setP2(QPoint(w, Lines[5].line.y2()));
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
    StatusBar->print(helpTextAt(HelpText, which, index));
}

void frmMain::stripMouseDown(Strip which, int index)
{
    if (const StripButton *button = buttonAt(which, index))
        button->run(*this);
}

void frmMain::RefreshSizeLabel()
{
    tolva::RefreshSizeLabel(*this);
}

RichTextBox &frmMain::surface()
{
    return *txtMain;
}

QString &frmMain::pageTitle()
{
    return PageTitle;
}

QString &frmMain::docPath()
{
    return DocPath;
}

void frmMain::setCaption(const QString &caption)
{
    // Qt reads "[*]" as the place of its modified marker and "[*][*]" as a literal "[*]".
    setWindowTitle(QString(caption).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")));
}

QString frmMain::sizeLabel() const
{
    return lblFontSize->text();
}

void frmMain::setSizeLabel(const QString &text)
{
    lblFontSize->setText(text);
    lblFontSize->setAccessibleDescription(text); // its name is its caption's
}

QWidget *frmMain::dialogOwner()
{
    return this;
}

void frmMain::aboutToDropDocument()
{
    m_unsavedWork.keepCopy();
}

void frmMain::documentStored()
{
    m_unsavedWork.markStored();
}

void frmMain::closeEvent(QCloseEvent *event)
{
    m_unsavedWork.keepCopy();
    QWidget::closeEvent(event);
}

} // namespace tolva
