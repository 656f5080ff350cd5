// Hostile and broken input: the reader always finishes, never crashes, and keeps what it can.
// Inputs that once broke it live in tests/rtf/regressions and are read here on every run.

#include "RtfTestSupport.h"
#include "model/Picture.h"

#include <QDir>
#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace tolva;
using namespace tolva::testing;

namespace {

QByteArray repeated(const char *piece, int times)
{
    return QByteArray(piece).repeated(times);
}

// A million levels of groups must load; closed, text inside and after them survives, and never
// closed, text in the innermost bold group is kept.
TEST(Robustness, MillionNestedGroups)
{
    const int depth = 1000000;
    const auto closed = load("{\\rtf1 " + repeated("{", depth) + "x" + repeated("}", depth) + "y}");
    ASSERT_TRUE(closed);
    EXPECT_EQ(plainText(*closed), QStringLiteral("xy"));
    const auto open = load("{\\rtf1 " + repeated("{\\b ", depth) + "x");
    ASSERT_TRUE(open);
    EXPECT_EQ(plainText(*open), QStringLiteral("x"));
}

TEST(Robustness, FormatsPastTheDepthLimitStillUnwind)
{
    const int depth = 20000; // deeper than the reader stores
    const auto document = load("{\\rtf1 " + repeated("{\\b ", depth) + "x" + repeated("}", depth) + "y}");
    ASSERT_TRUE(document);
    // x sits in groups deeper than the reader stores yet is bold, and after all 20000 closing
    // braces y is plain, so the extra closes neither keep bold nor unwind too far.
    EXPECT_TRUE(charAt(*document, 0).bold);
    EXPECT_FALSE(charAt(*document, 1).bold);
}

TEST(Robustness, HugeParameters)
{
    // Each word has a parameter beyond the int range or an out-of-range code page, charset or
    // count; the 40-character bound checks that none of them turns the few following bytes into a
    // flood of text.
    const char *words[] = {"\\fs99999999999999999999", "\\u99999999999", "\\u-99999999999", "\\uc2147483647",
                           "\\cf-2147483649", "\\f-99999999999", "\\bin99999999999", "\\bin-2147483648",
                           "\\ansicpg-1", "\\ansicpg99999", "\\deff-5", "\\red999999\\green-5;",
                           "{\\fonttbl{\\f-1\\fcharset999999\\cpg-7 X;}}\\f-1"};
    for (const char *word : words) {
        const auto document = load(QByteArray("{\\rtf1{\\colortbl;}") + word + " a\\'e9}");
        ASSERT_TRUE(document) << word;
        EXPECT_LE(document->characterCount(), 40) << word;
    }
}

TEST(Robustness, UnbalancedBraces)
{
    for (const char *input : {"{\\rtf1 a}}}}b", "{\\rtf1 a{{{{", "{\\rtf1 }{", "{\\rtf1", "{\\rtf1\\", "{\\rtf1\\'", "{\\rtf1\\'4",
                              "{\\rtf1{\\*", "{\\rtf1{\\fonttbl{\\f0", "{\\rtf1\\u", "{\\rtf1\\u-", "{\\rtf1\\bin"}) {
        EXPECT_TRUE(load(input)) << input;
    }
}

TEST(Robustness, EveryTruncationOfARealDocument)
{
    auto document = newDocument();
    fillRandomDocument(*document, {.characters = 300, .seed = 5});
    const QByteArray rtf = rtf::write(*document);
    // Cuts start at 5 and step by 7, so a 705-byte output gives 100 prefixes ending inside words,
    // escapes and tables.
    for (qsizetype cut = 5; cut < rtf.size(); cut += 7) {
        const auto loaded = load(rtf.left(cut));
        ASSERT_TRUE(loaded) << cut;
    }
}

TEST(Robustness, BinaryJunk)
{
    // A fixed seed makes each round repeat on every run, so a failing round can be reproduced.
    QRandomGenerator random(17);
    const QByteArray alphabet("{}\\'abcdefu0123456789- ;\r\n\x81\x93\xfa");
    for (int round = 0; round < 200; ++round) {
        QByteArray junk("{\\rtf1\\ansicpg932 ");
        for (int i = 0; i < 2000; ++i) {
            // Half raw bytes, half the characters RTF gives meaning to.
            junk += random.bounded(2) ? char(random.bounded(256)) : alphabet.at(random.bounded(alphabet.size()));
        }
        ASSERT_TRUE(load(junk)) << round;
    }
}

// What the reader makes of any input, our writer and reader keep: the fuzzer's own check.
TEST(Robustness, RegressionInputs)
{
    const QDir dir(QStringLiteral(TOLVA_SOURCE_DIR "/tests/rtf/regressions"));
    const QStringList files = dir.entryList(QDir::Files);
    // An empty list, as from a wrong path, would pass without checking anything.
    ASSERT_FALSE(files.isEmpty());
    for (const QString &file : files) {
        SCOPED_TRACE(file.toStdString());
        const auto document = load(readAll(dir.filePath(file)));
        // Inputs the reader rejects are skipped.
        if (!document)
            continue;
        const auto again = load(rtf::write(*document));
        ASSERT_TRUE(again);
        EXPECT_EQ(plainText(*again), plainText(*document));
        EXPECT_TRUE(picturesOf(*again) == picturesOf(*document));
    }
}

} // namespace
