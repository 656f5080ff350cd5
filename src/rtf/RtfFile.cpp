#include "rtf/Rtf.h"

#include "rtf/RtfReader.h"

#include <QFile>
#include <QSaveFile>
#include <QTextDocument>

namespace tolva::rtf {

namespace {

// Far above any document a person writes; a bigger file is refused rather than read whole.
constexpr qint64 kMaxFileSize = qint64(1) << 30;

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

} // namespace

bool read(QByteArrayView rtf, QTextDocument *document, QString *error)
{
    if (!document) {
        setError(error, QStringLiteral("No document to read into."));
        return false;
    }
    if (!document->isEmpty())
        document->clear();
    Reader reader(rtf, document);
    return reader.read(error);
}

bool saveFile(const QString &path, const QTextDocument &document, QString *error)
{
    const QByteArray bytes = write(document);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        setError(error, QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        setError(error, QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        setError(error, QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

bool loadFile(const QString &path, QTextDocument *emptyDocument, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("Cannot open %1: %2").arg(path, file.errorString()));
        return false;
    }
    if (file.size() > kMaxFileSize) {
        setError(error, QStringLiteral("Cannot read %1: the file is too large.").arg(path));
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        setError(error, QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
        return false;
    }
    QString reason;
    if (!read(bytes, emptyDocument, &reason)) {
        setError(error, QStringLiteral("Cannot read %1: %2").arg(path, reason));
        return false;
    }
    return true;
}

} // namespace tolva::rtf
