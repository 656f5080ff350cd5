#pragma once

// Text as the writer puts it into RTF: ASCII as it is, code page 932 characters as \'hh bytes,
// the rest as \uN with one '?' for readers without Unicode.

#include <QByteArray>
#include <QStringView>

namespace tolva::rtf {

void appendHex(QByteArray &out, unsigned byte);
// One character of text (a font name when inName) as RTF.
void appendCharacter(QByteArray &out, char16_t c, bool inName);
void appendText(QByteArray &out, QStringView text, bool inName = false);
// A field instruction's quoted argument.
void appendFieldArgument(QByteArray &out, QStringView text);
// Text in a face whose bytes a reader takes as pictures (Symbol, Wingdings).
void appendPictureFaceText(QByteArray &out, QStringView text);

} // namespace tolva::rtf
