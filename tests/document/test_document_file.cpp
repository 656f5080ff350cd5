/*
 * Exercises the on-disk format of a document, which is a header file (colour line, then title
 * line) beside a rich text file that shares its stem. The table tests pin down how a header is
 * written and read back, how a chosen path becomes the pair's two paths, and which header inputs
 * give black or leave the background unchanged. The fixture tests check savePair: the header is
 * attempted first, failures name the file that failed, and a failed save leaves the old pair and
 * no temporaries behind. Other tests check that open reads only regular files and that an
 * oversized header is refused.
 */
#include "document/Document.h"
#include "document/DocumentFile.h"
#include "document/DocumentPair.h"
#include "text/ReplacingFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "FullDisk.h"
#include "TestFiles.h"
#include <sys/stat.h>
#include <unistd.h>

using namespace tolva::document;

using namespace tolva::testing;

namespace {

// One row per case: name becomes the test name suffix and bytes is the exact output expected for
// color and title.
struct HeaderCase {
    const char *name;
    int color;
    const char *title;
    QByteArray bytes;
};

class HeaderBytesTest : public ::testing::TestWithParam<HeaderCase> {};

// The expected format is a blank, the decimal colour, a blank and CRLF, then the title and CRLF; a
// minus sign takes the place of the leading blank.
TEST_P(HeaderBytesTest, BlankDigitsBlankThenTitle)
{
    EXPECT_EQ(headerBytes(GetParam().color, QString::fromUtf8(GetParam().title)), GetParam().bytes);
}

// Traced: colour 0 with "Memo" gives " 0 \r\nMemo\r\n", and int(0x80000000) is the smallest int,
// written as "-2147483648 ". The title is not written as UTF-8: the Japanese row expects the
// header codec's bytes, and a character the codec cannot hold, such as the emoji, becomes the
// decimal reference "&#128512;". Blanks inside and around the title are kept as they are.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeaderBytesTest,
    ::testing::Values(HeaderCase{"WhiteUntitled", 16777215, "", QByteArray(" 16777215 \r\n\r\n")},
                      HeaderCase{"Black", 0, "Memo", QByteArray(" 0 \r\nMemo\r\n")},
                      HeaderCase{"NegativeHasNoLeadingBlank", -5, "x", QByteArray("-5 \r\nx\r\n")},
                      HeaderCase{"Largest", 2147483647, "x", QByteArray(" 2147483647 \r\nx\r\n")},
                      HeaderCase{"Smallest", int(0x80000000), "x", QByteArray("-2147483648 \r\nx\r\n")},
                      HeaderCase{"JapaneseTitle", 255, "日本語", QByteArray(" 255 \r\n\x93\xfa\x96\x7b\x8c\xea\r\n")},
                      HeaderCase{"EmojiTitle", 255, "a😀", QByteArray(" 255 \r\na&#128512;\r\n")},
                      HeaderCase{"TitleWithBlanks", 1, "  a b  ", QByteArray(" 1 \r\n  a b  \r\n")}),
    [](const auto &row) { return std::string(row.param.name); });

// std::nullopt means the line gives no colour at all, which differs from a line that gives black
// (0).
struct ColorLineCase {
    const char *name;
    const char *line;
    std::optional<int> color; // nothing: the background stays as it was
};

class ColorLineTest : public ::testing::TestWithParam<ColorLineCase> {};

TEST_P(ColorLineTest, GivesTheBackground)
{
    EXPECT_EQ(backColorFromLine(QString::fromUtf8(GetParam().line)), GetParam().color);
}

// Rules these rows fix: surrounding blanks and tabs are dropped, one optional sign is allowed,
// then ASCII digits only. Anything else gives 0, including negatives, words, hex, grouping,
// decimals and full-width digits. Only a positive value past the int range gives nullopt:
// "2147483647" fits, while " 2147483648 " does not. "-99999999999999999999" still gives 0 because
// a negative is black before its size matters.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColorLineTest,
    ::testing::Values(ColorLineCase{"AsWritten", " 16777215 ", 16777215},
                      ColorLineCase{"NoBlanks", "255", 255},
                      ColorLineCase{"ManyBlanks", "    65280     ", 65280},
                      ColorLineCase{"Tabs", "\t12\t", 12},
                      ColorLineCase{"PlusSign", " +7 ", 7},
                      ColorLineCase{"Zero", " 0 ", 0},
                      ColorLineCase{"MinusZero", "-0", 0},
                      ColorLineCase{"NegativeIsBlack", "-5 ", 0},
                      ColorLineCase{"HugeNegativeIsBlack", "-99999999999999999999", 0},
                      ColorLineCase{"EmptyIsBlack", "", 0},
                      ColorLineCase{"BlanksOnlyIsBlack", "   ", 0},
                      ColorLineCase{"WordIsBlack", "white", 0},
                      ColorLineCase{"SignOnlyIsBlack", "-", 0},
                      ColorLineCase{"DecimalPartIsBlack", "12.5", 0},
                      ColorLineCase{"HexIsBlack", "&HFF", 0},
                      ColorLineCase{"GroupedIsBlack", "16,777,215", 0},
                      ColorLineCase{"InnerBlankIsBlack", "1 2", 0},
                      ColorLineCase{"FullWidthDigitsAreBlack", "１２", 0},
                      ColorLineCase{"LargestFits", "2147483647", 2147483647},
                      ColorLineCase{"OverflowLeavesBackground", " 2147483648 ", std::nullopt},
                      ColorLineCase{"LongOverflowLeavesBackground", "123456789012345678901234567890", std::nullopt}),
    [](const auto &row) { return std::string(row.param.name); });

// chosen is the path as picked; the other three are the document path, its rich text sibling and
// the shared stem.
struct PathCase {
    const char *chosen;
    const char *documentPath;
    const char *richText;
    const char *stem;
};

class DocumentPathTest : public ::testing::TestWithParam<PathCase> {};

// All three helpers are checked on the document path, not on the chosen one, so the pair always
// agrees on one stem.
TEST_P(DocumentPathTest, ExtensionRuleWithCase)
{
    const QString path = documentPathFor(QString::fromUtf8(GetParam().chosen));
    EXPECT_EQ(path, QString::fromUtf8(GetParam().documentPath));
    EXPECT_EQ(richTextPathOf(path), QString::fromUtf8(GetParam().richText));
    EXPECT_EQ(stemOf(path), QString::fromUtf8(GetParam().stem));
}

// ".tvd" counts as an extension only in all lower or all upper case: "INDEX.TVD" is kept and its
// stem is "/web/INDEX", while "index.Tvd" and "page.htm" get ".tvd" appended. The rich text
// extension is ".tolva" in lower case in every row.
INSTANTIATE_TEST_SUITE_P(
    Cases, DocumentPathTest,
    ::testing::Values(PathCase{"/web/index", "/web/index.tvd", "/web/index.tolva", "/web/index"},
                      PathCase{"/web/index.tvd", "/web/index.tvd", "/web/index.tolva", "/web/index"},
                      PathCase{"/web/INDEX.TVD", "/web/INDEX.TVD", "/web/INDEX.tolva", "/web/INDEX"},
                      PathCase{"/web/index.Tvd", "/web/index.Tvd.tvd", "/web/index.Tvd.tolva", "/web/index.Tvd"},
                      PathCase{"/web/page.htm", "/web/page.htm.tvd", "/web/page.htm.tolva", "/web/page.htm"},
                      PathCase{"/web/日本語", "/web/日本語.tvd", "/web/日本語.tolva", "/web/日本語"}));

TEST(DocumentFile, FilterIsDescriptionNulPatterns)
{
    // A description and a pattern list joined by one NUL character; the patterns cover both letter
    // cases of the extension.
    EXPECT_EQ(documentFilter(), QStringLiteral("Tolva2000Files (*.tvd;*.TVD)") + QChar(u'\0') + QStringLiteral("*.tvd;*.TVD"));
}

// An empty header means the test writes no file, not an empty one, so this table has no row for a
// zero-byte file.
struct OpenCase {
    const char *name;
    QByteArray header; // empty: no header file at all
    const char *title;
    std::optional<int> color;
};

class OpenHeaderTest : public ::testing::TestWithParam<OpenCase> {};

TEST_P(OpenHeaderTest, FailingStepsAreSkipped)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.tvd"));
    if (!GetParam().header.isEmpty())
        writeFile(path, GetParam().header);
    const OpenedHeader opened = openHeader(path);
    // failure is set exactly when no file was written; every row that has a file must parse
    // without one.
    EXPECT_EQ(opened.failure.has_value(), GetParam().header.isEmpty());
    EXPECT_EQ(opened.title, QString::fromUtf8(GetParam().title));
    EXPECT_EQ(opened.backColor, GetParam().color);
}

// Even on failure the result is usable: the missing file gives an empty title and black. CR, LF
// and CRLF all end a line, the last line needs no end, and lines after the title are ignored. "
// 4294967296 " overflows, so the colour is nullopt while the title is still read. Title bytes go
// through the same codec as headerBytes, and "&#128512;" is turned back into the character.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpenHeaderTest,
    ::testing::Values(OpenCase{"AsWritten", " 255 \r\nMemo\r\n", "Memo", 255},
                      OpenCase{"MissingIsEmptyAndBlack", QByteArray(), "", 0},
                      OpenCase{"OneLine", " 65280 \r\n", "", 65280},
                      OpenCase{"OneLineWithoutEnd", "65280", "", 65280},
                      OpenCase{"LoneLineFeeds", "  12  \nTitle\nmore\n", "Title", 12},
                      OpenCase{"LoneCarriageReturns", "12\rTitle\r", "Title", 12},
                      OpenCase{"NegativeIsBlack", "-5 \r\nx\r\n", "x", 0},
                      OpenCase{"NotANumberIsBlack", "blue\r\nx\r\n", "x", 0},
                      OpenCase{"EmptyColourLineIsBlack", "\r\nx\r\n", "x", 0},
                      OpenCase{"OverflowLeavesBackground", " 4294967296 \r\nx\r\n", "x", std::nullopt},
                      OpenCase{"JapaneseAndReferences", " 0 \r\n\x93\xfa\x96\x7b&#128512;\r\n", "日本😀", 0}),
    [](const auto &row) { return std::string(row.param.name); });

// Each test gets its own temporary folder, removed with the fixture; path() joins a file name onto
// it.
class SavePairTest : public ::testing::Test {
protected:
    QString path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }
    QTemporaryDir dir;
};

TEST_F(SavePairTest, WritesBothFilesAndReplacesAnOldPair)
{
    const QString documentPath = path("page.TVD");
    writeFile(documentPath, "old header");
    writeFile(path("page.tolva"), "old rtf");
    // The old pair uses an upper case ".TVD", yet its rich text partner is the lower case
    // "page.tolva", and that file is replaced.
    ASSERT_EQ(savePair(documentPath, headerBytes(16777215, QString()), "{\\rtf1 new}"), std::nullopt);
    EXPECT_EQ(readAll(documentPath), QByteArray(" 16777215 \r\n\r\n"));
    EXPECT_EQ(readAll(path("page.tolva")), QByteArray("{\\rtf1 new}"));
    // Exactly two files shows that neither temporary used for the writes is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2); // nothing left beside them
}

TEST_F(SavePairTest, RefusedPathNamesTheFileAndWritesNothing)
{
    // A regular file named "file" makes "file/page.tvd" impossible to create.
    writeFile(path("file"), "x");
    const QString documentPath = path("file/page.tvd");
    const tolva::FileResult failure = savePair(documentPath, "h", "r");
    ASSERT_TRUE(failure.failed());
    // The header path is named because the header is written first; systemText carries the
    // system's own error text.
    EXPECT_EQ(failure->path, documentPath);
    EXPECT_EQ(failure->reason, tolva::FileFailure::Reason::CannotWrite);
    EXPECT_FALSE(failure->systemText.isEmpty());
}

// The rich text file cannot be made (a folder stands at its name): the header written first must
// not replace the old one.
TEST_F(SavePairTest, SecondFileFailingKeepsThePreviousPair)
{
    const QString documentPath = path("page.tvd");
    writeFile(documentPath, "old header");
    // A folder at the rich text name makes the second write fail after the header was already
    // written to its temporary.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("page.tolva")));
    const tolva::FileResult failure = savePair(documentPath, "new header", "new rtf");
    ASSERT_TRUE(failure.failed());
    EXPECT_EQ(failure->path, path("page.tolva"));
    EXPECT_EQ(readAll(documentPath), QByteArray("old header"));
    // One file shows that the header's temporary was removed when the second half failed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

TEST_F(SavePairTest, ReadOnlyFolderKeepsThePreviousPair)
{
    // Folder permissions do not stop root, so the failure this test needs could not happen.
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not stop root";
    const QString documentPath = path("page.tvd");
    writeFile(documentPath, "old header");
    writeFile(path("page.tolva"), "old rtf");
    // Owner read and execute only: no temporary can be made beside either file. Permissions are
    // restored before any ASSERT so QTemporaryDir can still delete the folder.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    const tolva::FileResult failure = savePair(documentPath, "new header", "new rtf");
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(failure.failed());
    EXPECT_EQ(failure->path, documentPath);
    EXPECT_EQ(readAll(documentPath), QByteArray("old header"));
    EXPECT_EQ(readAll(path("page.tolva")), QByteArray("old rtf"));
}

// A save killed before its renames leaves its temporaries beside the pair: the next save of the
// pair takes them over, and nothing is left beside the two files.
TEST_F(SavePairTest, TemporariesOfAKilledSaveAreReplaced)
{
    const QString documentPath = path("page.tvd");
    // temporaryPathOf gives the name a ReplacingFile writes to before its rename. The 100000-byte
    // leftover would show in the contents if it were appended to instead of replaced.
    writeFile(tolva::text::ReplacingFile::temporaryPathOf(documentPath), "half a header");
    writeFile(tolva::text::ReplacingFile::temporaryPathOf(path("page.tolva")), QByteArray(100000, 'x'));
    ASSERT_EQ(savePair(documentPath, "new header", "new rtf"), std::nullopt);
    // folderContents maps each file name to its bytes, so any extra file or stale byte makes the
    // comparison fail.
    EXPECT_EQ(folderContents(dir.path()), (QMap<QString, QByteArray>{{QStringLiteral("page.tvd"), "new header"},
                                                                      {QStringLiteral("page.tolva"), "new rtf"}}));
}

// Another save of the same pair still writing (its temporary locked) is not overwritten: this one
// fails and the pair stays as it was.
TEST_F(SavePairTest, SaveOfThePairStillRunningIsLeftAlone)
{
    const QString documentPath = path("page.tvd");
    writeFile(documentPath, "old header");
    writeFile(path("page.tolva"), "old rtf");
    // running holds the rich text temporary open and unfinished, as a concurrent save would.
    tolva::text::ReplacingFile running(path("page.tolva"));
    ASSERT_TRUE(running.open());
    ASSERT_TRUE(running.write("the other save"));
    const tolva::FileResult failure = savePair(documentPath, "new header", "new rtf");
    ASSERT_TRUE(failure.failed());
    EXPECT_EQ(failure->path, path("page.tolva"));
    EXPECT_EQ(readAll(documentPath), QByteArray("old header"));
    EXPECT_EQ(readAll(path("page.tolva")), QByteArray("old rtf"));
    // The other save still finishes and renames after this one failed, which proves its temporary
    // was not touched.
    ASSERT_TRUE(running.finish() && running.replaceTarget());
    EXPECT_EQ(readAll(path("page.tolva")), QByteArray("the other save"));
}

TEST_F(SavePairTest, NewFilesKeepThePermissionsOfTheOldOnes)
{
    const QString documentPath = path("page.tvd");
    writeFile(documentPath, "old header");
    writeFile(path("page.tolva"), "old rtf");
    // Owner-only permissions make the preserved mode visible; a file created with default
    // permissions would usually let others read it.
    ASSERT_TRUE(QFile::setPermissions(path("page.tolva"), QFile::ReadOwner | QFile::WriteOwner));
    const QFile::Permissions before = QFile::permissions(path("page.tolva"));
    ASSERT_FALSE(before & QFile::ReadOther);
    ASSERT_EQ(savePair(documentPath, "new header", "new rtf"), std::nullopt);
    EXPECT_EQ(QFile::permissions(path("page.tolva")), before);
}

// Neither half of a pair is read from anything but a regular file: a device would be read without
// end and a FIFO would block the open until a writer came.
TEST_F(SavePairTest, OpenRefusesDevicesFifosAndFoldersAtOnce)
{
    // Symbolic links to a device check that the type of the file behind a link is tested, not the
    // link itself.
    ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(path("zero.tvd")).constData()), 0);
    ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(path("zero.tolva")).constData()), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.tvd")).constData(), 0600), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.tolva")).constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.tvd")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.tolva")));
    // Only the header names are opened; open derives the rich text path itself, so each kind fails
    // on both halves.
    for (const char *name : {"zero.tvd", "pipe.tvd", "folder.tvd"}) {
        const Opened opened = open(path(name));
        EXPECT_TRUE(opened.nothingRead()) << name;
        EXPECT_EQ(opened.headerFailure->reason, tolva::FileFailure::Reason::CannotOpen) << name;
        EXPECT_EQ(opened.richTextFailure->reason, tolva::FileFailure::Reason::CannotOpen) << name;
    }
}

TEST_F(SavePairTest, HeaderPastItsLimitIsTooLarge)
{
    const QString documentPath = path("page.tvd");
    // A 5 MiB title line is past the header limit; the failure is TooLarge and no partial title is
    // returned.
    writeFile(documentPath, " 255 \r\n" + QByteArray(5 * 1024 * 1024, 'x'));
    const OpenedHeader header = openHeader(documentPath);
    ASSERT_TRUE(header.failure.failed());
    EXPECT_EQ(header.failure->reason, tolva::FileFailure::Reason::TooLarge);
    EXPECT_TRUE(header.title.isEmpty());
}

} // namespace
