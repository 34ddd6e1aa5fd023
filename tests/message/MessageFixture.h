#ifndef MESSAGEFIXTURE_H
#define MESSAGEFIXTURE_H

#include "FakeMarket.h"
#include "app/CommonData.h"
#include "net/NetWorkProc.h"
#include "net/NetworkCookie.h"

#include <QNetworkCookie>

// One fake marketplace for the whole executable: the push connection and the message-center
// data are process-wide and keep the address they first saw.
inline FakeMarket &messageMarket()
{
    static FakeMarket *market = [] {
        auto *m = new FakeMarket;
        if (!m->start())
            qFatal("fake marketplace did not start");
        qputenv("TORAVI_SERVER_OVERRIDE", m->baseUrl().toUtf8());
        CommonData::getInstance()->setBasePath();
        QList<QNetworkCookie> cookies = m->loginCookies();
        for (QNetworkCookie &cookie : cookies)
            cookie.setDomain(QStringLiteral("127.0.0.1"));
        NetWorkProc::getInstance()->cookieJar()->setCookies(cookies);
        NetWorkProc::getInstance()->cookieProc();
        userinfo_t info;
        info.userName = m->demoAccount();
        info.accountName = m->demoAccount();
        info.roleType = QStringLiteral("01");
        info.custNum = QStringLiteral("C0001234");
        CommonData::getInstance()->setUserInfo(info);
        NetWorkProc::is_logged = true; // as after the login: replies go to the dispatcher
        return m;
    }();
    return *market;
}

#endif // MESSAGEFIXTURE_H
