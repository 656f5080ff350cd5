#pragma once

// A site and a user for the publish command: the backend answers uploads and checks from a
// script (on the worker thread, as the real transfer runs) and stages for real; the questions
// answer from a script and record what the user was shown.

#include "app/PublishSeams.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <atomic>
#include <deque>
#include <functional>
#include <vector>

namespace tolva::testing {

class FakeBackend final : public PublishBackend {
public:
    struct Upload {
        publish::PublishRequest request;
        bool pageStaged = false;
        QByteArray pageBytes;
    };

    publish::PublishSettings stored;
    std::optional<QString> storedPassword;
    std::vector<QString> kept; // every password handed to keepPassword
    int forgotten = 0;
    int saves = 0;

    // One per upload, in order; none left: success. A hook runs instead where set (it may wait for
    // the cancel, for instance).
    std::deque<publish::PublishResult> uploadResults;
    std::function<publish::PublishResult(publish::PublishProgress &)> uploadHook;
    std::deque<publish::PublishedCheck> checks;
    QStringList accepted; // fingerprints

    publish::PublishSettings loadSettings() override { return stored; }
    FileResult saveSettings(const publish::PublishSettings &settings) override
    {
        ++saves;
        stored = settings;
        return {};
    }
    std::optional<QString> readPassword(const publish::PublishSettings &) override { return storedPassword; }
    void keepPassword(const publish::PublishSettings &, const QString &password) override
    {
        kept.push_back(password);
        storedPassword = password;
    }
    void forgetPassword(const publish::PublishSettings &) override
    {
        ++forgotten;
        storedPassword.reset();
    }
    publish::PublishStaging stage(const document::Document &document, const publish::PublishSettings &settings) override
    {
        return publish::stageForPublish(document, settings);
    }
    publish::PublishResult upload(const publish::PublishRequest &request, publish::PublishProgress &progress) override
    {
        Upload seen{request, QFile::exists(request.pageFile), {}};
        QFile page(request.pageFile);
        if (page.open(QIODevice::ReadOnly))
            seen.pageBytes = page.readAll();
        publish::PublishResult result;
        {
            QMutexLocker lock(&m_mutex);
            m_uploads.push_back(seen);
            if (!uploadResults.empty()) {
                result = uploadResults.front();
                uploadResults.pop_front();
            }
        }
        return uploadHook ? uploadHook(progress) : result;
    }
    publish::PublishedCheck check(const publish::PublishSettings &, const QByteArray &) override
    {
        QMutexLocker lock(&m_mutex);
        if (checks.empty())
            return {publish::PublishedCheck::Ok, QString()};
        const publish::PublishedCheck next = checks.front();
        checks.pop_front();
        return next;
    }
    FileResult acceptHostKey(const publish::PublishSettings &, const QString &fingerprint) override
    {
        accepted << fingerprint;
        return {};
    }

    std::vector<Upload> uploads() const
    {
        QMutexLocker lock(&m_mutex);
        return m_uploads;
    }

private:
    mutable QMutex m_mutex;
    std::vector<Upload> m_uploads;
};

class FakeQuestions final : public PublishQuestions {
public:
    std::optional<SiteChoice> siteAnswer; // nothing: cancel
    std::deque<QString> passwordAnswers;  // none left: cancel
    bool trustAnswer = false;
    bool utf8Answer = false;

    std::vector<publish::PublishSettings> settingsShown;
    QStringList passwordOffered; // the prefilled password of each settings dialog
    int passwordQuestions = 0;
    QStringList hostKeys;
    QStringList failures;
    QStringList offers;
    QStringList published;
    QList<QUrl> addresses;

    std::optional<SiteChoice> editSettings(QWidget *, const publish::PublishSettings &current, const QString &password) override
    {
        settingsShown.push_back(current);
        passwordOffered << password;
        return siteAnswer;
    }
    QString askPassword(QWidget *, const publish::PublishSettings &, const QString &) override
    {
        ++passwordQuestions;
        if (passwordAnswers.empty())
            return {};
        const QString next = passwordAnswers.front();
        passwordAnswers.pop_front();
        return next;
    }
    bool trustHostKey(QWidget *, const publish::PublishSettings &, const QString &fingerprint) override
    {
        hostKeys << fingerprint;
        return trustAnswer;
    }
    void showFailure(QWidget *, const QString &message) override { failures << message; }
    bool offerUtf8Page(QWidget *, const QString &message) override
    {
        offers << message;
        return utf8Answer;
    }
    void showPublished(QWidget *, const QString &message, const QUrl &address) override
    {
        published << message;
        addresses << address;
    }
};

// Runs the event loop until the condition holds or the time is up.
inline bool waitFor(const std::function<bool()> &condition, int milliseconds = 10000)
{
    QDeadlineTimer deadline(milliseconds);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

} // namespace tolva::testing
