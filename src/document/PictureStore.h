#pragma once

// The pictures of the recovery copies, each kept once however many copies show it: a file named
// by the SHA-1 of its bytes, which a copy's rich text names in place of the picture's data. A copy
// of a document with twenty photos is then its text, and the photos are written once a session
// rather than with every copy. Pictures are written and unused ones removed only under the store's
// lock, so that sessions running side by side never remove what another is about to name.

#include "model/Picture.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <chrono>

namespace tolva::document {

class PictureStore {
public:
    explicit PictureStore(QString folder);

    const QString &folder() const { return m_folder; }

    // The name the picture is kept under, its file written (in full, synced) first when the
    // store lacks it; empty when it cannot be written. The name of bytes seen before is known
    // without hashing them again.
    QByteArray keep(const Picture &picture);
    // The name the picture was kept under since the last forgetUnkept, or empty.
    QByteArray nameOf(const Picture &picture) const;
    // Lets go of the bytes of pictures not kept since the last call.
    void forgetUnkept();

    qint64 sizeOf(const QString &name) const;
    // Removes every picture whose name is not in names.
    void removeAllBut(const QSet<QString> &names) const;

    // The bytes kept under name in folder when they are what the name says; empty otherwise
    // (no such file, a name that is none of ours, bytes changed since).
    static QByteArray read(const QString &folder, QByteArrayView name);

private:
    struct Kept {
        QByteArray bytes; // held, so that its address names these bytes and no others
        QByteArray name;
        bool keptSinceForget = true;
    };

    QString m_folder;
    QHash<const char *, Kept> m_kept; // by the address of the bytes
};

// The store's lock, held while this object lives (a lock of the kernel: a killed holder lets go).
// A negative wait takes no lock.
class PictureStoreLock {
public:
    PictureStoreLock(const QString &folder, std::chrono::milliseconds wait);
    ~PictureStoreLock();
    PictureStoreLock(const PictureStoreLock &) = delete;
    PictureStoreLock &operator=(const PictureStoreLock &) = delete;

    bool held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

} // namespace tolva::document
