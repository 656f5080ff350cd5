// The picture button over a bare surface with scripted dialogs: the open dialog and its folder,
// the description prompt, refusals, the size the picture takes, and the picture as one character
// of the text (positions, undo, formatting, alignment, what is typed after it).
#include "TestPictures.h"
#include "ScriptedDialogs.h"
#include "TestHost.h"
#include "app/StripTable.h"
#include "editor/FormatCommands.h"
#include "editor/PictureCommand.h"
#include "model/CharModel.h"
#include "model/Picture.h"
#include "settings/Settings.h"

#include <QDir>
#include <QImageReader>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QAbstractTextDocumentLayout>
#include <QStandardPaths>
#include <QTextLayout>
#include <gtest/gtest.h>

using namespace tolva;
using namespace tolva::testing;

namespace {

// The one character a picture occupies in the text, so expected strings can be built as letters
// around it.
const QString kPicture = QString(QChar::ObjectReplacementCharacter);

// Members are built in declaration order: the folder exists before the host, and installed routes
// the system dialogs to dialogs until the fixture is destroyed.
class PictureCommand : public ::testing::Test {
protected:
    PictureCommand()
    {
        // The tests that insert without moving the caret find the picture at position 1, so the
        // caret starts between "a" and "b" of a 400 x 300 surface.
        showSurface(host.box, QSize(400, 300), QStringLiteral("ab\r\ncd"), 1);
    }

    // Writes the bytes into the temporary folder and hands back the path; a name with a subfolder
    // needs that folder made first, as the photos test does.
    QString file(const QString &name, const QByteArray &bytes) { return writtenFile(folder.filePath(name), bytes); }

    // The button pressed, its dialog answered with path and its prompt with alt.
    void run(const QString &path, const QString &alt)
    {
        // An empty path queues no file answer, which the tests treat as cancelling the open
        // dialog.
        if (!path.isEmpty())
            dialogs.fileAnswers.push_back(path);
        // A null QString here cancels the prompt, while an empty literal is an empty description
        // that is kept.
        dialogs.promptAnswer = alt;
        // Index 2 of the Link strip is the picture button.
        buttonAt(Strip::Link, 2)->run(host);
    }

    QTextDocument &text() { return *host.box.document(); }

    // The picture of the character at a document position.
    std::optional<Picture> pictureAt(int position)
    {
        // charFormat reads the character just before the cursor's position, so selecting position
        // to position + 1 reports the character at position; pictureOf gives nothing for plain
        // text.
        QTextCursor cursor(&text());
        cursor.setPosition(position);
        cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
        return pictureOf(cursor.charFormat());
    }

    QTemporaryDir folder;
    TestHost host;
    ScriptedDialogs dialogs;
    ScopedSystemDialogs installed{&dialogs};
    // A 40 x 30 red PNG, narrow enough to show at its natural size on this surface.
    const QByteArray small = encodedImage(filled(QSize(40, 30), Qt::red), "PNG");
};

TEST_F(PictureCommand, InsertsThePictureAtTheCaretAsOneCharacterAndOneUndoStep)
{
    // Undo steps are compared with the count before the run, since setting up the surface may
    // already have left some.
    const int stepsBefore = text().availableUndoSteps();
    // The padded description checks that the stored alt is trimmed.
    run(file(QStringLiteral("red.png"), small), QStringLiteral("  赤い四角  "));

    // One open request (not a save), owned by the host's window and using the picture filter, then
    // one prompt titled 画像 with an empty default.
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_FALSE(dialogs.fileRequests[0].save);
    EXPECT_EQ(dialogs.fileRequests[0].owner, &host.owner);
    EXPECT_EQ(dialogs.fileRequests[0].filter, pictureFilter());
    EXPECT_EQ(dialogs.promptTitle, QStringLiteral("画像"));
    EXPECT_TRUE(dialogs.promptDefault.isEmpty());
    EXPECT_TRUE(dialogs.errors.isEmpty());

    EXPECT_EQ(host.box.Text(), QStringLiteral("a") + kPicture + QStringLiteral("b\r\ncd"));
    // After "a" (1) and the picture (2).
    EXPECT_EQ(host.box.SelStart(), 2) << "the caret stands after the picture";
    const std::optional<Picture> picture = pictureAt(1);
    ASSERT_TRUE(picture);
    // The kind follows the PNG bytes, which are stored unchanged along with their pixel size.
    EXPECT_EQ(picture->kind, PictureKind::Png);
    EXPECT_EQ(picture->bytes, small);
    EXPECT_EQ(picture->pixels, QSize(40, 30));
    EXPECT_EQ(picture->shown, QSize(40, 30)) << "natural size where it fits";
    EXPECT_EQ(picture->alt, QStringLiteral("赤い四角"));

    // Insertion adds exactly one step; undo removes it and redo brings back an equal Picture.
    EXPECT_EQ(text().availableUndoSteps(), stepsBefore + 1);
    text().undo();
    EXPECT_EQ(host.box.Text(), QStringLiteral("ab\r\ncd"));
    text().redo();
    EXPECT_EQ(pictureAt(1), picture);
}

TEST_F(PictureCommand, ThePictureTakesThePlaceOfTheSelectionInOneStep)
{
    // Four positions from 1 cover "b", CR, LF and "c", since CR and LF each count as a position of
    // Text().
    select(host.box, 1, 4); // "b", CR, LF, "c"
    run(file(QStringLiteral("red.png"), small), QStringLiteral("alt"));
    EXPECT_EQ(host.box.Text(), QStringLiteral("a") + kPicture + QStringLiteral("d"));
    text().undo();
    EXPECT_EQ(host.box.Text(), QStringLiteral("ab\r\ncd"));
}

TEST_F(PictureCommand, GifAndWebpAreKeptAsPng)
{
    // Qt writes no GIF: a green 12 x 8 one as ImageMagick writes it.
    const QByteArray gif("GIF89a\x0c\x00\x08\x00\xf0\x00\x00\x00\xff\x00\x00\x00\x00\x21\xf9\x04\x00\x00\x00\x00"
                         "\x00\x2c\x00\x00\x00\x00\x0c\x00\x08\x00\x00\x02\x08\x84\x8f\xa9\xcb\xed\x0f\x63\x2a\x00\x3b",
                         49);
    std::vector<std::pair<QString, QByteArray>> files{{QStringLiteral("green.gif"), gif}};
    if (QImageReader::supportedImageFormats().contains("webp")) // with qt6-image-formats-plugins
        files.emplace_back(QStringLiteral("green.webp"), encodedImage(filled(QSize(12, 8), Qt::green), "WEBP"));
    // Each file goes into an emptied surface, so its picture is at position 0; stored bytes
    // starting with the PNG signature show a conversion, not a copy.
    for (const auto &[name, bytes] : files) {
        SCOPED_TRACE(name.toStdString());
        host.box.setText(QString());
        // Guards against an encoder that wrote nothing, which would turn the case into a refusal.
        ASSERT_FALSE(bytes.isEmpty());
        run(file(name, bytes), QStringLiteral("green"));
        const std::optional<Picture> picture = pictureAt(0);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->kind, PictureKind::Png);
        EXPECT_TRUE(picture->bytes.startsWith("\x89PNG"));
        EXPECT_EQ(picture->shown, QSize(12, 8));
    }
}

TEST_F(PictureCommand, AnEmptyDescriptionIsTaken)
{
    // An empty but non-null answer still inserts the picture, with an empty alt.
    run(file(QStringLiteral("red.png"), small), QStringLiteral(""));
    ASSERT_TRUE(pictureAt(1));
    EXPECT_TRUE(pictureAt(1)->alt.isEmpty());
}

TEST_F(PictureCommand, CancelAtTheDialogOrThePromptInsertsNothing)
{
    const int stepsBefore = text().availableUndoSteps();
    // The open dialog is asked once but, with no file given, the prompt never is.
    run(QString(), QStringLiteral("never asked"));
    EXPECT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.promptCalls, 0);

    // A null description cancels even after the file was read.
    run(file(QStringLiteral("red.png"), small), QString());
    EXPECT_EQ(dialogs.promptCalls, 1);

    // Neither cancel changes the text or the undo stack, or shows an error.
    EXPECT_EQ(host.box.Text(), QStringLiteral("ab\r\ncd"));
    EXPECT_EQ(text().availableUndoSteps(), stepsBefore);
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(PictureCommand, PicturesThatCannotBeReadOrAreTooLargeAreRefusedWithAMessage)
{
    struct Case { const char *name; QByteArray bytes; PictureRefusal refusal; };
    // The cut-short file keeps its first third, so its header reads but its data does not, which
    // is refused as Damaged rather than Unreadable; the too-wide file states a width one past
    // kMaxPictureSide.
    const Case cases[] = {
        {"notes.txt", "just some text\n", PictureRefusal::Unreadable},
        {"cut-short.png", small.first(small.size() / 3), PictureRefusal::Damaged}, // its header whole
        {"empty.png", QByteArray(), PictureRefusal::Unreadable},
        {"too-wide.png", pngStating(kMaxPictureSide + 1, 10), PictureRefusal::TooLarge},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Reset per case, so each check sees only this run.
        dialogs.errors.clear();
        dialogs.promptCalls = 0;
        run(file(QString::fromLatin1(c.name), c.bytes), QStringLiteral("alt"));
        EXPECT_EQ(dialogs.errors, QStringList{pictureRefusalMessage(c.refusal)});
        EXPECT_EQ(dialogs.promptCalls, 0) << "no description is asked for a refused picture";
        EXPECT_EQ(host.box.Text(), QStringLiteral("ab\r\ncd"));
    }
    dialogs.errors.clear();
    // A path never written is refused as Unreadable, like a file that is not a picture.
    run(folder.filePath(QStringLiteral("gone.png")), QStringLiteral("alt"));
    EXPECT_EQ(dialogs.errors, QStringList{pictureRefusalMessage(PictureRefusal::Unreadable)});
}

TEST_F(PictureCommand, APictureWiderThanTheSurfaceIsShownAtItsWidthInProportion)
{
    // The width a picture may take on this 400-wide surface; the checks only bound it strictly
    // between 300 and 400.
    const int width = host.box.pictureWidth();
    EXPECT_GT(width, 300);
    EXPECT_LT(width, 400);
    run(file(QStringLiteral("wide.png"), encodedImage(filled(QSize(1600, 200), Qt::blue), "PNG")), QStringLiteral("wide"));
    std::optional<Picture> wide = pictureAt(1);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->pixels, QSize(1600, 200)) << "the picture itself is kept whole";
    // Height scales by the same ratio: with a width of 360, 200 × 360 / 1600 = 45.
    EXPECT_EQ(wide->shown, QSize(width, qRound(200.0 * width / 1600)));

    // A tall one brings the vertical scroll bar, and still no horizontal one.
    run(file(QStringLiteral("tall.png"), encodedImage(filled(QSize(900, 3000), Qt::green), "PNG")), QStringLiteral("tall"));
    // The first picture left the caret at 2, so the tall one goes there.
    std::optional<Picture> tall = pictureAt(2);
    ASSERT_TRUE(tall);
    // With a width of 360, 3000 × 360 / 900 = 1200, taller than the 300-high surface, hence the
    // vertical scroll bar.
    EXPECT_EQ(tall->shown, QSize(width, qRound(3000.0 * width / 900)));
    // Gives the layout and scroll bars time to update before their visibility is read.
    QTest::qWait(50);
    EXPECT_TRUE(host.box.verticalScrollBar()->isVisible());
    EXPECT_EQ(host.box.horizontalScrollBar()->maximum(), 0);
}

TEST_F(PictureCommand, TheDialogStartsInPicturesThenWhereTheLastPictureCameFrom)
{
    // Clears the remembered picture folder so the first request has nothing stored.
    SaveSetting(settingsApp(), settingsSection(), pictureFolderKey(), QString());
    // The current directory stands for where the documents are.
    const QString documents = QDir::currentPath();
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // Without a Pictures folder the first request must fall back to the documents folder.
    QDir(pictures).removeRecursively();
    run(QString(), QString());
    ASSERT_TRUE(QDir().mkpath(pictures));
    run(QString(), QString());
    QDir(folder.path()).mkdir(QStringLiteral("photos"));
    const QString photo = file(QStringLiteral("photos/red.png"), small);
    // An accepted picture makes its folder the one offered next.
    run(photo, QStringLiteral("a"));
    run(QString(), QString());
    ASSERT_EQ(dialogs.fileRequests.size(), 4u);
    EXPECT_EQ(dialogs.fileRequests[0].initialDir, documents) << "without a Pictures folder, where the documents are";
    EXPECT_EQ(dialogs.fileRequests[1].initialDir, pictures) << "the first time";
    EXPECT_EQ(dialogs.fileRequests[2].initialDir, pictures);
    EXPECT_EQ(QDir(dialogs.fileRequests[3].initialDir), QDir(folder.filePath(QStringLiteral("photos"))));
    EXPECT_EQ(QDir::currentPath(), documents) << "the document dialogs keep their folder";

    // Once photos is gone the dialog goes back to Pictures.
    QDir(folder.filePath(QStringLiteral("photos"))).removeRecursively();
    run(QString(), QString());
    EXPECT_EQ(dialogs.fileRequests[4].initialDir, pictures) << "a folder that is gone is not offered";
    QDir(pictures).removeRecursively();
}

TEST(PictureFilter, OffersPngJpegGifAndWebpWhereQtReadsIt)
{
    const QString filter = pictureFilter();
    // The filter is a description and a pattern list separated by a NUL, the patterns joined by
    // ';'.
    const QStringList parts = filter.split(QChar(u'\0'));
    ASSERT_EQ(parts.size(), 2);
    EXPECT_TRUE(parts[0].startsWith(QStringLiteral("画像 (")));
    const QStringList patterns = parts[1].split(u';');
    for (const char *pattern : {"*.png", "*.PNG", "*.jpg", "*.jpeg", "*.JPG", "*.gif"})
        EXPECT_TRUE(patterns.contains(QString::fromLatin1(pattern))) << pattern;
    // WebP is offered exactly when Qt can read it.
    EXPECT_EQ(patterns.contains(QStringLiteral("*.webp")), QImageReader::supportedImageFormats().contains("webp"));
}

TEST_F(PictureCommand, ThePictureIsOnePositionOfTheText)
{
    run(file(QStringLiteral("red.png"), small), QStringLiteral("alt"));
    // "a", picture, "b", CR, LF, "c", "d"
    EXPECT_EQ(host.box.Text().size(), 7);
    EXPECT_EQ(host.box.GetLineFromChar(1), 0);
    EXPECT_EQ(host.box.GetLineFromChar(3), 0);
    EXPECT_EQ(host.box.GetLineFromChar(4), 0);
    EXPECT_EQ(host.box.GetLineFromChar(5), 1);
    select(host.box, 1, 1);
    EXPECT_EQ(host.box.SelText(), kPicture);
    EXPECT_EQ(host.box.SelLength(), 1);
    select(host.box, 2, 3);
    EXPECT_EQ(host.box.SelText(), QStringLiteral("b\r\n"));
}

TEST_F(PictureCommand, FormattingASelectionWithAPictureKeepsThePicture)
{
    run(file(QStringLiteral("red.png"), small), QStringLiteral("alt"));
    const Picture before = *pictureAt(1);
    select(host.box, 0, 1);
    RefreshSizeLabel(host);
    const QString textSize = host.label;
    select(host.box, 1, 1);
    // Cleared so a matching label proves the refresh wrote it.
    host.label.clear();
    RefreshSizeLabel(host);
    EXPECT_EQ(host.label, textSize) << "the size label reads the picture as the text around it";
    // "a", the picture and "b"; formatting changes none of the picture's own data, and the Sel*
    // readings stay uniform across it.
    select(host.box, 0, 3);
    host.box.setSelBold(true);
    host.box.setSelColor(0x0000FF);
    host.box.setSelFontSize(20);
    host.box.setSelFontName(QStringLiteral("Serif"));
    EXPECT_EQ(pictureAt(1), before);
    EXPECT_EQ(host.box.SelBold(), true) << "the picture takes the attributes as a character does";
    EXPECT_EQ(host.box.SelColor(), 0x0000FF);
    EXPECT_EQ(host.box.SelFontSize(), 20.0);
    EXPECT_EQ(host.box.Text(), QStringLiteral("a") + kPicture + QStringLiteral("b\r\ncd"));
}

TEST_F(PictureCommand, TextTypedAfterThePictureIsText)
{
    // Caret 2 is after "b", so the picture takes position 2.
    host.box.setSelStart(2);
    run(file(QStringLiteral("red.png"), small), QStringLiteral("alt"));
    // The caret's format after insertion is not a picture, so typed text stays plain.
    EXPECT_FALSE(isPicture(host.box.textCursor().charFormat()));
    QTest::keyClicks(&host.box, QStringLiteral("x"));
    QTest::keyClick(&host.box, Qt::Key_Return);
    QTest::keyClicks(&host.box, QStringLiteral("y"));
    EXPECT_EQ(host.box.Text(), QStringLiteral("ab") + kPicture + QStringLiteral("x\r\ny\r\ncd"));
    const QTextBlock first = text().begin();
    int pictures = 0;
    // Every fragment carries ImageName exactly when it is a picture, no block's format is one, and
    // exactly one picture exists.
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        EXPECT_FALSE(pictureOf(block.charFormat())) << "no paragraph mark is a picture";
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (pictureOf(format))
                ++pictures;
            EXPECT_EQ(format.hasProperty(QTextFormat::ImageName), isPicture(format)) << it.fragment().text().toStdString();
        }
    }
    EXPECT_EQ(pictures, 1);
}

TEST_F(PictureCommand, DeletingThePictureIsOneStepAndUndoBringsItBack)
{
    run(file(QStringLiteral("red.png"), small), QStringLiteral("alt"));
    const Picture inserted = *pictureAt(1);
    // Backspace just after the picture removes it in one step, and so does Delete on the selected
    // picture.
    host.box.setSelStart(2);
    QTest::keyClick(&host.box, Qt::Key_Backspace);
    EXPECT_EQ(host.box.Text(), QStringLiteral("ab\r\ncd"));
    text().undo();
    EXPECT_EQ(pictureAt(1), inserted);
    select(host.box, 1, 1);
    QTest::keyClick(&host.box, Qt::Key_Delete);
    EXPECT_EQ(host.box.Text(), QStringLiteral("ab\r\ncd"));
    text().undo();
    EXPECT_EQ(pictureAt(1), inserted);
}

TEST_F(PictureCommand, AlignmentPlacesThePictureAsItPlacesText)
{
    // An empty surface leaves the picture as the line's only content, at x of cursor 0.
    host.box.setText(QString());
    run(file(QStringLiteral("red.png"), small), QStringLiteral("alt"));
    const auto pictureX = [this] {
        // Forces layout so lineAt returns a laid-out line.
        text().documentLayout()->documentSize(); // lays the text out
        const QTextBlock block = text().begin();
        const QTextLine line = block.layout()->lineAt(0);
        return std::pair{line.cursorToX(0), line.width()};
    };
    EXPECT_NEAR(pictureX().first, 0, 1);
    host.box.setSelAlignment(AlignCenter);
    auto [x, width] = pictureX();
    // Centred: a 360-wide line gives (360 − 40) / 2 = 160.
    EXPECT_NEAR(x, (width - 40) / 2, 1);
    host.box.setSelAlignment(AlignRight);
    std::tie(x, width) = pictureX();
    // Right: the 40-pixel picture ends at the line's width.
    EXPECT_NEAR(x, width - 40, 1);
}

} // namespace
