#pragma once

// Code page 932 (the ANSI code page of Japanese Windows systems) through glibc iconv.
//
// Encoding never fails: a character that code page 932 cannot hold is written as a decimal numeric
// character reference ("&#128512;" for U+1F600; a surrogate pair is one character, a lone
// surrogate is written as U+FFFD). So is a character that code page 932 holds only as a look-alike
// (U+00A5 would become the backslash byte): bytes are written only where they decode back to the
// very character. Decoding never fails either: a byte sequence that is not code
// page 932 reads as U+FFFD.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace tolva::text {

// Encodes a long text piece by piece without holding it whole. A high surrogate at the end of one
// piece is kept until the next piece (or finish()) says what follows it.
class Cp932Encoder {
public:
    Cp932Encoder();

    // Appends the bytes of text to out.
    void encode(QStringView text, QByteArray &out);
    // Appends what is still held back (a lone high surrogate at the very end).
    void finish(QByteArray &out);

private:
    QChar m_pendingHigh;
};

// The code page 932 bytes of a character that reads back as itself (0 when there are none): a
// value above 0xFF is a lead byte and a trail byte, else one byte. 0 for ASCII too.
quint16 cp932Bytes(char16_t character);

QByteArray encodeCp932(QStringView text);
QString decodeCp932(QByteArrayView bytes);

// Turns "&#N;" back into the character for every N that code page 932 cannot hold, which is
// exactly what encodeCp932 writes as a reference, and "&#38;" into the ampersand that
// protectReferences wrote; other references stay as typed.
QString resolveCharacterReferences(const QString &text);

// Writes as "&#38;" each ampersand that would otherwise read back through
// resolveCharacterReferences as a character, so that resolving gives the text back exactly.
// Text without such an ampersand is returned unchanged.
QString protectReferences(const QString &text);

} // namespace tolva::text
