#pragma once

// A lock as a process that was killed leaves it: written by QLockFile, naming a process that has
// ended since.

#include "TestFiles.h"

#include <QFile>
#include <QLockFile>
#include <sys/wait.h>
#include <unistd.h>

namespace tolva::testing {

inline pid_t endedProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

inline bool leaveLock(const QString &lockPath)
{
    QByteArray contents;
    {
        QLockFile mine(lockPath);
        if (!mine.tryLock(0))
            return false;
        QFile file(lockPath);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        contents = file.readAll();
    }
    contents = QByteArray::number(qint64(endedProcess())) + contents.mid(contents.indexOf('\n'));
    writeFile(lockPath, contents);
    return true;
}

} // namespace tolva::testing
