// The page check's findings: each rule against documents built for it, with the places they
// point at; contrast at the guidelines' limits, as the browser shows the text.
#include "PictureDocument.h"
#include "document/Document.h"
#include "export/LinkTarget.h"
#include "export/PageCheck.h"
#include "export/PageCheckTexts.h"
#include "model/ColorContrast.h"
#include "model/ParagraphAttributes.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <gtest/gtest.h>

using namespace tolva;
using namespace tolva::html;
using namespace tolva::testing;

namespace {

// The four greys come in pairs on either side of a limit on white: 76 passes 4.5:1 and 77 falls
// short of it, 94 passes 3:1 and 95 falls short of it.
constexpr int kGrey76 = 0x767676; // 4.54:1 on white
constexpr int kGrey77 = 0x777777; // 4.48:1
constexpr int kGrey94 = 0x949494; // 3.03:1
constexpr int kGrey95 = 0x959595; // 2.99:1

// A page whose title is set from the start, so that NoTitle shows up only in tests that clear the
// title; the helpers build the text at its end.
struct Page {
    Page() { document.setPageTitle(QStringLiteral("題")); }

    // Appends the pieces to the last paragraph.
    void line(const std::vector<Piece> &pieces)
    {
        // The cursor goes to the end, so each call continues the last paragraph rather than
        // starting a new one.
        QTextCursor cursor(&document.text());
        cursor.movePosition(QTextCursor::End);
        for (const Piece &piece : pieces) {
            // The format is set before each insert, so a picture takes on the piece's attributes
            // (a link or colour) just as text does.
            cursor.setCharFormat(formatOf(piece.attributes));
            if (piece.picture)
                insertPicture(cursor, *piece.picture);
            else
                cursor.insertText(piece.text);
        }
    }

    void heading(int level)
    {
        // Only the kind of the last paragraph changes; its other attributes are read back first
        // and kept.
        QTextCursor cursor(document.text().lastBlock());
        ParagraphAttributes attributes = paragraphAttributesOf(cursor.block());
        attributes.kind = headingKind(level);
        setParagraphAttributes(cursor, attributes);
    }

    void newParagraph()
    {
        QTextCursor cursor(&document.text());
        cursor.movePosition(QTextCursor::End);
        // The new block is given empty block and character formats, so it does not inherit the
        // previous paragraph's heading kind or text colour.
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    }

    // Runs the whole check on every call and keeps one kind, so a change to the document between
    // calls (a path or a heading) shows in the next result.
    std::vector<CheckItem> of(CheckKind kind) const
    {
        std::vector<CheckItem> found;
        for (const CheckItem &item : checkPage(document)) {
            if (item.kind == kind)
                found.push_back(item);
        }
        return found;
    }

    document::Document document;
};

// Tests write colours as 0xRRGGBB, and this swaps them into the model's order: 0x123456 becomes
// (0x56 << 16) | 0x3400 | 0x12 = 0x563412. Greys, black and white read the same either way.
CharAttributes colored(int rgb, double size = 10, bool bold = false, const QString &link = {})
{
    CharAttributes a;
    a.color = ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF); // to 0x00BBGGRR
    a.size = size;
    a.bold = bold;
    a.link = link;
    return a;
}

// No colour is set, so the text shows in the page's link colour; the contrast test below expects
// that colour to be #0000EE.
CharAttributes linked(const QString &address)
{
    CharAttributes a;
    a.size = 10;
    a.link = address;
    return a;
}

TEST(ColorContrast, RatiosAndLargeTextFollowTheGuidelines)
{
    // Contrast does not depend on the order of the two colours, and a colour against itself gives
    // 1.
    EXPECT_DOUBLE_EQ(contrastRatio(kBlack, kWhite), 21);
    EXPECT_DOUBLE_EQ(contrastRatio(kWhite, kBlack), 21);
    EXPECT_DOUBLE_EQ(contrastRatio(0x3366CC, 0x3366CC), 1);
    // contrastRatio takes the model's 0x00BBGGRR order, so 0x0000FF is red here.
    EXPECT_NEAR(contrastRatio(0x0000FF, 0xCCFFFF), 3.89, 0.01); // red on pale yellow
    EXPECT_NEAR(contrastRatio(kGrey76, kWhite), 4.54, 0.01);
    EXPECT_NEAR(contrastRatio(kGrey77, kWhite), 4.48, 0.01);
    // The ratio text is cut, not rounded, so a ratio just under 4.5 never reads as 4.50:1.
    EXPECT_EQ(ratioText(4.4999), QStringLiteral("4.49:1")); // never shown as passing

    struct Row { double pixels; bool bold; bool large; };
    // Plain text is large from 24 pixels on (23.9 is not), bold text from 18.67 pixels on (18 is
    // not), and 18.72 pixels is large only when bold.
    for (const Row row : {Row{24, false, true}, Row{23.9, false, false}, Row{18.72, true, true},
                          Row{18.67, true, true}, Row{18, true, false}, Row{18.72, false, false}, Row{32, false, true}}) {
        EXPECT_EQ(isLargeText(row.pixels, row.bold), row.large) << row.pixels << " bold " << row.bold;
    }
}

// The size is the one the browser shows: the model's points go through the page's size steps
// (10 points writes none: 16 pixels in body text, 32, 24 and 18.72 in h1 to h3, which are bold).
TEST(PageCheck, ContrastIsMeasuredAtTheSizeTheBrowserShows)
{
    // Each row sets the grey paragraph's points, boldness and heading level (0 for body text), and
    // says whether one low-contrast finding is expected.
    struct Row { const char *what; int color; double points; bool bold; int heading; bool found; };
    const Row rows[] = {
        {"4.48:1 in body text", kGrey77, 10, false, 0, true},
        {"4.54:1 in body text", kGrey76, 10, false, 0, false},
        {"4.48:1 at size 5 (24 px): large", kGrey77, 12, false, 0, false},
        {"2.99:1 at size 5", kGrey95, 12, false, 0, true},
        {"3.03:1 at size 5", kGrey94, 12, false, 0, false},
        {"4.48:1 bold at size 4 (18 px, 13.5 pt): not large", kGrey77, 11, true, 0, true},
        {"4.48:1 in h3 (18.72 px, bold): large", kGrey77, 10, false, 3, false},
        {"2.99:1 in h1", kGrey95, 10, false, 1, true},
        {"4.48:1 in h2 at its own size 2 (13 px)", kGrey77, 9, false, 2, true},
    };
    for (const Row &row : rows) {
        Page page;
        // The first paragraph is readable and moves the grey text to position 4: three characters
        // plus the paragraph mark.
        page.line({Piece(QStringLiteral("読める"))});
        page.newParagraph();
        page.line({Piece(QStringLiteral("灰色の字"), colored(row.color, row.points, row.bold))});
        // heading() acts on the last paragraph, so only the grey one becomes a heading.
        if (row.heading)
            page.heading(row.heading);
        const std::vector<CheckItem> found = page.of(CheckKind::LowContrast);
        // ASSERT stops the test before found[0] is read from an empty result.
        ASSERT_EQ(found.size(), row.found ? 1u : 0u) << row.what;
        if (row.found) {
            EXPECT_EQ(found[0].from, 4) << row.what; // after "読める" and its mark
            EXPECT_EQ(found[0].to, 8) << row.what;
            // The finding's text quotes the low text in corner brackets.
            EXPECT_TRUE(found[0].text.contains(QStringLiteral("「灰色の字」"))) << qPrintable(found[0].text);
        }
    }
}

TEST(PageCheck, ContrastIsAgainstThePageColourAndLinksShowInTheLinkColour)
{
    Page page;
    // In the model's colour order, 0x800000 is navy; the finding text names it as #000080.
    page.document.setBackColor(0x800000); // navy
    page.line({Piece(QStringLiteral("黒"), colored(0)), Piece(QStringLiteral("白"), colored(0xFFFFFF)),
               Piece(QStringLiteral("リンク"), linked(QStringLiteral("https://example.org")))});
    const std::vector<CheckItem> found = page.of(CheckKind::LowContrast);
    // Each finding names both the text colour and the page colour. The link is at position 2,
    // after the two single characters.
    ASSERT_EQ(found.size(), 2u); // black, and the link's blue; white reads well
    EXPECT_EQ(found[0].from, 0);
    EXPECT_TRUE(found[0].text.contains(QStringLiteral("#000000"))) << qPrintable(found[0].text);
    EXPECT_TRUE(found[0].text.contains(QStringLiteral("#000080")));
    EXPECT_EQ(found[1].from, 2);
    EXPECT_TRUE(found[1].text.contains(QStringLiteral("#0000EE"))) << qPrintable(found[1].text);
}

// A stretch in one low colour is one finding, over paragraphs; another colour or readable text
// between two stretches makes two; blank text alone is no finding.
TEST(PageCheck, OneFindingPerStretchOfLowContrastText)
{
    Page page;
    // 二 is bold but not large at body size, so it stays in the same stretch as 一. The stretch goes
    // on over the paragraph mark into 三, stops at the default-coloured 四, and starts again at 五.
    // The pale spaces after 五 neither add a finding nor lengthen the second one.
    page.line({Piece(QStringLiteral("一"), colored(kGrey95)), Piece(QStringLiteral("二"), colored(kGrey95, 10, true))});
    page.newParagraph();
    page.line({Piece(QStringLiteral("三"), colored(kGrey95)), Piece(QStringLiteral("四")),
               Piece(QStringLiteral("五"), colored(kGrey95)), Piece(QStringLiteral("   "), colored(0xCCCCCC))});
    const std::vector<CheckItem> found = page.of(CheckKind::LowContrast);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].from, 0);
    // Positions: 一 0, 二 1, the mark 2, 三 3, 四 4, 五 5.
    EXPECT_EQ(found[0].to, 4); // 一二, the mark, 三
    EXPECT_EQ(found[1].from, 5);
    EXPECT_EQ(found[1].to, 6);
}

TEST(PageCheck, PicturesWithoutADescriptionAreFoundEachAtItsPlace)
{
    Page page;
    // The described red picture is at 0 and と at 1. The green picture without a description is at
    // 2, and the one whose description is only spaces is at 3; both count as undescribed.
    page.line({Piece(pngPicture({3, 2}, Qt::red, QStringLiteral("赤い四角"))), Piece(QStringLiteral("と")),
               Piece(pngPicture({3, 2}, Qt::green)), Piece(pngPicture({3, 2}, Qt::green, QStringLiteral("  ")))});
    const std::vector<CheckItem> found = page.of(CheckKind::NoDescription);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].from, 2);
    EXPECT_EQ(found[0].to, 3);
    EXPECT_EQ(found[1].from, 3);
    // The finding offers to add a description.
    EXPECT_EQ(found[0].fix, CheckFix::Describe);
}

TEST(PageCheck, TitleAndLevelOneHeading)
{
    Page page;
    page.line({Piece(QStringLiteral("本文"))});
    // A titled page with only body text gives no finding of any kind, and a page with no headings
    // at all needs no level-one heading.
    EXPECT_TRUE(checkPage(page.document).empty()) << "a titled page without headings is fine";

    // A title of only spaces counts as none. That finding is about the whole page, so its from is
    // -1 rather than a place in the text.
    page.document.setPageTitle(QStringLiteral("  "));
    std::vector<CheckItem> found = checkPage(page.document);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].kind, CheckKind::NoTitle);
    EXPECT_EQ(found[0].from, -1);
    EXPECT_EQ(found[0].fix, CheckFix::GiveTitle);
    // The title is put back, so the rest of the test sees only heading findings.
    page.document.setPageTitle(QStringLiteral("題"));

    page.newParagraph();
    // Positions: 本文 0–2, mark 2, 小見出し 3–7, mark 7, もう一つ 8–12.
    page.line({Piece(QStringLiteral("小見出し"))});
    page.heading(2);
    page.newParagraph();
    page.line({Piece(QStringLiteral("もう一つ"))});
    page.heading(3);
    found = page.of(CheckKind::NoLevelOneHeading);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].from, 3); // the first heading, "小見出し"
    EXPECT_EQ(found[0].to, 7);
    EXPECT_EQ(found[0].fix, CheckFix::MakeLevelOne);

    // heading() acts on the last paragraph, so もう一つ becomes level one; one level-one heading
    // anywhere on the page clears the finding.
    page.heading(1); // the last one
    EXPECT_TRUE(page.of(CheckKind::NoLevelOneHeading).empty());
}

TEST(PageCheck, LinkTargetsAreReadAsABrowserFollowsThem)
{
    struct Row { QString address; LinkTarget::Kind kind; QString value; };
    const Row rows[] = {
        {u"www.example.org"_qs, LinkTarget::SiteWithoutScheme, u"https://www.example.org"_qs},
        {u" WWW.Example.org/a "_qs, LinkTarget::SiteWithoutScheme, u"https://WWW.Example.org/a"_qs},
        {u"https://www.example.org"_qs, LinkTarget::Elsewhere, {}},
        {u"mailto:a@example.org"_qs, LinkTarget::Elsewhere, {}},
        {u"#top"_qs, LinkTarget::Elsewhere, {}},
        {u"/root.htm"_qs, LinkTarget::Elsewhere, {}},
        {u"//example.org/x"_qs, LinkTarget::Elsewhere, {}},
        {u"other.htm"_qs, LinkTarget::FileBeside, u"other.htm"_qs},
        {u"other.htm#part?x"_qs, LinkTarget::FileBeside, u"other.htm"_qs},
        {u"sub/my%20page.htm?q=1"_qs, LinkTarget::FileBeside, u"sub/my page.htm"_qs},
        {u"%E5%86%99%E7%9C%9F.html"_qs, LinkTarget::FileBeside, u"写真.html"_qs},
        {u"example.org"_qs, LinkTarget::FileBeside, u"example.org"_qs},
    };
    for (const Row &row : rows) {
        const LinkTarget target = linkTarget(row.address);
        EXPECT_EQ(target.kind, row.kind) << qPrintable(row.address);
        EXPECT_EQ(target.value, row.value) << qPrintable(row.address);
    }
}

TEST(PageCheck, LinksWithoutASiteAndToMissingFilesBesideTheDocument)
{
    // The folder holds a sub folder and two empty files. Each QFile closes when it goes out of
    // scope at the end of the loop body.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sub")));
    for (const QString &name : {u"there.htm"_qs, u"my page.htm"_qs}) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    Page page;
    // Positions: site 0–4, | 4, a 5, b 6, c 7, d 8, e 9, f 10.
    page.line({Piece(QStringLiteral("site"), linked(QStringLiteral("www.example.org"))), Piece(QStringLiteral("|")),
               Piece(QStringLiteral("a"), linked(QStringLiteral("there.htm#x"))),
               Piece(QStringLiteral("b"), linked(QStringLiteral("my%20page.htm"))),
               Piece(QStringLiteral("c"), linked(QStringLiteral("sub/"))),
               Piece(QStringLiteral("d"), linked(QStringLiteral("gone.htm"))),
               Piece(QStringLiteral("e"), linked(QStringLiteral("https://example.org/gone.htm"))),
               Piece(QStringLiteral("f"), linked(QStringLiteral("#top")))});
    // Two formats of one link ("site" half bold) are still one link.
    QTextCursor cursor(&page.document.text());
    // Making positions 2–4 ("te") bold gives the link two character formats.
    cursor.setPosition(2);
    cursor.setPosition(4, QTextCursor::KeepAnchor);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.mergeCharFormat(bold);

    std::vector<CheckItem> site = page.of(CheckKind::LinkWithoutSite);
    ASSERT_EQ(site.size(), 1u);
    EXPECT_EQ(site[0].from, 0);
    EXPECT_EQ(site[0].to, 4);
    EXPECT_EQ(site[0].fix, CheckFix::LinkToSite);
    EXPECT_EQ(site[0].address, QStringLiteral("www.example.org"));
    EXPECT_TRUE(site[0].text.endsWith(QStringLiteral("https://www.example.org のことですか?"))) << qPrintable(site[0].text);

    // Unsaved: nowhere to look yet, and the check says so for each relative link.
    std::vector<CheckItem> unchecked = page.of(CheckKind::LinkNotChecked);
    // Only a, b, c and d are relative: site is a site without a scheme, e is absolute and f is a
    // fragment. While the document has no path, each of the four is unchecked and none is reported
    // missing.
    EXPECT_EQ(unchecked.size(), 4u);
    EXPECT_TRUE(page.of(CheckKind::MissingPage).empty());

    // With a path, files are looked up in its folder. there.htm is found once its fragment is cut,
    // my%20page.htm once it is decoded, and sub/ as a folder; only gone.htm, at d, is missing.
    page.document.setDocPath(folder.filePath(QStringLiteral("doc.tvd")));
    EXPECT_TRUE(page.of(CheckKind::LinkNotChecked).empty());
    const std::vector<CheckItem> missing = page.of(CheckKind::MissingPage);
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].from, 8);
    EXPECT_EQ(missing[0].to, 9);
    EXPECT_EQ(missing[0].address, QStringLiteral("gone.htm"));
}

// Random pixels do not compress: a picture that stays over 1 MB on the page whole, and well
// under it where the page shows it small (its copy is made at twice the shown size).
TEST(PageCheck, PicturesOverAMegabyteOnThePage)
{
    // A fixed seed makes the noise, and so the picture's size, the same on every run; the top byte
    // makes each pixel opaque.
    QImage noise(800, 600, QImage::Format_RGB32);
    QRandomGenerator random(25);
    for (int y = 0; y < noise.height(); ++y) {
        auto *line = reinterpret_cast<quint32 *>(noise.scanLine(y));
        for (int x = 0; x < noise.width(); ++x)
            line[x] = random.generate() | 0xFF000000u;
    }
    const Picture large = *pictureFromImage(noise).picture;
    // ASSERT makes sure the noise really is over the limit before the rest depends on it.
    ASSERT_GT(large.bytes.size(), kLargePictureBytes);
    // small and described keep the same bytes. small is shown at 80×60; described keeps its full
    // size and adds a description.
    Picture small = large;
    small.shown = QSize(80, 60);
    Picture described = large;
    described.alt = QStringLiteral("砂嵐");

    Page page;
    // Positions: described 0, x 1, small 2, described 3. Only the two full-size copies are large.
    page.line({Piece(described), Piece(QStringLiteral("x")), Piece(small), Piece(described)});
    const std::vector<CheckItem> found = page.of(CheckKind::LargePicture);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].from, 0);
    EXPECT_EQ(found[1].from, 3);
    // The finding's text gives the weight in megabytes.
    EXPECT_TRUE(found[0].text.contains(QStringLiteral(" MB "))) << qPrintable(found[0].text);

    // A check again looks up what the first one made, by the picture's bytes and shown size.
    const auto largeOnes = [&page](PictureWeights &known) {
        int count = 0;
        for (const CheckItem &item : checkPage(page.document, &known))
            count += item.kind == CheckKind::LargePicture;
        return count;
    };
    PictureWeights known;
    // A first check with an empty store fills it. It records the full-size picture over the limit
    // and the small one under it, the latter weighed from a copy made at its shown size.
    EXPECT_EQ(largeOnes(known), 2);
    ASSERT_TRUE(known.find(described).has_value());
    EXPECT_GT(*known.find(described), kLargePictureBytes);
    ASSERT_TRUE(known.find(small).has_value()) << "made at its shown size to learn its weight";
    EXPECT_LT(*known.find(small), kLargePictureBytes);
    // Both described copies share one entry, because the entry is keyed on bytes and shown size.
    // Setting its weight to 1000 therefore clears both findings, which shows that the check uses
    // the stored weight instead of remaking the copy.
    known.add(described, 1000);
    EXPECT_EQ(largeOnes(known), 0);
}

TEST(PageCheck, FindingsComeInTheOrderOfThePage)
{
    Page page;
    // Clearing the title adds a page-level finding, which comes first.
    page.document.setPageTitle({});
    // The link without a site is at 0, the undescribed picture at 1, and white text on the white
    // page at 2; the findings follow that order.
    page.line({Piece(QStringLiteral("x"), linked(QStringLiteral("www.example.org"))), Piece(pngPicture()),
               Piece(QStringLiteral("y"), colored(0xFFFFFF))});
    const std::vector<CheckItem> items = checkPage(page.document);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].kind, CheckKind::NoTitle);
    EXPECT_EQ(items[1].kind, CheckKind::LinkWithoutSite);
    EXPECT_EQ(items[2].kind, CheckKind::NoDescription);
    EXPECT_EQ(items[3].kind, CheckKind::LowContrast);
    // The text shown when nothing is found is not empty.
    EXPECT_FALSE(pageIsFineText().isEmpty());
}

} // namespace
