// Pictures through the surface's hands: Ctrl+V of the clipboard's image, a file dropped from the
// file manager, a refusal told once the paste is over, a composition committed after a picture,
// cut and undo; and copy and paste between two documents, which carry the picture in the rich
// text flavour.
#include "TestPictures.h"
#include "ScriptedDialogs.h"
#include "SurfacePaste.h"
#include "TestHost.h"
#include "model/Picture.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QUrl>
#include <gtest/gtest.h>

using namespace tolva;
using namespace tolva::testing;

namespace {

// Raw text shows each picture as this one character.
const QString kPicture = QString(QChar::ObjectReplacementCharacter);

// Each test starts from "ab" with the caret after "a", so pastes land between the two letters.
class SurfacePictures : public ::testing::Test {
protected:
    SurfacePictures()
    {
        showSurface(host.box, QSize(400, 300), QStringLiteral("ab"), 1);
    }

    // Goes through the key press, the way a user would paste, instead of calling paste directly.
    void pasteImage(const QImage &image)
    {
        auto *data = new QMimeData;
        data->setImageData(image);
        pasteWithCtrlV(host.box, data);
    }

    TestHost host;
    // Records the error messages the surface shows; tests expect them to be empty or to contain
    // one exact message.
    ScriptedDialogs dialogs;
    // Declared after dialogs, so it is built after them and removed before them; refusals reach
    // dialogs.errors while the test runs.
    ScopedSystemDialogs installed{&dialogs};
};

TEST_F(SurfacePictures, CtrlVPastesTheClipboardsImageAtTheSurfacesWidth)
{
    pasteImage(filled(QSize(1000, 500), Qt::red));
    EXPECT_EQ(host.box.Text(), QStringLiteral("a") + kPicture + QStringLiteral("b"));
    const std::vector<Picture> pictures = picturesOf(*host.box.document());
    ASSERT_EQ(pictures.size(), 1u);
    const int width = host.box.pictureWidth();
    // The width is clamped to pictureWidth and the height keeps the aspect ratio; with a width of
    // 380 the shown size would be 380 by 190, while the pixels stay 1000 by 500.
    EXPECT_EQ(pictures[0].shown, QSize(width, qRound(500.0 * width / 1000)));
    EXPECT_EQ(pictures[0].pixels, QSize(1000, 500));
    // The caret ends after the picture: "a" at 0 and the picture at 1 put it at 2.
    EXPECT_EQ(host.box.SelStart(), 2);
    EXPECT_TRUE(dialogs.errors.isEmpty());

    // Typed and composed text after it is text.
    QTest::keyClicks(&host.box, QStringLiteral("x"));
    // Moves back between the picture and "x" so the committed text lands right after the picture.
    host.box.setSelStart(2);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("日"));
    QApplication::sendEvent(&host.box, &commit);
    // Neither the typed nor the committed text takes on the picture's format, and the count of
    // pictures stays at one.
    EXPECT_EQ(host.box.Text(), QStringLiteral("a") + kPicture + QStringLiteral("日xb"));
    EXPECT_EQ(picturesOf(*host.box.document()).size(), 1u);
}

TEST_F(SurfacePictures, TextTypedOverASelectedPictureIsText)
{
    pasteImage(filled(QSize(20, 10), Qt::red));
    // Selects only the picture, at position 1.
    select(host.box, 1, 1);
    QTest::keyClick(&host.box, Qt::Key_Return);
    // Return replaces the selected picture with a line break, which Text reports as CR LF.
    EXPECT_EQ(host.box.Text(), QStringLiteral("a\r\nb"));
    host.box.undo();
    select(host.box, 1, 1);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("日本"));
    QApplication::sendEvent(&host.box, &commit);
    EXPECT_EQ(host.box.Text(), QStringLiteral("a日本b"));
    host.box.undo();
    select(host.box, 1, 1);
    QTest::keyClicks(&host.box, QStringLiteral("xy"));
    EXPECT_EQ(host.box.Text(), QStringLiteral("axyb"));
    host.box.undo();
    // Each kind of typing over the picture undoes in one step, just as typing over a character
    // does.
    EXPECT_EQ(host.box.Text(), QStringLiteral("a") + kPicture + QStringLiteral("b")) << "typed over as a character is";
    select(host.box, 1, 1);
    QTest::keyClicks(&host.box, QStringLiteral("x"));
    QTest::keyClick(&host.box, Qt::Key_Return);
    QApplication::sendEvent(&host.box, &commit);
    // No block or fragment may keep the picture's format after text is typed next to it, so none
    // still names an image.
    for (QTextBlock block = host.box.document()->begin(); block.isValid(); block = block.next()) {
        EXPECT_FALSE(isPicture(block.charFormat()));
        for (auto it = block.begin(); !it.atEnd(); ++it)
            EXPECT_FALSE(it.fragment().charFormat().hasProperty(QTextFormat::ImageName)) << it.fragment().text().toStdString();
    }
}

TEST_F(SurfacePictures, APastedPictureBeyondTheLimitsIsRefusedWithTheMessage)
{
    // One pixel past the side limit is enough for a refusal, and the document keeps its text
    // unchanged.
    pasteImage(filled(QSize(kMaxPictureSide + 1, 2), Qt::red));
    EXPECT_EQ(host.box.Text(), QStringLiteral("ab"));
    EXPECT_EQ(dialogs.errors, QStringList{pictureRefusalMessage(PictureRefusal::TooLarge)});
}

TEST_F(SurfacePictures, APictureFileDroppedGoesInWhereItIsDropped)
{
    QTemporaryDir folder;
    const QString file = writtenFile(folder.filePath(QStringLiteral("photo.png")),
                                     encodedImage(filled(QSize(20, 10), Qt::green), "PNG"));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    // The drag offers both the file URL and its text; a picture going in shows that the file is
    // used rather than its path as text.
    data.setText(QUrl::fromLocalFile(file).toString());
    // Dropped on the start of the text.
    const QPoint start = host.box.cursorRect(QTextCursor(host.box.document())).center();
    // The surface has to accept the drag before the drop, as it would in a real drag.
    QDragEnterEvent enter(start, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(host.box.viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(start, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(host.box.viewport(), &drop);
    EXPECT_EQ(host.box.Text(), kPicture + QStringLiteral("ab"));
    ASSERT_EQ(picturesOf(*host.box.document()).size(), 1u);
    // A 20 by 10 image narrower than the surface is shown at its own size.
    EXPECT_EQ(picturesOf(*host.box.document())[0].shown, QSize(20, 10));
}

TEST_F(SurfacePictures, CutAndUndoTakeThePictureAsACharacter)
{
    pasteImage(filled(QSize(20, 10), Qt::red));
    const std::vector<Picture> pasted = picturesOf(*host.box.document());
    select(host.box, 1, 1);
    host.box.cut();
    EXPECT_EQ(host.box.Text(), QStringLiteral("ab"));
    host.box.undo();
    EXPECT_EQ(host.box.Text(), QStringLiteral("a") + kPicture + QStringLiteral("b"));
    EXPECT_EQ(picturesOf(*host.box.document()), pasted);
    host.box.undo();
    // A second undo removes the whole paste at once.
    EXPECT_EQ(host.box.Text(), QStringLiteral("ab")) << "the paste was one step";
}

// The picture travels in the copy's rich text flavour, which the other document reads.
TEST_F(SurfacePictures, CopyAndPasteBetweenTwoDocumentsKeepThePicture)
{
    Picture picture = *pictureFromBytes(encodedImage(filled(QSize(30, 20), Qt::blue), "JPEG")).picture;
    picture.alt = QStringLiteral("青い四角");
    // The description and shown size differ from a fresh picture's, so the equality further down
    // shows that both travel with the copy.
    picture.shown = QSize(60, 40);
    QTextCursor cursor = host.box.textCursor();
    insertPicture(cursor, picture);
    // Selects a, the picture and b.
    select(host.box, 0, 3);
    host.box.copy();

    TestHost other;
    other.box.setText(QStringLiteral("xy"));
    other.box.setSelStart(1);
    other.box.paste();
    EXPECT_EQ(other.box.Text(), QStringLiteral("xa") + kPicture + QStringLiteral("by"));
    EXPECT_EQ(picturesOf(*other.box.document()), std::vector<Picture>{picture});

    // Cut from the second and pasted back into the first.
    select(other.box, 2, 1);
    other.box.cut();
    EXPECT_EQ(other.box.Text(), QStringLiteral("xaby"));
    // Clears the first box so the picture that comes back can only have come from the clipboard.
    host.box.setText(QString());
    host.box.paste();
    EXPECT_EQ(picturesOf(*host.box.document()), std::vector<Picture>{picture});
}

} // namespace
