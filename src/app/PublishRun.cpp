/*
 * Carries one publish through a fixed chain: start asks for settings and a password, stageAndSend
 * runs the page check and stages the page, send uploads it on a worker thread, sent handles the
 * result, and checked reports how the published page reads. TransferProgress is shared by the
 * worker, which writes reports and reads the cancel flag, and the editor thread, whose 100 ms
 * timer shows the latest report. After each modal question a QPointer to the run is tested,
 * because the run may be gone when the question returns. Every path ends in finish, which hides
 * the dialog and deletes the run.
 */
#include "app/PublishRun.h"

#include "app/FailureMessages.h"
#include "app/PublishCommand.h"
#include "document/Document.h"
#include "editor/EditorHost.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMutex>
#include <QMutexLocker>
#include <QProgressDialog>
#include <QThread>
#include <algorithm>
#include <atomic>

namespace tolva {

using publish::PublishFailure;
using publish::PublishProtocol;
using publish::PublishedCheck;

// What the transfer reports, read by the editor's thread on a timer.
class TransferProgress final : public publish::PublishProgress {
public:
    struct Snapshot {
        QString file;
        qint64 sent = 0;
        qint64 whole = 0;
    };

    // Called on the worker thread. The mutex keeps the three fields together, so the timer never
    // pairs one file's name with another's byte counts.
    void progress(const QString &file, qint64 sentTotal, qint64 wholeTotal) override
    {
        QMutexLocker lock(&m_mutex);
        m_now = {file, sentTotal, wholeTotal};
    }
    // Atomic because the editor thread sets the flag while the worker reads it.
    bool cancelled() const override { return m_cancelled.load(); }
    void cancel() { m_cancelled.store(true); }
    Snapshot now() const
    {
        QMutexLocker lock(&m_mutex);
        return m_now;
    }

private:
    mutable QMutex m_mutex;
    Snapshot m_now;
    std::atomic<bool> m_cancelled{false};
};

namespace {

QString sizeText(qint64 bytes)
{
    // Base-1024 sizes with one decimal, so 1536 bytes show as 1.5 of the kilo unit.
    return QLocale(QLocale::Japanese).formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

QString unchangedNote()
{
    return QStringLiteral("公開を中止しました。サイトのページは変わっていません。");
}

} // namespace

QString suggestedPageName(const QString &documentPath)
{
    // completeBaseName drops only the last suffix: "notes.v2.txt" gives "notes.v2.html", and an
    // empty path gives index.html.
    const QString base = QFileInfo(documentPath).completeBaseName();
    return base.isEmpty() ? QStringLiteral("index.html") : base + QStringLiteral(".html");
}

// The dialog owner as parent is how publishDocument finds a run already under way among its direct
// children.
PublishRun::PublishRun(EditorHost &host, PublishBackend &backend, PublishQuestions &questions)
    : QObject(host.dialogOwner())
    , m_host(host)
    , m_backend(backend)
    , m_questions(questions)
{
    m_poll.setInterval(100);
    connect(&m_poll, &QTimer::timeout, this, &PublishRun::showProgress);
}

PublishRun::~PublishRun()
{
    // A worker still running is cancelled and waited for, so the thread has stopped before the run
    // it reports to goes away.
    if (m_worker) {
        m_progress->cancel();
        m_worker->wait();
        delete m_worker;
    }
    // The dialog's parent is the owner, not the run, so it is deleted here.
    delete m_dialog.data();
}

void PublishRun::start()
{
    QPointer<PublishRun> self(this);
    // settle and findPassword may show modal dialogs, and self is tested after each; finish runs
    // only while the run still exists.
    if (!settle() || !self || !findPassword() || !self) {
        if (self)
            finish();
        return;
    }
    stageAndSend();
}

void PublishRun::cancel()
{
    if (m_progress)
        m_progress->cancel();
    if (m_dialog)
        m_dialog->setLabelText(QStringLiteral("中止しています..."));
}

// The site's settings, asked for when they are not enough to try (the first publish).
bool PublishRun::settle()
{
    m_settings = m_backend.loadSettings();
    // Complete settings go ahead without asking, so only a first publish sees the settings dialog.
    if (publish::isComplete(m_settings))
        return true;
    std::optional<SiteChoice> choice = editSiteSettings(m_host, m_backend, m_questions);
    if (!choice)
        return false;
    m_settings = choice->settings;
    m_password = choice->password;
    return true;
}

// The password from the secret store or this run's memory; asked for where FTP needs one. SFTP
// without one goes with the user's SSH key or agent.
bool PublishRun::findPassword()
{
    // A folder needs no password, and one typed in the settings dialog is used as it is.
    if (m_settings.protocol == PublishProtocol::Folder || !m_password.isEmpty())
        return true;
    if (const std::optional<QString> known = m_backend.readPassword(m_settings)) {
        m_password = *known;
        return true;
    }
    // SFTP may go on without a password.
    if (m_settings.protocol == PublishProtocol::Sftp)
        return true;
    const QString typed = m_questions.askPassword(m_host.dialogOwner(), m_settings, QString());
    // A null string means the question was cancelled; an empty but non-null one is an empty
    // password and is used.
    if (typed.isNull())
        return false;
    m_password = typed;
    // Kept so that the next publish does not ask again.
    m_backend.keepPassword(m_settings, typed);
    return true;
}

void PublishRun::stageAndSend()
{
    // The page check decides here, before anything is staged or sent.
    if (m_pageCheck && !m_pageCheck(m_host)) {
        // Stops quietly: the check window has already told the user why.
        finish();
        return;
    }
    m_staging = m_backend.stage(m_host.document(), m_settings);
    QFile page(m_staging.pageFile);
    // The page's bytes are kept for the check after upload, which compares them with what the site
    // serves.
    if (m_staging.succeeded() && page.open(QIODevice::ReadOnly))
        m_pageBytes = page.readAll();
    // Either staging failed, or its page could not be read; then staging's own failure is used if
    // it has one, else a CannotWrite failure built from the file error.
    if (!m_staging.succeeded() || page.error() != QFileDevice::NoError) {
        const FileFailure failure = m_staging.result.failed()
                                        ? *m_staging.result
                                        : FileFailure{m_staging.pageFile, FileFailure::Reason::CannotWrite, page.errorString()};
        m_questions.showFailure(m_host.dialogOwner(), failureMessage(FailedCommand::StagePublishedPage, failure));
        finish();
        return;
    }
    send();
}

void PublishRun::send()
{
    // A new progress object on each send, so that a resend after a key or password question starts
    // with no cancel flag and an empty report.
    m_progress = std::make_shared<TransferProgress>();
    const publish::PublishRequest request{m_settings, m_password, m_staging.stagedFolder(), m_staging.pageFile,
                                              m_staging.picturesFolder};
    // Shared so that the result outlives both lambdas, whichever finishes last.
    auto result = std::make_shared<publish::PublishResult>();
    // The dialog is made once and reused when the page is sent again.
    if (!m_dialog) {
        m_dialog = new QProgressDialog(m_host.dialogOwner());
        m_dialog->setWindowTitle(QStringLiteral("公開しています"));
        m_dialog->setWindowModality(Qt::NonModal);
        // Without auto close and reset, reaching 1000 leaves the dialog up for the check that
        // follows.
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
        m_dialog->setMinimumDuration(0);
        // Progress is kept in thousandths of the whole.
        m_dialog->setRange(0, 1000);
        m_dialog->setMinimumWidth(360);
        connect(m_dialog, &QProgressDialog::canceled, this, &PublishRun::cancel);
    }
    // The cancel button is set again because sent removes it for the check.
    m_dialog->setCancelButtonText(QStringLiteral("中止"));
    m_dialog->setValue(0);
    // A folder publish has no host, so the folder is named instead.
    m_dialog->setLabelText(QStringLiteral("%1 に接続しています...").arg(m_settings.host.isEmpty() ? m_settings.folder : m_settings.host));
    m_dialog->show();
    m_poll.start();
    PublishBackend &backend = m_backend;
    // The worker gets copies of the request and the shared pointers; only the backend is taken by
    // reference.
    runOnWorker([&backend, request, progress = m_progress, result] { *result = backend.upload(request, *progress); },
                [this, result] { sent(*result); });
}

void PublishRun::showProgress()
{
    // While a cancel is pending the label keeps saying that the publish is stopping.
    if (!m_dialog || !m_progress || m_progress->cancelled())
        return;
    const TransferProgress::Snapshot now = m_progress->now();
    // Nothing is shown before the first report, which also keeps the division below from dividing
    // by zero.
    if (now.whole <= 0)
        return;
    m_dialog->setLabelText(QStringLiteral("送っています: %1\n%2 / %3")
                               .arg(QFileInfo(now.file).fileName(), sizeText(now.sent), sizeText(now.whole)));
    // Thousandths of the whole: 300 KB of 1200 KB gives 250.
    m_dialog->setValue(int(std::clamp<qint64>(now.sent * 1000 / now.whole, 0, 1000)));
}

void PublishRun::runOnWorker(std::function<void()> work, std::function<void()> then)
{
    m_worker = QThread::create(std::move(work));
    // finished reaches the run on its own thread. m_worker is cleared before then runs, so
    // sending() is false and a then that starts another worker can store it.
    connect(m_worker, &QThread::finished, this, [this, then = std::move(then)] {
        m_worker->deleteLater();
        m_worker = nullptr;
        then();
    });
    m_worker->start();
}

void PublishRun::sent(const publish::PublishResult &result)
{
    m_poll.stop();
    QWidget *owner = m_host.dialogOwner();
    QPointer<PublishRun> self(this);
    if (result.failure == PublishFailure::None) {
        m_dialog->setLabelText(QStringLiteral("公開したページを確かめています..."));
        m_dialog->setValue(1000);
        m_dialog->setCancelButton(nullptr); // the check ends by itself within its time limit
        auto check = std::make_shared<PublishedCheck>();
        PublishBackend &backend = m_backend;
        // The published page is checked on a worker with copies of the settings and the staged
        // bytes.
        runOnWorker([&backend, settings = m_settings, bytes = m_pageBytes, check] { *check = backend.check(settings, bytes); },
                    [this, check] { checked(*check); });
        return;
    }
    m_dialog->hide();
    switch (result.failure) {
    case PublishFailure::Cancelled: // the library's words on how it stopped mean nothing to the user
        m_host.showStatus(publish::publishFailureMessage({PublishFailure::Cancelled, {}, {}}));
        break;
    case PublishFailure::HostKeyUnknown:
        // A declined key stops the run with the site left as it was.
        if (!m_questions.trustHostKey(owner, m_settings, result.fingerprint)) {
            if (self)
                m_host.showStatus(unchangedNote());
            break;
        }
        if (!self)
            return;
        // The key is stored first; only then is the same staged page sent again.
        if (const FileResult kept = m_backend.acceptHostKey(m_settings, result.fingerprint); kept.failed()) {
            m_questions.showFailure(owner, QStringLiteral("サーバーの鍵を登録できませんでした (%1)。\n%2")
                                               .arg(QDir::toNativeSeparators(kept->path), unchangedNote()));
            break;
        }
        send();
        return;
    case PublishFailure::LoginRefused: {
        m_questions.showFailure(owner, publish::publishFailureMessage(result));
        if (!self)
            return;
        const QString typed = m_questions.askPassword(owner, m_settings, QStringLiteral("パスワードをもう一度入れて下さい。"));
        // A cancelled password question ends the run; a new password is kept and the page is sent
        // again.
        if (!self || typed.isNull())
            break;
        m_password = typed;
        m_backend.keepPassword(m_settings, typed);
        send();
        return;
    }
    default:
        m_questions.showFailure(owner, publish::publishFailureMessage(result));
        break;
    }
    // Every case that did not send again ends the run here.
    if (self)
        finish();
}

void PublishRun::checked(const PublishedCheck &check)
{
    QWidget *owner = m_host.dialogOwner();
    QPointer<PublishRun> self(this);
    m_dialog->hide();
    const QString said = publish::publishedCheckMessage(check);
    switch (check.outcome) {
    case PublishedCheck::Ok:
        m_host.showStatus(QStringLiteral("公開しました: %1").arg(publish::publishedPageUrl(m_settings)));
        m_questions.showPublished(owner, said, QUrl(publish::publishedPageUrl(m_settings)));
        break;
    case PublishedCheck::Skipped:
        m_host.showStatus(QStringLiteral("公開しました。"));
        m_questions.showPublished(owner, said, QUrl());
        break;
    case PublishedCheck::Garbled:
        // The UTF-8 page is offered only when the page is not UTF-8 already.
        if (m_settings.type != html::PageType::Utf8
            && m_questions.offerUtf8Page(owner, said + QStringLiteral("\n\n今すぐ UTF-8 のページを公開し直しますか？"))) {
            if (!self)
                return;
            // The switch is saved, so later publishes use UTF-8 too, and the page is staged and
            // sent again from the page check on.
            m_settings.type = html::PageType::Utf8;
            if (const FileResult saved = m_backend.saveSettings(m_settings); saved.failed())
                m_questions.showFailure(owner, failureMessage(FailedCommand::SavePublishSettings, *saved));
            m_staging = {};
            stageAndSend();
            return;
        }
        // A declined offer adds no message; a page that was already UTF-8 and still came back
        // garbled is reported.
        if (self && m_settings.type == html::PageType::Utf8)
            m_questions.showFailure(owner, said);
        break;
    case PublishedCheck::NotFound:
    case PublishedCheck::Unreachable:
        m_questions.showFailure(owner, said);
        break;
    }
    if (self)
        finish();
}

void PublishRun::finish()
{
    // The guard makes a second call do nothing, so finished is emitted once.
    if (m_finished)
        return;
    m_finished = true;
    m_poll.stop();
    if (m_dialog)
        m_dialog->hide();
    m_staging = {};
    emit finished();
    // Deleted later, so the caller's stack frames can still touch the run as they unwind.
    deleteLater();
}

} // namespace tolva
