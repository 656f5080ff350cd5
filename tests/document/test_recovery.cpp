#include "document/Document.h"
#include "document/Recovery.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTextCursor>
#include <gtest/gtest.h>

#include "TestFiles.h"

using namespace tolva;
using namespace tolva::document;

namespace {

class RecoveryTest : public ::testing::Test {
protected:
    void SetUp() override { QDir(recoveryFolder()).removeRecursively(); }
    void TearDown() override { QDir(recoveryFolder()).removeRecursively(); }

    static QStringList files() { return QDir(recoveryFolder()).entryList(QDir::Files, QDir::Name); }
};

TEST_F(RecoveryTest, CopyIsAnOrdinaryPairInTheDataFolderNamedByTime)
{
    EXPECT_EQ(recoveryFolder(), qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/tolva/recovery"));
    Document draft;
    QTextCursor(&draft.text()).insertText(QStringLiteral("draft"));
    draft.setPageTitle(QStringLiteral("Memo"));
    draft.setBackColor(255);
    const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7));
    ASSERT_EQ(writeRecoveryCopy(draft, when), std::nullopt);
    ASSERT_EQ(writeRecoveryCopy(draft, when), std::nullopt);
    EXPECT_EQ(files(), (QStringList{QStringLiteral("2026-03-04_05-06-07.tolva"), QStringLiteral("2026-03-04_05-06-07.tvd"),
                                    QStringLiteral("2026-03-04_05-06-07_002.tolva"), QStringLiteral("2026-03-04_05-06-07_002.tvd")}));

    const QString copyPath = recoveryFolder() + QStringLiteral("/2026-03-04_05-06-07_002.tvd");
    Document copy;
    copy.takeOpened(copyPath, open(copyPath));
    EXPECT_EQ(copy.PageTitle(), QStringLiteral("Memo"));
    EXPECT_EQ(copy.BackColor(), 255);
    EXPECT_EQ(copy.text().toPlainText(), QStringLiteral("draft"));
}

TEST_F(RecoveryTest, KeepsTheNewestTwentyPairsAndNothingElseIsTouched)
{
    ASSERT_TRUE(QDir().mkpath(recoveryFolder()));
    tolva::testing::writeFile(recoveryFolder() + QStringLiteral("/notes.tvd"), "mine");
    Document document;
    const QDateTime start(QDate(2026, 1, 1), QTime(23, 59, 50));
    for (int i = 0; i < kRecoveryCopiesKept + 3; ++i) {
        document.setPageTitle(QString::number(i));
        ASSERT_EQ(writeRecoveryCopy(document, start.addSecs(i)), std::nullopt);
    }
    const QStringList headers = QDir(recoveryFolder()).entryList({QStringLiteral("*.tvd")}, QDir::Files, QDir::Name);
    ASSERT_EQ(headers.size(), kRecoveryCopiesKept + 1);
    EXPECT_EQ(headers.first(), QStringLiteral("2026-01-01_23-59-53.tvd")); // the three oldest are gone
    EXPECT_EQ(headers.at(kRecoveryCopiesKept - 1), QStringLiteral("2026-01-02_00-00-12.tvd"));
    EXPECT_EQ(headers.last(), QStringLiteral("notes.tvd"));
    EXPECT_EQ(QDir(recoveryFolder()).entryList({QStringLiteral("*.tolva")}, QDir::Files).size(), kRecoveryCopiesKept);
}

TEST_F(RecoveryTest, FolderThatCannotBeMadeIsAFailureNotACrash)
{
    QDir(recoveryFolder()).removeRecursively();
    const QString parent = QFileInfo(recoveryFolder()).path();
    QDir(parent).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(parent).path()));
    tolva::testing::writeFile(parent, "a file where the folder should be");
    const FileResult failure = writeRecoveryCopy(Document());
    ASSERT_TRUE(failure.failed());
    EXPECT_EQ(failure->reason, FileFailure::Reason::CannotWrite);
    QFile::remove(parent);
}

// More copies in one second than are kept: names still sort as the copies were made, and the
// newest twenty are the ones kept.
TEST_F(RecoveryTest, ManyCopiesInOneSecondKeepTheNewest)
{
    Document draft;
    const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7));
    for (int i = 1; i <= kRecoveryCopiesKept + 5; ++i) {
        draft.setPageTitle(QString::number(i));
        ASSERT_EQ(writeRecoveryCopy(draft, when), std::nullopt);
    }
    const QStringList headers = QDir(recoveryFolder()).entryList({QStringLiteral("*.tvd")}, QDir::Files, QDir::Name);
    ASSERT_EQ(headers.size(), kRecoveryCopiesKept);
    EXPECT_EQ(headers.first(), QStringLiteral("2026-03-04_05-06-07_006.tvd"));
    EXPECT_EQ(headers.last(), QStringLiteral("2026-03-04_05-06-07_025.tvd"));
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
                ASSERT_TRUE(file.setFileTime(future.addSecs(i), QFileDevice::FileModificationTime));
            }
    }
    const QDateTime now(QDate(2026, 6, 1), QTime(12, 0));
    draft.setPageTitle(QStringLiteral("now"));
    ASSERT_EQ(writeRecoveryCopy(draft, now), std::nullopt);
    const QStringList headers = QDir(recoveryFolder()).entryList({QStringLiteral("*.tvd")}, QDir::Files, QDir::Name);
    ASSERT_EQ(headers.size(), kRecoveryCopiesKept);
    EXPECT_EQ(headers.first(), QStringLiteral("2026-06-01_12-00-00.tvd"));
    EXPECT_EQ(headers.at(1), QStringLiteral("2031-01-01_00-00-03.tvd")); // the oldest by time went
}

} // namespace
