#pragma once

// Keeps the recovery copy of the document's unsaved work current while it is edited: one copy
// per editing session, replaced by each write, written after typing pauses and at least every
// longest wait while it goes on. The editing thread only takes a snapshot; a thread of the
// keeper's own rebuilds and writes it. Saving, or undoing back to what was stored, removes the
// session's copy. The session's lock marks it as live, so that a copy left by a session that never
// reached its normal close is offered at the next start; a normal end over unsaved work marks its
// copy, and those of the work New and Open dropped (DroppedCopies), to be offered there as well.

#include "app/CopySchedule.h"
#include "app/DroppedCopies.h"
#include "document/PictureStore.h"
#include "text/FileFailure.h"

#include <QLockFile>
#include <QObject>
#include <QThreadPool>
#include <QTimer>
#include <memory>

namespace tolva {

namespace document {
class Document;
}

class RecoveryKeeper : public QObject {
    Q_OBJECT

public:
    explicit RecoveryKeeper(document::Document &document, CopySchedule schedule = CopySchedule(),
                            QObject *parent = nullptr);
    // Waits for a write in progress.
    ~RecoveryKeeper() override;

    // Writes the copy of unsaved work now and waits for it; the session goes on (the session
    // manager asks for this before the session ends).
    void keepNow();
    // New or Open is about to replace the document: writes the copy of unsaved work and ends the
    // session. The copy is offered at the next start unless an undo of the New brings the work back.
    void dropDocument();
    // The window closes or the program ends: writes the copy of unsaved work and ends the session;
    // the next start offers it, and the copies of dropped work. The document counts as stored.
    void finishSession();

    // This session's copy; empty before its first.
    const QString &copyPath() const { return m_path; }
    // Waits for the copy thread (tests).
    void waitForWrites();

signals:
    // A copy written in the background has been written, or failed to be.
    void copyFinished(bool written);
    // The same with the reason of a failure (also when the folder itself cannot be made).
    void copyResult(const tolva::FileResult &result);

private:
    void documentChanged();
    void writeDue();
    void writeDone(const FileResult &result);
    void removeCopy();
    bool beginSession();
    bool writeHere();
    void endSession();
    void arm();

    document::Document &m_document;
    CopySchedule m_schedule;
    QTimer m_timer;
    QThreadPool m_writer; // one thread: writes and removals happen in the order asked
    document::PictureStore m_pictures; // the copy thread's own: knows the pictures it has written
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
    DroppedCopies m_dropped;
    bool m_copyOnDisk = false;
    bool m_writing = false;
    bool m_again = false;
};

} // namespace tolva
