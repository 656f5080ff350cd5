#pragma once

// Runs LibreOffice (soffice, headless, with a profile of its own in the work folder) over files.

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tolva::testing {

// Converts every file in one soffice run to the format (e.g. "fodt"); returns the folder that
// holds the converted files, named as the inputs with the format's extension.
inline QString convertAll(const QString &soffice, const QStringList &files, const QTemporaryDir &work,
                          const QString &format)
{
    QProcess process;
    QStringList arguments{QStringLiteral("--headless"), QStringLiteral("--norestore"),
                          QStringLiteral("-env:UserInstallation=file://") + work.filePath(QStringLiteral("profile")),
                          QStringLiteral("--convert-to"), format,
                          QStringLiteral("--outdir"), work.filePath(QStringLiteral("out"))};
    arguments += files;
    process.start(soffice, arguments);
    if (!process.waitForFinished(600000)) {
        process.kill();
        process.waitForFinished();
    }
    return work.filePath(QStringLiteral("out"));
}

// A test that runs soffice in a work folder of its own; skipped where LibreOffice is not installed.
class SofficeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (m_soffice.isEmpty())
            GTEST_SKIP() << "LibreOffice (soffice) is not installed";
        ASSERT_TRUE(m_work.isValid());
    }

    QString m_soffice;
    QTemporaryDir m_work;
};

} // namespace tolva::testing
