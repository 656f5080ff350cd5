// Which links and pictures a screen reader reaches as objects: a link is a run of one address
// within a paragraph, whatever else changes inside it; every picture is one, also inside a link.
#include "TestPictures.h"
#include "model/AccessibleParts.h"
#include "model/CharModel.h"

#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace tolva;
using Kind = AccessiblePart::Kind;

namespace {

// One run of the built document: its characters, paragraph breaks and pictures all take this one
// link and bold setting, and an empty link leaves the run unlinked.
struct Piece {
    QString text; // "\n" starts a paragraph, "*" is a picture
    QString link;
    bool bold = false;
};

// Each piece continues where the last one ended, so neighbouring pieces with the same address form
// one linked run.
void fill(QTextDocument &document, std::initializer_list<Piece> pieces)
{
    QTextCursor cursor(&document);
    const Picture picture = *pictureFromImage(tolva::testing::filled(QSize(2, 2), Qt::red)).picture;
    for (const Piece &piece : pieces) {
        QTextCharFormat format;
        setLink(format, piece.link);
        setBold(format, piece.bold);
        // Set on the cursor as well as passed to insertText, so the paragraph breaks, inserted
        // without a format of their own, carry the piece's link and bold too.
        cursor.setCharFormat(format);
        for (const QChar c : piece.text) {
            if (c == u'\n')
                cursor.insertBlock();
            else if (c == u'*')
                insertPicture(cursor, picture);
            else
                cursor.insertText(QString(c), format);
        }
    }
}

// Trimmed because a picture has no address, so its entry ends at its name; a document with no
// parts gives an empty string, equal to the QString() of the first case.
QString listed(const QTextDocument &document)
{
    QStringList out;
    for (const AccessiblePart &part : accessibleParts(document))
        out << QStringLiteral("%1 %2-%3 %4 %5")
                   .arg(part.kind == Kind::Link ? u"link" : u"picture")
                   .arg(part.range.start)
                   .arg(part.range.end)
                   .arg(accessiblePartName(document, part), part.address)
                   .trimmed();
    return out.join(u'|');
}

} // namespace

TEST(AccessibleParts, LinksAndPicturesInDocumentOrder)
{
    const QString a = QStringLiteral("https://example.com/a");
    const QString b = QStringLiteral("https://example.com/b");
    struct Case {
        const char *what;
        std::initializer_list<Piece> pieces;
        QString expected;
    };
    // Pictures and paragraph breaks count one position each: in "ab\ncd" the break is at 2, so the
    // second link is 3-5; after "**", the linked picture of "a*" is at 3, inside the link 2-4, and
    // listed after it.
    const Case cases[] = {
        {"plain text has none", {{QStringLiteral("abc"), {}}}, QString()},
        {"bold inside a link keeps one link",
         {{QStringLiteral("x"), {}}, {QStringLiteral("ab"), a}, {QStringLiteral("cd"), a, true}, {QStringLiteral("e"), {}}},
         QStringLiteral("link 1-5 abcd ") + a},
        {"two addresses side by side are two links",
         {{QStringLiteral("ab"), a}, {QStringLiteral("cd"), b}},
         QStringLiteral("link 0-2 ab %1|link 2-4 cd %2").arg(a, b)},
        {"a paragraph break ends a link", {{QStringLiteral("ab\ncd"), a}}, QStringLiteral("link 0-2 ab %1|link 3-5 cd %1").arg(a)},
        {"pictures side by side are one each, a picture inside a link after its link",
         {{QStringLiteral("**"), {}}, {QStringLiteral("a*"), a}},
         QStringLiteral("picture 0-1 画像|picture 1-2 画像|link 2-4 a画像 %1|picture 3-4 画像").arg(a)},
        {"a link that begins with a picture comes first", {{QStringLiteral("*b"), a}}, QStringLiteral("link 0-2 画像b %1|picture 0-1 画像").arg(a)},
    };
    for (const Case &c : cases) {
        QTextDocument document;
        fill(document, c.pieces);
        EXPECT_EQ(listed(document), c.expected) << c.what;
    }
}
