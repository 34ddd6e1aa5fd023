#ifndef LEGACYLOGINFIXTURE_H
#define LEGACYLOGINFIXTURE_H

#include "FakeMarket.h"
#include "LoginRoutes.h"
#include "app/CommonData.h"
#include "login/DatabaseAccesss.h"
#include "login/LogDataProc.h"
#include "net/NetWorkProc.h"

// The one fake marketplace of this test program; every host of the program points at it.
inline FakeMarket &legacyMarket()
{
    static FakeMarket *const fake = [] {
        auto *created = new FakeMarket;
        created->start();
        qputenv("TORAVI_SERVER_OVERRIDE", created->baseUrl().toLatin1());
        CommonData::getInstance()->setBasePath();
        return created;
    }();
    return *fake;
}

// As a new start of the program, with or without the accounts this machine remembers.
inline void legacyFreshStart(bool keepAccounts)
{
    FakeMarket &fake = legacyMarket();
    fake.clearScriptedReplies();
    fake.clearRequests();
    fake.setLoginExpired(false);
    fake.login().reset();
    fake.setAlwaysReply(FakeMarket::routerPath(LoginRoutes::versionMethod),
                        FakeReply::httpStatus(404));
    LogDataProc::resetProcessState();
    CommonData::getInstance()->reloginFlag = false;
    NetWorkProc::getInstance()->setLogFlag(false);
    NetWorkProc::getInstance()->reset();
    NetWorkProc::getInstance()->clearAccessCache();
    if (!keepAccounts)
        DatabaseAccesss::instance()->clear_sqlite_table(QStringLiteral("loginfo"));
}

#endif // LEGACYLOGINFIXTURE_H
