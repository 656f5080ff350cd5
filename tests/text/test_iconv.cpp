/*
 * Checks a converter that is opened for one code page in one direction. Decoding appends to the
 * given text and puts one U+FFFD in place of each byte that forms no character. Encoding appends
 * either the whole text or nothing. decodeByte gives 0 for a byte that is not a whole character by
 * itself.
 */
#include "text/Iconv.h"

#include <gtest/gtest.h>

using namespace tolva::text;

namespace {

struct DecodeCase {
    const char *name;
    const char *codePage;
    QByteArray bytes;
    const char16_t *text;
};

class IconvDecode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(IconvDecode, AppendsTextWithOneReplacementPerBadByte)
{
    Iconv decoder(GetParam().codePage, Iconv::Decode);
    // The ">" prefix shows that decode appends rather than replaces.
    QString out = QStringLiteral(">");
    decoder.decode(GetParam().bytes, out);
    EXPECT_EQ(out, u'>' + QString::fromUtf16(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IconvDecode,
    ::testing::Values(DecodeCase{"Cp932", "CP932", "\x93\xfa\x96\x7b a", u"日本 a"},
                      DecodeCase{"Cp932BadLead", "CP932", "\xfd\x93\xfa", u"\uFFFD日"},
                      DecodeCase{"Cp932CutOff", "CP932", "a\x93", u"a\uFFFD"},
                      DecodeCase{"Utf8BeyondBmp", "UTF-8", "\xf0\x9f\x98\x80!", u"\U0001F600!"},
                      DecodeCase{"Utf8Broken", "UTF-8", "\xe6\x97x", u"\uFFFD\uFFFDx"},
                      DecodeCase{"MacRoman", "MACINTOSH", "\x8e\xa5", u"é•"},
                      DecodeCase{"UnknownCodePageKeepsAscii", "NO-SUCH-CODE-PAGE", "a\xe9", u"a\uFFFD"}),
    [](const auto &row) { return std::string(row.param.name); });

TEST(Iconv, EncodesWholeTextOrNothing)
{
    Iconv encoder("CP932", Iconv::Encode);
    QByteArray out = "<";
    EXPECT_TRUE(encoder.encode(u"日本a", out));
    EXPECT_EQ(out, QByteArray("<\x93\xfa\x96\x7b" "a"));
    // "€" has no place in the code page, so the whole call fails and "a" is not written either.
    EXPECT_FALSE(encoder.encode(u"a€", out));
    EXPECT_EQ(out, QByteArray("<\x93\xfa\x96\x7b" "a"));
}

TEST(Iconv, DecodesSingleBytesOnlyWhenWhole)
{
    Iconv cp932("CP932", Iconv::Decode);
    EXPECT_EQ(cp932.decodeByte('\xb1'), u'ｱ');
    EXPECT_EQ(cp932.decodeByte('\x93'), 0); // opens a two-byte character
    Iconv cp1252("CP1252", Iconv::Decode);
    EXPECT_EQ(cp1252.decodeByte('\x80'), u'€');
    EXPECT_EQ(cp1252.decodeByte('\x81'), 0); // not in the code page
}

} // namespace
