#include "publish/PasswordStore.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace tolva::publish {

namespace {

// A store that does not answer within this is taken as none.
constexpr int kStoreWaitMs = 15000;

QMutex sessionLock;
QHash<QString, QString> session;

QString serviceName() { return QStringLiteral("Tolva Beginner"); }

// One entry per login: protocol, user, host and port.
QString entryKey(const PublishSettings &settings)
{
    return protocolName(settings.protocol) + QStringLiteral("://") + settings.user + u'@' + settings.host + u':'
           + QString::number(settings.port);
}

// Runs the job to its end (or the wait's) and tells whether it finished without error.
bool runJob(QKeychain::Job *job)
{
    if (!QCoreApplication::instance())
        return false;
    job->setAutoDelete(false);
    QEventLoop loop;
    bool finished = false;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(kStoreWaitMs, &loop, &QEventLoop::quit);
    job->start();
    if (!finished)
        loop.exec();
    return finished && job->error() == QKeychain::NoError;
}

} // namespace

std::optional<QString> readPassword(const PublishSettings &settings)
{
    {
        const QMutexLocker locker(&sessionLock);
        const auto remembered = session.constFind(entryKey(settings));
        if (remembered != session.constEnd())
            return *remembered;
    }
    auto *job = new QKeychain::ReadPasswordJob(serviceName());
    job->setKey(entryKey(settings));
    const bool read = runJob(job);
    const QString password = read ? job->textData() : QString();
    job->deleteLater();
    if (!read)
        return std::nullopt;
    return password;
}

bool storePassword(const PublishSettings &settings, const QString &password)
{
    {
        // A password remembered for this run gives way to the new one at once.
        const QMutexLocker locker(&sessionLock);
        const auto remembered = session.find(entryKey(settings));
        if (remembered != session.end())
            *remembered = password;
    }
    auto *job = new QKeychain::WritePasswordJob(serviceName());
    job->setKey(entryKey(settings));
    job->setTextData(password);
    const bool stored = runJob(job);
    job->deleteLater();
    return stored;
}

void rememberForSession(const PublishSettings &settings, const QString &password)
{
    const QMutexLocker locker(&sessionLock);
    session.insert(entryKey(settings), password);
}

void forgetPassword(const PublishSettings &settings)
{
    {
        const QMutexLocker locker(&sessionLock);
        session.remove(entryKey(settings));
    }
    auto *job = new QKeychain::DeletePasswordJob(serviceName());
    job->setKey(entryKey(settings));
    runJob(job);
    job->deleteLater();
}

} // namespace tolva::publish
