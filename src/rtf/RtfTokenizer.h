#pragma once

// Splits RTF bytes into tokens. Knows the syntax only (groups, control words and symbols, \'hh,
// \binN, text); what the tokens mean is the reader's business. Never recurses and never reads past
// the input, whatever it holds.

#include "rtf/RtfCodePages.h"

#include <QByteArrayView>
#include <string_view>

namespace tolva::rtf {

struct Token {
    enum Kind { End, GroupOpen, GroupClose, Word, Symbol, Hex, Text, Binary };
    Kind kind = End;
    std::string_view text; // Word: the name; Text: the bytes; Binary: the data
    int parameter = 0;
    bool hasParameter = false;
    char symbol = 0;       // Symbol: the character after the backslash ('\n' for a line end)
    unsigned char byte = 0; // Hex: the byte
};

class Tokenizer {
public:
    explicit Tokenizer(QByteArrayView input);

    Token next();

    // Skips the rest of the group just opened, through its closing brace (or to the end).
    void skipGroup();

    // The lead bytes of the current font's code page, so that in raw double-byte text a trail
    // byte that reads as '\\', '{' or '}' stays text. nullptr for single-byte text.
    void setLeadBytes(const LeadByteTable *table) { m_leadBytes = table; }

    qsizetype position() const { return m_pos; }

    static constexpr int kMaxWordLength = 32;
    static constexpr int kMaxDigits = 10;

private:
    Token readControl();
    Token readText();
    bool atEnd() const { return m_pos >= m_size; }
    unsigned char peek(qsizetype ahead = 0) const { return uchar(m_data[m_pos + ahead]); }

    const char *m_data;
    qsizetype m_size;
    qsizetype m_pos = 0;
    const LeadByteTable *m_leadBytes = nullptr;
};

} // namespace tolva::rtf
