#pragma once

// Runs LibreOffice (soffice, headless, with a profile of its own in the work folder) over files.

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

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

} // namespace tolva::testing
