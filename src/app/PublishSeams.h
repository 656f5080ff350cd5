#pragma once

// What a publish run needs from outside the window: the site's settings, passwords, staging, the
// transfer and the check (PublishBackend), and the questions it puts to the user
// (PublishQuestions). The program runs on the real ones; tests install their own.

#include "publish/PasswordStore.h"
#include "publish/PublishSettings.h"
#include "publish/PublishStaging.h"
#include "publish/PublishedCheck.h"
#include "publish/Upload.h"

#include <QString>
#include <QUrl>
#include <optional>

class QWidget;

namespace tolva {

class PublishBackend {
public:
    virtual ~PublishBackend() = default;

    virtual publish::PublishSettings loadSettings() = 0;
    virtual FileResult saveSettings(const publish::PublishSettings &settings) = 0;
    virtual std::optional<QString> readPassword(const publish::PublishSettings &settings) = 0;
    // In the secret store, else in memory until the program ends.
    virtual void keepPassword(const publish::PublishSettings &settings, const QString &password) = 0;
    virtual void forgetPassword(const publish::PublishSettings &settings) = 0;
    virtual publish::PublishStaging stage(const document::Document &document, const publish::PublishSettings &settings) = 0;
    // These two run on a worker thread: no widget, nothing of the run's own.
    virtual publish::PublishResult upload(const publish::PublishRequest &request, publish::PublishProgress &progress) = 0;
    virtual publish::PublishedCheck check(const publish::PublishSettings &settings, const QByteArray &pageBytes) = 0;
    virtual FileResult acceptHostKey(const publish::PublishSettings &settings, const QString &fingerprint) = 0;
};

// The site's settings as the user left them in the settings dialog.
struct SiteChoice {
    publish::PublishSettings settings;
    QString password;
};

class PublishQuestions {
public:
    virtual ~PublishQuestions() = default;

    // Nothing when the user cancelled.
    virtual std::optional<SiteChoice> editSettings(QWidget *owner, const publish::PublishSettings &current,
                                                   const QString &password) = 0;
    // A null text on cancel.
    virtual QString askPassword(QWidget *owner, const publish::PublishSettings &settings, const QString &why) = 0;
    // An unknown server key: true when the user trusts it.
    virtual bool trustHostKey(QWidget *owner, const publish::PublishSettings &settings, const QString &fingerprint) = 0;
    virtual void showFailure(QWidget *owner, const QString &message) = 0;
    // The host would show the page garbled: true to publish the UTF-8 page instead.
    virtual bool offerUtf8Page(QWidget *owner, const QString &message) = 0;
    // The end of a publish that went up; address empty where there is nothing to open.
    virtual void showPublished(QWidget *owner, const QString &message, const QUrl &address) = 0;
};

// The ones in force: installed by a test, else the real ones.
PublishBackend &publishBackend();
PublishQuestions &publishQuestions();

class ScopedPublishSeams {
public:
    ScopedPublishSeams(PublishBackend *backend, PublishQuestions *questions);
    ~ScopedPublishSeams();
    ScopedPublishSeams(const ScopedPublishSeams &) = delete;
    ScopedPublishSeams &operator=(const ScopedPublishSeams &) = delete;

private:
    PublishBackend *m_backend;
    PublishQuestions *m_questions;
};

} // namespace tolva
