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
#include <functional>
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

// The longest page name whose temporary fits has room for both names of its folder too; one
// longer is named as too long.
TEST(PictureFolderReasons, ANameTooLongIsNamedSo)
{
    QTemporaryDir dir;
    const QString longest = dir.filePath(QString(237, u'a') + QStringLiteral(".htm"));
    ASSERT_EQ(exportPictures(longest), std::nullopt);
    EXPECT_TRUE(QFile::exists(dir.filePath(QString(237, u'a') + QStringLiteral("_files/image1.png"))));
    // The second name, once the pictures change.
    QTextDocument document;
    buildLine(document, {Piece(pngPicture({3, 3}, Qt::red))});
    ASSERT_EQ(html::savePage(html::PageType::ShiftJis, longest, document, {baseFont(10), kWhite, QStringLiteral("t")}),
              std::nullopt);
    EXPECT_TRUE(QFile::exists(dir.filePath(QString(237, u'a') + QStringLiteral("_files2/image1.png"))));

    const QString page = dir.filePath(QString(238, u'a') + QStringLiteral(".htm"));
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

// Pictures of an earlier export that the user changed since are not replaced or removed unasked:
// the export fails before anything changes, naming them; asked to, it replaces them.
TEST(PictureFolderReasons, PicturesChangedSinceTheExportAreReplacedOnlyWhenAsked)
{
    struct Case {
        const char *name;
        std::function<void(const QString &folder)> change;
        QStringList changed; // relative to the page's folder; empty: nothing to ask
        bool picturesAfter = true;
    };
    const auto sameSizeOtherBytes = [](const QString &folder) {
        QByteArray bytes = readAll(folder + QStringLiteral("/image1.png"));
        bytes[bytes.size() - 1] = char(bytes.back() ^ 0x55);
        writeFile(folder + QStringLiteral("/image1.png"), bytes);
    };
    const Case cases[] = {
        {"other bytes of the same size", sameSizeOtherBytes, {QStringLiteral("p_files/image1.png")}},
        {"a picture of another size",
         [](const QString &f) { writeFile(f + QStringLiteral("/image2.jpg"), "edited"); },
         {QStringLiteral("p_files/image2.jpg")}},
        {"a picture added", [](const QString &f) { writeFile(f + QStringLiteral("/image7.png"), "mine"); },
         {QStringLiteral("p_files/image7.png")}},
        {"removed before a page without pictures", sameSizeOtherBytes, {QStringLiteral("p_files/image1.png")}, false},
        {"touched, the same bytes",
         [](const QString &f) {
             const QByteArray bytes = readAll(f + QStringLiteral("/image1.png"));
             writeFile(f + QStringLiteral("/image1.png"), bytes);
         },
         {}},
        {"a folder of an earlier version (no record)",
         [&](const QString &f) {
             QFile::remove(f + QStringLiteral("/.tolva-pictures"));
             sameSizeOtherBytes(f);
         },
         {}},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        const QString page = dir.filePath(QStringLiteral("p.htm"));
        const QString folder = dir.filePath(QStringLiteral("p_files"));
        QTextDocument first;
        buildLine(first, {Piece(pngPicture()), Piece(jpegPicture())});
        ASSERT_EQ(html::savePage(html::PageType::Utf8, page, first, {baseFont(10), kWhite, QStringLiteral("t")}), std::nullopt);
        c.change(folder);
        const auto before = folderContents(dir.path());

        QTextDocument next;
        if (c.picturesAfter)
            buildLine(next, {Piece(pngPicture({3, 3}, Qt::red))});
        else
            buildLine(next, {Piece(QStringLiteral("text"))});
        const html::PageSettings settings{baseFont(10), kWhite, QStringLiteral("t")};
        const FileResult refused = html::savePage(html::PageType::Utf8, page, next, settings);
        if (c.changed.isEmpty()) {
            EXPECT_EQ(refused, std::nullopt) << c.name;
            continue;
        }
        ASSERT_TRUE(refused.failed()) << c.name;
        EXPECT_EQ(refused->reason, FileFailure::Reason::ChangedSinceWritten) << c.name;
        EXPECT_EQ(refused->files, c.changed) << c.name;
        EXPECT_EQ(folderContents(dir.path()), before) << c.name << ": nothing changed";

        QString used;
        ASSERT_EQ(html::savePage(html::PageType::Utf8, page, next, settings, html::EditedPictures::Replace, &used), std::nullopt)
            << c.name;
        EXPECT_FALSE(QFile::exists(folder)) << c.name;
        EXPECT_EQ(used, c.picturesAfter ? dir.filePath(QStringLiteral("p_files2")) : QString()) << c.name;
    }
}
