// Every write of the program on a disk that fills up while it writes: the write reports the
// failure, the old files stay exactly as they were and no temporary file is left. Two ways to fill
// a disk: a per-file size limit (anywhere) and a real small tmpfs (where the test may mount one).

#include "document/Document.h"
#include "document/DocumentFile.h"
#include "document/DocumentPair.h"
#include "document/Recovery.h"
#include "export/HtmlPage.h"
#include "rtf/Rtf.h"
#include "settings/Settings.h"

#include <QDir>
#include <QSettings>
#include <QTextCursor>
#include <functional>
#include <gtest/gtest.h>
#include <sys/statvfs.h>

#include "FullDisk.h"
#include "TestFiles.h"

using namespace tolva;
using namespace tolva::document;
using namespace tolva::testing;

namespace {

// Far more than the 4 KB size limit or the free space left on the tmpfs.
std::unique_ptr<QTextDocument> largeText()
{
    auto text = emptyText();
    QTextCursor cursor(text.get());
    for (int i = 0; i < 400; ++i)
        cursor.insertText(QStringLiteral("日本語の文章と English text, line %1\n").arg(i));
    return text;
}

// A document holding the large text, its title and page colour given.
std::unique_ptr<Document> largeDocument(const QString &title, int backColor)
{
    auto document = std::make_unique<Document>();
    document->replaceText(largeText());
    document->setPageTitle(title);
    document->setBackColor(backColor);
    return document;
}

struct WriteCase {
    const char *name;
    std::function<void(const QString &folder)> prepare; // the old files
    std::function<FileResult(const QString &folder)> write;
    const char *failingFile; // the file the failure names, relative to the folder
    bool systemSaysWhy = true; // false where the failure is found by reading a draft back
};

void writeOldPair(const QString &folder)
{
    writeFile(folder + QStringLiteral("/page.tvd"), "old header\r\n");
    writeFile(folder + QStringLiteral("/page.tolva"), "{\\rtf1 old}");
}

void pointSettingsAt(const QString &folder)
{
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}

const WriteCase kWrites[] = {
    {"Pair", writeOldPair,
     [](const QString &folder) { return save(folder + QStringLiteral("/page.tvd"), *largeDocument(QStringLiteral("T"), 255)); },
     "page.tolva"},
    {"RichTextFile", writeOldPair, [](const QString &folder) { return rtf::saveFile(folder + QStringLiteral("/page.tolva"), *largeText()); },
     "page.tolva"},
    {"Page", [](const QString &folder) { writeFile(folder + QStringLiteral("/page.htm"), "<HTML>old</HTML>"); },
     [](const QString &folder) {
         return html::saveHtmlPage(folder + QStringLiteral("/page.htm"), *largeText(), {baseFont(), kWhite, QStringLiteral("T")});
     },
     "page.htm"},
    {"RecoveryCopy",
     [](const QString &folder) {
         qputenv("XDG_DATA_HOME", folder.toLocal8Bit());
         Document small;
         const QDateTime start(QDate(2026, 1, 1), QTime(8, 0));
         for (int i = 0; i < kRecoveryCopiesKept; ++i) {
             small.setPageTitle(QString::number(i));
             ASSERT_TRUE(writeRecoveryCopy(small, start.addSecs(i)).succeeded());
         }
     },
     [](const QString &) { return writeRecoveryCopy(*largeDocument(QStringLiteral("T"), kWhite), QDateTime(QDate(2026, 1, 2), QTime(8, 0))); },
     "tolva/recovery/2026-01-02_08-00-00.tolva"},
    {"Setting",
     [](const QString &folder) {
         pointSettingsAt(folder);
         ASSERT_TRUE(SaveSetting(settingsApp(), settingsSection(), baseFontSizeKey(), QStringLiteral("9")).succeeded());
     },
     [](const QString &) { return SaveSetting(settingsApp(), settingsSection(), QStringLiteral("LONG"), QString(20000, u'x')); },
     "TOLVA/TOLVA.ini", false},
};

enum class Fill { SizeLimit, SmallTmpfs };

class FullDiskTest : public ::testing::TestWithParam<std::tuple<WriteCase, Fill>> {
protected:
    // The cases move the data folder and the settings store into the test's folder.
    void SetUp() override
    {
        m_dataHome = qgetenv("XDG_DATA_HOME");
        m_settingsPath = QFileInfo(QFileInfo(QSettings(QSettings::IniFormat, QSettings::UserScope, settingsApp(), settingsApp())
                                                 .fileName())
                                       .path())
                             .path();
    }
    void TearDown() override
    {
        qputenv("XDG_DATA_HOME", m_dataHome);
        pointSettingsAt(m_settingsPath);
    }

private:
    QByteArray m_dataHome;
    QString m_settingsPath;
};

// Leaves only a few KB free, so a write gets some way before it fails.
void fillAllBut(const QString &folder, qint64 free)
{
    struct statvfs fs {};
    ASSERT_EQ(statvfs(QFile::encodeName(folder).constData(), &fs), 0);
    const qint64 available = qint64(fs.f_bavail) * qint64(fs.f_frsize);
    if (available > free)
        writeFile(folder + QStringLiteral("/filler"), QByteArray(available - free, 'f'));
}

TEST_P(FullDiskTest, FailureLeavesTheOldFilesAndNoTemporary)
{
    const auto &[write, fill] = GetParam();
    QTemporaryDir home;
    std::optional<SmallTmpfs> tmpfs;
    QString folder = home.path();
    if (fill == Fill::SmallTmpfs) {
        tmpfs.emplace("256k");
        if (!tmpfs->isMounted())
            GTEST_SKIP() << "mounting a tmpfs needs root (the CI machine runs as root)";
        folder = tmpfs->path();
    }
    write.prepare(folder);
    if (fill == Fill::SmallTmpfs)
        fillAllBut(folder, 8 * 1024);
    const QMap<QString, QByteArray> before = folderContents(folder);

    FileResult failure;
    {
        std::optional<FileSizeLimit> limit;
        if (fill == Fill::SizeLimit)
            limit.emplace(4096);
        failure = write.write(folder);
    }
    ASSERT_TRUE(failure.failed());
    EXPECT_EQ(failure->reason, FileFailure::Reason::CannotWrite);
    EXPECT_EQ(QDir(folder).relativeFilePath(failure->path), QString::fromUtf8(write.failingFile));
    if (write.systemSaysWhy) {
        EXPECT_FALSE(failure->systemText.isEmpty());
    }
    EXPECT_EQ(folderContents(folder), before); // every old file as it was, nothing beside them
}

INSTANTIATE_TEST_SUITE_P(Writes, FullDiskTest,
                         ::testing::Combine(::testing::ValuesIn(kWrites), ::testing::Values(Fill::SizeLimit, Fill::SmallTmpfs)),
                         [](const auto &row) {
                             return std::string(std::get<0>(row.param).name)
                                 + (std::get<1>(row.param) == Fill::SizeLimit ? "SizeLimit" : "SmallTmpfs");
                         });

// The store written apart from QSettings is what QSettings then reads, also in the same process.
TEST(SettingsStore, SavedValuesReadBackAndOthersStay)
{
    ASSERT_TRUE(SaveSetting(settingsApp(), QStringLiteral("OTHER"), QStringLiteral("KEY"), QStringLiteral("kept")).succeeded());
    for (const char *value : {"9", "10", "日本 \"quoted\" ;=x"}) {
        ASSERT_TRUE(SaveSetting(settingsApp(), settingsSection(), baseFontSizeKey(), QString::fromUtf8(value)).succeeded());
        EXPECT_EQ(GetSetting(settingsApp(), settingsSection(), baseFontSizeKey(), QString()), QString::fromUtf8(value));
    }
    EXPECT_EQ(GetSetting(settingsApp(), QStringLiteral("OTHER"), QStringLiteral("KEY"), QString()), QStringLiteral("kept"));
}

} // namespace
