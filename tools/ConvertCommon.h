#pragma once

// What the commands of tolva-convert share: their words on standard error and the editor's Open.

#include "document/Document.h"
#include "text/FileFailure.h"

#include <QString>
#include <cstdio>
#include <memory>

namespace tolva::convert {

void print(FILE *stream, const QString &text);
// "tolva-convert: " and the text, on standard error.
void warn(const QString &text);
QString describe(const FileFailure &failure);
// As the editor's Open, over a fresh editor's page: a half that cannot be read is skipped with a
// warning. Nothing when neither half can be read, or one is there but unreadable.
std::unique_ptr<document::Document> openSource(const QString &chosen);

} // namespace tolva::convert
