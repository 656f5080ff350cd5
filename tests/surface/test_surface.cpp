// The rich text surface's members as the commands, the export and the document files use them.
#include "model/CharModel.h"
#include "document/Document.h"
#include "editor/RichTextBox.h"

#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <gtest/gtest.h>
#include <memory>

using namespace tolva;

namespace {

// "Hi" bold / "ok" red and centred, the mark after "Hi" underlined.
class SurfaceFixture : public ::testing::Test {
protected:
    // The fixture has two paragraphs: bold "Hi", then a break whose mark carries the underline
    // format, then red "ok" in a centred paragraph.
    void SetUp() override
    {
        QTextCursor c(box.document());
        QTextCharFormat bold;
        setBold(bold, true);
        QTextCharFormat mark;
        mark.setFontUnderline(true);
        QTextCharFormat red;
        // The value 255 is what SelColor reads back for "ok" in the tests.
        setColorValue(red, 255);
        QTextBlockFormat centred;
        centred.setAlignment(qtAlignment(AlignCenter));
        c.insertText(QStringLiteral("Hi"), bold);
        // insertBlock gives the new paragraph the centred format and gives the mark the underline
        // format; that is why positions 2 and 3 report underline and no bold.
        c.insertBlock(centred, mark);
        c.insertText(QStringLiteral("ok"), red);
    }

    void select(int start, int length)
    {
        // The start is set before the length because the length counts from the current start.
        box.setSelStart(start);
        box.setSelLength(length);
    }

    RichTextBox box;
};

} // namespace

TEST_F(SurfaceFixture, TextAndPositionsCountBreaksAsCrLf)
{
    // Paragraphs are joined by CR LF, so the break takes two positions: "H" 0, "i" 1, CR 2, LF 3,
    // "o" 4, "k" 5, end 6.
    EXPECT_EQ(box.Text(), QStringLiteral("Hi\r\nok"));
    struct Row { int position; const char16_t *text; int line; int alignment; bool bold; bool underline; int color; };
    const Row rows[] = {
        {0, u"H", 0, AlignLeft, true, false, 0},
        {1, u"i", 0, AlignLeft, true, false, 0},
        {2, u"\r", 0, AlignLeft, false, true, 0}, // the paragraph mark's own format, not the next character's
        {3, u"\n", 0, AlignLeft, false, true, 0},
        {4, u"o", 1, AlignCenter, false, false, 255},
        {5, u"k", 1, AlignCenter, false, false, 255},
        {6, u"", 1, AlignCenter, false, false, 255}, // the end reports the last character
    };
    for (const Row &row : rows) {
        select(row.position, 1);
        SCOPED_TRACE(row.position);
        EXPECT_EQ(box.SelStart(), row.position);
        EXPECT_EQ(box.SelText(), QString::fromUtf16(row.text));
        EXPECT_EQ(box.GetLineFromChar(box.SelStart()), row.line);
        EXPECT_EQ(box.SelAlignment(), row.alignment);
        EXPECT_EQ(box.SelBold(), row.bold);
        EXPECT_EQ(box.SelUnderline(), row.underline);
        EXPECT_EQ(box.SelColor(), row.color);
    }
    // The last row asks for one character at position 6, the end, so the length is clamped to 0.
    EXPECT_EQ(box.SelLength(), 0);
}

TEST_F(SurfaceFixture, MixedSelectionsHaveNoSingleValue)
{
    // Positions 0 to 6 take in bold and plain text, red and default colour, and left and centred
    // paragraphs, so each of those reads nullopt.
    select(0, 6);
    EXPECT_EQ(box.SelBold(), std::nullopt);
    EXPECT_EQ(box.SelColor(), std::nullopt);
    EXPECT_EQ(box.SelAlignment(), std::nullopt);
    EXPECT_EQ(box.SelItalic(), false); // nothing is italic: a single value
    // Every character shares one size, so the size reads as a single value.
    EXPECT_EQ(box.SelFontSize(), 9.0);
    select(0, 2);
    EXPECT_EQ(box.SelBold(), true);
    // Only "H" and "i" become 12; the selection at 1 covers "i" and the CR mark, which kept its
    // old size, so the size is mixed.
    box.setSelFontSize(12);
    select(1, 2);
    EXPECT_EQ(box.SelFontSize(), std::nullopt);
}

TEST_F(SurfaceFixture, WritesApplyToTheSelectionAndItsParagraphs)
{
    // Italic goes only to the four selected characters, but alignment goes to every paragraph the
    // selection touches, which here is both.
    select(1, 4); // "i", CR, LF, "o"
    box.setSelItalic(true);
    box.setSelAlignment(AlignRight);
    EXPECT_EQ(box.SelItalic(), true);
    select(0, 1);
    EXPECT_EQ(box.SelItalic(), false);
    EXPECT_EQ(box.SelAlignment(), AlignRight);
    // Position 5 ("k") lies outside the italic range, yet it shares the right alignment of its
    // paragraph.
    select(5, 1);
    EXPECT_EQ(box.SelItalic(), false);
    EXPECT_EQ(box.SelAlignment(), AlignRight);

    // A selection that ends with a break touches only the paragraph the break ends.
    select(0, 4);
    // The selection ends right after LF, at the start of the second paragraph, so only the first
    // paragraph becomes centred.
    box.setSelAlignment(AlignCenter);
    select(4, 0);
    EXPECT_EQ(box.SelAlignment(), AlignRight);
}

TEST(Surface, EmptyDocumentReportsItsParagraphFormatAndBaseFont)
{
    RichTextBox box;
    box.shownDocument().setBaseFontSize(9);
    // An empty document still reports the base font's family.
    EXPECT_EQ(box.Font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
    EXPECT_EQ(box.Text(), QString());
    box.setSelStart(0);
    // A length asked for past the end of an empty text is clamped to 0.
    box.setSelLength(1);
    EXPECT_EQ(box.SelLength(), 0);
    // With no characters, the size, name and alignment come from the paragraph format and the base
    // font.
    EXPECT_EQ(box.SelFontSize(), 9.0);
    EXPECT_EQ(box.SelFontName(), QStringLiteral("ＭＳ Ｐゴシック"));
    EXPECT_EQ(box.SelAlignment(), AlignLeft);
    EXPECT_EQ(box.GetLineFromChar(0), 0);
}

TEST(Surface, JustifiedParagraphsReadAsLeft)
{
    RichTextBox box;
    QTextCursor c(box.document());
    QTextBlockFormat justified;
    justified.setAlignment(Qt::AlignJustify);
    c.setBlockFormat(justified);
    c.insertText(QStringLiteral("x"));
    box.setSelStart(0);
    // Justify has no alignment value of its own here and is reported as AlignLeft.
    EXPECT_EQ(box.SelAlignment(), AlignLeft);
}

TEST(Surface, EnterAndShiftEnterMakeParagraphBreaks)
{
    RichTextBox box;
    QTest::keyClicks(&box, QStringLiteral("a"));
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClicks(&box, QStringLiteral("b"));
    // Shift+Enter also starts a new paragraph, so the text has three blocks and two CR LF breaks.
    QTest::keyClick(&box, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(&box, QStringLiteral("c"));
    EXPECT_EQ(box.Text(), QStringLiteral("a\r\nb\r\nc"));
    EXPECT_EQ(box.document()->blockCount(), 3);
}

TEST(Surface, KeyDownComesBeforeTheKeyActsAndMouseUpOnRelease)
{
    RichTextBox box;
    QStringList seen;
    QObject::connect(&box, &RichTextBox::KeyDown, &box, [&] { seen << box.Text(); });
    int releases = 0;
    QObject::connect(&box, &RichTextBox::MouseUp, &box, [&] { ++releases; });
    QTest::keyClicks(&box, QStringLiteral("xy"));
    // KeyDown fires before the key is applied: for "x" the text is still empty, and for "y" it
    // holds only "x".
    EXPECT_EQ(seen, (QStringList{QString(), QStringLiteral("x")}));

    // The box is given a size so the viewport has an area; the press and release then go to its
    // centre.
    box.resize(200, 100);
    QTest::mousePress(box.viewport(), Qt::LeftButton);
    // A press alone does not raise MouseUp; only the release does.
    EXPECT_EQ(releases, 0);
    QTest::mouseRelease(box.viewport(), Qt::LeftButton);
    EXPECT_EQ(releases, 1);
}

TEST(Surface, PasteKeepsOnlyWhatTheModelHolds)
{
    RichTextBox box;
    QMimeData data;
    // This HTML mixes what the model keeps (alignment, bold, link, list, colour, line break) with
    // what it drops (image, table).
    data.setHtml(QStringLiteral(
        "<p align=center><b>bo</b><a href='http://x'>link</a><img src='a.png'></p>"
        "<ul><li>item</li></ul><table><tr><td>c1</td><td>c2</td></tr></table>"
        "<p><span style='color:#ff0000'>red</span>line<br>break</p>"));
    // insertFromMimeData is what paste and drop call.
    struct Exposer : RichTextBox { using RichTextBox::insertFromMimeData; };
    static_cast<Exposer &>(box).insertFromMimeData(&data);

    const QTextDocument *doc = box.document();
    // The image is dropped entirely, so no object replacement character is left in the text.
    EXPECT_FALSE(box.Text().contains(QChar::ObjectReplacementCharacter));
    EXPECT_TRUE(box.Text().startsWith(QStringLiteral("bolink")));
    EXPECT_TRUE(box.Text().contains(QStringLiteral("red")));
    // The <br> becomes a paragraph break and reads back as CR LF.
    EXPECT_TRUE(box.Text().contains(QStringLiteral("line\r\nbreak")));
    EXPECT_EQ(doc->rootFrame()->childFrames().size(), 0); // no table
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        // Only the "item" paragraph keeps its list.
        EXPECT_EQ(b.textList() != nullptr, b.text() == QStringLiteral("item")); // a list is part of the model
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            // A link is part of the model now: its anchor stays, on its own text only.
            const bool inLink = it.fragment().text() == QStringLiteral("link");
            EXPECT_EQ(it.fragment().charFormat().isAnchor(), inLink) << it.fragment().text().toStdString();
            EXPECT_EQ(linkOf(it.fragment().charFormat()), inLink ? QStringLiteral("http://x") : QString());
            EXPECT_FALSE(it.fragment().charFormat().isImageFormat());
        }
    }
    box.setSelStart(0);
    box.setSelLength(2);
    EXPECT_EQ(box.SelBold(), true);
    EXPECT_EQ(box.SelAlignment(), AlignCenter);
    const int red = box.Text().indexOf(QStringLiteral("red"));
    box.setSelStart(red);
    box.setSelLength(3);
    // The red span reads back as the colour value 255.
    EXPECT_EQ(box.SelColor(), 255);
}

TEST(SurfaceFiles, SaveThenLoadKeepsTheDocumentAndAFailedLoadChangesNothing)
{
    QTemporaryDir dir;
    RichTextBox box;
    box.shownDocument().setBaseFontSize(9);
    box.setText(QStringLiteral("日本語\r\nline"));
    box.setSelStart(0);
    box.setSelLength(2);
    box.setSelBold(true);
    const QString path = dir.filePath(QStringLiteral("a.tolva"));
    // SaveFile returns nullopt on success.
    ASSERT_EQ(box.SaveFile(path), std::nullopt);

    RichTextBox other;
    other.shownDocument().setBaseFontSize(9);
    other.setText(QStringLiteral("before"));
    QFile junk(dir.filePath(QStringLiteral("junk.tolva")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not rich text at all");
    junk.close();
    // A file that is not rich text and a path that does not exist must both fail, name the path,
    // and leave the text "before" untouched.
    for (const QString &bad : {junk.fileName(), dir.filePath(QStringLiteral("missing.tolva"))}) {
        const FileResult failure = other.LoadFile(bad);
        ASSERT_TRUE(failure.failed());
        EXPECT_EQ(failure->path, bad);
        EXPECT_EQ(other.Text(), QStringLiteral("before"));
    }

    ASSERT_EQ(other.LoadFile(path), std::nullopt);
    EXPECT_EQ(other.Text(), QStringLiteral("日本語\r\nline"));
    EXPECT_EQ(other.Font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
    other.setSelStart(0);
    other.setSelLength(2);
    // Bold covers the first two characters and stops before the third, so the format survives the
    // save and load character for character.
    EXPECT_EQ(other.SelBold(), true);
    other.setSelStart(2);
    other.setSelLength(1);
    EXPECT_EQ(other.SelBold(), false);
}

namespace {

// A paragraph holding a run with nowhere to wrap (thousands of characters without a blank) is laid
// out wrapping anywhere: wrapping at word boundaries first, Qt takes time that grows with the
// square of the run. Ordinary text keeps its words whole, also after such a document. Every way a
// text comes onto the surface takes the guard: LoadFile, and the document's own open, which the
// editor's Open, its file argument and a recovery copy use.
TEST(SurfaceFiles, EndlessWordWrapsAnywhereOrdinaryTextAtWords)
{
    QTemporaryDir dir;
    RichTextBox source;
    const QString endless = dir.filePath(QStringLiteral("endless.tolva"));
    const QString ordinary = dir.filePath(QStringLiteral("ordinary.tolva"));
    // This text is a run of 5000 characters with no blank; the ordinary text has 6000 Japanese
    // characters followed by spaced words.
    source.setText(QStringLiteral("short words ") + QString(5000, u'x'));
    ASSERT_EQ(source.SaveFile(endless), std::nullopt);
    source.setText(QStringLiteral("日本語").repeated(2000) + QStringLiteral(" words").repeated(500));
    ASSERT_EQ(source.SaveFile(ordinary), std::nullopt);

    RichTextBox box;
    ASSERT_EQ(box.LoadFile(endless), std::nullopt);
    EXPECT_EQ(box.wordWrapMode(), QTextOption::WrapAnywhere);
    EXPECT_EQ(box.document()->defaultTextOption().wrapMode(), QTextOption::WrapAnywhere);
    ASSERT_EQ(box.LoadFile(ordinary), std::nullopt);
    // Loading ordinary text after the endless one switches the mode back to word wrapping.
    EXPECT_EQ(box.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);

    document::Document shown;
    box.showDocument(shown);
    // The order endless, ordinary, endless checks that opening through the document switches the
    // mode both ways.
    for (const QString &tolva : {endless, ordinary, endless}) {
        // Cutting the 6-character ".tolva" off and adding ".tvd" names a header file that does not
        // exist, so open reads the text alone.
        const QString header = tolva.chopped(6) + QStringLiteral(".tvd"); // none: the text alone is read
        document::Opened opened = document::open(header);
        ASSERT_TRUE(opened.text);
        shown.takeOpened(header, std::move(opened));
        const bool isEndless = tolva == endless;
        EXPECT_EQ(box.wordWrapMode(), isEndless ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
        // The box shows the opened document's own text, and its default text option keeps the same
        // wrap mode as the box.
        EXPECT_EQ(box.document(), &shown.text());
        EXPECT_EQ(box.document()->defaultTextOption().wrapMode(), box.wordWrapMode());
    }
}

// A paste that brings an endless word switches to wrapping anywhere before it goes in, as an
// opened text does; ordinary pastes leave the wrapping at words.
TEST(SurfaceFiles, PastedEndlessWordWrapsAnywhere)
{
    struct Exposer : RichTextBox {
        using RichTextBox::insertFromMimeData;
    };
    const QString word(3000, u'x');
    struct Row {
        const char *what;
        QString html;
        QString text;
        bool endless;
    };
    // A 3000-character run counts as endless even when it is split across bold and italic tags;
    // two 900-character paragraphs do not count, and neither does Japanese text, which can wrap at
    // any character.
    const Row rows[] = {
        {"plain text", {}, word, true},
        {"a word through formatting tags", QStringLiteral("<b>") + word.first(1500) + QStringLiteral("</b><i>") +
             word.first(1500) + QStringLiteral("</i>"), {}, true},
        {"words with blanks", {}, QStringLiteral("short words ").repeated(500), false},
        {"paragraphs end the run", QStringLiteral("<p>") + word.first(900) + QStringLiteral("</p><p>") +
             word.first(900) + QStringLiteral("</p>"), {}, false},
        {"Japanese wraps anywhere", {}, QStringLiteral("日本語").repeated(2000), false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        RichTextBox box;
        box.setText(QStringLiteral("before "));
        // The caret is placed after "before ", so the paste goes in after it and the prefix check
        // below holds.
        box.setSelStart(7);
        QMimeData data;
        if (!row.html.isEmpty())
            data.setHtml(row.html);
        else
            data.setText(row.text);
        static_cast<Exposer &>(box).insertFromMimeData(&data);
        EXPECT_EQ(box.wordWrapMode(), row.endless ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
        EXPECT_EQ(box.document()->defaultTextOption().wrapMode(), box.wordWrapMode());
        EXPECT_TRUE(box.Text().startsWith(QStringLiteral("before ")));
        // A length over 1500 confirms that the paste itself went in.
        EXPECT_GT(box.Text().size(), 1500);
    }
}

} // namespace

// Copy and drag carry the document's own RTF beside Qt's HTML and text; it pastes back exactly.
TEST(Surface, CopyCarriesRtfThatPastesBack)
{
    RichTextBox box;
    box.setText(QStringLiteral("abc"));
    box.setSelStart(0);
    box.setSelLength(2);
    // Only "ab" gets the 13.5 size; all three characters are then selected, so the copy carries
    // more than one size.
    box.setSelFontSize(13.5);
    box.setSelStart(0);
    box.setSelLength(3);
    struct Exposer : RichTextBox {
        using RichTextBox::createMimeDataFromSelection;
        using RichTextBox::insertFromMimeData;
    };
    std::unique_ptr<QMimeData> copied(static_cast<Exposer &>(box).createMimeDataFromSelection());
    ASSERT_TRUE(copied->hasFormat(QStringLiteral("text/rtf")));
    // The RTF payload has to start with the RTF group header for another program to recognise it.
    EXPECT_TRUE(copied->data(QStringLiteral("text/rtf")).startsWith("{\\rtf"));
    EXPECT_TRUE(copied->hasHtml());

    box.setSelStart(3);
    box.setSelLength(0);
    static_cast<Exposer &>(box).insertFromMimeData(copied.get());
    EXPECT_EQ(box.Text(), QStringLiteral("abcabc"));
    box.setSelStart(3);
    box.setSelLength(2);
    // Positions 3 and 4 are the pasted "ab", so the fractional size 13.5 has made the round trip
    // through the copied data.
    EXPECT_EQ(box.SelFontSize(), 13.5);
}
