// A page with pictures exported by tolva-convert over an earlier one: killed at any step, the page
// on the disk still finds every picture it names; pictures the user changed stop the tool.

#include "document/DocumentFile.h"
#include "document/DocumentPair.h"
#include "model/CharModel.h"
#include "rtf/Rtf.h"

#include "ConvertRun.h"
#include "FullDisk.h"
#include "PictureDocument.h"
#include "TestFiles.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace tolva;
using namespace tolva::testing;

namespace {

class ConvertPicturesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savePictures("old.tvd", "old", {pngPicture({5, 5}, Qt::red), jpegPicture(), pngPicture({6, 6}, Qt::yellow)});
        savePictures("new.tvd", "new", {pngPicture({5, 5}, Qt::blue), pngPicture({7, 7}, Qt::green), jpegPicture({8, 8})});
    }

    void savePictures(const char *name, const char *text, const std::vector<Picture> &pictures)
    {
        QTextDocument document;
        std::vector<Piece> pieces{Piece(QString::fromUtf8(text))};
        for (const Picture &picture : pictures)
            pieces.push_back(Piece(picture));
        buildLine(document, pieces);
        ASSERT_EQ(document::savePair(path(name), document::headerBytes(kWhite, QStringLiteral("t")), rtf::write(document)),
                  std::nullopt);
    }

    QString path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }

    // Each picture the page names, by its file name, with its bytes; an empty text for one that is not there.
    QMap<QString, QByteArray> picturesNamedBy(const QString &page) const
    {
        static const QRegularExpression source(QStringLiteral("SRC=\"([^\"]+)\""));
        QMap<QString, QByteArray> named;
        const QString text = QString::fromLatin1(readAll(page));
        for (auto it = source.globalMatch(text); it.hasNext();) {
            const QString href = it.next().captured(1);
            const QString file = QFileInfo(page).dir().filePath(href);
            named.insert(QFileInfo(href).fileName(), QFile::exists(file) ? readAll(file) : QByteArray());
        }
        return named;
    }

    QTemporaryDir dir;
};

// strace kills the export at each rename (the pictures', the record's, the page's) and at each
// removal of an old picture; calls to exchange two names fail as on a file system without it (FAT).
// The page then names the old pictures and finds them all, or the new ones. The next export
// leaves the page and one folder of pictures, nothing else.
TEST_F(ConvertPicturesTest, KillAtEachStepLeavesAPageThatFindsAllItsPictures)
{
    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    if (strace.isEmpty())
        GTEST_SKIP() << "strace is not installed (scripts/deps.sh installs it)";
    QMap<QString, QByteArray> oldPictures;
    QMap<QString, QByteArray> newPictures;
    for (const auto &[source, into] : {std::pair{"old.tvd", &oldPictures}, std::pair{"new.tvd", &newPictures}}) {
        QTemporaryDir reference;
        ASSERT_EQ(convert({path(source), reference.filePath(QStringLiteral("p.htm"))}).exitCode, 0);
        *into = picturesNamedBy(reference.filePath(QStringLiteral("p.htm")));
        ASSERT_EQ(into->size(), 3);
    }
    ASSERT_NE(oldPictures, newPictures);

    const QString renames = QStringLiteral("rename,renameat");
    const QString removals = QStringLiteral("unlink,unlinkat,rmdir");
    struct Step {
        QString calls;
        int when;
    };
    std::vector<Step> steps;
    for (int when = 1; when <= 5; ++when) // three pictures, the record, the page
        steps.push_back({renames, when});
    for (int when = 1; when <= 5; ++when) // the old folder's three pictures, its record, the folder
        steps.push_back({removals, when});
    int sawNew = 0;
    for (const Step &step : steps) {
        const std::string name = (step.calls + QString::number(step.when)).toStdString();
        QTemporaryDir site;
        const QString page = site.filePath(QStringLiteral("p.htm"));
        ASSERT_EQ(convert({path("old.tvd"), page}).exitCode, 0) << name;
        // A second round puts the old page in the second folder name, so both directions are met.
        for (int round = 0; round < 2; ++round) {
            QProcess process;
            process.start(strace, {QStringLiteral("-f"), QStringLiteral("-o"), QStringLiteral("/dev/null"),
                                   QStringLiteral("-e"), QStringLiteral("trace=renameat2,") + step.calls,
                                   QStringLiteral("-e"), QStringLiteral("inject=renameat2:error=EINVAL"),
                                   QStringLiteral("-e"),
                                   QStringLiteral("inject=%1:error=EIO:signal=KILL:when=%2").arg(step.calls).arg(step.when),
                                   QStringLiteral(TOLVA_CONVERT), path("new.tvd"), page});
            ASSERT_TRUE(process.waitForFinished(60000));
            const QString err = QString::fromLocal8Bit(process.readAllStandardError());
            if (err.contains(QStringLiteral("ptrace")))
                GTEST_SKIP() << "strace cannot trace here: " << err.toStdString();

            const QMap<QString, QByteArray> named = picturesNamedBy(page);
            EXPECT_TRUE(named == oldPictures || named == newPictures) << name << " round " << round;
            sawNew += named == newPictures;

            // Whatever the kill left goes with the next export.
            const ConvertRun again = convert({path(round == 0 ? "old.tvd" : "new.tvd"), page});
            ASSERT_EQ(again.exitCode, 0) << name << again.err.toStdString();
            const QStringList left = QDir(site.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
            ASSERT_EQ(left.size(), 2) << name << " " << left.join(u' ').toStdString();
            const QString folder = left.at(0) == u"p.htm" ? left.at(1) : left.at(0);
            const QMap<QString, QByteArray> &expected = round == 0 ? oldPictures : newPictures;
            EXPECT_EQ(QDir(site.filePath(folder)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
                      QStringList{QStringLiteral(".tolva-pictures")} + expected.keys())
                << name;
            EXPECT_EQ(picturesNamedBy(page), expected) << name;
        }
    }
    EXPECT_GT(sawNew, 0) << "some kills come after the page took its file";
}

// A picture changed in the folder since the export: exit 1 with the reason and nothing changed,
// unless --replace-edited-pictures is given.
TEST_F(ConvertPicturesTest, AChangedPictureStopsTheToolUnlessTheFlagIsGiven)
{
    const QString page = path("site.htm");
    ASSERT_EQ(convert({path("old.tvd"), page}).exitCode, 0);
    writeFile(path("site_files/image2.jpg"), "retouched");
    const auto before = folderContents(dir.path());
    const ConvertRun refused = convert({QStringLiteral("--utf-8"), path("new.tvd"), page});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("site_files/image2.jpg"))) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains(QStringLiteral("--replace-edited-pictures"))) << refused.err.toStdString();
    EXPECT_EQ(folderContents(dir.path()), before);

    const ConvertRun replaced = convert({QStringLiteral("--replace-edited-pictures"), path("new.tvd"), page});
    EXPECT_EQ(replaced.exitCode, 0) << replaced.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("site_files")));
    EXPECT_TRUE(readAll(page).contains("SRC=\"site_files2/image1.png\""));
}

} // namespace
