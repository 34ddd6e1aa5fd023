#ifndef HOMEMARKET_H
#define HOMEMARKET_H

#include "FakeMarket.h"
#include "HomeRoutes.h"
#include "app/CommonData.h"
#include "net/NetWorkProc.h"

#include <QJsonDocument>
#include <QJsonObject>

// The fake marketplace of this folder's tests, started once; every host points at it and the
// HTTP client counts as logged in, so keyed replies reach their relays.
inline FakeMarket &homeMarket()
{
    static FakeMarket *const fake = [] {
        auto *created = new FakeMarket;
        created->start();
        qputenv("TORAVI_SERVER_OVERRIDE", created->baseUrl().toLatin1());
        CommonData::getInstance()->setBasePath();
        NetWorkProc::getInstance()->setLogFlag(true);
        return created;
    }();
    return *fake;
}

// The demo shop's account with the given role and merchant type.
inline void setAccount(const QString &supplierType, const QString &roleType = QStringLiteral("01"))
{
    userinfo_t info = CommonData::getInstance()->getUserInfo();
    info.userName = QStringLiteral("homeTester");
    info.supplierType = supplierType;
    info.roleType = roleType;
    CommonData::getInstance()->setUserInfo(info);
}

inline FakeReply contractJson(const char *json)
{
    return FakeReply::json(QJsonDocument::fromJson(QByteArray(json)).object());
}

#endif // HOMEMARKET_H
