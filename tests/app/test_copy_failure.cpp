// Recovery copies that cannot be written, on a real full file system: the user is told once, in
// the status line and a message with the reason, and once more when copies work again.

#include "FullDisk.h"
#include "ScriptedDialogs.h"
#include "TestFiles.h"
#include "app/CopyFailureNotice.h"
#include "app/CopySchedule.h"
#include "app/RecoveryKeeper.h"
#include "app/StatusLine.h"
#include "document/Document.h"
#include "document/DocumentFile.h"
#include "document/Recovery.h"

#include <QSignalSpy>
#include <QTextCursor>
#include <gtest/gtest.h>

using namespace tolva;
using namespace tolva::testing;
using namespace std::chrono_literals;

namespace {

// The data folder on a small tmpfs for the lifetime of this object.
class DataFolderOn {
public:
    explicit DataFolderOn(const QString &folder) : m_before(qgetenv("XDG_DATA_HOME"))
    {
        qputenv("XDG_DATA_HOME", folder.toLocal8Bit());
    }
    ~DataFolderOn() { qputenv("XDG_DATA_HOME", m_before); }
    DataFolderOn(const DataFolderOn &) = delete;
    DataFolderOn &operator=(const DataFolderOn &) = delete;

private:
    QByteArray m_before;
};

void type(document::Document &document, const QString &text)
{
    QTextCursor cursor(&document.text());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
}

TEST(CopyFailureNotice, AFullDataFolderIsToldOnceAndSoIsItsEnd)
{
    SmallTmpfs tmpfs("1m");
    if (!tmpfs.isMounted())
        GTEST_SKIP() << "mounting a tmpfs needs root (the CI machine runs as root)";
    DataFolderOn data(tmpfs.path());
    ASSERT_TRUE(QDir().mkpath(document::recoveryFolder()));
    // Fill the file system to its last byte.
    const QString filler = tmpfs.path() + QStringLiteral("/filler");
    {
        QFile file(filler);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        while (file.write(block) == block.size() && file.flush()) {
        }
    }

    ScriptedDialogs dialogs;
    ScopedSystemDialogs installed{&dialogs};
    StatusLine status;
    QWidget owner;
    document::Document document;
    RecoveryKeeper keeper(document, CopySchedule(50ms, 60000ms));
    CopyFailureNotice notice(keeper, status, &owner);
    QSignalSpy finished(&keeper, &RecoveryKeeper::copyFinished);

    const QString text = QString(20000, u'あ'); // more than the space left, less than the file system
    type(document, text);
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_FALSE(finished.last().first().toBool());
    EXPECT_TRUE(notice.failing());
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors.first().contains(QStringLiteral("復旧用のコピーを"))) << dialogs.errors.first().toStdString();
    EXPECT_TRUE(dialogs.errors.first().contains(QStringLiteral("理由: "))) << dialogs.errors.first().toStdString();
    EXPECT_TRUE(status.text().startsWith(QStringLiteral("復旧用のコピーを保存できません: "))) << status.text().toStdString();

    type(document, QStringLiteral("more"));
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_FALSE(finished.last().first().toBool());
    EXPECT_EQ(dialogs.errors.size(), 1) << "told once";

    ASSERT_TRUE(QFile::remove(filler));
    type(document, QStringLiteral("room again"));
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_TRUE(finished.last().first().toBool());
    EXPECT_FALSE(notice.failing());
    ASSERT_EQ(dialogs.errors.size(), 2);
    EXPECT_EQ(dialogs.errors.last(), copiesWorkAgainMessage());
    EXPECT_EQ(status.text(), copiesWorkAgainMessage());
    EXPECT_TRUE(readAll(document::richTextPathOf(keeper.copyPath())).contains("room again"));
    keeper.finishSession();
    keeper.waitForWrites();
}

} // namespace
