#pragma once

// One glibc iconv conversion between a legacy code page and the UTF-16 of QString, with the one
// rule for bytes and characters the code page lacks that every caller shares.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace tolva::text {

class Iconv {
public:
    enum Direction { Decode, Encode };

    // codePage is an iconv name ("CP932", "MACINTOSH"). An unknown name gives an invalid converter.
    Iconv(const char *codePage, Direction direction);
    ~Iconv();
    Iconv(const Iconv &) = delete;
    Iconv &operator=(const Iconv &) = delete;

    bool isValid() const;

    // Decode: appends the text of bytes. A byte that starts no character, or a character cut off
    // at the end, reads as U+FFFD and reading goes on with the next byte.
    void decode(QByteArrayView bytes, QString &out);

    // Decode: the one UTF-16 unit that a single byte stands for, or 0 when the byte is not a whole
    // character by itself (invalid, the start of a longer sequence, or more than one unit).
    char16_t decodeByte(char byte);

    // Encode: appends the bytes of text and returns true when every character converts; else
    // returns false and leaves out as it was.
    bool encode(QStringView text, QByteArray &out);

private:
    void reset();

    void *m_handle;
};

} // namespace tolva::text
