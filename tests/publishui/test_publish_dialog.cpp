// 公開の設定: the fields against the settings, the port that follows the protocol, the plain FTP
// warning, what OK accepts, and that the password never reaches the settings file.
#include "FakePublishing.h"
#include "TestHost.h"

#include "app/PublishCommand.h"
#include "app/PublishSettingsDialog.h"
#include "settings/Settings.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace tolva;
using namespace tolva::testing;
using publish::PublishProtocol;
using publish::PublishSettings;

namespace {

// Builds a complete site for the given protocol with that protocol's default port, a non-ASCII
// folder and address, and a Shift_JIS page type. Tests change single fields of it.
PublishSettings site(PublishProtocol protocol)
{
    PublishSettings s;
    s.protocol = protocol;
    s.host = QStringLiteral("example.jp");
    s.port = publish::defaultPort(protocol);
    s.user = QStringLiteral("hanako");
    s.folder = QStringLiteral("public_html/日記");
    s.name = QStringLiteral("nikki.html");
    s.address = QStringLiteral("https://example.jp/~hanako/日記/");
    s.type = html::PageType::ShiftJis;
    return s;
}

// Closes every message box that shows while it lives, counting them.
class MessageBoxCounter {
public:
    // Polls every 10 ms for a visible QMessageBox that is the active modal widget, records its
    // text and closes it with Ok. A message box runs its own event loop, so without this poll a
    // call that shows one, such as setCurrentIndex, would never return to the test.
    MessageBoxCounter()
    {
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
            // Only message boxes are closed; any other modal dialog is left open.
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()); box && box->isVisible()) {
                texts << box->text();
                box->done(QMessageBox::Ok);
            }
        });
        m_timer.start(10);
    }
    QStringList texts;

private:
    // The timer is a member, so the polling stops when the counter goes out of scope.
    QTimer m_timer;
};

} // namespace

TEST(PublishSettingsDialog, ShowsTheSettingsAndGivesThemBack)
{
    // Creates an empty key file under ~/.ssh so the SFTP variant refers to a key that exists. Only
    // the path has to come back from the dialog.
    const QString key = QDir::home().filePath(QStringLiteral(".ssh/id_ed25519"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(key).path()));
    QFile keyFile(key);
    ASSERT_TRUE(keyFile.open(QIODevice::WriteOnly));
    keyFile.close();

    // The variants are: SFTP with the existing key, SFTP with a key path that was never created, a
    // Folder site with host and user cleared and a local folder, FTPS with a UTF-8 page and the
    // non-default port 2121, and plain FTP.
    PublishSettings withKey = site(PublishProtocol::Sftp);
    withKey.keyPath = key;
    PublishSettings otherKey = site(PublishProtocol::Sftp);
    otherKey.keyPath = QDir::home().filePath(QStringLiteral("keys/site_key"));
    PublishSettings folder = site(PublishProtocol::Folder);
    folder.host.clear();
    folder.user.clear();
    folder.folder = QDir::home().filePath(QStringLiteral("Sync/site"));
    PublishSettings utf8 = site(PublishProtocol::Ftps);
    utf8.type = html::PageType::Utf8;
    utf8.port = 2121;

    // Each variant must come back from settings() unchanged. The password is returned for every
    // protocol except Folder, where it is empty. The password is hidden while typed. The key field
    // is enabled only for SFTP, and the host field for every protocol except Folder.
    for (const PublishSettings &s : {withKey, otherKey, folder, utf8, site(PublishProtocol::Ftp)}) {
        PublishSettingsDialog dialog(s, QStringLiteral("pw"), nullptr);
        EXPECT_EQ(dialog.settings(), s) << publish::protocolName(s.protocol).toStdString();
        EXPECT_EQ(dialog.password(), s.protocol == PublishProtocol::Folder ? QString() : QStringLiteral("pw"));
        EXPECT_EQ(dialog.passwordEdit->echoMode(), QLineEdit::Password);
        EXPECT_EQ(dialog.keyBox->isEnabled(), s.protocol == PublishProtocol::Sftp);
        EXPECT_EQ(dialog.hostEdit->isEnabled(), s.protocol != PublishProtocol::Folder);
    }

    // Every field is reached by its label's key and in reading order by Tab.
    PublishSettingsDialog dialog(withKey, QString(), nullptr);
    // A label with an & mnemonic and no buddy would have a shortcut that reaches nothing.
    for (QLabel *label : dialog.findChildren<QLabel *>()) {
        if (label->text().contains(u'&')) {
            EXPECT_TRUE(label->buddy()) << label->text().toStdString();
        }
    }
    // The expected Tab order after the protocol box, in the order the form reads.
    QWidget *expected[] = {dialog.hostEdit, dialog.portBox, dialog.userEdit, dialog.passwordEdit, dialog.keyBox,
                           dialog.folderEdit, dialog.nameEdit, dialog.typeBox, dialog.addressEdit};
    QWidget *at = dialog.protocolBox;
    for (QWidget *next : expected) {
        at = at->nextInFocusChain();
        // Skips widgets that take no focus and widgets that hand focus to a proxy, so only the
        // stops a Tab press lands on are compared.
        while (at->focusPolicy() == Qt::NoFocus || at->focusProxy())
            at = at->nextInFocusChain();
        EXPECT_EQ(at, next) << at->metaObject()->className();
    }
}

TEST(PublishSettingsDialog, ThePortFollowsTheProtocolUntilTheUserTypesOne)
{
    MessageBoxCounter boxes;
    PublishSettingsDialog dialog(site(PublishProtocol::Sftp), QString(), nullptr);
    // 22 is the SFTP default that site() stored.
    EXPECT_EQ(dialog.portBox->value(), 22);
    // The combo items are in the same order as the enum, so the enum value works as the index.
    dialog.protocolBox->setCurrentIndex(int(PublishProtocol::Ftps));
    EXPECT_EQ(dialog.portBox->value(), publish::defaultPort(PublishProtocol::Ftps));
    // Once the user sets a port that is not the current protocol's default, a protocol change must
    // leave that port alone: 2222 stays when SFTP is chosen again, rather than going back to 22.
    dialog.portBox->setValue(2222);
    dialog.protocolBox->setCurrentIndex(int(PublishProtocol::Sftp));
    EXPECT_EQ(dialog.portBox->value(), 2222);

    // From a folder on this computer the port is the new protocol's own.
    PublishSettingsDialog folder(site(PublishProtocol::Folder), QString(), nullptr);
    // A Folder site stores the Folder default port, so choosing SFTP gives SFTP's own 22.
    folder.protocolBox->setCurrentIndex(int(PublishProtocol::Sftp));
    EXPECT_EQ(folder.portBox->value(), 22);

    // A stored port of 0 (never set) shows the protocol's own.
    PublishSettings unset = site(PublishProtocol::Ftp);
    // Port 0 stands for "never set" and is shown as the protocol's default, 21 for FTP.
    unset.port = 0;
    EXPECT_EQ(PublishSettingsDialog(unset, QString(), nullptr).portBox->value(), 21);
}

TEST(PublishSettingsDialog, PlainFtpWarnsOnceAndKeepsANoteInView)
{
    MessageBoxCounter boxes;
    PublishSettingsDialog dialog(site(PublishProtocol::Sftp), QString(), nullptr);
    // A child widget reports isVisible only after its dialog is shown, so the note checks need
    // show().
    dialog.show();
    // The FTP item text must begin with FTP, which also confirms that the enum order matches the
    // combo items.
    EXPECT_EQ(dialog.protocolBox->itemText(int(PublishProtocol::Ftp)).left(3), QStringLiteral("FTP"));
    EXPECT_FALSE(dialog.ftpNote->isVisible());
    dialog.protocolBox->setCurrentIndex(int(PublishProtocol::Ftp));
    // Choosing FTP must show exactly one box, and the counter closes it so that setCurrentIndex
    // returns. Its text must mention the password.
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].contains(QStringLiteral("パスワード"))) << boxes.texts[0].toStdString();
    EXPECT_TRUE(dialog.ftpNote->isVisible());
    dialog.protocolBox->setCurrentIndex(int(PublishProtocol::Sftp));
    EXPECT_FALSE(dialog.ftpNote->isVisible());
    // Choosing FTP again in the same dialog brings no second box; the warning is shown once per
    // dialog.
    dialog.protocolBox->setCurrentIndex(int(PublishProtocol::Ftp));
    EXPECT_EQ(boxes.texts.size(), 1);

    // A site stored as FTP opens without the warning, with the note.
    PublishSettingsDialog stored(site(PublishProtocol::Ftp), QString(), nullptr);
    stored.show();
    EXPECT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(stored.ftpNote->isVisible());
}

TEST(PublishSettingsDialog, OkTakesOnlyWhatAPublishCanTryAndEnterAndEscapeWorkAsUsual)
{
    struct Row {
        const char *what;
        std::function<void(PublishSettingsDialog &)> change;
        // A pointer to member names the field that must hold focus after OK is refused.
        QLineEdit *PublishSettingsDialog::*focused; // nullptr: accepted
    };
    // Rows: a host of spaces counts as empty; an address must carry an http or https scheme; a
    // name with a folder part is refused; a Folder site needs a folder. An empty address is
    // accepted, since the after-publish check is then only skipped.
    const Row rows[] = {
        {"complete", [](PublishSettingsDialog &) {}, nullptr},
        {"no host", [](PublishSettingsDialog &d) { d.hostEdit->setText(QStringLiteral("  ")); }, &PublishSettingsDialog::hostEdit},
        {"no user", [](PublishSettingsDialog &d) { d.userEdit->clear(); }, &PublishSettingsDialog::userEdit},
        {"address without scheme", [](PublishSettingsDialog &d) { d.addressEdit->setText(QStringLiteral("example.jp/~hanako/")); },
         &PublishSettingsDialog::addressEdit},
        {"ftp address", [](PublishSettingsDialog &d) { d.addressEdit->setText(QStringLiteral("ftp://example.jp/")); },
         &PublishSettingsDialog::addressEdit},
        {"name with a folder", [](PublishSettingsDialog &d) { d.nameEdit->setText(QStringLiteral("../index.html")); },
         &PublishSettingsDialog::nameEdit},
        {"folder protocol without a folder",
         [](PublishSettingsDialog &d) {
             d.protocolBox->setCurrentIndex(int(PublishProtocol::Folder));
             d.folderEdit->clear();
         },
         &PublishSettingsDialog::folderEdit},
        {"no address at all", [](PublishSettingsDialog &d) { d.addressEdit->clear(); }, nullptr},
    };
    for (const Row &row : rows) {
        PublishSettingsDialog dialog(site(PublishProtocol::Sftp), QString(), nullptr);
        dialog.show();
        // Focus changes and key events reach the dialog only when it is the active window.
        QApplication::setActiveWindow(&dialog);
        row.change(dialog);
        // Return is pressed in a line edit, as a user presses Enter, so the dialog's default
        // button decides.
        dialog.hostEdit->setFocus();
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
        if (!row.focused) {
            EXPECT_EQ(dialog.result(), QDialog::Accepted) << row.what;
            EXPECT_FALSE(dialog.isVisible()) << row.what;
            continue;
        }
        EXPECT_TRUE(dialog.isVisible()) << row.what;
        EXPECT_TRUE(dialog.problemLabel->isVisible()) << row.what;
        EXPECT_FALSE(dialog.problemLabel->text().isEmpty()) << row.what;
        // The refused OK must move focus to the field at fault and show a non-empty problem label.
        EXPECT_EQ(QApplication::focusWidget(), dialog.*row.focused) << row.what;
        // Escape must still reject and close the dialog while a problem is shown.
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(dialog.result(), QDialog::Rejected) << row.what;
        EXPECT_FALSE(dialog.isVisible()) << row.what;
    }
}

// The real settings store and password keeping, with the real dialog filled in as a user does.
TEST(PublishSettingsDialog, ThePasswordNeverReachesTheSettingsFile)
{
    // No secret store answers here: the password is kept in memory for the run.
    const QByteArray bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    // Points the session bus at a path that does not exist. The old value was saved in bus and is
    // put back at the end of the test.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tolva-test-bus");

    // Fills in the real dialog as a user would, without exec(), and returns what the dialog gives
    // back. Every other question declines or cancels.
    class Typing final : public PublishQuestions {
    public:
        std::optional<SiteChoice> editSettings(QWidget *owner, const PublishSettings &current, const QString &password) override
        {
            PublishSettingsDialog dialog(current, password, owner);
            dialog.protocolBox->setCurrentIndex(int(PublishProtocol::Ftps));
            dialog.hostEdit->setText(QStringLiteral("example.jp"));
            dialog.userEdit->setText(QStringLiteral("hanako"));
            // keyClicks types the ASCII part; insert() adds the Japanese part in a single step.
            QTest::keyClicks(dialog.passwordEdit, QStringLiteral("Pa55-"));
            dialog.passwordEdit->insert(QStringLiteral("ひみつ")); // as an input method commits it
            return SiteChoice{dialog.settings(), dialog.password()};
        }
        QString askPassword(QWidget *, const PublishSettings &, const QString &) override { return {}; }
        bool trustHostKey(QWidget *, const PublishSettings &, const QString &) override { return false; }
        void showFailure(QWidget *, const QString &message) override { failures << message; }
        bool offerUtf8Page(QWidget *, const QString &) override { return false; }
        void showPublished(QWidget *, const QString &, const QUrl &) override {}
        QStringList failures;
    } typing;

    // editSiteSettings runs with the real backend, so the real settings store and the real
    // password keeping are used.
    TestHost host;
    ASSERT_TRUE(editSiteSettings(host, publishBackend(), typing));
    EXPECT_TRUE(typing.failures.isEmpty());
    const PublishSettings stored = publish::loadPublishSettings();
    EXPECT_EQ(stored.host, QStringLiteral("example.jp"));
    EXPECT_EQ(stored.protocol, PublishProtocol::Ftps);
    // The password comes back in one piece, typed part followed by inserted part.
    EXPECT_EQ(publish::readPassword(stored), QStringLiteral("Pa55-ひみつ"));

    // Opens the same INI file the settings are written to; sync() flushes pending writes before
    // the file is read directly.
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, settingsApp(), settingsApp());
    settings.sync();
    QFile file(settings.fileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << settings.fileName().toStdString();
    const QByteArray written = file.readAll();
    // Finding the host proves this is the file the settings went to.
    EXPECT_TRUE(written.contains("example.jp"));
    EXPECT_FALSE(written.contains("Pa55")) << written.toStdString();
    // The Japanese part is checked after decoding from UTF-8, since that is how it would appear in
    // the file.
    EXPECT_FALSE(QString::fromUtf8(written).contains(QStringLiteral("ひみつ")));

    // Forgets the password and restores the bus, so later tests in this process start without
    // either.
    publish::forgetPassword(stored);
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus);
}
