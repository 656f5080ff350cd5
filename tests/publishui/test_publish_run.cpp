// The publish command's decisions, against a scripted site and user: what it asks, what it sends,
// what it says after each outcome, and that the document stays as it was.
#include "FakePublishing.h"
#include "TestHost.h"

#include "app/PublishCommand.h"
#include "app/PublishRun.h"

#include <QApplication>
#include <QDir>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>

using namespace tolva;
using namespace tolva::testing;
using publish::PublishFailure;
using publish::PublishedCheck;
using publish::PublishProtocol;

namespace {

// A complete SFTP site with no password and no key path; a known site like this one publishes
// without asking anything.
publish::PublishSettings sftpSite()
{
    publish::PublishSettings site;
    site.protocol = PublishProtocol::Sftp;
    site.host = QStringLiteral("example.jp");
    site.port = 22;
    site.user = QStringLiteral("hanako");
    site.folder = QStringLiteral("public_html");
    site.name = QStringLiteral("index.html");
    site.address = QStringLiteral("https://example.jp/~hanako/");
    return site;
}

// Members are destroyed in reverse order, so the host goes first, then the seams, and the fakes
// last. The constructor gives the document text, a path and a caption, and marks it stored, so
// tests can confirm a publish changes none of them.
struct Fixture {
    Fixture()
        : seams(&backend, &questions)
    {
        host.box.setText(QStringLiteral("こんにちは"));
        host.document().setDocPath(QDir::home().filePath(QStringLiteral("memo.tvd")));
        host.caption = QStringLiteral("memo.tvd - Tolva Beginner");
        host.document().markStored();
    }

    // Runs one publish to its end.
    void publish()
    {
        // The run is not deleted here; the second wait ends once no PublishRun is left among the
        // dialog owner's children.
        auto *run = new PublishRun(host, backend, questions);
        QSignalSpy done(run, &PublishRun::finished);
        run->start();
        // finished may already have been emitted inside start(), for example when the first
        // question is cancelled, so the count is checked before waiting up to ten seconds.
        ASSERT_TRUE(done.count() == 1 || done.wait(10000)) << "the publish did not end";
        waitFor([this] { return !host.dialogOwner()->findChild<PublishRun *>(); });
    }

    FakeBackend backend;
    FakeQuestions questions;
    ScopedPublishSeams seams;
    TestHost host;
};

// The staged page is expected under the generic cache location, in tolva-beginner/publish.
QString stagingRoot()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/tolva-beginner/publish");
}

} // namespace

TEST(PublishRun, FirstUseAsksForTheSiteThenSendsTheStagedPageAndLeavesTheDocumentAlone)
{
    Fixture f;
    SiteChoice choice{sftpSite(), QStringLiteral("secret")};
    // The dialog's answer has no name, and the backend must store that answer exactly as given.
    choice.settings.name.clear();
    f.questions.siteAnswer = choice;
    f.publish();

    ASSERT_EQ(f.questions.settingsShown.size(), 1u);
    // The dialog is prefilled with a name taken from the document path: memo.tvd gives memo.html.
    EXPECT_EQ(f.questions.settingsShown[0].name, QStringLiteral("memo.html")); // the document's own name
    EXPECT_EQ(f.backend.stored, choice.settings);
    EXPECT_EQ(f.backend.kept, std::vector<QString>{QStringLiteral("secret")});
    const auto uploads = f.backend.uploads();
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].request.password, QStringLiteral("secret"));
    // The upload must see a staged page that exists, lies under the staging root and holds the
    // document's text. The file must be gone once the publish ends.
    EXPECT_TRUE(uploads[0].pageStaged);
    EXPECT_TRUE(uploads[0].request.pageFile.startsWith(stagingRoot()));
    EXPECT_TRUE(uploads[0].pageBytes.contains("こんにちは"));
    EXPECT_FALSE(QFile::exists(uploads[0].request.pageFile)) << "the staged page outlived the publish";

    EXPECT_TRUE(f.questions.failures.isEmpty()) << f.questions.failures.join(u'|').toStdString();
    ASSERT_EQ(f.questions.addresses.size(), 1);
    // The address shown after publishing is the page URL built from the stored settings.
    EXPECT_EQ(f.questions.addresses[0], QUrl(publish::publishedPageUrl(f.backend.stored)));
    // Path, caption and modified flag must be exactly as the fixture set them.
    EXPECT_EQ(f.host.document().DocPath(), QDir::home().filePath(QStringLiteral("memo.tvd")));
    EXPECT_EQ(f.host.caption, QStringLiteral("memo.tvd - Tolva Beginner"));
    EXPECT_FALSE(f.host.document().isModified());
}

TEST(PublishRun, KnownSiteGoesStraightUpAndACancelledFirstUseSendsNothing)
{
    Fixture known;
    known.backend.stored = sftpSite();
    known.publish();
    EXPECT_TRUE(known.questions.settingsShown.empty());
    EXPECT_EQ(known.backend.uploads().size(), 1u);
    EXPECT_EQ(known.questions.passwordQuestions, 0); // SFTP without a password: the SSH key or agent

    Fixture cancelled;
    // With nothing stored and no siteAnswer, the settings dialog counts as cancelled, so nothing
    // is saved and nothing is uploaded.
    cancelled.publish();
    EXPECT_EQ(cancelled.questions.settingsShown.size(), 1u);
    EXPECT_TRUE(cancelled.backend.uploads().empty());
    EXPECT_EQ(cancelled.backend.saves, 0);
}

TEST(PublishRun, FtpAsksThePasswordOnceWhenNoStoreHoldsItAndACancelSendsNothing)
{
    Fixture f;
    f.backend.stored = sftpSite();
    f.backend.stored.protocol = PublishProtocol::Ftps;
    // One typed answer; keepPassword in the fake stores it, so a second publish finds it.
    f.questions.passwordAnswers = {QStringLiteral("typed")};
    f.publish();
    ASSERT_EQ(f.backend.uploads().size(), 1u);
    EXPECT_EQ(f.backend.uploads()[0].request.password, QStringLiteral("typed"));
    f.publish(); // kept (in the store, or in memory for this run)
    // Two publishes and only one question: the second publish used the kept password.
    EXPECT_EQ(f.questions.passwordQuestions, 1);
    EXPECT_EQ(f.backend.uploads().size(), 2u);

    // A fresh fixture holds the same settings but no password. Its one question finds no answers
    // left, which counts as a cancel.
    Fixture cancelled;
    cancelled.backend.stored = f.backend.stored;
    cancelled.publish();
    EXPECT_EQ(cancelled.questions.passwordQuestions, 1);
    EXPECT_TRUE(cancelled.backend.uploads().empty());
}

TEST(PublishRun, EachFailureShowsItsOwnMessageAndACancelOnlySaysSoInTheStatusLine)
{
    for (PublishFailure failure : {PublishFailure::HostNotFound, PublishFailure::ConnectionRefused, PublishFailure::Timeout,
                                   PublishFailure::HostKeyChanged, PublishFailure::CertificateUntrusted,
                                   PublishFailure::PermissionDenied, PublishFailure::QuotaOrFull,
                                   PublishFailure::ConnectionDropped, PublishFailure::Other}) {
        Fixture f;
        f.backend.stored = sftpSite();
        // The result carries the server's text and a fingerprint, so the test can confirm that no
        // failure, HostKeyChanged included, offers the key for trust.
        const publish::PublishResult result{failure, QStringLiteral("said the server"), QStringLiteral("SHA256:abc")};
        f.backend.uploadResults = {result};
        f.publish();
        // Each failure must produce exactly the one message that publishFailureMessage gives for
        // that result.
        EXPECT_EQ(f.questions.failures, QStringList{publish::publishFailureMessage(result)}) << int(failure);
        EXPECT_TRUE(f.questions.published.isEmpty());
        EXPECT_TRUE(f.questions.hostKeys.isEmpty()) << "a changed key must never be offered for trust";
        EXPECT_EQ(f.backend.uploads().size(), 1u);
    }
    Fixture f;
    f.backend.stored = sftpSite();
    // A cancel shows no failure dialog; its message goes only to the host's status line.
    f.backend.uploadResults = {{PublishFailure::Cancelled, QStringLiteral("Callback aborted"), {}}};
    f.publish();
    EXPECT_TRUE(f.questions.failures.isEmpty());
    EXPECT_EQ(f.host.status, publish::publishFailureMessage({PublishFailure::Cancelled, {}, {}}));
}

TEST(PublishRun, AnUnknownHostKeyIsSentAgainOnlyOnceTheUserTrustsIt)
{
    for (bool trust : {false, true}) {
        Fixture f;
        f.backend.stored = sftpSite();
        // After the scripted HostKeyUnknown, uploadResults is empty, so a second upload succeeds.
        f.backend.uploadResults = {{PublishFailure::HostKeyUnknown, {}, QStringLiteral("SHA256:q1w2e3")}};
        f.questions.trustAnswer = trust;
        f.publish();
        EXPECT_EQ(f.questions.hostKeys, QStringList{QStringLiteral("SHA256:q1w2e3")});
        // Trusting the key records it through acceptHostKey and sends again. Declining sends
        // nothing more and shows no failure.
        EXPECT_EQ(f.backend.accepted, trust ? QStringList{QStringLiteral("SHA256:q1w2e3")} : QStringList{});
        EXPECT_EQ(f.backend.uploads().size(), trust ? 2u : 1u);
        EXPECT_EQ(f.questions.published.size(), trust ? 1 : 0);
        EXPECT_TRUE(f.questions.failures.isEmpty());
    }
}

TEST(PublishRun, ARefusedLoginAsksThePasswordAgainAndKeepsTheOneThatWorks)
{
    Fixture f;
    f.backend.stored = sftpSite();
    f.backend.storedPassword = QStringLiteral("old");
    const publish::PublishResult refused{PublishFailure::LoginRefused, {}, {}};
    f.backend.uploadResults = {refused};
    f.questions.passwordAnswers = {QStringLiteral("new")};
    // The refused login shows its message, asks for a password again and retries with the new one.
    // keepPassword replaces the stored old password with the new one.
    f.publish();
    EXPECT_EQ(f.questions.failures, QStringList{publish::publishFailureMessage(refused)});
    const auto uploads = f.backend.uploads();
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_EQ(uploads[0].request.password, QStringLiteral("old"));
    EXPECT_EQ(uploads[1].request.password, QStringLiteral("new"));
    EXPECT_EQ(f.backend.storedPassword, QStringLiteral("new"));
    EXPECT_EQ(f.questions.published.size(), 1);
}

TEST(PublishRun, AGarbledPageOffersTheUtf8PageAndRemembersTheType)
{
    const PublishedCheck garbled{PublishedCheck::Garbled, QStringLiteral("charset=utf-8")};
    for (bool yes : {false, true}) {
        Fixture f;
        f.backend.stored = sftpSite();
        f.backend.stored.type = html::PageType::ShiftJis;
        // Only the first check is garbled; once checks is empty the fake answers Ok, so a second
        // upload is confirmed.
        f.backend.checks = {garbled};
        f.questions.utf8Answer = yes;
        f.publish();
        // The offer text begins with the check's own message.
        ASSERT_EQ(f.questions.offers.size(), 1);
        EXPECT_TRUE(f.questions.offers[0].startsWith(publish::publishedCheckMessage(garbled)));
        const auto uploads = f.backend.uploads();
        ASSERT_EQ(uploads.size(), yes ? 2u : 1u);
        EXPECT_EQ(f.backend.stored.type, yes ? html::PageType::Utf8 : html::PageType::ShiftJis);
        if (yes) {
            // After a yes, the first upload sent the Shift_JIS page without a UTF-8 charset, and
            // the second sent a UTF-8 page. The type saved in the settings becomes Utf8.
            EXPECT_FALSE(uploads[0].pageBytes.toLower().contains("charset=\"utf-8\"") || uploads[0].pageBytes.toLower().contains("charset=utf-8"));
            EXPECT_TRUE(uploads[1].pageBytes.toLower().contains("utf-8"));
            EXPECT_EQ(f.questions.published.size(), 1);
        }
    }
    // A UTF-8 page the host garbles has nothing better to offer: the message alone.
    Fixture f;
    f.backend.stored = sftpSite();
    // The stored type is left as sftpSite gives it, so the garbled check brings only the message
    // as a failure, with no offer.
    f.backend.checks = {garbled};
    f.publish();
    EXPECT_TRUE(f.questions.offers.isEmpty());
    EXPECT_EQ(f.questions.failures, QStringList{publish::publishedCheckMessage(garbled)});
}

TEST(PublishRun, TheCheckDecidesTheLastWord)
{
    struct Row {
        PublishedCheck::Outcome outcome;
        bool failure;
        bool address;
    };
    // NotFound and Unreachable end in a failure and no published message. Skipped and Ok end in a
    // published message that includes the check's message, and only Ok passes a non-empty address
    // with it.
    for (const Row &row : {Row{PublishedCheck::NotFound, true, false}, Row{PublishedCheck::Unreachable, true, false},
                           Row{PublishedCheck::Skipped, false, false}, Row{PublishedCheck::Ok, false, true}}) {
        Fixture f;
        f.backend.stored = sftpSite();
        const PublishedCheck check{row.outcome, QStringLiteral("https://example.jp/~hanako/index.html")};
        f.backend.checks = {check};
        f.publish();
        EXPECT_EQ(f.questions.failures.size(), row.failure ? 1 : 0) << int(row.outcome);
        ASSERT_EQ(f.questions.published.size(), row.failure ? 0 : 1) << int(row.outcome);
        if (!row.failure) {
            EXPECT_TRUE(f.questions.published[0].contains(publish::publishedCheckMessage(check)));
            EXPECT_EQ(!f.questions.addresses[0].isEmpty(), row.address);
        }
    }
}

TEST(PublishRun, TheProgressDialogShowsTheFileAndBytesWhileTheEditorStaysUsableAndCancelStopsIt)
{
    Fixture f;
    f.backend.stored = sftpSite();
    std::atomic<bool> reported{false};
    // Runs on the worker thread: it reports 512 of 2048 bytes for one image file, then waits until
    // the run is cancelled.
    f.backend.uploadHook = [&reported](publish::PublishProgress &progress) {
        progress.progress(QStringLiteral("/stage/index_files/image1.png"), 512, 2048);
        reported = true;
        while (!progress.cancelled())
            QThread::msleep(5);
        return publish::PublishResult{PublishFailure::Cancelled, {}, {}};
    };
    auto *run = new PublishRun(f.host, f.backend, f.questions);
    QSignalSpy done(run, &PublishRun::finished);
    run->start();
    QProgressDialog *dialog = run->progressDialog();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(waitFor([&] { return reported && dialog->labelText().contains(QStringLiteral("image1.png")); }))
        << dialog->labelText().toStdString();
    EXPECT_TRUE(dialog->labelText().contains(QStringLiteral("512"))) << dialog->labelText().toStdString();
    // 512 of 2048 bytes is a quarter, and the test expects 250, a scale of 1000.
    EXPECT_EQ(dialog->value(), 250);
    EXPECT_TRUE(dialog->isVisible());
    // The progress dialog is non-modal and no modal widget is active, so the rest of the window
    // stays usable during the transfer.
    EXPECT_EQ(dialog->windowModality(), Qt::NonModal);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    f.host.box.setText(QStringLiteral("typed meanwhile")); // the editor's thread is free

    // A second press shows the publish under way instead of starting another.
    publishDocument(f.host);
    EXPECT_EQ(f.host.dialogOwner()->findChildren<PublishRun *>().size(), 1);

    // Clicks the first push button found in the progress dialog, its cancel button; the hook sees
    // cancelled() and returns Cancelled.
    dialog->findChild<QPushButton *>()->click();
    ASSERT_TRUE(done.wait(10000));
    EXPECT_EQ(f.backend.uploads().size(), 1u);
    EXPECT_TRUE(f.questions.failures.isEmpty());
    // The status line must report the stop with 中止.
    EXPECT_TRUE(f.host.status.contains(QStringLiteral("中止"))) << f.host.status.toStdString();
}

TEST(PublishRun, ClosingTheWindowMidTransferStopsTheTransferFirst)
{
    Fixture f;
    f.backend.stored = sftpSite();
    // Atomics, because the hook writes these flags on the worker thread while the test thread
    // reads them.
    std::atomic<bool> started{false};
    std::atomic<bool> sawCancel{false};
    f.backend.uploadHook = [&](publish::PublishProgress &progress) {
        started = true;
        while (!progress.cancelled())
            QThread::msleep(5);
        sawCancel = true;
        return publish::PublishResult{PublishFailure::Cancelled, {}, {}};
    };
    auto *run = new PublishRun(f.host, f.backend, f.questions);
    run->start();
    ASSERT_TRUE(waitFor([&] { return started.load(); }));
    // sawCancel is checked right after the delete, so destroying the run must cancel the transfer
    // and wait for the worker to finish before it returns.
    delete run; // as the window's children go when it closes
    EXPECT_TRUE(sawCancel);
}
