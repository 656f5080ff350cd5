// The version window: caption from the build, fixed texts, focus, and a fresh window each time.
#include "ModalAnswer.h"
#include "about/frmVersion.h"
#include "version.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <gtest/gtest.h>

using namespace tolva;
using namespace tolva::testing;

// Each number is written in decimal on its own, without padding, so two-digit parts such as 10 and
// 12 stay whole.
TEST(VersionWindow, CaptionWritesEachNumberInPlainDecimal)
{
    struct Row { int major, minor, revision; const char *caption; };
    const Row rows[] = {
        {1, 0, 0, "TOLVA BEGINNER 1.0.0"},
        {2, 10, 3, "TOLVA BEGINNER 2.10.3"},
        {10, 0, 12, "TOLVA BEGINNER 10.0.12"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(frmVersion::captionFor(row.major, row.minor, row.revision), QString::fromLatin1(row.caption));
}

TEST(VersionWindow, LoadsTheBuildsVersionAndItsFixedTexts)
{
    frmVersion window;
    // The caption is read after Form_Load, and it must carry the build's three numbers.
    window.Form_Load();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("TOLVA BEGINNER %1.%2.%3")
                                        .arg(version::major).arg(version::minor).arg(version::revision));
    const QString notice = QStringLiteral("Tolva/Tolva Beginnerの最新版は以下のサイトでダウンロードできます。");
    EXPECT_EQ(frmVersion::noticeText(), notice);
    EXPECT_EQ(window.Label1->text(), notice);
    EXPECT_EQ(window.Text1->text(), frmVersion::downloadAddress());
    EXPECT_TRUE(frmVersion::downloadAddress().startsWith(QStringLiteral("https://")));
    // An editable field is what lets the user select and copy the text.
    EXPECT_FALSE(window.Text1->isReadOnly()) << "the user may select and copy the address";

    // A fixed 317 by 63 window; equal minimum and maximum sizes mean the user cannot resize it.
    EXPECT_EQ(window.size(), QSize(317, 63));
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_EQ(window.Label1->geometry(), QRect(8, 8, 301, 25));
    EXPECT_EQ(window.Text1->geometry(), QRect(8, 36, 301, 18));
    EXPECT_EQ(window.Label1->focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(window.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(window.windowFlags() & Qt::WindowCloseButtonHint);
}

TEST(VersionWindow, OpensModalWithFocusOnTheAddressAndForgetsWhatWasTyped)
{
    QWidget owner;
    // A solid red owner icon lets one pixel's colour show that the window takes its owner's icon.
    QPixmap red(16, 16);
    red.fill(Qt::red);
    owner.setWindowIcon(QIcon(red));
    owner.show();

    // The window is opened twice, and each time text is typed into it. The second opening must
    // still show the download address, so every opening builds a fresh window.
    for (int opening = 0; opening < 2; ++opening) {
        bool modal = false;
        QString caption, shownAddress, iconColor;
        const QWidget *focused = nullptr;
        const QWidget *address = nullptr;
        // Everything is recorded before close, because closing discards the window, as the last
        // check shows.
        ModalAnswer<frmVersion> answer([&](frmVersion *window) {
            modal = window->isModal();
            caption = window->windowTitle();
            shownAddress = window->Text1->text();
            focused = window->focusWidget();
            address = window->Text1;
            iconColor = window->windowIcon().pixmap(16, 16).toImage().pixelColor(8, 8).name();
            window->Text1->setText(QStringLiteral("typed by the user"));
            window->close();
        });
        frmVersion::showModal(&owner);
        ASSERT_TRUE(answer.answered());
        EXPECT_TRUE(modal);
        // Fixed at 1.0.0, so this test expects the build's version to be 1, 0 and 0.
        EXPECT_EQ(caption, QStringLiteral("TOLVA BEGINNER 1.0.0"));
        EXPECT_EQ(shownAddress, frmVersion::downloadAddress()) << "opening " << opening;
        EXPECT_EQ(focused, address);
        EXPECT_EQ(iconColor, QStringLiteral("#ff0000")) << "the main window's icon";
    }
    EXPECT_TRUE(owner.findChildren<frmVersion *>().isEmpty()) << "closing discards the window";
}

TEST(VersionWindow, TheAddressIsLabelledAndFitsItsTextAtALargeDesktopFont)
{
    {
        frmVersion window;
        EXPECT_EQ(window.Label1->buddy(), window.Text1);
        QAccessibleInterface *field = QAccessible::queryAccessibleInterface(window.Text1);
        // The field's accessible name is a string of its own, not the label's text.
        EXPECT_EQ(field->text(QAccessible::Name), QStringLiteral("最新版のダウンロードサイト"));
    }
    const QFont desktop = QApplication::font();
    QFont large = desktop;
    large.setPointSize(16);
    // The application font is raised to 16 points before the second window is built, so its layout
    // sees the larger font. The font is restored at the end.
    QApplication::setFont(large);
    {
        frmVersion window;
        const QLineEdit *address = window.Text1;
        const QFontMetrics metrics = address->fontMetrics();
        EXPECT_GE(address->height(), metrics.height() + 2);
        EXPECT_GT(address->width(), metrics.horizontalAdvance(address->text()));
        EXPECT_GE(address->x(), 8);
        // right() is inclusive, hence the -1. With x 8 and width 301 the right edge is 308, and
        // 317 - 308 - 1 gives 8.
        EXPECT_EQ(window.width() - address->geometry().right() - 1, 8) << "the designed margins stay";
        // Likewise the bottom is 36 + 18 - 1 = 53, and 63 - 53 - 1 gives 9.
        EXPECT_EQ(window.height() - address->geometry().bottom() - 1, 9);
        EXPECT_EQ(window.minimumSize(), window.maximumSize());
    }
    QApplication::setFont(desktop);
}
