// The surface's links and pictures as accessible children: what a screen reader finds of each
// (role, name, address, place), and that they follow the document through edits and undo.
#include "TestPictures.h"
#include "document/Document.h"
#include "editor/RichTextBox.h"
#include "model/CharModel.h"
#include "model/Picture.h"

#include <QAccessible>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace tolva;
using tolva::testing::filled;

namespace {

const QString kAddress = QStringLiteral("https://example.com/a");

// "ab" + a link "ef" to kAddress + a picture described 赤い花 + one without a description.
struct PartsSurface {
    RichTextBox box;
    QAccessibleInterface *surface = nullptr;

    PartsSurface()
    {
        QTextCursor cursor(box.document());
        cursor.insertText(QStringLiteral("ab"));
        QTextCharFormat link;
        setLink(link, kAddress);
        cursor.insertText(QStringLiteral("ef"), link);
        cursor.setCharFormat(QTextCharFormat());
        Picture flower = *pictureFromImage(filled(QSize(24, 24), Qt::red)).picture;
        flower.alt = QStringLiteral("赤い花");
        insertPicture(cursor, flower);
        insertPicture(cursor, *pictureFromImage(filled(QSize(24, 24), Qt::blue)).picture);
        box.resize(400, 200);
        box.show();
        surface = QAccessible::queryAccessibleInterface(&box);
    }

    std::vector<QAccessibleInterface *> parts() const
    {
        std::vector<QAccessibleInterface *> found;
        for (int i = 0; i < surface->childCount(); ++i) {
            QAccessibleInterface *child = surface->child(i);
            if (child != nullptr && (child->role() == QAccessible::Link || child->role() == QAccessible::Graphic))
                found.push_back(child);
        }
        return found;
    }

    // "role name | description" of each part.
    QString read() const
    {
        QStringList out;
        for (QAccessibleInterface *part : parts())
            out << QStringLiteral("%1 %2 | %3")
                       .arg(part->role() == QAccessible::Link ? u"link" : u"image", part->text(QAccessible::Name),
                            part->text(QAccessible::Description));
        return out.join(u'\n');
    }

    void edit(const std::function<void(QTextCursor &)> &change)
    {
        QTextCursor cursor(box.document());
        change(cursor);
    }
};

} // namespace

TEST(SurfaceParts, LinksAndPicturesAreChildrenWithTheirNamesAddressesAndPlaces)
{
    PartsSurface s;
    EXPECT_EQ(s.read(), QStringLiteral("link ef | %1\nimage 赤い花 | \nimage 画像 | ").arg(kAddress));

    const std::vector<QAccessibleInterface *> parts = s.parts();
    ASSERT_EQ(parts.size(), 3u);
    QAccessibleTextInterface *text = s.surface->textInterface();
    for (QAccessibleInterface *part : parts) {
        const int index = s.surface->indexOfChild(part);
        EXPECT_EQ(s.surface->child(index), part);
        EXPECT_EQ(part->parent(), s.surface);
        EXPECT_EQ(part->object(), nullptr); // else Qt's cache would take it for the surface
        EXPECT_EQ(s.surface->childAt(part->rect().center().x(), part->rect().center().y()), part);
        EXPECT_FALSE(part->state().offscreen);
    }
    EXPECT_TRUE(parts[0]->state().linked);
    // The link covers its two characters; a picture is as wide as it is shown.
    EXPECT_EQ(parts[0]->rect(), text->characterRect(2) | text->characterRect(3));
    EXPECT_EQ(parts[1]->rect(), text->characterRect(4));
    EXPECT_EQ(parts[1]->rect().width(), 24);
    EXPECT_GE(parts[1]->rect().height(), 24);
    EXPECT_EQ(parts[2]->rect().left(), parts[1]->rect().right() + 1);
    const QRect viewport(s.box.viewport()->mapToGlobal(QPoint(0, 0)), s.box.viewport()->size());
    EXPECT_TRUE(viewport.contains(parts[2]->rect()));

    // The one action puts the caret at the part.
    QAccessibleActionInterface *action = parts[1]->actionInterface();
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->actionNames(), QStringList{QStringLiteral("jump")});
    action->doAction(QStringLiteral("jump"));
    EXPECT_EQ(s.box.textCursor().position(), 4);
}

TEST(SurfaceParts, FollowTheDocumentThroughEditsAndUndo)
{
    PartsSurface s;
    const std::vector<QAccessibleInterface *> before = s.parts();
    ASSERT_EQ(before.size(), 3u);
    const QRect linkWas = before[0]->rect();

    // Typing before the link moves it, the same objects staying; typing inside it renames it.
    s.edit([](QTextCursor &c) { c.insertText(QStringLiteral("xyz")); });
    EXPECT_EQ(s.parts(), before);
    EXPECT_GT(before[0]->rect().left(), linkWas.left());
    EXPECT_EQ(before[0]->rect(), s.surface->textInterface()->characterRect(5) | s.surface->textInterface()->characterRect(6));
    s.edit([](QTextCursor &c) {
        c.setPosition(6);
        c.insertText(QStringLiteral("-"));
    });
    EXPECT_EQ(s.read(), QStringLiteral("link e-f | %1\nimage 赤い花 | \nimage 画像 | ").arg(kAddress));

    // The described picture deleted: it is gone; undone: it is back.
    s.edit([](QTextCursor &c) {
        c.setPosition(8);
        c.setPosition(9, QTextCursor::KeepAnchor);
        ASSERT_TRUE(isPicture(c.charFormat()));
        c.removeSelectedText();
    });
    EXPECT_EQ(s.read(), QStringLiteral("link e-f | %1\nimage 画像 | ").arg(kAddress));
    s.box.document()->undo();
    EXPECT_EQ(s.read(), QStringLiteral("link e-f | %1\nimage 赤い花 | \nimage 画像 | ").arg(kAddress));

    // A new link over "ab", and the link's address changed.
    s.edit([](QTextCursor &c) {
        c.setPosition(3);
        c.setPosition(5, QTextCursor::KeepAnchor);
        QTextCharFormat link;
        setLink(link, QStringLiteral("https://example.com/b"));
        c.mergeCharFormat(link);
    });
    EXPECT_EQ(s.read(), QStringLiteral("link ab | https://example.com/b\nlink e-f | %1\nimage 赤い花 | \nimage 画像 | ").arg(kAddress));
    s.box.document()->undo();
    s.box.document()->undo();
    EXPECT_EQ(s.read(), QStringLiteral("link ef | %1\nimage 赤い花 | \nimage 画像 | ").arg(kAddress));
}

TEST(SurfaceParts, AnotherDocumentShownBringsItsOwnParts)
{
    PartsSurface s;
    ASSERT_EQ(s.parts().size(), 3u);
    {
        document::Document other;
        QTextCursor cursor(&other.text());
        QTextCharFormat link;
        setLink(link, QStringLiteral("https://example.com/c"));
        cursor.insertText(QStringLiteral("gh"), link);
        s.box.showDocument(other);
        EXPECT_EQ(s.read(), QStringLiteral("link gh | https://example.com/c"));
    } // gone: the surface shows a blank one of its own
    EXPECT_EQ(s.read(), QString());
    s.box.setText(QStringLiteral("plain"));
    EXPECT_EQ(s.read(), QString());
}
