#pragma once

// Reading only what is an ordinary file: a device, FIFO, socket or folder is refused at once
// (a FIFO is opened without waiting for a writer), and a file is never read past a limit of its
// own, counted while reading rather than taken from the size the system reports.

#include "text/FileFailure.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace tolva::text {

// Opens path for reading into file (not yet open); fails with CannotOpen for anything but a
// regular file.
FileResult openRegularFile(const QString &path, QFile *file);

// The whole file, or TooLarge as soon as more than maxBytes have been read.
FileResult readRegularFile(const QString &path, qint64 maxBytes, QByteArray *bytes);

} // namespace tolva::text
