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
}

void frmVersion::Form_Load()
{
    setWindowTitle(captionFor(version::major, version::minor, version::revision));
}

} // namespace tolva
