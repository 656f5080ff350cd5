/*
 * Checks the line file helpers. linesToBytes ends each line with CR LF in code page 932, and
 * splitLines accepts CR LF, LF or CR. readLines reads only the first lines asked for, up to a
 * per-line byte limit. readRegularFile reads a whole file up to a total limit. Both readers fail
 * without touching their output, and they refuse anything that is not a regular file before
 * reading it.
 */
#include "text/RegularFile.h"
#include "text/TextFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace tolva::text;

namespace {

// At 1,048,576 bytes the limit is far above anything these files hold.
constexpr qint64 kLimit = 1024 * 1024;

TEST(TextFile, EveryLineEndsWithCrLf)
{
    // An empty last line still gets its own CR LF.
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

// LF followed by CR is two line ends with an empty line between them. A final line end adds no
// empty line, and empty text gives no lines.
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
    // Each call rewrites the same f.txt, and the file is closed when the function returns, before
    // the test reads it.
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
    // Of four lines with mixed ends only two are read, and the reference in the second line comes
    // back as the emoji.
    ASSERT_TRUE(readLines(write("one\r\n\x93\xfa&#128512;\rthree\nfour"), 2, kLimit, &lines).succeeded());
    EXPECT_EQ(lines, (QStringList{QStringLiteral("one"), QString::fromUcs4(U"日\U0001F600")}));
}

TEST_F(ReadLinesTest, CrLfAcrossTheReadBlockIsOneLineEnd)
{
    // With 65,535 x's the CR is byte 65,536 and the LF byte 65,537, on either side of a 64 KiB
    // boundary.
    QByteArray bytes(64 * 1024 - 1, 'x');
    bytes += "\r\nsecond\r\n";
    QStringList lines;
    ASSERT_TRUE(readLines(write(bytes), 2, kLimit, &lines).succeeded());
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines.at(1), QStringLiteral("second"));
}

TEST_F(ReadLinesTest, MissingFileFailsWithReason)
{
    QStringList lines{QStringLiteral("kept")};
    const QString path = dir.filePath(QStringLiteral("none.txt"));
    const tolva::FileResult failure = readLines(path, 2, kLimit, &lines);
    ASSERT_TRUE(failure.failed());
    EXPECT_EQ(failure->path, path);
    EXPECT_EQ(failure->reason, tolva::FileFailure::Reason::CannotOpen);
    EXPECT_FALSE(failure->systemText.isEmpty());
}

TEST_F(ReadLinesTest, LinesPastTheLimitAreTooLargeWhateverFollows)
{
    QStringList lines{QStringLiteral("kept")};
    const QString longLine = write(QByteArray(300, 'x') + "\r\nshort\r\n");
    // The 300-byte first line is over the 256 limit, whether or not a line end follows it.
    EXPECT_EQ(readLines(longLine, 2, 256, &lines)->reason, tolva::FileFailure::Reason::TooLarge);
    const QString noLineEnd = write(QByteArray(300, 'x'));
    EXPECT_EQ(readLines(noLineEnd, 2, 256, &lines)->reason, tolva::FileFailure::Reason::TooLarge);
    // After both failures the output keeps what it held before.
    EXPECT_EQ(lines, QStringList{QStringLiteral("kept")});
    // Only the lines asked for count: what follows them is never read.
    const QString shortLines = write("one\r\ntwo\r\n" + QByteArray(1000, 'x'));
    ASSERT_TRUE(readLines(shortLines, 2, 256, &lines).succeeded());
    EXPECT_EQ(lines, (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
}

TEST_F(ReadLinesTest, WholeFileReadStopsAtItsLimit)
{
    QByteArray bytes;
    // Exactly at the limit succeeds; one byte more fails.
    EXPECT_TRUE(readRegularFile(write(QByteArray(256, 'x')), 256, &bytes).succeeded());
    EXPECT_EQ(bytes.size(), 256);
    const tolva::FileResult failure = readRegularFile(write(QByteArray(257, 'x')), 256, &bytes);
    ASSERT_TRUE(failure.failed());
    EXPECT_EQ(failure->reason, tolva::FileFailure::Reason::TooLarge);
    // The failed read leaves bytes as the earlier success left them, 256 long.
    EXPECT_EQ(bytes.size(), 256);
}

// A device reports size 0 and never ends, a FIFO blocks an ordinary open until a writer comes:
// both readers refuse everything but a regular file at once, as they refuse a folder.
struct NotAFileCase {
    const char *name;
    // Makes the special file inside the given folder and returns its path, or an empty path if it
    // could not be made.
    std::function<QString(const QDir &)> make;
};

class NotAFileTest : public ::testing::TestWithParam<NotAFileCase> {
protected:
    QTemporaryDir dir;
};

TEST_P(NotAFileTest, IsRefusedAsCannotOpenWithoutReading)
{
    const QString path = GetParam().make(QDir(dir.path()));
    ASSERT_FALSE(path.isEmpty());
    QStringList lines{QStringLiteral("kept")};
    const tolva::FileResult lineFailure = readLines(path, 2, kLimit, &lines);
    ASSERT_TRUE(lineFailure.failed());
    EXPECT_EQ(lineFailure->reason, tolva::FileFailure::Reason::CannotOpen);
    EXPECT_EQ(lineFailure->path, path);
    EXPECT_EQ(lines, QStringList{QStringLiteral("kept")});
    QByteArray bytes("kept");
    const tolva::FileResult wholeFailure = readRegularFile(path, kLimit, &bytes);
    ASSERT_TRUE(wholeFailure.failed());
    EXPECT_EQ(wholeFailure->reason, tolva::FileFailure::Reason::CannotOpen);
    EXPECT_EQ(bytes, QByteArray("kept"));
}

QString fifoIn(const QDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("pipe"));
    // 0600 makes the pipe readable and writable by its owner only; the call gives the path only if
    // mkfifo succeeded.
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0 ? path : QString();
}

QString socketIn(const QDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("sock"));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    // The size check keeps room for the closing zero that the zeroed address already holds.
    if (size_t(name.size()) >= sizeof(address.sun_path))
        return QString();
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // Binding creates the socket's entry in the folder.
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0;
    ::close(fd); // the name stays
    return bound ? path : QString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NotAFileTest,
    ::testing::Values(NotAFileCase{"EndlessDevice", [](const QDir &) { return QStringLiteral("/dev/zero"); }},
                      NotAFileCase{"Fifo", fifoIn}, NotAFileCase{"Socket", socketIn},
                      NotAFileCase{"Folder", [](const QDir &dir) { return dir.path(); }}),
    [](const auto &row) { return std::string(row.param.name); });

} // namespace
