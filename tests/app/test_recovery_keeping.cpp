// Recovery copies while the work goes on: when they are due, how the keeper writes, replaces and
// removes the session's copy, the end of the program on a signal, and the offer at the next start.
#include "LeftLock.h"
#include "ScriptedDialogs.h"
#include "TestFiles.h"
#include "app/CopySchedule.h"
#include "app/DocumentCommands.h"
#include "app/RecoveryKeeper.h"
#include "app/RecoveryOffer.h"
#include "app/SignalClose.h"
#include "app/frmMain.h"
#include "document/Document.h"
#include "document/DocumentFile.h"
#include "document/DocumentSnapshot.h"
#include "document/CopyMarks.h"
#include "document/Recovery.h"
#include "editor/RichTextBox.h"
#include "sysdialogs/RecoveryPlace.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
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
    // Each entry is a time in ms after the start at which copied() runs, or, when it is -1, a
    // copied() call at that point in the sequence.
    std::vector<int> changesAt; // ms; -1: a copy is taken here
    std::optional<int> dueAt;   // ms after the start; nothing: no copy waits
};

class CopyScheduleCases : public ::testing::TestWithParam<ScheduleCase> {};

// A copy is due a pause after the last change, but no later than the longest wait after the first
// change since the last copy. For example, {0, 500, 2000} is due at 2000 + 3000 = 5000.
TEST_P(CopyScheduleCases, DueAfterThePauseOrTheLongestWait)
{
    // The start is a fixed time point rather than now(), so due times compare as exact offsets.
    const auto start = CopySchedule::Clock::time_point{} + 1h;
    CopySchedule schedule(3000ms, 60000ms);
    for (int at : GetParam().changesAt) {
        if (at < 0)
            schedule.copied();
        else
            schedule.changed(start + std::chrono::milliseconds(at));
    }
    // due() is empty when nothing has changed since the last copy.
    const auto due = schedule.due();
    ASSERT_EQ(due.has_value(), GetParam().dueAt.has_value());
    if (due) {
        EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(*due - start).count(), *GetParam().dueAt);
    }
}

// Gives the times 0, 1000, … up to and including last. everySecondUntil(90000) gives 91 changes
// that never pause for 3000 ms, so the copy is due at 0 + 60000.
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
         // Changes run until 30000 and are then copied. The first change after the copy is at
         // 31000, so the longest wait ends at 31000 + 60000 = 91000.
         std::vector<int> at = everySecondUntil(30000);
         at.push_back(-1);
         for (int t = 31000; t <= 120000; t += 1000)
             at.push_back(t);
         return at;
     }(), 91000},
};

// Each instance is named after its case's name.
INSTANTIATE_TEST_SUITE_P(Cases, CopyScheduleCases, ::testing::ValuesIn(kScheduleCases),
                         [](const auto &row) { return std::string(row.param.name); });

// dueIn(now) is due() minus now, floored at zero. A change at the start is due at +3000, so at
// +1000 there are 2000 ms left, and at +10000 it is overdue and gives 0.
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

    // Each copy has a .tvd header. Its text lies in the file that richTextPathOf names, and a
    // .lock file marks a session still holding the copy.
    static QStringList headers() { return QDir(document::recoveryFolder()).entryList({QStringLiteral("*.tvd")}, QDir::Files); }
    static QStringList locks() { return QDir(document::recoveryFolder()).entryList({QStringLiteral("*.lock")}, QDir::Files); }
    static QByteArray copyText(const QString &path) { return readAll(document::richTextPathOf(path)); }
    // Appends at the end through a cursor on the document's text, as typing would, which marks the
    // document modified.
    static void type(document::Document &document, const QString &text)
    {
        QTextCursor cursor(&document.text());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(text);
    }

    ScriptedDialogs dialogs;
    ScopedSystemDialogs installed{&dialogs};
};

// With a 100 ms pause nothing is written 30 ms after typing. The copy comes later, held by one
// lock named after it.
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

    // The next edit rewrites the same copy instead of adding one, and the document stays modified.
    const QString path = keeper.copyPath();
    type(document, QStringLiteral(" second"));
    ASSERT_TRUE(finished.wait(2000));
    EXPECT_EQ(keeper.copyPath(), path);
    EXPECT_EQ(headers().size(), 1);
    EXPECT_TRUE(copyText(path).contains("first second"));
    EXPECT_TRUE(document.isModified()) << "a copy is no save";
}

// A key arrives every 40 ms, so the 200 ms pause never elapses. The copy comes from the 300 ms
// longest wait while the typing timer is still running.
TEST_F(RecoveryKeeping, SteadyTypingIsCopiedByTheLongestWait)
{
    document::Document document;
    RecoveryKeeper keeper(document, CopySchedule(200ms, 300ms));
    QSignalSpy finished(&keeper, &RecoveryKeeper::copyFinished);
    QTimer typing;
    int keys = 0;
    // The connection uses the document as context, so the typing stops if the document is
    // destroyed.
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
    // markStored stands for a save. The keeper removes the copy and its lock, and waitForWrites is
    // called before looking because the removal may not have finished.
    document.markStored(); // saved
    keeper.waitForWrites();
    EXPECT_TRUE(headers().isEmpty());
    EXPECT_TRUE(locks().isEmpty());

    document.setPageTitle(QStringLiteral("題"));
    ASSERT_TRUE(finished.wait(2000));
    EXPECT_EQ(headers().size(), 1);
    // Undoing the title change returns the document to its stored state, which also removes the
    // copy.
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
    // keepNow writes at once despite the 60 s pause. The lock stays because the session goes on.
    keeper.keepNow();
    ASSERT_EQ(headers().size(), 1);
    EXPECT_TRUE(copyText(keeper.copyPath()).contains("session end"));
    EXPECT_EQ(locks().size(), 1) << "the session goes on";
    EXPECT_TRUE(document.isModified());

    type(document, QStringLiteral(", closed"));
    const QString path = keeper.copyPath();
    // Finishing writes the latest text and removes the lock. It marks the copy Closed, clears the
    // modified flag and forgets the path, so a later change starts a second copy.
    keeper.finishSession();
    EXPECT_TRUE(copyText(path).contains("session end, closed"));
    EXPECT_EQ(headers().size(), 1);
    EXPECT_TRUE(locks().isEmpty()) << "a normal end";
    EXPECT_EQ(document::markOf(path), document::CopyLeft::Closed) << "offered at the next start";
    EXPECT_FALSE(document.isModified());
    EXPECT_TRUE(keeper.copyPath().isEmpty());

    type(document, QStringLiteral(" next"));
    keeper.finishSession();
    EXPECT_EQ(headers().size(), 2) << "the next session has a copy of its own";
}

// --- the end of the program on a signal --------------------------------------------------------

TEST_F(RecoveryKeeping, TerminationSignalsCloseTheWindowWhichKeepsItsCopy)
{
    // For each termination signal, the raised signal must close a window that holds unsaved text.
    // The window then leaves one copy marked Closed and no lock, just as a normal close does.
    for (int number : {SIGTERM, SIGHUP, SIGINT}) {
        QDir(document::recoveryFolder()).removeRecursively();
        SignalClose signalClose;
        QSignalSpy received(&signalClose, &SignalClose::received);
        QPointer<frmMain> window = new frmMain;
        window->show();
        window->txtMain->insertPlainText(QStringLiteral("signalled"));
        // raise returns 0 when the signal was sent.
        ASSERT_EQ(::raise(number), 0);
        ASSERT_TRUE(received.wait(2000)) << number;
        EXPECT_EQ(received.first().first().toInt(), number);
        // The window is either deleted, which makes the QPointer null, or hidden.
        EXPECT_FALSE(window && window->isVisible());
        ASSERT_EQ(headers().size(), 1);
        EXPECT_TRUE(copyText(document::recoveryFolder() + u'/' + headers().first()).contains("signalled"));
        EXPECT_TRUE(locks().isEmpty()) << "a normal close";
        EXPECT_EQ(document::markOf(document::recoveryFolder() + u'/' + headers().first()), document::CopyLeft::Closed);
        // Delivers pending deletions before the next signal's window is made.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(RecoveryKeeping, ASignalUnderADialogClosesTheDialogFirst)
{
    QPointer<frmMain> window = new frmMain;
    window->show();
    window->txtMain->insertPlainText(QStringLiteral("under a dialog"));
    bool windowAliveAfterDialog = false;
    // The dialog's exec runs inside the event loop that QTRY spins. closeProgram is called 20 ms
    // into that exec, and the window must survive until the lambda that opened the dialog has
    // returned.
    QTimer::singleShot(0, window, [&] {
        QDialog dialog(window);
        QTimer::singleShot(20, &dialog, [] { closeProgram(); });
        dialog.exec();
        windowAliveAfterDialog = !window.isNull();
    });
    // QTRY polls the event loop until the closing window's copy appears.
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
        // Writes a copy of a snapshot and leaves its lock behind, as a session that was killed
        // would.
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
    // Both answers are tried, and the folder is emptied before each.
    for (const bool yes : {true, false}) {
        QDir(document::recoveryFolder()).removeRecursively();
        const QString path = leftCopy(QStringLiteral("recovered"));
        frmMain window;
        dialogs.questions.clear();
        dialogs.yesNoAnswer = yes;
        // One question names the copy's path in native separators. Yes loads the copy's text and
        // path, and No leaves the window empty. Either way the copy stays, and a second offer asks
        // nothing.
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

TEST_F(RecoveryOffer, NothingIsOfferedAfterASavedCloseOrForARunningSession)
{
    QTemporaryDir saved;
    {
        // This window was saved before it closed, so it leaves nothing to offer.
        frmMain closed;
        closed.txtMain->insertPlainText(QStringLiteral("saved, then closed"));
        dialogs.fileAnswers.push_back(saved.filePath(QStringLiteral("kept")));
        SaveDocument(closed);
        closed.close();
    }
    document::Document running;
    // The running keeper still holds its lock, so its copy is not offered even though its header
    // exists.
    RecoveryKeeper keeper(running);
    type(running, QStringLiteral("still being edited"));
    keeper.keepNow();
    ASSERT_EQ(headers().size(), 1);
    frmMain window;
    EXPECT_FALSE(offerRecoveryCopy(window));
    EXPECT_TRUE(dialogs.questions.isEmpty());
}

// What the window drops unsaved at the program's end is offered at the next start: the work the
// close dropped, and the work New or Open replaced unless an undo of the New brought it back.
struct DroppedCase {
    const char *name;
    // Does the work on the window that is about to close. The second argument is a saved pair for
    // Open to load.
    std::function<void(frmMain &, const QString &otherPair)> work;
    const char *offered; // the text the offered copy opens with; nullptr: nothing is offered
    // The mark that the offer message reports for the offered copy.
    document::CopyLeft how;
    // The number of further copies the message mentions.
    int others;
};

class DroppedWorkOffer : public RecoveryOffer, public ::testing::WithParamInterface<DroppedCase> {};

TEST_P(DroppedWorkOffer, IsOfferedOnceAtTheNextStart)
{
    QTemporaryDir folder;
    const QString other = folder.filePath(QStringLiteral("other.tvd"));
    {
        document::Document saved;
        type(saved, QStringLiteral("other"));
        ASSERT_EQ(document::save(other, saved), std::nullopt);
    }
    {
        // The window is closed and then destroyed at the end of this scope, before the next start
        // is tested.
        frmMain ending;
        ending.show();
        GetParam().work(ending, other);
        ending.close();
    }
    EXPECT_TRUE(locks().isEmpty()) << "a normal end";

    frmMain window;
    dialogs.yesNoAnswer = true;
    // A null offered text means the next start has nothing to offer.
    if (!GetParam().offered) {
        EXPECT_FALSE(offerRecoveryCopy(window));
        return;
    }
    ASSERT_TRUE(offerRecoveryCopy(window));
    EXPECT_EQ(window.txtMain->Text(), QString::fromUtf8(GetParam().offered));
    ASSERT_EQ(dialogs.questions.size(), 1);
    // The message is built from the offered copy's path, its mark and the count of other copies.
    EXPECT_EQ(dialogs.questions.first(),
              recoveryOfferMessage(window.document().DocPath(), GetParam().how, GetParam().others));
    EXPECT_FALSE(offerRecoveryCopy(window)) << "offered once";
    // After the offer, no file with the .unsaved suffix is left in the folder.
    EXPECT_TRUE(QDir(document::recoveryFolder()).entryList({QStringLiteral("*.unsaved")}, QDir::Files).isEmpty());
}

ScriptedDialogs &scripted()
{
    // The case lambdas cannot reach the fixture, so they reach its dialogs through the installed
    // system dialogs, which are the fixture's ScriptedDialogs.
    return static_cast<ScriptedDialogs &>(systemDialogs());
}

void typeInto(frmMain &window, const char *text)
{
    window.txtMain->insertPlainText(QString::fromUtf8(text));
}

// For example, NewThenTypingThenQuit drops "first" to New and then closes with "second". The
// newest copy, "second", is offered as Closed, and the message mentions one other copy.
const DroppedCase kDroppedCases[] = {
    {"ClosedWithUnsavedTyping", [](frmMain &w, const QString &) { typeInto(w, "closed unsaved"); },
     "closed unsaved", document::CopyLeft::Closed, 0},
    {"ClosedAfterSaving", [](frmMain &w, const QString &other) {
         typeInto(w, "saved");
         // Saves beside other.tvd, so the file is removed with the temporary folder.
         scripted().fileAnswers.push_back(QFileInfo(other).dir().filePath(QStringLiteral("saved")));
         SaveDocument(w);
     }, nullptr, document::CopyLeft::Closed, 0},
    {"NewThenQuit", [](frmMain &w, const QString &) {
         typeInto(w, "replaced by New");
         NewDocument(w);
     }, "replaced by New", document::CopyLeft::Replaced, 0},
    {"OpenThenQuit", [](frmMain &w, const QString &other) {
         typeInto(w, "replaced by Open");
         scripted().fileAnswers.push_back(other);
         OpenDocument(w);
     }, "replaced by Open", document::CopyLeft::Replaced, 0},
    {"NewThenTypingThenQuit", [](frmMain &w, const QString &) {
         typeInto(w, "first");
         NewDocument(w);
         typeInto(w, "second");
     }, "second", document::CopyLeft::Closed, 1},
    {"NewUndoneThenQuit", [](frmMain &w, const QString &) {
         typeInto(w, "brought back");
         NewDocument(w);
         // The undo brings the text back, so the close leaves it marked Closed instead of
         // Replaced.
         w.txtMain->undo();
     }, "brought back", document::CopyLeft::Closed, 0},
    {"NewUndoneAndRedoneThenQuit", [](frmMain &w, const QString &) {
         typeInto(w, "gone again");
         NewDocument(w);
         w.txtMain->undo();
         // The redo drops the text again, so it is offered as Replaced.
         w.txtMain->redo();
     }, "gone again", document::CopyLeft::Replaced, 0},
    {"NewUndoneThenSaved", [](frmMain &w, const QString &other) {
         typeInto(w, "saved after all");
         NewDocument(w);
         w.txtMain->undo();
         scripted().fileAnswers.push_back(QFileInfo(other).dir().filePath(QStringLiteral("after all")));
         SaveDocument(w);
     }, nullptr, document::CopyLeft::Closed, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, DroppedWorkOffer, ::testing::ValuesIn(kDroppedCases),
                         [](const auto &row) { return std::string(row.param.name); });

// The older copy's header is dated 60 s back, so the copy with the later modification time is the
// one offered.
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
    // The open dialog's sidebar has four places: the second is the home folder, and the last is a
    // link named 復元用コピー that resolves to the recovery folder.
    const QList<QUrl> urls = openSidebarUrls();
    ASSERT_EQ(urls.size(), 4);
    EXPECT_EQ(urls.at(1).toLocalFile(), QDir::homePath());
    const QFileInfo place(urls.last().toLocalFile());
    EXPECT_EQ(place.fileName(), QStringLiteral("復元用コピー"));
    EXPECT_EQ(place.canonicalFilePath(), QFileInfo(document::recoveryFolder()).canonicalFilePath());
    // A second call gives the same list and does not make the link again.
    EXPECT_EQ(openSidebarUrls(), urls) << "the link is made once";

    // A name of the user's own is left alone: the folder is listed under its own name.
    ASSERT_TRUE(QFile::remove(place.filePath()));
    writeFile(place.filePath(), "mine");
    EXPECT_EQ(QFileInfo(recoveryPlace()).canonicalFilePath(), QFileInfo(document::recoveryFolder()).canonicalFilePath());
    EXPECT_EQ(readAll(place.filePath()), "mine");
    // Removes the user's file so later runs can make the link again.
    QFile::remove(place.filePath());
}

} // namespace
