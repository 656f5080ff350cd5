#pragma once

// The site's password in the desktop's secret store (Secret Service: GNOME Keyring, KWallet),
// through QtKeychain; never in the settings file. Where no store answers, the caller asks the
// user each time and may keep the answer in memory until the program ends (rememberForSession).
// The calls wait for the store (bounded) in a local event loop: call them from a thread with an
// event dispatcher (the editor's, or tolva-convert's main thread).

#include "publish/PublishSettings.h"

#include <QString>
#include <optional>

namespace tolva::publish {

// The password remembered for this run, else the one in the secret store; nothing when neither
// holds one (or no store answered).
std::optional<QString> readPassword(const PublishSettings &settings);
// False: no secret store answered (or it refused); the password is then kept nowhere (but in place
// of one remembered for this run).
bool storePassword(const PublishSettings &settings, const QString &password);
// Kept in this process's memory only, for the rest of the run.
void rememberForSession(const PublishSettings &settings, const QString &password);
// Both forgotten (the user changed the password, or it was refused).
void forgetPassword(const PublishSettings &settings);

} // namespace tolva::publish
