#include "CredentialStore.h"

#include <qt5keychain/keychain.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDebug>
#include <QEventLoop>
#include <QMutex>
#include <QTimer>

#include <atomic>
#include <memory>

namespace {

std::atomic<int> s_timeoutMs {CredentialStore::DefaultTimeout};

const char kTimedOut[] = "the credential store did not answer in time";
const char kLocked[] = "the keyring is locked";
const char kAbsent[] = "this desktop has no keyring";

std::atomic<int> s_state {int(CredentialStore::State::Unknown)};
QMutex s_probeMutex;
std::function<CredentialStore::State()> s_probe;

bool registeredOrActivatable(QDBusConnectionInterface *bus, const QString &name)
{
    return bus->isServiceRegistered(name).value()
        || bus->activatableServiceNames().value().contains(name);
}

// Asks the Secret Service whether it is there and its default collection unlocked, without
// reading an item (which would bring up the unlock prompt and wait for it).
CredentialStore::State askDesktop()
{
    using State = CredentialStore::State;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return State::Absent;
    const QString secrets = QStringLiteral("org.freedesktop.secrets");
    if (!registeredOrActivatable(bus.interface(), secrets)) {
        // A KDE wallet without the Secret Service interface is still a store QtKeychain uses.
        for (const char *wallet : {"org.kde.kwalletd5", "org.kde.kwalletd6", "org.kde.kwalletd"}) {
            if (registeredOrActivatable(bus.interface(), QString::fromLatin1(wallet)))
                return State::Open;
        }
        return State::Absent;
    }
    QDBusMessage get
        = QDBusMessage::createMethodCall(secrets,
                                         QStringLiteral("/org/freedesktop/secrets/aliases/default"),
                                         QStringLiteral("org.freedesktop.DBus.Properties"),
                                         QStringLiteral("Get"));
    get << QStringLiteral("org.freedesktop.Secret.Collection") << QStringLiteral("Locked");
    const QDBusMessage reply = bus.call(get, QDBus::Block, qBound(1000, s_timeoutMs.load(), 5000));
    if (reply.type() == QDBusMessage::ErrorMessage) {
        const QString name = reply.errorName();
        if (name.startsWith(QLatin1String("org.freedesktop.DBus.Error.Spawn"))
            || name == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown")
            || name == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner"))
            return State::Absent;
        if (name == QLatin1String("org.freedesktop.DBus.Error.NoReply"))
            return State::Locked;
        // No default collection yet: the store makes one at the first write.
        return State::Open;
    }
    const bool locked = reply.arguments().value(0).value<QDBusVariant>().variant().toBool();
    return locked ? State::Locked : State::Open;
}

void keepState(CredentialStore::State state)
{
    s_state.store(int(state));
}

// Fails a call at once while the store is known to be locked or absent.
bool unavailable(QString *error)
{
    const CredentialStore::State state = CredentialStore::state();
    if (state != CredentialStore::State::Locked && state != CredentialStore::State::Absent)
        return false;
    if (error)
        *error = QLatin1String(state == CredentialStore::State::Locked ? kLocked : kAbsent);
    return true;
}

// What a finished job says of the store itself.
void noteJobResult(const QKeychain::Job &job)
{
    if (job.error() == QKeychain::NoBackendAvailable)
        keepState(CredentialStore::State::Absent);
}

// Runs a job to its end on a local loop, for at most the time-out. A job that has not answered
// by then is left to delete itself when it ends; the caller gets a failure instead of waiting
// for ever. The wait stays nested: its callers (the proxy password as a proxy is put in force,
// a cookie among the rows of a query) need the secret before their next line, and QtKeychain
// offers no call that answers sooner; the login window, which the merchant can close during it,
// is deleted only once its wait returned (LogonWidget::release).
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
    if (done) {
        noteJobResult(*job);
        return true;
    }
    // A store that waits for its unlock would hold every later call as long: ask the desktop
    // whether that is why, and if so fail the next ones at once.
    qWarning() << "CredentialStore:" << kTimedOut;
    if (s_probe ? s_probe() == CredentialStore::State::Locked
                : askDesktop() == CredentialStore::State::Locked)
        keepState(CredentialStore::State::Locked);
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

CredentialStore::State CredentialStore::state()
{
    State known = State(s_state.load());
    if (known != State::Unknown)
        return known;
    QMutexLocker locker(&s_probeMutex);
    known = State(s_state.load());
    if (known != State::Unknown)
        return known;
    known = s_probe ? s_probe() : askDesktop();
    if (known == State::Unknown)
        known = State::Open;
    qDebug() << "CredentialStore: the desktop's keyring is"
             << (known == State::Locked       ? "locked"
                     : known == State::Absent ? "absent"
                                              : "open");
    s_state.store(int(known));
    return known;
}

void CredentialStore::forgetState()
{
    s_state.store(int(State::Unknown));
}

void CredentialStore::setProbe(const std::function<State()> &probe)
{
    QMutexLocker locker(&s_probeMutex);
    s_probe = probe;
    s_state.store(int(State::Unknown));
}

bool CredentialStore::write(const QString &key, const QString &secret, QString *error)
{
    if (unavailable(error))
        return false;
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
    if (unavailable(error)) {
        if (found)
            *found = false;
        if (secret)
            secret->clear();
        return false;
    }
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
    if (unavailable(error))
        return false;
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
