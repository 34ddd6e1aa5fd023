#ifndef HOMEMARKET_H
#define HOMEMARKET_H

#include "FakeMarket.h"
#include "HomeRoutes.h"
#include "app/CommonData.h"
#include "homepage/CommonQueryData.h"
#include "homepage/RenewalQueryData.h"
#include "net/NetWorkProc.h"

#include <QJsonDocument>
#include <QJsonObject>

// The fake marketplace of the home-page tests, started once. Other test classes of this folder
// run fakes of their own: every call points the hosts at this one again, and the HTTP client
// counts as logged in, so keyed replies reach their relays.
inline FakeMarket &homeMarket()
{
    static FakeMarket *const fake = [] {
        auto *created = new FakeMarket;
        created->start();
        return created;
    }();
    qputenv("TORAVI_SERVER_OVERRIDE", fake->baseUrl().toLatin1());
    CommonData::getInstance()->setBasePath();
    NetWorkProc::getInstance()->setLogFlag(true);
    // The services that keep the site root they saw first are made here, pointing at us.
    CommonQueryData::getInstance();
    RenewalQueryData::getInstance();
    return *fake;
}

// The demo shop's account with the given role and merchant type.
inline void setAccount(const QString &supplierType, const QString &roleType = QStringLiteral("01"))
{
    userinfo_t info = CommonData::getInstance()->getUserInfo();
    // The usage-history store of this executable keeps the folder of the first account it
    // sees; its own test uses this account too.
    info.userName = QStringLiteral("his_shop");
    info.supplierType = supplierType;
    info.roleType = roleType;
    CommonData::getInstance()->setUserInfo(info);
}

inline FakeReply contractJson(const char *json)
{
    return FakeReply::json(QJsonDocument::fromJson(QByteArray(json)).object());
}

#endif // HOMEMARKET_H
