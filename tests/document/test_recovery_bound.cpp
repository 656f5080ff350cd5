// The recovery folder stays within its byte bound whatever the copies hold, and the temporaries
// of killed copy writes go with the next copy; a write still running keeps its own.

#include "document/Document.h"
#include "document/DocumentFile.h"
#include "document/Recovery.h"
#include "text/ReplacingFile.h"

#include <QDir>
#include <QFile>
#include <QTextCursor>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "TestFiles.h"

using namespace tolva;
using namespace tolva::document;

namespace {

class RecoveryBound : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir(recoveryFolder()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(recoveryFolder()));
    }
    void TearDown() override { QDir(recoveryFolder()).removeRecursively(); }

    static QStringList headers() { return QDir(recoveryFolder()).entryList({QStringLiteral("*.tvd")}, QDir::Files, QDir::Name); }

    // An older copy whose rich text file is sparse: its size counts, its disk space is nothing.
    static void oldCopy(const QString &stem, qint64 bytes, int minutesAgo)
    {
        const QString header = recoveryFolder() + u'/' + stem + QStringLiteral(".tvd");
        tolva::testing::writeFile(header, " 255 \r\nold\r\n");
        QFile richText(richTextPathOf(header));
        ASSERT_TRUE(richText.open(QIODevice::WriteOnly));
        ASSERT_TRUE(richText.resize(bytes));
        const QDateTime when = QDateTime::currentDateTime().addSecs(-60 * minutesAgo);
        for (const QString &path : {header, richTextPathOf(header)}) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
        }
    }
};

// Copies of 400 MB: beside a small new copy only two fit in 1 GB; the newest two stay.
TEST_F(RecoveryBound, OldCopiesGoOnceTheFolderPassesItsBytes)
{
    for (int i = 0; i < 5; ++i)
        oldCopy(QStringLiteral("2026-01-01_00-00-0%1").arg(i), 400LL * 1024 * 1024, 50 - i);
    Document document;
    QTextCursor(&document.text()).insertText(QStringLiteral("new"));
    ASSERT_EQ(writeRecoveryCopy(document, QDateTime(QDate(2026, 2, 1), QTime(0, 0))), std::nullopt);
    EXPECT_EQ(headers(), (QStringList{QStringLiteral("2026-01-01_00-00-03.tvd"), QStringLiteral("2026-01-01_00-00-04.tvd"),
                                      QStringLiteral("2026-02-01_00-00-00.tvd")}));
}

TEST_F(RecoveryBound, TemporariesOfKilledWritesGoAndARunningWriteKeepsItsOwn)
{
    const QString left = text::ReplacingFile::temporaryPathOf(recoveryFolder() + QStringLiteral("/2026-01-01_00-00-00.tolva"));
    const QString running = text::ReplacingFile::temporaryPathOf(recoveryFolder() + QStringLiteral("/2026-01-01_00-00-01.tolva"));
    tolva::testing::writeFile(left, "a killed write");
    tolva::testing::writeFile(running, "a write under way");
    const int held = ::open(QFile::encodeName(running).constData(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);

    Document document;
    QTextCursor(&document.text()).insertText(QStringLiteral("new"));
    ASSERT_EQ(writeRecoveryCopy(document), std::nullopt);
    EXPECT_FALSE(QFile::exists(left));
    EXPECT_TRUE(QFile::exists(running));
    ::close(held);
}

} // namespace
