/*
 * Keeps a copy of the environment taken by capture() and derives from it what child programs get.
 * desktop() hands the copy out unchanged, while ownPrograms() applies the proxy choice stored by
 * followProxy(). s_mutex guards the copy and the choice; the follower is a separate atomic.
 */
#include "ChildEnvironment.h"

#include <QMutex>
#include <QMutexLocker>

#include <atomic>

namespace {

QMutex s_mutex;
bool s_captured = false;
QProcessEnvironment s_found;
ChildEnvironment::Proxy s_proxy = ChildEnvironment::Proxy::Unset;
QString s_hostAndPort;
std::atomic<void (*)()> s_follower {nullptr};

} // namespace

void ChildEnvironment::capture()
{
    QMutexLocker locker(&s_mutex);
    if (s_captured)
        return;
    s_found = QProcessEnvironment::systemEnvironment();
    s_captured = true;
}

QProcessEnvironment ChildEnvironment::desktop()
{
    QMutexLocker locker(&s_mutex);
    // Before capture() the live environment is read on each call and not kept.
    return s_captured ? s_found : QProcessEnvironment::systemEnvironment();
}

QProcessEnvironment ChildEnvironment::ownPrograms()
{
    // desktop() locks s_mutex itself and the mutex is not recursive, so this call must stay above
    // the lock.
    QProcessEnvironment environment = desktop();
    QMutexLocker locker(&s_mutex);
    if (s_proxy == Proxy::Unset || s_proxy == Proxy::Desktops)
        return environment;
    for (const QByteArray &name : proxyVariables())
        environment.remove(QString::fromLatin1(name));
    if (s_proxy == Proxy::Http) {
        const QString address = QStringLiteral("http://") + s_hostAndPort;
        for (const char *name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY"})
            environment.insert(QString::fromLatin1(name), address);
    }
    return environment;
}

void ChildEnvironment::followProxy(Proxy proxy, const QString &hostAndPort)
{
    {
        // The inner block frees the lock first; a follower calling ownPrograms() would otherwise
        // deadlock.
        QMutexLocker locker(&s_mutex);
        s_proxy = proxy;
        s_hostAndPort = hostAndPort;
    }
    if (void (*followed)() = s_follower.load())
        followed();
}

void ChildEnvironment::setFollower(void (*followed)())
{
    s_follower.store(followed);
}

const QByteArrayList &ChildEnvironment::proxyVariables()
{
    static const QByteArrayList names {"http_proxy",
                                       "https_proxy",
                                       "ftp_proxy",
                                       "all_proxy",
                                       "no_proxy",
                                       "HTTP_PROXY",
                                       "HTTPS_PROXY",
                                       "FTP_PROXY",
                                       "ALL_PROXY",
                                       "NO_PROXY"};
    return names;
}
