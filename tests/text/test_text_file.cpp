#include "text/TextFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tolva::text;

namespace {

TEST(TextFile, EveryLineEndsWithCrLf)
{
    EXPECT_EQ(linesToBytes({QStringLiteral(" 16777215 "), QString()}), QByteArray(" 16777215 \r\n\r\n"));
    EXPECT_EQ(linesToBytes({QStringLiteral("日本"), QString::fromUcs4(U"\U0001F600")}),
              QByteArray("\x93\xfa\x96\x7b\r\n&#128512;\r\n"));
}

struct SplitCase {
    const char *name;
    QString text;
    QStringList lines;
};

class SplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, SplitsOnEveryKindOfLineEnd)
{
    EXPECT_EQ(splitLines(GetParam().text), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitTest,
    ::testing::Values(SplitCase{"Empty", QString(), {}},
                      SplitCase{"CrLf", QStringLiteral("a\r\nb\r\n"), {QStringLiteral("a"), QStringLiteral("b")}},
                      SplitCase{"Lf", QStringLiteral("a\nb"), {QStringLiteral("a"), QStringLiteral("b")}},
                      SplitCase{"Cr", QStringLiteral("a\rb\r"), {QStringLiteral("a"), QStringLiteral("b")}},
                      SplitCase{"LfCrIsTwo", QStringLiteral("a\n\rb"), {QStringLiteral("a"), QString(), QStringLiteral("b")}},
                      SplitCase{"EmptyLines", QStringLiteral("\r\n\r\n"), {QString(), QString()}},
                      SplitCase{"NoEnd", QStringLiteral("only"), {QStringLiteral("only")}}),
    [](const auto &row) { return std::string(row.param.name); });

class ReadLinesTest : public ::testing::Test {
protected:
    QString write(const QByteArray &bytes)
    {
        const QString path = dir.filePath(QStringLiteral("f.txt"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(ReadLinesTest, ReadsOnlyTheLinesAskedFor)
{
    QStringList lines;
    ASSERT_TRUE(readLines(write("one\r\n\x93\xfa&#128512;\rthree\nfour"), 2, &lines).succeeded());
    EXPECT_EQ(lines, (QStringList{QStringLiteral("one"), QString::fromUcs4(U"日\U0001F600")}));
}

TEST_F(ReadLinesTest, CrLfAcrossTheReadBlockIsOneLineEnd)
{
    QByteArray bytes(64 * 1024 - 1, 'x');
    bytes += "\r\nsecond\r\n";
    QStringList lines;
    ASSERT_TRUE(readLines(write(bytes), 2, &lines).succeeded());
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines.at(1), QStringLiteral("second"));
}

TEST_F(ReadLinesTest, MissingFileFailsWithReason)
{
    QStringList lines{QStringLiteral("kept")};
    const QString path = dir.filePath(QStringLiteral("none.txt"));
    const tolva::FileResult failure = readLines(path, 2, &lines);
    ASSERT_TRUE(failure.failed());
    EXPECT_EQ(failure->path, path);
    EXPECT_EQ(failure->reason, tolva::FileFailure::Reason::CannotOpen);
    EXPECT_FALSE(failure->systemText.isEmpty());
}

} // namespace
