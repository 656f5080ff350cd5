// The strips' formatting commands over a bare surface, with scripted chooser and prompt.
#include "ScriptedDialogs.h"
#include "TestHost.h"
#include "model/CharModel.h"
#include "editor/FormatCommands.h"

#include <QApplication>
#include <QKeyEvent>
#include <QObject>
#include <gtest/gtest.h>

using namespace tolva;
using namespace tolva::testing;

namespace {

class FormatCommands : public ::testing::Test {
protected:
    FormatCommands() { host.box.setText(QStringLiteral("abcdef\r\nghi")); }

    void selectAll() { select(host.box, 0, host.box.Text().length()); }

    TestHost host;
    ScriptedDialogs dialogs;
    ScopedSystemDialogs installed{&dialogs};
};

struct StyleRow {
    FormatCommand command;
    std::optional<bool> (RichTextBox::*read)() const;
    void (RichTextBox::*write)(bool);
    const char *name;
};

const StyleRow styleRows[] = {
    {FormatCommand::Bold, &RichTextBox::SelBold, &RichTextBox::setSelBold, "bold"},
    {FormatCommand::Italic, &RichTextBox::SelItalic, &RichTextBox::setSelItalic, "italic"},
    {FormatCommand::Underline, &RichTextBox::SelUnderline, &RichTextBox::setSelUnderline, "underline"},
    {FormatCommand::StrikeThru, &RichTextBox::SelStrikeThru, &RichTextBox::setSelStrikeThru, "strike"},
};

} // namespace

TEST_F(FormatCommands, ToggleTwiceGivesTheFirstStateBackAndTouchesNothingElse)
{
    for (const StyleRow &row : styleRows) {
        host.box.setText(QStringLiteral("abcdef"));
        select(host.box, 1, 3);
        host.label = QStringLiteral("keep");
        runFormatCommand(host, row.command);
        EXPECT_EQ((host.box.*row.read)(), true) << row.name;
        for (const StyleRow &other : styleRows) {
            if (other.command != row.command) {
                EXPECT_EQ((host.box.*other.read)(), false) << row.name << " changed " << other.name;
            }
        }
        runFormatCommand(host, row.command);
        EXPECT_EQ((host.box.*row.read)(), false) << row.name;
        // Only the selection changed, and the toggle left the size label alone.
        select(host.box, 0, 1);
        EXPECT_EQ((host.box.*row.read)(), false) << row.name;
        EXPECT_EQ(host.label, QStringLiteral("keep"));
    }
}

TEST_F(FormatCommands, ToggleOnAMixedSelectionSwitchesTheStyleOnForAllOfIt)
{
    for (const StyleRow &row : styleRows) {
        host.box.setText(QStringLiteral("abcdef"));
        select(host.box, 0, 2);
        (host.box.*row.write)(true);
        select(host.box, 0, 4);
        ASSERT_FALSE((host.box.*row.read)().has_value()) << row.name;
        runFormatCommand(host, row.command);
        EXPECT_EQ((host.box.*row.read)(), true) << row.name;
        runFormatCommand(host, row.command);
        EXPECT_EQ((host.box.*row.read)(), false) << row.name;
    }
}

TEST_F(FormatCommands, AlignmentWritesLeftZeroCentreTwoRightOne)
{
    struct Row { FormatCommand command; int code; };
    const Row rows[] = {
        {FormatCommand::AlignCenter, AlignCenter}, {FormatCommand::AlignRight, AlignRight},
        {FormatCommand::AlignLeft, AlignLeft}, {FormatCommand::AlignRight, 1}, {FormatCommand::AlignCenter, 2},
    };
    for (const Row &row : rows) {
        // A selection from the first paragraph into the second aligns both.
        select(host.box, 3, 6);
        runFormatCommand(host, row.command);
        for (int position : {0, 10}) {
            select(host.box, position, 0);
            EXPECT_EQ(host.box.SelAlignment(), row.code) << position;
        }
    }
}

TEST_F(FormatCommands, SizeStepAndLabelFollowTheToolbarScale)
{
    struct Row { double points; const char *label; double bigger; double smaller; };
    const Row rows[] = {
        {10, "3", 11, 9}, {9, "2", 10, 8}, {14, "7", 14, 13}, {8, "1", 9, 8}, {20, "13", 14, 19},
        {6, "-1", 7, 8}, {10.5, "3.5", 12, 10}, {11.5, "4.5", 12, 10}, {12.5, "5.5", 14, 12},
    };
    for (const Row &row : rows) {
        for (const auto &[command, expected] : {std::pair{FormatCommand::SizeBigger, row.bigger},
                                               std::pair{FormatCommand::SizeSmaller, row.smaller}}) {
            selectAll();
            host.box.setSelFontSize(row.points);
            RefreshSizeLabel(host);
            EXPECT_EQ(host.label, QString::fromLatin1(row.label)) << row.points;
            runFormatCommand(host, command);
            EXPECT_EQ(host.box.SelFontSize(), expected) << row.points;
            // The step ends with a label refresh: HTML size = points - 7.
            EXPECT_EQ(host.label, QString::number(expected - 7)) << row.points;
        }
    }
}

TEST_F(FormatCommands, SizeStepAtTheCaretSetsTheSizeOfWhatIsTypedNext)
{
    select(host.box, 2, 0);
    runFormatCommand(host, FormatCommand::SizeBigger); // 9 points (the base) -> 10
    EXPECT_EQ(host.label, QStringLiteral("3"));
    host.box.insertPlainText(QStringLiteral("X"));
    select(host.box, 2, 1);
    EXPECT_EQ(host.box.SelFontSize(), 10);
    select(host.box, 3, 1);
    EXPECT_EQ(host.box.SelFontSize(), 9);
}

TEST_F(FormatCommands, SizeStepOnMixedSizesStepsFromTheFirstCharacter)
{
    struct Row { double first, second; FormatCommand command; double expected; const char *label; };
    const Row rows[] = {
        {20, 10, FormatCommand::SizeSmaller, 19, "12"},
        {20, 10, FormatCommand::SizeBigger, 14, "7"},
        {8, 14, FormatCommand::SizeSmaller, 8, "1"},
        {10.5, 9, FormatCommand::SizeBigger, 12, "5"},
    };
    for (const Row &row : rows) {
        setSize(host.box, 0, 2, row.first);
        setSize(host.box, 2, 2, row.second);
        select(host.box, 1, 3);
        ASSERT_FALSE(host.box.SelFontSize().has_value());
        runFormatCommand(host, row.command);
        EXPECT_EQ(host.box.SelFontSize(), row.expected) << row.first << "/" << row.second;
        EXPECT_EQ(host.label, QString::fromLatin1(row.label));
        select(host.box, 0, 1);
        EXPECT_EQ(host.box.SelFontSize(), row.first) << "outside the selection";
    }
}

TEST_F(FormatCommands, MixedSizesLeaveTheLabelAsItWas)
{
    setSize(host.box, 0, 1, 20);
    select(host.box, 0, 3);
    host.label = QStringLiteral("5.5");
    RefreshSizeLabel(host);
    EXPECT_EQ(host.label, QStringLiteral("5.5"));
}

TEST_F(FormatCommands, KeyDownRefreshesFromTheSelectionBeforeTheCaretMoves)
{
    // As the main window wires it: every key-down in the surface refreshes the label.
    QObject::connect(&host.box, &RichTextBox::KeyDown, &host.box, [this] { RefreshSizeLabel(host); });
    setSize(host.box, 0, 1, 20);
    select(host.box, 0, 0); // caret before "a" (20 points), "b" is 9 points
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(&host.box, &right);
    EXPECT_EQ(host.label, QStringLiteral("13")) << "read before the caret moved";
    EXPECT_EQ(host.box.SelStart(), 1);
    QApplication::sendEvent(&host.box, &right);
    EXPECT_EQ(host.label, QStringLiteral("13")) << "caret after \"a\" reads \"a\"";
    QApplication::sendEvent(&host.box, &right);
    EXPECT_EQ(host.label, QStringLiteral("2"));
}

TEST_F(FormatCommands, PageColorOffersTheBackgroundAndAppliesOnlyAConfirmedColour)
{
    host.box.setBackColor(0x00FF00);
    dialogs.colorAnswer = std::nullopt;
    runFormatCommand(host, FormatCommand::PageColor);
    EXPECT_EQ(dialogs.colorCalls, 1);
    EXPECT_EQ(dialogs.colorOffered, 0x00FF00);
    EXPECT_EQ(dialogs.colorOwner, host.dialogOwner());
    EXPECT_EQ(host.box.BackColor(), 0x00FF00) << "cancel changes nothing";

    dialogs.colorAnswer = 0x123456;
    runFormatCommand(host, FormatCommand::PageColor);
    EXPECT_EQ(host.box.BackColor(), 0x123456);
    EXPECT_EQ(dialogs.colorOffered, 0x00FF00);
    runFormatCommand(host, FormatCommand::PageColor);
    EXPECT_EQ(dialogs.colorOffered, 0x123456) << "the chooser opens on the current background";
}

TEST_F(FormatCommands, TitlePromptStoresItsAnswerAsItIs)
{
    struct Row { const char16_t *before; const char16_t *answer; };
    const Row rows[] = {
        {u"", u"私のページ"},
        {u"私のページ", u"私のページ"}, // OK on the unchanged default
        {u"私のページ", u""},           // cancel (or an empty answer) empties the title
        {u"old", u"  spaced  "},
    };
    for (const Row &row : rows) {
        host.title = QString::fromUtf16(row.before);
        dialogs.promptAnswer = QString::fromUtf16(row.answer);
        runFormatCommand(host, FormatCommand::PageTitle);
        EXPECT_EQ(dialogs.promptMessage, QStringLiteral("タイトルを入力して下さい"));
        EXPECT_EQ(dialogs.promptTitle, QStringLiteral("ページタイトル"));
        EXPECT_EQ(dialogs.promptDefault, QString::fromUtf16(row.before));
        EXPECT_EQ(dialogs.promptOwner, host.dialogOwner());
        EXPECT_EQ(host.title, QString::fromUtf16(row.answer));
    }
}
