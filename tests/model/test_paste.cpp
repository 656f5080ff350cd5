// Paste and drop: which clipboard flavour is read, and what pasted HTML becomes, character by
// character, once it has passed the model.

#include "model/CharFlags.h"
#include "model/HtmlSize.h"
#include "model/ParagraphAttributes.h"
#include "paste/ModelPaste.h"
#include "paste/PastedHtml.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <memory>
#include <tuple>

using namespace tolva;

namespace {

constexpr double kBase = 9; // the base font; a character without a size of its own shows in it

QFont baseFont()
{
    QFont font(defaultFaceName());
    font.setPointSizeF(kBase);
    return font;
}

struct Pasted {
    QString text;
    std::vector<CharAttributes> chars; // one per character of text
    std::vector<Alignment> alignments; // one per paragraph
    std::vector<double> markSizes;     // one per paragraph: the size of the mark before it
};

Pasted paste(const QMimeData &data)
{
    QTextDocument document;
    document.setDefaultFont(baseFont());
    QTextCursor cursor(&document);
    insertModelContent(cursor, &data);
    Pasted pasted;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        pasted.alignments.push_back(alignmentOf(block.blockFormat()));
        pasted.markSizes.push_back(attributesOf(block.charFormat(), document.defaultFont()).size);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            for (int i = 0; i < fragment.length(); ++i)
                pasted.chars.push_back(attributesOf(fragment.charFormat(), document.defaultFont()));
            pasted.text += fragment.text();
        }
    }
    return pasted;
}

Pasted pasteHtml(const QString &html)
{
    QMimeData data;
    data.setHtml(html);
    return paste(data);
}

CharAttributes base()
{
    CharAttributes a;
    a.face = defaultFaceName();
    a.size = kBase;
    return a;
}

CharAttributes sized(double points, bool bold = false)
{
    CharAttributes a = base();
    a.size = points;
    a.bold = bold;
    return a;
}

CharAttributes struck(bool underline = false)
{
    CharAttributes a = base();
    a.strike = true;
    a.underline = underline;
    return a;
}

CharAttributes colored(int color)
{
    CharAttributes a = base();
    a.color = color;
    return a;
}

} // namespace

// Each fragment pastes to one "x" (beside unformatted text) whose attributes are given.
TEST(PasteHtml, SizesStrikesAndTheRestPerCharacter)
{
    struct Row { const char *html; CharAttributes x; };
    const Row rows[] = {
        // headings are the paragraph's kind: their characters keep the weight and the size around
        // them (medium, size 3), which the heading shows larger
        {"<h1>x</h1>", sized(10)}, {"<h2>x</h2>", sized(10)}, {"<h3>x</h3>", sized(10)},
        {"<h4>x</h4>", sized(10)}, {"<h5>x</h5>", sized(10)}, {"<H6>x</H6>", sized(10)},
        {"<h1 style='font-weight: bold'>x</h1>", sized(10, true)}, {"<h2><b>x</b></h2>", sized(10, true)},
        // <font size>, absolute and from 3, kept within 1..7
        {"<font size=\"6\">x</font>", sized(13)}, {"<font size=1>x</font>", sized(8)},
        {"<font size=7>x</font>", sized(14)}, {"<font size=9>x</font>", sized(14)},
        {"<font size=0>x</font>", sized(8)}, {"<font size=\"+2\">x</font>", sized(12)},
        {"<font size=\"-1\">x</font>", sized(9)}, {"<font size=\"big\">x</font>", base()},
        {"<big>x</big>", sized(11)}, {"<small>x</small>", sized(9)},
        // CSS font-size in every unit, keywords, relative to what holds it
        {"<span style=\"font-size: 24px\">x</span>", sized(12)},
        {"<span style=\"font-size:18pt\">x</span>", sized(12)},
        {"<span style=\"font-size: 12.0pt\">x</span>", sized(10)},
        {"<span style=\"font-size: 11pt\">x</span>", sized(10)},
        {"<span style=\"font-size: 2em\">x</span>", sized(13)},
        {"<span style=\"font-size: 150%\">x</span>", sized(12)},
        {"<span style=\"font-size: 1.5rem\">x</span>", sized(12)},
        {"<span style=\"font-size: 0.5in\">x</span>", sized(14)},
        {"<span style=\"font-size: 5mm\">x</span>", sized(11)},
        {"<span style=\"font-size: 2pc\">x</span>", sized(13)},
        {"<span style=\"font-size: 14.5px\">x</span>", sized(9)}, // halfway goes to the smaller
        {"<span style=\"font-size: xx-small\">x</span>", sized(8)},
        {"<span style=\"font-size: x-small\">x</span>", sized(8)},
        {"<span style=\"font-size: small\">x</span>", sized(9)},
        {"<span style=\"font-size: medium\">x</span>", sized(10)},
        {"<span style=\"font-size: large\">x</span>", sized(11)},
        {"<span style=\"font-size: X-Large !important\">x</span>", sized(12)},
        {"<span style=\"font-size: xx-large\">x</span>", sized(13)},
        {"<span style=\"font-size: xxx-large\">x</span>", sized(14)},
        {"<span style=\"font-size: larger\">x</span>", sized(11)},
        {"<span style=\"font-size: smaller\">x</span>", sized(9)},
        {"<h1><span style=\"font-size: 50%\">x</span></h1>", sized(8)},
        {"<div style=\"font-size: 20px\"><p><span style=\"font-size: 1.2em\">x</span></p></div>", sized(12)},
        {"<font size=7><span style=\"font-size: 0.5em\">x</span></font>", sized(12)},
        {"<span style=\"font-size: 40px\"><small>x</small></span>", sized(13)},
        {"<p style=\"font-size: 32px\"><b>y</b></p><p>x</p>", base()}, // the size ends with its element
        {"<span style=\"font-size: calc(1em + 2px)\">x</span>", base()},
        {"<span style=\"font-size: -3px\">x</span>", base()},
        {"<span style=\"font-size: 12\">x</span>", base()},
        {"<span style=\"font-size: 12px; font-size: nonsense\">x</span>", sized(9)},
        // strike-through in each form, keeping the decorations around it
        {"<s>x</s>", struck()}, {"<strike>x</strike>", struck()}, {"<DEL>x</DEL>", struck()},
        {"<span style=\"text-decoration: line-through\">x</span>", struck()},
        {"<span style=\"text-decoration-line: line-through\">x</span>", struck()},
        {"<span style=\"text-decoration: underline line-through\">x</span>", struck(true)},
        {"<u><s>x</s></u>", struck(true)}, {"<del><u>x</u></del>", struck(true)},
        {"<strike><span style=\"text-decoration: underline\">x</span></strike>", struck(true)},
        {"<strike><span style=\"text-decoration: none\">x</span></strike>", struck()},
        {"<strike>y</strike><span>x</span>", base()},
        // what paste kept before: colours, faces, bold, italic, underline
        {"<span style=\"color: #ff0000\">x</span>", colored(0x0000FF)},
        {"<font color=\"blue\">x</font>", colored(0xFF0000)},
        {"<span style=\"color: rgb(0, 128, 0)\">x</span>", colored(0x008000)},
        {"<b>x</b>", sized(kBase, true)},
    };
    for (const Row &row : rows) {
        const Pasted pasted = pasteHtml(QStringLiteral("a") + QString::fromUtf8(row.html));
        const qsizetype at = pasted.text.lastIndexOf(u'x');
        ASSERT_GE(at, 0) << row.html;
        EXPECT_EQ(pasted.chars[size_t(at)], row.x) << row.html;
        EXPECT_EQ(pasted.chars[0], base()) << row.html; // the "a" before it
    }

    CharAttributes italicFace = base();
    italicFace.italic = true;
    italicFace.face = QStringLiteral("Courier New");
    EXPECT_EQ(pasteHtml(QStringLiteral("<i style=\"font-family: 'Courier New'\">x</i>")).chars[0], italicFace);
}

// Headings h1 to h6 and lists become the paragraphs' kinds and lists (h4 to h6 the third heading).
TEST(PasteHtml, HeadingsAndLists)
{
    QMimeData data;
    data.setHtml(QStringLiteral("<h1>a</h1><h2>b</h2><h3>c</h3><h5>d</h5><p>e</p>"
                                "<ul><li>f<ol><li>g</li><li>h</li></ol></li><li>i</li></ul><ol><li>j</li></ol>"));
    QTextDocument document;
    QTextCursor cursor(&document);
    insertModelContent(cursor, &data);
    std::vector<std::tuple<QString, int, ListKind, int>> paragraphs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const ParagraphAttributes a = paragraphAttributesOf(block);
        paragraphs.emplace_back(block.text(), a.headingLevel(), a.list, a.level);
    }
    using P = std::tuple<QString, int, ListKind, int>;
    const std::vector<P> expected{
        P{QStringLiteral("a"), 1, ListKind::None, 0}, P{QStringLiteral("b"), 2, ListKind::None, 0},
        P{QStringLiteral("c"), 3, ListKind::None, 0}, P{QStringLiteral("d"), 3, ListKind::None, 0},
        P{QStringLiteral("e"), 0, ListKind::None, 0}, P{QStringLiteral("f"), 0, ListKind::Bulleted, 1},
        P{QStringLiteral("g"), 0, ListKind::Numbered, 2}, P{QStringLiteral("h"), 0, ListKind::Numbered, 2},
        P{QStringLiteral("i"), 0, ListKind::Bulleted, 1}, P{QStringLiteral("j"), 0, ListKind::Numbered, 1}};
    EXPECT_EQ(paragraphs, expected);
    EXPECT_EQ(document.findBlockByNumber(5).textList(), document.findBlockByNumber(8).textList()); // f and i
    EXPECT_NE(document.findBlockByNumber(8).textList(), document.findBlockByNumber(9).textList()); // i and j
}

// As Chromium and LibreOffice put their HTML on the clipboard (trimmed).
TEST(PasteHtml, ClipboardsOfBrowsersAndWordProcessors)
{
    const Pasted chromium = pasteHtml(QStringLiteral(
        "<meta charset='utf-8'><h1 style=\"color: rgb(0, 0, 0); font-family: &quot;Noto Sans CJK JP&quot;; "
        "font-style: normal; font-variant-ligatures: normal;\">見出し</h1><p style=\"color: rgb(0, 0, 0); "
        "font-size: medium;\">"
        "<font size=\"6\">大</font><s>消</s><span style=\"color: rgb(255, 0, 0);\">赤</span></p>"));
    ASSERT_EQ(chromium.text, QStringLiteral("見出し大消赤"));
    EXPECT_EQ(chromium.chars[0].size, 10); // a heading (see PasteHtml.HeadingsAndLists), in the size around it
    EXPECT_FALSE(chromium.chars[0].bold);
    EXPECT_EQ(chromium.chars[0].face, QStringLiteral("Noto Sans CJK JP"));
    EXPECT_EQ(chromium.chars[3].size, 13);
    EXPECT_FALSE(chromium.chars[3].bold);
    EXPECT_TRUE(chromium.chars[4].strike);
    EXPECT_EQ(chromium.chars[5].color, 0x0000FF);
    // The breaks between the lines are on the scale too (font-size: medium, size 3).
    EXPECT_EQ(chromium.markSizes, (std::vector<double>{kBase, 10}));

    const Pasted writer = pasteHtml(QStringLiteral(
        "<html><head><style type=\"text/css\">p { margin-bottom: 0.25cm; line-height: 115% }</style></head>"
        "<body><p align=\"center\"><font face=\"Liberation Serif\"><font size=\"3\" style=\"font-size: 14pt\">"
        "<strike>S</strike></font></font></p></body></html>"));
    ASSERT_EQ(writer.text, QStringLiteral("S"));
    EXPECT_EQ(writer.chars[0].size, 11); // 14pt is 18.7px: size 4
    EXPECT_TRUE(writer.chars[0].strike);
    EXPECT_EQ(writer.chars[0].face, QStringLiteral("Liberation Serif"));
    EXPECT_EQ(writer.alignments, std::vector<Alignment>{AlignCenter});
}

// The rewrite touches only elements that set a size or a decoration; markup it cannot read stays
// as it came, and text in comments, scripts and attribute values is no markup.
TEST(PasteHtml, RewriteLeavesWhatItDoesNotReadAlone)
{
    struct Row { const char *html, *resolved; };
    const Row rows[] = {
        {"<p class=\"a\" data-x='1 > 2'>b</p>", "<p class=\"a\" data-x='1 > 2'>b</p>"},
        {"<!-- <h1> --><b>x</b>", "<!-- <h1> --><b>x</b>"},
        {"<script>var s = '<h1>';</script>x", "<script>var s = '<h1>';</script>x"},
        {"a < b <3 <", "a < b <3 <"},
        {"<span title='x>", "<span title='x>"},
        {"<h2 id=t>x</h2>", "<h2 id=\"t\" style=\"font-weight: normal; font-size: 12pt\">x</h2>"},
        {"<span style='color: red; font-size: 2em' title='say \"hi\"'>x</span>",
         "<span style=\"color: red; font-size: 24pt\" title=\"say &quot;hi&quot;\">x</span>"},
        {"<del>x</del>", "<del style=\"text-decoration: line-through\">x</del>"},
        {"<br/><img src=a><h1>x</h1>",
         "<br/><img src=a><h1 style=\"font-weight: normal; font-size: 12pt\">x</h1>"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(resolvePastedHtml(QString::fromUtf8(row.html)), QString::fromUtf8(row.resolved)) << row.html;

    // Nesting deeper than the resolver keeps, and end tags that close nothing, change no size.
    const QString deep = QStringLiteral("<span style=\"font-size: 20px\">").repeated(2000) +
                         QStringLiteral("</i>").repeated(2000) + QStringLiteral("<big>x</big>");
    EXPECT_EQ(pasteHtml(deep).chars.back(), sized(12)); // larger than 20px: 24px, size 5
}

// Qt's importer grows with the square of the nesting: what it receives nests no deeper than 128
// elements, whatever came, and the formats still begin and end where they did.
TEST(PasteHtml, DeepNestingReachesTheImporterFlattened)
{
    const auto deepest = [](const QString &html) {
        int depth = 0;
        int most = 0;
        for (qsizetype at = html.indexOf(u'<'); at >= 0; at = html.indexOf(u'<', at + 1)) {
            depth += html.at(at + 1) == u'/' ? -1 : 1;
            most = std::max(most, depth);
        }
        return most;
    };
    for (const char *element : {"div", "span", "b"}) {
        SCOPED_TRACE(element);
        const QString name = QString::fromLatin1(element);
        const QString open = u'<' + name + u'>';
        const QString close = QStringLiteral("</") + name + u'>';
        const QString html = QStringLiteral("<i>") + open.repeated(100000) + QStringLiteral("x") +
                             close.repeated(100000) + QStringLiteral("y</i>z");
        const QString resolved = resolvePastedHtml(html);
        EXPECT_LE(deepest(resolved), 130);
        const Pasted pasted = pasteHtml(html);
        EXPECT_EQ(pasted.text, QStringLiteral("xyz"));
        EXPECT_LE(pasted.alignments.size(), 3u) << "no paragraph for each element closed early";
        EXPECT_TRUE(pasted.chars.at(pasted.text.indexOf(u'y')).italic);
        EXPECT_FALSE(pasted.chars.at(pasted.text.indexOf(u'z')).italic);
    }
    // Past the bound an element takes the deepest one's place: it still formats its text, and the
    // ends of the elements closed early close nothing that is still open.
    const QString mixed = QStringLiteral("<u>") + QStringLiteral("<span>").repeated(300) +
                          QStringLiteral("<b>a</b>b<i>c</i>") + QStringLiteral("</span>").repeated(300) +
                          QStringLiteral("d</u><b>e</b>");
    const Pasted pasted = pasteHtml(mixed);
    ASSERT_EQ(pasted.text, QStringLiteral("abcde"));
    const bool bold[] = {true, false, false, false, true};
    const bool italic[] = {false, false, true, false, false};
    const bool underline[] = {true, true, true, true, false};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(pasted.chars.at(i).bold, bold[i]) << i;
        EXPECT_EQ(pasted.chars.at(i).italic, italic[i]) << i;
        EXPECT_EQ(pasted.chars.at(i).underline, underline[i]) << i;
    }
    // Paragraphs whose end the importer implies do not count as nesting.
    const QString paragraphs = QStringLiteral("<p>p").repeated(1000);
    EXPECT_EQ(resolvePastedHtml(paragraphs), paragraphs);
}

// Millions of sibling elements: the importer is given a bounded number of them, every character
// still goes in, and what shapes the text (paragraphs, line breaks) is kept past the bound.
TEST(PasteHtml, FlatRunOfElementsReachesTheImporterBounded)
{
    const int count = 1000000;
    const QString html = QStringLiteral("<b>x</b><i>y</i>").repeated(count / 2) + QStringLiteral("<p>end<br>line</p>");
    const QString resolved = resolvePastedHtml(html);
    qsizetype startTags = 0;
    for (qsizetype at = resolved.indexOf(u'<'); at >= 0; at = resolved.indexOf(u'<', at + 1))
        startTags += resolved.at(at + 1) != u'/';
    EXPECT_LE(startTags, 200002);
    EXPECT_GE(startTags, 200000) << "ordinary pastes keep their elements";
    EXPECT_TRUE(resolved.endsWith(QStringLiteral("<p>end<br>line</p>")));

    const Pasted pasted = pasteHtml(html);
    const QString expected = QStringLiteral("xy").repeated(count / 2) + QStringLiteral("endline");
    ASSERT_TRUE(pasted.text == expected) << "no character is lost: " << pasted.text.size() << " characters, ending "
                                         << pasted.text.right(12).toStdString();
    EXPECT_TRUE(pasted.chars.front().bold);
    EXPECT_TRUE(pasted.chars.at(1).italic);
    EXPECT_FALSE(pasted.chars.at(pasted.text.size() - 10).bold) << "past the bound the text goes in plain";
    const Pasted few = pasteHtml(QStringLiteral("<b>x</b><i>y</i><p>end<br>line</p>"));
    EXPECT_EQ(pasted.alignments.size(), few.alignments.size()) << "the paragraph and line break are kept";
}

// RTF (word processors) before HTML before plain text, each only when it is there and readable.
TEST(PasteFlavours, RtfBeatsHtmlBeatsPlainText)
{
    const QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs48\\strike rtf\\par}";
    struct Row { const char *name; const char *rtfFlavour; QByteArray rtfBytes; bool html; bool plain; const char *text; };
    const Row rows[] = {
        {"text/rtf beside HTML and text", "text/rtf", rtf, true, true, "rtf"},
        {"application/rtf", "application/rtf", rtf, true, true, "rtf"},
        {"text/richtext (LibreOffice under X11)", "text/richtext", rtf, true, true, "rtf"},
        {"RTF alone", "text/rtf", rtf, false, false, "rtf"},
        {"bytes under an RTF name that are no RTF", "text/rtf", "<b>no</b>", true, true, "html"},
        {"an empty RTF flavour", "text/rtf", "", true, true, "html"},
        {"HTML beside text", nullptr, {}, true, true, "html"},
        {"text alone", nullptr, {}, false, true, "plain"},
    };
    for (const Row &row : rows) {
        QMimeData data;
        if (row.plain)
            data.setText(QStringLiteral("plain"));
        if (row.html)
            data.setHtml(QStringLiteral("<i>html</i>"));
        if (row.rtfFlavour)
            data.setData(QString::fromLatin1(row.rtfFlavour), row.rtfBytes);
        EXPECT_TRUE(hasModelContent(&data)) << row.name;
        const Pasted pasted = paste(data);
        EXPECT_EQ(pasted.text, QString::fromLatin1(row.text)) << row.name;
    }

    // RTF sizes are points already: they stay as the word processor gave them.
    QMimeData data;
    data.setData(QStringLiteral("text/rtf"), rtf);
    const Pasted pasted = paste(data);
    ASSERT_EQ(pasted.chars.size(), 3u);
    EXPECT_EQ(pasted.chars[0].size, 24);
    EXPECT_TRUE(pasted.chars[0].strike);
    EXPECT_EQ(pasted.chars[0].face, QStringLiteral("Arial"));

    QMimeData nothing;
    nothing.setData(QStringLiteral("image/png"), "png");
    EXPECT_FALSE(hasModelContent(&nothing));
}

// What the editor copies carries RTF, so pasting it back keeps sizes off the scale exactly.
TEST(PasteFlavours, OwnCopyPastesBackExactly)
{
    QTextDocument source;
    source.setDefaultFont(baseFont());
    QTextCursor writer(&source);
    CharAttributes odd = base();
    odd.size = 13.5;
    odd.strike = true;
    odd.color = 0x123456;
    writer.insertText(QStringLiteral("ab"), formatOf(odd));
    writer.insertText(QStringLiteral("c"), QTextCharFormat()); // no size of its own: the base font
    writer.select(QTextCursor::Document);

    auto *qtOwn = new QMimeData;
    qtOwn->setHtml(QStringLiteral("<b>html</b>"));
    qtOwn->setText(QStringLiteral("text"));
    const std::unique_ptr<QMimeData> copied(copyWithRichText(qtOwn, writer));
    EXPECT_TRUE(copied->formats().startsWith(QStringLiteral("text/rtf")));
    EXPECT_EQ(copied->html(), QStringLiteral("<b>html</b>")); // Qt's own flavours stay
    EXPECT_EQ(copied->text(), QStringLiteral("text"));
    writer.insertText(QStringLiteral("later")); // the copy is what was selected when it was made
    const Pasted pasted = paste(*copied);
    ASSERT_EQ(pasted.text, QStringLiteral("abc"));
    EXPECT_EQ(pasted.chars[0], odd);
    EXPECT_EQ(pasted.chars[2], base());

    // Nothing selected: Qt's copy as it is.
    auto *nothing = new QMimeData;
    const std::unique_ptr<QMimeData> plainCopy(copyWithRichText(nothing, QTextCursor(&source)));
    EXPECT_EQ(plainCopy.get(), nothing);
}
