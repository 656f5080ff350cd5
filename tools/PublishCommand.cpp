/*
 * Publishes a document from the command line and keeps a site password in the desktop's secret
 * store. publishDocument checks the saved PUBLISH settings, opens the source as the editor's Open
 * does, stages the page and pictures, and for any protocol but folder reads the password. It then
 * uploads under a progress reporter that writes to standard error and a guard that turns SIGINT
 * and SIGTERM into cancellation. After a good upload it reads the staged page back and checks the
 * published copy. The only state shared is the interrupted flag, set by the signal handler and
 * read through the reporter's cancelled().
 */
#include "PublishCommand.h"

#include "ConvertCommon.h"

#include "publish/PasswordStore.h"
#include "publish/PublishStaging.h"
#include "publish/PublishedCheck.h"
#include "publish/Upload.h"
#include "text/RegularFile.h"

#include <QFileInfo>
#include <QTextStream>
#include <atomic>
#include <csignal>
#include <cstdio>

namespace tolva::convert {

namespace {

// These are the process exit statuses; 2 is left out, as tolva-convert's main returns it for wrong
// usage.
enum PublishExit { kPublished = 0, kNotPublished = 1, kCheckFailed = 3 };

// Far above any page the export writes.
constexpr qint64 kMaxPageBytes = 512LL * 1024 * 1024;

// Ctrl+C or a TERM while publishing stops it as the editor's 中止 does: the old page stands and no
// temporary is left on the server.
std::atomic<bool> interrupted = false;

// The handler only sets the flag; the publish sees it through StandardErrorProgress::cancelled().
extern "C" void interrupt(int)
{
    interrupted = true;
}

// Installs the handler on construction and puts the previous handlers back on destruction, so
// Ctrl+C turns into a cancel only while the guard lives.
class InterruptAsCancel {
public:
    InterruptAsCancel()
    {
        // std::signal returns the handler it replaces, which the destructor puts back.
        m_int = std::signal(SIGINT, interrupt);
        m_term = std::signal(SIGTERM, interrupt);
    }
    ~InterruptAsCancel()
    {
        std::signal(SIGINT, m_int);
        std::signal(SIGTERM, m_term);
    }

private:
    void (*m_int)(int);
    void (*m_term)(int);
};

// One line when a file starts and at each tenth of the whole: enough to follow, little to read.
class StandardErrorProgress : public publish::PublishProgress {
public:
    void progress(const QString &file, qint64 sentTotal, qint64 wholeTotal) override
    {
        // With 1000 bytes in all and 250 sent this gives 2. A whole of 0 counts as 10, so there is
        // no division by zero.
        const int tenth = wholeTotal > 0 ? int(sentTotal * 10 / wholeTotal) : 10;
        // A line is printed only when the file or the tenth changes, which keeps repeated calls
        // within one tenth quiet.
        if (file == m_file && tenth == m_tenth)
            return;
        m_file = file;
        m_tenth = tenth;
        // An empty file name still updates the state but prints nothing.
        if (!file.isEmpty())
            warn(QStringLiteral("publishing %1: %2 of %3 bytes").arg(file).arg(sentTotal).arg(wholeTotal));
    }
    bool cancelled() const override { return interrupted; }

private:
    QString m_file;
    // Starts at -1, which no tenth of non-negative counts equals, so the first report is never
    // taken for a repeat.
    int m_tenth = -1;
};

// Only FTP and FTPS must have a password. SFTP may log in with a key or the agent, and a folder
// needs none.
bool needsPassword(const publish::PublishSettings &settings)
{
    return settings.protocol == publish::PublishProtocol::Ftp || settings.protocol == publish::PublishProtocol::Ftps;
}

} // namespace

int publishDocument(const QString &source)
{
    const publish::PublishSettings settings = publish::loadPublishSettings();
    if (!publish::isComplete(settings)) {
        warn(QStringLiteral("no site to publish to: set PROTOCOL, HOST, USER (or FOLDER for a folder) in the "
                            "settings' section PUBLISH, or once in the editor's 公開の設定"));
        return kNotPublished;
    }
    const std::unique_ptr<document::Document> document = openSource(source);
    if (!document)
        return kNotPublished;
    const publish::PublishStaging staging = publish::stageForPublish(*document, settings);
    if (!staging.succeeded()) {
        // With no failure recorded, a default FileFailure is described.
        warn(describe(staging.result.value_or(FileFailure{})) + QStringLiteral(" (nothing was published)"));
        return kNotPublished;
    }
    publish::PublishRequest request{settings, QString(), staging.stagedFolder(), staging.pageFile};
    // A folder target never asks the secret store.
    if (settings.protocol != publish::PublishProtocol::Folder)
        request.password = publish::readPassword(settings).value_or(QString());
    // An SFTP site with no stored password goes ahead.
    if (request.password.isEmpty() && needsPassword(settings)) {
        warn(QStringLiteral("no password for %1@%2 in the secret store (store it with tolva-convert --set-password); "
                            "nothing was published")
                 .arg(settings.user, settings.host));
        return kNotPublished;
    }
    StandardErrorProgress progress;
    // Declared just before the upload, so a signal before this point still ends the process as
    // usual.
    const InterruptAsCancel cancelOnInterrupt;
    const publish::PublishResult result = publish::publishStaged(request, progress);
    if (!result.succeeded()) {
        warn(publish::publishFailureMessage(result));
        return kNotPublished;
    }
    QByteArray page;
    // The page has already gone out by now, so a failed read returns 3 rather than 1.
    const FileResult read = text::readRegularFile(staging.pageFile, kMaxPageBytes, &page);
    if (read.failed()) {
        warn(describe(*read) + QStringLiteral(" (published, but not checked)"));
        return kCheckFailed;
    }
    const publish::PublishedCheck check = publish::checkPublishedPage(settings, page);
    warn(publish::publishedCheckMessage(check));
    // Skipped, when there is no address to fetch from, counts as published.
    return check.outcome == publish::PublishedCheck::Ok || check.outcome == publish::PublishedCheck::Skipped
               ? kPublished
               : kCheckFailed;
}

int storeSitePassword()
{
    const publish::PublishSettings settings = publish::loadPublishSettings();
    // A folder has no server, so there is no password to keep for it.
    if (!publish::isComplete(settings) || settings.protocol == publish::PublishProtocol::Folder) {
        warn(QStringLiteral("no server in the settings' section PUBLISH to keep a password for"));
        return kNotPublished;
    }
    QTextStream input(stdin);
    // Only the first line is taken; an empty line is refused below.
    const QString password = input.readLine();
    if (password.isEmpty()) {
        warn(QStringLiteral("no password on standard input"));
        return kNotPublished;
    }
    if (!publish::storePassword(settings, password)) {
        warn(QStringLiteral("no secret store answered; the password was not kept"));
        return kNotPublished;
    }
    return kPublished;
}

} // namespace tolva::convert
