#include "rtf/Rtf.h"

#include "rtf/RtfReader.h"
#include "text/RegularFile.h"
#include "text/ReplacingFile.h"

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
    return text::replaceFile(path, write(document));
}

FileResult loadFile(const QString &path, QTextDocument *emptyDocument)
{
    QByteArray bytes;
    if (FileResult failure = text::readRegularFile(path, kMaxFileSize, &bytes); failure.failed())
        return failure;
    if (!read(bytes, emptyDocument))
        return FileFailure{path, FileFailure::Reason::NotRtf, QString()};
    return std::nullopt;
}

} // namespace tolva::rtf
