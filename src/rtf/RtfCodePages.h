#pragma once

// Legacy code pages as RTF uses them: which code page a font's bytes are in, which bytes open a
// double-byte character, decoding gathered bytes, and the code page 932 bytes of a character.

#include <QByteArray>
#include <QHash>
#include <QString>

#include <array>
#include <memory>

namespace tolva::rtf {

using LeadByteTable = std::array<bool, 256>;

// The code page of a font from its \fcharset, falling back to the document's \ansicpg.
int codePageForCharset(int charset, int documentCodePage);

// Bytes that start a two-byte character in a double-byte code page; nullptr for single-byte ones.
const LeadByteTable *leadBytes(int codePage);

// Decodes byte runs, one iconv handle (or byte table) per code page, kept for the decoder's life.
// Not shareable between threads. Bytes the code page cannot decode become U+FFFD; the rest is kept.
class Decoder {
public:
    Decoder();
    ~Decoder();
    Decoder(const Decoder &) = delete;
    Decoder &operator=(const Decoder &) = delete;

    void decode(int codePage, const char *bytes, qsizetype size, QString &out);

private:
    struct Converter;
    Converter &converter(int codePage);
    QHash<int, std::shared_ptr<Converter>> m_converters;
};

// The code page 932 bytes of a BMP character that survives the round trip through code page 932
// (0 when it does not): a value above 0xFF is a lead byte and a trail byte, else one byte.
quint16 cp932Bytes(char16_t character);

} // namespace tolva::rtf
