// The message of a failed command names the file, what is left, and the reason in Japanese.
#include "app/FailureMessages.h"

#include <cerrno>
#include <clocale>
#include <gtest/gtest.h>
#include <string>

using namespace tolva;

TEST(FailureMessages, TheReasonIsJapaneseUnderAnEnglishLocale)
{
    const std::string before = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "C");
    const QString path = QStringLiteral("/tmp/page.htm");
    const QString folder = failureMessage(
        FailedCommand::ExportHtml, FileFailure::ofSystemError(path, FileFailure::Reason::CannotWrite, EISDIR));
    EXPECT_TRUE(folder.endsWith(QStringLiteral("\n\n理由: ディレクトリです"))) << folder.toStdString();
    EXPECT_FALSE(folder.contains(QStringLiteral("Is a directory")));
    const QString full = failureMessage(
        FailedCommand::SaveDocument, FileFailure::ofSystemError(path, FileFailure::Reason::CannotWrite, ENOSPC));
    EXPECT_TRUE(full.endsWith(QStringLiteral("理由: 空き容量がありません"))) << full.toStdString();
    EXPECT_TRUE(full.contains(path));

    // Without a number the text the failure gave stands; without either, no reason line.
    FileFailure described{path, FileFailure::Reason::CannotRead, QStringLiteral("読み込み中に接続が切れました")};
    EXPECT_TRUE(failureMessage(FailedCommand::OpenGivenDocument, described).endsWith(described.systemText));
    EXPECT_FALSE(failureMessage(FailedCommand::OpenGivenDocument, {path, FileFailure::Reason::TooLarge, QString()})
                     .contains(QStringLiteral("理由")));
    std::setlocale(LC_ALL, before.c_str());
}
