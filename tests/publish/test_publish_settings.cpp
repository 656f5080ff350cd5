// The site's settings in the store, the file list of a publish, the record of earlier uploads and
// the words for each failure.

#include "publish/PasswordStore.h"
#include "publish/PublishSettings.h"
#include "publish/Upload.h"
#include "publish/UploadPlan.h"
#include "settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tolva;
using namespace tolva::publish;

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    // Creates the parent folders first. The ASSERT returns only from this helper.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QString settingsText()
{
    // Opens the same user-scope INI store the settings code uses, only to learn its file name. The
    // raw text is then read so tests can check what is kept on disk; a missing file reads as
    // empty.
    const QSettings store(QSettings::IniFormat, QSettings::UserScope, settingsApp(), settingsApp());
    QFile file(store.fileName());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

TEST(PublishSettings, RoundTripKeepsEveryFieldOfEachProtocol)
{
    // One case per protocol, with values that need care in storage: spaces, Japanese, ';', ',',
    // '#', and empty fields.
    const PublishSettings cases[] = {
        {PublishProtocol::Sftp, QStringLiteral("example.jp"), 2222, QStringLiteral("hanako"),
         QStringLiteral("public_html/日記 2024"), QStringLiteral("nikki.html"), QStringLiteral("https://example.jp/~hanako/"),
         html::PageType::Utf8, QStringLiteral("/home/h/.ssh/site key")},
        {PublishProtocol::Ftps, QStringLiteral("ftp.example.jp"), 21, QStringLiteral("user;name=a,b"),
         QStringLiteral("/var/www/a#b"), QString(), QString(), html::PageType::ShiftJis, QString()},
        {PublishProtocol::Ftp, QStringLiteral("192.0.2.1"), 2121, QStringLiteral("x"), QString(), QStringLiteral("index.htm"),
         QString(), html::PageType::Utf8, QString()},
        {PublishProtocol::Folder, QString(), 0, QString(), QStringLiteral("/mnt/サイト"), QString(), QString(),
         html::PageType::ShiftJis, QString()},
    };
    for (const PublishSettings &settings : cases) {
        ASSERT_TRUE(savePublishSettings(settings).succeeded());
        EXPECT_EQ(loadPublishSettings(), settings) << protocolName(settings.protocol).toStdString();
    }
    // The settings of other sections are kept beside them.
    ASSERT_TRUE(SaveSetting(settingsApp(), settingsSection(), baseFontSizeKey(), QStringLiteral("12")).succeeded());
    ASSERT_TRUE(savePublishSettings(cases[0]).succeeded());
    EXPECT_EQ(GetSetting(settingsApp(), settingsSection(), baseFontSizeKey(), QString()), QStringLiteral("12"));
    // Passwords never reach the settings file.
    EXPECT_FALSE(settingsText().contains(QStringLiteral("PASSWORD"), Qt::CaseInsensitive));
}

TEST(PublishSettings, HandWrittenValuesReadAsDocumented)
{
    // Values written straight into the PUBLISH section, as a user might type them. Protocol names
    // match in any case. An empty, out-of-range or non-numeric port falls back to the protocol's
    // default (21 or 22). "sjis" is read as Shift_JIS. An unknown protocol reads as SFTP but keeps
    // its port. An empty type reads as UTF-8.
    const struct {
        const char *protocol, *port, *type;
        PublishProtocol wantProtocol;
        int wantPort;
        html::PageType wantType;
    } cases[] = {
        {"FTPS", "", "Shift_JIS", PublishProtocol::Ftps, 21, html::PageType::ShiftJis},
        {"ftp", "99999", "sjis", PublishProtocol::Ftp, 21, html::PageType::ShiftJis},
        {"sftp", "abc", "UTF-8", PublishProtocol::Sftp, 22, html::PageType::Utf8},
        {"telnet", "23", "", PublishProtocol::Sftp, 23, html::PageType::Utf8}, // unknown: the safe one
    };
    for (const auto &c : cases) {
        const QString section = QStringLiteral("PUBLISH");
        ASSERT_TRUE(SaveSettings(settingsApp(), section,
                                 {{QStringLiteral("PROTOCOL"), QString::fromLatin1(c.protocol)},
                                  {QStringLiteral("PORT"), QString::fromLatin1(c.port)},
                                  {QStringLiteral("TYPE"), QString::fromLatin1(c.type)}})
                        .succeeded());
        const PublishSettings read = loadPublishSettings();
        EXPECT_EQ(read.protocol, c.wantProtocol) << c.protocol;
        EXPECT_EQ(read.port, c.wantPort) << c.port;
        EXPECT_EQ(read.type, c.wantType) << c.type;
    }
}

TEST(PublishSettings, CompleteAndPageName)
{
    PublishSettings sftp;
    sftp.host = QStringLiteral("h");
    // A host alone is not enough; a user is also needed. A folder site needs only its folder.
    EXPECT_FALSE(isComplete(sftp)); // no user
    sftp.user = QStringLiteral("u");
    EXPECT_TRUE(isComplete(sftp));
    PublishSettings folder;
    folder.protocol = PublishProtocol::Folder;
    EXPECT_FALSE(isComplete(folder));
    folder.folder = QStringLiteral("/tmp/x");
    EXPECT_TRUE(isComplete(folder));

    // An empty name gives index.html. A bare name gets .html, or .htm for Shift_JIS. A path is cut
    // to its last part.
    EXPECT_EQ(remotePageName(sftp), QStringLiteral("index.html"));
    sftp.name = QStringLiteral("nikki");
    EXPECT_EQ(remotePageName(sftp), QStringLiteral("nikki.html"));
    sftp.type = html::PageType::ShiftJis;
    EXPECT_EQ(remotePageName(sftp), QStringLiteral("nikki.htm"));
    sftp.name = QStringLiteral("a/b.html"); // a name, never a path
    EXPECT_EQ(remotePageName(sftp), QStringLiteral("b.html"));
}

TEST(UploadPlan, PicturesOfThePageFirstThenThePageNothingElse)
{
    QTemporaryDir staged;
    writeFile(staged.filePath(QStringLiteral("index.html")), "<p>page</p>");
    // The pictures are written in reverse order, so the plan's order comes from sorting by name,
    // not from the order they were written.
    writeFile(staged.filePath(QStringLiteral("index_files/image2.jpg")), QByteArray(300, 'j'));
    writeFile(staged.filePath(QStringLiteral("index_files/image1.png")), QByteArray(200, 'p'));
    writeFile(staged.filePath(QStringLiteral("other.txt")), "not the page's");
    writeFile(staged.filePath(QStringLiteral("other_files/image1.png")), "not the page's");

    // Only the page and its own index_files folder count. other.txt and other_files stay out of
    // the plan.
    const UploadPlan plan = planUpload(staged.filePath(QStringLiteral("index.html")));
    ASSERT_TRUE(plan.result.succeeded());
    EXPECT_EQ(pictureNames(plan), (QStringList{QStringLiteral("index_files/image1.png"), QStringLiteral("index_files/image2.jpg")}));
    EXPECT_EQ(plan.page.remotePath, QStringLiteral("index.html"));
    // 11 bytes of page plus pictures of 200 and 300 bytes: 511.
    EXPECT_EQ(plan.total, 11 + 200 + 300);

    EXPECT_TRUE(planUpload(staged.filePath(QStringLiteral("missing.html"))).result.failed());
    writeFile(staged.filePath(QStringLiteral("alone.htm")), "x");
    // A page with no pictures folder plans no pictures, and the total is the page alone: 1 byte.
    const UploadPlan alone = planUpload(staged.filePath(QStringLiteral("alone.htm")));
    EXPECT_TRUE(alone.pictures.isEmpty());
    EXPECT_EQ(alone.total, 1);
}

TEST(UploadRecord, RemovesOnlyPicturesAnEarlierPublishPutThereThatThePageDropped)
{
    const QStringList earlier{QStringLiteral("index_files/image1.png"), QStringLiteral("index_files/image2.jpg"),
                              QStringLiteral("index_files/image3.png")};
    // Stale means recorded earlier but not used now; a picture used now is never stale.
    EXPECT_EQ(stalePictures(earlier, {QStringLiteral("index_files/image1.png")}),
              (QStringList{QStringLiteral("index_files/image2.jpg"), QStringLiteral("index_files/image3.png")}));
    EXPECT_TRUE(stalePictures(earlier, earlier).isEmpty());
    EXPECT_TRUE(stalePictures({}, {QStringLiteral("index_files/image1.png")}).isEmpty());
    // A record edited by hand (or damaged) never names anything outside the pictures' folder.
    const QStringList unsafe{QStringLiteral("../index.html"), QStringLiteral("/etc/passwd"), QStringLiteral("index.html"),
                             QStringLiteral("index_files/../../x"), QStringLiteral("a/b/c"), QStringLiteral("index_files/"),
                             QStringLiteral("index_files/.."), QStringLiteral("index_files/a\nDELE x")};
    // Each entry fails the rule that a name is a plain file directly under index_files. They
    // include a path outside it, an absolute path, the page itself, climbing out with "..",
    // nesting, an empty name, ".." and a line break. None of them may be removed.
    EXPECT_TRUE(stalePictures(unsafe, {}).isEmpty());
}

TEST(UploadRecord, KeptPerSiteAndPage)
{
    PublishSettings site;
    site.host = QStringLiteral("example.jp");
    site.user = QStringLiteral("hanako");
    site.folder = QStringLiteral("www");
    const QStringList pictures{QStringLiteral("index_files/image1.png"), QStringLiteral("index_files/image2.jpg")};
    ASSERT_TRUE(saveUploadRecord(site, pictures).succeeded());
    EXPECT_EQ(loadUploadRecord(site), pictures);

    // The unary + turns each capture-less lambda into a function pointer, so the braced list has
    // one element type.
    for (auto change : {+[](PublishSettings &s) { s.folder = QStringLiteral("www2"); },
                        +[](PublishSettings &s) { s.name = QStringLiteral("other.html"); },
                        +[](PublishSettings &s) { s.protocol = PublishProtocol::Ftps; },
                        +[](PublishSettings &s) { s.host = QStringLiteral("example.com"); }}) {
        PublishSettings other = site;
        change(other);
        // Changing the folder, page name, protocol or host finds a different record, here an empty
        // one.
        EXPECT_TRUE(loadUploadRecord(other).isEmpty());
    }
}

TEST(PublishMessages, EachCauseHasItsOwnJapaneseMessage)
{
    const struct {
        PublishFailure failure;
        const char *says; // a word naming the cause
    } cases[] = {
        {PublishFailure::HostNotFound, "見つかりません"},
        {PublishFailure::ConnectionRefused, "接続を断られました"},
        {PublishFailure::Timeout, "時間切れ"},
        {PublishFailure::LoginRefused, "ログインを断られました"},
        {PublishFailure::HostKeyUnknown, "初めて接続する"},
        {PublishFailure::HostKeyChanged, "鍵が前回と違います"},
        {PublishFailure::CertificateUntrusted, "証明書を信頼できない"},
        {PublishFailure::PermissionDenied, "権限がありません"},
        {PublishFailure::QuotaOrFull, "容量が足りません"},
        {PublishFailure::ConnectionDropped, "接続が切れました"},
        {PublishFailure::Cancelled, "中止しました"},
        {PublishFailure::Other, "公開できませんでした"},
    };
    QStringList seen;
    for (const auto &c : cases) {
        // The arguments are the cause, a detail and a fingerprint, as the last two checks show.
        const QString message = publishFailureMessage({c.failure, QString(), QStringLiteral("SHA256:abc")});
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.says))) << message.toStdString();
        // Every message also says the site stays as it was.
        EXPECT_TRUE(message.contains(QStringLiteral("前のまま"))) << message.toStdString();
        // No two causes share the same message.
        EXPECT_FALSE(seen.contains(message));
        seen.append(message);
    }
    EXPECT_TRUE(publishFailureMessage({PublishFailure::HostKeyChanged, QString(), QStringLiteral("SHA256:xyz")})
                    .contains(QStringLiteral("SHA256:xyz")));
    EXPECT_TRUE(publishFailureMessage({PublishFailure::Other, QStringLiteral("server said 451"), QString()})
                    .contains(QStringLiteral("server said 451")));
}

TEST(PasswordStore, RememberedForTheRunWhenNoStoreAnswers)
{
    // Never the desktop's own store: no session bus to find one on.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tolva-test-bus");
    PublishSettings site;
    site.host = QStringLiteral("test.invalid");
    site.user = QStringLiteral("hanako");
    EXPECT_FALSE(readPassword(site).has_value());
    // Storing fails and keeps nothing, not even for this run.
    EXPECT_FALSE(storePassword(site, QStringLiteral("secret")));
    EXPECT_FALSE(readPassword(site).has_value()); // kept nowhere
    rememberForSession(site, QStringLiteral("typed"));
    EXPECT_EQ(readPassword(site), QStringLiteral("typed"));
    PublishSettings otherPort = site;
    otherPort.port = 2222;
    // The remembered password is tied to the port as well as the host and user.
    EXPECT_FALSE(readPassword(otherPort).has_value());
    // With a remembered password present, storing replaces it, though no store answers.
    storePassword(site, QStringLiteral("changed"));
    EXPECT_EQ(readPassword(site), QStringLiteral("changed"));
    forgetPassword(site);
    EXPECT_FALSE(readPassword(site).has_value());
    // A password remembered for the run never reaches the settings file.
    EXPECT_FALSE(settingsText().contains(QStringLiteral("typed")));
}
