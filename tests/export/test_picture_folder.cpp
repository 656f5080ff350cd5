// The pictures' folder beside the page on disk: written with the page, replaced as a whole under a
// second name that the new page names, left as it was when the export fails, and never taken from
// the user when it is not ours.

#include "export/HtmlPage.h"
#include "export/PageType.h"
#include "export/PictureFolder.h"

#include "FullDisk.h"
#include "PictureDocument.h"
#include "SmallDocument.h"

#include <QDir>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include "TestFiles.h"

using namespace tolva;
using namespace tolva::testing;

namespace {

// SizeLimit caps file size within the process through FileSizeLimit. SmallTmpfs writes onto a 512k
// tmpfs, and those cases are skipped when it cannot be mounted.
enum class Fill { SizeLimit, SmallTmpfs };

// Settings shared by every export here: a 10-point base font, a white background and the title
// "t".
const html::PageSettings kSettings{baseFont(10), kWhite, QStringLiteral("t")};

// A picture of noise: its PNG is about as large as its pixels.
Picture noisePicture(int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    // The fixed seed 7 gives the same noise, and so the same PNG size, on every run.
    QRandomGenerator random(7);
    for (int y = 0; y < side; ++y) {
        // Each scan line is written as 32-bit pixels. ORing in 0xFF000000 sets the top byte that
        // Format_RGB32 requires to be 0xFF.
        auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
        for (int x = 0; x < side; ++x)
            line[x] = random.generate() | 0xFF000000;
    }
    return *pictureFromImage(image).picture;
}

QStringList entries(const QString &folder)
{
    // Hidden and system entries are listed too, sorted by name. This is what lets the
    // .tolva-pictures record and any leftover dot-named temporary show up in the comparisons.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Builds a one-line document from the pieces and saves it, as Shift_JIS unless told otherwise.
// Success is a result equal to std::nullopt.
FileResult exportPage(const QString &path, const std::vector<Piece> &pieces, html::PageType type = html::PageType::ShiftJis)
{
    QTextDocument document;
    buildLine(document, pieces);
    return html::savePage(type, path, document, kSettings);
}

// Each test gets a fresh temporary directory. The page and its pictures folder are derived from it
// as page.htm and page_files, the stem plus "_files".
class PictureFolderTest : public ::testing::Test {
protected:
    QString path(const QString &name) const { return dir.filePath(name); }
    QString page() const { return path(QStringLiteral("page.htm")); }
    QString folder() const { return path(QStringLiteral("page_files")); }
    QTemporaryDir dir;
};

// Pictures are numbered by their position among the pictures only, so the text piece "a" takes no
// number: PNG 1, JPEG 2, WMF 3.
TEST_F(PictureFolderTest, EachPictureIsWrittenBesideThePageAndNothingElse)
{
    const Picture png = pngPicture();
    const Picture jpeg = jpegPicture();
    ASSERT_EQ(exportPage(page(), {Piece(png), Piece(QStringLiteral("a")), Piece(jpeg), Piece(wmfPicture({40, 30}))}),
              std::nullopt);
    EXPECT_EQ(entries(dir.path()), (QStringList{QStringLiteral("page.htm"), QStringLiteral("page_files")}));
    EXPECT_EQ(entries(folder()), (QStringList{QStringLiteral(".tolva-pictures"), QStringLiteral("image1.png"),
                                              QStringLiteral("image2.jpg"), QStringLiteral("image3.png")}));
    EXPECT_EQ(readAll(folder() + QStringLiteral("/image1.png")), png.bytes);
    EXPECT_EQ(readAll(folder() + QStringLiteral("/image2.jpg")), jpeg.bytes);
    // The WMF picture is stored as a PNG drawn at the 40×30 size it was given.
    EXPECT_EQ(QImage(folder() + QStringLiteral("/image3.png")).size(), QSize(40, 30));
    // The Shift_JIS page writes uppercase tags and unquoted attribute values.
    EXPECT_TRUE(readAll(page()).contains("<IMG SRC=\"page_files/image2.jpg\" WIDTH=4 HEIGHT=4 ALT=\"\">"));

    // The UTF-8 page of the same name shares the folder when its pictures are the same, and
    // takes the second name when they are not: each page keeps finding its own.
    const QString utf8Page = path(QStringLiteral("page.html"));
    // Same stem, same three pictures: the UTF-8 page reuses page_files, and no second folder
    // appears.
    ASSERT_EQ(exportPage(utf8Page, {Piece(png), Piece(jpeg), Piece(wmfPicture({40, 30}))}, html::PageType::Utf8), std::nullopt);
    EXPECT_EQ(entries(dir.path()), (QStringList{QStringLiteral("page.htm"), QStringLiteral("page.html"), QStringLiteral("page_files")}));
    EXPECT_TRUE(readAll(utf8Page).contains("<img src=\"page_files/image2.jpg\""));
    // A different set of pictures goes to page_files2 and is renumbered from 1 (image1.jpg).
    // page_files keeps its 4 entries because page.htm still points into it.
    ASSERT_EQ(exportPage(utf8Page, {Piece(jpeg)}, html::PageType::Utf8), std::nullopt);
    EXPECT_EQ(entries(path(QStringLiteral("page_files2"))), (QStringList{QStringLiteral(".tolva-pictures"), QStringLiteral("image1.jpg")}));
    EXPECT_TRUE(readAll(utf8Page).contains("<img src=\"page_files2/image1.jpg\" width=\"4\" height=\"4\" alt=\"\">"));
    EXPECT_EQ(entries(folder()).size(), 4) << "the other page's folder stays";
}

// New pictures go to the name the page on the disk does not use; the same pictures keep theirs.
TEST_F(PictureFolderTest, TheFolderIsReplacedAsAWholeUnderTheOtherNameAndGoesWithTheLastPicture)
{
    const QString second = path(QStringLiteral("page_files2"));
    // The duplicate PNG is still written under its own number: 3 images plus the record make 4
    // entries.
    ASSERT_EQ(exportPage(page(), {Piece(pngPicture()), Piece(jpegPicture()), Piece(pngPicture())}), std::nullopt);
    ASSERT_EQ(entries(folder()).size(), 4);
    // Only the text differs and the pictures are the same, so the folder keeps its name.
    ASSERT_EQ(exportPage(page(), {Piece(QStringLiteral("new text")), Piece(pngPicture()), Piece(jpegPicture()), Piece(pngPicture())}),
              std::nullopt);
    EXPECT_EQ(entries(dir.path()), (QStringList{QStringLiteral("page.htm"), QStringLiteral("page_files")})) << "the same pictures";
    EXPECT_TRUE(readAll(page()).contains("new text"));

    const Picture blue = pngPicture({5, 5}, Qt::blue);
    // A changed picture set goes to whichever name page.htm does not use, here page_files2.
    // page_files is then removed, since no page names it.
    ASSERT_EQ(exportPage(page(), {Piece(blue)}), std::nullopt);
    EXPECT_EQ(entries(dir.path()), (QStringList{QStringLiteral("page.htm"), QStringLiteral("page_files2")})) << "no stale folder";
    EXPECT_EQ(entries(second), (QStringList{QStringLiteral(".tolva-pictures"), QStringLiteral("image1.png")}));
    EXPECT_EQ(readAll(second + QStringLiteral("/image1.png")), blue.bytes);
    EXPECT_TRUE(readAll(page()).contains("<IMG SRC=\"page_files2/image1.png\""));

    const Picture green = pngPicture({5, 5}, Qt::green);
    // The next change swaps back to page_files and removes page_files2. Successive changes
    // alternate between the two names.
    ASSERT_EQ(exportPage(page(), {Piece(green)}), std::nullopt);
    EXPECT_EQ(entries(dir.path()), (QStringList{QStringLiteral("page.htm"), QStringLiteral("page_files")})) << "and back";
    EXPECT_EQ(readAll(folder() + QStringLiteral("/image1.png")), green.bytes);
    EXPECT_TRUE(readAll(page()).contains("<IMG SRC=\"page_files/image1.png\""));

    // With no picture left, the folder is removed entirely.
    ASSERT_EQ(exportPage(page(), {Piece(QStringLiteral("text only"))}), std::nullopt);
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("page.htm")}) << "our folder goes when no picture is left";
}

// A folder of that name holding anything but our pictures is the user's: kept whole.
TEST_F(PictureFolderTest, AFolderThatIsNotOursIsLeftAlone)
{
    // name labels the failure messages; make builds the foreign content at the place where
    // page_files would go.
    struct ForeignCase {
        const char *name;
        std::function<void(const QString &folder)> make;
    };
    const ForeignCase cases[] = {
        {"a file of the user's", [](const QString &f) { QDir().mkpath(f); writeFile(f + QStringLiteral("/notes.txt"), "mine"); }},
        {"our names beside another",
         [](const QString &f) {
             QDir().mkpath(f);
             writeFile(f + QStringLiteral("/image1.png"), "old");
             writeFile(f + QStringLiteral("/image1.gif"), "mine");
         }},
        {"a folder with our name", [](const QString &f) { QDir().mkpath(f + QStringLiteral("/image2.png")); }},
        {"a link with our name",
         [](const QString &f) {
             QDir().mkpath(f);
             writeFile(f + QStringLiteral("/../target.txt"), "mine");
             // The link's target lies outside the folder but inside the temporary directory, so
             // the before/after comparison also proves the target's content survives.
             QFile::link(f + QStringLiteral("/../target.txt"), f + QStringLiteral("/image1.png"));
         }},
        {"a file named like the folder", [](const QString &f) { writeFile(f, "mine"); }},
    };
    for (const ForeignCase &c : cases) {
        QTemporaryDir here;
        const QString pagePath = here.filePath(QStringLiteral("page.htm"));
        const QString folderPath = here.filePath(QStringLiteral("page_files"));
        writeFile(pagePath, "old page");
        c.make(folderPath);
        // The snapshot covers the whole directory: the old page, the foreign folder and anything
        // beside them.
        const auto before = folderContents(here.path());

        // A page with a picture needs the folder, so each case fails with CannotWrite, names the
        // folder as its path, and leaves every byte as it was.
        const FileResult failure = exportPage(pagePath, {Piece(pngPicture())});
        ASSERT_TRUE(failure.failed()) << c.name;
        EXPECT_EQ(failure->path, folderPath) << c.name;
        EXPECT_EQ(failure->reason, FileFailure::Reason::CannotWrite);
        EXPECT_EQ(folderContents(here.path()), before) << c.name << ": the page and the folder as they were";

        // A page without pictures needs no folder. The export succeeds, only page.htm changes, and
        // the foreign content stays untouched.
        ASSERT_EQ(exportPage(pagePath, {Piece(QStringLiteral("no picture"))}), std::nullopt) << c.name;
        auto after = folderContents(here.path());
        EXPECT_NE(after.take(QStringLiteral("page.htm")), "old page");
        auto expected = before;
        expected.remove(QStringLiteral("page.htm"));
        EXPECT_EQ(after, expected) << c.name << ": the page written, the folder kept";
    }
}

TEST_F(PictureFolderTest, WhatAKilledExportLeftIsTakenOver)
{
    // An earlier version's temporary folder.
    const QString left = path(QStringLiteral(".page_files.tolva-saving"));
    // A leftover temporary folder holding a half-written picture and a dot-named partial file is
    // taken over. Afterwards only the page and page_files remain.
    QDir().mkpath(left);
    writeFile(left + QStringLiteral("/image1.png"), "half");
    writeFile(left + QStringLiteral("/.image2.jpg.tolva-saving"), "half");
    ASSERT_EQ(exportPage(page(), {Piece(pngPicture())}), std::nullopt);
    EXPECT_EQ(entries(dir.path()), (QStringList{QStringLiteral("page.htm"), QStringLiteral("page_files")}));

    // The other name half written, with no page naming it.
    const QString half = path(QStringLiteral("page_files2"));
    // page_files2 is half-filled but named by no page, since page.htm names page_files. The new
    // set is written there, replacing the half-written files.
    QDir().mkpath(half);
    writeFile(half + QStringLiteral("/image1.png"), "half");
    writeFile(half + QStringLiteral("/.image2.png.tolva-saving"), "half");
    const Picture blue = pngPicture({5, 5}, Qt::blue);
    // The same blue picture twice still yields two files: image1.png and image2.png.
    ASSERT_EQ(exportPage(page(), {Piece(blue), Piece(blue)}), std::nullopt);
    EXPECT_EQ(entries(dir.path()), (QStringList{QStringLiteral("page.htm"), QStringLiteral("page_files2")}));
    EXPECT_EQ(entries(half), (QStringList{QStringLiteral(".tolva-pictures"), QStringLiteral("image1.png"), QStringLiteral("image2.png")}));
    EXPECT_EQ(readAll(half + QStringLiteral("/image1.png")), blue.bytes);

    // One that holds something else is not ours to empty: it stays, and is in nobody's way.
    QDir().mkpath(left);
    // The leftover name now also holds the user's notes.txt. It is not emptied, and the export
    // succeeds beside it.
    writeFile(left + QStringLiteral("/notes.txt"), "mine");
    ASSERT_EQ(exportPage(page(), {Piece(pngPicture())}), std::nullopt);
    EXPECT_EQ(readAll(left + QStringLiteral("/notes.txt")), "mine");
}

// Where the failure is forced: while writing pictures, while writing the page, or when the
// finished page is renamed into place.
enum class Fault { PicturesFillTheDisk, PageFillsTheDisk, PageCannotReplaceItsFile };

// A failed export, wherever it fails, leaves the old page and the old folder byte for byte, and no
// temporary beside them.
class FailedExportTest : public ::testing::TestWithParam<std::tuple<Fault, Fill>> {};

TEST_P(FailedExportTest, LeavesTheOldPageAndFolder)
{
    const auto [fault, fill] = GetParam();
    // The tmpfs object is made on every run but only used when the fill is SmallTmpfs.
    SmallTmpfs disk("512k");
    if (fill == Fill::SmallTmpfs && !disk.isMounted())
        GTEST_SKIP() << "mounting a tmpfs needs root";
    QTemporaryDir ordinary;
    const QString here = fill == Fill::SmallTmpfs ? disk.path() : ordinary.path();
    const QString page = here + QStringLiteral("/page.htm");
    // The old page, with two pictures, is written before any limit applies; this is the state that
    // must survive.
    ASSERT_EQ(exportPage(page, {Piece(QStringLiteral("old")), Piece(pngPicture()), Piece(jpegPicture())}), std::nullopt);
    if (fault == Fault::PageCannotReplaceItsFile) {
        // A folder where the page goes: the new page cannot be renamed over it.
        QFile::remove(page);
        QDir().mkpath(page + QStringLiteral("/inside"));
    }
    const auto before = folderContents(here);
    ASSERT_FALSE(before.isEmpty());

    std::optional<FileSizeLimit> limit;
    // 256 * 1024 = 262144 bytes. The larger writes below exceed it, as well as the 512k tmpfs.
    if (fill == Fill::SizeLimit)
        limit.emplace(256 * 1024);
    QTextDocument document;
    // A 9×9 green picture differs from the old ones, so every fault case also has a new folder
    // under the second name in progress.
    std::vector<Piece> pieces{Piece(pngPicture({9, 9}, Qt::green))};
    if (fault == Fault::PicturesFillTheDisk)
        pieces.push_back(Piece(noisePicture(600))); // some 1 MB of PNG
    if (fault == Fault::PageFillsTheDisk)
        pieces.push_back(Piece(QString(600 * 1024, u'x')));
    buildLine(document, pieces);
    const FileResult failure = html::savePage(html::PageType::ShiftJis, page, document, kSettings);
    // The size limit is lifted as soon as the save returns, so the checks below run without it.
    limit.reset();
    ASSERT_TRUE(failure.failed());
    EXPECT_EQ(failure->reason, FileFailure::Reason::CannotWrite);
    // Byte-for-byte equality also shows that no temporary file or folder was left behind.
    EXPECT_EQ(folderContents(here), before);
}

std::string faultName(const ::testing::TestParamInfo<std::tuple<Fault, Fill>> &param)
{
    // Indexed by the Fault value, so the order must match the enum's. For example,
    // (PageFillsTheDisk, SmallTmpfs) gives "PageFillsTheDisk_SmallTmpfs".
    static const char *const names[] = {"PicturesFillTheDisk", "PageFillsTheDisk", "PageCannotReplaceItsFile"};
    return std::string(names[int(std::get<0>(param.param))])
        + (std::get<1>(param.param) == Fill::SizeLimit ? "_SizeLimit" : "_SmallTmpfs");
}

// Combine runs every fault with every fill, 3 × 2 = 6 cases.
INSTANTIATE_TEST_SUITE_P(Faults, FailedExportTest,
                         ::testing::Combine(::testing::Values(Fault::PicturesFillTheDisk, Fault::PageFillsTheDisk,
                                                              Fault::PageCannotReplaceItsFile),
                                            ::testing::Values(Fill::SizeLimit, Fill::SmallTmpfs)),
                         faultName);

} // namespace
