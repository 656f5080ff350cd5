#pragma once

// What the export wrote into a pictures' folder, kept in the folder as a small hidden file: each
// picture's name, size, modification time and SHA-1. From it the export tells a picture of its own
// from one the user changed (or added) since, and sees when a folder already holds exactly the
// pictures a new page needs. A folder without it (written by an earlier version, or by an export
// killed before its end) tells nothing: its pictures count as the export's own.

#include "text/FileFailure.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace tolva::html {

struct ManifestEntry {
    qint64 size = 0;
    qint64 modifiedNs = 0; // as the folder gave it right after the write
    QByteArray sha1;
};

class PictureManifest {
public:
    static QString fileName(); // ".tolva-pictures"

    // The manifest of folder; nothing when it has none or it cannot be read as one.
    static std::optional<PictureManifest> read(const QString &folder);
    // Records the files of folder named names (written just before) and writes the manifest.
    static FileResult write(const QString &folder, const QStringList &names, const std::vector<QByteArray> &contents);

    // The pictures in folder that are not as the manifest has them: changed, or there without an
    // entry. A missing picture is no change of the user's to lose.
    QStringList changedIn(const QString &folder, const QStringList &present) const;
    // Whether folder holds exactly these pictures, byte for byte, as the manifest recorded them.
    bool holdsExactly(const QStringList &names, const std::vector<QByteArray> &contents) const;

private:
    QMap<QString, ManifestEntry> m_entries;
};

} // namespace tolva::html
