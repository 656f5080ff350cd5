// An open whose pair is there but cannot be read is refused whole, through the window's Open and
// through the document given at start: the window keeps its document, name, caption, title,
// colour and modified state, says why, and no file changes.

#include "app/DocumentCommands.h"
#include "document/Document.h"

#include "FullDisk.h"
#include "ScriptedDialogs.h"
#include "TestHost.h"
#include "UnreadablePair.h"

#include <QTemporaryDir>
#include <optional>
#include <gtest/gtest.h>

using namespace tolva;
using namespace tolva::testing;

namespace {

// One row per fault and way of opening, so each fault is tried through both paths.
struct RefusalCase {
    Unreadable fault;
    bool givenAtStart; // the file argument's path, else the Open dialog's
};

class RefusedOpenTest : public ::testing::TestWithParam<RefusalCase> {};

// The words the error message must hold for the fault: one phrase for a rich text that is too
// large, another for every other fault.
const char *reasonWords(Unreadable fault)
{
    return fault == Unreadable::RichTextTooLarge ? "大きすぎる" : "開けなかった";
}

TEST_P(RefusedOpenTest, KeepsTheWindowAsItWasAndTellsWhy)
{
    const RefusalCase row = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(makeUnreadablePair(dir.path(), QStringLiteral("B"), row.fault));
    // The folder as it was before the open, byte for byte, compared at the end to show no file
    // changed.
    const QMap<QString, QByteArray> before = folderContents(dir.path());

    ScriptedDialogs dialogs;
    ScopedSystemDialogs installed{&dialogs};
    TestHost host;
    // The window holds a document unlike B, with its own text, title, colour, path and caption, so
    // any part of B taken over would show.
    host.box.setText(QStringLiteral("A text"));
    host.document().setPageTitle(QStringLiteral("A title"));
    host.document().setBackColor(255);
    host.document().setDocPath(QStringLiteral("/elsewhere/A.tvd"));
    host.caption = QStringLiteral("/elsewhere/A");
    const bool modified = host.document().isModified();
    // The modified flag must be set, so that keeping it is a real check.
    ASSERT_TRUE(modified);

    const QString chosen = dir.filePath(QStringLiteral("B.tvd"));
    {
        // Some faults need another user's permissions. AsOtherUser is held only in this block, for
        // the open alone, and the test is skipped where it cannot apply.
        std::optional<AsOtherUser> other;
        if (needsOtherUser(row.fault))
            other.emplace();
        if (other && !other->applies())
            GTEST_SKIP() << "cannot take another user's permissions here";
        if (row.givenAtStart) {
            OpenGivenDocument(host, chosen);
        } else {
            // The scripted Open dialog answers with B's path.
            dialogs.fileAnswers.push_back(chosen);
            OpenDocument(host);
        }
    }

    EXPECT_EQ(host.box.Text(), QStringLiteral("A text"));
    EXPECT_EQ(host.document().PageTitle(), QStringLiteral("A title"));
    EXPECT_EQ(host.document().BackColor(), 255);
    EXPECT_EQ(host.document().DocPath(), QStringLiteral("/elsewhere/A.tvd"));
    EXPECT_EQ(host.caption, QStringLiteral("/elsewhere/A"));
    EXPECT_EQ(host.document().isModified(), modified);
    // Exactly one error is shown, and it must name the reason and the file.
    ASSERT_EQ(dialogs.errors.size(), 1);
    const QString &message = dialogs.errors.first();
    EXPECT_TRUE(message.contains(QString::fromUtf8(reasonWords(row.fault)))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("B."))) << message.toStdString();
    if (needsOtherUser(row.fault)) {
        // A permission fault must also give its reason.
        EXPECT_TRUE(message.contains(QStringLiteral("理由"))) << message.toStdString();
    }
    EXPECT_EQ(folderContents(dir.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Faults, RefusedOpenTest,
                         ::testing::Values(RefusalCase{Unreadable::RichTextTooLarge, false},
                                           RefusalCase{Unreadable::RichTextTooLarge, true},
                                           RefusalCase{Unreadable::RichTextIsAFolder, false},
                                           RefusalCase{Unreadable::RichTextIsAFolder, true},
                                           RefusalCase{Unreadable::RichTextNoPermission, false},
                                           RefusalCase{Unreadable::RichTextNoPermission, true},
                                           RefusalCase{Unreadable::HeaderNoPermission, false},
                                           RefusalCase{Unreadable::HeaderNoPermission, true}),
                         [](const auto &row) {
                             // Each instance is named by its fault and by Given or Open.
                             return std::string(nameOf(row.param.fault)) + (row.param.givenAtStart ? "Given" : "Open");
                         });

} // namespace
