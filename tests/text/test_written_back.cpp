// Every character as typed, through each file the program writes: the page, the document header
// and the rich text file.

#include "document/DocumentFile.h"
#include "export/HtmlPage.h"
#include "model/CharModel.h"
#include "rtf/Rtf.h"
#include "text/AnsiCodec.h"

#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

#include "TestFiles.h"

using namespace tolva;
using namespace tolva::testing;

namespace {

struct CharacterCase {
    const char *name;
    const char16_t *character;
    QByteArray bytes; // in the page and the header
};

class WrittenCharacter : public ::testing::TestWithParam<CharacterCase> {};

// Code page 932 has look-alikes for some characters (U+00A5 would come back as a backslash): those
// are written as references, the rest as bytes.
const CharacterCase kCharacters[] = {
    {"Yen", u"¥", "&#165;"},
    {"Overline", u"‾", "&#8254;"},
    {"Cent", u"¢", "&#162;"},
    {"Pound", u"£", "&#163;"},
    {"Not", u"¬", "&#172;"},
    {"DoubleVerticalLine", u"‖", "&#8214;"},
    {"WaveDash", u"〜", "&#12316;"},
    {"Minus", u"−", "&#8722;"},
    {"FullWidthCent", u"￠", "\x81\x91"},
    {"Parallel", u"∥", "\x81\x61"},
    {"FullWidthTilde", u"～", "\x81\x60"},
    {"Kanji", u"日", "\x93\xfa"},
    {"HalfWidthKatakana", u"ｱ", "\xb1"},
    {"Backslash", u"\\", "\\"},
};

TEST_P(WrittenCharacter, ReadsBackAsItself)
{
    const QString typed = u'[' + QString::fromUtf16(GetParam().character) + u']';
    const QByteArray expected = '[' + GetParam().bytes + ']';
    QTemporaryDir dir;

    QTextDocument document;
    QTextCursor(&document).insertText(typed);
    html::PageSettings settings;
    settings.title = typed;
    const QString pagePath = dir.filePath(QStringLiteral("page.htm"));
    ASSERT_TRUE(html::saveHtmlPage(pagePath, document, settings).succeeded());
    const QByteArray page = readAll(pagePath);
    EXPECT_TRUE(page.contains("<TITLE>\r\n" + expected + "\r\n</TITLE>")) << page.constData();
    EXPECT_TRUE(page.contains('>' + GetParam().bytes + '<')) << page.constData(); // in the body

    const QByteArray header = document::headerBytes(0, typed);
    EXPECT_EQ(header, " 0 \r\n" + expected + "\r\n");
    const QString headerPath = dir.filePath(QStringLiteral("page.tvd"));
    writeFile(headerPath, header);
    EXPECT_EQ(document::openHeader(headerPath).title, typed);

    QTextDocument back;
    ASSERT_TRUE(rtf::read(rtf::write(document), &back));
    EXPECT_EQ(back.toPlainText(), typed);
}

INSTANTIATE_TEST_SUITE_P(Characters, WrittenCharacter, ::testing::ValuesIn(kCharacters),
                         [](const auto &row) { return std::string(row.param.name); });

struct TitleCase {
    const char *name;
    const char16_t *title;
    QByteArray line; // the header's second line
};

class HeaderTitle : public ::testing::TestWithParam<TitleCase> {};

// Typed text that looks like a reference is written so that it cannot be taken for one.
const TitleCase kTitles[] = {
    {"TypedEmojiReference", u"&#128512;", "&#38;#128512;"},
    {"TypedReplacementReference", u"&#65533;", "&#38;#65533;"},
    {"TypedAmpersandReference", u"&#38;", "&#38;#38;"},
    {"TypedTwice", u"&#38;#233;", "&#38;#38;#233;"},
    {"Emoji", u"a😀b", "a&#128512;b"},
    {"EmojiBesideTypedReference", u"😀&#128512;", "&#128512;&#38;#128512;"},
    {"NamedEntityAsIs", u"&amp;", "&amp;"},
    {"AmpersandAlone", u"&", "&"},
    {"AmpersandAtEnd", u"AT&T &#", "AT&T &#"},
    {"ReferenceToCodePageCharacterAsIs", u"&#65;&#26085;", "&#65;&#26085;"},
    {"UnclosedAsIs", u"&#128512", "&#128512"},
    {"HexAsIs", u"&#x1F600;", "&#x1F600;"},
    {"Empty", u"", ""},
};

TEST_P(HeaderTitle, ReadsBackExactly)
{
    const QString title = QString::fromUtf16(GetParam().title);
    const QByteArray header = document::headerBytes(255, title);
    EXPECT_EQ(header, " 255 \r\n" + GetParam().line + "\r\n");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.tvd"));
    writeFile(path, header);
    EXPECT_EQ(document::openHeader(path).title, title);
}

INSTANTIATE_TEST_SUITE_P(Titles, HeaderTitle, ::testing::ValuesIn(kTitles),
                         [](const auto &row) { return std::string(row.param.name); });

// Headers from before references were written hold none: their titles read as they always did.
TEST(HeaderTitle, OlderHeadersReadAsBefore)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.tvd"));
    writeFile(path, " 0 \r\nAT&T &amp; &#65; \x93\xfa\x96\x7b\r\n");
    EXPECT_EQ(document::openHeader(path).title, QStringLiteral("AT&T &amp; &#65; 日本"));
}

} // namespace
