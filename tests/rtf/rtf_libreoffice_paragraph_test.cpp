// Headings and lists between us and LibreOffice (soffice, headless): LibreOffice opens ours as
// headings (outline levels) and lists, and its own RTF of them reads back as the same paragraphs.
// The RTF LibreOffice writes is kept beside the test's output as lists-from-libreoffice.rtf when
// TOLVA_KEEP_LIBREOFFICE_RTF names a folder. Skipped where LibreOffice is not installed.

#include "ParagraphShape.h"
#include "Soffice.h"
#include "rtf/Rtf.h"

#include <QDir>
#include <QFile>
#include <QTextCursor>
#include <gtest/gtest.h>

using namespace tolva;
using namespace tolva::testing;

namespace {

class LibreOfficeParagraphs : public SofficeTest {};

// Builds eleven paragraphs: two headings, body text, a bulleted list with a nested numbered list,
// and a separate numbered list whose second item is centred.
std::unique_ptr<QTextDocument> structuredDocument()
{
    const ParagraphAttributes left;
    ParagraphAttributes centred;
    centred.alignment = AlignCenter;
    const std::pair<const char *, ParagraphAttributes> paragraphs[] = {
        {"Title", ParagraphAttributes{AlignLeft, ParagraphKind::Heading1, ListKind::None, 0}},
        {"Part", ParagraphAttributes{AlignCenter, ParagraphKind::Heading2, ListKind::None, 0}},
        {"Body text", left},
        {"Apples", withList(left, ListKind::Bulleted, 1)},
        {"Green ones", withList(left, ListKind::Numbered, 2)},
        {"Red ones", withList(left, ListKind::Numbered, 2)},
        {"Pears", withList(left, ListKind::Bulleted, 1)},
        {"Between", left},
        {"First step", withList(left, ListKind::Numbered, 1)},
        {"Second step", withList(centred, ListKind::Numbered, 1)},
        {"End", left},
    };
    auto document = std::make_unique<QTextDocument>();
    QTextCursor cursor(document.get());
    bool first = true;
    for (const auto &[text, attributes] : paragraphs) {
        // A new block is inserted before every paragraph but the first, so the document neither
        // starts nor ends with an empty paragraph.
        if (!first)
            cursor.insertBlock();
        first = false;
        // The attributes are applied to the current block before its text is inserted.
        setParagraphAttributes(cursor, attributes);
        cursor.insertText(QString::fromUtf8(text));
    }
    return document;
}

// The shape without empty paragraphs, which LibreOffice may add at the end.
ParagraphShape withoutEmpty(ParagraphShape shape)
{
    ParagraphShape kept;
    // The loop assumes that paragraphs, lists and texts have the same length, since all three are
    // indexed by the position in texts.
    for (size_t i = 0; i < shape.texts.size(); ++i) {
        if (shape.texts[i].isEmpty())
            continue;
        kept.paragraphs.push_back(shape.paragraphs[i]);
        kept.lists.push_back(shape.lists[i]);
        kept.texts.push_back(shape.texts[i]);
    }
    return kept;
}

TEST_F(LibreOfficeParagraphs, OursOpenAsHeadingsAndListsAndTheirsComeBack)
{
    const auto ours = structuredDocument();
    QDir().mkpath(m_work.filePath(QStringLiteral("in")));
    const QString input = m_work.filePath(QStringLiteral("in/lists.rtf"));
    ASSERT_FALSE(rtf::saveFile(input, *ours).failed());

    // The same input is converted twice, once to fodt and once to RTF, and each time the returned
    // output folder is searched for the converted file.
    const QString out = convertAll(m_soffice, {input}, m_work, QStringLiteral("fodt"));
    QFile fodt(out + QStringLiteral("/lists.fodt"));
    ASSERT_TRUE(fodt.open(QIODevice::ReadOnly)) << "LibreOffice wrote no fodt";
    const QString content = QString::fromUtf8(fodt.readAll());
    // Exactly two headings are expected, "Title" and "Part", and each must carry its own outline
    // level.
    EXPECT_EQ(content.count(QStringLiteral("<text:h ")), 2) << "two headings";
    EXPECT_TRUE(content.contains(QStringLiteral("text:outline-level=\"1\"")));
    EXPECT_TRUE(content.contains(QStringLiteral("text:outline-level=\"2\"")));
    // List items are counted both bare and with attributes. The six are Apples, Green ones, Red
    // ones, Pears, First step and Second step.
    EXPECT_EQ(content.count(QStringLiteral("<text:list-item>")) + content.count(QStringLiteral("<text:list-item ")), 6)
        << "six items";

    const QString back = convertAll(m_soffice, {input}, m_work, QStringLiteral("rtf"));
    QFile theirs(back + QStringLiteral("/lists.rtf"));
    ASSERT_TRUE(theirs.open(QIODevice::ReadOnly)) << "LibreOffice wrote no RTF";
    const QByteArray bytes = theirs.readAll();
    if (const QByteArray keep = qgetenv("TOLVA_KEEP_LIBREOFFICE_RTF"); !keep.isEmpty()) {
        QFile kept(QString::fromLocal8Bit(keep) + QStringLiteral("/lists-from-libreoffice.rtf"));
        // If the kept file cannot be opened, nothing is saved and the test goes on without a
        // failure.
        if (kept.open(QIODevice::WriteOnly))
            kept.write(bytes);
    }
    QTextDocument read;
    ASSERT_TRUE(rtf::read(bytes, &read));
    // Empty paragraphs are dropped from both shapes, so any empty paragraphs LibreOffice adds
    // cannot fail the comparison.
    EXPECT_EQ(withoutEmpty(paragraphShapeOf(read)), withoutEmpty(paragraphShapeOf(*ours)));
}

} // namespace
