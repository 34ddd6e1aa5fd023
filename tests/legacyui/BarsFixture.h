#ifndef BARSFIXTURE_H
#define BARSFIXTURE_H

#include "LegacyLoginFixture.h"
#include "ShopData.h"
#include "app/CommonData.h"
#include "app/StorUsedHisData.h"
#include "homepage/UseHisAccess.h"
#include "net/NetWorkProc.h"

#include <QString>

// Makes the named account the current one, as a login leaves it: its data folder holds the
// floating bar's remembered visibility and its usage history.
inline void useBarsAccount(const QString &account,
                           const QString &userName = QString(),
                           const QString &roleType = QStringLiteral("01"),
                           const QString &supplierType = QStringLiteral("C"))
{
    userinfo_t info;
    info.accountName = account;
    info.userName = userName.isEmpty() ? account : userName;
    info.roleType = roleType;
    info.supplierType = supplierType;
    CommonData::getInstance()->setUserInfo(info);
}

// The account of these tests.
inline QString barsAccount()
{
    return QStringLiteral("barsshop");
}

// The usage-history stores open the folder of the account current at their first use and keep
// it: they are made here, for the one account of these tests, before any box exists.
// The shared HTTP client is made here too, on this thread: made first by a threaded call, it
// would live on that short-lived thread and never send again.
inline void barsTestStart()
{
    NetWorkProc::getInstance();
    useBarsAccount(barsAccount());
    StorUsedHisData::getInstance();
    UseHisAccess::getInstance();
}

#endif // BARSFIXTURE_H
