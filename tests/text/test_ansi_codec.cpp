/*
 * Checks the code-page 932 writer and reader. encodeCp932 writes what the code page holds as its
 * bytes, and writes everything else as a decimal character reference: a surrogate pair gives one
 * reference for its code point, and a lone surrogate gives &#65533;. Cp932Encoder encodes text in
 * pieces and holds a half pair between calls until finish. decodeCp932 reads back what the code
 * page holds and turns bytes that form no character into U+FFFD. resolveCharacterReferences turns
 * back only the references the writer would have written.
 */
#include "text/AnsiCodec.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace tolva::text;

namespace {

// The name becomes the suffix of each generated test's name.
struct EncodeCase {
    const char *name;
    QString text;
    QByteArray bytes;
};

class EncodeTest : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(EncodeTest, WritesCodePage932AndReferences)
{
    EXPECT_EQ(encodeCp932(GetParam().text), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EncodeTest,
    ::testing::Values(
        EncodeCase{"Empty", QString(), QByteArray()},
        EncodeCase{"Ascii", QStringLiteral("<B>a&b</B>\\~"), QByteArray("<B>a&b</B>\\~")},
        EncodeCase{"Japanese", QStringLiteral("日本語"), QByteArray("\x93\xfa\x96\x7b\x8c\xea")},
        EncodeCase{"HalfWidthKatakana", QStringLiteral("ｱ"), QByteArray("\xb1")},
        EncodeCase{"NotInCodePage", QStringLiteral("é€"), QByteArray("&#233;&#8364;")},
        EncodeCase{"EmojiIsOneReference", QString::fromUcs4(U"a\U0001F600b"), QByteArray("a&#128512;b")},
        EncodeCase{"MixedRun", QString::fromUcs4(U"日\U0001F600é本"), QByteArray("\x93\xfa&#128512;&#233;\x96\x7b")},
        EncodeCase{"LoneHighSurrogate", QString(QChar(0xD83D)) + u'x', QByteArray("&#65533;x")},
        EncodeCase{"LoneLowSurrogate", QString(QChar(0xDE00)), QByteArray("&#65533;")},
        EncodeCase{"HighSurrogateAtEnd", QString(u'a') + QChar(0xD83D), QByteArray("a&#65533;")}),
    [](const auto &row) { return std::string(row.param.name); });

// A pair split over two encode calls must still give one reference, so the encoder has to keep the
// high half.
TEST(Cp932Encoder, SurrogatePairSplitAcrossPiecesIsOneCharacter)
{
    const QString emoji = QString::fromUcs4(U"\U0001F600");
    Cp932Encoder encoder;
    QByteArray out;
    encoder.encode(QStringLiteral("x") + emoji.left(1), out);
    encoder.encode(emoji.mid(1) + QStringLiteral("日"), out);
    // finish flushes whatever the encoder still holds into out.
    encoder.finish(out);
    EXPECT_EQ(out, QByteArray("x&#128512;\x93\xfa"));
}

// The ASCII shortcut must agree with iconv: compare long mixed texts against a character-by-character
// encoding through the same public function.
TEST(Cp932Encoder, LongMixedTextEqualsCharacterByCharacter)
{
    // A fixed seed keeps the 20000 picks the same on every run.
    QRandomGenerator random(7);
    const QString alphabet = QString::fromUcs4(U"ab<>&\\~ 日本ｱ～é€\U0001F600\r\n");
    QString text;
    for (int i = 0; i < 20000; ++i) {
        const int at = random.bounded(int(alphabet.size()));
        // Low halves are skipped when drawn alone, and a drawn high half brings its partner, so
        // the text never holds a broken pair.
        if (alphabet.at(at).isLowSurrogate())
            continue;
        text += alphabet.at(at);
        if (alphabet.at(at).isHighSurrogate())
            text += alphabet.at(at + 1);
    }
    QByteArray expected;
    // The expected bytes come from encoding one code point at a time; a pair takes two units, so
    // the loop skips the second.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text.at(i).isHighSurrogate() ? 2 : 1;
        expected += encodeCp932(QStringView(text).sliced(i, length));
        i += length - 1;
    }
    EXPECT_EQ(encodeCp932(text), expected);
}

TEST(Cp932Decode, RoundTripsWhatTheCodePageHolds)
{
    const QString text = QStringLiteral("Memo 日本語のテキスト①～ｱ\\~");
    EXPECT_EQ(decodeCp932(encodeCp932(text)), text);
}

// The checks only require the letters to survive and a replacement to appear, with one at the end.
TEST(Cp932Decode, BytesThatAreNoCharacterReadAsReplacement)
{
    // 0x81 0x20: a lead byte with a trail that cannot follow it; 0x93 at the end: a lead byte alone.
    const QString decoded = decodeCp932(QByteArray("a\x81 b\x93"));
    EXPECT_TRUE(decoded.startsWith(u'a'));
    EXPECT_TRUE(decoded.contains(QChar(0xFFFD)));
    EXPECT_TRUE(decoded.contains(u'b'));
    EXPECT_TRUE(decoded.endsWith(QChar(0xFFFD)));
}

struct ReferenceCase {
    const char *name;
    QString text;
    QString resolved;
};

class ReferenceTest : public ::testing::TestWithParam<ReferenceCase> {};

TEST_P(ReferenceTest, ResolvesOnlyWhatTheWriterWouldHaveWritten)
{
    EXPECT_EQ(resolveCharacterReferences(GetParam().text), GetParam().resolved);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReferenceTest,
    ::testing::Values(
        ReferenceCase{"Emoji", QStringLiteral("a&#128512;b"), QString::fromUcs4(U"a\U0001F600b")},
        ReferenceCase{"Two", QStringLiteral("&#233;&#8364;"), QStringLiteral("é€")},
        ReferenceCase{"TypedAscii", QStringLiteral("&#65;"), QStringLiteral("&#65;")},
        ReferenceCase{"TypedKanji", QStringLiteral("&#26085;"), QStringLiteral("&#26085;")},
        ReferenceCase{"Surrogate", QStringLiteral("&#55357;"), QStringLiteral("&#55357;")},
        ReferenceCase{"TooLarge", QStringLiteral("&#1114112;"), QStringLiteral("&#1114112;")},
        ReferenceCase{"Unclosed", QStringLiteral("&#233 x"), QStringLiteral("&#233 x")},
        ReferenceCase{"NoDigits", QStringLiteral("&#;&#x41;"), QStringLiteral("&#;&#x41;")}),
    [](const auto &row) { return std::string(row.param.name); });

} // namespace
