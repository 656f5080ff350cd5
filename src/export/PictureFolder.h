#pragma once

// The folder of a page's pictures (PagePictures.h), changed together with the page: the page on
// the disk always names a whole folder. A page uses one of two names, "page_files" and
// "page_files2"; new pictures go to the name the page on the disk does not use, the new page names
// that one, and the old folder goes only once the new page has taken its file. A kill at any
// instant leaves the old page with its folder or the new page with its; whatever folder of ours
// no page uses any more is removed by the next export. When the folder the page uses already
// holds exactly the new pictures, it stays and keeps its name.
//
// Only a folder of ours is ever replaced or removed: one that holds nothing but files named
// imageN.png or imageN.jpg, the record of what the export wrote (PictureManifest.h) and what a
// killed export left of them. A folder of that name that holds anything else is the user's: a page
// with pictures is then not written (the folder is named as not empty), a page without pictures
// leaves it alone. page.htm and page.html share the names: a folder the other page names stays,
// and serves both when it holds the same pictures. A picture of ours that the user changed since the export wrote it is replaced
// or removed only when the caller says so; otherwise the export fails before anything changes,
// naming the pictures.

#include "text/FileFailure.h"

#include <QString>
#include <QStringList>
#include <array>

class QTextDocument;

namespace tolva::html {

enum class EditedPictures { Refuse, Replace };

class PictureFolder {
public:
    PictureFolder(const QString &pagePath, EditedPictures edited);
    ~PictureFolder(); // a folder written for a page that did not take its file is removed
    PictureFolder(const PictureFolder &) = delete;
    PictureFolder &operator=(const PictureFolder &) = delete;

    // Every picture on the disk in the folder the new page is to name; false once it failed.
    bool write(const QTextDocument &document);
    // The new page has taken its file: the folders it does not name go.
    void finish();

    bool failed() const { return m_failure.failed(); }
    FileResult failure() const { return m_failure; }
    // The folder the new page names, empty when it has no pictures.
    QString folder() const;

private:
    enum class State { Missing, Ours, Foreign, Unknown }; // Unknown: errno says why
    struct Found {
        State state = State::Missing;
        int error = 0;           // for Unknown
        QStringList pictures;    // for Ours: the pictures in it
        QStringList changed;     // ... of which the user changed these
    };
    static Found look(const QString &folder);
    // The system's reason when a picture or the folder stayed, else 0.
    static int removeOurs(const QString &folder);
    // Which of the two names the page at path uses, -1 for none.
    int usedBy(const QString &page) const;
    // The other pages on the disk with the same folder names (page.htm beside page.html).
    QStringList siblingPages() const;
    // Whether the folder of that name is ours, unchanged, and holds exactly these pictures.
    bool holdsExactly(int index, const QStringList &names, const std::vector<QByteArray> &files) const;
    bool fail(const QString &path, int error);
    bool writeInto(const QString &folder, const QStringList &names, const std::vector<QByteArray> &files);

    QString m_page;
    std::array<QString, 2> m_names;
    EditedPictures m_edited;
    std::array<Found, 2> m_found;
    int m_used = -1;         // the name the page on the disk uses
    std::array<bool, 2> m_siblingUses{}; // the name another page of that folder uses: it stays
    int m_target = -1;       // the name the new page uses
    bool m_made = false;     // ... written by this export, to be removed unless the page took its file
    bool m_finished = false;
    FileResult m_failure;
};

} // namespace tolva::html
