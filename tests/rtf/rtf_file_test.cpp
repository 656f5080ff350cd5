// Saving and loading files: a failed load leaves nothing half-read, a failed save leaves the old
// file as it was and no stray file beside it.

#include "RtfTestSupport.h"

#include <QDir>
#include <QFileInfo>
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

// Small limits stand in for the real ones, which take megabytes to reach.
constexpr qsizetype kBudget = 1000;
constexpr rtf::Limits kSmall{1024, kBudget, 2 * kBudget};
constexpr rtf::Limits kSmallText{1 << 20, kBudget, kBudget};

TEST_F(RtfFile, LoadFailuresSayWhyAndLeaveTheDocumentEmpty)
{
    writeBytes("text.tolva", "just some text\r\n");
    writeBytes("empty.tolva", "");
    writeBytes("limit.tolva", "{\\rtf1 " + QByteArray(kSmall.fileBytes - 8, ' ') + '}');
    writeBytes("large.tolva", "{\\rtf1 " + QByteArray(kSmall.fileBytes - 7, ' ') + '}');
    auto atLimit = newDocument();
    EXPECT_EQ(rtf::loadFile(path("limit.tolva"), atLimit.get(), kSmall), std::nullopt);
    using Reason = FileFailure::Reason;
    const std::pair<const char *, Reason> rows[] = {
        {"missing.tolva", Reason::CannotOpen}, {"text.tolva", Reason::NotRtf},
        {"empty.tolva", Reason::NotRtf}, {"", Reason::CannotOpen}, {"large.tolva", Reason::TooLarge}};
    for (const auto &[name, reason] : rows) {
        auto document = newDocument();
        const FileResult failure = rtf::loadFile(path(name), document.get(), kSmall);
        ASSERT_TRUE(failure.failed()) << name;
        EXPECT_EQ(failure->path, path(name)) << name;
        EXPECT_EQ(failure->reason, reason) << name;
        EXPECT_TRUE(document->isEmpty()) << name;
    }
}

// What a file may hold is counted in paragraphs and characters as they go in: past either
// budget nothing more is inserted, however much follows, and the file is too large.
TEST_F(RtfFile, TextPastABudgetStopsAtOnceAndIsTooLarge)
{
    using rtf::ReadResult;
    const QByteArray pars = QByteArray("\\par").repeated(kBudget);
    struct Row {
        const char *name;
        QByteArray body;
        ReadResult result;
    };
    const Row rows[] = {
        {"paragraphs at the budget", pars, ReadResult::Read},
        {"one paragraph more", pars + "\\par x", ReadResult::TooLarge},
        {"ten times the paragraphs", pars.repeated(10), ReadResult::TooLarge},
        {"characters at the budget", QByteArray(kBudget, 'x'), ReadResult::Read},
        {"one character more", QByteArray(kBudget + 1, 'x'), ReadResult::TooLarge},
        {"characters of changing format", QByteArray("a{\\b b}").repeated(kBudget), ReadResult::TooLarge},
        {"Unicode characters", QByteArray("\\u12354?").repeated(kBudget + 1), ReadResult::TooLarge},
        {"paragraphs of characters", (QByteArray(40, 'x') + "\\par ").repeated(kBudget / 20), ReadResult::TooLarge},
    };
    for (const Row &row : rows) {
        const QByteArray rtf = "{\\rtf1 " + row.body + '}';
        auto read = newDocument();
        EXPECT_EQ(rtf::read(rtf, read.get(), kSmallText), row.result) << row.name;
        EXPECT_LE(read->blockCount(), kBudget) << row.name;
        EXPECT_LE(read->characterCount() - read->blockCount(), kBudget) << row.name;

        writeBytes("page.tolva", rtf);
        auto loaded = newDocument();
        const FileResult failure = rtf::loadFile(path("page.tolva"), loaded.get(), kSmallText);
        EXPECT_EQ(failure.failed(), row.result == ReadResult::TooLarge) << row.name;
        if (failure.failed()) {
            EXPECT_EQ(failure->reason, FileFailure::Reason::TooLarge) << row.name;
            EXPECT_TRUE(loaded->isEmpty()) << row.name;
        }
    }
    // Reading without limits (a paste) takes it all.
    auto pasted = newDocument();
    ASSERT_TRUE(rtf::read("{\\rtf1 " + pars.repeated(10) + '}', pasted.get()));
    EXPECT_EQ(pasted->blockCount(), 10 * kBudget);
}

// Whether a document fits the budgets (what a paste is refused by) is exactly whether its own file
// reads again under them.
TEST_F(RtfFile, WhatFitsTheBudgetsIsWhatReadsAgain)
{
    constexpr rtf::Limits kFive{1 << 20, 5, 20}; // five paragraphs, twenty characters
    struct Row {
        const char *name;
        QString text;
        bool fits;
    };
    const Row rows[] = {
        {"five paragraphs", QStringLiteral("1\n2\n3\n4\n5"), true},
        {"a sixth, empty", QStringLiteral("1\n2\n3\n4\n5\n"), false},
        {"five empty paragraphs", QStringLiteral("\n\n\n\n"), true},
        {"six empty paragraphs", QStringLiteral("\n\n\n\n\n"), false},
        {"twenty characters", QString(20, u'x'), true},
        {"twenty-one", QString(21, u'x'), false},
        {"a tab among twenty", u'\t' + QString(19, u'x'), true},
        {"a tab among twenty-one", u'\t' + QString(20, u'x'), false},
        {"twenty over five paragraphs", QStringLiteral("xxxx\nxxxx\nxxxx\nxxxx\nxxxx"), true},
    };
    for (const Row &row : rows) {
        auto document = newDocument();
        QTextCursor(document.get()).insertText(row.text);
        EXPECT_EQ(rtf::fitsLimits(*document, kFive), row.fits) << row.name;
        auto again = newDocument();
        EXPECT_EQ(rtf::read(rtf::write(*document), again.get(), kFive) == rtf::ReadResult::Read, row.fits) << row.name;
    }
}

// A document typed past the old 8 MB file limit opens again.
TEST_F(RtfFile, DocumentOfTenMegabytesOpens)
{
    auto document = newDocument();
    fillRandomDocument(*document, {.characters = 1'300'000, .seed = 11});
    ASSERT_EQ(rtf::saveFile(path("page.tolva"), *document), std::nullopt);
    ASSERT_GT(QFileInfo(path("page.tolva")).size(), 10'000'000);
    auto loaded = newDocument();
    ASSERT_EQ(rtf::loadFile(path("page.tolva"), loaded.get()), std::nullopt);
    EXPECT_EQ(loaded->characterCount(), document->characterCount());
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
