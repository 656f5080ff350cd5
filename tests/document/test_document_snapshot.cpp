// The snapshot the recovery copy is written from gives the very files a save of the document gives.
#include "PictureDocument.h"
#include "RandomDocument.h"
#include "TestFiles.h"
#include "document/Document.h"
#include "document/DocumentFile.h"
#include "document/DocumentSnapshot.h"
#include "rtf/Rtf.h"

#include <QTemporaryDir>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <gtest/gtest.h>

using namespace tolva;
using namespace tolva::document;

namespace {

// Builds a character format whose colour is read as 0xRRGGBB, so 0x0000FF gives blue; bold is set
// only when asked, and otherwise the weight is left unset rather than set to normal.
QTextCharFormat colored(int rgb, bool bold = false)
{
    QTextCharFormat format;
    format.setForeground(QColor::fromRgb(QRgb(rgb)));
    if (bold)
        format.setFontWeight(QFont::Bold);
    return format;
}

// One row of the parameterised test. The name becomes the test's suffix through the naming lambda
// below, and fill writes the content into the document's empty text.
struct Shape {
    const char *name;
    std::function<void(QTextDocument &)> fill;
};

class SnapshotShapes : public ::testing::TestWithParam<Shape> {};

// The base font size is set after filling, and the comparison is on the bytes rtf::write gives for
// each text. Any paragraph or character format that the text rebuilt from the snapshot loses
// therefore makes the two outputs differ.
TEST_P(SnapshotShapes, RebuiltTextWritesTheSameRichText)
{
    Document document;
    GetParam().fill(document.text());
    document.setBaseFontSize(12);
    const DocumentSnapshot snapshot = snapshotOf(document);
    EXPECT_EQ(rtf::write(*textOf(snapshot)), rtf::write(document.text()));
}

// Runs from an empty text through marks with no text of their own to pictures and random
// documents. The fixed seeds make the random rows give the same document on every run.
const Shape kShapes[] = {
    {"Empty", [](QTextDocument &) {}},
    {"EmptyWithAFormattedMarkAndCentred",
     [](QTextDocument &text) {
         QTextCursor cursor(&text);
         QTextBlockFormat centred;
         centred.setAlignment(Qt::AlignHCenter);
         cursor.setBlockFormat(centred);
         // The block holds no characters, so this format lives only on the paragraph mark and is
         // the case a snapshot could most easily drop.
         cursor.setBlockCharFormat(colored(0xFF0000, true));
     }},
    {"EmptyParagraphsAndMarksOfTheirOwn",
     [](QTextDocument &text) {
         QTextCursor cursor(&text);
         cursor.insertText(QStringLiteral("一"), colored(0x0000FF));
         // Each insertBlock gives the new paragraph's mark its own format, so the second paragraph
         // stays empty and carries only its green bold mark.
         cursor.insertBlock(QTextBlockFormat(), colored(0x00FF00, true));
         cursor.insertBlock(QTextBlockFormat(), colored(0x123456));
         // A line separator and a tab inside one paragraph, both of which must survive being
         // rebuilt.
         cursor.insertText(QStringLiteral("x\u2028y\tz"), colored(0x654321));
     }},
    {"PicturesAmongText",
     [](QTextDocument &text) {
         QTextCursor cursor(&text);
         cursor.insertText(QStringLiteral("a"), colored(0x0000FF));
         // The cursor's format is switched to red bold before the picture goes in, so the picture
         // sits next to text of another format.
         cursor.setCharFormat(colored(0xFF0000, true));
         insertPicture(cursor, tolva::testing::pngPicture({3, 2}, Qt::red, QStringLiteral("赤")));
         cursor.insertBlock();
         insertPicture(cursor, tolva::testing::jpegPicture());
     }},
    {"RandomSmall", [](QTextDocument &text) { tolva::testing::fillRandomDocument(text, {.characters = 500, .seed = 7}); }},
    {"RandomLarger", [](QTextDocument &text) { tolva::testing::fillRandomDocument(text, {.characters = 20000, .seed = 19}); }},
};

// Each row's name becomes the test name, so names must stay unique and contain only the characters
// gtest accepts.
INSTANTIATE_TEST_SUITE_P(Shapes, SnapshotShapes, ::testing::ValuesIn(kShapes),
                         [](const auto &row) { return std::string(row.param.name); });

// Both files of the pair are compared byte for byte: the header from the .tvd name and the rich
// text beside it under the same base name with .tolva.
TEST(DocumentSnapshot, SavesThePairASaveOfTheDocumentGives)
{
    QTemporaryDir dir;
    Document document;
    tolva::testing::fillRandomDocument(document.text(), {.characters = 300, .seed = 3});
    document.setPageTitle(QStringLiteral("題名"));
    document.setBackColor(0x00FFFF);
    const DocumentSnapshot snapshot = snapshotOf(document);
    // save gives std::nullopt on success, so any failure stops the test here.
    ASSERT_EQ(save(dir.filePath(QStringLiteral("doc.tvd")), document), std::nullopt);
    // Edits after the snapshot are not in it.
    QTextCursor(&document.text()).insertText(QStringLiteral("after"));
    document.setPageTitle(QStringLiteral("later"));
    // The document has been changed since the snapshot, yet the snapshot's files must still equal
    // those saved before the change.
    ASSERT_EQ(save(dir.filePath(QStringLiteral("snap.tvd")), snapshot), std::nullopt);
    EXPECT_EQ(tolva::testing::readAll(dir.filePath(QStringLiteral("snap.tvd"))), tolva::testing::readAll(dir.filePath(QStringLiteral("doc.tvd"))));
    EXPECT_EQ(tolva::testing::readAll(dir.filePath(QStringLiteral("snap.tolva"))), tolva::testing::readAll(dir.filePath(QStringLiteral("doc.tolva"))));
}

} // namespace
