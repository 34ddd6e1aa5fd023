/*
 * Brings the program to a logged-in LP merchant by driving its login processor against the fake
 * marketplace. The stored user is looked at first, and a login runs only if it is not the expected
 * one; afterwards the same look decides the result, since a finished login alone does not prove
 * the merchant type.
 */
#include "LpLoginFixture.h"

#include "ApiServerFixture.h"
#include "app/CommonData.h"
#include "login/LogDataProc.h"
#include "login/LoginHint.h"
#include "net/NetWorkProc.h"
#include "tests/support/TestSupport.h"

#include <QSignalSpy>
#include <QWidget>

namespace LpLoginFixture {

namespace {

bool holdsLpAccount()
{
    const userinfo_t user = CommonData::getInstance()->getUserInfo();
    return user.userName == ApiServerFixture::get().market.lpAccount()
        && user.supplierType == QLatin1String("LP");
}

bool logIn(const QString &account, const QString &password)
{
    QWidget window;
    // The processor is a child of the local window and is destroyed with it, so it serves one
    // login.
    auto *proc = new LogDataProc(&window);
    QSignalSpy hints(proc, &LogDataProc::msgHint);
    NetWorkProc::getInstance()->setLogFlag(false);
    proc->getPublickey();
    // The login request is sent only once the public key has arrived.
    if (!TestSupport::waitUntil([proc] { return !proc->publicKey().isEmpty(); }))
        return false;
    proc->uiRequest(1, {account, password, QString(), QStringLiteral("0"), QStringLiteral("0")});
    const bool ended = TestSupport::waitUntil(
        [&hints] {
            // The spy has collected hints since before the request, so a completion that came
            // early or among other hints is still found.
            for (const QVariantList &hint : hints) {
                if (hint.at(0).toInt() == HintLoginComplete)
                    return true;
            }
            return false;
        },
        20000);
    NetWorkProc::getInstance()->setLogFlag(true);
    return ended;
}

} // namespace

bool logInAsLpMerchant()
{
    ApiServerFixture &f = ApiServerFixture::get();
    if (holdsLpAccount())
        return true;
    if (!logIn(f.market.lpAccount(), f.market.lpPassword())) {
        qWarning("the LP merchant's login did not end");
        return false;
    }
    if (!holdsLpAccount()) {
        qWarning("the login answer did not make the account an LP merchant");
        return false;
    }
    return true;
}

} // namespace LpLoginFixture
