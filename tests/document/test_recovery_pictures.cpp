// The recovery copies keep each picture once in the folder's store: many copies of a document of
// photos cost its text each and the photos once; a copy opens with every picture; what no copy
// uses goes; a kill at any step of a copy's write leaves a copy that opens whole.

#include "document/Document.h"
#include "document/DocumentFile.h"
#include "document/DocumentSnapshot.h"
#include "document/Recovery.h"
#include "model/Picture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCursor>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "PictureDocument.h"
#include "TestFiles.h"

using namespace tolva;
using namespace tolva::document;

namespace {

// A photograph compresses badly: noise makes pictures of some tens of kilobytes.
Picture noisePicture(quint32 seed, const QString &alt)
{
    QImage image(96, 72, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, random.generate() | 0xFF000000u);
    }
    Picture picture = *pictureFromImage(image).picture;
    picture.alt = alt;
    return picture;
}

std::vector<Picture> noisePictures(const std::vector<quint32> &seeds)
{
    std::vector<Picture> pictures;
    for (quint32 seed : seeds)
        pictures.push_back(noisePicture(seed, QStringLiteral("写真 %1").arg(seed)));
    return pictures;
}

void fill(Document &document, const QString &text, const std::vector<Picture> &pictures)
{
    QTextCursor cursor(&document.text());
    cursor.insertText(text);
    for (const Picture &picture : pictures) {
        cursor.insertBlock();
        insertPicture(cursor, picture);
    }
}

struct Reopened {
    QString text;
    std::vector<Picture> pictures;
};

Reopened reopen(const QString &copyPath)
{
    Opened opened = open(copyPath);
    if (!opened.text)
        return {QStringLiteral("<unreadable>"), {}};
    QString text = opened.text->toPlainText();
    text.remove(QChar::ObjectReplacementCharacter);
    return {text.trimmed(), picturesOf(*opened.text)};
}

qint64 bytesUnder(const QString &folder)
{
    qint64 bytes = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        bytes += it.nextFileInfo().size();
    return bytes;
}

QStringList storedPictures()
{
    return QDir(recoveryPicturesFolder()).entryList(QDir::Files, QDir::Name);
}

// Temporaries and pending renames of ours, in the folder and the store.
QStringList leftovers()
{
    QStringList left;
    for (const QString &folder : {recoveryFolder(), recoveryPicturesFolder()}) {
        for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
            if (name.endsWith(QStringLiteral(".tolva-saving")) || name.endsWith(QStringLiteral(".tolva-pending")))
                left << name;
        }
    }
    return left;
}

class RecoveryPictures : public ::testing::Test {
protected:
    void SetUp() override { QDir(recoveryFolder()).removeRecursively(); }
    void TearDown() override { QDir(recoveryFolder()).removeRecursively(); }
};

TEST_F(RecoveryPictures, ManyCopiesOfAPhotoDocumentHoldEachPhotoOnce)
{
    std::vector<quint32> seeds;
    for (quint32 i = 1; i <= 20; ++i)
        seeds.push_back(i);
    const std::vector<Picture> photos = noisePictures(seeds);
    qint64 photoBytes = 0;
    for (const Picture &photo : photos)
        photoBytes += photo.bytes.size();
    ASSERT_GT(photoBytes, 20 * 20000);

    Document document;
    fill(document, QStringLiteral("旅行の記録"), photos);
    const QDateTime start(QDate(2026, 5, 1), QTime(10, 0));
    const int copies = kRecoveryCopiesKept + 5;
    for (int i = 0; i < copies; ++i) {
        QTextCursor(&document.text()).insertText(QStringLiteral("x"));
        ASSERT_EQ(writeRecoveryCopy(document, start.addSecs(i)), std::nullopt);
    }

    EXPECT_EQ(storedPictures().size(), 20);
    const QStringList kept = QDir(recoveryFolder()).entryList({QStringLiteral("*.tvd")}, QDir::Files, QDir::Name);
    ASSERT_EQ(kept.size(), kRecoveryCopiesKept);
    for (const QString &copy : kept)
        EXPECT_LT(QFileInfo(richTextPathOf(recoveryFolder() + u'/' + copy)).size(), 8 * 1024) << copy.toStdString();
    // The photos once, and for each copy its text.
    EXPECT_LT(bytesUnder(recoveryFolder()), photoBytes + kRecoveryCopiesKept * 10 * 1024);

    for (const QString &copy : {kept.first(), kept.last()}) {
        const Reopened reopened = reopen(recoveryFolder() + u'/' + copy);
        EXPECT_TRUE(reopened.text.startsWith(QStringLiteral("x"))) << reopened.text.toStdString();
        EXPECT_TRUE(reopened.text.endsWith(QStringLiteral("旅行の記録")));
        EXPECT_EQ(reopened.pictures, photos) << copy.toStdString();
    }
}

TEST_F(RecoveryPictures, PicturesNoCopyUsesGoWithTheirCopies)
{
    Document first;
    fill(first, QStringLiteral("first"), noisePictures({1, 2, 3}));
    Document second;
    fill(second, QStringLiteral("second"), noisePictures({3, 4}));
    const QString firstCopy = newRecoveryCopyPath(QDateTime(QDate(2026, 5, 1), QTime(10, 0)));
    ASSERT_EQ(replaceRecoveryCopy(firstCopy, snapshotOf(first)), std::nullopt);
    const QString secondCopy = newRecoveryCopyPath(QDateTime(QDate(2026, 5, 1), QTime(10, 1)));
    ASSERT_EQ(replaceRecoveryCopy(secondCopy, snapshotOf(second)), std::nullopt);
    EXPECT_EQ(storedPictures().size(), 4);

    // A picture the newer copy of the same session no longer shows goes with that write.
    QTextCursor cursor(&second.text());
    cursor.movePosition(QTextCursor::End);
    cursor.deletePreviousChar();
    ASSERT_EQ(replaceRecoveryCopy(secondCopy, snapshotOf(second)), std::nullopt);
    EXPECT_EQ(storedPictures().size(), 3);
    EXPECT_EQ(reopen(secondCopy).pictures, noisePictures({3}));

    removeRecoveryCopy(firstCopy);
    EXPECT_EQ(storedPictures().size(), 1);
    EXPECT_EQ(reopen(secondCopy).pictures, noisePictures({3}));
    removeRecoveryCopy(secondCopy);
    EXPECT_EQ(storedPictures(), QStringList());
    EXPECT_EQ(QDir(recoveryFolder()).entryList(QDir::Files), QStringList());
}

// Only a copy in the recovery folder finds the store, and only bytes that are what their name
// says: a file elsewhere naming a picture, or a picture changed in the store, reads without it.
TEST_F(RecoveryPictures, OnlyCopiesInTheFolderFindTheStoreAndOnlyUnchangedPictures)
{
    Document document;
    fill(document, QStringLiteral("two"), noisePictures({7, 8}));
    const QString copy = newRecoveryCopyPath();
    ASSERT_EQ(replaceRecoveryCopy(copy, snapshotOf(document)), std::nullopt);

    QTemporaryDir elsewhere;
    const QString moved = elsewhere.filePath(QStringLiteral("moved.tvd"));
    ASSERT_TRUE(QFile::copy(copy, moved));
    ASSERT_TRUE(QFile::copy(richTextPathOf(copy), richTextPathOf(moved)));
    const Reopened outside = reopen(moved);
    EXPECT_EQ(outside.text, QStringLiteral("two"));
    EXPECT_TRUE(outside.pictures.empty());

    const QString altered = recoveryPicturesFolder() + u'/' + storedPictures().first();
    QByteArray bytes = tolva::testing::readAll(altered);
    bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x55);
    tolva::testing::writeFile(altered, bytes);
    const Reopened inside = reopen(copy);
    EXPECT_EQ(inside.text, QStringLiteral("two"));
    EXPECT_EQ(inside.pictures.size(), 1u);
}

// A session that cannot have the store in time writes its pictures into the copy itself.
TEST_F(RecoveryPictures, ACopyWhileAnotherSessionHoldsTheStoreCarriesItsPictures)
{
    ASSERT_TRUE(QDir().mkpath(recoveryPicturesFolder()));
    const int held = ::open(QFile::encodeName(recoveryPicturesFolder() + QStringLiteral("/.lock")).constData(),
                            O_RDWR | O_CREAT, 0600);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    Document document;
    const std::vector<Picture> pictures = noisePictures({5, 6});
    fill(document, QStringLiteral("busy"), pictures);
    const QString copy = newRecoveryCopyPath();
    ASSERT_EQ(replaceRecoveryCopy(copy, snapshotOf(document)), std::nullopt);
    ::close(held);
    EXPECT_EQ(storedPictures(), QStringList());
    EXPECT_FALSE(QFile::exists(picturesListPathOf(copy)));
    EXPECT_EQ(reopen(copy).pictures, pictures);
}

// strace kills the write of a second copy over the first at each rename and each removal (the
// store's new pictures, the list, the pair, the intent, the pictures that went out of use). Another
// session's copy then clears the store of what it takes to be unused; the copy still opens as the
// first document or the second, every picture there. The next write leaves no temporary and only
// the pictures it uses.
TEST_F(RecoveryPictures, AKillAtAnyStepLeavesACopyThatOpensWhole)
{
    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    if (strace.isEmpty())
        GTEST_SKIP() << "strace is not installed (scripts/deps.sh installs it)";
    QTemporaryDir sources;
    const QString before = sources.filePath(QStringLiteral("before.tvd"));
    const QString after = sources.filePath(QStringLiteral("after.tvd"));
    const QString other = sources.filePath(QStringLiteral("other.tvd"));
    const std::vector<Picture> beforePictures = noisePictures({1, 2, 3, 4, 5});
    const std::vector<Picture> afterPictures = noisePictures({1, 2, 13, 14, 15});
    for (const auto &[path, text, pictures] : {std::tuple{before, QStringLiteral("before"), beforePictures},
                                               std::tuple{after, QStringLiteral("after"), afterPictures},
                                               std::tuple{other, QStringLiteral("other"), std::vector<Picture>()}}) {
        Document document;
        fill(document, text, pictures);
        ASSERT_EQ(save(path, document), std::nullopt);
    }
    const QString copy = recoveryFolder() + QStringLiteral("/2026-05-01_10-00-00.tvd");
    const QString otherCopy = recoveryFolder() + QStringLiteral("/2026-05-01_10-00-01.tvd");
    auto writeCopy = [&](const QString &source, const QStringList &straceArguments) {
        const QString to = source == other ? otherCopy : copy;
        QProcess process;
        if (straceArguments.isEmpty())
            process.start(QStringLiteral(WRITE_RECOVERY_COPY), {source, to});
        else
            process.start(strace, straceArguments + QStringList{QStringLiteral(WRITE_RECOVERY_COPY), source, to});
        EXPECT_TRUE(process.waitForFinished(60000));
        return QString::fromLocal8Bit(process.readAllStandardError());
    };

    int sawAfter = 0;
    for (const QString &calls : {QStringLiteral("rename,renameat,renameat2"), QStringLiteral("unlink,unlinkat")}) {
        for (int when = 1; when <= 12; ++when) {
            const std::string step = (calls + QString::number(when)).toStdString();
            QDir(recoveryFolder()).removeRecursively();
            writeCopy(before, {});
            ASSERT_EQ(reopen(copy).pictures, beforePictures) << step;
            const QString err = writeCopy(after, {QStringLiteral("-f"), QStringLiteral("-o"), QStringLiteral("/dev/null"),
                                                  QStringLiteral("-e"), QStringLiteral("trace=") + calls,
                                                  QStringLiteral("-e"),
                                                  QStringLiteral("inject=%1:signal=KILL:when=%2").arg(calls).arg(when)});
            if (err.contains(QStringLiteral("ptrace")))
                GTEST_SKIP() << "strace cannot trace here: " << err.toStdString();

            writeCopy(other, {});
            const Reopened reopened = reopen(copy);
            if (reopened.text == u"before") {
                EXPECT_EQ(reopened.pictures, beforePictures) << step;
            } else {
                EXPECT_EQ(reopened.text, QStringLiteral("after")) << step;
                EXPECT_EQ(reopened.pictures, afterPictures) << step;
                ++sawAfter;
            }

            writeCopy(after, {});
            EXPECT_EQ(leftovers(), QStringList()) << step;
            EXPECT_EQ(storedPictures().size(), 5) << step;
            EXPECT_EQ(reopen(copy).pictures, afterPictures) << step;
        }
    }
    EXPECT_GT(sawAfter, 0) << "some kills come after the copy took its name";
}

} // namespace
