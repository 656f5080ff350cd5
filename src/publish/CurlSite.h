#pragma once

// An SFTP, FTPS or FTP server as the site, through one libcurl handle (its connection is kept
// between the files of one publish). Names and folders go into the URL percent-encoded and into
// the server's commands quoted, never through a shell.

#include "publish/RemoteSite.h"

#include <QByteArray>
#include <QString>

typedef void CURL;

namespace tolva::publish {

class CurlSite : public RemoteSite {
public:
    CurlSite(const PublishSettings &settings, const QString &password);
    ~CurlSite() override;
    CurlSite(const CurlSite &) = delete;
    CurlSite &operator=(const CurlSite &) = delete;

    PublishResult upload(const UploadItem &item, const QString &remotePath, TransferShare share) override;
    PublishResult rename(const QString &from, const QString &to) override;
    PublishResult remove(const QString &path) override;

    // What the server sees (exposed for the tests of odd names).
    static QByteArray urlOf(const PublishSettings &settings, const QString &remotePath);
    static QByteArray commandPathOf(const PublishSettings &settings, const QString &remotePath);

    // Set by the host key callback during a transfer.
    enum class HostKeyState { NotSeen, Known, Unknown, Changed };
    struct HostKeyCheck {
        QString host;
        int port = 0;
        HostKeyState state = HostKeyState::NotSeen;
        QString fingerprint;
    };

private:
    void prepare();
    PublishResult perform(const QList<QByteArray> &commands);
    PublishResult resultOf(int code) const;

    PublishSettings m_settings;
    QByteArray m_user;
    QByteArray m_password;
    QByteArray m_knownHosts;
    QByteArray m_keyFile;
    QByteArray m_publicKeyFile;
    CURL *m_curl = nullptr;
    char m_error[256] = {};
    HostKeyCheck m_hostKey;
};

} // namespace tolva::publish
