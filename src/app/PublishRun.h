#pragma once

#include "app/PublishSeams.h"

#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>
#include <functional>
#include <memory>

class QThread;

namespace tolva {

class EditorHost;
class TransferProgress;

// One publish of the current document, from the site's settings to the last message. The page is
// staged in a folder of the program's, sent and checked on a worker thread while a progress
// dialog (with 中止) shows the file and the bytes; the editor stays usable meanwhile. The run
// answers what the transfer and the check report: an unknown server key is offered to the user
// and, once trusted, the page is sent again; a refused login asks the password again; a page the
// host would garble offers the UTF-8 page. It deletes itself when done. The document, its path and
// the caption are never touched.
class PublishRun : public QObject {
    Q_OBJECT

public:
    PublishRun(EditorHost &host, PublishBackend &backend, PublishQuestions &questions);
    // Cancels a transfer still running and waits for it to stop.
    ~PublishRun() override;

    // Decides, before anything is sent, whether the page may go; false stops the run quietly (the
    // check has told the user why).
    void setPageCheck(std::function<bool(EditorHost &)> check) { m_pageCheck = std::move(check); }

    void start();
    // Pressing 中止.
    void cancel();
    QProgressDialog *progressDialog() const { return m_dialog; }
    bool sending() const { return m_worker != nullptr; }

signals:
    void finished();

private:
    bool settle();
    bool findPassword();
    void stageAndSend();
    void send();
    void sent(const publish::PublishResult &result);
    void checked(const publish::PublishedCheck &check);
    void runOnWorker(std::function<void()> work, std::function<void()> then);
    void showProgress();
    void finish();

    EditorHost &m_host;
    PublishBackend &m_backend;
    PublishQuestions &m_questions;
    std::function<bool(EditorHost &)> m_pageCheck;

    publish::PublishSettings m_settings;
    QString m_password;
    publish::PublishStaging m_staging;
    QByteArray m_pageBytes;

    std::shared_ptr<TransferProgress> m_progress;
    QThread *m_worker = nullptr;
    QPointer<QProgressDialog> m_dialog;
    QTimer m_poll;
    bool m_finished = false;
};

// The page's file name the settings dialog offers when none is set: the document's own name as a
// page, else index.html.
QString suggestedPageName(const QString &documentPath);

} // namespace tolva
