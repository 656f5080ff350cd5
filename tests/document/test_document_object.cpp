// The one document of the editor: its values, its modified state against what was last stored,
// its change signals, and title and page colour as steps of the text's undo stack.
#include "TestPictures.h"
#include "document/Document.h"
#include "model/Picture.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <gtest/gtest.h>

using namespace tolva;
using namespace tolva::document;

namespace {

// Appends through a cursor on the document's QTextDocument, so each call is an edit that the
// text's undo stack records.
void type(Document &document, const QString &text)
{
    QTextCursor cursor(&document.text());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
}

// A snapshot of the four values the tests compare; the defaulted == compares all four, so a single
// mismatch fails.
struct State {
    QString text;
    QString title;
    int backColor;
    QString path;
    bool operator==(const State &) const = default;
};

// Lets gtest print both snapshots when an EXPECT_EQ on State fails.
std::ostream &operator<<(std::ostream &out, const State &s)
{
    return out << '"' << s.text.toStdString() << "\" \"" << s.title.toStdString() << "\" " << s.backColor << " \""
               << s.path.toStdString() << '"';
}

State stateOf(const Document &document)
{
    return {document.text().toPlainText(), document.PageTitle(), document.BackColor(), document.DocPath()};
}

TEST(DocumentObject, StartsAsAFreshEditor)
{
    Document document;
    // A fresh document has empty text, title and path, a white background, and it counts as empty
    // and unmodified.
    EXPECT_EQ(stateOf(document), (State{QString(), QString(), kWhite, QString()}));
    EXPECT_EQ(document.Font(), baseFont());
    EXPECT_EQ(document.BaseFontSize(), 9.0);
    EXPECT_TRUE(document.isEmpty());
    EXPECT_FALSE(document.isModified());
}

TEST(DocumentObject, BaseFontSizeTakesOnlyPositiveSizes)
{
    Document document;
    QSignalSpy fonts(&document, &Document::fontChanged);
    // Zero, a negative and NaN are each ignored: the size stays at 9 and fontChanged is not
    // emitted.
    for (double ignored : {0.0, -3.0, std::numeric_limits<double>::quiet_NaN()})
        document.setBaseFontSize(ignored);
    EXPECT_EQ(document.BaseFontSize(), 9.0);
    EXPECT_EQ(fonts.count(), 0);
    document.setBaseFontSize(12);
    EXPECT_EQ(document.BaseFontSize(), 12.0);
    // A valid size reaches the text's default font but keeps the base family; fontChanged fires
    // once and carries the new font.
    EXPECT_EQ(document.text().defaultFont().pointSizeF(), 12.0);
    EXPECT_EQ(document.Font().family(), baseFont().family());
    ASSERT_EQ(fonts.count(), 1);
    EXPECT_EQ(fonts.at(0).at(0).value<QFont>(), document.Font());
}

// Title and colour changes interleave with typing on one undo stack and come back in order.
TEST(DocumentObject, TitleAndColourAreUndoStepsInOrderWithTheText)
{
    Document document;
    // The path is set first so the last row can show it surviving every undo.
    document.setDocPath(QStringLiteral("/a.tvd"));
    type(document, QStringLiteral("a"));
    document.setBackColor(255);
    document.setPageTitle(QStringLiteral("Memo"));
    type(document, QStringLiteral(" b"));
    // Rows run from newest to oldest, one undo apart: typing " b", the title, the colour, then the
    // typing of "a".
    const State steps[] = {
        {QStringLiteral("a b"), QStringLiteral("Memo"), 255, QStringLiteral("/a.tvd")},
        {QStringLiteral("a"), QStringLiteral("Memo"), 255, QStringLiteral("/a.tvd")},
        {QStringLiteral("a"), QString(), 255, QStringLiteral("/a.tvd")},
        {QStringLiteral("a"), QString(), kWhite, QStringLiteral("/a.tvd")},
        {QString(), QString(), kWhite, QStringLiteral("/a.tvd")}, // the path is no edit
    };
    EXPECT_EQ(stateOf(document), steps[0]);
    for (size_t i = 1; i < std::size(steps); ++i) {
        ASSERT_TRUE(document.text().isUndoAvailable()) << i;
        document.text().undo();
        EXPECT_EQ(stateOf(document), steps[i]) << "undo " << i;
    }
    // No undo left after four steps means the path change pushed nothing onto the stack.
    EXPECT_FALSE(document.text().isUndoAvailable());
    // i-- > 0 starts at index 3, so redo walks back up to the newest row, steps[0].
    for (size_t i = std::size(steps) - 1; i-- > 0;) {
        document.text().redo();
        EXPECT_EQ(stateOf(document), steps[i]) << "redo to " << i;
    }
}

TEST(DocumentObject, SettingTheSameValueIsNoStep)
{
    // Setting values equal to the current ones pushes no step and does not mark the document
    // modified.
    Document document;
    document.setPageTitle(QString());
    document.setBackColor(kWhite);
    EXPECT_FALSE(document.text().isUndoAvailable());
    EXPECT_FALSE(document.isModified());
}

// Text, title and colour against the last store; undoing back to it is no change.
TEST(DocumentObject, ModifiedMeansDifferentFromWhatWasLastStored)
{
    struct Row {
        const char *what;
        std::function<void(Document &)> change;
    };
    // Each row applies one kind of change to a freshly stored document; "new" is clear, which is a
    // single undo step.
    const Row rows[] = {
        {"typing", [](Document &d) { type(d, QStringLiteral("x")); }},
        {"title", [](Document &d) { d.setPageTitle(QStringLiteral("Memo")); }},
        {"colour", [](Document &d) { d.setBackColor(0); }},
        {"new", [](Document &d) { d.clear(); }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        Document document;
        type(document, QStringLiteral("stored"));
        document.setPageTitle(QStringLiteral("Title"));
        // markStored records the current text, title and colour as what was last stored.
        document.markStored();
        EXPECT_FALSE(document.isModified());

        QSignalSpy changed(&document, &Document::changed);
        row.change(document);
        EXPECT_TRUE(document.isModified());
        EXPECT_GE(changed.count(), 1);

        // Modified is a comparison against the stored state, not a flag: undoing back to it clears
        // it, and redo sets it again.
        document.text().undo();
        EXPECT_FALSE(document.isModified()) << "back to what was stored";
        document.text().redo();
        EXPECT_TRUE(document.isModified());
        document.markStored();
        EXPECT_FALSE(document.isModified());
    }
}

TEST(DocumentObject, PathAndEmptinessAreNoModification)
{
    Document document;
    // The path alone neither modifies the document nor makes it non-empty.
    document.setDocPath(QStringLiteral("/p.tvd"));
    EXPECT_FALSE(document.isModified());
    EXPECT_TRUE(document.isEmpty());
    // Any one of text, a title or a non-white colour is enough to make a document non-empty.
    for (auto make : std::initializer_list<std::function<void(Document &)>>{
             [](Document &d) { type(d, QStringLiteral("x")); },
             [](Document &d) { d.setPageTitle(QStringLiteral("t")); },
             [](Document &d) { d.setBackColor(kBlack); },
         }) {
        Document other;
        make(other);
        EXPECT_FALSE(other.isEmpty());
    }
}

TEST(DocumentObject, ChangeSignalsNameWhatChanged)
{
    Document document;
    QSignalSpy changed(&document, &Document::changed);
    QSignalSpy colours(&document, &Document::backColorChanged);
    QSignalSpy replaced(&document, &Document::textReplaced);

    // backColorChanged carries the value now in effect, so the undo emits it again with white.
    document.setBackColor(0x123456);
    ASSERT_EQ(colours.count(), 1);
    EXPECT_EQ(colours.at(0).at(0).toInt(), 0x123456);
    document.text().undo();
    ASSERT_EQ(colours.count(), 2);
    EXPECT_EQ(colours.at(1).at(0).toInt(), kWhite);

    changed.clear();
    document.setPageTitle(QStringLiteral("t"));
    EXPECT_EQ(changed.count(), 1);
    changed.clear();
    // Setting the path emits changed even though it counts as no modification.
    document.setDocPath(QStringLiteral("/p.tvd"));
    EXPECT_EQ(changed.count(), 1);
    changed.clear();
    type(document, QStringLiteral("x"));
    EXPECT_GE(changed.count(), 1);
    // Typing emits changed but never textReplaced, which only replaceText emits.
    EXPECT_EQ(replaced.count(), 0);

    auto text = emptyText();
    QTextCursor(text.get()).insertText(QStringLiteral("loaded"));
    // The raw pointer is kept so the test can check that the document adopts this very object.
    const QTextDocument *loaded = text.get();
    changed.clear();
    document.replaceText(std::move(text));
    EXPECT_EQ(replaced.count(), 1);
    EXPECT_GE(changed.count(), 1);
    EXPECT_EQ(&document.text(), loaded);
    changed.clear();
    type(document, QStringLiteral("!"));
    // The signal connections follow the replacement, so edits of the adopted text still emit
    // changed.
    EXPECT_GE(changed.count(), 1) << "edits of the new text are changes too";
}

// A loaded text takes the current base font and comes without undo history.
TEST(DocumentObject, ReplacedTextTakesTheBaseFontAndNoHistory)
{
    Document document;
    document.setBaseFontSize(10);
    type(document, QStringLiteral("old"));
    auto text = emptyText();
    QTextCursor(text.get()).insertText(QStringLiteral("new"));
    // The loaded text gets base size 10, and with no undo history the old "old" cannot be brought
    // back.
    document.replaceText(std::move(text));
    EXPECT_EQ(document.text().toPlainText(), QStringLiteral("new"));
    EXPECT_EQ(document.BaseFontSize(), 10.0);
    EXPECT_FALSE(document.text().isUndoAvailable());
}

// A text the document starts with, and one it takes from a file (not made by emptyText), draw
// their pictures at the size they are shown.
TEST(DocumentObject, StartedAndReplacedTextsDrawTheirPictures)
{
    using tolva::testing::encodedImage, tolva::testing::filled;
    // A 40x20 red image shown at 20x10; drawn inserts it, selects it, and returns the image
    // registered under its format name.
    Picture picture = *pictureFromBytes(encodedImage(filled(QSize(40, 20), Qt::red), "PNG")).picture;
    picture.shown = QSize(20, 10);
    const auto drawn = [&picture](QTextDocument &text) {
        QTextCursor cursor(&text);
        insertPicture(cursor, picture);
        cursor.setPosition(0);
        cursor.setPosition(1, QTextCursor::KeepAnchor);
        const QUrl name(cursor.charFormat().toImageFormat().name());
        return text.resource(QTextDocument::ImageResource, name).value<QImage>();
    };
    Document document;
    EXPECT_EQ(drawn(document.text()).size(), QSize(20, 10));
    // A plain QTextDocument, not made by emptyText, still draws pictures at their shown size once
    // the document adopts it.
    document.replaceText(std::make_unique<QTextDocument>());
    const QImage image = drawn(document.text());
    EXPECT_EQ(image.size(), QSize(20, 10));
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::red));
}

// New: one undo step takes back text, title, colour and path together.
TEST(DocumentObject, ClearIsOneUndoStep)
{
    Document document;
    type(document, QStringLiteral("text"));
    document.setPageTitle(QStringLiteral("Memo"));
    document.setBackColor(255);
    document.setDocPath(QStringLiteral("/old.tvd"));
    const State before = stateOf(document);
    // clear sets all four values back to those of a fresh document, path included, in one undo
    // step.
    document.clear();
    EXPECT_EQ(stateOf(document), (State{QString(), QString(), kWhite, QString()}));
    EXPECT_TRUE(document.isEmpty());
    document.text().undo();
    EXPECT_EQ(stateOf(document), before);
    document.text().redo();
    EXPECT_EQ(stateOf(document), (State{QString(), QString(), kWhite, QString()}));
}

// Open's rule: what was read replaces, what was skipped stays; the result counts as stored.
TEST(DocumentObject, TakesWhatWasOpenedAndCountsAsStored)
{
    // backColor nullopt stands for a colour line that overflowed; textRead false stands for a rich
    // text file that was not read.
    struct Row {
        const char *what;
        std::optional<int> backColor;
        bool textRead;
        State after;
    };
    // Traced: with nullopt the earlier 255 stays, and without text "kept" stays, while the title
    // and path are always replaced.
    const Row rows[] = {
        {"all read", 65280, true, {QStringLiteral("read"), QStringLiteral("Opened"), 65280, QStringLiteral("/o.tvd")}},
        {"colour too large", std::nullopt, true, {QStringLiteral("read"), QStringLiteral("Opened"), 255, QStringLiteral("/o.tvd")}},
        {"no rich text", 0, false, {QStringLiteral("kept"), QStringLiteral("Opened"), 0, QStringLiteral("/o.tvd")}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        Document document;
        type(document, QStringLiteral("kept"));
        document.setBackColor(255);
        Opened opened;
        opened.title = QStringLiteral("Opened");
        opened.backColor = row.backColor;
        if (row.textRead) {
            opened.text = emptyText();
            QTextCursor(opened.text.get()).insertText(QStringLiteral("read"));
        }
        document.takeOpened(QStringLiteral("/o.tvd"), std::move(opened));
        EXPECT_EQ(stateOf(document), row.after);
        // Whatever mix was taken, the result counts as stored, so the document is unmodified.
        EXPECT_FALSE(document.isModified());
    }
}

TEST(DocumentObject, SaveThenOpenGivesTheSameDocument)
{
    // A full round trip through save and open on disk, including the header codec for a non-ASCII
    // text.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("page.tvd"));
    Document saved;
    type(saved, QStringLiteral("日本語 text"));
    saved.setPageTitle(QStringLiteral("Memo"));
    saved.setBackColor(65280);
    ASSERT_EQ(save(path, saved), std::nullopt);

    Document opened;
    opened.takeOpened(path, open(path));
    EXPECT_EQ(stateOf(opened), (State{QStringLiteral("日本語 text"), QStringLiteral("Memo"), 65280, path}));
    // The opened text takes the base font because replacing the text applies it.
    EXPECT_EQ(opened.Font(), baseFont());
}

} // namespace
