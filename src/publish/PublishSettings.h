#pragma once

// The one site a page is published to: how to reach it, where the page goes and where it is seen.
// Kept in the settings store's section PUBLISH under keys an administrator can write by hand:
// PROTOCOL (sftp, ftps, ftp, folder), HOST, PORT, USER, FOLDER, NAME, ADDRESS, TYPE (utf-8 or
// shift_jis) and KEY (an SSH private key's path). The password is never kept here
// (PasswordStore.h).

#include "export/PageType.h"
#include "text/FileFailure.h"

#include <QString>
#include <optional>

namespace tolva::publish {

// Sftp first, Ftp last: plain FTP sends the password readable on the way.
enum class PublishProtocol { Sftp, Ftps, Ftp, Folder };

struct PublishSettings {
    PublishProtocol protocol = PublishProtocol::Sftp;
    QString host;
    int port = 22;
    QString user;
    QString folder;  // the remote folder (SFTP: absolute, or below the user's home); Folder: a local path
    QString name;    // the page's file name on the site; empty: index.html
    QString address; // where visitors see the folder, e.g. https://example.jp/~hanako/
    html::PageType type = html::PageType::Utf8;
    QString keyPath; // SFTP: an SSH private key; empty: ~/.ssh/id_ed25519, id_rsa or the agent

    bool operator==(const PublishSettings &) const = default;
};

PublishSettings loadPublishSettings();
// All keys in one write: a failed write leaves the stored settings as they were.
FileResult savePublishSettings(const PublishSettings &settings);

int defaultPort(PublishProtocol protocol);
// Enough to try a publish: a host and user for the network protocols, a folder for Folder.
bool isComplete(const PublishSettings &settings);

// The names the settings store keeps: "sftp", "ftps", "ftp", "folder".
QString protocolName(PublishProtocol protocol);
std::optional<PublishProtocol> protocolNamed(const QString &name);

// The page's file name on the site: NAME (or index.html) with the page type's ending when it has
// no ".htm"/".html" of its own, as the staged page is named.
QString remotePageName(const PublishSettings &settings);

} // namespace tolva::publish
