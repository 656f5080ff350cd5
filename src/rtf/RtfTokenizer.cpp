/*
 * Turns a byte view into tokens one at a time, keeping only a position into the input. next()
 * looks at the first byte: a brace gives a group token, a backslash goes to readControl, line ends
 * are skipped, and anything else goes to readText. Word, text and binary tokens point into the
 * input rather than copying it, so the input must outlive them. setLeadBytes changes only how
 * readText scans raw text. skipGroup reuses readControl, so escaped braces and \binN data never
 * change the brace count.
 */
#include "rtf/RtfTokenizer.h"

#include <algorithm>
#include <array>
#include <climits>

namespace tolva::rtf {

namespace {

bool isLetter(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(unsigned char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

Token makeToken(Token::Kind kind)
{
    Token t;
    t.kind = kind;
    return t;
}

bool endsText(unsigned char c)
{
    return c == '\\' || c == '{' || c == '}' || c == '\r' || c == '\n';
}

// endsText as a table: single-byte text (and a picture's hex, megabytes of it) is scanned with
// one look-up a byte.
constexpr std::array<bool, 256> kEndsText = [] {
    std::array<bool, 256> ends{};
    for (const unsigned char c : {'\\', '{', '}', '\r', '\n'})
        ends[c] = true;
    return ends;
}();

} // namespace

Tokenizer::Tokenizer(QByteArrayView input) : m_data(input.data()), m_size(input.size()) {}

Token Tokenizer::next()
{
    while (!atEnd()) {
        const unsigned char c = peek();
        switch (c) {
        case '{':
            ++m_pos;
            return makeToken(Token::GroupOpen);
        case '}':
            ++m_pos;
            return makeToken(Token::GroupClose);
        case '\\':
            return readControl();
        case '\r':
        case '\n':
            ++m_pos; // line ends in RTF are not text
            continue;
        default:
            return readText();
        }
    }
    return makeToken(Token::End);
}

Token Tokenizer::readText()
{
    const qsizetype start = m_pos;
    // This fast path runs only for single-byte text. It stops at the first byte that ends text, so
    // the loop below then breaks at once.
    if (!m_leadBytes) {
        const auto *data = reinterpret_cast<const unsigned char *>(m_data);
        while (m_pos < m_size && !kEndsText[data[m_pos]])
            ++m_pos;
    }
    while (!atEnd()) {
        const unsigned char c = peek();
        // A lead byte that is the input's last byte has no trail byte, so it is taken as a single
        // byte.
        if (m_leadBytes && (*m_leadBytes)[c] && m_pos + 1 < m_size) {
            m_pos += 2; // the trail byte may be any byte, '\\', '{' and '}' included
            continue;
        }
        if (endsText(c))
            break;
        ++m_pos;
    }
    Token token;
    token.kind = Token::Text;
    token.text = std::string_view(m_data + start, size_t(m_pos - start));
    return token;
}

Token Tokenizer::readControl()
{
    ++m_pos; // the backslash
    Token token;
    // A backslash at the very end of the input yields a default Token, whose kind is End.
    if (atEnd())
        return token;
    const unsigned char c = peek();
    if (isLetter(c)) {
        const qsizetype start = m_pos;
        while (!atEnd() && isLetter(peek()))
            ++m_pos;
        token.kind = Token::Word;
        token.text = std::string_view(m_data + start, size_t(m_pos - start));
        bool negative = false;
        // A '-' is a sign only when a digit follows it. In "\fs-x" the '-' is left to be read as
        // text.
        if (!atEnd() && peek() == '-' && m_pos + 1 < m_size && isDigit(peek(1))) {
            negative = true;
            ++m_pos;
        }
        long long value = 0;
        int digits = 0;
        // Longer numbers are not RTF: the digits past the limit are left as text.
        while (!atEnd() && isDigit(peek()) && digits < kMaxDigits) {
            value = value * 10 + (peek() - '0');
            ++digits;
            ++m_pos;
        }
        if (digits > 0) {
            token.hasParameter = true;
            if (negative)
                value = -value;
            token.parameter = int(std::clamp<long long>(value, INT_MIN, INT_MAX));
        }
        // One space after a control word is its delimiter and is dropped. A second space stays as
        // text.
        if (!atEnd() && peek() == ' ')
            ++m_pos;
        if (token.text == "bin" && token.hasParameter) {
            // The length is clamped to the bytes that are left: \bin100 with 3 bytes remaining
            // takes those 3, and a negative parameter takes none.
            const qsizetype length = std::clamp<qsizetype>(token.parameter, 0, m_size - m_pos);
            token.kind = Token::Binary;
            token.text = std::string_view(m_data + m_pos, size_t(length));
            m_pos += length;
        }
        return token;
    }
    if (c == '\'') {
        // An incomplete or non-hex escape such as "\'g1" gives the symbol '\''. The bytes after it
        // are then read as ordinary text.
        const int high = m_pos + 1 < m_size ? hexValue(peek(1)) : -1;
        const int low = m_pos + 2 < m_size ? hexValue(peek(2)) : -1;
        if (high >= 0 && low >= 0) {
            m_pos += 3;
            token.kind = Token::Hex;
            token.byte = static_cast<unsigned char>(high * 16 + low);
            return token;
        }
        ++m_pos;
        token.kind = Token::Symbol;
        token.symbol = '\'';
        return token;
    }
    token.kind = Token::Symbol;
    // A backslash followed by CR LF is one line-end symbol, and both bytes are consumed.
    if (c == '\r' || c == '\n') {
        ++m_pos;
        if (c == '\r' && !atEnd() && peek() == '\n')
            ++m_pos;
        token.symbol = '\n';
        return token;
    }
    ++m_pos;
    token.symbol = char(c);
    return token;
}

void Tokenizer::skipGroup()
{
    qsizetype depth = 1;
    while (!atEnd()) {
        const unsigned char c = peek();
        if (c == '\\') {
            readControl(); // steps over \{, \}, \\ and the data of \binN
            continue;
        }
        ++m_pos;
        if (c == '{') {
            ++depth;
        } else if (c == '}' && --depth == 0) {
            return;
        }
    }
}

} // namespace tolva::rtf
