#include "about/frmVersion.h"

#include "model/Twips.h"
#include "version.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace tolva {

namespace {

// The notice needs two lines in its 25-pixel box. Fonts here space lines wider than that box
// allows (Japanese fallback faces above all), so the lines are set 12 pixels apart, as the
// 9-point face that the layout was made for sets them.
class NoticeLabel final : public QLabel {
public:
    NoticeLabel(const QString &text, QWidget *parent)
        : QLabel(text, parent)
    {
        QFont face = font();
        face.setPixelSize(kLinePixels);
        setFont(face);
        setWordWrap(true);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QTextDocument layout;
        layout.setDocumentMargin(0);
        layout.setDefaultFont(font());
        layout.setPlainText(text());
        layout.setTextWidth(width());
        QTextCursor all(&layout);
        all.select(QTextCursor::Document);
        QTextBlockFormat lines;
        lines.setLineHeight(kLinePixels, QTextBlockFormat::FixedHeight);
        all.mergeBlockFormat(lines);

        QPainter painter(this);
        painter.setClipRect(rect());
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette.setColor(QPalette::Text, palette().color(foregroundRole()));
        layout.documentLayout()->draw(&painter, context);
    }

private:
    static constexpr int kLinePixels = 12;
};

} // namespace

QString frmVersion::downloadAddress()
{
    return QStringLiteral("https://tolva.example.jp/download/");
}

QString frmVersion::noticeText()
{
    return QStringLiteral("Tolva/Tolva Beginnerの最新版は以下のサイトでダウンロードできます。");
}

QString frmVersion::captionFor(int major, int minor, int revision)
{
    return QStringLiteral("TOLVA BEGINNER %1.%2.%3").arg(major).arg(minor).arg(revision);
}

void frmVersion::showModal(QWidget *owner)
{
    // On the heap behind a guard: if the owner went away during exec, it would take the window along.
    QPointer<frmVersion> window = new frmVersion(owner);
    window->Form_Load();
    if (const QScreen *display = window->screen())
        window->move(display->availableGeometry().center() - window->rect().center());
    window->exec();
    delete window.data();
}

frmVersion::frmVersion(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                         | Qt::MSWindowsFixedSizeDialogHint)
    , Label1(new NoticeLabel(noticeText(), this))
    , Text1(new QLineEdit(downloadAddress(), this))
{
    setModal(true);
    setWindowIcon(owner ? owner->window()->windowIcon() : QApplication::windowIcon());
    setFixedSize(twips(0, 0, 4755, 945).size());
    Label1->setGeometry(twips(120, 120, 4515, 375));
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Text1->setGeometry(twips(120, 540, 4515, 270));
    Text1->setFocus();
    // The notice is the address's label: a screen reader names the field and says what it is for.
    Label1->setBuddy(Text1);
    Text1->setAccessibleName(QStringLiteral("最新版のダウンロードサイト"));
    fitAddressToText();
}

// The address keeps its designed box where the desktop font fits in it; a larger font (16 points,
// say) would clip it there, so the field grows to its text and the window with it.
void frmVersion::fitAddressToText()
{
    constexpr int kInnerMargin = 2; // QLineEdit's own margin between its frame and its text, each side
    const int frame = Text1->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, Text1);
    const QFontMetrics metrics = Text1->fontMetrics();
    const QSize need(metrics.horizontalAdvance(Text1->text()) + 2 * (frame + kInnerMargin) + 1,
                     metrics.height() + 2 * frame);
    const QSize grown = Text1->size().expandedTo(need);
    setFixedSize(size() + (grown - Text1->size()));
    Text1->resize(grown);
}

void frmVersion::Form_Load()
{
    setWindowTitle(captionFor(version::major, version::minor, version::revision));
}

} // namespace tolva
