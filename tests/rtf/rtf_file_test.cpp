// Saving and loading files: a failed load leaves nothing half-read, a failed save leaves the old
// file as it was and no stray file beside it.

#include "RtfTestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tolva;
using namespace tolva::testing;

namespace {

class RtfFile : public ::testing::Test {
protected:
    QString path(const char *name) const { return m_dir.filePath(QString::fromUtf8(name)); }
    void writeBytes(const char *name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QTemporaryDir m_dir;
};

TEST_F(RtfFile, SaveThenLoad)
{
    auto document = newDocument();
    fillRandomDocument(*document, {.characters = 500, .seed = 3});
    ASSERT_EQ(rtf::saveFile(path("page.tolva"), *document), std::nullopt);
    EXPECT_EQ(readAll(path("page.tolva")), rtf::write(*document));
    auto loaded = newDocument();
    ASSERT_EQ(rtf::loadFile(path("page.tolva"), loaded.get()), std::nullopt);
    EXPECT_EQ(plainText(*loaded), plainText(*document));
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("page.tolva")});
}

TEST_F(RtfFile, LoadFailuresSayWhyAndLeaveTheDocumentEmpty)
{
    writeBytes("text.tolva", "just some text\r\n");
    writeBytes("empty.tolva", "");
    constexpr qsizetype kLimit = 8 * 1024 * 1024;
    writeBytes("limit.tolva", "{\\rtf1 " + QByteArray(kLimit - 8, ' ') + '}');
    writeBytes("large.tolva", "{\\rtf1 " + QByteArray(kLimit - 7, ' ') + '}');
    auto atLimit = newDocument();
    EXPECT_EQ(rtf::loadFile(path("limit.tolva"), atLimit.get()), std::nullopt);
    using Reason = FileFailure::Reason;
    const std::pair<const char *, Reason> rows[] = {
        {"missing.tolva", Reason::CannotOpen}, {"text.tolva", Reason::NotRtf},
        {"empty.tolva", Reason::NotRtf}, {"", Reason::CannotOpen}, {"large.tolva", Reason::TooLarge}};
    for (const auto &[name, reason] : rows) {
        auto document = newDocument();
        const FileResult failure = rtf::loadFile(path(name), document.get());
        ASSERT_TRUE(failure.failed()) << name;
        EXPECT_EQ(failure->path, path(name)) << name;
        EXPECT_EQ(failure->reason, reason) << name;
        EXPECT_TRUE(document->isEmpty()) << name;
    }
}

TEST_F(RtfFile, FailedSaveKeepsTheOldFileAndLeavesNoStray)
{
    auto document = newDocument();
    QTextCursor(document.get()).insertText(QStringLiteral("new"));
    // The target's folder is a file: nothing can be written there.
    writeBytes("folder", "old");
    const FileResult inFile = rtf::saveFile(path("folder/page.tolva"), *document);
    ASSERT_TRUE(inFile.failed());
    EXPECT_EQ(inFile->reason, FileFailure::Reason::CannotWrite);
    // The target is a folder: it cannot be replaced by a file.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("page.tolva")));
    const FileResult overFolder = rtf::saveFile(path("page.tolva"), *document);
    ASSERT_TRUE(overFolder.failed());
    EXPECT_EQ(overFolder->path, path("page.tolva"));
    EXPECT_EQ(readAll(path("folder")), QByteArray("old"));
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{QStringLiteral("folder"), QStringLiteral("page.tolva")}));
}

} // namespace
