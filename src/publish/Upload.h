#pragma once

// Puts a staged page and its pictures on the site: every file goes up under a hidden temporary
// name first (pictures, then the page); only when all are there are they renamed over the old ones,
// the pictures before the page (where the server renames nothing, a file is written in place),
// then the pictures an earlier publish of this page left and the page no longer uses are removed.
// A failure or a cancel before the renames leaves the old page and its pictures as they were.
// Files are streamed, never read whole.

#include "publish/PublishSettings.h"

#include <QString>

namespace tolva::publish {

struct PublishRequest {
    PublishSettings settings;
    QString password;     // empty: SFTP tries the SSH key and agent
    QString stagedFolder; // the folder the page was staged in (its pictures' folder beside it)
    QString pageFile;     // the staged page's path inside stagedFolder
};

// Told of the bytes sent as they go, asked whether to stop. Called from the publishing thread;
// an implementation must be thread-safe.
class PublishProgress {
public:
    virtual ~PublishProgress() = default;
    virtual void progress(const QString &file, qint64 sentTotal, qint64 wholeTotal) = 0;
    virtual bool cancelled() const = 0;
};

enum class PublishFailure {
    None,
    HostNotFound,
    ConnectionRefused,
    Timeout,
    LoginRefused,
    HostKeyUnknown,
    HostKeyChanged,
    CertificateUntrusted,
    PermissionDenied,
    QuotaOrFull,
    ConnectionDropped,
    Cancelled,
    Other,
};

struct PublishResult {
    PublishFailure failure = PublishFailure::None;
    QString detail;      // what the server or library said, for the message's second line
    QString fingerprint; // HostKeyUnknown, HostKeyChanged: the server's key, "SHA256:..."

    bool succeeded() const { return failure == PublishFailure::None; }
};

// Synchronous: run it on a thread of the caller's choosing (never the editor's).
PublishResult publishStaged(const PublishRequest &request, PublishProgress &progress);

// Japanese, naming the cause; the detail (if any) on a line of its own.
QString publishFailureMessage(const PublishResult &result);

// Adds the key the server offered (seen by the last publishStaged in this process that answered
// HostKeyUnknown with this fingerprint) to ~/.ssh/known_hosts, after the user accepted it.
FileResult acceptHostKey(const PublishSettings &settings, const QString &fingerprint);

} // namespace tolva::publish
