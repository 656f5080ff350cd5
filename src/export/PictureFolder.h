#pragma once

// The folder of a page's pictures (PagePictures.h), replaced as a whole together with the page: the
// pictures go to a temporary folder beside it, which takes the old folder's place only once the
// page is complete too, and gives it back when the page cannot replace its file. So a failed export
// leaves the old page and folder as they were, and a done one leaves no picture of an earlier page.
//
// Only a folder of ours is ever replaced or removed: one that holds nothing but files named
// imageN.png or imageN.jpg (and what a killed export left of them). A folder of that name that
// holds anything else is the user's: a page with pictures is then not written (the folder is
// named as not empty), a page without pictures leaves it alone.

#include "text/FileFailure.h"

#include <QString>

class QTextDocument;

namespace tolva::html {

class PictureFolder {
public:
    explicit PictureFolder(const QString &pagePath);
    ~PictureFolder(); // a new folder that did not take the old one's place is removed
    PictureFolder(const PictureFolder &) = delete;
    PictureFolder &operator=(const PictureFolder &) = delete;

    // The steps in order; each returns false once a step has failed.
    bool write(const QTextDocument &document); // every picture in the temporary folder, on the disk
    bool swapIn();                              // the new folder in the old one's place
    void swapBack();                            // the old folder back, after the page failed
    void finish();                              // the page is in place: the old folder goes

    bool failed() const { return m_failure.failed(); }
    FileResult failure() const { return m_failure; }
    const QString &folder() const { return m_folder; }

private:
    enum class State { Missing, Ours, Foreign, Unknown }; // Unknown: errno says why
    static State stateOf(const QString &folder);
    // The system's reason when a picture or the folder stayed, else 0.
    static int removeOurs(const QString &folder);
    bool fail(const QString &path, int error);
    bool makeTemporary();

    QString m_folder;
    QString m_temporary;
    QString m_aside;
    State m_old = State::Missing;
    bool m_made = false;     // the temporary folder is this export's
    bool m_written = false;  // the temporary folder holds the new pictures
    bool m_swapped = false;  // ... and stands at m_folder, the old one (if any) at m_temporary
    bool m_removeOld = false; // no pictures now: an old folder of ours goes with the old page
    FileResult m_failure;
};

// Exchanges two folders' names, atomically where the file system can (renameat2); elsewhere (FAT,
// network shares) through a third name, aside, undoing what it did when a rename fails. False, with
// errno set, when the folders keep their names.
bool exchangeFolders(const QString &a, const QString &b, const QString &aside, bool atomic = true);

} // namespace tolva::html
