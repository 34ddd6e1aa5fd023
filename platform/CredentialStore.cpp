#include "CredentialStore.h"

#include <qt5keychain/keychain.h>

#include <QEventLoop>
#include <QTimer>

#include <atomic>
#include <memory>

namespace {

std::atomic<int> s_timeoutMs {CredentialStore::DefaultTimeout};

const char kTimedOut[] = "the credential store did not answer in time";

// Runs a job to its end on a local loop (callers expect a synchronous answer), for at most the
// time-out. A job that has not answered by then is left to delete itself when it ends; the
// caller gets a failure instead of waiting for ever.
bool runJob(std::unique_ptr<QKeychain::Job> &job)
{
    bool done = false;
    QEventLoop loop;
    QObject::connect(job.get(), &QKeychain::Job::finished, &loop, [&done, &loop] {
        done = true;
        loop.quit();
    });
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    job->setAutoDelete(false);
    job->start();
    if (!done) {
        timer.start(s_timeoutMs.load());
        loop.exec();
    }
    if (done)
        return true;
    // The loop's connection ends with the loop; the job outlives this call.
    job->setAutoDelete(true);
    job.release();
    return false;
}

template<typename JobType> std::unique_ptr<QKeychain::Job> makeJob(const QString &key)
{
    auto job = std::make_unique<JobType>(CredentialStore::serviceName());
    job->setInsecureFallback(false);
    job->setKey(key);
    return job;
}

} // namespace

const QString &CredentialStore::serviceName()
{
    static const QString name = QStringLiteral("ToraviAssist");
    return name;
}

void CredentialStore::setTimeout(int milliseconds)
{
    s_timeoutMs.store(milliseconds);
}

int CredentialStore::timeout()
{
    return s_timeoutMs.load();
}

bool CredentialStore::write(const QString &key, const QString &secret, QString *error)
{
    std::unique_ptr<QKeychain::Job> job = makeJob<QKeychain::WritePasswordJob>(key);
    static_cast<QKeychain::WritePasswordJob *>(job.get())->setTextData(secret);
    if (!runJob(job)) {
        if (error)
            *error = QLatin1String(kTimedOut);
        return false;
    }
    if (error)
        *error = job->errorString();
    return job->error() == QKeychain::NoError;
}

bool CredentialStore::read(const QString &key, QString *secret, bool *found, QString *error)
{
    std::unique_ptr<QKeychain::Job> job = makeJob<QKeychain::ReadPasswordJob>(key);
    const bool answered = runJob(job);
    const QKeychain::Error result = answered ? job->error() : QKeychain::OtherError;
    if (found)
        *found = result == QKeychain::NoError;
    if (error) {
        if (!answered)
            *error = QLatin1String(kTimedOut);
        else
            *error = result == QKeychain::EntryNotFound ? QString() : job->errorString();
    }
    if (result != QKeychain::NoError) {
        if (secret)
            secret->clear();
        return false;
    }
    if (secret)
        *secret = static_cast<QKeychain::ReadPasswordJob *>(job.get())->textData();
    return true;
}

bool CredentialStore::remove(const QString &key, QString *error)
{
    std::unique_ptr<QKeychain::Job> job = makeJob<QKeychain::DeletePasswordJob>(key);
    if (!runJob(job)) {
        if (error)
            *error = QLatin1String(kTimedOut);
        return false;
    }
    if (error)
        *error = job->errorString();
    return job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound;
}
