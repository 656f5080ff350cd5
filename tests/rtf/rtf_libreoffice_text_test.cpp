// Our text beside LibreOffice's (soffice, headless, a profile of its own) for real RTF files
// written by other programs. The files in tests/rtf/corpus-codepages must read alike, and so must
// those of a folder named by TOLVA_RTF_COMPARE_DIR (each difference is shown with where it starts,
// and the run ends with a count). Skipped where LibreOffice is not installed.

#include "RtfTestSupport.h"
#include "Soffice.h"
#include "rtf/RtfCodePages.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextList>
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

using namespace tolva;
using namespace tolva::testing;

namespace {

QString fixtureDir()
{
    return QStringLiteral(TOLVA_SOURCE_DIR "/tests/rtf/corpus-codepages");
}

// Text compared without whitespace, since the two place blanks and line ends differently (table
// cells, tabs, paragraph ends). LibreOffice keeps a Symbol or Wingdings character as U+F000 + its
// byte, where we give the Unicode character.
QString comparable(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c.isSpace() || c == QChar(0xFEFF) || c == QChar(0x00AD) || c == QChar(0xF020))
            continue; // U+F020: LibreOffice's space in a picture font
        if (c.unicode() >= 0xF020 && c.unicode() <= 0xF0FF) {
            const uchar byte = uchar(c.unicode() & 0xFF);
            const char16_t shape = rtf::pictureCharacter(rtf::kSymbolCodePage, byte);
            const char16_t bullet = rtf::pictureCharacter(rtf::kWingdingsCodePage, byte);
            c = QChar(shape ? shape : bullet ? bullet : c.unicode());
        }
        out += c;
    }
    return out;
}

// Paragraphs as LibreOffice's text export writes them: a list item after its label ("•" for a
// bullet, "1." for a number).
QString labelledText(const QTextDocument &document)
{
    QString text;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin())
            text += u'\n';
        if (QTextList *list = block.textList()) {
            const QTextListFormat::Style style = list->format().style();
            const bool bullet = style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle
                || style == QTextListFormat::ListSquare;
            text += bullet ? QStringLiteral("•") : list->itemText(block);
        }
        text += block.text();
    }
    return text;
}

// Where we read differently from LibreOffice by design: LibreOffice's text, ours. Word writes
// text twice as {\upr{ANSI}{\*\ud{Unicode}}}; LibreOffice shows both halves, we the Unicode one.
std::pair<QString, QString> knownDifference(const QString &fileName)
{
    if (fileName == u"word-paired-text.rtf")
        return {QStringLiteral("\"[G][Γ]\""), QStringLiteral("\"[Γ]\"")};
    return {};
}

// Converts every file of a folder in one soffice run; returns the folder with the text files.
QString convertAll(const QString &soffice, const QStringList &files, const QTemporaryDir &work)
{
    return tolva::testing::convertAll(soffice, files, work, QStringLiteral("txt:Text (encoded):UTF8"));
}

struct Comparison {
    QString ours;
    QString theirs;
    bool converted = false;
};

Comparison compare(const QString &rtfPath, const QString &textDir)
{
    Comparison result;
    const QString textPath = textDir + u'/' + QFileInfo(rtfPath).completeBaseName() + QStringLiteral(".txt");
    result.converted = QFile::exists(textPath);
    result.theirs = comparable(QString::fromUtf8(readAll(textPath)));
    const auto document = load(readAll(rtfPath));
    result.ours = document ? comparable(labelledText(*document)) : QStringLiteral("<not read>");
    return result;
}

std::string firstDifference(const Comparison &c)
{
    qsizetype at = 0;
    while (at < c.ours.size() && at < c.theirs.size() && c.ours[at] == c.theirs[at])
        ++at;
    const qsizetype from = std::max<qsizetype>(0, at - 15);
    return "at " + std::to_string(at) + "\n   ours:        " + c.ours.mid(from, 50).toStdString()
           + "\n   LibreOffice: " + c.theirs.mid(from, 50).toStdString();
}

QStringList rtfFiles(const QString &dir)
{
    QStringList files;
    for (const QString &name : QDir(dir).entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name))
        files << dir + u'/' + name;
    return files;
}

// Whether the file reads as LibreOffice reads it, apart from the differences by design.
bool readsAlike(const QString &file, const Comparison &c)
{
    const auto [theirsReads, oursReads] = knownDifference(QFileInfo(file).fileName());
    const QString theirs = theirsReads.isEmpty() ? c.theirs : QString(c.theirs).replace(theirsReads, oursReads);
    return c.ours == theirs;
}

class LibreOfficeText : public SofficeTest {};

TEST_F(LibreOfficeText, CodePageFixturesReadAlike)
{
    const QStringList files = rtfFiles(fixtureDir());
    ASSERT_FALSE(files.isEmpty());
    const QString textDir = convertAll(m_soffice, files, m_work);
    for (const QString &file : files) {
        const Comparison c = compare(file, textDir);
        ASSERT_TRUE(c.converted) << "soffice did not convert " << file.toStdString();
        EXPECT_TRUE(readsAlike(file, c)) << QFileInfo(file).fileName().toStdString() << ' ' << firstDifference(c);
    }
}

// Files that LibreOffice itself cannot convert are counted, not compared.
TEST_F(LibreOfficeText, FurtherFolderReadsAlike)
{
    const QString dir = qEnvironmentVariable("TOLVA_RTF_COMPARE_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "TOLVA_RTF_COMPARE_DIR names no folder";
    const QStringList files = rtfFiles(dir);
    ASSERT_FALSE(files.isEmpty()) << "no .rtf file in " << dir.toStdString();
    const QString textDir = convertAll(m_soffice, files, m_work);
    int same = 0;
    int compared = 0;
    for (const QString &file : files) {
        const Comparison c = compare(file, textDir);
        if (!c.converted)
            continue;
        ++compared;
        const bool alike = readsAlike(file, c);
        same += alike;
        EXPECT_TRUE(alike) << QFileInfo(file).fileName().toStdString() << ' ' << firstDifference(c);
    }
    std::cout << same << " of " << compared << " files read alike (" << files.size() << " given)\n";
    EXPECT_GT(compared, 0) << "soffice converted none of the files in " << dir.toStdString();
}

} // namespace
