#include "app/RecoveryKeeper.h"

#include "app/UnsavedWork.h"
#include "document/CopyMarks.h"
#include "document/Document.h"
#include "document/DocumentSnapshot.h"
#include "document/Recovery.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSessionManager>
#include <cerrno>
#include <cstring>

namespace tolva {

RecoveryKeeper::RecoveryKeeper(document::Document &document, CopySchedule schedule, QObject *parent)
    : QObject(parent)
    , m_document(document)
    , m_schedule(schedule)
    , m_pictures(document::recoveryPicturesFolder())
{
    m_writer.setMaxThreadCount(1);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &RecoveryKeeper::writeDue);
    connect(&m_document, &document::Document::changed, this, &RecoveryKeeper::documentChanged);
    connect(&m_document, &document::Document::cleared, this, [this] { m_dropped.cleared(); });
    connect(&m_document, &document::Document::clearUndone, this, [this] { m_dropped.clearUndone(); });
    connect(&m_document, &document::Document::clearRedone, this, [this] { m_dropped.clearRedone(); });
    connect(&m_document, &document::Document::textReplaced, this, [this] { m_dropped.textReplaced(); });
    // The program may end without its window closing first (the session ends).
    connect(qApp, &QCoreApplication::aboutToQuit, this, &RecoveryKeeper::finishSession);
    if (auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(gui, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &) { keepNow(); });
}

RecoveryKeeper::~RecoveryKeeper()
{
    m_writer.waitForDone();
}

void RecoveryKeeper::waitForWrites()
{
    m_writer.waitForDone();
}

void RecoveryKeeper::documentChanged()
{
    if (hasUnsavedWork(m_document)) {
        m_schedule.changed(CopySchedule::Clock::now());
        arm();
        return;
    }
    m_schedule.cancel();
    m_timer.stop();
    removeCopy();
}

void RecoveryKeeper::arm()
{
    if (const auto wait = m_schedule.dueIn(CopySchedule::Clock::now()))
        m_timer.start(*wait);
}

// Nothing is left to offer: the copy goes (after a write still under way) and so does the lock.
void RecoveryKeeper::removeCopy()
{
    if (m_copyOnDisk) {
        m_writer.start([path = m_path] { document::removeRecoveryCopy(path); });
        m_copyOnDisk = false;
    }
    m_lock.reset();
}

bool RecoveryKeeper::beginSession()
{
    if (m_path.isEmpty())
        m_path = document::newRecoveryCopyPath();
    if (!m_lock) {
        if (!QDir().mkpath(document::recoveryFolder()))
            return false;
        // Taken before the first write: a copy without its lock would never be offered.
        m_lock = std::make_unique<QLockFile>(document::lockPathOf(m_path));
        m_lock->setStaleLockTime(0);
        if (!m_lock->tryLock(0))
            m_lock.reset(); // the copy is still written; it is just not offered
    }
    return true;
}

void RecoveryKeeper::writeDue()
{
    if (!hasUnsavedWork(m_document))
        return;
    if (m_writing) {
        m_again = true; // the newest state is copied once the write under way is done
        return;
    }
    if (!beginSession()) {
        const int error = errno;
        emit copyResult(FileFailure{document::recoveryFolder(), FileFailure::Reason::CannotWrite,
                                    QString::fromLocal8Bit(std::strerror(error))});
        return;
    }
    m_schedule.copied();
    m_writing = true;
    m_copyOnDisk = true;
    m_writer.start([this, path = m_path, snapshot = document::snapshotOf(m_document)] {
        FileResult result = document::replaceRecoveryCopy(path, snapshot, &m_pictures);
        QMetaObject::invokeMethod(this, [this, result] { writeDone(result); }, Qt::QueuedConnection);
    });
}

void RecoveryKeeper::writeDone(const FileResult &result)
{
    m_writing = false;
    // A failed write is tried again with the next change, not in a loop against a full disk.
    emit copyFinished(result.succeeded());
    emit copyResult(result);
    if (m_again) {
        m_again = false;
        writeDue();
    }
}

bool RecoveryKeeper::writeHere()
{
    m_timer.stop();
    m_writer.waitForDone();
    if (!hasUnsavedWork(m_document) || !beginSession())
        return false;
    m_copyOnDisk = true;
    if (document::replaceRecoveryCopy(m_path, document::snapshotOf(m_document), &m_pictures).failed())
        return false;
    m_schedule.copied();
    return true;
}

void RecoveryKeeper::keepNow()
{
    writeHere();
}

void RecoveryKeeper::endSession()
{
    // The next session starts with the next change.
    m_lock.reset();
    m_path.clear();
    m_copyOnDisk = false;
    m_schedule.cancel();
    m_again = false;
}

void RecoveryKeeper::dropDocument()
{
    writeHere();
    // A copy on disk holds the work even when the last write failed; its lock goes along.
    const bool kept = m_copyOnDisk && QFileInfo(m_path).isFile();
    m_dropped.dropped(kept ? m_path : QString(), kept ? std::move(m_lock) : nullptr);
    endSession();
}

void RecoveryKeeper::finishSession()
{
    const bool written = writeHere();
    // Marked while still locked: no start finds the mark before this program lets the copy go.
    if (m_copyOnDisk && m_lock && QFileInfo(m_path).isFile())
        document::markCopy(m_path, document::CopyLeft::Closed);
    m_dropped.markAll();
    endSession();
    if (written)
        m_document.markStored();
}

} // namespace tolva
