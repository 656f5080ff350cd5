// An export whose pictures' folder cannot be made or emptied says so at once with the system's
// own reason, and leaves the old page and folder as they were.

#include "export/HtmlPage.h"
#include "export/PageType.h"

#include "FullDisk.h"
#include "PictureDocument.h"
#include "SmallDocument.h"
#include "UnreadablePair.h"

#include <QDir>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "TestFiles.h"

using namespace tolva;
using namespace tolva::testing;

namespace {

FileResult exportPictures(const QString &path)
{
    QTextDocument document;
    buildLine(document, {Piece(QStringLiteral("a")), Piece(pngPicture())});
    return html::savePage(html::PageType::ShiftJis, path, document, {baseFont(10), kWhite, QStringLiteral("t")});
}

// A page name whose temporary fits while the temporary of its folder ("_files" longer) does not.
TEST(PictureFolderReasons, AFolderNameTooLongIsNamedSo)
{
    QTemporaryDir dir;
    const QString page = dir.filePath(QString(236, u'a') + QStringLiteral(".htm"));
    const FileResult failure = exportPictures(page);
    ASSERT_TRUE(failure.failed());
    EXPECT_EQ(failure->systemText, QString::fromLocal8Bit(std::strerror(ENAMETOOLONG)));
    EXPECT_FALSE(QFile::exists(page));
}

// The old folder belongs to someone else: its pictures could not be removed after the swap. The
// export fails before anything changes, with the reason, and does so again the next time.
TEST(PictureFolderReasons, AnOldFolderThatCannotBeEmptiedFailsAtOnce)
{
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("p.htm"));
    ASSERT_EQ(exportPictures(page), std::nullopt);
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    const auto before = folderContents(dir.path());
    for (int attempt = 0; attempt < 2; ++attempt) {
        AsOtherUser other;
        if (!other.applies())
            GTEST_SKIP() << "cannot take another user's permissions here";
        const FileResult failure = exportPictures(page);
        ASSERT_TRUE(failure.failed()) << attempt;
        EXPECT_EQ(failure->path, dir.filePath(QStringLiteral("p_files")));
        EXPECT_EQ(failure->systemText, QString::fromLocal8Bit(std::strerror(EACCES))) << attempt;
    }
    EXPECT_EQ(folderContents(dir.path()), before);
}

} // namespace
