// A paste or drop never makes the document more than its file can hold: saved, such a document
// would not open again. The paste is taken back whole and the user is told.
#include "ScriptedDialogs.h"
#include "SurfacePaste.h"
#include "TestHost.h"

#include <QMimeData>
#include <gtest/gtest.h>

using namespace tolva;
using namespace tolva::testing;

namespace {

class PasteLimits : public ::testing::Test {
protected:
    PasteLimits()
    {
        showSurface(host.box, QSize(400, 300), QStringLiteral("ab"), 1);
        host.box.setContentLimits({1 << 20, 5, 20}); // five paragraphs, twenty characters
    }

    void paste(const QString &text)
    {
        auto *data = new QMimeData;
        data->setText(text);
        pasteWithCtrlV(host.box, data);
    }

    TestHost host;
    ScriptedDialogs dialogs;
    ScopedSystemDialogs installed{&dialogs};
};

TEST_F(PasteLimits, APastePastTheLimitsIsTakenBackAndTold)
{
    struct Row {
        const char *name;
        QString pasted;
        QString text; // after the paste
    };
    const Row rows[] = {
        {"characters up to the limit", QString(18, u'x'), QStringLiteral("a") + QString(18, u'x') + QStringLiteral("b")},
        {"one character more", QString(19, u'x'), QStringLiteral("ab")},
        {"paragraphs up to the limit", QStringLiteral("1\n2\n3\n4\n"), QStringLiteral("a1\r\n2\r\n3\r\n4\r\nb")},
        {"one paragraph more", QStringLiteral("1\n2\n3\n4\n5\n"), QStringLiteral("ab")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        host.box.setText(QStringLiteral("ab"));
        host.box.setSelStart(0);
        host.box.setSelLength(1);
        host.box.setSelBold(true); // an edit before the paste, which stays undoable
        host.box.setSelStart(1);
        host.box.setSelLength(0);
        dialogs.errors.clear();
        paste(row.pasted);
        EXPECT_EQ(host.box.Text(), row.text);
        const bool refused = row.text == QStringLiteral("ab");
        EXPECT_EQ(dialogs.errors, refused ? QStringList{RichTextBox::pasteTooLargeMessage()} : QStringList());
        if (refused) {
            EXPECT_FALSE(host.box.document()->isRedoAvailable()) << "the paste cannot come back";
            EXPECT_TRUE(host.box.document()->isUndoAvailable());
        }
    }
}

} // namespace
