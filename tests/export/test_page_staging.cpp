// The page staged for a look at it is the page the export writes, in the folder asked for.
#include "document/Document.h"
#include "export/PageStaging.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextCursor>
#include <gtest/gtest.h>

using namespace tolva;

TEST(PageStaging, TheDocumentAsAPageOfEachTypeInTheFolder)
{
    document::Document document;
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
        const QString page = html::pageText(type, document.text(), html::pageSettings(document));
        if (type == html::PageType::Utf8)
            EXPECT_EQ(bytes, page.toUtf8());
        else
            EXPECT_TRUE(bytes.contains("<TITLE>\r\n\x91\xe8\r\n</TITLE>")); // the title in code page 932
    }
}

TEST(PageStaging, AFolderThatCannotTakeItStagesNothing)
{
    document::Document document;
    const html::StagedPage staged = html::stagePage(document, html::PageType::Utf8, QStringLiteral("/nonexistent/folder"));
    EXPECT_TRUE(staged.result.failed());
    EXPECT_TRUE(staged.path.isEmpty());
}
