#pragma once

// The one place where the windows put a failed file into words for the user.

#include "text/FileFailure.h"

#include <QString>

namespace tolva {

enum class FailedCommand { SaveDocument, ExportHtml, OpenDocument, OpenGivenDocument, StagePublishedPage, SavePublishSettings };

// What failed, why, and what the user is left with.
QString failureMessage(FailedCommand command, const FileFailure &failure);

} // namespace tolva
