#pragma once

// Legacy code pages as RTF uses them: which code page a font's bytes are in, which bytes open a
// double-byte character, and decoding gathered bytes.

#include <QByteArray>
#include <QHash>
#include <QString>

#include <array>
#include <memory>

namespace tolva::rtf {

using LeadByteTable = std::array<bool, 256>;

// Fonts whose bytes are pictures rather than letters: the Symbol encoding (the face "Symbol", and a
// \fcharset2 font without a name) and the Wingdings face. Other \fcharset2 faces have encodings of
// their own; their bytes are kept. Numbers of our own beside the real code pages.
constexpr int kSymbolCodePage = 42;
constexpr int kWingdingsCodePage = 0x10000 + 42;

constexpr bool isPictureCodePage(int codePage)
{
    return codePage == kSymbolCodePage || codePage == kWingdingsCodePage;
}

// The code page of a font from its \fcharset; 1 (and any unknown set) means the document's. 0 is
// Western: 1252, or Mac Roman in a Mac document.
int codePageForCharset(int charset, int documentCodePage);

// The picture font's code page for a face name ("Symbol", "Symbol MT", "Wingdings"), or 0 for
// other faces.
int codePageForFace(const QString &face);

// For a picture font: the Unicode character of byte (also of U+F000 + byte, as Word writes
// such characters), or 0 where the byte has no common Unicode shape.
char16_t pictureCharacter(int codePage, uchar byte);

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

} // namespace tolva::rtf
