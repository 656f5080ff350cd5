// Every attribute a character carries, walked through each path that must carry it: Qt's format,
// paste and load (the model whitelist), RTF write and read, and the exported page. The on/off
// attributes come from the table itself, so a new row that one path forgets fails here.

#include "export/HtmlPage.h"
#include "export/PageType.h"
#include "export/LineCell.h"
#include "model/CharFlags.h"
#include "paste/ModelPaste.h"
#include "rtf/Rtf.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <memory>

using namespace tolva;

namespace {

// A new field of CharAttributes changes its size: then it needs a case below (a row of
// kCharFlags, or a valued case) and its entries in the model, the reader, the writer and export.
struct KnownAttributes {
    bool bold, italic, underline, strike;
    int color;
    QString face;
    double size;
    QString link;
};
static_assert(sizeof(CharAttributes) == sizeof(KnownAttributes), "a new attribute needs its cases here");

// The default face at 10 points, the same face and size as plain(), so an unstyled character reads
// back as plain().
QFont baseFont()
{
    QFont font(defaultFaceName());
    font.setPointSizeF(10);
    return font;
}

// What attributesOf gives for an unstyled character against baseFont(); every case starts here and
// changes only what it tests.
CharAttributes plain()
{
    CharAttributes a;
    a.face = defaultFaceName();
    a.size = 10;
    return a;
}

// Builds the single paragraph "abxcd" in which only the "x" carries a, so it is a run of its own
// with plain runs on both sides.
std::unique_ptr<QTextDocument> documentWith(const CharAttributes &a, Alignment alignment = AlignLeft)
{
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(baseFont());
    QTextCursor cursor(document.get());
    QTextBlockFormat block;
    block.setAlignment(qtAlignment(alignment));
    cursor.setBlockFormat(block);
    cursor.insertText(QStringLiteral("ab"), formatOf(plain()));
    cursor.insertText(QStringLiteral("x"), formatOf(a));
    cursor.insertText(QStringLiteral("cd"), formatOf(plain()));
    return document;
}

// The attributes of the "x" of documentWith.
CharAttributes attributesOfX(const QTextDocument &document)
{
    // QTextCursor needs a non-const document; this cursor only reads.
    QTextCursor cursor(const_cast<QTextDocument *>(&document));
    const int at = document.toPlainText().indexOf(u'x');
    // A cursor's charFormat is that of the character before it, so the position just after "x"
    // gives the format of "x": in "abxcd" the x is at 2 and the cursor goes to 3.
    cursor.setPosition(at + 1);
    return attributesOf(cursor.charFormat(), document.defaultFont());
}

// Keeps only the page between the BASEFONT line and the closing BODY, so the head is not compared;
// from is the index of the BASEFONT line plus its length.
QString exportedBody(const QTextDocument &document)
{
    html::PageSettings settings;
    settings.baseFont = baseFont();
    const QString page = html::htmlPage(document, settings);
    const QString start = QStringLiteral("<BASEFONT SIZE=2>\r\n");
    const qsizetype from = page.indexOf(start) + start.size();
    return page.mid(from, page.lastIndexOf(QStringLiteral("\r\n</BODY>")) - from);
}

// Qt's format, paste and RTF each give the attributes back; the export differs from a plain "x".
void expectCarried(const CharAttributes &a, Alignment alignment = AlignLeft)
{
    // A case equal to plain() would fail the export checks below for a reason of its own, so it is
    // stopped here.
    ASSERT_NE(a, plain()) << "a case must set something";
    const auto source = documentWith(a, alignment);

    EXPECT_EQ(attributesOfX(*source), a) << "Qt's format";

    QTextDocument pasted;
    pasted.setDefaultFont(baseFont());
    QTextCursor cursor(&pasted);
    // The pasted document has the same default font as the source, so attributesOf measures both
    // against the same base.
    insertModelDocument(cursor, *source);
    EXPECT_EQ(attributesOfX(pasted), a) << "paste";
    EXPECT_EQ(alignmentOf(pasted.begin().blockFormat()), alignment) << "paste";

    QTextDocument loaded;
    ASSERT_TRUE(rtf::read(rtf::write(*source), &loaded));
    EXPECT_EQ(attributesOfX(loaded), a) << "RTF";
    EXPECT_EQ(alignmentOf(loaded.begin().blockFormat()), alignment) << "RTF";

    // Here the export only has to differ from a plain "x"; the exact markup per flag is checked by
    // the parameterised tests below.
    EXPECT_NE(exportedBody(*source), exportedBody(*documentWith(plain()))) << "export";
    const html::PageSettings settings{baseFont(), kWhite, QString()};
    EXPECT_NE(html::pageText(html::PageType::Utf8, *source, settings),
              html::pageText(html::PageType::Utf8, *documentWith(plain()), settings))
        << "UTF-8 page";
}

QByteArray rtfOf(const char *body)
{
    return QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}") + body + '}';
}

// EXPECT rather than ASSERT, because ASSERT may only stand in a function returning void.
CharAttributes readX(const QByteArray &rtf)
{
    QTextDocument document;
    EXPECT_TRUE(rtf::read(rtf, &document));
    return attributesOfX(document);
}

// The parameter is an index into kCharFlags, so each row of the table is tested on its own.
class CharFlagPaths : public ::testing::TestWithParam<size_t> {
protected:
    const CharFlag &flag() const { return kCharFlags[GetParam()]; }
};

TEST_P(CharFlagPaths, EveryPathCarriesIt)
{
    CharAttributes a = plain();
    // The row's pointer to member sets only its own field of CharAttributes.
    a.*flag().member = true;
    expectCarried(a);
}

TEST_P(CharFlagPaths, ModelFormatKeepsItAlone)
{
    // Both values are set explicitly, and modelFormat must keep either, so an explicit off
    // survives the whitelist as well as an on.
    for (bool on : {true, false}) {
        QTextCharFormat format;
        flag().qtSet(format, on);
        EXPECT_TRUE(flag().qtHas(format));
        const QTextCharFormat kept = modelFormat(format);
        EXPECT_TRUE(flag().qtHas(kept));
        EXPECT_EQ(flag().qtValue(kept), on);
    }
    EXPECT_FALSE(flag().qtHas(modelFormat(QTextCharFormat())));
}

TEST_P(CharFlagPaths, WrittenWordsAreItsOwn)
{
    CharAttributes a = plain();
    a.*flag().member = true;
    // The off word must appear as well, since the plain "cd" after the "x" turns the attribute off
    // again.
    const QByteArray written = rtf::write(*documentWith(a));
    const QByteArray on(flag().rtfOn.data(), qsizetype(flag().rtfOn.size()));
    const QByteArray off(flag().rtfOff.data(), qsizetype(flag().rtfOff.size()));
    EXPECT_TRUE(written.contains(on + ' ')) << written.constData();
    EXPECT_TRUE(written.contains(off)) << written.constData();
    // Both read back as the writer meant them.
    EXPECT_TRUE(readX(rtfOf((off + on + " x").constData())).*flag().member);
    EXPECT_FALSE(readX(rtfOf((on + off + " x").constData())).*flag().member);
}

TEST_P(CharFlagPaths, EveryWordItReads)
{
    // Splits a space-separated word list, skipping the empty pieces that doubled or edge spaces
    // leave.
    auto words = [](std::string_view list) {
        std::vector<QByteArray> out;
        for (const QByteArray &w : QByteArray(list.data(), qsizetype(list.size())).split(' '))
            if (!w.isEmpty())
                out.push_back(w);
        return out;
    };
    const std::vector<QByteArray> on = words(flag().rtfReadOn);
    // An empty list would let the loop below test nothing, and on.front() is used further down.
    ASSERT_FALSE(on.empty());
    for (const QByteArray &word : on) {
        SCOPED_TRACE(word.constData());
        EXPECT_TRUE(readX(rtfOf("\\" + word + " x")).*flag().member);
        // A word followed by the same word with 0 switches it off: the later word wins.
        EXPECT_FALSE(readX(rtfOf("\\" + word + "\\" + word + "0 x")).*flag().member);
        for (const QByteArray &off : words(flag().rtfReadOff))
            EXPECT_FALSE(readX(rtfOf("\\" + word + "\\" + off + " x")).*flag().member);
    }
    // The associated word counts for double-byte text, over the ordinary one.
    for (const QByteArray &associated : words(flag().rtfAssociated)) {
        SCOPED_TRACE(associated.constData());
        EXPECT_TRUE(readX(rtfOf("\\dbch\\" + associated + " x")).*flag().member);
        // Under \dbch the associated word decides even over the ordinary word before it, so an
        // associated 0 turns the attribute off.
        EXPECT_FALSE(readX(rtfOf("\\" + on.front() + "\\dbch\\" + associated + "0 x")).*flag().member);
        // Under \loch the associated word does not count, so x stays plain.
        EXPECT_FALSE(readX(rtfOf("\\loch\\" + associated + " x")).*flag().member);
    }
}

TEST_P(CharFlagPaths, ExportWrapsTheCharacter)
{
    CharAttributes a = plain();
    a.*flag().member = true;
    const QString tagged = flag().htmlOpen.toString() + u'x' + flag().htmlClose.toString();
    EXPECT_TRUE(exportedBody(*documentWith(a)).contains(tagged)) << exportedBody(*documentWith(a)).toStdString();
}

TEST_P(CharFlagPaths, Utf8PageStylesTheCharacter)
{
    CharAttributes a = plain();
    a.*flag().member = true;
    const QString page = html::pageText(html::PageType::Utf8, *documentWith(a), {baseFont(), kWhite, QString()});
    const QString styled = QStringLiteral("<span style=\"") + flag().cssProperty.toString() + u':'
        + flag().cssValue.toString() + QStringLiteral("\">x</span>");
    EXPECT_TRUE(page.contains(styled)) << page.toStdString();
}

// The export folds the element between two neighbouring characters that both carry it, as the
// page's removal passes do: the passes must know its tags.
TEST_P(CharFlagPaths, RemovalPassesKnowItsTags)
{
    const QString open = flag().htmlOpen.toString();
    const QString close = flag().htmlClose.toString();
    html::LineCell cell;
    // Each call adds the element around one character; the expected text has one open and one
    // close tag around "xy".
    cell.append(QString(open + u'x' + close));
    cell.append(QString(open + u'y' + close));
    EXPECT_EQ(cell.text(), QString(open + QStringLiteral("xy") + close));
}

INSTANTIATE_TEST_SUITE_P(CharFlags, CharFlagPaths, ::testing::Range(size_t(0), kCharFlags.size()));

struct ValuedCase {
    const char *name;
    void (*set)(CharAttributes &);
};

// Each value differs from plain(): a full-width face name, a size with a half point, and a link
// holding '&', '"', a backslash, braces, '#' and non-ASCII text, characters the RTF and page paths
// have to escape.
const ValuedCase kValuedCases[] = {
    {"Colour", [](CharAttributes &a) { a.color = 0x123456; }},
    {"Face", [](CharAttributes &a) { a.face = QStringLiteral("ＭＳ 明朝"); }},
    {"Size", [](CharAttributes &a) { a.size = 14.5; }},
    {"Link", [](CharAttributes &a) { a.link = QStringLiteral("https://example.com/a?b=1&c=\"d\"\\{e}#ページ"); }},
};

TEST(CharAttributePaths, EveryValuedAttributeOnEveryPath)
{
    for (const ValuedCase &c : kValuedCases) {
        SCOPED_TRACE(c.name);
        CharAttributes a = plain();
        c.set(a);
        expectCarried(a);
    }
}

// Every flag and every value on one character, so the paths must carry them together; the three
// alignments check that the paragraph's alignment does not disturb them.
TEST(CharAttributePaths, EveryAttributeAtOnceInEveryAlignment)
{
    CharAttributes a = plain();
    for (const CharFlag &flag : kCharFlags)
        a.*flag.member = true;
    for (const ValuedCase &c : kValuedCases)
        c.set(a);
    for (Alignment alignment : {AlignLeft, AlignRight, AlignCenter}) {
        SCOPED_TRACE(int(alignment));
        expectCarried(a, alignment);
    }
}

TEST(CharAttributePaths, FlagMaskRoundTrips)
{
    // Every combination of the flags, 2 to the power of the number of rows (with four rows, masks
    // 0 to 15); setFlags then flagsOf must give back the same mask.
    for (unsigned mask = 0; mask < (1u << kCharFlags.size()); ++mask) {
        CharAttributes a;
        setFlags(a, mask);
        EXPECT_EQ(flagsOf(a), mask);
    }
}

} // namespace
