// tolva-convert run as a process, as a batch job would run it.

#include "document/DocumentFile.h"
#include "document/DocumentPair.h"
#include "model/CharModel.h"
#include "rtf/Rtf.h"
#include "export/PagePictures.h"
#include "export/PageType.h"

#include "ConvertRun.h"
#include "PictureDocument.h"
#include "RandomDocument.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>

#include "FullDisk.h"
#include "TestFiles.h"
#include "UnreadablePair.h"

#include <QDir>
#include <QStandardPaths>
#include <sys/stat.h>

using namespace tolva;

using namespace tolva::testing;

namespace {

// The default face at 9 points; it is set as the default font before filling or loading and passed
// as the page font to savePage, so the tool's output and the expected page start from the same
// base.
QFont editorBase()
{
    QFont font(defaultFaceName());
    font.setPointSizeF(9);
    return font;
}

// Each test gets a fresh temporary folder holding the pair page.tvd and page.tolva; tests run the
// tool on it and compare its output with pages rendered in this process by the same library calls.
class ConvertTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QTextDocument document;
        document.setDefaultFont(editorBase());
        tolva::testing::RandomDocumentOptions options;
        options.characters = 3000;
        // A fixed seed makes the random document the same on every run, so a failure reproduces.
        options.seed = 11;
        tolva::testing::fillRandomDocument(document, options);
        // Saving page.tvd also writes page.tolva beside it, which the later loads read; any
        // failure value instead of nullopt stops the test here.
        ASSERT_EQ(document::savePair(path("page.tvd"), document::headerBytes(65280, QStringLiteral("日本のページ")),
                                       rtf::write(document)), std::nullopt);
    }
    // Joins a UTF-8 name onto the temporary folder.
    QString path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }

    // What the editor writes after opening the pair: the same header, the text as read back.
    QByteArray editorPage(const QString &title, int backColor, html::PageType type = html::PageType::ShiftJis) const
    {
        QTextDocument loaded;
        loaded.setDefaultFont(editorBase());
        // The text is read back from page.tolva rather than taken from the in-memory document, so
        // the expected page sees what the tool itself reads.
        EXPECT_EQ(rtf::loadFile(path("page.tolva"), &loaded), std::nullopt);
        // The default font is set again after the load as well as before, the same order every
        // expected render in this file uses.
        loaded.setDefaultFont(editorBase());
        const QString target = dir.filePath(QStringLiteral("expected.htm"));
        // The third argument bundles page font, background colour and title; the default type
        // ShiftJis is what the tool writes without --utf-8.
        EXPECT_EQ(html::savePage(type, target, loaded, {editorBase(), backColor, title}), std::nullopt);
        return readAll(target);
    }

    // Removed with its contents when the fixture is destroyed, so every test starts from just the
    // pair.
    QTemporaryDir dir;
};

TEST_F(ConvertTest, ExportsAsTheEditorDoes)
{
    // The source has no extension, and the upper-case ".HTML" target is written under that very
    // name.
    const ConvertRun run = convert({path("page"), path("out.HTML")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // A clean run writes nothing to standard error.
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    EXPECT_EQ(readAll(path("out.HTML")), editorPage(QStringLiteral("日本のページ"), 65280));
}

TEST_F(ConvertTest, Utf8FlagExportsTheUtf8Page)
{
    // A target without extension becomes out.html under --utf-8, and nothing is written under the
    // bare name.
    const ConvertRun run = convert({QStringLiteral("--utf-8"), path("page"), path("out")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("out")));
    EXPECT_EQ(readAll(path("out.html")), editorPage(QStringLiteral("日本のページ"), 65280, html::PageType::Utf8));
    // Only before SOURCE, and only for a page.
    for (const QStringList &args : {QStringList{path("page"), QStringLiteral("--utf-8"), path("x.html")},
                                    QStringList{QStringLiteral("--utf-8"), path("page"), path("copy.tvd")}}) {
        // Both are usage errors, exit 2: --utf-8 after SOURCE, and --utf-8 with a .tvd target,
        // which saves a pair rather than a page; neither target may appear.
        const ConvertRun wrong = convert(args);
        EXPECT_EQ(wrong.exitCode, 2) << args.join(u' ').toStdString();
        EXPECT_FALSE(QFile::exists(path("x.html")));
        EXPECT_FALSE(QFile::exists(path("copy.tvd")));
    }
}

// The pictures too: the same files in the same folder, through the same code as the window's.
TEST_F(ConvertTest, WritesThePicturesAsTheEditorDoes)
{
    QTextDocument document;
    document.setDefaultFont(editorBase());
    // A named red 7 by 5 PNG, a JPEG and a WMF follow the text, so three pictures of different
    // kinds go through the export.
    buildLine(document, {Piece(QStringLiteral("写真")), Piece(pngPicture({7, 5}, Qt::red, QStringLiteral("赤"))),
                         Piece(jpegPicture()), Piece(wmfPicture())});
    ASSERT_EQ(document::savePair(path("pics.tvd"), document::headerBytes(kWhite, QStringLiteral("t")), rtf::write(document)),
              std::nullopt);
    QTextDocument loaded;
    loaded.setDefaultFont(editorBase());
    // The expected page is rendered from the pictures as read back from pics.tolva, as the tool
    // sees them.
    ASSERT_EQ(rtf::loadFile(path("pics.tolva"), &loaded), std::nullopt);
    loaded.setDefaultFont(editorBase());
    ASSERT_EQ(picturesOf(loaded).size(), 3);
    for (const html::PageType type : {html::PageType::ShiftJis, html::PageType::Utf8}) {
        for (const char *folder : {"tool", "editor"}) {
            // Both folders are emptied and remade on each pass, so the UTF-8 pass cannot see files
            // from the Shift-JIS pass.
            QDir(path(folder)).removeRecursively();
            QDir().mkpath(path(folder));
        }
        // ".html" for UTF-8 and ".htm" for Shift-JIS, names the tool keeps as given.
        const QString name = type == html::PageType::Utf8 ? QStringLiteral("/pics.html") : QStringLiteral("/pics.htm");
        QStringList args{path("pics"), path("tool") + name};
        if (type == html::PageType::Utf8)
            args.prepend(QStringLiteral("--utf-8"));
        const ConvertRun run = convert(args);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        // The same page rendered in this process into the other folder, for a file-by-file
        // comparison.
        ASSERT_EQ(html::savePage(type, path("editor") + name, loaded, {editorBase(), kWhite, QStringLiteral("t")}),
                  std::nullopt);
        // The record of what was written holds each file's time, the rest is the same.
        auto written = folderContents(path("tool"));
        auto expected = folderContents(path("editor"));
        const QString record = QStringLiteral("pics_files/.tolva-pictures");
        // remove returns the number of entries removed, so both folders must have held a record.
        EXPECT_TRUE(written.remove(record) && expected.remove(record));
        // Four entries: the page and three pictures, with the record already taken out.
        EXPECT_EQ(written.size(), 4) << "the page and three pictures";
        EXPECT_EQ(written, expected);
    }
}

TEST_F(ConvertTest, OtherTargetNamesGetHtm)
{
    // The mixed-case ".Htm" does not count as a page extension, so ".htm" is appended; a source
    // given with ".tvd" is also accepted.
    EXPECT_EQ(convert({path("page.tvd"), path("out.Htm")}).exitCode, 0);
    EXPECT_TRUE(QFile::exists(path("out.Htm.htm")));
    EXPECT_FALSE(QFile::exists(path("out.Htm")));
}

TEST_F(ConvertTest, TvdTargetSavesThePair)
{
    // The upper-case ".TVD" does count as a pair target, unlike ".Htm".
    const ConvertRun run = convert({path("page.tvd"), path("copy.TVD")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(readAll(path("copy.TVD")), readAll(path("page.tvd")));
    QTextDocument loaded;
    loaded.setDefaultFont(editorBase());
    ASSERT_EQ(rtf::loadFile(path("page.tolva"), &loaded), std::nullopt);
    loaded.setDefaultFont(editorBase());
    // The rich text half is rewritten from the loaded document, not copied byte for byte from
    // page.tolva.
    EXPECT_EQ(readAll(path("copy.tolva")), rtf::write(loaded));
}

TEST_F(ConvertTest, MissingHeaderWarnsAndGivesEmptyTitleAndBlackPage)
{
    ASSERT_TRUE(QFile::remove(path("page.tvd")));
    const ConvertRun run = convert({path("page"), path("out.htm")});
    // A missing header is only a warning; the page gets an empty title and colour 0.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.err.contains(QStringLiteral("warning"))) << run.err.toStdString();
    EXPECT_EQ(readAll(path("out.htm")), editorPage(QString(), 0));
}

TEST_F(ConvertTest, MissingRichTextWarnsAndExportsAnEmptyPage)
{
    ASSERT_TRUE(QFile::remove(path("page.tolva")));
    const ConvertRun run = convert({path("page"), path("out.htm")});
    EXPECT_EQ(run.exitCode, 0);
    // A missing rich text half is also only a warning, not a failure.
    EXPECT_TRUE(run.err.contains(QStringLiteral("warning"))) << run.err.toStdString();
    const QByteArray page = readAll(path("out.htm"));
    // The header colour 65280 still shows as BGCOLOR=#00FF00, and the body holds one empty
    // left-aligned division, lines separated by CRLF.
    EXPECT_TRUE(page.contains("<BODY BGCOLOR=#00FF00>\r\n<BASEFONT SIZE=2>\r\n<DIV ALIGN=LEFT><FONT SIZE=2></FONT>\r\n</BODY>"));
}

TEST_F(ConvertTest, NothingToReadFails)
{
    // With neither half present the tool exits 1, names the header path with ".tvd" added, and
    // creates no target.
    const ConvertRun run = convert({path("absent"), path("out.htm")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(path("absent.tvd"))) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("out.htm")));
}

TEST_F(ConvertTest, UnwritableTargetFailsAndLeavesNothing)
{
    // A regular file named "file" makes any path below it impossible to create, which also holds
    // when the tests run as root.
    QFile blocker(path("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Both the page route and the pair route must fail with exit 1 and name their target.
    for (const char *target : {"file/out.htm", "file/out.tvd"}) {
        const ConvertRun run = convert({path("page"), path(target)});
        EXPECT_EQ(run.exitCode, 1) << target;
        EXPECT_TRUE(run.err.contains(path(target))) << run.err.toStdString();
    }
}

TEST(ConvertUsage, BadUsageExitsTwoAndHelpExplains)
{
    // No arguments, one, three, and an unknown option are all usage errors that point to --help.
    for (const QStringList &args : {QStringList{}, QStringList{QStringLiteral("a")},
                                    QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
                                    QStringList{QStringLiteral("--verbose"), QStringLiteral("b")}}) {
        const ConvertRun run = convert(args);
        EXPECT_EQ(run.exitCode, 2) << args.join(u' ').toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("--help")));
    }
    // Help goes to standard output with exit 0.
    const ConvertRun help = convert({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains(QStringLiteral("Usage: tolva-convert [--utf-8] [--replace-edited-pictures] SOURCE TARGET")));
    // simplified() collapses line breaks, so the sentence matches however the help text wraps it.
    EXPECT_TRUE(help.out.simplified().contains(QStringLiteral("Use --utf-8 for pages put on today's hosts")));
}

TEST_F(ConvertTest, FullDiskFailsWithTheReasonAndKeepsTheOldFiles)
{
    // A 64k tmpfs makes the disk run out partway through the write.
    SmallTmpfs tmpfs("64k");
    if (!tmpfs.isMounted())
        GTEST_SKIP() << "mounting a tmpfs needs root (the CI machine runs as root)";
    const QString folder = tmpfs.path();
    writeFile(folder + QStringLiteral("/old.tvd"), "old header\r\n");
    writeFile(folder + QStringLiteral("/old.tolva"), "{\\rtf1 old}");
    writeFile(folder + QStringLiteral("/old.htm"), "<HTML>old</HTML>");
    // A page far larger than the tmpfs: a long pair of the editor's own.
    QTextDocument large;
    large.setDefaultFont(editorBase());
    // 60000 characters make a pair far larger than the 64k file system.
    tolva::testing::fillRandomDocument(large, {.characters = 60000, .seed = 5});
    ASSERT_EQ(document::savePair(path("large.tvd"), document::headerBytes(255, QStringLiteral("T")), rtf::write(large)),
              std::nullopt);
    // The folder before the failed writes; each target below must leave it exactly so.
    const QMap<QString, QByteArray> before = folderContents(folder);
    // One pair target and one page target, each over an old file of its own kind.
    for (const char *target : {"/old.tvd", "/old.htm"}) {
        const ConvertRun run = convert({path("large"), folder + QString::fromUtf8(target)});
        EXPECT_EQ(run.exitCode, 1) << target;
        EXPECT_TRUE(run.err.contains(QStringLiteral("cannot write"))) << run.err.toStdString();
        EXPECT_EQ(folderContents(folder), before) << target;
    }
}

// A kill during a pair save, made with strace at each rename and at the removal of the intent
// (the call is not done). The renames are the intent's own, the header's and the rich text's.
// Whoever opens the pair next (here tolva-convert reading it) finds the old pair or the new one,
// never the new header beside the old rich text, and no temporary or intent is left beside it.
TEST_F(ConvertTest, KillAtEachStepOfAPairSaveLeavesTheOldOrTheNewPair)
{
    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    if (strace.isEmpty())
        GTEST_SKIP() << "strace is not installed (scripts/deps.sh installs it)";
    // The tool's own save of the pair gives the bytes of the new pair to expect after a kill.
    ASSERT_EQ(convert({path("page.tvd"), path("expected.tvd")}).exitCode, 0);
    const QByteArray newHeader = readAll(path("expected.tvd"));
    const QByteArray newRichText = readAll(path("expected.tolva"));
    // All three names, so the kill lands whichever rename call the C library uses.
    const QString renames = QStringLiteral("rename,renameat,renameat2");
    const QString unlinks = QStringLiteral("unlink,unlinkat");
    struct Step {
        QString calls;
        int when;
        bool newPair;
    };
    // when is the 1-based count of the traced call that strace fails with EIO before killing the
    // process; newPair is what a reader must then find. A kill at the first rename leaves the old
    // pair, while later renames and the first removal leave the new one.
    for (const Step &step : {Step{renames, 1, false}, Step{renames, 2, true}, Step{renames, 3, true}, Step{unlinks, 1, true}}) {
        const std::string name = (step.calls + QString::number(step.when)).toStdString();
        // The old pair is written again each round, so every kill starts from the same files.
        writeFile(path("copy.tvd"), "old header\r\n");
        writeFile(path("copy.tolva"), "{\\rtf1 old}");
        QProcess process;
        // -f follows child processes, and -o /dev/null drops the trace, so standard error holds
        // only strace's own complaints.
        process.start(strace, {QStringLiteral("-f"), QStringLiteral("-o"), QStringLiteral("/dev/null"), QStringLiteral("-e"),
                               QStringLiteral("trace=") + step.calls, QStringLiteral("-e"),
                               QStringLiteral("inject=%1:error=EIO:signal=KILL:when=%2").arg(step.calls).arg(step.when),
                               QStringLiteral(TOLVA_CONVERT), path("page.tvd"), path("copy.tvd")});
        ASSERT_TRUE(process.waitForFinished(60000));
        const QString err = QString::fromLocal8Bit(process.readAllStandardError());
        // Where ptrace is not allowed, strace says so and the test is skipped rather than failed.
        if (err.contains(QStringLiteral("ptrace")))
            GTEST_SKIP() << "strace cannot trace here: " << err.toStdString();
        EXPECT_NE(process.exitCode(), 0) << name; // killed
        // A hidden ".copy.*" file left over shows that the kill came in the middle of the save.
        EXPECT_FALSE(QDir(dir.path()).entryList({QStringLiteral(".copy.*")}, QDir::Hidden | QDir::Files).isEmpty()) << name;

        // Reading the pair through the tool is what completes or discards the interrupted save.
        const ConvertRun opened = convert({path("copy.tvd"), path("copy.htm")});
        EXPECT_EQ(opened.exitCode, 0) << name << " " << opened.err.toStdString();
        EXPECT_EQ(readAll(path("copy.tvd")), step.newPair ? newHeader : QByteArray("old header\r\n")) << name;
        EXPECT_EQ(readAll(path("copy.tolva")), step.newPair ? newRichText : QByteArray("{\\rtf1 old}")) << name;
        // The "copy.t" filter would also catch a hidden temporary named after either half;
        // afterwards only the two halves may remain, in name order.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Hidden | QDir::Files).filter(QStringLiteral("copy.t")),
                  (QStringList{QStringLiteral("copy.tolva"), QStringLiteral("copy.tvd")}))
            << name;
    }
}

// A save killed between its renames is finished by the next save of the pair too, which then
// writes a whole pair of its own.
TEST_F(ConvertTest, KillBetweenTheRenamesAndTheNextSave)
{
    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    if (strace.isEmpty())
        GTEST_SKIP() << "strace is not installed (scripts/deps.sh installs it)";
    writeFile(path("copy.tvd"), "old header\r\n");
    writeFile(path("copy.tolva"), "{\\rtf1 old}");
    const QString renames = QStringLiteral("rename,renameat,renameat2");
    QProcess process;
    // The kill comes at the third rename, the rich text's, leaving an interrupted save in place.
    process.start(strace, {QStringLiteral("-f"), QStringLiteral("-o"), QStringLiteral("/dev/null"), QStringLiteral("-e"),
                           QStringLiteral("trace=") + renames, QStringLiteral("-e"),
                           QStringLiteral("inject=%1:error=EIO:signal=KILL:when=3").arg(renames), QStringLiteral(TOLVA_CONVERT),
                           path("page.tvd"), path("copy.tvd")});
    ASSERT_TRUE(process.waitForFinished(60000));
    if (QString::fromLocal8Bit(process.readAllStandardError()).contains(QStringLiteral("ptrace")))
        GTEST_SKIP() << "strace cannot trace here";
    // A different pair, whose bytes cannot be mistaken for page's.
    writeFile(path("other.tvd"), " 255 \r\nOther\r\n");
    writeFile(path("other.tolva"), "{\\rtf1 other}");
    // Saving over copy must first finish the interrupted save and then write its own whole pair.
    const ConvertRun again = convert({path("other.tvd"), path("copy.tvd")});
    EXPECT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_EQ(readAll(path("copy.tvd")), QByteArray(" 255 \r\nOther\r\n"));
    EXPECT_TRUE(readAll(path("copy.tolva")).contains("other"));
    // No temporary or intent file may remain next to the two halves.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Hidden | QDir::Files).filter(QStringLiteral("copy")),
              (QStringList{QStringLiteral("copy.tolva"), QStringLiteral("copy.tvd")}));
}

// Neither a FIFO (which would block an ordinary open for ever) nor a device is read.
TEST_F(ConvertTest, FifoOrDeviceSourceFailsAtOnce)
{
    // FIFOs as both halves: opening one for reading normally waits for a writer.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.tvd")).constData(), 0600), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.tolva")).constData(), 0600), 0);
    // Symbolic links to a device as both halves.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path("zero.tvd")));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path("zero.tolva")));
    for (const char *source : {"pipe", "zero"}) {
        const ConvertRun run = convert({path(source), path("out.htm")});
        EXPECT_EQ(run.exitCode, 1) << source;
        // Both are refused with "cannot open" and exit 1, well within the 60-second wait in
        // convert.
        EXPECT_TRUE(run.err.contains(QStringLiteral("cannot open"))) << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(path("out.htm")));
    }
}

// A source that is there but cannot be read is refused whole: exit 1, the reason, and no file
// written, also when the target is the source itself (which would otherwise be replaced by a
// pair without text).
TEST(ConvertRefusal, UnreadableSourceWritesNothing)
{
    // Each fault builds its own folder, so one case cannot disturb another.
    for (const Unreadable fault : {Unreadable::RichTextTooLarge, Unreadable::RichTextIsAFolder,
                                   Unreadable::RichTextNoPermission, Unreadable::HeaderNoPermission}) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(makeUnreadablePair(dir.path(), QStringLiteral("B"), fault)) << nameOf(fault);
        // Mode 0777 lets the other user create files, so any refusal comes from the tool and not
        // from the folder.
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0); // the other user may write
        const QMap<QString, QByteArray> before = folderContents(dir.path());
        const QString source = dir.filePath(QStringLiteral("B.tvd"));
        // The source itself, another pair, and a page as targets.
        for (const QString &target : {source, dir.filePath(QStringLiteral("C.tvd")), dir.filePath(QStringLiteral("C.htm"))}) {
            // For faults that need it, the child runs as another user, because root would read
            // past the permission bits.
            const ConvertRun run = convert({source, target}, needsOtherUser(fault));
            EXPECT_EQ(run.exitCode, 1) << nameOf(fault) << " " << run.err.toStdString();
            // A rich text file that is too large has its own reason; every other fault reads as
            // "cannot open".
            EXPECT_TRUE(run.err.contains(fault == Unreadable::RichTextTooLarge ? QStringLiteral("too large")
                                                                               : QStringLiteral("cannot open")))
                << run.err.toStdString();
            EXPECT_TRUE(run.err.contains(QStringLiteral("nothing was written"))) << run.err.toStdString();
            // Every file in the folder, the source included, must be exactly as it was.
            EXPECT_EQ(folderContents(dir.path()), before) << nameOf(fault) << " " << target.toStdString();
        }
    }
}

} // namespace
