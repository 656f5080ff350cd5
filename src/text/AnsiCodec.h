#pragma once

// Code page 932 (the ANSI code page of Japanese Windows systems) through glibc iconv.
//
// Encoding never fails: a character that code page 932 cannot hold is written as a decimal numeric
// character reference ("&#128512;" for U+1F600; a surrogate pair is one character, a lone
// surrogate is written as U+FFFD). Decoding never fails either: a byte sequence that is not code
// page 932 reads as U+FFFD.

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace tolva::text {

// Encodes a long text piece by piece without holding it whole. A high surrogate at the end of one
// piece is kept until the next piece (or finish()) says what follows it.
class Cp932Encoder {
public:
    Cp932Encoder();
    ~Cp932Encoder();
    Cp932Encoder(const Cp932Encoder &) = delete;
    Cp932Encoder &operator=(const Cp932Encoder &) = delete;

    // Appends the bytes of text to out.
    void encode(QStringView text, QByteArray &out);
    // Appends what is still held back (a lone high surrogate at the very end).
    void finish(QByteArray &out);

private:
    void encodeRun(QStringView run, QByteArray &out);

    void *m_iconv;
    QChar m_pendingHigh;
};

QByteArray encodeCp932(QStringView text);
QString decodeCp932(const QByteArray &bytes);

// Turns "&#N;" back into the character for every N that code page 932 cannot hold, which is
// exactly what encodeCp932 writes as a reference; other references stay as typed.
QString resolveCharacterReferences(const QString &text);

} // namespace tolva::text
