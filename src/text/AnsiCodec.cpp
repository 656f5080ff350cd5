#include "text/AnsiCodec.h"

#include <QtEndian>
#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace tolva::text {

namespace {

constexpr char kCodePage[] = "CP932";
constexpr const char *kUtf16 = (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) ? "UTF-16LE" : "UTF-16BE";
constexpr char32_t kReplacement = 0xFFFD;

iconv_t openConverter(const char *to, const char *from)
{
    return iconv_open(to, from);
}

bool isValid(iconv_t cd)
{
    return cd != reinterpret_cast<iconv_t>(-1);
}

void appendReference(QByteArray &out, char32_t codePoint)
{
    out += "&#";
    out += QByteArray::number(uint(codePoint));
    out += ';';
}

} // namespace

Cp932Encoder::Cp932Encoder()
    : m_iconv(openConverter(kCodePage, kUtf16))
{
}

Cp932Encoder::~Cp932Encoder()
{
    if (isValid(static_cast<iconv_t>(m_iconv)))
        iconv_close(static_cast<iconv_t>(m_iconv));
}

void Cp932Encoder::encode(QStringView text, QByteArray &out)
{
    if (text.isEmpty())
        return;
    if (!m_pendingHigh.isNull()) {
        const QChar high = m_pendingHigh;
        m_pendingHigh = QChar();
        if (text.front().isLowSurrogate()) {
            const char16_t pair[2] = {high.unicode(), text.front().unicode()};
            encodeRun(QStringView(pair, 2), out);
            text = text.sliced(1);
        } else {
            appendReference(out, kReplacement);
        }
    }

    const qsizetype n = text.size();
    const QChar *data = text.data();
    qsizetype i = 0;
    while (i < n) {
        // ASCII is the same in code page 932; most of a page is tags, so copy it straight.
        qsizetype end = i;
        while (end < n && data[end].unicode() < 0x80)
            ++end;
        if (end > i) {
            const qsizetype at = out.size();
            out.resize(at + (end - i));
            char *dst = out.data() + at;
            for (qsizetype k = i; k < end; ++k)
                *dst++ = char(data[k].unicode());
            i = end;
            continue;
        }
        while (end < n && data[end].unicode() >= 0x80)
            ++end;
        qsizetype runEnd = end;
        if (end == n && data[n - 1].isHighSurrogate()) {
            m_pendingHigh = data[n - 1]; // its low half may open the next piece
            --runEnd;
        }
        if (runEnd > i)
            encodeRun(text.sliced(i, runEnd - i), out);
        i = end;
    }
}

void Cp932Encoder::finish(QByteArray &out)
{
    if (!m_pendingHigh.isNull()) {
        m_pendingHigh = QChar();
        appendReference(out, kReplacement);
    }
}

void Cp932Encoder::encodeRun(QStringView run, QByteArray &out)
{
    const auto cd = static_cast<iconv_t>(m_iconv);
    const char16_t *units = run.utf16();
    const qsizetype count = run.size();
    if (!isValid(cd)) {
        // Without the converter every character is written as its reference: nothing is lost.
        for (qsizetype k = 0; k < count; ++k) {
            char32_t cp = units[k];
            if (QChar::isHighSurrogate(cp) && k + 1 < count && QChar::isLowSurrogate(units[k + 1])) {
                cp = QChar::surrogateToUcs4(units[k], units[k + 1]);
                ++k;
            } else if (QChar::isSurrogate(cp))
                cp = kReplacement;
            appendReference(out, cp);
        }
        return;
    }

    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char *in = const_cast<char *>(reinterpret_cast<const char *>(units));
    size_t inLeft = size_t(count) * 2;
    qsizetype pos = out.size();
    out.resize(pos + count * 2 + 16); // a unit that converts takes at most two bytes
    while (inLeft > 0) {
        char *outPtr = out.data() + pos;
        size_t outLeft = size_t(out.size() - pos);
        const size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        pos = outPtr - out.data();
        if (result != size_t(-1))
            break;
        if (errno == E2BIG) {
            out.resize(out.size() + qsizetype(inLeft) + 64);
            continue;
        }
        // EILSEQ: a character code page 932 lacks, or a lone surrogate; EINVAL: a high
        // surrogate with nothing after it.
        const auto *unit = reinterpret_cast<const char16_t *>(in);
        char32_t cp = unit[0];
        size_t used = 2;
        if (QChar::isHighSurrogate(cp) && inLeft >= 4 && QChar::isLowSurrogate(unit[1])) {
            cp = QChar::surrogateToUcs4(unit[0], unit[1]);
            used = 4;
        } else if (QChar::isSurrogate(cp)) {
            cp = kReplacement;
        }
        in += used;
        inLeft -= used;
        out.truncate(pos);
        appendReference(out, cp);
        pos = out.size();
        out.resize(pos + qsizetype(inLeft) + 16);
    }
    out.truncate(pos);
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

QString decodeCp932(const QByteArray &bytes)
{
    QString out;
    if (bytes.isEmpty())
        return out;
    const iconv_t cd = openConverter(kUtf16, kCodePage);
    if (!isValid(cd)) {
        for (const char c : bytes)
            out += uchar(c) < 0x80 ? QChar(char16_t(uchar(c))) : QChar(char16_t(kReplacement));
        return out;
    }
    // Every code page 932 character is one UTF-16 unit made from one or two bytes.
    out.resize(bytes.size());
    char *in = const_cast<char *>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    char *outPtr = reinterpret_cast<char *>(out.data());
    size_t outLeft = size_t(out.size()) * 2;
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) != size_t(-1))
            break;
        if (errno == E2BIG)
            break; // cannot happen with the sizing above; keep what was converted
        // A byte that starts no character, or a lead byte at the very end.
        ++in;
        --inLeft;
        if (outLeft < 2)
            break;
        const char16_t replacement = char16_t(kReplacement);
        memcpy(outPtr, &replacement, 2);
        outPtr += 2;
        outLeft -= 2;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    out.truncate((outPtr - reinterpret_cast<char *>(out.data())) / 2);
    return out;
}

QString resolveCharacterReferences(const QString &text)
{
    static const QString opener = QStringLiteral("&#");
    if (!text.contains(opener))
        return text;
    QString out;
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(opener); at >= 0; at = text.indexOf(opener, at + 1)) {
        qsizetype end = at + 2;
        while (end < text.size() && end - at < 10 && text.at(end).isDigit() && text.at(end).unicode() < 0x80)
            ++end;
        if (end == at + 2 || end >= text.size() || text.at(end) != u';')
            continue;
        bool ok = false;
        const uint cp = QStringView(text).sliced(at + 2, end - at - 2).toUInt(&ok);
        if (!ok || cp > 0x10FFFF || QChar::isSurrogate(cp))
            continue;
        const QString character = QString::fromUcs4(reinterpret_cast<const char32_t *>(&cp), 1);
        if (!encodeCp932(character).startsWith("&#"))
            continue; // the writer would have written this one as a byte: the user typed it
        out += QStringView(text).sliced(from, at - from);
        out += character;
        from = end + 1;
        at = end;
    }
    out += QStringView(text).sliced(from);
    return out;
}

} // namespace tolva::text
