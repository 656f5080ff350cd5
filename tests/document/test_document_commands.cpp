/*
 * Tests of the window's New, Open and Save commands, run against a test host with a rich text box
 * and scripted file dialogs, so no real dialog ever opens. Each test starts from "Hello" with its
 * first two letters bold, the title "Memo" and background 255, in an empty temporary folder.
 * Answers for the file dialogs are queued before a command runs, and the requests and error
 * messages are recorded for the checks afterwards. A parameterised suite then crosses present,
 * missing and malformed halves of a pair, checking both the core open result and what the window
 * shows after Open.
 */
#include "app/DocumentCommands.h"
#include "document/Document.h"

#include "ScriptedDialogs.h"
#include "TestHost.h"
#include "rtf/Rtf.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QFile>
#include <QTemporaryDir>
#include <QTextCursor>
#include <gtest/gtest.h>

#include "TestFiles.h"

using namespace tolva;
using namespace tolva::testing;

namespace {

// Fixture shared by every test here, including the parameterised pair suite that derives from it.
class DocumentCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        host.box.setText(QStringLiteral("Hello"));
        host.box.setSelStart(0);
        // The first two letters are made bold so that a later reopen can show that character
        // formats survived the round trip, not only the text.
        host.box.setSelLength(2);
        host.box.setSelBold(true);
        host.document().setPageTitle(QStringLiteral("Memo"));
        host.document().setBackColor(255);
    }
    QString path(const QString &name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    // Members are built in declaration order and destroyed in reverse, so the scripted dialogs
    // exist before they are installed and outlive the installation.
    ScopedSystemDialogs installed{&dialogs};
    TestHost host;
};

TEST_F(DocumentCommandsTest, SaveAsksWithTheFilterAndWritesThePair)
{
    // An answer without an extension: the saved path gets ".tvd" added, while the caption shows
    // the path without any extension.
    dialogs.fileAnswers.push_back(path(QStringLiteral("index")));
    const QString current = QDir::currentPath();
    SaveDocument(host);
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    const auto &request = dialogs.fileRequests.front();
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.owner, host.dialogOwner());
    // The filter holds the description and the pattern separated by a NUL character, not by the
    // usual parentheses-only form.
    EXPECT_EQ(request.filter, QStringLiteral("Tolva2000Files (*.tvd;*.TVD)") + QChar(u'\0') + QStringLiteral("*.tvd;*.TVD"));
    EXPECT_EQ(request.initialDir, current);
    EXPECT_EQ(host.document().DocPath(), path(QStringLiteral("index.tvd")));
    EXPECT_EQ(host.caption, path(QStringLiteral("index")));
    // The header is the colour, a space, CRLF, then the title and CRLF; a non-negative colour also
    // gets a leading space, so 255 becomes " 255 ".
    EXPECT_EQ(readAll(path(QStringLiteral("index.tvd"))), QByteArray(" 255 \r\nMemo\r\n"));
    QString error;
    // The rich text half must be exactly what rtf::write makes of the box's document at the moment
    // of saving.
    EXPECT_EQ(readAll(path(QStringLiteral("index.tolva"))), rtf::write(*host.box.document()));
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(DocumentCommandsTest, SaveThenOpenBringsTheDocumentBack)
{
    // The upper-case ".TVD" counts as the pair's extension: the path is kept as given and the
    // caption drops it.
    dialogs.fileAnswers.push_back(path(QStringLiteral("page.TVD")));
    SaveDocument(host);
    const QString text = host.box.Text();
    NewDocument(host);
    // The caption is changed by hand so that its check below proves Open set it, not that it
    // survived from the save.
    host.caption = QStringLiteral("other");
    dialogs.fileAnswers.push_back(path(QStringLiteral("page.TVD")));
    OpenDocument(host);
    ASSERT_EQ(dialogs.fileRequests.size(), 2u);
    EXPECT_FALSE(dialogs.fileRequests.back().save);
    EXPECT_TRUE(dialogs.fileRequests.back().defaultExtension.isEmpty());
    EXPECT_EQ(host.document().PageTitle(), QStringLiteral("Memo"));
    EXPECT_EQ(host.document().BackColor(), 255);
    EXPECT_EQ(host.box.Text(), text);
    host.box.setSelStart(0);
    host.box.setSelLength(2);
    // The bold on the first two letters came back through the rich text file.
    EXPECT_EQ(host.box.SelBold(), true);
    EXPECT_EQ(host.document().DocPath(), path(QStringLiteral("page.TVD")));
    EXPECT_EQ(host.caption, path(QStringLiteral("page")));
}

TEST_F(DocumentCommandsTest, CancelChangesNothing)
{
    host.document().setDocPath(QStringLiteral("/old.tvd"));
    // An empty answer is a cancel; both commands are tried in turn with the same expectations.
    for (auto command : {&SaveDocument, &OpenDocument}) {
        dialogs.fileAnswers.push_back(QString());
        command(host);
        EXPECT_EQ(host.document().DocPath(), QStringLiteral("/old.tvd"));
        EXPECT_EQ(host.document().PageTitle(), QStringLiteral("Memo"));
        EXPECT_EQ(host.caption, QStringLiteral("Tolva Beginner"));
        EXPECT_EQ(host.box.Text(), QStringLiteral("Hello"));
        EXPECT_EQ(host.document().BackColor(), 255);
    }
    // Neither cancelled command may leave a file behind.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(DocumentCommandsTest, NewEmptiesEverythingButTheCaption)
{
    host.document().setDocPath(QStringLiteral("/old.tvd"));
    host.caption = QStringLiteral("/old");
    NewDocument(host);
    EXPECT_TRUE(dialogs.fileRequests.empty());
    EXPECT_EQ(host.box.Text(), QString());
    EXPECT_EQ(host.document().PageTitle(), QString());
    EXPECT_EQ(host.document().DocPath(), QString());
    // New resets the background to 16777215, the value saved as a white page below.
    EXPECT_EQ(host.document().BackColor(), 16777215);
    EXPECT_EQ(host.caption, QStringLiteral("/old"));
    // Saved now: a white page with an empty title.
    dialogs.fileAnswers.push_back(path(QStringLiteral("new.tvd")));
    SaveDocument(host);
    // The empty title still gets its own CRLF line, so the header is two lines.
    EXPECT_EQ(readAll(path(QStringLiteral("new.tvd"))), QByteArray(" 16777215 \r\n\r\n"));
    EXPECT_EQ(host.caption, path(QStringLiteral("new")));
}

// sendEvent delivers the key press synchronously, so its effect is visible when this returns; no
// key release is sent.
void press(QWidget &widget, int key, Qt::KeyboardModifiers modifiers = {}, const QString &text = {})
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(&widget, &event);
}

// New clears through the document's own editing: one Ctrl+Z brings text, formats, page colour,
// title and path back, and redo clears them again. Typing after New starts plain.
TEST_F(DocumentCommandsTest, NewIsOneUndoStepAndTypingStartsPlain)
{
    RichTextBox &box = host.box;
    box.setSelStart(0);
    box.setSelLength(5);
    // Alignment 2 is set on the whole text; then, with the caret at the end, bold, colour and size
    // 20 are set as caret formats, which New must not carry into later typing.
    box.setSelAlignment(2);
    box.setSelStart(5);
    box.setSelBold(true);
    box.setSelColor(0x0000FF);
    box.setSelFontSize(20);
    host.document().setDocPath(QStringLiteral("/old.tvd"));
    // Snapshot of the full rich text, so undo can be checked byte for byte.
    const QByteArray before = rtf::write(*box.document());

    NewDocument(host);
    EXPECT_EQ(box.Text(), QString());
    EXPECT_EQ(box.SelBold(), false);
    EXPECT_EQ(box.SelColor(), kBlack);
    EXPECT_EQ(box.SelFontSize(), 9.0);
    EXPECT_EQ(box.SelAlignment(), 0);

    // Ctrl+Z goes through the box's own key handling, so this proves New is a single undo step.
    press(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(rtf::write(*box.document()), before);
    // Title, colour and path come back with the text, so New records them on the same undo stack
    // as the text.
    EXPECT_EQ(host.document().PageTitle(), QStringLiteral("Memo"));
    EXPECT_EQ(host.document().BackColor(), 255);
    EXPECT_EQ(host.document().DocPath(), QStringLiteral("/old.tvd"));

    // Redo is called on the document directly; it must clear the page fields again together with
    // the text.
    box.document()->redo();
    EXPECT_EQ(box.Text(), QString());
    EXPECT_EQ(host.document().PageTitle(), QString());
    EXPECT_EQ(host.document().BackColor(), kWhite);
    EXPECT_EQ(host.document().DocPath(), QString());

    // A typed "x" after New must carry the default plain format: not bold, black, 9 points, the
    // default face.
    press(box, Qt::Key_X, {}, QStringLiteral("x"));
    select(box, 0, 1);
    EXPECT_EQ(box.SelText(), QStringLiteral("x"));
    EXPECT_EQ(box.SelBold(), false);
    EXPECT_EQ(box.SelColor(), kBlack);
    EXPECT_EQ(box.SelFontSize(), 9.0);
    EXPECT_EQ(box.SelFontName(), defaultFaceName());
}

TEST_F(DocumentCommandsTest, MixedCaseExtensionGetsTvdAppended)
{
    // Only an all-lower or all-upper extension counts: "name.Tvd" gets ".tvd" appended, and both
    // halves use the longer name.
    dialogs.fileAnswers.push_back(path(QStringLiteral("name.Tvd")));
    SaveDocument(host);
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("name.Tvd.tvd"))));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("name.Tvd.tolva"))));
    EXPECT_EQ(host.caption, path(QStringLiteral("name.Tvd")));
}

// Opening "page" when only page.tolva exists: empty title, black page, the text loaded.
TEST_F(DocumentCommandsTest, OpenWithoutHeaderGivesBlackPageAndLoadsText)
{
    dialogs.fileAnswers.push_back(path(QStringLiteral("page.tvd")));
    SaveDocument(host);
    // Only page.tolva remains, and New clears the box so the loaded text is visible as coming from
    // the file.
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("page.tvd"))));
    NewDocument(host);
    // Opening by the bare name finds the rich text half; the stored path still gets ".tvd".
    dialogs.fileAnswers.push_back(path(QStringLiteral("page")));
    OpenDocument(host);
    EXPECT_EQ(host.document().PageTitle(), QString());
    EXPECT_EQ(host.document().BackColor(), 0);
    EXPECT_EQ(host.box.Text(), QStringLiteral("Hello"));
    EXPECT_EQ(host.document().DocPath(), path(QStringLiteral("page.tvd")));
    EXPECT_EQ(host.caption, path(QStringLiteral("page")));
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(DocumentCommandsTest, OpenWithoutRichTextKeepsTextAndTakesHeader)
{
    // 4294967296 is one past the largest unsigned 32-bit value, and there is no rich text file for
    // this header.
    writeFile(path(QStringLiteral("h.tvd")), " 4294967296 \r\nOnly header\r\n");
    dialogs.fileAnswers.push_back(path(QStringLiteral("h.tvd")));
    OpenDocument(host);
    EXPECT_EQ(host.document().PageTitle(), QStringLiteral("Only header"));
    EXPECT_EQ(host.document().BackColor(), 255); // too large for 32 bits: left as it was
    // With no rich text half, Open keeps the text the window showed and takes only the header.
    EXPECT_EQ(host.box.Text(), QStringLiteral("Hello"));
    EXPECT_EQ(host.caption, path(QStringLiteral("h")));
}

TEST_F(DocumentCommandsTest, SaveReplacesAnExistingPair)
{
    // An existing pair is replaced whole, whatever its contents were.
    writeFile(path(QStringLiteral("p.tvd")), "old");
    writeFile(path(QStringLiteral("p.tolva")), "old");
    dialogs.fileAnswers.push_back(path(QStringLiteral("p.tvd")));
    SaveDocument(host);
    EXPECT_EQ(readAll(path(QStringLiteral("p.tvd"))), QByteArray(" 255 \r\nMemo\r\n"));
    EXPECT_EQ(readAll(path(QStringLiteral("p.tolva"))), rtf::write(*host.box.document()));
}

TEST_F(DocumentCommandsTest, NegativeColourIsWrittenAndOpensBlack)
{
    host.document().setBackColor(-5);
    dialogs.fileAnswers.push_back(path(QStringLiteral("n.tvd")));
    SaveDocument(host);
    // A negative colour is written without the leading space that non-negative values get.
    EXPECT_EQ(readAll(path(QStringLiteral("n.tvd"))), QByteArray("-5 \r\nMemo\r\n"));
    dialogs.fileAnswers.push_back(path(QStringLiteral("n.tvd")));
    OpenDocument(host);
    // Reading the negative value back gives a black page, 0.
    EXPECT_EQ(host.document().BackColor(), 0);
}

// The folder cannot be written (a regular file stands where it should be; permissions would not
// stop a test run as root): a message names the file, nothing on disk or in the window changes.
TEST_F(DocumentCommandsTest, FailedSaveTellsTheUserAndKeepsEverything)
{
    writeFile(path(QStringLiteral("old.tvd")), "old header");
    writeFile(path(QStringLiteral("old.tolva")), "old rtf");
    // A regular file named "blocker" makes "blocker/doc.tvd" impossible to create, even for root.
    writeFile(path(QStringLiteral("blocker")), "");
    const QString target = path(QStringLiteral("blocker/doc.tvd"));
    host.caption = QStringLiteral("caption");
    dialogs.fileAnswers.push_back(target);
    SaveDocument(host);
    ASSERT_EQ(dialogs.errors.size(), 1);
    // The message shows the target in native separators.
    EXPECT_TRUE(dialogs.errors.first().contains(QDir::toNativeSeparators(target))) << dialogs.errors.first().toStdString();
    EXPECT_TRUE(dialogs.errors.first().contains(QStringLiteral("保存できませんでした")));
    EXPECT_EQ(host.document().DocPath(), target); // set before any file is touched
    EXPECT_EQ(host.caption, QStringLiteral("caption"));
    EXPECT_EQ(host.box.Text(), QStringLiteral("Hello"));
    EXPECT_EQ(host.document().PageTitle(), QStringLiteral("Memo"));
    EXPECT_EQ(readAll(path(QStringLiteral("old.tvd"))), QByteArray("old header"));
    EXPECT_EQ(readAll(path(QStringLiteral("old.tolva"))), QByteArray("old rtf"));
}

// Each half of a pair present, missing or bad. The core reports what it could not read; the
// window's Open applies what it could and keeps what it showed for a missing half, without a
// word. A half that is there but is no RTF refuses the open whole, with a message.
struct PairCase {
    const char *header;   // fixture name, nullptr: no file
    const char *richText; // fixture name, nullptr: no file
    const char *title;
    int backColor;        // what the window shows afterwards (it showed 255 before)
    bool textRead;
    // The reason expected for each half's failure, or nullopt when that half reads without one.
    std::optional<FileFailure::Reason> headerFailure, richTextFailure;
    // A half that exists but is not RTF makes the core refuse the open as a whole.
    bool refused = false;
};

// Combines the fixture's host and dialogs with one table row per test.
class OpenPairTest : public DocumentCommandsTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(OpenPairTest, SkipsWhatIsMissingAndRefusesWhatCannotBeRead)
{
    const PairCase &row = GetParam();
    // Fixtures come from the source tree and are copied under the fixed names page.tvd and
    // page.tolva.
    const QString fixtures = QStringLiteral(TOLVA_SOURCE_DIR "/tests/document/pairs/");
    if (row.header) {
        ASSERT_TRUE(QFile::copy(fixtures + QLatin1String(row.header) + QStringLiteral(".tvd"), path(QStringLiteral("page.tvd"))));
    }
    if (row.richText) {
        ASSERT_TRUE(QFile::copy(fixtures + QLatin1String(row.richText) + QStringLiteral(".tolva"), path(QStringLiteral("page.tolva"))));
    }

    // The core open is checked first, apart from the window.
    const document::Opened opened = document::open(path(QStringLiteral("page.tvd")));
    EXPECT_EQ(opened.headerFailure.failed() ? std::optional(opened.headerFailure->reason) : std::nullopt, row.headerFailure);
    EXPECT_EQ(opened.richTextFailure.failed() ? std::optional(opened.richTextFailure->reason) : std::nullopt, row.richTextFailure);
    if (opened.headerFailure.failed()) {
        EXPECT_EQ(opened.headerFailure->path, path(QStringLiteral("page.tvd")));
    }
    if (opened.richTextFailure.failed()) {
        EXPECT_EQ(opened.richTextFailure->path, path(QStringLiteral("page.tolva")));
    }
    // A document comes back only when the rich text half was read.
    EXPECT_EQ(opened.text != nullptr, row.textRead);
    EXPECT_EQ(opened.refused(), row.refused);

    // The window's Open is given the bare name, as in the other open tests.
    dialogs.fileAnswers.push_back(path(QStringLiteral("page")));
    OpenDocument(host);
    // On refusal nothing changes: the path stays empty because this fixture never set one, and
    // exactly one message is shown.
    if (row.refused) {
        EXPECT_EQ(host.document().PageTitle(), QStringLiteral("Memo"));
        EXPECT_EQ(host.document().BackColor(), 255);
        EXPECT_EQ(host.box.Text(), QStringLiteral("Hello"));
        EXPECT_EQ(host.document().DocPath(), QString());
        EXPECT_EQ(host.caption, QStringLiteral("Tolva Beginner"));
        ASSERT_EQ(dialogs.errors.size(), 1);
        EXPECT_TRUE(dialogs.errors.first().contains(QStringLiteral("リッチテキスト形式ではない")));
        return;
    }
    EXPECT_EQ(host.document().PageTitle(), QString::fromUtf8(row.title));
    EXPECT_EQ(host.document().BackColor(), row.backColor);
    // "Hello bold" is the text of the present fixture; without it the window keeps "Hello".
    EXPECT_EQ(host.box.Text(), row.textRead ? QStringLiteral("Hello bold") : QStringLiteral("Hello"));
    EXPECT_EQ(host.document().DocPath(), path(QStringLiteral("page.tvd")));
    EXPECT_EQ(host.caption, path(QStringLiteral("page")));
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

using Reason = FileFailure::Reason;
// A malformed header reports no failure but yields an empty title and colour 0, as a missing one
// does; a malformed rich text half refuses the open whichever header stands beside it.
INSTANTIATE_TEST_SUITE_P(
    Pairs, OpenPairTest,
    ::testing::Values(PairCase{"present", "present", "Memo", 65280, true, {}, {}},
                      PairCase{"present", nullptr, "Memo", 65280, false, {}, Reason::CannotOpen},
                      PairCase{"present", "bad", "", 0, false, {}, Reason::NotRtf, true},
                      PairCase{nullptr, "present", "", 0, true, Reason::CannotOpen, {}},
                      PairCase{nullptr, nullptr, "", 0, false, Reason::CannotOpen, Reason::CannotOpen},
                      PairCase{nullptr, "bad", "", 0, false, Reason::CannotOpen, Reason::NotRtf, true},
                      PairCase{"bad", "present", "", 0, true, {}, {}},
                      PairCase{"bad", nullptr, "", 0, false, {}, Reason::CannotOpen},
                      PairCase{"bad", "bad", "", 0, false, {}, Reason::NotRtf, true}),
    [](const auto &row) {
        // Gives names such as "HeaderpresentRichTextmissing", with "missing" for a null fixture.
        const auto name = [](const char *fixture) { return std::string(fixture ? fixture : "missing"); };
        return "Header" + name(row.param.header) + "RichText" + name(row.param.richText);
    });

} // namespace
