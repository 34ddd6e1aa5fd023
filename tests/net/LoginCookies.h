#ifndef LOGINCOOKIES_H
#define LOGINCOOKIES_H

#include "net/NetWorkProc.h"
#include "net/NetworkCookie.h"

#include <QNetworkCookie>

// The login cookies as the client's jar holds them after the login: host-only cookies of the
// fake's host, mirrored into the login list that worker threads read.
inline void setLoginCookies(QList<QNetworkCookie> cookies)
{
    for (QNetworkCookie &cookie : cookies)
        cookie.setDomain(QStringLiteral("127.0.0.1"));
    NetWorkProc::getInstance()->cookieJar()->setCookies(cookies);
    NetWorkProc::getInstance()->cookieProc();
}

#endif // LOGINCOOKIES_H
