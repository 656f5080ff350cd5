#pragma once

// The SSH servers the user trusts, in ~/.ssh/known_hosts (the file OpenSSH's own tools keep), and
// the keys servers offered that the user has not accepted yet.

#include "publish/PublishSettings.h"

#include <QByteArray>
#include <QString>

namespace tolva::publish {

QString knownHostsPath();

// "SHA256:" and the unpadded base64 of the key blob's SHA-256, as OpenSSH shows it.
QString sha256Fingerprint(const QByteArray &keyBlob);

// Kept in memory for acceptHostKey (Upload.h) when the user then accepts it.
void rememberOfferedKey(const QString &host, int port, const QByteArray &keyBlob);

// The known_hosts line for the key: "host" on port 22, else "[host]:port", the key's type and
// its base64. Empty when the blob does not start with a key type.
QByteArray knownHostsLine(const QString &host, int port, const QByteArray &keyBlob);

} // namespace tolva::publish
