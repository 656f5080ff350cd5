/*
 * Keeps the intent file that stands beside a pair while it is saved. writePairIntent records the
 * temporaries' names and sizes before the renames, and removePairIntent drops the file after them.
 * settlePair runs before the next open or save. With a whole intent it finishes the leftover
 * renames, header first. Without one it removes whatever temporaries are left.
 */
#include "document/PairIntent.h"

#include "document/DocumentFile.h"
#include "text/RegularFile.h"
#include "text/ReplacingFile.h"

#include <QFile>
#include <QFileInfo>
#include <QList>

namespace tolva::document {

namespace {

const QByteArray kFirstLine = QByteArrayLiteral("tolva pair save");

struct Intent {
    // -1 until parsed from the file.
    qint64 headerSize = -1;
    qint64 richTextSize = -1;
};

QByteArray nameOf(const QString &path)
{
    return QFileInfo(path).fileName().toUtf8();
}

// Lines: the first line, then each temporary's name and its size in bytes.
QByteArray intentBytes(const QString &documentPath, qint64 headerSize, qint64 richTextSize)
{
    using text::ReplacingFile;
    // Only file names are stored, not folders, each followed by '\n'. The format is the first
    // line, the header temporary's name, its size, the rich text temporary's name, then its size.
    return kFirstLine + '\n' + nameOf(ReplacingFile::temporaryPathOf(documentPath)) + '\n'
        + QByteArray::number(headerSize) + '\n' + nameOf(ReplacingFile::temporaryPathOf(richTextPathOf(documentPath)))
        + '\n' + QByteArray::number(richTextSize) + '\n';
}

// Nothing unless the file is there, whole, and names this pair's temporaries.
std::optional<Intent> readIntent(const QString &documentPath)
{
    QByteArray bytes;
    // A missing, unreadable or larger-than-64-KiB file gives nothing.
    if (text::readRegularFile(intentPathOf(documentPath), 64 * 1024, &bytes).failed())
        return std::nullopt;
    const QList<QByteArray> lines = bytes.split('\n');
    Intent intent;
    bool headerOk = false;
    bool richTextOk = false;
    // Five lines, each ending in '\n', split into six pieces; the last one is empty.
    if (lines.size() != 6 || lines.at(0) != kFirstLine)
        return std::nullopt;
    intent.headerSize = lines.at(2).toLongLong(&headerOk);
    intent.richTextSize = lines.at(4).toLongLong(&richTextOk);
    // Building the bytes again and comparing them checks that the names belong to this
    // documentPath. It also checks the numbers as written: "0123" parses, but the rebuilt file
    // says "123", so it is refused.
    if (!headerOk || !richTextOk || bytes != intentBytes(documentPath, intent.headerSize, intent.richTextSize))
        return std::nullopt;
    return intent;
}

bool anyIs(text::Leftover wanted, std::initializer_list<text::Leftover> found)
{
    return std::find(found.begin(), found.end(), wanted) != found.end();
}

} // namespace

QString intentPathOf(const QString &documentPath)
{
    const QFileInfo info(documentPath);
    // For example, /dir/page.tvd gives /dir/.page.tvd.tolva-pending.
    return info.path() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".tolva-pending");
}

FileResult writePairIntent(const QString &documentPath, qint64 headerSize, qint64 richTextSize)
{
    return text::replaceFile(intentPathOf(documentPath), intentBytes(documentPath, headerSize, richTextSize));
}

void removePairIntent(const QString &documentPath)
{
    QFile::remove(intentPathOf(documentPath));
}

Settled settlePair(const QString &documentPath)
{
    using text::Leftover;
    const QString richTextPath = richTextPathOf(documentPath);
    const QString intentPath = intentPathOf(documentPath);
    if (QFileInfo(intentPath).isFile()) {
        if (const std::optional<Intent> intent = readIntent(documentPath)) {
            // The header first, as the save renames it: the rich text follows only once it is in place.
            const Leftover header = text::finishLeftover(documentPath, intent->headerSize);
            // Returning here keeps the intent, so a later settle can try again.
            if (header == Leftover::Busy || header == Leftover::Failed)
                return header == Leftover::Busy ? Settled::Busy : Settled::Failed;
            const Leftover richText = text::finishLeftover(richTextPath, intent->richTextSize);
            if (richText == Leftover::Busy || richText == Leftover::Failed)
                return richText == Leftover::Busy ? Settled::Busy : Settled::Failed;
            // The folder is synced before the intent goes.
            text::syncFolderOf(documentPath);
            removePairIntent(documentPath);
            // Finished when at least one rename was done. Nothing when both files were already in
            // place.
            if (header == Leftover::Done || richText == Leftover::Done)
                return Settled::Finished;
            return Settled::Nothing;
        }
        // Not whole, or for other files: no save got as far as its renames with it.
        removePairIntent(documentPath);
    }
    // The intent's path is swept too, as are both files of the pair.
    const Leftover header = text::removeLeftover(documentPath);
    const Leftover richText = text::removeLeftover(richTextPath);
    const Leftover intent = text::removeLeftover(intentPath);
    // SweptLeftovers when any of the three reports Done.
    if (anyIs(Leftover::Done, {header, richText, intent}))
        return Settled::SweptLeftovers;
    return Settled::Nothing;
}

} // namespace tolva::document
