// The main window's document life: the caption, recovery copies of unsaved work, and a document
// given to the program.
#include "ScriptedDialogs.h"
#include "TestFiles.h"
#include "app/frmMain.h"
#include "app/DocumentCommands.h"
#include "app/frmOpening.h"
#include "document/Document.h"
#include "document/Recovery.h"
#include "editor/RichTextBox.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QWindow>
#include <gtest/gtest.h>

using namespace tolva;
using namespace tolva::testing;

namespace {

// Each test gets a temporary folder for its own documents and scripted system dialogs. The shared
// recovery folder is emptied before and after every test, so each count of recovery headers starts
// at zero.
class MainWindowDocuments : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every path() below resolves inside this folder, so a folder that could not be made would
        // leave the test without a valid place to write.
        ASSERT_TRUE(dir.isValid());
        // Copies left by an earlier test or run would otherwise be counted by recoveryHeaders().
        QDir(document::recoveryFolder()).removeRecursively();
    }
    // Leaves no copies behind to be counted by the next test.
    void TearDown() override { QDir(document::recoveryFolder()).removeRecursively(); }

    QString path(const QString &name) const { return dir.filePath(name); }
    // Counts recovery copies by their .tvd headers alone, sorted by name, so each copy counts
    // once.
    static QStringList recoveryHeaders()
    {
        return QDir(document::recoveryFolder()).entryList({QStringLiteral("*.tvd")}, QDir::Files, QDir::Name);
    }
    // Writes a document with text, a page title and a back colour through document::save. An
    // ASSERT inside this void helper returns only from the helper, and the calling test goes on.
    void savePair(const QString &name, const QString &text, const QString &title)
    {
        document::Document document;
        QTextCursor(&document.text()).insertText(text);
        document.setPageTitle(title);
        // The given-document test reads this value back as BackColor after opening the pair.
        document.setBackColor(65280);
        // save reports failure as an optional error, so nullopt means the pair was written.
        ASSERT_EQ(document::save(path(name), document), std::nullopt);
    }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    // Installs the scripted dialogs for the fixture's lifetime. It is declared after dialogs, so
    // it is built after dialogs and destroyed before them.
    ScopedSystemDialogs installed{&dialogs};
};

// "[*]" is Qt's placeholder for the modified mark in a widget's title. A folder name that contains
// it must still appear literally in the caption the window system receives.
TEST_F(MainWindowDocuments, CaptionShowsTheStemExactlyAsTheWindowSystemSees)
{
    frmMain window;
    window.show();
    // The placeholder appears once, twice in a row, and as the whole folder name.
    for (const QString &folder : {QStringLiteral("draft[*]"), QStringLiteral("a[*][*]b"), QStringLiteral("[*]")}) {
        ASSERT_TRUE(QDir(dir.path()).mkpath(folder));
        const QString stem = path(folder + QStringLiteral("/index"));
        // The save dialog is answered with the stem, without an extension.
        dialogs.fileAnswers.push_back(stem);
        SaveDocument(window);
        ASSERT_TRUE(dialogs.errors.isEmpty());
        // windowHandle()->title() is the caption after Qt has processed the placeholder, whereas
        // windowTitle() would return the raw string.
        EXPECT_EQ(window.windowHandle()->title().toStdString(), stem.toStdString());
    }
}

// Work that was never saved is copied before it is dropped; saved, untouched or empty work is not.
TEST_F(MainWindowDocuments, UnsavedWorkIsCopiedBeforeItIsDropped)
{
    // The window is made on the heap and is not deleted here. After it closes, the posted deferred
    // deletions are delivered before the next window is made.
    auto *window = new frmMain;
    window->show();
    NewDocument(*window);
    // An empty file answer stands for a cancelled open dialog. The document has no text and no
    // title, so nothing is copied.
    dialogs.fileAnswers.push_back(QString());
    OpenDocument(*window);
    EXPECT_TRUE(recoveryHeaders().isEmpty()) << "an empty document";

    // The typed text is unsaved work, but a cancelled Open keeps the document, so nothing is
    // dropped and nothing is copied.
    window->txtMain->insertPlainText(QStringLiteral("typed"));
    dialogs.fileAnswers.push_back(QString());
    OpenDocument(*window);
    EXPECT_TRUE(recoveryHeaders().isEmpty()) << "a cancelled open drops nothing";
    // New drops the typed text, so exactly one copy appears.
    NewDocument(*window);
    ASSERT_EQ(recoveryHeaders().size(), 1);
    const QString copyPath = document::recoveryFolder() + u'/' + recoveryHeaders().first();
    document::Document copy;
    // The copy is read back the same way a file is opened, by handing document::open's result to
    // takeOpened with its path.
    copy.takeOpened(copyPath, document::open(copyPath));
    EXPECT_EQ(copy.text().toPlainText(), QStringLiteral("typed"));

    // The work is saved before New, so New drops nothing unsaved and the count stays at one.
    window->txtMain->insertPlainText(QStringLiteral("saved"));
    dialogs.fileAnswers.push_back(path(QStringLiteral("saved")));
    SaveDocument(*window);
    NewDocument(*window);
    EXPECT_EQ(recoveryHeaders().size(), 1) << "saved work";

    // A change to the title alone counts as unsaved work. Opening other.tvd replaces it and makes
    // the second copy.
    window->document().setPageTitle(QStringLiteral("only a title"));
    savePair(QStringLiteral("other.tvd"), QStringLiteral("other"), QString());
    dialogs.fileAnswers.push_back(path(QStringLiteral("other.tvd")));
    OpenDocument(*window);
    EXPECT_EQ(recoveryHeaders().size(), 2);
    EXPECT_EQ(window->txtMain->Text(), QStringLiteral("other"));

    // The window now holds other.tvd opened and untouched, so the close copies nothing.
    window->close(); // opened and untouched
    EXPECT_EQ(recoveryHeaders().size(), 2);
    // Delivers the deferred deletions posted so far, so none is still pending when the next window
    // starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    frmMain closing;
    closing.show();
    // Closing with unsaved text makes the third copy.
    closing.txtMain->insertPlainText(QStringLiteral("last words"));
    closing.close();
    EXPECT_EQ(recoveryHeaders().size(), 3);
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

// A plain file sits where the recovery folder's parent should be, so no copy can be written. New
// must still replace the text, and it must show no error.
TEST_F(MainWindowDocuments, RecoveryThatCannotBeWrittenStopsNothing)
{
    const QString parent = QFileInfo(document::recoveryFolder()).path();
    QDir(parent).removeRecursively();
    // The grandparent folder is made so that the blocking file can be written.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(parent).path()));
    writeFile(parent, "a file where the folder should be");
    frmMain window;
    window.txtMain->insertPlainText(QStringLiteral("typed"));
    NewDocument(window);
    EXPECT_EQ(window.txtMain->Text(), QString());
    EXPECT_TRUE(dialogs.errors.isEmpty());
    // Removes the blocking file so TearDown and later tests can make the folder.
    QFile::remove(parent);
}

TEST_F(MainWindowDocuments, GivenDocumentOpensAsOpenDoesOrLeavesANewOneAndSaysSo)
{
    savePair(QStringLiteral("page.tvd"), QStringLiteral("given"), QStringLiteral("Memo"));
    {
        frmMain window;
        // The given path has no extension. The .tvd is added, so DocPath ends in page.tvd while
        // the caption shows the stem.
        OpenGivenDocument(window, path(QStringLiteral("page")));
        EXPECT_EQ(window.txtMain->Text(), QStringLiteral("given"));
        EXPECT_EQ(window.document().PageTitle(), QStringLiteral("Memo"));
        EXPECT_EQ(window.document().BackColor(), 65280);
        EXPECT_EQ(window.document().DocPath(), path(QStringLiteral("page.tvd")));
        EXPECT_EQ(window.windowTitle(), path(QStringLiteral("page")));
    }
    // With the header removed, the text still loads from the other file of the pair. The header's
    // settings are not read, so BackColor falls back to kBlack instead of the saved value.
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("page.tvd"))));
    {
        frmMain window; // the header is gone: skipped as Open skips it
        OpenGivenDocument(window, path(QStringLiteral("page.tvd")));
        EXPECT_EQ(window.txtMain->Text(), QStringLiteral("given"));
        EXPECT_EQ(window.document().BackColor(), kBlack);
        EXPECT_EQ(window.windowTitle(), path(QStringLiteral("page")));
    }
    EXPECT_TRUE(dialogs.errors.isEmpty());

    // Neither file exists. One error is shown that names the .tvd path in native separators, and
    // the window stays a new document with the program's default caption.
    frmMain window;
    const QString absent = path(QStringLiteral("absent"));
    OpenGivenDocument(window, absent);
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors.first().contains(QDir::toNativeSeparators(absent + QStringLiteral(".tvd"))));
    EXPECT_TRUE(dialogs.errors.first().contains(QStringLiteral("開けませんでした")));
    EXPECT_EQ(window.txtMain->Text(), QString());
    EXPECT_EQ(window.document().BackColor(), kWhite);
    EXPECT_EQ(window.document().DocPath(), QString());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Tolva Beginner"));
}

TEST_F(MainWindowDocuments, SplashHandsTheGivenDocumentToTheMainWindow)
{
    savePair(QStringLiteral("page.tvd"), QStringLiteral("given"), QStringLiteral("Memo"));
    auto *splash = new frmOpening(path(QStringLiteral("page.tvd")));
    splash->show();
    // The spy is connected after show() and still catches the signal, so the signal is emitted
    // later from the event loop that wait() runs.
    QSignalSpy opened(splash, &frmOpening::mainWindowOpened);
    ASSERT_TRUE(opened.wait(5000));
    // The signal carries the main window as a QWidget*, so it is cast back to frmMain.
    auto *main = qobject_cast<frmMain *>(opened.at(0).at(0).value<QWidget *>());
    ASSERT_NE(main, nullptr);
    // The test polls because the document is opened only after the main window has painted.
    EXPECT_TRUE(QTest::qWaitFor([main] { return main->txtMain->Text() == QStringLiteral("given"); }, 5000))
        << "the document opens once the window has painted";
    EXPECT_EQ(main->document().PageTitle(), QStringLiteral("Memo"));
    main->close();
}

} // namespace

// The splash is given a path that the test expects not to exist. The error must be owned by the
// main window and must come only after that window has received at least one paint.
TEST(StartUpMessage, WaitsForTheMainWindowToBePaintedAndHasItAsOwner)
{
    ScriptedDialogs dialogs;
    ScopedSystemDialogs installed(&dialogs);
    struct PaintCounter : QObject {
        int paints = 0;
        // Returns false so every event, painting included, still reaches the window.
        bool eventFilter(QObject *, QEvent *event) override
        {
            // The comparison adds one for each Paint event.
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } counter;
    QWidget *mainWindow = nullptr;
    // The value stays -1 if the error never comes.
    int paintsBeforeMessage = -1;
    QWidget *owner = nullptr;
    // Records the message's owner and the paint count at the moment the message is raised.
    dialogs.onError = [&](QWidget *given) {
        owner = given;
        paintsBeforeMessage = counter.paints;
    };
    auto *splash = new frmOpening(QDir::temp().filePath(QStringLiteral("absent-document")));
    // The filter is installed as soon as the main window is announced, so its paints are counted
    // from the start.
    QObject::connect(splash, &frmOpening::mainWindowOpened, [&](QWidget *main) {
        mainWindow = main;
        main->installEventFilter(&counter);
    });
    splash->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.errors.isEmpty(); }, 8000));
    EXPECT_EQ(owner, mainWindow);
    EXPECT_GT(paintsBeforeMessage, 0) << "the message came before the window was on the screen";
    mainWindow->removeEventFilter(&counter);
    mainWindow->close();
}
