#include "app/DocumentCommands.h"

#include "ScriptedDialogs.h"
#include "rtf/Rtf.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextCursor>
#include <gtest/gtest.h>

#include "TestFiles.h"

using namespace tolva;
using namespace tolva::testing;

namespace {

class DocumentCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        host.box.setText(QStringLiteral("Hello"));
        host.box.setSelStart(0);
        host.box.setSelLength(2);
        host.box.setSelBold(true);
        host.title = QStringLiteral("Memo");
        host.box.setBackColor(255);
    }
    QString path(const QString &name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    ScopedSystemDialogs installed{&dialogs};
    SurfaceHost host;
};

TEST_F(DocumentCommandsTest, SaveAsksWithTheFilterAndWritesThePair)
{
    dialogs.answers.push_back(path(QStringLiteral("index")));
    const QString current = QDir::currentPath();
    SaveDocument(host);
    ASSERT_EQ(dialogs.requests.size(), 1u);
    const auto &request = dialogs.requests.front();
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.owner, &host.box);
    EXPECT_EQ(request.filter, QStringLiteral("Tolva2000Files (*.tvd;*.TVD)") + QChar(u'\0') + QStringLiteral("*.tvd;*.TVD"));
    EXPECT_EQ(request.initialDir, current);
    EXPECT_EQ(host.path, path(QStringLiteral("index.tvd")));
    EXPECT_EQ(host.caption, path(QStringLiteral("index")));
    EXPECT_EQ(readAll(path(QStringLiteral("index.tvd"))), QByteArray(" 255 \r\nMemo\r\n"));
    QString error;
    EXPECT_EQ(readAll(path(QStringLiteral("index.tolva"))), rtf::write(*host.box.document()));
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(DocumentCommandsTest, SaveThenOpenBringsTheDocumentBack)
{
    dialogs.answers.push_back(path(QStringLiteral("page.TVD")));
    SaveDocument(host);
    const QString text = host.box.Text();
    NewDocument(host);
    host.caption = QStringLiteral("other");
    dialogs.answers.push_back(path(QStringLiteral("page.TVD")));
    OpenDocument(host);
    ASSERT_EQ(dialogs.requests.size(), 2u);
    EXPECT_FALSE(dialogs.requests.back().save);
    EXPECT_TRUE(dialogs.requests.back().defaultExtension.isEmpty());
    EXPECT_EQ(host.title, QStringLiteral("Memo"));
    EXPECT_EQ(host.box.BackColor(), 255);
    EXPECT_EQ(host.box.Text(), text);
    host.box.setSelStart(0);
    host.box.setSelLength(2);
    EXPECT_EQ(host.box.SelBold(), true);
    EXPECT_EQ(host.path, path(QStringLiteral("page.TVD")));
    EXPECT_EQ(host.caption, path(QStringLiteral("page")));
}

TEST_F(DocumentCommandsTest, CancelChangesNothing)
{
    host.path = QStringLiteral("/old.tvd");
    for (auto command : {&SaveDocument, &OpenDocument}) {
        dialogs.answers.push_back(QString());
        command(host);
        EXPECT_EQ(host.path, QStringLiteral("/old.tvd"));
        EXPECT_EQ(host.title, QStringLiteral("Memo"));
        EXPECT_EQ(host.caption, QStringLiteral("Tolva Beginner"));
        EXPECT_EQ(host.box.Text(), QStringLiteral("Hello"));
        EXPECT_EQ(host.box.BackColor(), 255);
    }
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(DocumentCommandsTest, NewEmptiesEverythingButTheCaption)
{
    host.path = QStringLiteral("/old.tvd");
    host.caption = QStringLiteral("/old");
    NewDocument(host);
    EXPECT_TRUE(dialogs.requests.empty());
    EXPECT_EQ(host.box.Text(), QString());
    EXPECT_EQ(host.title, QString());
    EXPECT_EQ(host.path, QString());
    EXPECT_EQ(host.box.BackColor(), 16777215);
    EXPECT_EQ(host.caption, QStringLiteral("/old"));
    // Saved now: a white page with an empty title.
    dialogs.answers.push_back(path(QStringLiteral("new.tvd")));
    SaveDocument(host);
    EXPECT_EQ(readAll(path(QStringLiteral("new.tvd"))), QByteArray(" 16777215 \r\n\r\n"));
    EXPECT_EQ(host.caption, path(QStringLiteral("new")));
}

TEST_F(DocumentCommandsTest, MixedCaseExtensionGetsTvdAppended)
{
    dialogs.answers.push_back(path(QStringLiteral("name.Tvd")));
    SaveDocument(host);
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("name.Tvd.tvd"))));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("name.Tvd.tolva"))));
    EXPECT_EQ(host.caption, path(QStringLiteral("name.Tvd")));
}

// Opening "page" when only page.tolva exists: empty title, black page, the text loaded.
TEST_F(DocumentCommandsTest, OpenWithoutHeaderGivesBlackPageAndLoadsText)
{
    dialogs.answers.push_back(path(QStringLiteral("page.tvd")));
    SaveDocument(host);
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("page.tvd"))));
    NewDocument(host);
    dialogs.answers.push_back(path(QStringLiteral("page")));
    OpenDocument(host);
    EXPECT_EQ(host.title, QString());
    EXPECT_EQ(host.box.BackColor(), 0);
    EXPECT_EQ(host.box.Text(), QStringLiteral("Hello"));
    EXPECT_EQ(host.path, path(QStringLiteral("page.tvd")));
    EXPECT_EQ(host.caption, path(QStringLiteral("page")));
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(DocumentCommandsTest, OpenWithoutRichTextKeepsTextAndTakesHeader)
{
    writeFile(path(QStringLiteral("h.tvd")), " 4294967296 \r\nOnly header\r\n");
    dialogs.answers.push_back(path(QStringLiteral("h.tvd")));
    OpenDocument(host);
    EXPECT_EQ(host.title, QStringLiteral("Only header"));
    EXPECT_EQ(host.box.BackColor(), 255); // too large for 32 bits: left as it was
    EXPECT_EQ(host.box.Text(), QStringLiteral("Hello"));
    EXPECT_EQ(host.caption, path(QStringLiteral("h")));
}

TEST_F(DocumentCommandsTest, SaveReplacesAnExistingPair)
{
    writeFile(path(QStringLiteral("p.tvd")), "old");
    writeFile(path(QStringLiteral("p.tolva")), "old");
    dialogs.answers.push_back(path(QStringLiteral("p.tvd")));
    SaveDocument(host);
    EXPECT_EQ(readAll(path(QStringLiteral("p.tvd"))), QByteArray(" 255 \r\nMemo\r\n"));
    EXPECT_EQ(readAll(path(QStringLiteral("p.tolva"))), rtf::write(*host.box.document()));
}

TEST_F(DocumentCommandsTest, NegativeColourIsWrittenAndOpensBlack)
{
    host.box.setBackColor(-5);
    dialogs.answers.push_back(path(QStringLiteral("n.tvd")));
    SaveDocument(host);
    EXPECT_EQ(readAll(path(QStringLiteral("n.tvd"))), QByteArray("-5 \r\nMemo\r\n"));
    dialogs.answers.push_back(path(QStringLiteral("n.tvd")));
    OpenDocument(host);
    EXPECT_EQ(host.box.BackColor(), 0);
}

// The folder cannot be written (a regular file stands where it should be; permissions would not
// stop a test run as root): a message names the file, nothing on disk or in the window changes.
TEST_F(DocumentCommandsTest, FailedSaveTellsTheUserAndKeepsEverything)
{
    writeFile(path(QStringLiteral("old.tvd")), "old header");
    writeFile(path(QStringLiteral("old.tolva")), "old rtf");
    writeFile(path(QStringLiteral("blocker")), "");
    const QString target = path(QStringLiteral("blocker/doc.tvd"));
    host.caption = QStringLiteral("caption");
    dialogs.answers.push_back(target);
    SaveDocument(host);
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors.first().contains(QDir::toNativeSeparators(target))) << dialogs.errors.first().toStdString();
    EXPECT_TRUE(dialogs.errors.first().contains(QStringLiteral("保存できませんでした")));
    EXPECT_EQ(host.path, target); // set before any file is touched
    EXPECT_EQ(host.caption, QStringLiteral("caption"));
    EXPECT_EQ(host.box.Text(), QStringLiteral("Hello"));
    EXPECT_EQ(host.title, QStringLiteral("Memo"));
    EXPECT_EQ(readAll(path(QStringLiteral("old.tvd"))), QByteArray("old header"));
    EXPECT_EQ(readAll(path(QStringLiteral("old.tolva"))), QByteArray("old rtf"));
}

} // namespace
