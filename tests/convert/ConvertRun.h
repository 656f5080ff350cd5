#pragma once

// tolva-convert run as a process, as a batch job runs it.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <unistd.h>

namespace tolva::testing {

struct ConvertRun {
    int exitCode = -1;
    QString err;
    QString out;
};

// asOtherUser: as uid 65534 when the tests run as root (so that permissions count).
inline ConvertRun convert(const QStringList &args, bool asOtherUser = false)
{
    QProcess process;
    if (asOtherUser && ::geteuid() == 0)
        process.setChildProcessModifier([] {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(125);
        });
    process.start(QStringLiteral(TOLVA_CONVERT), args);
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardError()), QString::fromLocal8Bit(process.readAllStandardOutput())};
}

} // namespace tolva::testing
