// tolva-convert run as a process, as a batch job would run it.

#include "document/DocumentFile.h"
#include "document/DocumentPair.h"
#include "model/CharModel.h"
#include "rtf/Rtf.h"
#include "export/PageType.h"

#include "RandomDocument.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>

#include "TestFiles.h"

using namespace tolva;

using namespace tolva::testing;

namespace {

struct ConvertRun {
    int exitCode = -1;
    QString err;
    QString out;
};

ConvertRun convert(const QStringList &args)
{
    QProcess process;
    process.start(QStringLiteral(TOLVA_CONVERT), args);
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardError()), QString::fromLocal8Bit(process.readAllStandardOutput())};
}

QFont editorBase()
{
    QFont font(defaultFaceName());
    font.setPointSizeF(9);
    return font;
}

class ConvertTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QTextDocument document;
        document.setDefaultFont(editorBase());
        tolva::testing::RandomDocumentOptions options;
        options.characters = 3000;
        options.seed = 11;
        tolva::testing::fillRandomDocument(document, options);
        ASSERT_EQ(document::savePair(path("page.tvd"), document::headerBytes(65280, QStringLiteral("日本のページ")),
                                       rtf::write(document)), std::nullopt);
    }
    QString path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }

    // What the editor writes after opening the pair: the same header, the text as read back.
    QByteArray editorPage(const QString &title, int backColor, html::PageType type = html::PageType::ShiftJis) const
    {
        QTextDocument loaded;
        loaded.setDefaultFont(editorBase());
        EXPECT_EQ(rtf::loadFile(path("page.tolva"), &loaded), std::nullopt);
        loaded.setDefaultFont(editorBase());
        const QString target = dir.filePath(QStringLiteral("expected.htm"));
        EXPECT_EQ(html::savePage(type, target, loaded, {editorBase(), backColor, title}), std::nullopt);
        return readAll(target);
    }

    QTemporaryDir dir;
};

TEST_F(ConvertTest, ExportsAsTheEditorDoes)
{
    const ConvertRun run = convert({path("page"), path("out.HTML")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    EXPECT_EQ(readAll(path("out.HTML")), editorPage(QStringLiteral("日本のページ"), 65280));
}

TEST_F(ConvertTest, Utf8FlagExportsTheUtf8Page)
{
    const ConvertRun run = convert({QStringLiteral("--utf-8"), path("page"), path("out")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("out")));
    EXPECT_EQ(readAll(path("out.html")), editorPage(QStringLiteral("日本のページ"), 65280, html::PageType::Utf8));
    // Only before SOURCE, and only for a page.
    for (const QStringList &args : {QStringList{path("page"), QStringLiteral("--utf-8"), path("x.html")},
                                    QStringList{QStringLiteral("--utf-8"), path("page"), path("copy.tvd")}}) {
        const ConvertRun wrong = convert(args);
        EXPECT_EQ(wrong.exitCode, 2) << args.join(u' ').toStdString();
        EXPECT_FALSE(QFile::exists(path("x.html")));
        EXPECT_FALSE(QFile::exists(path("copy.tvd")));
    }
}

TEST_F(ConvertTest, OtherTargetNamesGetHtm)
{
    EXPECT_EQ(convert({path("page.tvd"), path("out.Htm")}).exitCode, 0);
    EXPECT_TRUE(QFile::exists(path("out.Htm.htm")));
    EXPECT_FALSE(QFile::exists(path("out.Htm")));
}

TEST_F(ConvertTest, TvdTargetSavesThePair)
{
    const ConvertRun run = convert({path("page.tvd"), path("copy.TVD")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(readAll(path("copy.TVD")), readAll(path("page.tvd")));
    QTextDocument loaded;
    loaded.setDefaultFont(editorBase());
    ASSERT_EQ(rtf::loadFile(path("page.tolva"), &loaded), std::nullopt);
    loaded.setDefaultFont(editorBase());
    EXPECT_EQ(readAll(path("copy.tolva")), rtf::write(loaded));
}

TEST_F(ConvertTest, MissingHeaderWarnsAndGivesEmptyTitleAndBlackPage)
{
    ASSERT_TRUE(QFile::remove(path("page.tvd")));
    const ConvertRun run = convert({path("page"), path("out.htm")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.err.contains(QStringLiteral("warning"))) << run.err.toStdString();
    EXPECT_EQ(readAll(path("out.htm")), editorPage(QString(), 0));
}

TEST_F(ConvertTest, MissingRichTextWarnsAndExportsAnEmptyPage)
{
    ASSERT_TRUE(QFile::remove(path("page.tolva")));
    const ConvertRun run = convert({path("page"), path("out.htm")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.err.contains(QStringLiteral("warning"))) << run.err.toStdString();
    const QByteArray page = readAll(path("out.htm"));
    EXPECT_TRUE(page.contains("<BODY BGCOLOR=#00FF00>\r\n<BASEFONT SIZE=2>\r\n<DIV ALIGN=LEFT><FONT SIZE=2></FONT>\r\n</BODY>"));
}

TEST_F(ConvertTest, NothingToReadFails)
{
    const ConvertRun run = convert({path("absent"), path("out.htm")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(path("absent.tvd"))) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("out.htm")));
}

TEST_F(ConvertTest, UnwritableTargetFailsAndLeavesNothing)
{
    QFile blocker(path("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    for (const char *target : {"file/out.htm", "file/out.tvd"}) {
        const ConvertRun run = convert({path("page"), path(target)});
        EXPECT_EQ(run.exitCode, 1) << target;
        EXPECT_TRUE(run.err.contains(path(target))) << run.err.toStdString();
    }
}

TEST(ConvertUsage, BadUsageExitsTwoAndHelpExplains)
{
    for (const QStringList &args : {QStringList{}, QStringList{QStringLiteral("a")},
                                    QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
                                    QStringList{QStringLiteral("--verbose"), QStringLiteral("b")}}) {
        const ConvertRun run = convert(args);
        EXPECT_EQ(run.exitCode, 2) << args.join(u' ').toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("--help")));
    }
    const ConvertRun help = convert({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains(QStringLiteral("Usage: tolva-convert [--utf-8] SOURCE TARGET")));
}

} // namespace
