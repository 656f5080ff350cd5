/*
 * Keeps a hidden record in the pictures folder, one tab-separated line per picture after a header
 * line. Each line holds the picture's name, its size and modification time in nanoseconds, and the
 * SHA-1 of the bytes meant for it. write runs after the pictures are on disk, so size and time are
 * theirs. changedIn compares the folder's files with the record, and holdsExactly compares a new
 * set of pictures with it without reading the disk.
 */
#include "export/PictureManifest.h"

#include "text/ReplacingFile.h"

#include <QCryptographicHash>
#include <QFile>

#include <sys/stat.h>

namespace tolva::html {

namespace {

constexpr char kHeader[] = "tolva-pictures 1";
// A manifest names at most the pictures of one page; anything far larger is not ours.
constexpr qint64 kLargestManifest = 4 * 1024 * 1024;

QByteArray sha1Of(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
}

std::optional<ManifestEntry> entryOnDisk(const QString &path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return ManifestEntry{qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec, {}};
}

// The file's SHA-1, empty when it cannot be read.
QByteArray sha1OfFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (!hash.addData(&file))
        return {};
    return hash.result().toHex();
}

} // namespace

QString PictureManifest::fileName()
{
    return QStringLiteral(".tolva-pictures");
}

std::optional<PictureManifest> PictureManifest::read(const QString &folder)
{
    QFile file(folder + u'/' + fileName());
    // An oversized record is refused before reading; a missing one fails to open.
    if (file.size() > kLargestManifest || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QList<QByteArray> lines = file.readAll().split('\n');
    // Anything without the exact header first is not a record of ours.
    if (lines.isEmpty() || lines.first() != kHeader)
        return std::nullopt;
    PictureManifest manifest;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines[i].isEmpty())
            continue;
        const QList<QByteArray> fields = lines[i].split('\t');
        bool sizeOk = false;
        bool timeOk = false;
        // One malformed line rejects the whole record, so a damaged record counts as none.
        if (fields.size() != 4)
            return std::nullopt;
        const ManifestEntry entry{fields[1].toLongLong(&sizeOk), fields[2].toLongLong(&timeOk), fields[3]};
        // Size and time must parse as integers, and the hash must be 40 characters, the hex length
        // of SHA-1.
        if (!sizeOk || !timeOk || entry.sha1.size() != 40)
            return std::nullopt;
        manifest.m_entries.insert(QString::fromUtf8(fields[0]), entry);
    }
    return manifest;
}

FileResult PictureManifest::write(const QString &folder, const QStringList &names, const std::vector<QByteArray> &contents)
{
    QByteArray text = kHeader;
    text += '\n';
    for (qsizetype i = 0; i < names.size(); ++i) {
        // Size and time come from the file just written, so an untouched picture later matches
        // them exactly; the hash is of the intended bytes.
        const std::optional<ManifestEntry> onDisk = entryOnDisk(folder + u'/' + names[i]);
        if (!onDisk)
            return FileFailure::ofSystemError(folder + u'/' + names[i], FileFailure::Reason::CannotWrite, ENOENT);
        text += names[i].toUtf8() + '\t' + QByteArray::number(onDisk->size) + '\t' + QByteArray::number(onDisk->modifiedNs)
            + '\t' + sha1Of(contents[size_t(i)]) + '\n';
    }
    return text::replaceFile(folder + u'/' + fileName(), text);
}

QStringList PictureManifest::changedIn(const QString &folder, const QStringList &present) const
{
    QStringList changed;
    for (const QString &name : present) {
        const auto recorded = m_entries.constFind(name);
        const std::optional<ManifestEntry> now = entryOnDisk(folder + u'/' + name);
        // A picture that is not recorded, no longer a regular file, or of another size counts as
        // changed without reading its bytes.
        if (recorded == m_entries.cend() || !now || now->size != recorded->size) {
            changed << name;
            continue;
        }
        // A file touched but not changed is still ours; a time of its own asks for the bytes.
        if (now->modifiedNs != recorded->modifiedNs && sha1OfFile(folder + u'/' + name) != recorded->sha1)
            changed << name;
    }
    return changed;
}

bool PictureManifest::holdsExactly(const QStringList &names, const std::vector<QByteArray> &contents) const
{
    // Counts must match first, so a record with extra entries fails. Each name then needs the same
    // size and hash: a new picture of equal length but other bytes fails on the hash.
    if (names.size() != m_entries.size())
        return false;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const auto recorded = m_entries.constFind(names[i]);
        if (recorded == m_entries.cend() || recorded->size != contents[size_t(i)].size()
            || recorded->sha1 != sha1Of(contents[size_t(i)]))
            return false;
    }
    return true;
}

} // namespace tolva::html
