// Links through each part that carries them: which addresses a link may hold, the rich text
// file's hyperlink fields (ours, Word's and LibreOffice's), and the A elements of both pages.

#include "export/LinkHref.h"
#include "export/PageType.h"
#include "model/CharModel.h"
#include "model/LinkAddress.h"
#include "rtf/Rtf.h"
#include "rtf/RtfFields.h"

#include "CharacterLinks.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace tolva;

namespace {

// One run of the filled document; each "\n" in its text starts a new paragraph with the same link
// and bold.
struct Run {
    QString text;
    QString link;
    bool bold = false;
};

// Paragraphs separated by "\n" inside the runs' text.
void fill(QTextDocument &document, std::initializer_list<Run> runs)
{
    // The default font equals the face and size every run gets below, so only link and bold tell
    // the runs apart.
    QFont font(defaultFaceName());
    font.setPointSizeF(10);
    document.setDefaultFont(font);
    QTextCursor cursor(&document);
    for (const Run &run : runs) {
        CharAttributes a;
        a.face = defaultFaceName();
        a.size = 10;
        a.bold = run.bold;
        a.link = run.link;
        const QStringList paragraphs = run.text.split(u'\n');
        for (qsizetype i = 0; i < paragraphs.size(); ++i) {
            if (i > 0)
                cursor.insertBlock(QTextBlockFormat(), formatOf(a));
            cursor.insertText(paragraphs[i], formatOf(a));
        }
    }
}

using tolva::testing::characterLinks;

// One entry per character joined by spaces: for "abxyc" with "xy" linked that is two leading
// spaces, the address twice and a trailing space.
QString readLinks(const QByteArray &rtf, QTextDocument &document)
{
    EXPECT_TRUE(rtf::read(rtf, &document));
    return characterLinks(document).join(u' ');
}

TEST(LinkAddresses, WhatALinkMayHold)
{
    // The cases with leading spaces or control characters, or a tab or CR LF inside "javascript",
    // must still be refused as a scheme; a scheme matches regardless of case, "C:" counts as one,
    // and http or https with nothing after "//" is NoSite.
    const struct {
        const char16_t *address;
        LinkRefusal expected;
    } cases[] = {
        {u"https://example.com/", LinkRefusal::None},
        {u"http://example.com/a?b=1&c=2#d", LinkRefusal::None},
        {u"mailto:yamada@example.jp", LinkRefusal::None},
        {u"other.htm", LinkRefusal::None},
        {u"../pages/a b.html", LinkRefusal::None},
        {u"#top", LinkRefusal::None},
        {u"ページ.html", LinkRefusal::None},
        {u"javascript:alert(1)", LinkRefusal::Scheme},
        {u"JavaScript:alert(1)", LinkRefusal::Scheme},
        {u"  \t javascript:alert(1)", LinkRefusal::Scheme},
        {u"\x01\x1fjavascript:alert(1)", LinkRefusal::Scheme},
        {u"java\tscript:alert(1)", LinkRefusal::Scheme},
        {u"java\r\nscript:alert(1)", LinkRefusal::Scheme},
        {u"data:text/html,<b>x</b>", LinkRefusal::Scheme},
        {u"DATA:text/html,x", LinkRefusal::Scheme},
        {u"vbscript:msgbox", LinkRefusal::Scheme},
        {u"file:///etc/passwd", LinkRefusal::Scheme},
        {u"FILE://server/share", LinkRefusal::Scheme},
        // Only http, https and mailto are taken: every other scheme starts something or reaches
        // somewhere a page must not.
        {u"ms-msdt:/id PCWDiagnostic", LinkRefusal::Scheme},
        {u"search-ms:query=x", LinkRefusal::Scheme},
        {u"intent://scan/#Intent;scheme=zxing;end", LinkRefusal::Scheme},
        {u"view-source:https://example.com/", LinkRefusal::Scheme},
        {u"livescript:x", LinkRefusal::Scheme},
        {u"jar:https://example.com/a.jar!/b", LinkRefusal::Scheme},
        {u"blob:https://example.com/1234", LinkRefusal::Scheme},
        {u"ftp://example.com/", LinkRefusal::Scheme},
        {u"C:\\Users\\page.html", LinkRefusal::Scheme},
        {u"MAILTO:a@example.jp", LinkRefusal::None},
        {u"https://", LinkRefusal::NoSite},
        {u" HTTP:// ", LinkRefusal::NoSite},
        {u"https:///page.html", LinkRefusal::NoSite},
        {u"https://example.com", LinkRefusal::None},
        {u"http://user@example.com:8080", LinkRefusal::None},
        {u"", LinkRefusal::Empty},
        {u"   ", LinkRefusal::Empty},
        // A colon after a slash or a query is no scheme: a relative address.
        {u"dir/javascript:x", LinkRefusal::None},
        {u"?q=javascript:x", LinkRefusal::None},
    };
    for (const auto &c : cases) {
        const QString address = QString::fromUtf16(c.address);
        EXPECT_EQ(linkRefusal(address), c.expected) << address.toStdString();
        // linkRefusalMessage must be empty exactly for an allowed address, so every refusal has a
        // message.
        EXPECT_EQ(linkRefusalMessage(c.expected).isEmpty(), c.expected == LinkRefusal::None);
    }
}

TEST(LinkAddresses, PastedOrLoadedRefusedLinksAreDropped)
{
    for (const QString &address : {QStringLiteral("javascript:alert(1)"), QStringLiteral("ms-msdt:/id x"),
                                   QStringLiteral("https://example.com/")}) {
        QTextCharFormat format;
        setLink(format, address);
        // Taken from linkRefusal, so the expectation follows the same rule as the cases above.
        const bool allowed = linkRefusal(address) == LinkRefusal::None;
        EXPECT_EQ(linkOf(modelFormat(format)), allowed ? address : QString());
    }
    QTextCharFormat name; // an anchor that only names a place is no link
    name.setAnchor(true);
    name.setAnchorNames({QStringLiteral("top")});
    EXPECT_TRUE(linkOf(modelFormat(name)).isEmpty());
}

// A text given to a function and the text it must give back.
struct TextCase {
    const char16_t *given;
    const char16_t *expected;
};

// Runs function on each given text and compares the result with its expected text, printing the
// given text on failure.
template <typename Function>
void expectEach(std::initializer_list<TextCase> cases, Function function)
{
    for (const TextCase &c : cases) {
        const QString given = QString::fromUtf16(c.given);
        EXPECT_EQ(function(given), QString::fromUtf16(c.expected)) << given.toStdString();
    }
}

// '&' becomes &amp;, '"', spaces and angle brackets are percent-encoded, non-ASCII text as its
// UTF-8 bytes, and an existing "%41" is not encoded again; a lone surrogate becomes U+FFFD, whose
// UTF-8 is EF BF BD.
TEST(LinkHref, EscapedForEitherPage)
{
    expectEach({
        {u"https://example.com/a?b=1&c=2", u"https://example.com/a?b=1&amp;c=2"},
        {u"https://example.com/\"x\"", u"https://example.com/%22x%22"},
        {u"https://例え.jp/ページ", u"https://%E4%BE%8B%E3%81%88.jp/%E3%83%9A%E3%83%BC%E3%82%B8"},
        {u"a b<c>", u"a%20b%3Cc%3E"},
        {u"#top", u"#top"},
        {u"mailto:x@example.com?subject=%41", u"mailto:x@example.com?subject=%41"},
        {u"😀", u"%F0%9F%98%80"},
        {u"\xd800x", u"%EF%BF%BDx"},
    }, [](const QString &address) { return html::hrefValue(address); });
}

// The keyword matches regardless of case, quotes are optional, \l adds its place after '#', \o and
// \t with their values are skipped wherever they stand, and an escaped quote is unescaped; a
// refused, missing or empty address and any other field give an empty string.
TEST(HyperlinkFields, InstructionsAsProducersWriteThem)
{
    expectEach({
        {u"HYPERLINK \"https://example.com/\"", u"https://example.com/"},
        {u" HYPERLINK \"https://example.com/\" ", u"https://example.com/"},
        {u"hyperlink https://example.com/", u"https://example.com/"},
        {u"HYPERLINK \\l \"top\"", u"#top"},
        {u"HYPERLINK \"page.htm\" \\l \"part2\"", u"page.htm#part2"},
        {u"HYPERLINK \"https://example.com/\" \\o \"tip text\" \\t \"_blank\"", u"https://example.com/"},
        {u"HYPERLINK \\o \"tip\" \"https://example.com/\"", u"https://example.com/"},
        // A Windows path is a file on the writer's disk, as file: is.
        {u"HYPERLINK \"C:\\\\Users\\\\a.doc\"", u""},
        {u"HYPERLINK \"search-ms:query=x\"", u""},
        {u"HYPERLINK \"https://example.com/\\\"q\\\"\"", u"https://example.com/\"q\""},
        {u"HYPERLINK \"javascript:alert(1)\"", u""},
        {u"HYPERLINK \"file:///C:/x.txt\"", u""},
        {u"HYPERLINK", u""},
        {u"HYPERLINK \"\"", u""},
        {u"PAGE \\* MERGEFORMAT", u""},
        {u"REF _Ref1 \\h", u""},
    }, [](const QString &instruction) { return rtf::hyperlinkAddress(instruction); });
}

// Word splits its instruction across groups with a data field, and LibreOffice splits the result
// into two groups; the text stays "abxyc" in every case.
TEST(HyperlinkFields, ReadFromEveryProducer)
{
    const struct {
        const char *name;
        const char *rtf;
        const char16_t *links; // per character of "ab" + link text "xy" + "c"
    } cases[] = {
        {"ours", "{\\rtf1\\ansi{\\fonttbl{\\f0 A;}}ab{\\field{\\*\\fldinst HYPERLINK \"https://e.com/\"}{\\fldrslt xy}}c}",
         u"  https://e.com/ https://e.com/ "},
        {"Word", "{\\rtf1\\ansi{\\fonttbl{\\f0 A;}}ab{\\field\\fldedit{\\*\\fldinst {\\rtlch\\fcs1 \\af0 \\ltrch\\fcs0 "
                 "\\insrsid1 HYPERLINK \"https://e.com/\" }{\\rtlch\\fcs1 \\af0 \\ltrch\\fcs0 \\insrsid1 "
                 "{\\*\\datafield 00d0c9ea79f9bace118c8200aa004ba90b02000000}}}{\\fldrslt {\\rtlch\\fcs1 \\af0 "
                 "\\ltrch\\fcs0 \\cs15\\ul\\cf2\\insrsid1 xy}}}c}",
         u"  https://e.com/ https://e.com/ "},
        {"LibreOffice", "{\\rtf1\\ansi{\\fonttbl{\\f0 A;}}ab{\\field{\\*\\fldinst HYPERLINK \"https://e.com/\" }"
                        "{\\fldrslt {\\plain\\ul\\ulc0\\cf2 x}{\\plain y}}}c}",
         u"  https://e.com/ https://e.com/ "},
        {"unstarred instruction", "{\\rtf1\\ansi{\\fonttbl{\\f0 A;}}ab{\\field{\\fldinst HYPERLINK \"https://e.com/\"}"
                                  "{\\fldrslt xy}}c}",
         u"  https://e.com/ https://e.com/ "},
        {"place only", "{\\rtf1\\ansi{\\fonttbl{\\f0 A;}}ab{\\field{\\*\\fldinst HYPERLINK \\\\l \"top\"}{\\fldrslt xy}}c}",
         u"  #top #top "},
        {"escaped quote and backslash",
         "{\\rtf1\\ansi{\\fonttbl{\\f0 A;}}ab{\\field{\\*\\fldinst HYPERLINK \"a\\\\\\\\b\\\\\"c\\{\"}{\\fldrslt xy}}c}",
         u"  a\\b\"c{ a\\b\"c{ "},
        {"another field keeps its result as text",
         "{\\rtf1\\ansi{\\fonttbl{\\f0 A;}}ab{\\field{\\*\\fldinst PAGE}{\\fldrslt xy}}c}", u"    "},
        {"refused address", "{\\rtf1\\ansi{\\fonttbl{\\f0 A;}}ab{\\field{\\*\\fldinst HYPERLINK \"javascript:x\"}"
                            "{\\fldrslt xy}}c}",
         u"    "},
        {"unknown starred group still skipped", "{\\rtf1\\ansi{\\fonttbl{\\f0 A;}}ab{\\*\\foo zz{\\bar q}}xyc}",
         u"    "},
    };
    // In the escaped case, RTF unescaping gives the address a\\b\"c{, and the field's own
    // unescaping then gives a\b"c{.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument document;
        const QString links = readLinks(c.rtf, document);
        EXPECT_EQ(document.toPlainText(), QStringLiteral("abxyc"));
        // Another field, or a refused address, keeps its result text but no link; an unknown
        // starred group is skipped with its nested group, so neither "zz" nor "q" reaches the
        // text.
        EXPECT_EQ(links, QString::fromUtf16(c.links));
    }
}

TEST(HyperlinkFields, WrittenAsWordAndLibreOfficeWriteThem)
{
    QTextDocument document;
    const QString address = QStringLiteral("https://example.com/?a=\"1\"&b=\\{x}");
    // "x" and "y" share one address though "y" is bold, and "#top" covers "e\nf" across a
    // paragraph break.
    fill(document, {{QStringLiteral("ab"), {}}, {QStringLiteral("x"), address}, {QStringLiteral("y"), address, true},
                    {QStringLiteral("c\nd"), {}}, {QStringLiteral("e\nf"), QStringLiteral("#top")}});
    const QByteArray written = rtf::write(document);
    // One field for the link's two runs; the field instruction escapes '\' and '"', RTF '\', '{', '}'.
    EXPECT_EQ(written.count("{\\field"), 3) << written.constData();
    // Traced: ?a="1"&b=\{x} becomes ?a=\"1\"&b=\\{x} in the instruction, and RTF escaping then
    // doubles each backslash and escapes the braces, giving ?a=\\"1\\"&b=\\\\\{x\}.
    EXPECT_TRUE(written.contains("{\\field{\\*\\fldinst HYPERLINK \"https://example.com/?a=\\\\\"1\\\\\"&b=\\\\\\\\\\{x\\}\"}"
                                 "{\\fldrslt"))
        << written.constData();
    // A link that spans a paragraph break is one field in each paragraph; the break is outside.
    EXPECT_TRUE(written.contains("e}}\\par")) << written.constData();

    QTextDocument read;
    ASSERT_TRUE(rtf::read(written, &read));
    EXPECT_EQ(read.toPlainText(), document.toPlainText());
    EXPECT_EQ(characterLinks(read), characterLinks(document));
    // After the field the format before it is in force again: "c" is not bold.
    QTextCursor atC(&read);
    // Position 5 is just after "c" (a0 b1 x2 y3 c4), so the format read is that of "c".
    atC.setPosition(5);
    EXPECT_FALSE(isBold(atC.charFormat()));
}

// A field at the very start of the document: the bold of "xy" must end with the field, and
// position 3 is just after "z" (x0 y1 z2).
TEST(HyperlinkFields, FirstRunOfTheDocumentLinked)
{
    QTextDocument document;
    fill(document, {{QStringLiteral("xy"), QStringLiteral("a.htm"), true}, {QStringLiteral("z"), {}}});
    QTextDocument read;
    ASSERT_TRUE(rtf::read(rtf::write(document), &read));
    EXPECT_EQ(characterLinks(read), characterLinks(document));
    QTextCursor atZ(&read);
    atZ.setPosition(3);
    EXPECT_FALSE(isBold(atZ.charFormat())) << rtf::write(document).constData();
}

html::PageSettings settings()
{
    html::PageSettings s;
    s.baseFont = QFont(defaultFaceName());
    s.baseFont.setPointSizeF(10);
    return s;
}

// Bold "x" and plain "y" share an address and one anchor, "z" gets its own, and the linked "c\nd"
// is closed before the line break and opened again for "d"; the anchor shows '&' as &amp;, '"' as
// %22 and the non-ASCII site percent-encoded.
TEST(LinkedPages, TheShiftJisPageWrapsEachRunOfALineInOneAnchor)
{
    QTextDocument document;
    const QString address = QStringLiteral("https://例.jp/?a=1&b=\"2\"");
    fill(document, {{QStringLiteral("ab"), {}}, {QStringLiteral("x"), address, true}, {QStringLiteral("y"), address},
                    {QStringLiteral("z"), QStringLiteral("#top")}, {QStringLiteral("c\nd"), address}});
    const QString page = html::pageText(html::PageType::ShiftJis, document, settings());
    const QString anchor = QStringLiteral("<A HREF=\"https://%E4%BE%8B.jp/?a=1&amp;b=%222%22\">");
    EXPECT_TRUE(page.contains(QStringLiteral("ab") + anchor + QStringLiteral("<B>x</B>y</A><A HREF=\"#top\">z</A>")
                              + anchor + QStringLiteral("c</A>\r\n<BR>\r\n")))
        << page.toStdString();
    EXPECT_TRUE(page.contains(anchor + QStringLiteral("d</A>"))) << page.toStdString();
    // Every opened anchor is closed.
    EXPECT_EQ(page.count(QStringLiteral("<A ")), page.count(QStringLiteral("</A>")));
}

// Typed text that looks like the B tag stands before the linked bold "xy"; the anchor must still
// wrap the bold text, whether or not the two bold characters are folded into one B element.
TEST(LinkedPages, TheShiftJisPageKeepsAnchorsWhereTypedTextHoldsATag)
{
    QTextDocument document;
    fill(document, {{QStringLiteral("<B>"), {}, true}, {QStringLiteral("xy"), QStringLiteral("a.htm"), true}});
    const QString page = html::pageText(html::PageType::ShiftJis, document, settings());
    EXPECT_TRUE(page.contains(QStringLiteral("<A HREF=\"a.htm\"><B>x</B><B>y</B></A>"))
                || page.contains(QStringLiteral("<A HREF=\"a.htm\"><B>xy</B></A>")))
        << page.toStdString();
    EXPECT_EQ(page.count(QStringLiteral("<A ")), page.count(QStringLiteral("</A>")));
}

// On the UTF-8 page the anchor is lower case, bold is a styled span inside it, and the anchors
// close before the paragraph's </p>.
TEST(LinkedPages, TheUtf8PageWrapsSpansInAnchors)
{
    QTextDocument document;
    const QString address = QStringLiteral("https://例.jp/?a=1&b=2");
    fill(document, {{QStringLiteral("ab"), {}}, {QStringLiteral("x"), address, true}, {QStringLiteral("y"), address},
                    {QStringLiteral("z"), QStringLiteral("#top")}});
    const QString page = html::pageText(html::PageType::Utf8, document, settings());
    EXPECT_TRUE(page.contains(QStringLiteral("ab<a href=\"https://%E4%BE%8B.jp/?a=1&amp;b=2\"><span style=\"font-weight:bold\">x"
                                             "</span>y</a><a href=\"#top\">z</a></p>")))
        << page.toStdString();
}

} // namespace
