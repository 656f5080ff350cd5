// The UTF-8 page and the choice between the two page types.

#include "export/PageType.h"
#include "export/Utf8Page.h"
#include "export/Utf8Styles.h"

#include "RandomDocument.h"
#include "SmallDocument.h"
#include "TestFiles.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <gtest/gtest.h>

using namespace tolva;
using namespace tolva::testing;

namespace {

QString bodyOf(const QString &page)
{
    // The start marker includes a #FFFFFF background, so this finds the body only of pages written
    // on white. The end is the last </main>.
    const QString start = QStringLiteral("<body style=\"background-color:#FFFFFF\">\r\n<main>\r\n");
    const qsizetype from = page.indexOf(start) + start.size();
    return page.mid(from, page.lastIndexOf(QStringLiteral("</main>")) - from);
}

QString utf8Body(const QTextDocument &document, double baseSize = 10)
{
    // Everything except the base font and the title is left at its default.
    html::PageSettings settings;
    settings.baseFont = baseFont(baseSize);
    settings.title = QStringLiteral("t");
    return bodyOf(html::pageText(html::PageType::Utf8, document, settings));
}

const CharAttributes kBold = attr().bold();

TEST(Utf8Page, WholePageByteForByte)
{
    QTextDocument document;
    buildDocument(document, {{{{QStringLiteral("Hi"), kBold}, {QStringLiteral(" 山田"), {}}}},
                             {{{QStringLiteral("ok"), attr().color(255)}}, AlignCenter}});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("memo.html"));
    // Colours are stored with the low byte written first: 0x0A0B0C is written as #0C0B0A, and the
    // text colour 255 as #FF0000.
    const html::PageSettings settings{baseFont(10), 0x0A0B0C, QStringLiteral("Memo <1> & \"2\"")};
    ASSERT_EQ(html::savePage(html::PageType::Utf8, path, document, settings), std::nullopt);
    EXPECT_EQ(readAll(path),
              QByteArray("<!DOCTYPE html>\r\n"
                         "<html lang=\"ja\">\r\n"
                         "<head>\r\n"
                         "<meta charset=\"utf-8\">\r\n"
                         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\r\n"
                         "<meta name=\"generator\" content=\"Tolva 2000 EDITOR\">\r\n"
                         "<title>Memo &lt;1&gt; &amp; &quot;2&quot;</title>\r\n"
                         "<meta name=\"description\" content=\"Hi \xe5\xb1\xb1\xe7\x94\xb0\">\r\n"
                         "<style>p{margin:0}img{max-width:100%;height:auto}</style>\r\n"
                         "</head>\r\n"
                         "<body style=\"background-color:#0C0B0A\">\r\n"
                         "<main>\r\n"
                         "<p style=\"text-align:left\"><span style=\"font-weight:bold\">Hi</span> \xe5\xb1\xb1\xe7\x94\xb0</p>\r\n"
                         "<p style=\"text-align:center\"><span style=\"color:#FF0000\">ok</span></p>\r\n"
                         "</main>\r\n"
                         "</body>\r\n"
                         "</html>\r\n"));
}

// Each case builds paragraphs from runs and compares only the body text between main tags.
class Utf8BodyTest : public ::testing::TestWithParam<BodyCase> {};

TEST_P(Utf8BodyTest, Writes)
{
    QTextDocument document;
    buildDocument(document, GetParam().paragraphs);
    EXPECT_EQ(utf8Body(document, GetParam().baseSize), GetParam().body);
}

QString paragraph(const char *align, const QString &inner)
{
    return QStringLiteral("<p style=\"text-align:%1\">").arg(QLatin1String(align)) + inner + QStringLiteral("</p>\r\n");
}

QString span(const QString &style, const QString &text)
{
    return QStringLiteral("<span style=\"") + style + QStringLiteral("\">") + text + QStringLiteral("</span>");
}

// An empty paragraph is written as <br>. At a 9-point base every run gets font-size:small.
// Declarations follow a fixed order. Decoration colour is written only for non-black text: 789258
// is 0x0C0B0A, so it shows as #0A0B0C with a #000000 decoration. Characters a page cannot hold
// become U+FFFD, while tab and U+1F600 are kept. Font names are CSS-escaped and then HTML-escaped,
// and get serif, sans-serif or monospace as a fallback.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8BodyTest,
    ::testing::Values(
        BodyCase{"EmptyDocumentIsOneEmptyLine", {{}}, 9, paragraph("left", QStringLiteral("<br>"))},
        BodyCase{"BlanksAloneKeepTheirLine", {{{{QStringLiteral("  \t "), kBold}}, AlignRight}}, 10,
                 paragraph("right", span(QStringLiteral("font-weight:bold"), QStringLiteral("  \t ")) + QStringLiteral("<br>"))},
        BodyCase{"PlainTextHasNoElement", {{{{QStringLiteral("abc"), {}}}}}, 10, paragraph("left", QStringLiteral("abc"))},
        BodyCase{"AtNinePointsEveryRunIsSmall", {{{{QStringLiteral("ab"), {}}, {QStringLiteral("c"), kBold}}}}, 9,
                 paragraph("left", span(QStringLiteral("font-size:small"), QStringLiteral("ab"))
                                       + span(QStringLiteral("font-weight:bold;font-size:small"), QStringLiteral("c")))},
        BodyCase{"EveryAttributeInOneElement",
                 {{{{QStringLiteral("x"), attr().bold().italic().underline().strike().color(789258).size(12)
                                              .face(QStringLiteral("Courier New"))}}}}, 10,
                 paragraph("left", span(QStringLiteral("font-weight:bold;font-style:italic;text-decoration:underline "
                                                       "line-through;text-decoration-color:#000000;color:#0A0B0C;font-size:x-large;"
                                                       "font-family:'Courier New',monospace"),
                                        QStringLiteral("x")))},
        BodyCase{"BlackDecorationNeedsNoColour", {{{{QStringLiteral("x"), attr().underline().color(0)}}}}, 10,
                 paragraph("left", span(QStringLiteral("text-decoration:underline"), QStringLiteral("x")))},
        BodyCase{"StrikeAlone", {{{{QStringLiteral("x"), attr().strike()}}}}, 10,
                 paragraph("left", span(QStringLiteral("text-decoration:line-through"), QStringLiteral("x")))},
        BodyCase{"ParagraphsAndAlignments",
                 {{{{QStringLiteral("a"), {}}}, AlignLeft, kBold}, {{}, AlignCenter}, {{{QStringLiteral("c"), {}}}, AlignRight}}, 10,
                 paragraph("left", QStringLiteral("a")) + paragraph("center", QStringLiteral("<br>"))
                     + paragraph("right", QStringLiteral("c"))},
        BodyCase{"TextIsEscaped", {{{{QStringLiteral("a<b>&\"c'</B><B>"), {}}}}}, 10,
                 paragraph("left", QStringLiteral("a&lt;b&gt;&amp;&quot;c&#39;&lt;/B&gt;&lt;B&gt;"))},
        BodyCase{"WhatAPageCannotHoldShowsAsReplacement",
                 {{{{QStringLiteral("a") + QChar(1) + QChar(0x7F) + QChar(0x85) + QChar(0xFFFE) + QChar(0xD800)
                         + QStringLiteral("b") + QString::fromUcs4(U"\U0001FFFF\U0001F600") + QChar(u'\t'),
                     {}}}}},
                 10,
                 paragraph("left", QStringLiteral("a\uFFFD\uFFFD\uFFFD\uFFFD\uFFFDb\uFFFD") + QString::fromUcs4(U"\U0001F600")
                                       + QChar(u'\t'))},
        BodyCase{"FaceWithQuotesIsOneCssString", {{{{QStringLiteral("x"), attr().face(QStringLiteral("a'b\"c\\&<"))}}}}, 10,
                 paragraph("left", span(QStringLiteral("font-family:'a\\'b&quot;c\\\\&amp;&lt;',sans-serif"), QStringLiteral("x")))},
        BodyCase{"EmptyFaceSetsNone", {{{{QStringLiteral("x"), attr().face(QString())}}}}, 10, paragraph("left", QStringLiteral("x"))},
        BodyCase{"JapaneseFacesFallBack",
                 {{{{QStringLiteral("a"), attr().face(QStringLiteral("ＭＳ 明朝"))},
                    {QStringLiteral("b"), attr().face(QStringLiteral("Noto Sans CJK JP"))},
                    {QStringLiteral("c"), attr().face(QStringLiteral("Noto Serif CJK JP"))}}}},
                 10,
                 paragraph("left", span(QStringLiteral("font-family:'ＭＳ 明朝',serif"), QStringLiteral("a"))
                                       + span(QStringLiteral("font-family:'Noto Sans CJK JP',sans-serif"), QStringLiteral("b"))
                                       + span(QStringLiteral("font-family:'Noto Serif CJK JP',serif"), QStringLiteral("c")))}),
    [](const auto &row) { return std::string(row.param.name); });

// Formats that differ only in what the model does not keep show alike: one element.
TEST(Utf8Page, RunsThatShowAlikeAreOneElement)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat red = formatOf(attr().color(255));
    // The tooltip sits outside the model, yet it makes the second insert a separate fragment, as
    // the count of 2 shows.
    cursor.insertText(QStringLiteral("ab"), red);
    red.setToolTip(QStringLiteral("kept out of the model"));
    cursor.insertText(QStringLiteral("cd"), red);
    int fragments = 0;
    // Counts the fragments of the first block only.
    for (auto it = document.begin().begin(); !it.atEnd(); ++it)
        ++fragments;
    ASSERT_EQ(fragments, 2);
    EXPECT_EQ(utf8Body(document), paragraph("left", span(QStringLiteral("color:#FF0000"), QStringLiteral("abcd"))));
}

struct SizeCase {
    double points;
    // The points are given directly; 10 produces no size declaration at all.
    const char *keyword; // nullptr: no size of its own
};

class Utf8SizeTest : public ::testing::TestWithParam<SizeCase> {};

// The keyword browsers give the FONT SIZE that the other page writes for these points.
TEST_P(Utf8SizeTest, KeywordOfTheOtherPagesFontSize)
{
    // The default face is passed so that the style holds nothing but the size declaration.
    const QString style = html::inlineStyle(attr().size(GetParam().points), defaultFaceName());
    const QString expected = GetParam().keyword ? QStringLiteral("font-size:") + QLatin1String(GetParam().keyword) : QString();
    EXPECT_EQ(style, expected) << GetParam().points;
}

// The mapping is not monotonic at the low end: 6 gives small while 4 and 7 give x-small.
// Fractional sizes such as 6.5 and 10.5 give medium.
INSTANTIATE_TEST_SUITE_P(Cases, Utf8SizeTest,
                         ::testing::Values(SizeCase{10, nullptr}, SizeCase{8, "x-small"}, SizeCase{9, "small"},
                                           SizeCase{11, "large"}, SizeCase{12, "x-large"}, SizeCase{13, "xx-large"},
                                           SizeCase{14, "xxx-large"}, SizeCase{20, "xxx-large"}, SizeCase{6, "small"},
                                           SizeCase{4, "x-small"}, SizeCase{7, "x-small"}, SizeCase{10.5, "medium"},
                                           SizeCase{6.5, "medium"}, SizeCase{11.75, "large"}));

TEST(Utf8Page, LegacyFontSizeAsBrowsersReadIt)
{
    // Signed values are taken relative to 3 and the result is clamped to 1..7. For example "-1"
    // gives 2, "+2" gives 5, "-9" gives 1, and "13" or the huge number gives 7. A fraction is cut
    // off, so "3.5" gives 3 and "-0.5" gives 3. A leading blank is skipped. Empty text, "x", a
    // bare "-" and ".5" give 0.
    const std::pair<const char *, int> rows[] = {{"3.5", 3}, {"-1", 2}, {"13", 7}, {"0", 1}, {"-0.5", 3}, {"+2", 5},
                                                 {"-9", 1}, {" 4", 4}, {"", 0}, {"x", 0}, {"-", 0}, {".5", 0},
                                                 {"99999999999999999999", 7}};
    for (const auto &[value, step] : rows)
        EXPECT_EQ(html::legacyFontSize(QString::fromLatin1(value)), step) << value;
}

TEST(Utf8Page, EmptyTitleIsUntitled)
{
    QTextDocument document;
    // A missing title and one of blanks alone are both written as 無題.
    for (const QString &title : {QString(), QStringLiteral(" \t")}) {
        const QString page = html::pageText(html::PageType::Utf8, document, {baseFont(10), kWhite, title});
        EXPECT_TRUE(page.contains(QStringLiteral("<title>無題</title>"))) << page.toStdString();
    }
}

// On generated documents: one paragraph element per paragraph, whose text read back (tags gone,
// references resolved) is the paragraph's text, and never two neighbouring elements alike.
TEST(Utf8Page, RandomDocumentsReadBack)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    // Matches a span followed directly by an identical opening span, which would mean two
    // neighbours with the same style were left unmerged.
    static const QRegularExpression repeated(QStringLiteral("(<span [^>]*>)[^<]*</span>\\1"));
    for (quint32 seed = 1; seed <= 20; ++seed) {
        QTextDocument document;
        RandomDocumentOptions options;
        options.characters = 800;
        // Seeds 1..20 give runs of 1 to 6 characters, and the base size alternates between 9 and
        // 10 points.
        options.charactersPerRun = 1 + int(seed % 6);
        options.seed = seed;
        fillRandomDocument(document, options);
        const QString body = utf8Body(document, seed % 2 ? 9 : 10);
        const QStringList lines = body.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // Each paragraph is one CRLF-terminated line, so the line count must equal the block
        // count.
        ASSERT_EQ(lines.size(), document.blockCount()) << "seed " << seed;
        QTextBlock block = document.begin();
        for (const QString &line : lines) {
            QString text = line;
            text.remove(tag);
            text.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
            text.replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&#39;"), QStringLiteral("'"));
            // &amp; is resolved last; otherwise a literal "&lt;" in the text would be turned into
            // "<".
            text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
            EXPECT_EQ(text, block.text()) << "seed " << seed;
            EXPECT_FALSE(line.contains(repeated)) << line.toStdString();
            block = block.next();
        }
    }
}

TEST(Utf8Page, StreamsPartsThatJoinToThePage)
{
    QTextDocument document;
    RandomDocumentOptions options;
    options.characters = 30000;
    options.seed = 5;
    fillRandomDocument(document, options);
    const html::PageSettings settings{baseFont(9), kWhite, QStringLiteral("t")};
    QString joined;
    int parts = 0;
    ASSERT_TRUE(html::writeUtf8Page(document, settings, [&](QStringView part) {
        joined += part;
        ++parts;
        return true;
    }));
    // 30000 characters arrive in more than 3 parts, and the parts joined must equal the page built
    // in one piece.
    EXPECT_GT(parts, 3);
    EXPECT_EQ(joined, html::pageText(html::PageType::Utf8, document, settings));
    int calls = 0;
    // The first call returns true (1 < 2) and the second false (2 < 2). Writing stops there and
    // reports failure, so no third call happens.
    EXPECT_FALSE(html::writeUtf8Page(document, settings, [&](QStringView) { return ++calls < 2; }));
    EXPECT_EQ(calls, 2);
}

TEST(Utf8Page, WrittenAsUtf8AndNothingLeftOnFailure)
{
    QTextDocument document;
    // Japanese text, a character beyond the BMP and an accented Latin letter are each checked as
    // their UTF-8 bytes.
    buildDocument(document, {{{{QStringLiteral("日本") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("é"), {}}}}});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("日本語.html"));
    ASSERT_EQ(html::savePage(html::PageType::Utf8, path, document, {baseFont(10), kWhite, QStringLiteral("日本語")}),
              std::nullopt);
    const QByteArray bytes = readAll(path);
    EXPECT_TRUE(bytes.contains("<title>\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e</title>"));
    EXPECT_TRUE(bytes.contains(">\xe6\x97\xa5\xe6\x9c\xac\xf0\x9f\x98\x80\xc3\xa9</p>"));

    // A regular file named "file" blocks "file/page.html", so the save fails with CannotWrite and
    // creates nothing at that path.
    QFile blocker(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString blocked = dir.filePath(QStringLiteral("file/page.html"));
    const FileResult failure = html::savePage(html::PageType::Utf8, blocked, document, {baseFont(10), 0, QString()});
    ASSERT_TRUE(failure.failed());
    EXPECT_EQ(failure->reason, FileFailure::Reason::CannotWrite);
    EXPECT_FALSE(QFile::exists(blocked));
}

TEST(PageType, FilterOffersTheGivenTypeFirst)
{
    // Each entry is a description and a pattern separated by NUL characters. The Shift_JIS entry
    // accepts both endings; the UTF-8 entry accepts only .html.
    const QString shiftJis = QStringLiteral("Webページ Shift_JIS (古いサーバー向け) (*.htm;*.html)") + QChar(u'\0')
        + QStringLiteral("*.htm;*.html");
    const QString utf8 = QStringLiteral("Webページ (UTF-8、おすすめ) (*.html)") + QChar(u'\0') + QStringLiteral("*.html");
    EXPECT_EQ(html::pageFilter(html::PageType::ShiftJis), shiftJis + QChar(u'\0') + utf8);
    EXPECT_EQ(html::pageFilter(html::PageType::Utf8), utf8 + QChar(u'\0') + shiftJis);
    for (const html::PageType first : {html::PageType::ShiftJis, html::PageType::Utf8}) {
        // pageTypeAt reads the same order as pageFilter, so index 0 is the type given and index 1
        // is the other. Names round-trip through pageTypeName.
        EXPECT_EQ(html::pageTypeAt(first, 0), first);
        EXPECT_NE(html::pageTypeAt(first, 1), first);
        EXPECT_EQ(html::pageTypeNamed(html::pageTypeName(first)), first);
    }
    // Nothing remembered (or a name no version wrote) offers the UTF-8 page; a remembered
    // Shift_JIS choice stays.
    EXPECT_EQ(html::pageTypeNamed(QStringLiteral("utf-8")), html::PageType::Utf8);
    EXPECT_EQ(html::pageTypeNamed(QString()), html::PageType::Utf8);
    EXPECT_EQ(html::pageTypeNamed(QStringLiteral("SHIFT_JIS")), html::PageType::ShiftJis);
}

TEST(PageType, TargetPathGetsTheTypesEnding)
{
    // Either type keeps a name already ending in .htm or .html, in all lower or all upper case. A
    // mixed-case ending such as ".Htm" is not recognised, so the type's own ending is appended.
    const std::tuple<html::PageType, const char *, const char *> rows[] = {
        {html::PageType::ShiftJis, "page", "page.htm"},   {html::PageType::Utf8, "page", "page.html"},
        {html::PageType::Utf8, "page.htm", "page.htm"},   {html::PageType::Utf8, "page.HTML", "page.HTML"},
        {html::PageType::Utf8, "page.Htm", "page.Htm.html"}, {html::PageType::ShiftJis, "page.html", "page.html"}};
    for (const auto &[type, chosen, target] : rows)
        EXPECT_EQ(html::pageTargetPath(type, QString::fromUtf8(chosen)), QString::fromUtf8(target)) << chosen;
}

} // namespace
