#include "rtf/Rtf.h"

#include "rtf/RtfReader.h"

#include <QFile>
#include <QSaveFile>
#include <QTextDocument>

namespace tolva::rtf {

namespace {

// Far above any document a person writes; a bigger file is refused rather than read whole.
constexpr qint64 kMaxFileSize = qint64(1) << 30;

} // namespace

bool read(QByteArrayView rtf, QTextDocument *document)
{
    if (!document)
        return false;
    if (!document->isEmpty())
        document->clear();
    Reader reader(rtf, document);
    return reader.read();
}

FileResult saveFile(const QString &path, const QTextDocument &document)
{
    const QByteArray bytes = write(document);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return FileFailure::of(file, FileFailure::Reason::CannotWrite); // the unfinished file goes with `file`
    return std::nullopt;
}

FileResult loadFile(const QString &path, QTextDocument *emptyDocument)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FileFailure::of(file, FileFailure::Reason::CannotOpen);
    if (file.size() > kMaxFileSize)
        return FileFailure{path, FileFailure::Reason::TooLarge, QString()};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return FileFailure::of(file, FileFailure::Reason::CannotRead);
    if (!read(bytes, emptyDocument))
        return FileFailure{path, FileFailure::Reason::NotRtf, QString()};
    return std::nullopt;
}

} // namespace tolva::rtf
