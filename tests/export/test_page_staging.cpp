// The page staged for a look at it is the page the export writes, in the folder asked for.
#include "document/Document.h"
#include "export/PageStaging.h"

#include "PictureDocument.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextCursor>
#include <gtest/gtest.h>

using namespace tolva;

// Stages one page per type into the same temporary folder under the base name "look". Each type
// keeps its own ending, look.htm for Shift_JIS and look.html for UTF-8, so the second staging does
// not land on the first one's file.
TEST(PageStaging, TheDocumentAsAPageOfEachTypeInTheFolder)
{
    document::Document document;
    // Japanese body text and title give both pages characters outside ASCII, which is where the
    // two encodings differ.
    QTextCursor(&document.text()).insertText(QStringLiteral("こんにちは"));
    document.setPageTitle(QStringLiteral("題"));
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const html::PageType type : {html::PageType::ShiftJis, html::PageType::Utf8}) {
        const html::StagedPage staged = html::stagePage(document, type, folder.path(), QStringLiteral("look"));
        ASSERT_FALSE(staged.result.failed());
        EXPECT_EQ(staged.path, folder.filePath(type == html::PageType::Utf8 ? QStringLiteral("look.html")
                                                                           : QStringLiteral("look.htm")));
        QFile file(staged.path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The expected page is rebuilt from the same document and its settings. The UTF-8 file
        // must equal that text's UTF-8 bytes exactly; the Shift_JIS file is checked only for its
        // encoded title, set between CRLF line breaks.
        const QString page = html::pageText(type, document.text(), html::pageSettings(document));
        if (type == html::PageType::Utf8)
            EXPECT_EQ(bytes, page.toUtf8());
        else
            EXPECT_TRUE(bytes.contains("<TITLE>\r\n\x91\xe8\r\n</TITLE>")); // the title in code page 932
    }
}

// A folder that cannot be created makes staging fail. The result then carries an empty path, so
// nothing names a page that was never written.
TEST(PageStaging, AFolderThatCannotTakeItStagesNothing)
{
    document::Document document;
    const html::StagedPage staged = html::stagePage(document, html::PageType::Utf8, QStringLiteral("/nonexistent/folder"));
    EXPECT_TRUE(staged.result.failed());
    EXPECT_TRUE(staged.path.isEmpty());
}

// What publishes a staged page uploads the folder the page names: the second name once the
// pictures changed, none for a page without pictures.
TEST(PageStaging, TheResultNamesThePicturesFolderThePageUses)
{
    document::Document document;
    QTextCursor cursor(&document.text());
    insertPicture(cursor, tolva::testing::pngPicture());
    QTemporaryDir folder;
    // With no base name given, the first pictures folder is index_files in the staging folder, and
    // the PNG is numbered image1.
    const html::StagedPage first = html::stagePage(document, html::PageType::Utf8, folder.path());
    ASSERT_FALSE(first.result.failed());
    EXPECT_EQ(first.picturesFolder, folder.filePath(QStringLiteral("index_files")));
    EXPECT_TRUE(QFile::exists(first.picturesFolder + QStringLiteral("/image1.png")));

    // A second picture changes the set of pictures. Staging then writes the other name,
    // index_files2, with the JPEG numbered image2, and removes the first folder, which no page
    // names any more.
    insertPicture(cursor, tolva::testing::jpegPicture());
    const html::StagedPage second = html::stagePage(document, html::PageType::Utf8, folder.path());
    ASSERT_FALSE(second.result.failed());
    EXPECT_EQ(second.picturesFolder, folder.filePath(QStringLiteral("index_files2")));
    EXPECT_TRUE(QFile::exists(second.picturesFolder + QStringLiteral("/image2.jpg")));
    EXPECT_FALSE(QFile::exists(first.picturesFolder));

    // Replacing the whole text with plain characters removes both pictures, so the staged result
    // names no pictures folder.
    cursor.select(QTextCursor::Document);
    cursor.insertText(QStringLiteral("文字だけ"));
    const html::StagedPage none = html::stagePage(document, html::PageType::Utf8, folder.path());
    ASSERT_FALSE(none.result.failed());
    EXPECT_TRUE(none.picturesFolder.isEmpty());
}
