/*
 * Tests the recovery copies. writeRecoveryCopy puts a document's header and rich-text pair in the
 * recovery folder, named by the given time, with a numbered suffix when that name is taken. It
 * then prunes the folder to the newest kRecoveryCopiesKept pairs, going by file time.
 * OrphanedCopies offers the copies whose lock outlived its session or that a normal end marked,
 * newest first, and holds them so another start sees none until release(). newRecoveryCopyPath,
 * replaceRecoveryCopy and removeRecoveryCopy let a session keep one path over many writes. Each
 * fixture empties the recovery folder before and after every test.
 */
#include "document/Document.h"
#include "document/DocumentFile.h"
#include "document/DocumentSnapshot.h"
#include "document/CopyMarks.h"
#include "document/OrphanedCopies.h"
#include "document/Recovery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextCursor>
#include <gtest/gtest.h>

#include "LeftLock.h"
#include "TestFiles.h"

using namespace tolva;
using namespace tolva::document;

namespace {

class RecoveryTest : public ::testing::Test {
protected:
    void SetUp() override { QDir(recoveryFolder()).removeRecursively(); }
    void TearDown() override { QDir(recoveryFolder()).removeRecursively(); }

    // Only files, sorted by name: time-stamped names come out in time order, and each stem's
    // .tolva sorts before its .tvd.
    static QStringList files() { return QDir(recoveryFolder()).entryList(QDir::Files, QDir::Name); }
};

TEST_F(RecoveryTest, CopyIsAnOrdinaryPairInTheDataFolderNamedByTime)
{
    // The folder follows XDG_DATA_HOME, so the removals in SetUp and TearDown act under whatever
    // folder that variable names.
    EXPECT_EQ(recoveryFolder(), qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/tolva/recovery"));
    Document draft;
    QTextCursor(&draft.text()).insertText(QStringLiteral("draft"));
    draft.setPageTitle(QStringLiteral("Memo"));
    draft.setBackColor(255);
    const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7));
    // A nullopt result is success; the second write in the same second cannot take the bare name
    // and gets the _002 suffix.
    ASSERT_EQ(writeRecoveryCopy(draft, when), std::nullopt);
    ASSERT_EQ(writeRecoveryCopy(draft, when), std::nullopt);
    EXPECT_EQ(files(), (QStringList{QStringLiteral("2026-03-04_05-06-07.tolva"), QStringLiteral("2026-03-04_05-06-07.tvd"),
                                    QStringLiteral("2026-03-04_05-06-07_002.tolva"), QStringLiteral("2026-03-04_05-06-07_002.tvd")}));

    const QString copyPath = recoveryFolder() + QStringLiteral("/2026-03-04_05-06-07_002.tvd");
    Document copy;
    // The copy opens through the ordinary open and takeOpened, so a recovery copy is a plain pair
    // that keeps title, colour and text.
    copy.takeOpened(copyPath, open(copyPath));
    EXPECT_EQ(copy.PageTitle(), QStringLiteral("Memo"));
    EXPECT_EQ(copy.BackColor(), 255);
    EXPECT_EQ(copy.text().toPlainText(), QStringLiteral("draft"));
}

TEST_F(RecoveryTest, KeepsTheNewestTwentyPairsAndNothingElseIsTouched)
{
    ASSERT_TRUE(QDir().mkpath(recoveryFolder()));
    // A file not named by time: pruning must leave it, so it is listed last and counted beside the
    // kept copies.
    tolva::testing::writeFile(recoveryFolder() + QStringLiteral("/notes.tvd"), "mine");
    Document document;
    const QDateTime start(QDate(2026, 1, 1), QTime(23, 59, 50));
    // 23 writes from ten seconds before midnight, at 23:59:50 to 00:00:12. With 20 kept, the
    // copies at :50, :51 and :52 go.
    for (int i = 0; i < kRecoveryCopiesKept + 3; ++i) {
        document.setPageTitle(QString::number(i));
        ASSERT_EQ(writeRecoveryCopy(document, start.addSecs(i)), std::nullopt);
    }
    const QStringList headers = QDir(recoveryFolder()).entryList({QStringLiteral("*.tvd")}, QDir::Files, QDir::Name);
    // The kept copies plus notes.tvd.
    ASSERT_EQ(headers.size(), kRecoveryCopiesKept + 1);
    EXPECT_EQ(headers.first(), QStringLiteral("2026-01-01_23-59-53.tvd")); // the three oldest are gone
    // Index 19 is the last timed copy, start plus 22 seconds, across the day boundary.
    EXPECT_EQ(headers.at(kRecoveryCopiesKept - 1), QStringLiteral("2026-01-02_00-00-12.tvd"));
    EXPECT_EQ(headers.last(), QStringLiteral("notes.tvd"));
    // Only the pairs have .tolva halves; notes.tvd has none, so the count is exactly the kept
    // copies.
    EXPECT_EQ(QDir(recoveryFolder()).entryList({QStringLiteral("*.tolva")}, QDir::Files).size(), kRecoveryCopiesKept);
}

TEST_F(RecoveryTest, FolderThatCannotBeMadeIsAFailureNotACrash)
{
    QDir(recoveryFolder()).removeRecursively();
    const QString parent = QFileInfo(recoveryFolder()).path();
    // The recovery folder's parent is replaced by a plain file, so the folder cannot be made under
    // it.
    QDir(parent).removeRecursively();
    // The grandparent must exist for writeFile to create the blocking file.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(parent).path()));
    tolva::testing::writeFile(parent, "a file where the folder should be");
    const FileResult failure = writeRecoveryCopy(Document());
    ASSERT_TRUE(failure.failed());
    EXPECT_EQ(failure->reason, FileFailure::Reason::CannotWrite);
    // Removes the blocking file so later tests can make the folder again.
    QFile::remove(parent);
}

// More copies in one second than are kept: names still sort as the copies were made, and the
// newest twenty are the ones kept.
TEST_F(RecoveryTest, ManyCopiesInOneSecondKeepTheNewest)
{
    Document draft;
    const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7));
    // 25 writes at one time: the first takes the bare name and the rest take _002 to _025. The
    // oldest five, the bare name and _002 to _005, are pruned, so _006 is first.
    for (int i = 1; i <= kRecoveryCopiesKept + 5; ++i) {
        draft.setPageTitle(QString::number(i));
        ASSERT_EQ(writeRecoveryCopy(draft, when), std::nullopt);
    }
    const QStringList headers = QDir(recoveryFolder()).entryList({QStringLiteral("*.tvd")}, QDir::Files, QDir::Name);
    ASSERT_EQ(headers.size(), kRecoveryCopiesKept);
    EXPECT_EQ(headers.first(), QStringLiteral("2026-03-04_05-06-07_006.tvd"));
    EXPECT_EQ(headers.last(), QStringLiteral("2026-03-04_05-06-07_025.tvd"));
    // The last name by sort holds title 25, the last written, so suffix order is write order.
    EXPECT_EQ(open(recoveryFolder() + u'/' + headers.last()).title, QString::number(kRecoveryCopiesKept + 5));
}

// Copies made under a clock set years ahead carry later names and times than any made now; the
// copy just written is kept all the same, and the pruning goes by the files' times, not names.
TEST_F(RecoveryTest, CopyJustWrittenIsKeptWhateverTheOthersAreNamed)
{
    Document draft;
    draft.setPageTitle(QStringLiteral("future"));
    const QDateTime future(QDate(2031, 1, 1), QTime(0, 0));
    for (int i = 0; i < kRecoveryCopiesKept + 2; ++i) {
        ASSERT_EQ(writeRecoveryCopy(draft, future.addSecs(i)), std::nullopt);
        for (const QString &name : files())
            if (name.startsWith(future.addSecs(i).toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")))) {
                QFile file(recoveryFolder() + u'/' + name);
                ASSERT_TRUE(file.open(QIODevice::ReadWrite));
                // Each future pair gets its named time as its file time, so these copies are newer
                // than the clock by name and by time alike.
                ASSERT_TRUE(file.setFileTime(future.addSecs(i), QFileDevice::FileModificationTime));
            }
    }
    const QDateTime now(QDate(2026, 6, 1), QTime(12, 0));
    draft.setPageTitle(QStringLiteral("now"));
    // 22 future copies plus this one make 23. This one is kept, so the three oldest future ones,
    // :00 to :02, go, and :03 follows it.
    ASSERT_EQ(writeRecoveryCopy(draft, now), std::nullopt);
    const QStringList headers = QDir(recoveryFolder()).entryList({QStringLiteral("*.tvd")}, QDir::Files, QDir::Name);
    ASSERT_EQ(headers.size(), kRecoveryCopiesKept);
    EXPECT_EQ(headers.first(), QStringLiteral("2026-06-01_12-00-00.tvd"));
    EXPECT_EQ(headers.at(1), QStringLiteral("2031-01-01_00-00-03.tvd")); // the oldest by time went
}

} // namespace

namespace {

class OrphanedCopiesTest : public ::testing::Test {
protected:
    // The folder is made here because copy() writes into it directly.
    void SetUp() override { QDir(recoveryFolder()).removeRecursively(); ASSERT_TRUE(QDir().mkpath(recoveryFolder())); }
    void TearDown() override { QDir(recoveryFolder()).removeRecursively(); }

    // Writes a small header and rich-text pair. Only the header is backdated, and that is the time
    // the offered order follows.
    static QString copy(const QString &name, const QDateTime &modified)
    {
        const QString path = recoveryFolder() + u'/' + name;
        tolva::testing::writeFile(path, " 16777215 \r\n\r\n");
        tolva::testing::writeFile(richTextPathOf(path), "{\\rtf1 x\\par}");
        QFile file(path);
        file.open(QIODevice::ReadWrite);
        file.setFileTime(modified, QFileDevice::FileModificationTime);
        return path;
    }
};

TEST_F(OrphanedCopiesTest, OnlyCopiesWhoseLockOutlivedItsProcessNewestFirst)
{
    // Ten minutes back, so every time set below is in the past.
    const QDateTime base = QDateTime::currentDateTime().addSecs(-600);
    const QString older = copy(QStringLiteral("2026-01-01_10-00-00.tvd"), base);
    // Its name is earlier than older's but its time later, and it is expected first.
    const QString newer = copy(QStringLiteral("2026-01-01_09-00-00.tvd"), base.addSecs(60)); // by time, not by name
    const QString live = copy(QStringLiteral("2026-01-01_11-00-00.tvd"), base.addSecs(120));
    copy(QStringLiteral("2026-01-01_12-00-00.tvd"), base.addSecs(180)); // a clean end: no lock
    ASSERT_TRUE(tolva::testing::leaveLock(lockPathOf(older)));
    ASSERT_TRUE(tolva::testing::leaveLock(lockPathOf(newer)));
    // A lock with no copy beside it is not offered.
    ASSERT_TRUE(tolva::testing::leaveLock(recoveryFolder() + QStringLiteral("/2026-01-01_13-00-00.tvd.lock"))); // no copy
    QLockFile running(lockPathOf(live));
    // Holding this lock in the running test makes live a running session's copy, so it is left
    // out.
    ASSERT_TRUE(running.tryLock(0));

    OrphanedCopies orphans;
    EXPECT_EQ(orphans.copies(), (QStringList{newer, older}));
    // While one start offers them, another does not.
    EXPECT_TRUE(OrphanedCopies().copies().isEmpty());
    // After release this object offers nothing, the left locks are gone and the copies remain.
    orphans.release();
    EXPECT_TRUE(orphans.copies().isEmpty());
    EXPECT_TRUE(OrphanedCopies().copies().isEmpty()) << "offered once";
    EXPECT_TRUE(QFile::exists(older)) << "the copies stay as ordinary ones";
    EXPECT_TRUE(QFile::exists(lockPathOf(live))) << "a running session's lock is not touched";
    EXPECT_FALSE(QFile::exists(lockPathOf(older)));
}

// A normal end marks the copies of the work it dropped: offered like a left lock, saying how.
TEST_F(OrphanedCopiesTest, MarkedCopiesAreOfferedWithHowTheyWereLeft)
{
    const QDateTime base = QDateTime::currentDateTime().addSecs(-600);
    const QString closed = copy(QStringLiteral("2026-02-01_10-00-00.tvd"), base.addSecs(60));
    const QString replaced = copy(QStringLiteral("2026-02-01_11-00-00.tvd"), base);
    // Times give killed newest, then closed, then replaced, which is the expected order whatever
    // the names.
    const QString killed = copy(QStringLiteral("2026-02-01_12-00-00.tvd"), base.addSecs(120));
    const QString offeredByOther = copy(QStringLiteral("2026-02-01_13-00-00.tvd"), base.addSecs(180));
    ASSERT_TRUE(markCopy(closed, CopyLeft::Closed));
    ASSERT_TRUE(markCopy(replaced, CopyLeft::Replaced));
    ASSERT_TRUE(tolva::testing::leaveLock(lockPathOf(killed)));
    // Marked, but another start holds its lock, so it is not offered and its mark stays.
    ASSERT_TRUE(markCopy(offeredByOther, CopyLeft::Closed));
    QLockFile otherStart(lockPathOf(offeredByOther)); // another start is offering it right now
    ASSERT_TRUE(otherStart.tryLock(0));
    const QString gone = recoveryFolder() + QStringLiteral("/2026-02-01_14-00-00.tvd");
    // A mark for a copy that was never written: not offered, yet release still clears it.
    ASSERT_TRUE(markCopy(gone, CopyLeft::Closed));

    OrphanedCopies orphans;
    EXPECT_EQ(orphans.copies(), (QStringList{killed, closed, replaced}));
    EXPECT_EQ(orphans.howLeft(closed), CopyLeft::Closed);
    EXPECT_EQ(orphans.howLeft(replaced), CopyLeft::Replaced);
    // A copy offered through a left lock alone, with no mark, reports UncleanEnd.
    EXPECT_EQ(orphans.howLeft(killed), CopyLeft::UncleanEnd);
    EXPECT_TRUE(OrphanedCopies().copies().isEmpty()) << "while one start offers them, another does not";
    orphans.release();
    EXPECT_TRUE(OrphanedCopies().copies().isEmpty()) << "offered once";
    for (const QString &path : {closed, replaced, killed, gone}) {
        EXPECT_FALSE(QFile::exists(markPathOf(path))) << path.toStdString();
        EXPECT_FALSE(QFile::exists(lockPathOf(path))) << path.toStdString();
    }
    EXPECT_TRUE(QFile::exists(closed)) << "the copies stay as ordinary ones";
    EXPECT_TRUE(QFile::exists(markPathOf(offeredByOther))) << "left to the start that offers it";
}

TEST_F(OrphanedCopiesTest, SessionCopyKeepsItsPathAndIsRemovedWhole)
{
    Document document;
    QTextCursor(&document.text()).insertText(QStringLiteral("first"));
    // The path is only named from the time; nothing is written until replaceRecoveryCopy.
    const QString path = newRecoveryCopyPath(QDateTime(QDate(2026, 5, 6), QTime(7, 8, 9)));
    EXPECT_EQ(path, recoveryFolder() + QStringLiteral("/2026-05-06_07-08-09.tvd"));
    ASSERT_EQ(replaceRecoveryCopy(path, snapshotOf(document)), std::nullopt);
    // A fresh cursor stands at the start, so the text becomes "second first".
    QTextCursor(&document.text()).insertText(QStringLiteral("second "));
    ASSERT_EQ(replaceRecoveryCopy(path, snapshotOf(document)), std::nullopt);
    // The second write replaces the first under the same path, leaving one header.
    EXPECT_EQ(QDir(recoveryFolder()).entryList({QStringLiteral("*.tvd")}, QDir::Files), QStringList{QFileInfo(path).fileName()});
    EXPECT_TRUE(tolva::testing::readAll(richTextPathOf(path)).contains("second first"));
    // Removes both halves of the pair, leaving the folder with no files.
    removeRecoveryCopy(path);
    EXPECT_TRUE(QDir(recoveryFolder()).entryList(QDir::Files).isEmpty());
}

} // namespace
