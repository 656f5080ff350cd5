#include "document/DocumentPair.h"

#include "document/DocumentFile.h"

#include <QFile>
#include <QSaveFile>
#include <optional>

namespace tolva::document {

namespace {

bool fail(const QFileDevice &file, FileFailure *failure)
{
    if (failure)
        *failure = {file.fileName(), file.errorString()};
    return false;
}

bool writeWhole(QSaveFile &file, const QByteArray &bytes)
{
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

std::optional<QByteArray> readExisting(const QString &path)
{
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// Puts the header back as it was before a save whose second half failed.
void restoreHeader(const QString &path, const std::optional<QByteArray> &previous)
{
    if (!previous) {
        QFile::remove(path);
        return;
    }
    QSaveFile file(path);
    if (writeWhole(file, *previous))
        file.commit();
}

} // namespace

bool savePair(const QString &documentPath, const QByteArray &header, const QByteArray &richText,
              FileFailure *failure)
{
    QSaveFile headerFile(documentPath);
    if (!writeWhole(headerFile, header))
        return fail(headerFile, failure);
    QSaveFile richTextFile(richTextPathOf(documentPath));
    if (!writeWhole(richTextFile, richText))
        return fail(richTextFile, failure);

    const std::optional<QByteArray> previousHeader = readExisting(documentPath);
    if (!headerFile.commit())
        return fail(headerFile, failure);
    if (!richTextFile.commit()) {
        restoreHeader(documentPath, previousHeader);
        return fail(richTextFile, failure);
    }
    return true;
}

} // namespace tolva::document
