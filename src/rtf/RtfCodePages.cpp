/*
 * Maps RTF font charsets and face names to code pages and turns runs of font bytes into UTF-16
 * text. codePageForCharset and codePageForFace choose a font's code page, leadBytes tells the
 * reader which bytes open a two-byte character, and Decoder::decode converts the bytes gathered
 * for one code page. Decoder builds one Converter per code page on first use and keeps it in
 * m_converters. Multi-byte code pages keep a live iconv handle; single-byte ones and the two
 * picture fonts get a 256-entry table built once from iconv and the Symbol or Wingdings map.
 */
#include "rtf/RtfCodePages.h"

#include "text/Iconv.h"

namespace tolva::rtf {

namespace {

// Written into a byte table wherever neither iconv nor a picture map yields a character for that
// byte.
constexpr char16_t kReplacement = 0xFFFD;

// Each range is inclusive at both ends: {0x81, 0x83} sets entries 0x81, 0x82 and 0x83, and every
// other entry stays false.
LeadByteTable makeLeadTable(std::initializer_list<std::pair<int, int>> ranges)
{
    LeadByteTable table{};
    for (const auto &[first, last] : ranges)
        for (int b = first; b <= last; ++b)
            table[size_t(b)] = true;
    return table;
}

// Only these code pages keep their iconv handle in converter(); every other one is flattened into
// a byte table, which maps each byte to exactly one UTF-16 unit.
bool isMultiByte(int codePage)
{
    switch (codePage) {
    case 932: case 936: case 949: case 950: case 1361:
    case 10001: case 10002: case 10003: case 10008:
    case 20932: case 51932: case 51936: case 51949: case 54936: case 65001:
        return true;
    default:
        return false;
    }
}

// Any number from 10000 to 10099 counts as Mac. This decides charset 0 in a Mac document and the
// fallback decoder when iconv lacks a code page.
bool isMac(int codePage)
{
    return codePage >= 10000 && codePage < 10100;
}

// Names for the code pages whose plain "CP" + number would not fit. 28591 to 28599 become
// ISO-8859-1 to ISO-8859-9 (28592 gives "ISO-8859-2"), and any other number falls through to "CP"
// + number (1251 gives "CP1251").
QByteArray iconvName(int codePage)
{
    switch (codePage) {
    case 1361: return "JOHAB";
    case 10000: return "MACINTOSH";
    // Mac Japanese is Shift_JIS with Apple's additions; code page 932 holds Shift_JIS and the
    // Windows additions, the nearest iconv has.
    case 10001: return "CP932";
    case 10002: return "BIG5";
    case 10003: return "EUC-KR";
    case 10007: return "MAC-CYRILLIC";
    case 10008: return "EUC-CN";
    case 10017: return "MAC-UK";
    case 10029: return "MAC-CENTRALEUROPE";
    case 10079: return "MAC-IS";
    case 20127: return "ASCII";
    case 20932: return "EUC-JP";
    case 51932: return "EUC-JP";
    case 51936: return "EUC-CN";
    case 51949: return "EUC-KR";
    case 54936: return "GB18030";
    case 65001: return "UTF-8";
    default: break;
    }
    if (codePage >= 28591 && codePage <= 28599)
        return "ISO-8859-" + QByteArray::number(codePage - 28590);
    return "CP" + QByteArray::number(codePage);
}

// The Symbol encoding's characters from 0x20 on, where they differ from code page 1252 and have a
// Unicode character of their own (the pieces of large brackets and the extenders have none).
constexpr std::pair<uchar, char16_t> kSymbol[] = {
    {0x22, 0x2200}, {0x24, 0x2203}, {0x27, 0x220B}, {0x2A, 0x2217}, {0x2D, 0x2212}, {0x40, 0x2245},
    {0x41, 0x0391}, {0x42, 0x0392}, {0x43, 0x03A7}, {0x44, 0x0394}, {0x45, 0x0395}, {0x46, 0x03A6},
    {0x47, 0x0393}, {0x48, 0x0397}, {0x49, 0x0399}, {0x4A, 0x03D1}, {0x4B, 0x039A}, {0x4C, 0x039B},
    {0x4D, 0x039C}, {0x4E, 0x039D}, {0x4F, 0x039F}, {0x50, 0x03A0}, {0x51, 0x0398}, {0x52, 0x03A1},
    {0x53, 0x03A3}, {0x54, 0x03A4}, {0x55, 0x03A5}, {0x56, 0x03C2}, {0x57, 0x03A9}, {0x58, 0x039E},
    {0x59, 0x03A8}, {0x5A, 0x0396}, {0x5C, 0x2234}, {0x5E, 0x22A5},
    {0x61, 0x03B1}, {0x62, 0x03B2}, {0x63, 0x03C7}, {0x64, 0x03B4}, {0x65, 0x03B5}, {0x66, 0x03C6},
    {0x67, 0x03B3}, {0x68, 0x03B7}, {0x69, 0x03B9}, {0x6A, 0x03D5}, {0x6B, 0x03BA}, {0x6C, 0x03BB},
    {0x6D, 0x03BC}, {0x6E, 0x03BD}, {0x6F, 0x03BF}, {0x70, 0x03C0}, {0x71, 0x03B8}, {0x72, 0x03C1},
    {0x73, 0x03C3}, {0x74, 0x03C4}, {0x75, 0x03C5}, {0x76, 0x03D6}, {0x77, 0x03C9}, {0x78, 0x03BE},
    {0x79, 0x03C8}, {0x7A, 0x03B6}, {0x7E, 0x223C},
    {0xA0, 0x20AC}, {0xA1, 0x03D2}, {0xA2, 0x2032}, {0xA3, 0x2264}, {0xA4, 0x2044}, {0xA5, 0x221E},
    {0xA6, 0x0192}, {0xA7, 0x2663}, {0xA8, 0x2666}, {0xA9, 0x2665}, {0xAA, 0x2660}, {0xAB, 0x2194},
    {0xAC, 0x2190}, {0xAD, 0x2191}, {0xAE, 0x2192}, {0xAF, 0x2193}, {0xB0, 0x00B0}, {0xB1, 0x00B1},
    {0xB2, 0x2033}, {0xB3, 0x2265}, {0xB4, 0x00D7}, {0xB5, 0x221D}, {0xB6, 0x2202}, {0xB7, 0x2022},
    {0xB8, 0x00F7}, {0xB9, 0x2260}, {0xBA, 0x2261}, {0xBB, 0x2248}, {0xBC, 0x2026}, {0xBF, 0x21B5},
    {0xC0, 0x2135}, {0xC1, 0x2111}, {0xC2, 0x211C}, {0xC3, 0x2118}, {0xC4, 0x2297}, {0xC5, 0x2295},
    {0xC6, 0x2205}, {0xC7, 0x2229}, {0xC8, 0x222A}, {0xC9, 0x2283}, {0xCA, 0x2287}, {0xCB, 0x2284},
    {0xCC, 0x2282}, {0xCD, 0x2286}, {0xCE, 0x2208}, {0xCF, 0x2209}, {0xD0, 0x2220}, {0xD1, 0x2207},
    {0xD2, 0x00AE}, {0xD3, 0x00A9}, {0xD4, 0x2122}, {0xD5, 0x220F}, {0xD6, 0x221A}, {0xD7, 0x22C5},
    {0xD8, 0x00AC}, {0xD9, 0x2227}, {0xDA, 0x2228}, {0xDB, 0x21D4}, {0xDC, 0x21D0}, {0xDD, 0x21D1},
    {0xDE, 0x21D2}, {0xDF, 0x21D3}, {0xE0, 0x25CA}, {0xE1, 0x2329}, {0xE2, 0x00AE}, {0xE3, 0x00A9},
    {0xE4, 0x2122}, {0xE5, 0x2211}, {0xF1, 0x232A}, {0xF2, 0x222B}, {0xF3, 0x2320}, {0xF5, 0x2321},
};

// The Wingdings shapes that word processors use as list bullets.
constexpr std::pair<uchar, char16_t> kWingdings[] = {
    {0x6C, 0x25CF}, {0x6E, 0x25A0}, {0x6F, 0x25A1}, {0x71, 0x2751}, {0x72, 0x2752}, {0x75, 0x25C6},
    {0x76, 0x2756}, {0xA7, 0x25AA}, {0xA8, 0x25FB}, {0xD8, 0x27A2}, {0xFB, 0x2718}, {0xFC, 0x2714},
};

} // namespace

// Exactly one of the two is used: handle when it is set, table otherwise.
struct Decoder::Converter {
    std::array<char16_t, 256> table{}; // used when handle is null
    std::unique_ptr<text::Iconv> handle;
};

// Charset 0 follows the document: 10000 when the document's code page lies in 10000..10099, 1252
// otherwise. Charsets 254 and 255 both give 437.
int codePageForCharset(int charset, int documentCodePage)
{
    switch (charset) {
    case 0: return isMac(documentCodePage) ? 10000 : 1252; // the Western code page of the platform
    case 2: return kSymbolCodePage;
    case 77: return 10000;
    case 78: return 10001;
    case 79: return 10003;
    case 80: return 10008;
    case 81: return 10002;
    case 83: return 10005;
    case 84: return 10004;
    case 85: return 10006;
    case 86: return 10081;
    case 87: return 10021;
    case 88: return 10029;
    case 89: return 10007;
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
    case 255: return 437;
    default: return documentCodePage;
    }
}

int codePageForFace(const QString &face)
{
    // A prefix match, case-insensitive, while Wingdings must match the whole name; 0 leaves the
    // decision to the font's charset.
    if (face.startsWith(u"Symbol", Qt::CaseInsensitive)) // also "Symbol MT"
        return kSymbolCodePage;
    if (face.compare(u"Wingdings", Qt::CaseInsensitive) == 0)
        return kWingdingsCodePage;
    return 0;
}

// A linear search of the small map. A byte missing from it, or any code page other than the two
// picture ones, gives 0, and converter() then uses the CP1252 decoding instead.
char16_t pictureCharacter(int codePage, uchar byte)
{
    auto find = [byte](const auto &table) -> char16_t {
        for (const auto &[from, to] : table)
            if (from == byte)
                return to;
        return 0;
    };
    if (codePage == kSymbolCodePage)
        return find(kSymbol);
    if (codePage == kWingdingsCodePage)
        return find(kWingdings);
    return 0;
}

const LeadByteTable *leadBytes(int codePage)
{
    // Built once, on the first call, as function statics. Mac Japanese (10001) shares 932's table
    // because it is decoded as CP932.
    static const LeadByteTable cp932 = makeLeadTable({{0x81, 0x9F}, {0xE0, 0xFC}});
    static const LeadByteTable wide = makeLeadTable({{0x81, 0xFE}});
    static const LeadByteTable johab = makeLeadTable({{0x84, 0xD3}, {0xD8, 0xDE}, {0xE0, 0xF9}});
    switch (codePage) {
    case 932:
    case 10001: return &cp932;
    case 936:
    case 949:
    case 950:
    case 10002:
    case 10003:
    case 10008: return &wide;
    case 1361: return &johab;
    // Any code page not listed here gets nullptr, so the reader treats its bytes one at a time.
    default: return nullptr;
    }
}

Decoder::Decoder() = default;
Decoder::~Decoder() = default;

// The returned reference stays valid after later insertions, because each Converter sits behind a
// shared_ptr and QHash moves only the pointer.
Decoder::Converter &Decoder::converter(int codePage)
{
    auto found = m_converters.constFind(codePage);
    if (found != m_converters.constEnd())
        return **found;

    auto made = std::make_shared<Converter>();
    const bool picture = isPictureCodePage(codePage);
    // Picture fonts start from CP1252, so their bytes without a shape still decode as Western
    // letters.
    auto handle = std::make_unique<text::Iconv>(picture ? "CP1252" : iconvName(codePage).constData(),
                                                text::Iconv::Decode);
    // When iconv does not know the name, Mac Roman or CP1252 stands in, so an unknown code page
    // still decodes bytes instead of failing. A multi-byte code page that fell back this way keeps
    // that single-byte handle.
    if (!handle->isValid())
        handle = std::make_unique<text::Iconv>(isMac(codePage) ? "MACINTOSH" : "CP1252", text::Iconv::Decode);
    if (isMultiByte(codePage) && handle->isValid()) {
        made->handle = std::move(handle);
    } else {
        // Bytes below 0x80 map to themselves, and higher ones go through iconv one byte at a time.
        // A picture shape wins over both, even below 0x80, and a zero result becomes U+FFFD.
        for (int b = 0; b < 256; ++b) {
            const char16_t unit = b < 0x80 ? char16_t(b) : handle->decodeByte(char(b));
            const char16_t shape = pictureCharacter(codePage, uchar(b));
            made->table[size_t(b)] = shape ? shape : unit ? unit : kReplacement;
        }
    }
    m_converters.insert(codePage, made);
    return *made;
}

// Appends to out and never clears it; a size of zero or less adds nothing.
void Decoder::decode(int codePage, const char *bytes, qsizetype size, QString &out)
{
    if (size <= 0)
        return;
    Converter &c = converter(codePage);
    if (c.handle) {
        c.handle->decode(QByteArrayView(bytes, size), out);
        return;
    }
    // The table path grows out by exactly size units, one per byte, and writes them in place, so
    // no temporary string is built.
    const qsizetype start = out.size();
    out.resize(start + size);
    char16_t *dst = reinterpret_cast<char16_t *>(out.data() + start);
    for (qsizetype i = 0; i < size; ++i)
        dst[i] = c.table[uchar(bytes[i])];
}

} // namespace tolva::rtf
