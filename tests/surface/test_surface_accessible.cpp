// The surface as a screen reader reads it: its accessible text keeps the document's offsets (those
// the caret events report), reads a picture as its description, and carries each character's
// formatting and link as attributes.
#include "TestPictures.h"
#include "editor/RichTextBox.h"
#include "model/CharModel.h"
#include "model/Picture.h"

#include <QAccessible>
#include <QTextCursor>
#include <gtest/gtest.h>

using namespace tolva;
using tolva::testing::filled;

namespace {

// The document's raw text holds this one character in place of each picture, so raw-text
// expectations build their strings from it.
const QString kPicture = QString(QChar::ObjectReplacementCharacter);

// "ab" + a flower picture + "c", a paragraph break, "d" + a picture without a description.
struct ReadSurface {
    // Owns the document; both interface pointers below are taken from it and are read only while
    // it lives.
    RichTextBox box;
    QAccessibleInterface *surface = nullptr;
    QAccessibleTextInterface *text = nullptr;

    // Builds the text at these document offsets: a 0, b 1, flower 2, c 3, paragraph break 4, d 5,
    // second picture 6, so the character count is 7.
    ReadSurface()
    {
        QTextCursor cursor(box.document());
        cursor.insertText(QStringLiteral("ab"));
        Picture flower = *pictureFromImage(filled(QSize(4, 4), Qt::red)).picture;
        // Only the flower gets a description; the second picture is left without one so the
        // accessible text has to supply a fallback.
        flower.alt = QStringLiteral("赤い花");
        insertPicture(cursor, flower);
        cursor.insertText(QStringLiteral("c"));
        cursor.insertBlock();
        cursor.insertText(QStringLiteral("d"));
        insertPicture(cursor, *pictureFromImage(filled(QSize(4, 4), Qt::blue)).picture);
        // Gives the box a real size before any layout-dependent query, such as lines, rectangles
        // or points, is asked of it.
        box.resize(400, 200);
        surface = QAccessible::queryAccessibleInterface(&box);
        text = surface->textInterface();
    }
};

// Shortens textAtOffset calls; start and end receive the bounds, in document offsets, of the unit
// that was found.
QString textAt(QAccessibleTextInterface *text, int offset, QAccessible::TextBoundaryType unit, int *start, int *end)
{
    return text->textAtOffset(offset, unit, start, end);
}

} // namespace

TEST(SurfaceAccessible, ReadsPicturesAsTheirDescriptionsAtTheDocumentsOffsets)
{
    ReadSurface s;
    ASSERT_NE(s.text, nullptr);
    EXPECT_EQ(s.surface->role(), QAccessible::EditableText);
    EXPECT_NE(s.surface->editableTextInterface(), nullptr);
    // Blocks are joined by the paragraph separator U+2029 in raw text, while the accessible text
    // shows "\n" there.
    ASSERT_EQ(s.box.document()->toRawText().left(7), QStringLiteral("ab") + kPicture + QStringLiteral("c\u2029d") + kPicture);

    EXPECT_EQ(s.text->characterCount(), 7); // offsets are the document's: a picture is one character
    // The undescribed picture reads as 画像, and the paragraph break reads as "\n".
    EXPECT_EQ(s.text->text(0, 7), QStringLiteral("ab赤い花c\nd画像"));
    // The range 2 to 3 is one document character, but it reads as the whole three-character
    // description.
    EXPECT_EQ(s.text->text(2, 3), QStringLiteral("赤い花"));
    // An end past the count is held at 7, so this reads from c to the end.
    EXPECT_EQ(s.text->text(3, 99), QStringLiteral("c\nd画像"));
    // A start after the end gives empty text rather than a reversed range.
    EXPECT_EQ(s.text->text(5, 2), QString());
    EXPECT_EQ(s.surface->text(QAccessible::Value), QStringLiteral("ab赤い花c\nd画像"));

    int start = -1, end = -1;
    EXPECT_EQ(textAt(s.text, 2, QAccessible::CharBoundary, &start, &end), QStringLiteral("赤い花"));
    EXPECT_EQ(start, 2);
    EXPECT_EQ(end, 3);
    // The first paragraph includes its break, so it spans offsets 0 to 5.
    EXPECT_EQ(textAt(s.text, 1, QAccessible::ParagraphBoundary, &start, &end), QStringLiteral("ab赤い花c\n"));
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 5);
    EXPECT_EQ(textAt(s.text, 6, QAccessible::LineBoundary, &start, &end), QStringLiteral("d画像"));
    EXPECT_EQ(start, 5);
    EXPECT_EQ(end, 7);
    EXPECT_EQ(s.text->textAfterOffset(1, QAccessible::LineBoundary, &start, &end), QStringLiteral("d画像"));
    EXPECT_EQ(s.text->textBeforeOffset(6, QAccessible::ParagraphBoundary, &start, &end), QStringLiteral("ab赤い花c\n"));
    // Nothing precedes the first paragraph, so the result is empty.
    EXPECT_EQ(s.text->textBeforeOffset(1, QAccessible::ParagraphBoundary, &start, &end), QString());
    // Offset 7 equals the character count, so there is no character there.
    EXPECT_EQ(textAt(s.text, 7, QAccessible::CharBoundary, &start, &end), QString());
}

TEST(SurfaceAccessible, CaretAndSelectionAreTheSurfacesAndEditsGoThroughIt)
{
    ReadSurface s;
    // Moving the caret through the interface moves the box's own cursor, which the next check
    // reads back.
    s.text->setCursorPosition(3);
    EXPECT_EQ(s.box.textCursor().position(), 3);
    EXPECT_EQ(s.text->cursorPosition(), 3);
    EXPECT_EQ(s.text->selectionCount(), 0);

    // Selection 0 covers offsets 1 to 4, which are b, the picture and c.
    s.text->setSelection(0, 1, 4);
    int start = -1, end = -1;
    s.text->selection(0, &start, &end);
    EXPECT_EQ(s.text->selectionCount(), 1);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 4);
    EXPECT_EQ(s.box.textCursor().selectedText(), QStringLiteral("b") + kPicture + QStringLiteral("c"));
    s.text->removeSelection(0);
    EXPECT_EQ(s.text->selectionCount(), 0);

    s.text->setCursorPosition(-5); // out of range: held at the ends
    EXPECT_EQ(s.text->cursorPosition(), 0);
    s.text->setCursorPosition(1000);
    EXPECT_EQ(s.text->cursorPosition(), 7);

    // Replaces "ab" with "xyz"; the flower now sits at offset 3, right after the new text.
    s.surface->editableTextInterface()->replaceText(0, 2, QStringLiteral("xyz"));
    EXPECT_EQ(s.text->text(0, 4), QStringLiteral("xyz赤い花"));
    s.surface->editableTextInterface()->deleteText(0, 1);
    EXPECT_EQ(s.text->text(0, 2), QStringLiteral("yz"));
    // Undo restores only the deleteText step, which shows that the interface's edits were recorded
    // on the document's undo stack.
    s.box.document()->undo();
    EXPECT_EQ(s.text->text(0, 3), QStringLiteral("xyz"));

    // Character rectangles and hit tests need the box on screen.
    s.box.show();
    for (int offset : {0, 1, 4}) { // a character's rectangle holds the point that finds it
        const QRect rect = s.text->characterRect(offset);
        EXPECT_GT(rect.width(), 0);
        // A point one pixel inside the left edge and halfway down must map back to the same
        // offset.
        EXPECT_EQ(s.text->offsetAtPoint(rect.topLeft() + QPoint(1, rect.height() / 2)), offset) << offset;
    }
    // A point above and to the left of the box lies outside any character.
    EXPECT_EQ(s.text->offsetAtPoint(s.box.mapToGlobal(QPoint(-10, -10))), -1);

    // Once read-only, the surface stops offering editing and reports the read-only state.
    s.box.setReadOnly(true);
    EXPECT_EQ(s.surface->editableTextInterface(), nullptr);
    EXPECT_TRUE(s.surface->state().readOnly);
}

TEST(SurfaceAccessible, AttributesCarryWeightStyleDecorationsSizeColourAndLink)
{
    RichTextBox box;
    QTextCursor cursor(box.document());
    CharAttributes plain;
    plain.face = QStringLiteral("Arial");
    plain.size = 12;
    // The plain run "ab" covers offsets 0 to 2, and the marked run "cde" covers 2 to 5.
    cursor.insertText(QStringLiteral("ab"), formatOf(plain));
    CharAttributes marked = plain;
    marked.bold = marked.italic = marked.underline = marked.strike = true;
    marked.size = 18;
    // The stored colour is read back as rgb(255,0,0), so its low byte is taken as red.
    marked.color = 0x0000FF; // red
    marked.link = QStringLiteral("https://example.com/a?b=1");
    cursor.insertText(QStringLiteral("cde"), formatOf(marked));
    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(&box)->textInterface();

    int start = -1, end = -1;
    // Any offset inside a run returns that whole run's bounds and attributes.
    const QString first = text->attributes(1, &start, &end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 2);
    // Unset style reads as explicit defaults: normal weight and style, no decoration, and black.
    for (const char *expected : {"font-weight:400;", "font-style:normal;", "text-decoration:none;", "font-size:12pt;",
                                 "color:rgb(0,0,0);", "font-family:\"Arial\";"})
        EXPECT_TRUE(first.contains(QLatin1String(expected))) << expected << " in " << first.toStdString();
    // A run without a link carries no link key at all.
    EXPECT_FALSE(first.contains(QLatin1String("link:")));

    const QString second = text->attributes(3, &start, &end);
    EXPECT_EQ(start, 2);
    EXPECT_EQ(end, 5);
    for (const char *expected : {"font-weight:700;", "font-style:italic;", "text-decoration:underline line-through;",
                                 "text-underline-type:single;", "text-line-through-type:single;", "font-size:18pt;",
                                 "color:rgb(255,0,0);", "link:https://example.com/a?b=1;"})
        EXPECT_TRUE(second.contains(QLatin1String(expected))) << expected << " in " << second.toStdString();

    EXPECT_EQ(text->attributes(5, &start, &end), QString()); // past the last character
    EXPECT_EQ(start, 5);
    EXPECT_EQ(end, 5);
}
