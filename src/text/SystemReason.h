#pragma once

// A system error number in words for the user: Japanese whatever the locale, from our own table for
// the errors that reading, writing and renaming files can give; the C library's text for the rest.

#include <QString>

namespace tolva::text {

QString japaneseSystemReason(int error);

// The C library's own text for the error, in the process's locale (tolva-convert's words).
QString systemErrorText(int error);

} // namespace tolva::text
