// Publishing to a folder on this computer (the whole sequence the network protocols share), the
// names a server sees, and the host keys of SSH servers.

#include "publish/CurlSite.h"
#include "publish/HostKeys.h"
#include "publish/Upload.h"
#include "publish/UploadPlan.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>

using namespace tolva;
using namespace tolva::publish;

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty array, so a missing file compares unequal to
    // any content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    // Creates the parent folders first. The ASSERT returns only from this helper, not from the
    // calling test.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Records the name of each progress call that names a file. Once more than cancelAfterFiles calls
// have named one, it reports cancelled; -1 never cancels. With cancelAfterFiles 0, the first named
// call already sets stop.
class CountingProgress : public PublishProgress {
public:
    void progress(const QString &file, qint64 sent, qint64 whole) override
    {
        // Calls with an empty name only update the counts. A file named in several calls is listed
        // once per call.
        if (!file.isEmpty())
            files.append(file);
        lastSent = sent;
        lastWhole = whole;
        if (cancelAfterFiles >= 0 && files.size() > cancelAfterFiles)
            stop = true;
    }
    bool cancelled() const override { return stop; }

    QStringList files;
    // -1 until the first progress call.
    qint64 lastSent = -1, lastWhole = -1;
    int cancelAfterFiles = -1;
    std::atomic<bool> stop = false;
};

// A staged page with pictures, as the export writes it.
struct Staged {
    QTemporaryDir dir;
    QString page() const { return dir.filePath(QStringLiteral("index.html")); }
    // Removes the old pictures folder first, so a picture dropped from the page is gone from the
    // staging. Each picture holds page text plus its name, repeated 1000 times. Example:
    // "<p>first</p>" (12 bytes) plus "image1.png" (10 bytes) is 22 bytes, times 1000 gives 22000.
    void write(const QByteArray &page, const QStringList &pictures)
    {
        QDir(dir.filePath(QStringLiteral("index_files"))).removeRecursively();
        writeFile(this->page(), page);
        for (const QString &picture : pictures)
            writeFile(dir.filePath(QStringLiteral("index_files/") + picture), (page + picture.toUtf8()).repeated(1000));
    }
};

class FolderPublish : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings.protocol = PublishProtocol::Folder;
        settings.folder = site.filePath(QStringLiteral("www"));
        // Saves an empty upload record for this site, so pictures recorded by an earlier run are
        // not taken as this test's own and removed.
        saveUploadRecord(settings, {});
    }
    PublishResult publish(PublishProgress &progress)
    {
        // The staging folder, the page and its pictures folder all come from the Staged member, so
        // each publish sends what the last write() left.
        return publishStaged({settings, QString(), staged.dir.path(), staged.page(), staged.dir.filePath(QStringLiteral("index_files"))},
                             progress);
    }
    QString remote(const char *name) const { return settings.folder + u'/' + QString::fromUtf8(name); }

    QTemporaryDir site;
    Staged staged;
    PublishSettings settings;
};

} // namespace

TEST_F(FolderPublish, PutsUpThePageAndPicturesThenRemovesOnlyItsOwnDroppedPicture)
{
    // The target folder must exist; a missing one fails, as the next test shows.
    QDir().mkpath(settings.folder);
    staged.write("<p>first</p>", {QStringLiteral("image1.png"), QStringLiteral("image2.jpg")});
    CountingProgress first;
    ASSERT_TRUE(publish(first).succeeded());
    EXPECT_EQ(readAll(remote("index.html")), QByteArrayLiteral("<p>first</p>"));
    EXPECT_TRUE(QFileInfo::exists(remote("index_files/image1.png")));
    EXPECT_TRUE(QFileInfo::exists(remote("index_files/image2.jpg")));
    // Pictures before the page, and the whole counted.
    EXPECT_EQ(first.files.first(), QStringLiteral("index_files/image1.png"));
    EXPECT_EQ(first.lastSent, first.lastWhole);
    // 12 bytes of page plus two pictures of 22000 bytes each.
    EXPECT_EQ(first.lastWhole, 12 + 22000 + 22000);

    // Files that no publish recorded must survive the next publish.
    writeFile(remote("index_files/foreign.png"), "the user's own");
    writeFile(remote("notes.txt"), "the user's own");
    staged.write("<p>second</p>", {QStringLiteral("image1.png")});
    CountingProgress second;
    ASSERT_TRUE(publish(second).succeeded());
    EXPECT_EQ(readAll(remote("index.html")), QByteArrayLiteral("<p>second</p>"));
    EXPECT_TRUE(QFileInfo::exists(remote("index_files/image1.png")));
    EXPECT_FALSE(QFileInfo::exists(remote("index_files/image2.jpg")));
    EXPECT_TRUE(QFileInfo::exists(remote("index_files/foreign.png")));
    EXPECT_TRUE(QFileInfo::exists(remote("notes.txt")));
    // The record now lists only the pictures the current page uses.
    EXPECT_EQ(loadUploadRecord(settings), QStringList{QStringLiteral("index_files/image1.png")});
    // Nothing of the way the page went up is left beside it.
    EXPECT_EQ(QDir(settings.folder).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("index.html"), QStringLiteral("notes.txt")}));
    EXPECT_EQ(QDir(remote("index_files")).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("foreign.png"), QStringLiteral("image1.png")}));
}

TEST_F(FolderPublish, CancelOrAMissingFolderLeavesTheOldPage)
{
    QDir().mkpath(settings.folder);
    staged.write("<p>old</p>", {QStringLiteral("image1.png")});
    CountingProgress first;
    ASSERT_TRUE(publish(first).succeeded());

    const QByteArray oldPicture = readAll(remote("index_files/image1.png"));
    staged.write("<p>new</p>", {QStringLiteral("image1.png"), QStringLiteral("image2.png"), QStringLiteral("image3.png")});
    // Cancelling after a different number of named progress calls reaches different points of the
    // upload. Each one must report Cancelled and leave the site untouched.
    for (int cancelAfter : {0, 1, 2, 3}) {
        CountingProgress cancelling;
        cancelling.cancelAfterFiles = cancelAfter;
        const PublishResult result = publish(cancelling);
        EXPECT_EQ(result.failure, PublishFailure::Cancelled) << cancelAfter;
        // The old page and the pictures it shows, as they were; no temporary left.
        EXPECT_EQ(readAll(remote("index.html")), QByteArrayLiteral("<p>old</p>")) << cancelAfter;
        // The new staged image1.png differs from the old one ("<p>new</p>" is its prefix), so
        // equal bytes show the old picture was not replaced.
        EXPECT_EQ(readAll(remote("index_files/image1.png")), oldPicture) << cancelAfter;
        EXPECT_EQ(QDir(remote("index_files")).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("image1.png")});
    }
    EXPECT_EQ(QDir(settings.folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("index.html")});

    // A folder that does not exist fails as Other, and the detail names the path.
    settings.folder = site.filePath(QStringLiteral("not there"));
    CountingProgress missing;
    const PublishResult result = publish(missing);
    EXPECT_EQ(result.failure, PublishFailure::Other);
    EXPECT_TRUE(result.detail.contains(QStringLiteral("not there")));
}

TEST(CurlSite, NamesAreEncodedIntoTheUrlAndQuotedIntoCommands)
{
    const struct {
        PublishProtocol protocol;
        const char *host, *folder, *file, *url, *command;
    } cases[] = {
        {PublishProtocol::Sftp, "example.jp", "", "index.html", "sftp://example.jp:22/~/index.html", "\"index.html\""},
        {PublishProtocol::Sftp, "example.jp", "public_html/my site", "index_files/a b.png",
         "sftp://example.jp:22/~/public_html/my%20site/index_files/a%20b.png", "\"public_html/my site/index_files/a b.png\""},
        {PublishProtocol::Sftp, "example.jp", "/var/www/日記", "index.html",
         "sftp://example.jp:22/var/www/%E6%97%A5%E8%A8%98/index.html", "\"/var/www/日記/index.html\""},
        {PublishProtocol::Sftp, "example.jp", "~/a\"b\\c", "x#?%.html", "sftp://example.jp:22/~/a%22b%5Cc/x%23%3F%25.html",
         "\"a\\\"b\\\\c/x#?%.html\""},
        {PublishProtocol::Ftps, "ftp.example.jp", "www", "index.html", "ftp://ftp.example.jp:21/www/index.html", "index.html"},
        {PublishProtocol::Ftp, "ftp.example.jp", "/abs/www", "index.html", "ftp://ftp.example.jp:21/%2Fabs/www/index.html",
         "index.html"},
        {PublishProtocol::Sftp, "::1", "", "i.html", "sftp://[::1]:22/~/i.html", "\"i.html\""},
        {PublishProtocol::Sftp, "例え.jp", "", "i.html", "sftp://xn--r8jz45g.jp:22/~/i.html", "\"i.html\""},
        // Not a host: nothing goes to any server.
        {PublishProtocol::Sftp, "evil.jp/x", "", "i.html", "", "\"i.html\""},
        {PublishProtocol::Sftp, "user@evil.jp", "", "i.html", "", "\"i.html\""},
        {PublishProtocol::Sftp, "a b", "", "i.html", "", "\"i.html\""},
        // A line break would start a second command.
        {PublishProtocol::Ftp, "h", "www\r\nDELE x", "i.html", "", ""},
    };
    for (const auto &c : cases) {
        PublishSettings settings;
        settings.protocol = c.protocol;
        settings.host = QString::fromUtf8(c.host);
        // Port 22 for SFTP and 21 for both FTP kinds, as the expected URLs show.
        settings.port = defaultPort(c.protocol);
        settings.folder = QString::fromUtf8(c.folder);
        const QString file = QString::fromUtf8(c.file);
        EXPECT_EQ(CurlSite::urlOf(settings, file), QByteArray(c.url)) << c.host << " " << c.folder;
        EXPECT_EQ(CurlSite::commandPathOf(settings, file), QByteArray(c.command)) << c.folder;
    }
}

TEST(HostKeys, FingerprintAndKnownHostsLineAsOpenSshWritesThem)
{
    // A key and the fingerprint ssh-keygen -l gives for it.
    const QByteArray blob = QByteArray::fromBase64("AAAAC3NzaC1lZDI1NTE5AAAAIESbhzGwwf10s9EPkI/w07JKezB4JWzw0tjAcXlmp2LL");
    EXPECT_EQ(sha256Fingerprint(blob), QStringLiteral("SHA256:l0cVsrHsbOLQRXOKDzuWkuMrbwSqqhy55/doeanQV4Y"));
    EXPECT_EQ(knownHostsLine(QStringLiteral("example.jp"), 22, blob),
              "example.jp ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAIESbhzGwwf10s9EPkI/w07JKezB4JWzw0tjAcXlmp2LL\n");
    // A port other than 22 writes the host as "[host]:port".
    EXPECT_TRUE(knownHostsLine(QStringLiteral("127.0.0.1"), 2222, blob).startsWith("[127.0.0.1]:2222 ssh-ed25519 "));
    // In the key blob, a 4-byte length gives a type name of 5 bytes with a line break inside; that
    // would split the known-hosts entry, so no line is made.
    EXPECT_TRUE(knownHostsLine(QStringLiteral("h"), 22, QByteArray("\0\0\0\x05" "ab\ncd", 9)).isEmpty());
    // A stated length far past the end of the blob also gives no line.
    EXPECT_TRUE(knownHostsLine(QStringLiteral("h"), 22, QByteArray("\xff\xff\xff\xff", 4)).isEmpty());
}

TEST(HostKeys, AcceptsOnlyAKeyThisServerOffered)
{
    const QByteArray blob = QByteArray::fromBase64("AAAAC3NzaC1lZDI1NTE5AAAAIESbhzGwwf10s9EPkI/w07JKezB4JWzw0tjAcXlmp2LL");
    PublishSettings settings;
    settings.host = QStringLiteral("127.0.0.1");
    settings.port = 2222;
    const QString fingerprint = sha256Fingerprint(blob);
    // Starts from no known-hosts file, so nothing accepted earlier counts.
    QFile::remove(knownHostsPath());
    EXPECT_TRUE(acceptHostKey(settings, fingerprint).failed()); // never offered
    // An offer is remembered per host and port, which is why port 22 below fails with the same
    // key.
    rememberOfferedKey(settings.host, settings.port, blob);
    PublishSettings other = settings;
    other.port = 22;
    EXPECT_TRUE(acceptHostKey(other, fingerprint).failed()); // offered by another server
    writeFile(knownHostsPath(), "example.jp ssh-ed25519 AAAA"); // no line end at the end
    ASSERT_TRUE(acceptHostKey(settings, fingerprint).succeeded());
    // The file lacked a final line end, so one is added before the new line is appended.
    EXPECT_EQ(readAll(knownHostsPath()), "example.jp ssh-ed25519 AAAA\n" + knownHostsLine(settings.host, 2222, blob));
}
