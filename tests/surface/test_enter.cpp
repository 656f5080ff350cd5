// Enter through real key events: every press makes exactly one paragraph break, whatever the
// paragraph's alignment, its emptiness or where the document came from, and the typing format goes
// on into the new paragraph.
#include "document/Document.h"
#include "editor/RichTextBox.h"
#include "model/CharModel.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <tuple>

using namespace tolva;

namespace {

struct Alignment {
    const char *name;
    std::optional<int> code; // none: no alignment command before Enter
};

struct TypingFormat {
    const char *name;
    bool bold;
    int color;
    double points;
};

struct EnterKey {
    const char *name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

// 4 alignments, 2 formats, 2 sources and 3 keys give 48 cases.
const Alignment kAlignments[] = {
    {"none", std::nullopt}, {"left", AlignLeft}, {"centre", AlignCenter}, {"right", AlignRight}};
// The plain values are what the box shows without format commands (base size 9, not bold, colour
// 0), since the test applies a format only when bold is set.
const TypingFormat kFormats[] = {{"plain", false, 0, 9}, {"boldRed20", true, 255, 20}};
const bool kLoaded[] = {false, true};
// Shift+Return is expected to break the paragraph too, as plain Return does.
const EnterKey kKeys[] = {{"Return", Qt::Key_Return, Qt::NoModifier},
                          {"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier},
                          {"ShiftReturn", Qt::Key_Return, Qt::ShiftModifier}};

// Google Test prints each parameter through these, by its name.
void PrintTo(const Alignment &value, std::ostream *out) { *out << value.name; }
void PrintTo(const TypingFormat &value, std::ostream *out) { *out << value.name; }
void PrintTo(const EnterKey &value, std::ostream *out) { *out << value.name; }

using Case = std::tuple<Alignment, TypingFormat, bool, EnterKey>;

// A document as a file gives it: every paragraph carries an alignment and every mark a full format.
void loadSavedEmptyDocument(RichTextBox &box, const QTemporaryDir &dir)
{
    RichTextBox source;
    // Saving a box whose base size is 9 gives marks in size 9, which the plain case expects after
    // loading.
    source.shownDocument().setBaseFontSize(9);
    const QString path = dir.filePath(QStringLiteral("empty.tolva"));
    // An ASSERT failure here leaves only this helper; the test is already marked failed and goes
    // on.
    ASSERT_TRUE(source.SaveFile(path).succeeded());
    ASSERT_TRUE(box.LoadFile(path).succeeded());
}

class EnterKeyTable : public ::testing::TestWithParam<Case> {};

} // namespace

TEST_P(EnterKeyTable, TwoEntersMakeOneEmptyParagraphInTheSameAlignmentAndFormat)
{
    const auto &[alignment, format, loaded, key] = GetParam();
    QTemporaryDir dir;
    RichTextBox box;
    box.shownDocument().setBaseFontSize(9);
    if (loaded)
        loadSavedEmptyDocument(box, dir);
    // The format is given at the empty caret before "T" is typed, so it becomes the typing format.
    if (format.bold) {
        box.setSelBold(true);
        box.setSelColor(format.color);
        box.setSelFontSize(format.points);
    }
    QTest::keyClicks(&box, QStringLiteral("T"));
    // The alignment command comes after "T", on a paragraph that already holds text.
    if (alignment.code)
        box.setSelAlignment(*alignment.code);
    QTest::keyClick(&box, key.key, key.modifiers);
    QTest::keyClick(&box, key.key, key.modifiers);
    QTest::keyClicks(&box, QStringLiteral("x"));

    ASSERT_EQ(box.Text(), QStringLiteral("T\r\n\r\nx"));
    EXPECT_EQ(box.document()->blockCount(), 3);
    // Positions 0 to 6 with length 1 take in T, both CR LF marks, x and the end, so the breaks and
    // the empty paragraph's mark must carry the same alignment and format as the text.
    for (int position = 0; position <= 6; ++position) {
        SCOPED_TRACE(position);
        box.setSelStart(position);
        box.setSelLength(1);
        // Without an alignment command every paragraph reads as left.
        EXPECT_EQ(box.SelAlignment(), alignment.code.value_or(AlignLeft));
        EXPECT_EQ(box.SelBold(), format.bold);
        EXPECT_EQ(box.SelColor(), format.color);
        EXPECT_EQ(box.SelFontSize(), format.points);
    }
}

// For example "centre_boldRed20_loaded_ShiftReturn".
std::string caseName(const ::testing::TestParamInfo<Case> &param)
{
    const auto &[alignment, format, loaded, key] = param.param;
    return std::string(alignment.name) + "_" + format.name + (loaded ? "_loaded_" : "_fresh_") + key.name;
}

INSTANTIATE_TEST_SUITE_P(Surface, EnterKeyTable,
                         ::testing::Combine(::testing::ValuesIn(kAlignments), ::testing::ValuesIn(kFormats),
                                            ::testing::ValuesIn(kLoaded), ::testing::ValuesIn(kKeys)),
                         caseName);

TEST(SurfaceEnter, EachEnterIsOneUndoStepAndReplacesTheSelection)
{
    RichTextBox box;
    QTest::keyClicks(&box, QStringLiteral("abcd"));
    box.setSelAlignment(AlignCenter);
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClick(&box, Qt::Key_Return);
    ASSERT_EQ(box.Text(), QStringLiteral("abcd\r\n\r\n"));
    // Each Enter is undone on its own.
    box.undo();
    EXPECT_EQ(box.Text(), QStringLiteral("abcd\r\n"));
    box.undo();
    EXPECT_EQ(box.Text(), QStringLiteral("abcd"));

    box.setSelStart(1);
    box.setSelLength(2);
    // Enter over "bc" deletes it and breaks there; position 3 is "d", whose paragraph keeps the
    // centre alignment, and a single undo brings back "abcd" whole.
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(box.Text(), QStringLiteral("a\r\nd"));
    box.setSelStart(3);
    EXPECT_EQ(box.SelAlignment(), AlignCenter);
    box.undo();
    EXPECT_EQ(box.Text(), QStringLiteral("abcd"));
}
