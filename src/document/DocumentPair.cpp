#include "document/DocumentPair.h"

#include "document/DocumentFile.h"

#include <QFile>
#include <QSaveFile>
#include <optional>

namespace tolva::document {

namespace {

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

FileResult savePair(const QString &documentPath, const QByteArray &header, const QByteArray &richText)
{
    const auto fail = [](const QFileDevice &file) { return FileFailure::of(file, FileFailure::Reason::CannotWrite); };
    QSaveFile headerFile(documentPath);
    if (!writeWhole(headerFile, header))
        return fail(headerFile);
    QSaveFile richTextFile(richTextPathOf(documentPath));
    if (!writeWhole(richTextFile, richText))
        return fail(richTextFile);

    const std::optional<QByteArray> previousHeader = readExisting(documentPath);
    if (!headerFile.commit())
        return fail(headerFile);
    if (!richTextFile.commit()) {
        restoreHeader(documentPath, previousHeader);
        return fail(richTextFile);
    }
    return std::nullopt;
}

} // namespace tolva::document
