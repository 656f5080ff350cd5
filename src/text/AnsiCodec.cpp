#include "text/AnsiCodec.h"

#include "text/Iconv.h"

#include <optional>
#include <vector>

namespace tolva::text {

namespace {

constexpr char kCodePage[] = "CP932";
constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kAmpersand = u'&';

void appendReference(QByteArray &out, char32_t codePoint)
{
    out += "&#";
    out += QByteArray::number(uint(codePoint));
    out += ';';
}

// Every character whose code page 932 bytes decode back to itself. iconv also turns some
// characters into look-alikes (U+00A5 into the backslash byte, U+00A2 into the full-width cent):
// those are left out, so they are written as references and read back as themselves.
std::vector<quint16> makeRoundTripTable()
{
    std::vector<quint16> table(0x10000, 0);
    Iconv decoder(kCodePage, Iconv::Decode);
    Iconv encoder(kCodePage, Iconv::Encode);
    if (!decoder.isValid() || !encoder.isValid())
        return table;
    QString decoded;
    QByteArray encoded;
    auto tryBytes = [&](QByteArrayView bytes) {
        decoded.clear();
        decoder.decode(bytes, decoded);
        if (decoded.size() != 1 || decoded.front().unicode() < 0x80 || decoded.front() == QChar(0xFFFD))
            return;
        encoded.clear();
        if (encoder.encode(decoded, encoded) && encoded == bytes)
            table[decoded.front().unicode()] = bytes.size() == 1 ? quint16(uchar(bytes[0]))
                                                                 : quint16((uchar(bytes[0]) << 8) | uchar(bytes[1]));
    };
    for (int lead = 0x80; lead <= 0xFF; ++lead) {
        const char one[1] = {char(lead)};
        tryBytes(QByteArrayView(one, 1));
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            const char two[2] = {char(lead), char(trail)};
            tryBytes(QByteArrayView(two, 2));
        }
    }
    return table;
}

// The character of "&#N;" at text[at], and the length of the reference.
struct Reference {
    char32_t character;
    qsizetype length;
};

std::optional<Reference> referenceAt(QStringView text, qsizetype at)
{
    if (!QStringView(text).sliced(at).startsWith(u"&#"))
        return std::nullopt;
    qsizetype end = at + 2;
    while (end < text.size() && end - at < 10 && text.at(end).isDigit() && text.at(end).unicode() < 0x80)
        ++end;
    if (end == at + 2 || end >= text.size() || text.at(end) != u';')
        return std::nullopt;
    bool ok = false;
    const uint cp = text.sliced(at + 2, end - at - 2).toUInt(&ok);
    if (!ok || cp > 0x10FFFF || QChar::isSurrogate(cp))
        return std::nullopt;
    return Reference{char32_t(cp), end + 1 - at};
}

// What the writer writes as a reference: whatever code page 932 cannot hold, and the ampersand
// that opens a text which would otherwise read back as a reference.
bool writtenAsReference(char32_t character)
{
    return character == kAmpersand || character > 0xFFFF || (character >= 0x80 && !cp932Bytes(char16_t(character)));
}

} // namespace

quint16 cp932Bytes(char16_t character)
{
    static const std::vector<quint16> table = makeRoundTripTable();
    return table[character];
}

Cp932Encoder::Cp932Encoder() = default;

void Cp932Encoder::encode(QStringView text, QByteArray &out)
{
    if (text.isEmpty())
        return;
    if (!m_pendingHigh.isNull()) {
        const QChar high = m_pendingHigh;
        m_pendingHigh = QChar();
        if (text.front().isLowSurrogate()) {
            appendReference(out, QChar::surrogateToUcs4(high, text.front()));
            text = text.sliced(1);
        } else {
            appendReference(out, kReplacement);
        }
    }

    const qsizetype n = text.size();
    const char16_t *data = text.utf16();
    qsizetype i = 0;
    while (i < n) {
        // ASCII is the same in code page 932; most of a page is tags, so copy it straight.
        qsizetype end = i;
        while (end < n && data[end] < 0x80)
            ++end;
        if (end > i) {
            const qsizetype at = out.size();
            out.resize(at + (end - i));
            char *dst = out.data() + at;
            for (qsizetype k = i; k < end; ++k)
                *dst++ = char(data[k]);
            i = end;
            continue;
        }
        const char16_t unit = data[i++];
        if (QChar::isHighSurrogate(unit)) {
            if (i == n) {
                m_pendingHigh = QChar(unit); // its low half may open the next piece
            } else if (QChar::isLowSurrogate(data[i])) {
                appendReference(out, QChar::surrogateToUcs4(unit, data[i]));
                ++i;
            } else {
                appendReference(out, kReplacement);
            }
        } else if (QChar::isLowSurrogate(unit)) {
            appendReference(out, kReplacement);
        } else if (const quint16 bytes = cp932Bytes(unit)) {
            if (bytes > 0xFF)
                out += char(bytes >> 8);
            out += char(bytes & 0xFF);
        } else {
            appendReference(out, unit);
        }
    }
}

void Cp932Encoder::finish(QByteArray &out)
{
    if (!m_pendingHigh.isNull()) {
        m_pendingHigh = QChar();
        appendReference(out, kReplacement);
    }
}

QByteArray encodeCp932(QStringView text)
{
    QByteArray out;
    out.reserve(text.size() + text.size() / 4);
    Cp932Encoder encoder;
    encoder.encode(text, out);
    encoder.finish(out);
    return out;
}

QString decodeCp932(QByteArrayView bytes)
{
    QString out;
    Iconv decoder(kCodePage, Iconv::Decode);
    decoder.decode(bytes, out);
    return out;
}

QString protectReferences(const QString &text)
{
    if (!text.contains(QStringLiteral("&#")))
        return text;
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype at = 0; at < text.size(); ++at) {
        const auto reference = referenceAt(text, at);
        if (reference && writtenAsReference(reference->character))
            out += QStringLiteral("&#38;");
        else
            out += text.at(at);
    }
    return out;
}

QString resolveCharacterReferences(const QString &text)
{
    static const QString opener = QStringLiteral("&#");
    if (!text.contains(opener))
        return text;
    QString out;
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(opener); at >= 0; at = text.indexOf(opener, at)) {
        const auto reference = referenceAt(text, at);
        if (!reference || !writtenAsReference(reference->character)) {
            at += 2;
            continue; // the writer would have written this one as it is: the user typed it
        }
        out += QStringView(text).sliced(from, at - from);
        const char32_t character = reference->character;
        out += QStringView(QString::fromUcs4(&character, 1));
        at += reference->length;
        from = at;
    }
    out += QStringView(text).sliced(from);
    return out;
}

} // namespace tolva::text
