#include "CredentialStore.h"

#include <qt5keychain/keychain.h>

#include <QEventLoop>

namespace {

// Runs a job to its end on a local loop; callers expect a synchronous answer.
void runJob(QKeychain::Job &job)
{
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.setAutoDelete(false);
    job.start();
    loop.exec();
}

} // namespace

const QString &CredentialStore::serviceName()
{
    static const QString name = QStringLiteral("ToraviAssist");
    return name;
}

bool CredentialStore::write(const QString &key, const QString &secret, QString *error)
{
    QKeychain::WritePasswordJob job(serviceName());
    job.setInsecureFallback(false);
    job.setKey(key);
    job.setTextData(secret);
    runJob(job);
    if (error)
        *error = job.errorString();
    return job.error() == QKeychain::NoError;
}

bool CredentialStore::read(const QString &key, QString *secret, bool *found, QString *error)
{
    QKeychain::ReadPasswordJob job(serviceName());
    job.setInsecureFallback(false);
    job.setKey(key);
    runJob(job);
    if (found)
        *found = job.error() == QKeychain::NoError;
    if (error)
        *error = job.error() == QKeychain::EntryNotFound ? QString() : job.errorString();
    if (job.error() != QKeychain::NoError) {
        if (secret)
            secret->clear();
        return false;
    }
    if (secret)
        *secret = job.textData();
    return true;
}

bool CredentialStore::remove(const QString &key, QString *error)
{
    QKeychain::DeletePasswordJob job(serviceName());
    job.setInsecureFallback(false);
    job.setKey(key);
    runJob(job);
    if (error)
        *error = job.errorString();
    return job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound;
}
