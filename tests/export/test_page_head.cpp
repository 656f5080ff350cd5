// The UTF-8 page's head: its description (the user's, else the opening of the text) and its icon
// (only one the user gave), and the body held in one main element.

#include "export/PageDescription.h"
#include "export/PageType.h"
#include "model/PageIcon.h"
#include "model/ParagraphAttributes.h"

#include "SmallDocument.h"

#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace tolva;
using namespace tolva::testing;

namespace {

// Paragraphs; a text starting with "#" is a level-one heading.
void fill(QTextDocument &document, const QStringList &paragraphs)
{
    // The first paragraph goes into the document's existing block; each later one gets a new block
    // first.
    QTextCursor cursor(&document);
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        if (i > 0)
            cursor.insertBlock();
        QString text = paragraphs[i];
        ParagraphAttributes attributes;
        if (text.startsWith(u'#')) {
            attributes.kind = ParagraphKind::Heading1;
            text.remove(0, 1);
        }
        // Attributes are set before the text goes in, so the text lands in a paragraph that is
        // already a heading or body text.
        setParagraphAttributes(cursor, attributes);
        cursor.insertText(text);
    }
}

QString page(const QTextDocument &document, const QString &description = {}, const QString &icon = {})
{
    // Every page uses the same font, a white page and the title "t"; only the description and icon
    // change from call to call.
    html::PageSettings settings{baseFont(10), kWhite, QStringLiteral("t")};
    settings.description = description;
    settings.icon = icon;
    return html::pageText(html::PageType::Utf8, document, settings);
}

TEST(PageHead, DescriptionIsTheUsersElseTheFirstParagraphsText)
{
    // longText is 130 characters, past the cut. picture is the object replacement character that
    // an inline picture occupies in the text.
    const QString longText = QString(130, u'あ');
    const QString picture(QChar::ObjectReplacementCharacter);
    struct Row {
        const char *name;
        QStringList paragraphs;
        QString given;
        QString expected;
    } rows[] = {
        {"first body paragraph after the heading", {"#山田です", "", "  こんにちは。\t趣味は\u3000写真です。 ", "次"}, {},
         "こんにちは。 趣味は 写真です。"},
        {"a heading alone serves", {"#見出しだけ", "  "}, {}, "見出しだけ"},
        {"pictures drop out", {picture + "写真" + picture}, {}, "写真"},
        {"the user's own wins, blanks collapsed", {"本文"}, "  自己紹介の\r\nページ ", "自己紹介の ページ"},
        {"a blank given one does not count", {"本文"}, " \t", "本文"},
        {"long text is cut", {longText}, {}, QString(119, u'あ') + QChar(0x2026)},
        {"an empty page has none", {"", " "}, {}, ""},
    };
    for (const Row &row : rows) {
        QTextDocument document;
        fill(document, row.paragraphs);
        EXPECT_EQ(html::pageDescription(document, row.given), row.expected) << row.name;
    }
    // Never half a character at the cut.
    QTextDocument emoji;
    // 118 letters and two characters that each take two UTF-16 units make 122 units. Cutting at
    // 119 would split the first pair, so the whole pair goes and 118 letters plus the ellipsis
    // remain.
    fill(emoji, {QString(118, u'a') + QString::fromUcs4(U"\U0001F600\U0001F600")});
    const QString cut = html::pageDescription(emoji, {});
    EXPECT_EQ(cut, QString(118, u'a') + QChar(0x2026));
}

TEST(PageHead, DescriptionIsEscapedAndLeftOutForAnEmptyPage)
{
    QTextDocument document;
    fill(document, {"a \"b\" <c> & d's"});
    // In the attribute, quotes, angle brackets and ampersands are escaped, while the apostrophe
    // stays as it is; the line ends with \r\n.
    EXPECT_TRUE(page(document).contains(
        QStringLiteral("<meta name=\"description\" content=\"a &quot;b&quot; &lt;c&gt; &amp; d's\">\r\n")));
    QTextDocument empty;
    EXPECT_FALSE(page(empty).contains(QStringLiteral("name=\"description\"")));
    // An empty page still has one empty left-aligned paragraph inside main.
    EXPECT_TRUE(page(empty).contains(QStringLiteral("<main>\r\n<p style=\"text-align:left\"><br></p>\r\n</main>\r\n</body>")));
}

TEST(PageHead, IconOnlyWhenTheUserGaveOne)
{
    QTextDocument document;
    fill(document, {"x"});
    const QString icon = QStringLiteral("data:image/png;base64,iVBORw0KGgo=");
    EXPECT_TRUE(page(document, {}, icon).contains(QStringLiteral("<link rel=\"icon\" href=\"") + icon + QStringLiteral("\">\r\n")));
    // Only a PNG data address is taken: no icon, a plain file name, or a data address carrying a
    // quote and a tag all give no icon link.
    for (const QString &none : {QString(), QStringLiteral("favicon.ico"), QStringLiteral("data:image/png;base64,\"><x>")})
        EXPECT_FALSE(page(document, {}, none).contains(QStringLiteral("rel=\"icon\""))) << none.toStdString();
    // The other page stays as it always was.
    html::PageSettings settings{baseFont(10), kWhite, QStringLiteral("t")};
    settings.description = QStringLiteral("d");
    settings.icon = icon;
    // The Shift_JIS page gets neither an icon nor a description, even when both are given.
    const QString shiftJis = html::pageText(html::PageType::ShiftJis, document, settings);
    EXPECT_FALSE(shiftJis.contains(QStringLiteral("icon")));
    EXPECT_FALSE(shiftJis.contains(QStringLiteral("description")));
}

} // namespace
