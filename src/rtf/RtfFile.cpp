#include "rtf/Rtf.h"

#include "rtf/RtfReader.h"
#include "text/RegularFile.h"
#include "text/ReplacingFile.h"

#include <QTextDocument>

namespace tolva::rtf {

namespace {

// Far above any page a person writes (the generated 1,000,000-character benchmark document is
// 8.1 MB), and what the editor can hold in about 1 GB: each paragraph costs it some 550 bytes laid
// out, so 8 MB of bare \par make 2 million of them (1.1 GB); 8 million plain characters take
// about 600 MB. A larger file is refused rather than read.
constexpr qint64 kMaxFileSize = qint64(8) * 1024 * 1024;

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
