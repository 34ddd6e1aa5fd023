#ifndef NETWORKCOOKIE_H
#define NETWORKCOOKIE_H

#include <QList>
#include <QMutex>
#include <QNetworkCookie>
#include <QNetworkCookieJar>

// The cookie jar of every network manager; opens the jar's list so the login cookies can be
// carried from one manager to another. The worker threads of the synchronous calls read the
// HTTP client's jar while its manager stores cookies, so every access takes the jar's lock;
// the cookie rules themselves are Qt's.
class NetworkCookie : public QNetworkCookieJar
{
    Q_OBJECT
public:
    explicit NetworkCookie(QObject *parent = nullptr);

    QList<QNetworkCookie> getCookies() const;
    // Replaces the whole jar, unchecked.
    void setCookies(const QList<QNetworkCookie> &cookies);
    // Merges by name: the first cookie of the same name is replaced, others are appended.
    void addCookies(const QList<QNetworkCookie> &cookies);

    QList<QNetworkCookie> cookiesForUrl(const QUrl &url) const override;
    bool setCookiesFromUrl(const QList<QNetworkCookie> &cookieList, const QUrl &url) override;

private:
    mutable QMutex m_lock;
};

#endif // NETWORKCOOKIE_H
