// The strips' formatting buttons over a bare surface, with scripted chooser and prompt.
#include "ScriptedDialogs.h"
#include "TestHost.h"
#include "TestPictures.h"
#include "document/Document.h"
#include "editor/PictureCommand.h"
#include "model/PageIcon.h"
#include "model/CharModel.h"
#include "app/StripTable.h"
#include "editor/FormatCommands.h"

#include <QApplication>
#include <QKeyEvent>
#include <QObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tolva;
using namespace tolva::testing;

namespace {

// Names one toolbar button by its strip and its place on that strip, so a test can press it the
// way a click would.
struct Button {
    Strip strip;
    int index;
};
// The four style toggles hold the first four places of the font strip; their order here is the
// order the rows below press them in.
constexpr Button bold{Strip::Font, 0}, italic{Strip::Font, 1}, underline{Strip::Font, 2}, strike{Strip::Font, 3};
constexpr Button pageColor{Strip::Page, 0}, pageTitle{Strip::Page, 1};
constexpr Button bigger{Strip::FontSize, 0}, smaller{Strip::FontSize, 1};
constexpr Button alignLeft{Strip::Div, 0}, centre{Strip::Div, 1}, alignRight{Strip::Div, 2};

// What a press on the button runs.
void press(EditorHost &host, Button button)
{
    // Runs the command stored at that place with this host. No dialog or widget event is involved,
    // so a test sees only what the command itself does to the host and its surface.
    buttonAt(button.strip, button.index)->run(host);
}

// Each test gets a new host whose surface holds two paragraphs. The surface's positions count the
// line break as two characters, as Text() does.
class FormatCommands : public ::testing::Test {
protected:
    FormatCommands() { host.box.setText(QStringLiteral("abcdef\r\nghi")); }

    // Selects the whole of Text(), line break included, so every character of both paragraphs is
    // covered.
    void selectAll() { select(host.box, 0, host.box.Text().length()); }

    TestHost host;
    ScriptedDialogs dialogs;
    // Declared after dialogs, so it is built after the object it points to and destroyed before
    // it.
    ScopedSystemDialogs installed{&dialogs};
};

// One style toggle: its button, and the surface's read and write for that style, so one loop can
// check all four.
struct StyleRow {
    Button button;
    // The read returns a value only when the whole selection agrees; an empty optional means the
    // selection is mixed.
    std::optional<bool> (RichTextBox::*read)() const;
    void (RichTextBox::*write)(bool);
    const char *name;
};

const StyleRow styleRows[] = {
    {bold, &RichTextBox::SelBold, &RichTextBox::setSelBold, "bold"},
    {italic, &RichTextBox::SelItalic, &RichTextBox::setSelItalic, "italic"},
    {underline, &RichTextBox::SelUnderline, &RichTextBox::setSelUnderline, "underline"},
    {strike, &RichTextBox::SelStrikeThru, &RichTextBox::setSelStrikeThru, "strike"},
};

} // namespace

// Each row starts from fresh text and selects "bcd" before toggling.
TEST_F(FormatCommands, ToggleTwiceGivesTheFirstStateBackAndTouchesNothingElse)
{
    for (const StyleRow &row : styleRows) {
        host.box.setText(QStringLiteral("abcdef"));
        select(host.box, 1, 3);
        host.label = QStringLiteral("keep");
        press(host, row.button);
        EXPECT_EQ((host.box.*row.read)(), true) << row.name;
        // Turning one style on must leave the other three off on the same selection.
        for (const StyleRow &other : styleRows) {
            if (&other != &row) {
                EXPECT_EQ((host.box.*other.read)(), false) << row.name << " changed " << other.name;
            }
        }
        press(host, row.button);
        EXPECT_EQ((host.box.*row.read)(), false) << row.name;
        // Only the selection changed, and the toggle left the size label alone.
        select(host.box, 0, 1);
        EXPECT_EQ((host.box.*row.read)(), false) << row.name;
        // The label was set by hand to a value no refresh would produce, so any refresh by the
        // toggle would show up here.
        EXPECT_EQ(host.label, QStringLiteral("keep"));
    }
}

TEST_F(FormatCommands, ToggleOnAMixedSelectionSwitchesTheStyleOnForAllOfIt)
{
    for (const StyleRow &row : styleRows) {
        host.box.setText(QStringLiteral("abcdef"));
        // Styles "ab" only, so the wider selection "abcd" below is half styled and reads as empty.
        select(host.box, 0, 2);
        (host.box.*row.write)(true);
        select(host.box, 0, 4);
        ASSERT_FALSE((host.box.*row.read)().has_value()) << row.name;
        // From mixed, the first press turns the style on for the whole selection; it is not
        // treated as a switch back to off.
        press(host, row.button);
        EXPECT_EQ((host.box.*row.read)(), true) << row.name;
        press(host, row.button);
        EXPECT_EQ((host.box.*row.read)(), false) << row.name;
    }
}

TEST_F(FormatCommands, AlignmentWritesLeftZeroCentreTwoRightOne)
{
    struct Row { Button button; int code; };
    // The first three rows press the buttons and compare with the named constants. The last two
    // repeat right and centre against bare numbers, 1 and 2, to pin down the values that are
    // stored.
    const Row rows[] = {
        {centre, AlignCenter}, {alignRight, AlignRight},
        {alignLeft, AlignLeft}, {alignRight, 1}, {centre, 2},
    };
    for (const Row &row : rows) {
        // A selection from the first paragraph into the second aligns both.
        select(host.box, 3, 6);
        press(host, row.button);
        // Position 0 lies in the first paragraph and position 10 in the second.
        for (int position : {0, 10}) {
            select(host.box, position, 0);
            EXPECT_EQ(host.box.SelAlignment(), row.code) << position;
        }
    }
}

TEST_F(FormatCommands, SizeStepAndLabelFollowTheToolbarScale)
{
    struct Row { double points; const char *label; double bigger; double smaller; };
    // The label shows points minus 7, so 10 points shows "3". Bigger stops at 14 and smaller at 8,
    // each only on its own side: 20 goes down to 19, and 6 goes up to 7. Fractional sizes are
    // rounded half to even before the step. For 10.5, 3.5 becomes 4, so bigger gives 5 (12 points)
    // and smaller gives 3 (10 points).
    const Row rows[] = {
        {10, "3", 11, 9}, {9, "2", 10, 8}, {14, "7", 14, 13}, {8, "1", 9, 8}, {20, "13", 14, 19},
        {6, "-1", 7, 8}, {10.5, "3.5", 12, 10}, {11.5, "4.5", 12, 10}, {12.5, "5.5", 14, 12},
    };
    for (const Row &row : rows) {
        // Each row is checked once for each direction, starting from the same size both times.
        for (const auto &[button, expected] : {std::pair{bigger, row.bigger},
                                               std::pair{smaller, row.smaller}}) {
            selectAll();
            host.box.setSelFontSize(row.points);
            // Refreshes the label before the press, so the first check tests the refresh alone and
            // the later one tests the step's own refresh.
            RefreshSizeLabel(host);
            EXPECT_EQ(host.label, QString::fromLatin1(row.label)) << row.points;
            press(host, button);
            EXPECT_EQ(host.box.SelFontSize(), expected) << row.points;
            // The step ends with a label refresh: HTML size = points - 7.
            EXPECT_EQ(host.label, QString::number(expected - 7)) << row.points;
        }
    }
}

TEST_F(FormatCommands, SizeStepAtTheCaretSetsTheSizeOfWhatIsTypedNext)
{
    // A caret with no selection at offset 2, between "b" and "c".
    select(host.box, 2, 0);
    // With no size set anywhere, the text is at the base size of 9 points.
    press(host, bigger); // 9 points (the base) -> 10
    EXPECT_EQ(host.label, QStringLiteral("3"));
    // The inserted "X" takes the size the step set at the caret.
    host.box.insertPlainText(QStringLiteral("X"));
    select(host.box, 2, 1);
    EXPECT_EQ(host.box.SelFontSize(), 10);
    select(host.box, 3, 1);
    // "c", now at offset 3, keeps the base size, so the step changed only what is typed next.
    EXPECT_EQ(host.box.SelFontSize(), 9);
}

TEST_F(FormatCommands, SizeStepOnMixedSizesStepsFromTheFirstCharacter)
{
    struct Row { double first, second; Button button; double expected; const char *label; };
    // Only the first selected character's size counts. With "b" at 20 and the rest at 10, smaller
    // gives 19 ("12") and bigger gives 14 ("7"). With 8 first, smaller stays at 8 ("1"). With 10.5
    // first, bigger gives 12 ("5").
    const Row rows[] = {
        {20, 10, smaller, 19, "12"},
        {20, 10, bigger, 14, "7"},
        {8, 14, smaller, 8, "1"},
        {10.5, 9, bigger, 12, "5"},
    };
    for (const Row &row : rows) {
        // Each row overwrites both pairs of sizes, so no row depends on the row before it.
        setSize(host.box, 0, 2, row.first);
        setSize(host.box, 2, 2, row.second);
        // The selection "bcd" starts in the first pair and ends in the second, so its size reads
        // as mixed.
        select(host.box, 1, 3);
        ASSERT_FALSE(host.box.SelFontSize().has_value());
        press(host, row.button);
        EXPECT_EQ(host.box.SelFontSize(), row.expected) << row.first << "/" << row.second;
        EXPECT_EQ(host.label, QString::fromLatin1(row.label));
        select(host.box, 0, 1);
        // "a" lies before the selection and keeps the row's first size.
        EXPECT_EQ(host.box.SelFontSize(), row.first) << "outside the selection";
    }
}

TEST_F(FormatCommands, MixedSizesLeaveTheLabelAsItWas)
{
    // Only "a" is 20 points; "b" and "c" stay at the base size, so the three-character selection
    // has no single size.
    setSize(host.box, 0, 1, 20);
    select(host.box, 0, 3);
    // A value set by hand, so any rewrite by the refresh would show.
    host.label = QStringLiteral("5.5");
    RefreshSizeLabel(host);
    EXPECT_EQ(host.label, QStringLiteral("5.5"));
}

TEST_F(FormatCommands, KeyDownRefreshesFromTheSelectionBeforeTheCaretMoves)
{
    // As the main window wires it: every key-down in the surface refreshes the label.
    QObject::connect(&host.box, &RichTextBox::KeyDown, &host.box, [this] { RefreshSizeLabel(host); });
    setSize(host.box, 0, 1, 20);
    // "a" is 20 points, so reading it gives 20 - 7 = 13. "b" is at the base 9 points, which gives
    // "2".
    select(host.box, 0, 0); // caret before "a" (20 points), "b" is 9 points
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(&host.box, &right);
    // The handler runs on key-down and reads the selection at offset 0 before the arrow moves it
    // to 1.
    EXPECT_EQ(host.label, QStringLiteral("13")) << "read before the caret moved";
    EXPECT_EQ(host.box.SelStart(), 1);
    QApplication::sendEvent(&host.box, &right);
    EXPECT_EQ(host.label, QStringLiteral("13")) << "caret after \"a\" reads \"a\"";
    QApplication::sendEvent(&host.box, &right);
    // The third key-down reads at offset 2, after "b", which gives "2".
    EXPECT_EQ(host.label, QStringLiteral("2"));
}

TEST_F(FormatCommands, PageColorOffersTheBackgroundAndAppliesOnlyAConfirmedColour)
{
    // Sets the background first so the check can see the chooser being offered this value.
    host.document().setBackColor(0x00FF00);
    // With no answer scripted, the chooser reports cancel.
    dialogs.colorAnswer = std::nullopt;
    press(host, pageColor);
    EXPECT_EQ(dialogs.colorCalls, 1);
    EXPECT_EQ(dialogs.colorOffered, 0x00FF00);
    EXPECT_EQ(dialogs.colorOwner, host.dialogOwner());
    EXPECT_EQ(host.document().BackColor(), 0x00FF00) << "cancel changes nothing";

    dialogs.colorAnswer = 0x123456;
    press(host, pageColor);
    EXPECT_EQ(host.document().BackColor(), 0x123456);
    // The second press offered the old background and only then applied the answer.
    EXPECT_EQ(dialogs.colorOffered, 0x00FF00);
    press(host, pageColor);
    EXPECT_EQ(dialogs.colorOffered, 0x123456) << "the chooser opens on the current background";
}

TEST_F(FormatCommands, TitlePromptStoresItsAnswerAsItIs)
{
    struct Row { const char16_t *before; const char16_t *answer; };
    // The answer is stored exactly as given. An empty answer empties the title, and the spaces
    // around "spaced" are kept.
    const Row rows[] = {
        {u"", u"私のページ"},
        {u"私のページ", u"私のページ"}, // OK on the unchanged default
        {u"私のページ", u""},           // cancel (or an empty answer) empties the title
        {u"old", u"  spaced  "},
    };
    for (const Row &row : rows) {
        host.document().setPageTitle(QString::fromUtf16(row.before));
        dialogs.promptAnswer = QString::fromUtf16(row.answer);
        press(host, pageTitle);
        EXPECT_EQ(dialogs.promptMessage, QStringLiteral("タイトルを入力して下さい"));
        EXPECT_EQ(dialogs.promptTitle, QStringLiteral("ページタイトル"));
        // The prompt opens on the title held before the press.
        EXPECT_EQ(dialogs.promptDefault, QString::fromUtf16(row.before));
        EXPECT_EQ(dialogs.promptOwner, host.dialogOwner());
        EXPECT_EQ(host.document().PageTitle(), QString::fromUtf16(row.answer));
    }
}

// The prompt's description and icon: the icon is made from the picture chosen, a file that is no
// picture is refused with a message while the rest is taken, and cancel leaves both alone.
TEST_F(FormatCommands, TitlePromptKeepsDescriptionAndIcon)
{
    QTemporaryDir folder;
    // 200 by 100 pixels, so the icon made from it must keep a 2:1 shape.
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString picture = writtenFile(folder.filePath(QStringLiteral("icon.png")), encodedImage(image, "PNG"));
    const QString notPicture = writtenFile(folder.filePath(QStringLiteral("icon.txt")), QByteArray("text"));
    document::Document &document = host.document();

    // The description's spaces at both ends and its line break go in; the check below expects them
    // trimmed and the break turned into one space.
    PageDetails answer{QStringLiteral("私のページ"), QStringLiteral(" 山の\n写真 ")};
    answer.icon = PageDetails::Icon::FromFile;
    answer.iconFile = picture;
    dialogs.pageDetailsAnswer = answer;
    press(host, pageTitle);
    ASSERT_EQ(dialogs.pageDetailsAsked.size(), 1u);
    // The first time, the document has no icon yet.
    EXPECT_FALSE(dialogs.pageDetailsAsked[0].hasIcon);
    EXPECT_EQ(dialogs.pageDetailsAsked[0].iconFilter, pictureFilter());
    EXPECT_EQ(document.PageTitle(), QStringLiteral("私のページ"));
    EXPECT_EQ(document.Extras().description, QStringLiteral("山の 写真"));
    ASSERT_TRUE(isPageIconAddress(document.Extras().icon));
    // The icon is an address with the picture's bytes in base64 after its first comma; they decode
    // to a 64 by 32 image.
    EXPECT_EQ(QImage::fromData(QByteArray::fromBase64(document.Extras().icon.section(u',', 1).toLatin1())).size(),
              QSize(64, 32));
    // Kept so the later steps can show the icon is left unchanged.
    const QString icon = document.Extras().icon;

    answer.iconFile = notPicture;
    answer.description = QStringLiteral("新しい説明");
    dialogs.pageDetailsAnswer = answer;
    press(host, pageTitle);
    // Now the document has an icon, and the dialog is told so.
    EXPECT_TRUE(dialogs.pageDetailsAsked.back().hasIcon);
    EXPECT_EQ(dialogs.errors.size(), 1);
    EXPECT_EQ(document.Extras().icon, icon) << "the icon stays";
    EXPECT_EQ(document.Extras().description, QStringLiteral("新しい説明")) << "the rest is taken";

    // With no page details scripted, the title comes from promptText, which answers with a null
    // string.
    dialogs.pageDetailsAnswer.reset(); // the title through promptText, which cancels
    dialogs.promptAnswer = QString();
    press(host, pageTitle);
    // The title is emptied, while the description and the icon are left as they were.
    EXPECT_EQ(document.PageTitle(), QString());
    EXPECT_EQ(document.Extras().description, QStringLiteral("新しい説明"));
    EXPECT_EQ(document.Extras().icon, icon);

    answer.icon = PageDetails::Icon::Remove;
    dialogs.pageDetailsAnswer = answer;
    press(host, pageTitle);
    EXPECT_TRUE(document.Extras().icon.isEmpty());
    // The removal is undone as a single step: the icon comes back, and the title emptied before it
    // stays empty.
    host.box.undo();
    EXPECT_EQ(document.Extras().icon, icon) << "one undo step";
    EXPECT_EQ(document.PageTitle(), QString());
}

// Page colour and title are undo steps of the surface, in order with its edits: Ctrl+Z takes
// them back (a cancelled title prompt's empty title too), Ctrl+Shift+Z and Ctrl+Y give them again, and
// the surface shows the colour each time.
TEST_F(FormatCommands, PageColourAndTitleComeBackWithTheSurfacesUndo)
{
    // Sends a Z key press with the given modifiers straight to the surface, as the keyboard would.
    const auto key = [this](Qt::KeyboardModifiers modifiers) {
        QKeyEvent event(QEvent::KeyPress, Qt::Key_Z, modifiers);
        QApplication::sendEvent(&host.box, &event);
    };
    // True when the surface's base palette colour equals the given colour value.
    const auto shown = [this](int colour) { return host.box.palette().color(QPalette::Base) == colorFromValue(colour); };
    document::Document &document = host.document();
    // Set directly, so this title is not an undo step; the cancelled prompt below is.
    document.setPageTitle(QStringLiteral("Memo"));
    dialogs.colorAnswer = 0x123456;
    press(host, pageColor);
    EXPECT_TRUE(shown(0x123456));
    dialogs.promptAnswer = QString(); // cancel
    press(host, pageTitle);
    ASSERT_EQ(document.PageTitle(), QString());

    // Undo goes in reverse order: first the title, then the colour.
    key(Qt::ControlModifier);
    EXPECT_EQ(document.PageTitle(), QStringLiteral("Memo"));
    EXPECT_EQ(document.BackColor(), 0x123456);
    key(Qt::ControlModifier);
    // The background before the colour was set is white.
    EXPECT_EQ(document.BackColor(), kWhite);
    EXPECT_TRUE(shown(kWhite));
    EXPECT_EQ(document.PageTitle(), QStringLiteral("Memo"));
    // The text is unchanged, so the two undo steps held only the page changes.
    EXPECT_EQ(host.box.Text(), QStringLiteral("abcdef\r\nghi"));

    // Redo goes in the first order: colour, then the emptied title.
    key(Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(document.BackColor(), 0x123456);
    EXPECT_TRUE(shown(0x123456));
    key(Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(document.PageTitle(), QString());

    // Ctrl+Y redoes as Ctrl+Shift+Z does.
    key(Qt::ControlModifier);
    key(Qt::ControlModifier);
    ASSERT_EQ(document.BackColor(), kWhite);
    QKeyEvent redo(QEvent::KeyPress, Qt::Key_Y, Qt::ControlModifier);
    QApplication::sendEvent(&host.box, &redo);
    // One Ctrl+Y redoes only the colour; the title stays as it was restored.
    EXPECT_EQ(document.BackColor(), 0x123456);
    EXPECT_TRUE(shown(0x123456));
    EXPECT_EQ(document.PageTitle(), QStringLiteral("Memo"));
}
