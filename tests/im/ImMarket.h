#ifndef IMMARKET_H
#define IMMARKET_H

#include "FakeMarket.h"
#include "app/CommonData.h"
#include "homepage/CommonQueryData.h"
#include "net/NetWorkProc.h"

// The fake marketplace of this folder's tests, started once; the hosts point at it and the
// HTTP client counts as logged in, so keyed replies reach their relays.
inline FakeMarket &imMarket()
{
    static FakeMarket *const fake = [] {
        auto *created = new FakeMarket;
        created->start();
        return created;
    }();
    qputenv("TORAVI_SERVER_OVERRIDE", fake->baseUrl().toLatin1());
    CommonData::getInstance()->setBasePath();
    NetWorkProc::getInstance()->setLogFlag(true);
    // It keeps the site root it saw first.
    CommonQueryData::getInstance();
    return *fake;
}

inline void setMerchantType(const QString &type)
{
    userinfo_t info = CommonData::getInstance()->getUserInfo();
    info.userName = QStringLiteral("link_shop");
    info.supplierType = type;
    info.roleType = QStringLiteral("01");
    CommonData::getInstance()->setUserInfo(info);
}

#endif // IMMARKET_H
