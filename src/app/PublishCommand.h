#pragma once

#include "app/PublishSeams.h"

#include <optional>

namespace tolva {

class EditorHost;

// 公開 (the last button of the seventh strip): puts the current document's page and its pictures
// on the user's site, asking for the site's settings on first use (PublishRun).
void publishDocument(EditorHost &host);

// 公開の設定 (the same button with the right mouse button or Shift+click).
void editPublishSettings(EditorHost &host);

// Shows the settings dialog over the stored settings and keeps what the user confirmed: the
// settings in the settings store, the password in the secret store (else in memory for this run).
// Nothing on cancel.
std::optional<SiteChoice> editSiteSettings(EditorHost &host, PublishBackend &backend, PublishQuestions &questions);

} // namespace tolva
