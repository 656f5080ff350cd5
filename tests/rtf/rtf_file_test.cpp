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
    QString error;
    ASSERT_TRUE(rtf::saveFile(path("page.tolva"), *document, &error)) << error.toStdString();
    EXPECT_EQ(readAll(path("page.tolva")), rtf::write(*document));
    auto loaded = newDocument();
    ASSERT_TRUE(rtf::loadFile(path("page.tolva"), loaded.get(), &error)) << error.toStdString();
    EXPECT_EQ(plainText(*loaded), plainText(*document));
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("page.tolva")});
}

TEST_F(RtfFile, LoadFailuresSayWhyAndLeaveTheDocumentEmpty)
{
    writeBytes("text.tolva", "just some text\r\n");
    writeBytes("empty.tolva", "");
    for (const char *name : {"missing.tolva", "text.tolva", "empty.tolva", ""}) {
        auto document = newDocument();
        QString error;
        EXPECT_FALSE(rtf::loadFile(path(name), document.get(), &error)) << name;
        EXPECT_FALSE(error.isEmpty()) << name;
        EXPECT_TRUE(document->isEmpty()) << name;
    }
}

TEST_F(RtfFile, FailedSaveKeepsTheOldFileAndLeavesNoStray)
{
    auto document = newDocument();
    QTextCursor(document.get()).insertText(QStringLiteral("new"));
    QString error;
    // The target's folder is a file: nothing can be written there.
    writeBytes("folder", "old");
    EXPECT_FALSE(rtf::saveFile(path("folder/page.tolva"), *document, &error));
    EXPECT_FALSE(error.isEmpty());
    // The target is a folder: it cannot be replaced by a file.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("page.tolva")));
    error.clear();
    EXPECT_FALSE(rtf::saveFile(path("page.tolva"), *document, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readAll(path("folder")), QByteArray("old"));
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{QStringLiteral("folder"), QStringLiteral("page.tolva")}));
}

} // namespace
