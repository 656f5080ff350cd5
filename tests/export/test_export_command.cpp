/*
 * Drives the HTML export command end to end through a TestHost with scripted dialogs. Each test
 * queues file answers (an empty answer is a cancel), file-type indices and yes/no replies, then
 * calls ExportHtml. It then checks the recorded requests, errors, questions, status line, the
 * files in a temporary folder and the box's selection. The fixture gives every test the same text,
 * title and selection, and clears the remembered page type, so the dialog offers the UTF-8 page
 * first unless a test calls rememberShiftJisPage. RichTextBoxSurface lets the reference walk step
 * through the box's own selection members, so the fast exporter can be checked against it.
 */
#include "app/ExportCommand.h"
#include "export/HtmlPage.h"
#include "export/PageType.h"
#include "settings/Settings.h"

#include "FullDisk.h"
#include "PictureDocument.h"
#include "RandomDocument.h"
#include "ReferenceWalk.h"
#include "ScriptedDialogs.h"
#include "TestHost.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "TestFiles.h"

using namespace tolva;
using namespace tolva::testing;

namespace {

// The real surface, walked through its own members as the original program walks it.
class RichTextBoxSurface {
public:
    // Holds a reference, so the box must outlive the surface; select() moves the box's real
    // selection, not a copy.
    explicit RichTextBoxSurface(RichTextBox &box) : m_box(box) {}
    QString text() const { return m_box.Text(); }
    // Sets the start and then the length, the same pair that referenceBody passes to select() for
    // each piece.
    void select(int start, int length)
    {
        m_box.setSelStart(start);
        m_box.setSelLength(length);
    }
    QString selectedText() const { return m_box.SelText(); }
    // The line is taken from the selection's start, so the zero-length selection at the end
    // position still reports the last line.
    int lineOfSelection() const { return m_box.GetLineFromChar(m_box.SelStart()); }
    int alignment() const { return m_box.SelAlignment().value(); }
    // Gathers the box's seven selection attributes into a CharAttributes, the same shape
    // DocumentTextSurface::attributes() returns, so referenceBody runs unchanged on either
    // surface.
    CharAttributes attributes() const
    {
        CharAttributes a;
        a.bold = m_box.SelBold().value();
        a.italic = m_box.SelItalic().value();
        a.underline = m_box.SelUnderline().value();
        a.strike = m_box.SelStrikeThru().value();
        a.color = m_box.SelColor().value();
        a.size = m_box.SelFontSize().value();
        a.face = m_box.SelFontName().value();
        return a;
    }

private:
    RichTextBox &m_box;
};

class ExportCommandTest : public ::testing::Test {
protected:
    // The text Hi CR LF ok is six positions long. The selection from 1 for 2 lets tests tell a
    // kept selection from one moved to the end at 6. The empty type setting makes the dialog offer
    // the UTF-8 page first.
    void SetUp() override
    {
        host.document().setPageTitle(QStringLiteral("Memo"));
        host.box.setText(QStringLiteral("Hi\r\nok"));
        host.box.setSelStart(1);
        host.box.setSelLength(2);
        SaveSetting(settingsApp(), settingsSection(), htmlTypeKey(), QString()); // nothing chosen yet
    }
    // A user who chose the Shift_JIS page once: the dialog offers it first.
    static void rememberShiftJisPage()
    {
        SaveSetting(settingsApp(), settingsSection(), htmlTypeKey(), html::pageTypeName(html::PageType::ShiftJis));
    }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    // Members are built in declaration order and destroyed in reverse, so the scripted dialogs
    // exist before they are installed and are uninstalled before they go away.
    ScopedSystemDialogs installed{&dialogs};
    TestHost host;
};

TEST_F(ExportCommandTest, CancelWritesNothingAndKeepsTheSelection)
{
    // An empty file answer cancels. The one request must still be a save dialog that offers the
    // UTF-8 filter in the current folder.
    dialogs.fileAnswers.push_back(QString());
    ExportHtml(host);
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_TRUE(dialogs.fileRequests.front().save);
    EXPECT_EQ(dialogs.fileRequests.front().filter, html::pageFilter(html::PageType::Utf8));
    EXPECT_EQ(dialogs.fileRequests.front().initialDir, QDir::currentPath());
    EXPECT_EQ(host.box.SelStart(), 1);
    EXPECT_EQ(host.box.SelLength(), 2);
    // A cancel leaves the temporary folder empty and the status line blank.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_EQ(host.status, QString());
}

TEST_F(ExportCommandTest, WritesThePageAndLeavesTheSelectionAtTheEnd)
{
    // The answer has no ending, so the page is written as page.htm, the ending that htmlTargetPath
    // adds.
    dialogs.fileAnswers.push_back(dir.filePath(QStringLiteral("page")));
    rememberShiftJisPage();
    ExportHtml(host);
    const QByteArray page = readAll(dir.filePath(QStringLiteral("page.htm")));
    // Base font after start-up: 9 points, so every character carries its own size.
    EXPECT_TRUE(page.contains("<TITLE>\r\nMemo\r\n</TITLE>"));
    // A 9-point character maps to 9 - 10 + 3 = 2, hence SIZE=2 even on the first letter; the back
    // colour is white.
    EXPECT_TRUE(page.contains("<BODY BGCOLOR=#FFFFFF>\r\n<BASEFONT SIZE=2>\r\n<DIV ALIGN=LEFT><FONT SIZE=2>H</FONT>"));
    // After the walk the selection rests at the end: six positions for H, i, CR, LF, o and k, with
    // nothing selected.
    EXPECT_EQ(host.box.SelStart(), 6);
    EXPECT_EQ(host.box.SelLength(), 0);
    EXPECT_TRUE(dialogs.errors.isEmpty());
    EXPECT_EQ(host.status, QStringLiteral("page.htm を書き出しました。"));
}

TEST_F(ExportCommandTest, PicturesGoBesideThePageInTheFolderNamedAfterIt)
{
    QTextCursor cursor(host.box.document());
    cursor.movePosition(QTextCursor::End);
    // A 6 by 4 green PNG is appended at the end; its width and height reappear in the IMG tag.
    const Picture picture = pngPicture({6, 4}, Qt::green, QStringLiteral("葉"));
    insertPicture(cursor, picture);
    dialogs.fileAnswers.push_back(dir.filePath(QStringLiteral("my page")));
    rememberShiftJisPage();
    ExportHtml(host);
    EXPECT_TRUE(dialogs.errors.isEmpty());
    // The blank in the page's name appears as %20 in the image path, while the folder on disk
    // keeps the blank.
    EXPECT_TRUE(readAll(dir.filePath(QStringLiteral("my page.htm")))
                    .contains("<IMG SRC=\"my%20page_files/image1.png\" WIDTH=6 HEIGHT=4 ALT=\"\x97\x74\">"));
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("my page_files/image1.png"))), picture.bytes);
    EXPECT_EQ(host.box.SelStart(), 7) << "the picture is one position";
    EXPECT_EQ(host.status, QStringLiteral("my page.htm と my page_files フォルダを書き出しました。公開するときは両方をアップロードしてください。"));
    // exportedMessage names only the last part of each path it is given.
    EXPECT_EQ(exportedMessage(QStringLiteral("/site/index.html"), QStringLiteral("/site/index_files")),
              QStringLiteral("index.html と index_files フォルダを書き出しました。公開するときは両方をアップロードしてください。"));
}

TEST_F(ExportCommandTest, AFolderOfTheUsersByThatNameStopsAPageWithPictures)
{
    // A folder of that name that holds a file the export never wrote makes it stop. The result is
    // one error naming the folder, no page, and the user's file left as it was.
    QDir().mkpath(dir.filePath(QStringLiteral("page_files")));
    writeFile(dir.filePath(QStringLiteral("page_files/notes.txt")), "mine");
    QTextCursor cursor(host.box.document());
    insertPicture(cursor, pngPicture());
    dialogs.fileAnswers.push_back(dir.filePath(QStringLiteral("page.htm")));
    ExportHtml(host);
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors.first().contains(QDir::toNativeSeparators(dir.filePath(QStringLiteral("page_files")))));
    EXPECT_TRUE(dialogs.errors.first().contains(QStringLiteral("HTMLファイルを作成できませんでした")));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("page.htm"))));
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("page_files/notes.txt"))), "mine");
    EXPECT_EQ(host.status, QString()) << "nothing was written";
}

// A picture the user changed in the folder since the last export: the question names it; no
// leaves every file as it was, yes writes the page with the document's pictures (in the folder's
// second name, which the status line names).
TEST_F(ExportCommandTest, PicturesChangedSinceTheLastExportAreReplacedOnlyAfterAYes)
{
    QTextCursor cursor(host.box.document());
    insertPicture(cursor, pngPicture());
    const QString page = dir.filePath(QStringLiteral("page.htm"));
    rememberShiftJisPage();
    dialogs.fileAnswers.push_back(page);
    ExportHtml(host);
    ASSERT_TRUE(dialogs.errors.isEmpty());
    // Overwriting the exported picture stands for a user's edit; before is the snapshot that the
    // refused run must leave unchanged.
    writeFile(dir.filePath(QStringLiteral("page_files/image1.png")), "retouched");
    const auto before = folderContents(dir.path());

    // The no run goes first, so the folder is still retouched when the yes run asks again.
    // questions accumulates across runs, hence 1 and then 2.
    for (const bool yes : {false, true}) {
        dialogs.yesNoAnswer = yes;
        dialogs.fileAnswers.push_back(page);
        ExportHtml(host);
        ASSERT_EQ(dialogs.questions.size(), yes ? 2 : 1);
        EXPECT_TRUE(dialogs.questions.last().contains(QDir::toNativeSeparators(QStringLiteral("page_files/image1.png"))));
        EXPECT_TRUE(dialogs.questions.last().contains(QStringLiteral("置き換えますか")));
        EXPECT_TRUE(dialogs.errors.isEmpty());
        if (!yes) {
            EXPECT_EQ(folderContents(dir.path()), before);
            EXPECT_EQ(host.status, QStringLiteral("書き出しをやめました。ファイルは変更していません。"));
        }
    }
    // After the yes, the document's picture bytes are in page_files2 and page_files no longer
    // exists.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("page_files"))));
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("page_files2/image1.png"))), pngPicture().bytes);
    EXPECT_EQ(host.status, QStringLiteral("page.htm と page_files2 フォルダを書き出しました。公開するときは両方をアップロードしてください。"));
}

TEST_F(ExportCommandTest, PageThatCannotBeWrittenTellsTheUser)
{
    // A plain file named file stands where the path needs a folder, so file/page.html cannot be
    // created.
    QFile blocker(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString target = dir.filePath(QStringLiteral("file/page.html"));
    dialogs.fileAnswers.push_back(target);
    ExportHtml(host);
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors.first().contains(QDir::toNativeSeparators(target)));
    EXPECT_TRUE(dialogs.errors.first().contains(QStringLiteral("HTMLファイルを作成できませんでした")));
    // Even when writing fails, the selection ends at position 6.
    EXPECT_EQ(host.box.SelStart(), 6);
}

// The fast export against the walk through the real surface's members, on seeded documents.
TEST_F(ExportCommandTest, EqualsTheWalkThroughTheSurface)
{
    // Six seeds, each refilling the cleared box with 300 characters at about 4 per run and 25 per
    // paragraph.
    for (quint32 seed = 1; seed <= 6; ++seed) {
        host.box.setText(QString());
        RandomDocumentOptions options;
        options.characters = 300;
        options.charactersPerRun = 4;
        options.charactersPerParagraph = 25;
        options.seed = seed;
        fillRandomDocument(*host.box.document(), options);
        // The settings come from the box's own font, back colour and title, and the walk compares
        // faces with that font's family, so both sides share one base.
        html::PageSettings settings{host.box.Font(), host.document().BackColor(), host.document().PageTitle()};
        const QString fast = html::htmlPage(*host.box.document(), settings);
        RichTextBoxSurface surface(host.box);
        // pageAround inserts the title as given, which matches the fast page here because the
        // title Memo holds no < or &.
        ASSERT_EQ(fast, pageAround(settings.title, settings.backColor, referenceBody(surface, host.box.Font().family())))
            << "seed " << seed;
    }
}

// The type chosen in the dialog is written, remembered, and offered first the next time.
TEST_F(ExportCommandTest, TheChosenPageTypeIsRememberedAndOfferedFirst)
{
    // Reads the filter of the latest request, which is the type the dialog offered first on that
    // run.
    const auto lastRequest = [this] { return dialogs.fileRequests.back().filter; };
    dialogs.fileAnswers.push_back(dir.filePath(QStringLiteral("first")));
    ExportHtml(host);
    EXPECT_EQ(lastRequest(), html::pageFilter(html::PageType::Utf8)) << "the UTF-8 page first when nothing was chosen";
    EXPECT_TRUE(readAll(dir.filePath(QStringLiteral("first.html"))).startsWith("<!DOCTYPE html>\r\n"));

    struct Step {
        int filterIndex;
        html::PageType offered;
        const char *file;
        const char *pageStart;
    };
    // Each step picks a filter index: 1 takes the second pair, 0 keeps the type offered. It checks
    // what was offered before the choice and how the written page starts. What one step chooses is
    // what the next step sees offered.
    const Step steps[] = {
        {1, html::PageType::Utf8, "sjis.htm", "<HTML>\r\n"},                // the second pair: Shift_JIS
        {0, html::PageType::ShiftJis, "again.htm", "<HTML>\r\n"},           // now first, and kept
        {1, html::PageType::ShiftJis, "back.html", "<!DOCTYPE html>\r\n"},  // the UTF-8 page again
        {0, html::PageType::Utf8, "last.html", "<!DOCTYPE html>\r\n"},
    };
    for (const Step &step : steps) {
        const QString name = QString::fromLatin1(step.file);
        // The ending is cut off the answer, so the chosen type alone decides between .htm for
        // Shift_JIS and .html for UTF-8.
        dialogs.fileAnswers.push_back(dir.filePath(name.section(u'.', 0, 0)));
        dialogs.fileTypeAnswers.push_back(step.filterIndex);
        ExportHtml(host);
        EXPECT_EQ(lastRequest(), html::pageFilter(step.offered)) << step.file;
        const QByteArray page = readAll(dir.filePath(name));
        EXPECT_TRUE(page.startsWith(step.pageStart)) << step.file << ": " << page.left(40).toStdString();
    }
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(ExportCommandTest, CancelKeepsTheRememberedType)
{
    // Index 1 chooses the Shift_JIS page. The two cancels after it must not reset the remembered
    // type, so the third request still offers Shift_JIS.
    dialogs.fileAnswers.push_back(dir.filePath(QStringLiteral("page")));
    dialogs.fileTypeAnswers.push_back(1);
    ExportHtml(host);
    dialogs.fileAnswers.push_back(QString());
    ExportHtml(host);
    dialogs.fileAnswers.push_back(QString());
    ExportHtml(host);
    ASSERT_EQ(dialogs.fileRequests.size(), 3u);
    EXPECT_EQ(dialogs.fileRequests.back().filter, html::pageFilter(html::PageType::ShiftJis));
}

} // namespace
