// A failure's reason reaches the user in Japanese whatever the locale the program runs in.
#include "text/FileFailure.h"
#include "text/ReplacingFile.h"
#include "text/SystemReason.h"
#include "text/TextFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <cerrno>
#include <clocale>
#include <gtest/gtest.h>
#include <string>

using namespace tolva;
using namespace tolva::text;

namespace {

// The C library speaks English in the C locale, as under LANG=C or en_US.UTF-8.
class CLocale : public ::testing::Test {
protected:
    // Remembers the current locale name, then switches to "C" so the C library's error texts are
    // in English.
    void SetUp() override
    {
        m_before = std::setlocale(LC_ALL, nullptr);
        std::setlocale(LC_ALL, "C");
    }
    // Restores the saved locale so later tests run unchanged.
    void TearDown() override { std::setlocale(LC_ALL, m_before.c_str()); }

private:
    std::string m_before;
};

// Counts only ASCII letters, so an untranslated English text is caught.
bool hasLatinLetter(const QString &text)
{
    for (const QChar c : text) {
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))
            return true;
    }
    return false;
}

} // namespace

TEST_F(CLocale, FileErrorsReadInJapaneseAndOthersAsTheSystemSaysThem)
{
    struct Row { int error; const char16_t *words; };
    const Row rows[] = {{EISDIR, u"ディレクトリです"},
                        {ENOSPC, u"空き容量がありません"},
                        {EACCES, u"アクセス権がありません"},
                        {ENOENT, u"ファイルまたはフォルダーがありません"},
                        {EROFS, u"読み取り専用のファイルシステムです"}};
    // These five errors must give these exact words.
    for (const Row &row : rows)
        EXPECT_EQ(japaneseSystemReason(row.error), QString::fromUtf16(row.words)) << row.error;

    // Everything open, read, write, sync, lock and rename can give has words of ours.
    for (const int error : {EPERM, ENOTDIR, EDQUOT, EFBIG, EEXIST, ENOTEMPTY, ENAMETOOLONG, ELOOP, EMFILE, ENFILE, EIO,
                            EBUSY, ETXTBSY, EXDEV, EMLINK, ENXIO, ENODEV, ENOMEM, EAGAIN, EWOULDBLOCK, EINTR, EINVAL,
                            EOVERFLOW, EBADF, ESTALE, ENOTSUP, EOPNOTSUPP, ENOLCK}) {
        const QString words = japaneseSystemReason(error);
        EXPECT_FALSE(words.isEmpty()) << error;
        EXPECT_FALSE(hasLatinLetter(words)) << error << ": " << words.toStdString();
    }
    // An error with no words of ours falls back to the system's own text.
    EXPECT_EQ(japaneseSystemReason(EHOSTUNREACH), systemErrorText(EHOSTUNREACH));
    EXPECT_EQ(systemErrorText(EISDIR), QStringLiteral("Is a directory")) << "the C library's own text stays";
}

TEST_F(CLocale, RealFailuresCarryTheSystemsNumber)
{
    QTemporaryDir dir;
    QStringList lines;
    // Reading lines from a folder fails with EISDIR and keeps the system's English text alongside
    // it.
    const FileResult readFolder = readLines(dir.path(), 2, 1024, &lines);
    ASSERT_TRUE(readFolder.failed());
    EXPECT_EQ(readFolder->systemError, EISDIR);
    EXPECT_EQ(readFolder->systemText, QStringLiteral("Is a directory"));

    // A target whose folder does not exist fails with ENOENT, and that maps to the Japanese words
    // above.
    const FileResult missingFolder = replaceFile(dir.filePath(QStringLiteral("none/page.htm")), "x");
    ASSERT_TRUE(missingFolder.failed());
    EXPECT_EQ(missingFolder->systemError, ENOENT);
    EXPECT_EQ(japaneseSystemReason(missingFolder->systemError), QStringLiteral("ファイルまたはフォルダーがありません"));
}
