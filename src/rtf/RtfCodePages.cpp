#include "rtf/RtfCodePages.h"

#include <cerrno>
#include <iconv.h>
#include <vector>

namespace tolva::rtf {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

LeadByteTable makeLeadTable(std::initializer_list<std::pair<int, int>> ranges)
{
    LeadByteTable table{};
    for (const auto &[first, last] : ranges)
        for (int b = first; b <= last; ++b)
            table[size_t(b)] = true;
    return table;
}

bool isDoubleByte(int codePage)
{
    return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950 || codePage == 1361;
}

QByteArray iconvName(int codePage)
{
    switch (codePage) {
    case 1361:
        return "JOHAB";
    case 10000:
        return "MACINTOSH";
    case 20127:
        return "ASCII";
    case 65001:
        return "UTF-8";
    default:
        break;
    }
    if (codePage >= 28591 && codePage <= 28599)
        return "ISO-8859-" + QByteArray::number(codePage - 28590);
    return "CP" + QByteArray::number(codePage);
}

class Iconv {
public:
    Iconv(const char *to, const char *from) : m_handle(iconv_open(to, from)) {}
    ~Iconv()
    {
        if (isValid())
            iconv_close(m_handle);
    }
    Iconv(const Iconv &) = delete;
    Iconv &operator=(const Iconv &) = delete;

    bool isValid() const { return m_handle != iconv_t(-1); }
    iconv_t handle() const { return m_handle; }

private:
    iconv_t m_handle;
};

// Converts into UTF-16LE. On a byte it cannot read, writes U+FFFD and carries on one byte later.
void decodeWithIconv(iconv_t handle, const char *bytes, qsizetype size, QString &out)
{
    iconv(handle, nullptr, nullptr, nullptr, nullptr);
    const qsizetype start = out.size();
    out.resize(start + size * 2 + 8);
    char *in = const_cast<char *>(bytes);
    size_t inLeft = size_t(size);
    char *outBase = reinterpret_cast<char *>(out.data() + start);
    char *outPtr = outBase;
    size_t outLeft = size_t(size * 2 + 8) * sizeof(char16_t);
    while (inLeft > 0) {
        if (iconv(handle, &in, &inLeft, &outPtr, &outLeft) != size_t(-1))
            break;
        if (errno == E2BIG) {
            const qsizetype written = (outPtr - outBase) / qsizetype(sizeof(char16_t));
            const qsizetype room = qsizetype(inLeft) * 2 + 8;
            out.resize(start + written + room);
            outBase = reinterpret_cast<char *>(out.data() + start);
            outPtr = outBase + written * qsizetype(sizeof(char16_t));
            outLeft = size_t(room) * sizeof(char16_t);
            continue;
        }
        // EILSEQ or EINVAL (a lead byte cut off): one replacement per bad byte, room always left
        // because each input byte has two output units reserved.
        *reinterpret_cast<char16_t *>(outPtr) = kReplacement;
        outPtr += sizeof(char16_t);
        outLeft -= sizeof(char16_t);
        ++in;
        --inLeft;
        iconv(handle, nullptr, nullptr, nullptr, nullptr);
    }
    out.resize(start + (outPtr - outBase) / qsizetype(sizeof(char16_t)));
}

} // namespace

struct Decoder::Converter {
    std::array<char16_t, 256> table{}; // used when handle is null
    std::unique_ptr<Iconv> handle;
};

int codePageForCharset(int charset, int documentCodePage)
{
    switch (charset) {
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 130: return 1361;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 254: return 437;
    case 255: return 850;
    default: return documentCodePage;
    }
}

const LeadByteTable *leadBytes(int codePage)
{
    static const LeadByteTable cp932 = makeLeadTable({{0x81, 0x9F}, {0xE0, 0xFC}});
    static const LeadByteTable wide = makeLeadTable({{0x81, 0xFE}});
    static const LeadByteTable johab = makeLeadTable({{0x84, 0xD3}, {0xD8, 0xDE}, {0xE0, 0xF9}});
    switch (codePage) {
    case 932: return &cp932;
    case 936:
    case 949:
    case 950: return &wide;
    case 1361: return &johab;
    default: return nullptr;
    }
}

Decoder::Decoder() = default;
Decoder::~Decoder() = default;

Decoder::Converter &Decoder::converter(int codePage)
{
    auto found = m_converters.constFind(codePage);
    if (found != m_converters.constEnd())
        return **found;

    auto made = std::make_shared<Converter>();
    auto handle = std::make_unique<Iconv>("UTF-16LE", iconvName(codePage).constData());
    if (!handle->isValid())
        handle = std::make_unique<Iconv>("UTF-16LE", "CP1252");
    if (!handle->isValid()) {
        for (int b = 0; b < 256; ++b)
            made->table[size_t(b)] = b < 0x80 ? char16_t(b) : kReplacement;
        m_converters.insert(codePage, made);
        return *made;
    }
    bool singleByte = !isDoubleByte(codePage);
    for (int b = 0; singleByte && b < 256; ++b) {
        char byte = char(b);
        char *in = &byte;
        size_t inLeft = 1;
        char16_t unit[4] = {};
        char *outPtr = reinterpret_cast<char *>(unit);
        size_t outLeft = sizeof(unit);
        iconv(handle->handle(), nullptr, nullptr, nullptr, nullptr);
        const size_t result = iconv(handle->handle(), &in, &inLeft, &outPtr, &outLeft);
        if (result == size_t(-1) && errno == EINVAL)
            singleByte = false; // a byte that needs a follower: not a single-byte code page
        else if (result == size_t(-1) || outPtr != reinterpret_cast<char *>(unit + 1))
            made->table[size_t(b)] = kReplacement;
        else
            made->table[size_t(b)] = unit[0];
    }
    if (!singleByte)
        made->handle = std::move(handle);
    m_converters.insert(codePage, made);
    return *made;
}

void Decoder::decode(int codePage, const char *bytes, qsizetype size, QString &out)
{
    if (size <= 0)
        return;
    Converter &c = converter(codePage);
    if (c.handle) {
        decodeWithIconv(c.handle->handle(), bytes, size, out);
        return;
    }
    const qsizetype start = out.size();
    out.resize(start + size);
    char16_t *dst = reinterpret_cast<char16_t *>(out.data() + start);
    for (qsizetype i = 0; i < size; ++i)
        dst[i] = c.table[uchar(bytes[i])];
}

quint16 cp932Bytes(char16_t character)
{
    static const std::vector<quint16> table = [] {
        std::vector<quint16> t(0x10000, 0);
        Iconv encode("CP932", "UTF-16LE");
        Iconv decode("UTF-16LE", "CP932");
        if (!encode.isValid() || !decode.isValid())
            return t;
        for (char32_t c = 0x80; c < 0x10000; ++c) {
            if (c >= 0xD800 && c <= 0xDFFF)
                continue;
            char16_t unit = char16_t(c);
            char *in = reinterpret_cast<char *>(&unit);
            size_t inLeft = sizeof(unit);
            unsigned char bytes[4] = {};
            char *outPtr = reinterpret_cast<char *>(bytes);
            size_t outLeft = sizeof(bytes);
            iconv(encode.handle(), nullptr, nullptr, nullptr, nullptr);
            if (iconv(encode.handle(), &in, &inLeft, &outPtr, &outLeft) == size_t(-1))
                continue;
            const size_t length = size_t(outPtr - reinterpret_cast<char *>(bytes));
            if (length == 0 || length > 2 || bytes[0] < 0x80)
                continue;
            // Keep only characters that come back as themselves (code page 932 maps some
            // characters one way only).
            char16_t back[4] = {};
            char *backIn = reinterpret_cast<char *>(bytes);
            size_t backInLeft = length;
            char *backOut = reinterpret_cast<char *>(back);
            size_t backOutLeft = sizeof(back);
            iconv(decode.handle(), nullptr, nullptr, nullptr, nullptr);
            if (iconv(decode.handle(), &backIn, &backInLeft, &backOut, &backOutLeft) == size_t(-1))
                continue;
            if (backOut != reinterpret_cast<char *>(back + 1) || back[0] != unit)
                continue;
            t[c] = length == 1 ? quint16(bytes[0]) : quint16((bytes[0] << 8) | bytes[1]);
        }
        return t;
    }();
    return table[character];
}

} // namespace tolva::rtf
