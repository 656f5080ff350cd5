// Recovery copies while the work goes on: when they are due, how the keeper writes, replaces and
// removes the session's copy, the end of the program on a signal, and the offer at the next start.
#include "LeftLock.h"
#include "ScriptedDialogs.h"
#include "TestFiles.h"
#include "app/CopySchedule.h"
#include "app/RecoveryKeeper.h"
#include "app/RecoveryOffer.h"
#include "app/SignalClose.h"
#include "app/frmMain.h"
#include "document/Document.h"
#include "document/DocumentFile.h"
#include "document/DocumentSnapshot.h"
#include "document/Recovery.h"
#include "editor/RichTextBox.h"
#include "sysdialogs/RecoveryPlace.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <csignal>
#include <gtest/gtest.h>

using namespace tolva;
using namespace tolva::testing;
using namespace std::chrono_literals;

namespace {

// --- when a copy is due -------------------------------------------------------------------------

struct ScheduleCase {
    const char *name;
    std::vector<int> changesAt; // ms; -1: a copy is taken here
    std::optional<int> dueAt;   // ms after the start; nothing: no copy waits
};

class CopyScheduleCases : public ::testing::TestWithParam<ScheduleCase> {};

TEST_P(CopyScheduleCases, DueAfterThePauseOrTheLongestWait)
{
    const auto start = CopySchedule::Clock::time_point{} + 1h;
    CopySchedule schedule(3000ms, 60000ms);
    for (int at : GetParam().changesAt) {
        if (at < 0)
            schedule.copied();
        else
            schedule.changed(start + std::chrono::milliseconds(at));
    }
    const auto due = schedule.due();
    ASSERT_EQ(due.has_value(), GetParam().dueAt.has_value());
    if (due) {
        EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(*due - start).count(), *GetParam().dueAt);
    }
}

std::vector<int> everySecondUntil(int last)
{
    std::vector<int> at;
    for (int t = 0; t <= last; t += 1000)
        at.push_back(t);
    return at;
}

const ScheduleCase kScheduleCases[] = {
    {"NothingChanged", {}, std::nullopt},
    {"OneKey", {0}, 3000},
    {"TypingPausesAfterTwoSeconds", {0, 500, 2000}, 5000},
    {"SteadyTypingIsCopiedAfterTheLongestWait", everySecondUntil(90000), 60000},
    {"CopiedThenNothing", {0, 100, -1}, std::nullopt},
    {"TheLongestWaitCountsFromTheFirstChangeAfterACopy", [] {
         std::vector<int> at = everySecondUntil(30000);
         at.push_back(-1);
         for (int t = 31000; t <= 120000; t += 1000)
             at.push_back(t);
         return at;
     }(), 91000},
};

INSTANTIATE_TEST_SUITE_P(Cases, CopyScheduleCases, ::testing::ValuesIn(kScheduleCases),
                         [](const auto &row) { return std::string(row.param.name); });

TEST(CopySchedule, DueInNeverNegative)
{
    const auto start = CopySchedule::Clock::now();
    CopySchedule schedule(3000ms, 60000ms);
    EXPECT_EQ(schedule.dueIn(start), std::nullopt);
    schedule.changed(start);
    EXPECT_EQ(schedule.dueIn(start + 1000ms), 2000ms);
    EXPECT_EQ(schedule.dueIn(start + 10000ms), 0ms);
}

// --- the keeper ---------------------------------------------------------------------------------

class RecoveryKeeping : public ::testing::Test {
protected:
    void SetUp() override { QDir(document::recoveryFolder()).removeRecursively(); }
    void TearDown() override { QDir(document::recoveryFolder()).removeRecursively(); }

    static QStringList headers() { return QDir(document::recoveryFolder()).entryList({QStringLiteral("*.tvd")}, QDir::Files); }
    static QStringList locks() { return QDir(document::recoveryFolder()).entryList({QStringLiteral("*.lock")}, QDir::Files); }
    static QByteArray copyText(const QString &path) { return readAll(document::richTextPathOf(path)); }
    static void type(document::Document &document, const QString &text)
    {
        QTextCursor cursor(&document.text());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(text);
    }

    ScriptedDialogs dialogs;
    ScopedSystemDialogs installed{&dialogs};
};

TEST_F(RecoveryKeeping, CopyFollowsThePauseAndIsReplacedNeverAddedTo)
{
    document::Document document;
    RecoveryKeeper keeper(document, CopySchedule(100ms, 60000ms));
    QSignalSpy finished(&keeper, &RecoveryKeeper::copyFinished);
    type(document, QStringLiteral("first"));
    QTest::qWait(30);
    EXPECT_TRUE(headers().isEmpty()) << "not while typing goes on";
    ASSERT_TRUE(finished.wait(2000));
    EXPECT_TRUE(finished.first().first().toBool());
    ASSERT_FALSE(keeper.copyPath().isEmpty());
    EXPECT_TRUE(copyText(keeper.copyPath()).contains("first"));
    EXPECT_EQ(locks(), QStringList{QFileInfo(keeper.copyPath()).fileName() + QStringLiteral(".lock")});

    const QString path = keeper.copyPath();
    type(document, QStringLiteral(" second"));
    ASSERT_TRUE(finished.wait(2000));
    EXPECT_EQ(keeper.copyPath(), path);
    EXPECT_EQ(headers().size(), 1);
    EXPECT_TRUE(copyText(path).contains("first second"));
    EXPECT_TRUE(document.isModified()) << "a copy is no save";
}

TEST_F(RecoveryKeeping, SteadyTypingIsCopiedByTheLongestWait)
{
    document::Document document;
    RecoveryKeeper keeper(document, CopySchedule(200ms, 300ms));
    QSignalSpy finished(&keeper, &RecoveryKeeper::copyFinished);
    QTimer typing;
    int keys = 0;
    QObject::connect(&typing, &QTimer::timeout, &document, [&] {
        type(document, QStringLiteral("k"));
        ++keys;
    });
    typing.start(40); // never a pause of 200 ms
    ASSERT_TRUE(finished.wait(3000));
    EXPECT_TRUE(typing.isActive());
    EXPECT_GE(keys, 5);
    typing.stop();
    EXPECT_TRUE(copyText(keeper.copyPath()).contains("kkkkk"));
}

TEST_F(RecoveryKeeping, SavingOrUndoingBackLeavesNothingToOffer)
{
    document::Document document;
    RecoveryKeeper keeper(document, CopySchedule(50ms, 60000ms));
    QSignalSpy finished(&keeper, &RecoveryKeeper::copyFinished);

    type(document, QStringLiteral("draft"));
    ASSERT_TRUE(finished.wait(2000));
    document.markStored(); // saved
    keeper.waitForWrites();
    EXPECT_TRUE(headers().isEmpty());
    EXPECT_TRUE(locks().isEmpty());

    document.setPageTitle(QStringLiteral("題"));
    ASSERT_TRUE(finished.wait(2000));
    EXPECT_EQ(headers().size(), 1);
    document.text().undo(); // the title as it was stored
    EXPECT_FALSE(document.isModified());
    keeper.waitForWrites();
    EXPECT_TRUE(headers().isEmpty());
    EXPECT_TRUE(locks().isEmpty());

    // Undone before the copy was due: nothing is written at all.
    document.setPageTitle(QStringLiteral("題"));
    document.text().undo();
    QTest::qWait(150);
    keeper.waitForWrites();
    EXPECT_TRUE(headers().isEmpty());
}

TEST_F(RecoveryKeeping, KeepNowWritesAtOnceAndFinishingEndsTheSession)
{
    document::Document document;
    RecoveryKeeper keeper(document, CopySchedule(60000ms, 60000ms));
    type(document, QStringLiteral("session end"));
    keeper.keepNow();
    ASSERT_EQ(headers().size(), 1);
    EXPECT_TRUE(copyText(keeper.copyPath()).contains("session end"));
    EXPECT_EQ(locks().size(), 1) << "the session goes on";
    EXPECT_TRUE(document.isModified());

    type(document, QStringLiteral(", closed"));
    const QString path = keeper.copyPath();
    keeper.finishSession();
    EXPECT_TRUE(copyText(path).contains("session end, closed"));
    EXPECT_EQ(headers().size(), 1);
    EXPECT_TRUE(locks().isEmpty()) << "a clean end offers nothing";
    EXPECT_FALSE(document.isModified());
    EXPECT_TRUE(keeper.copyPath().isEmpty());

    type(document, QStringLiteral(" next"));
    keeper.finishSession();
    EXPECT_EQ(headers().size(), 2) << "the next session has a copy of its own";
}

// --- the end of the program on a signal --------------------------------------------------------

TEST_F(RecoveryKeeping, TerminationSignalsCloseTheWindowWhichKeepsItsCopy)
{
    for (int number : {SIGTERM, SIGHUP, SIGINT}) {
        QDir(document::recoveryFolder()).removeRecursively();
        SignalClose signalClose;
        QSignalSpy received(&signalClose, &SignalClose::received);
        QPointer<frmMain> window = new frmMain;
        window->show();
        window->txtMain->insertPlainText(QStringLiteral("signalled"));
        ASSERT_EQ(::raise(number), 0);
        ASSERT_TRUE(received.wait(2000)) << number;
        EXPECT_EQ(received.first().first().toInt(), number);
        EXPECT_FALSE(window && window->isVisible());
        ASSERT_EQ(headers().size(), 1);
        EXPECT_TRUE(copyText(document::recoveryFolder() + u'/' + headers().first()).contains("signalled"));
        EXPECT_TRUE(locks().isEmpty()) << "a normal close";
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(RecoveryKeeping, ASignalUnderADialogClosesTheDialogFirst)
{
    QPointer<frmMain> window = new frmMain;
    window->show();
    window->txtMain->insertPlainText(QStringLiteral("under a dialog"));
    bool windowAliveAfterDialog = false;
    QTimer::singleShot(0, window, [&] {
        QDialog dialog(window);
        QTimer::singleShot(20, &dialog, [] { closeProgram(); });
        dialog.exec();
        windowAliveAfterDialog = !window.isNull();
    });
    QTRY_VERIFY_WITH_TIMEOUT(!headers().isEmpty(), 3000);
    EXPECT_TRUE(windowAliveAfterDialog) << "the window outlives the dialog's command";
    EXPECT_FALSE(window && window->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// --- the offer at start ------------------------------------------------------------------------

class RecoveryOffer : public RecoveryKeeping {
protected:
    // A copy as a killed session leaves it.
    static QString leftCopy(const QString &text)
    {
        document::Document document;
        type(document, text);
        const QString path = document::newRecoveryCopyPath();
        EXPECT_EQ(document::replaceRecoveryCopy(path, document::snapshotOf(document)), std::nullopt);
        EXPECT_TRUE(leaveLock(document::lockPathOf(path)));
        return path;
    }
};

TEST_F(RecoveryOffer, YesOpensTheCopyAsOpenWouldNoLeavesIt)
{
    for (const bool yes : {true, false}) {
        QDir(document::recoveryFolder()).removeRecursively();
        const QString path = leftCopy(QStringLiteral("recovered"));
        frmMain window;
        dialogs.questions.clear();
        dialogs.yesNoAnswer = yes;
        EXPECT_TRUE(offerRecoveryCopy(window));
        ASSERT_EQ(dialogs.questions.size(), 1);
        EXPECT_EQ(dialogs.questions.first(), recoveryOfferMessage(path));
        EXPECT_TRUE(dialogs.questions.first().contains(QDir::toNativeSeparators(path)));
        EXPECT_EQ(window.txtMain->Text(), yes ? QStringLiteral("recovered") : QString());
        EXPECT_EQ(window.document().DocPath(), yes ? path : QString());
        EXPECT_TRUE(QFile::exists(path)) << "the copy stays in the folder";
        EXPECT_FALSE(offerRecoveryCopy(window)) << "offered once";
        EXPECT_EQ(dialogs.questions.size(), 1);
    }
}

TEST_F(RecoveryOffer, NothingIsOfferedAfterACleanEndOrForARunningSession)
{
    {
        frmMain closed;
        closed.txtMain->insertPlainText(QStringLiteral("closed with unsaved work"));
        closed.close();
    }
    document::Document running;
    RecoveryKeeper keeper(running);
    type(running, QStringLiteral("still being edited"));
    keeper.keepNow();
    ASSERT_EQ(headers().size(), 2);
    frmMain window;
    EXPECT_FALSE(offerRecoveryCopy(window));
    EXPECT_TRUE(dialogs.questions.isEmpty());
}

TEST_F(RecoveryOffer, TheNewestOfSeveralIsOffered)
{
    const QString older = leftCopy(QStringLiteral("older"));
    QFile file(older);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    file.close();
    const QString newer = leftCopy(QStringLiteral("newer"));
    frmMain window;
    dialogs.yesNoAnswer = true;
    EXPECT_TRUE(offerRecoveryCopy(window));
    EXPECT_EQ(window.txtMain->Text(), QStringLiteral("newer"));
}

TEST(RecoveryPlace, TheOpenDialogListsTheFolderByItsJapaneseName)
{
    const QList<QUrl> urls = openSidebarUrls();
    ASSERT_EQ(urls.size(), 4);
    EXPECT_EQ(urls.at(1).toLocalFile(), QDir::homePath());
    const QFileInfo place(urls.last().toLocalFile());
    EXPECT_EQ(place.fileName(), QStringLiteral("復元用コピー"));
    EXPECT_EQ(place.canonicalFilePath(), QFileInfo(document::recoveryFolder()).canonicalFilePath());
    EXPECT_EQ(openSidebarUrls(), urls) << "the link is made once";

    // A name of the user's own is left alone: the folder is listed under its own name.
    ASSERT_TRUE(QFile::remove(place.filePath()));
    writeFile(place.filePath(), "mine");
    EXPECT_EQ(QFileInfo(recoveryPlace()).canonicalFilePath(), QFileInfo(document::recoveryFolder()).canonicalFilePath());
    EXPECT_EQ(readAll(place.filePath()), "mine");
    QFile::remove(place.filePath());
}

} // namespace
