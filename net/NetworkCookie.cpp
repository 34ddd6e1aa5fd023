#include "NetworkCookie.h"

#include <QMutexLocker>

NetworkCookie::NetworkCookie(QObject *parent)
    : QNetworkCookieJar(parent)
{ }

QList<QNetworkCookie> NetworkCookie::getCookies() const
{
    QMutexLocker locker(&m_lock);
    return allCookies();
}

void NetworkCookie::setCookies(const QList<QNetworkCookie> &cookies)
{
    QMutexLocker locker(&m_lock);
    setAllCookies(cookies);
}

void NetworkCookie::addCookies(const QList<QNetworkCookie> &cookies)
{
    QMutexLocker locker(&m_lock);
    QList<QNetworkCookie> merged = allCookies();
    for (const QNetworkCookie &cookie : cookies) {
        bool replaced = false;
        for (QNetworkCookie &held : merged) {
            if (held.name() == cookie.name()) {
                held = cookie;
                replaced = true;
                break;
            }
        }
        if (!replaced)
            merged.append(cookie);
    }
    setAllCookies(merged);
}

QList<QNetworkCookie> NetworkCookie::cookiesForUrl(const QUrl &url) const
{
    QMutexLocker locker(&m_lock);
    return QNetworkCookieJar::cookiesForUrl(url);
}

bool NetworkCookie::setCookiesFromUrl(const QList<QNetworkCookie> &cookieList, const QUrl &url)
{
    QMutexLocker locker(&m_lock);
    return QNetworkCookieJar::setCookiesFromUrl(cookieList, url);
}
