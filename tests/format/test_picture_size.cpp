// 画像のサイズ over a bare surface with scripted prompts: the width answer read as pixels or a
// percentage, the new size and description as one undo step, refusals and cancels that change
// nothing; a click on a picture selects it and a double click asks for its size.
#include "ScriptedDialogs.h"
#include "TestHost.h"
#include "TestPictures.h"
#include "editor/PictureSizeCommand.h"
#include "model/Picture.h"
#include "model/PictureSize.h"

#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace tolva;
using namespace tolva::testing;

namespace {

// On a natural 400 x 300, heights keep the ratio: 12.5% gives 50 × 37.5, rounded to 38; "1" gives
// a 0.75 height that rounds to 1. Units, spaces, letter case and full-width digits are accepted;
// zero, tiny percentages, 20001, pixel decimals, negatives, words, two numbers and a bare % are
// refused.
TEST(PictureSize, TheAnswerIsAWidthInPixelsOrAPercentage)
{
    const QSize natural(400, 300);
    const std::pair<const char *, std::optional<QSize>> rows[] = {
        {"200", QSize(200, 150)},          {" 200px ", QSize(200, 150)},  {"200 PX", QSize(200, 150)},
        {"50%", QSize(200, 150)},          {"12.5%", QSize(50, 38)},      {"150%", QSize(600, 450)},
        {"２００", QSize(200, 150)},        {"５０％", QSize(200, 150)},    {"1", QSize(1, 1)},
        {"0", std::nullopt},               {"0.1%", std::nullopt},         {"20001", std::nullopt},
        {"200.5", std::nullopt},           {"-5", std::nullopt},           {"abc", std::nullopt},
        {"", std::nullopt},                {"200 300", std::nullopt},      {"%", std::nullopt},
    };
    for (const auto &[answer, size] : rows)
        EXPECT_EQ(requestedPictureSize(QString::fromUtf8(answer), natural), size) << answer;
    // A width of 20000 on 100 x 200 would make the height 40000.
    EXPECT_EQ(requestedPictureSize(QStringLiteral("20000"), QSize(100, 200)), std::nullopt) << "too tall";
    // With no natural size every answer is refused.
    EXPECT_EQ(requestedPictureSize(QStringLiteral("10"), QSize()), std::nullopt);
}

class PictureSizeCommand : public ::testing::Test {
protected:
    PictureSizeCommand()
    {
        // "ab" with the caret at 1, so the inserted picture sits at position 1 and original keeps
        // a copy of it.
        showSurface(host.box, QSize(400, 300), QStringLiteral("ab"), 1);
        Picture picture = *pictureFromBytes(encodedImage(filled(QSize(40, 30), Qt::red), "PNG")).picture;
        picture.alt = QStringLiteral("赤");
        QTextCursor cursor = host.box.textCursor();
        insertPicture(cursor, picture);
        original = picture;
    }

    Picture pictureNow()
    {
        QTextCursor cursor(host.box.document());
        cursor.setPosition(1);
        cursor.setPosition(2, QTextCursor::KeepAnchor);
        // Dereferenced without a check, so position 1 must still hold a picture.
        return *pictureOf(cursor.charFormat());
    }

    void selectPicture() { select(host.box, 1, 1); }

    TestHost host;
    ScriptedDialogs dialogs;
    ScopedSystemDialogs installed{&dialogs};
    Picture original;
};

TEST_F(PictureSizeCommand, ANewWidthAndDescriptionAreOneUndoStep)
{
    selectPicture();
    const int steps = host.box.document()->availableUndoSteps();
    // The width prompt defaults to the current shown width and the description prompt to the
    // current alt; 50% of 40 x 30 gives 20 x 15.
    dialogs.promptAnswers = {QStringLiteral("50%"), QStringLiteral("  赤い四角 ")};
    resizeSelectedPicture(host);
    EXPECT_EQ(dialogs.promptDefaults, (QStringList{QStringLiteral("40"), QStringLiteral("赤")}));
    EXPECT_EQ(dialogs.promptTitle, QStringLiteral("画像のサイズ"));
    EXPECT_TRUE(dialogs.errors.isEmpty());
    Picture expected = original;
    expected.shown = QSize(20, 15);
    expected.alt = QStringLiteral("赤い四角");
    EXPECT_EQ(pictureNow(), expected) << "the bytes as given, the new size and description";
    EXPECT_EQ(selectedPicture(host.box), 1) << "still selected";
    EXPECT_EQ(host.box.document()->availableUndoSteps(), steps + 1);
    host.box.document()->undo();
    EXPECT_EQ(pictureNow(), original);
}

TEST_F(PictureSizeCommand, RefusedOrCancelledAnswersChangeNothing)
{
    selectPicture();
    // An unreadable width gives one error whose message includes the percentage form, and the
    // description is not asked.
    dialogs.promptAnswers = {QStringLiteral("大きく")};
    resizeSelectedPicture(host);
    EXPECT_EQ(dialogs.promptCalls, 1) << "no description asked after a refused width";
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors.first().contains(QStringLiteral("50%")));

    // Cancelling at the width, then at the description after a valid width, changes nothing and
    // adds no error.
    dialogs.promptAnswers = {QString()};
    resizeSelectedPicture(host);
    dialogs.promptAnswers = {QStringLiteral("30"), QString()};
    resizeSelectedPicture(host);
    EXPECT_EQ(pictureNow(), original);
    EXPECT_EQ(dialogs.errors.size(), 1);

    // A selection with text and the picture does not count as a selected picture, so no prompt
    // appears.
    select(host.box, 0, 2); // text and the picture: no picture selected
    dialogs.promptCalls = 0;
    resizeSelectedPicture(host);
    EXPECT_EQ(dialogs.promptCalls, 0);
}

TEST_F(PictureSizeCommand, AClickSelectsThePictureAndADoubleClickAsksItsSize)
{
    QTextCursor at(host.box.document());
    at.setPosition(1);
    const QRect start = host.box.cursorRect(at);
    // Twenty pixels right of the caret at 1 and ten above its bottom falls inside the 40 x 30
    // picture; sixty right falls past it.
    const QPoint middle(start.left() + 20, start.bottom() - 10);
    QTest::mouseClick(host.box.viewport(), Qt::LeftButton, {}, middle);
    EXPECT_EQ(selectedPicture(host.box), 1);

    QTest::mouseClick(host.box.viewport(), Qt::LeftButton, {}, QPoint(start.left() + 60, start.bottom() - 10));
    EXPECT_FALSE(selectedPicture(host.box)) << "beside the picture: the caret";

    QSignalSpy asked(&host.box, &RichTextBox::PictureSizeRequested);
    // A double click emits one size request and leaves the picture selected.
    QTest::mouseDClick(host.box.viewport(), Qt::LeftButton, {}, middle);
    EXPECT_EQ(asked.count(), 1);
    EXPECT_EQ(selectedPicture(host.box), 1);
}

} // namespace
