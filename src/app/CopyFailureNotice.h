#pragma once

// Tells the user when recovery copies cannot be kept (a full or unwritable data folder): once, in
// the status line and a message with the reason, since work typed from then on would be lost
// with the program; and once more when copies are kept again.

#include "text/FileFailure.h"

#include <QObject>

class QWidget;

namespace tolva {

class RecoveryKeeper;
class StatusLine;

QString copiesFailMessage(const FileFailure &failure);
QString copiesWorkAgainMessage();

class CopyFailureNotice : public QObject {
public:
    CopyFailureNotice(RecoveryKeeper &keeper, StatusLine &status, QWidget *owner);

    bool failing() const { return m_failing; }

private:
    void take(const FileResult &result);

    StatusLine &m_status;
    QWidget *m_owner;
    bool m_failing = false;
};

} // namespace tolva
