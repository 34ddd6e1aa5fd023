#include "AppAuthRoutes.h"

#include "FakeMarket.h"
#include "MarketRoutes.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>
#include <QVector>

#include <algorithm>
#include <memory>

const QString AppAuthRoutes::childAccountPrefix
    = QStringLiteral("/zorpweb/contract/pcauth/queryChildAccount/");
const QString AppAuthRoutes::childAccountAuthPath
    = QStringLiteral("/zorpweb/contract/pcauth/childAccountAuth");
const QString AppAuthRoutes::controlPath = QStringLiteral("/fakecontrol/appauth");

namespace {
struct Account
{
    QString name;
    QString custCode;
    QString granted; // "1" or "0"
};

struct Grants
{
    QMutex mutex;
    int accountsPerOrder = 4;
    QHash<QString, QVector<Account>> orders;

    QVector<Account> &of(const QString &orderId)
    {
        auto it = orders.find(orderId);
        if (it != orders.end())
            return it.value();
        QVector<Account> accounts;
        for (int i = 1; i <= accountsPerOrder; ++i)
            accounts.append({QStringLiteral("店员%1").arg(i, 2, 10, QLatin1Char('0')),
                             QStringLiteral("SUB%1").arg(i, 4, 10, QLatin1Char('0')),
                             i == 1 ? QStringLiteral("1") : QStringLiteral("0")});
        return orders.insert(orderId, accounts).value();
    }
};

bool digitsOnly(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (!c.isDigit())
            return false;
    }
    return true;
}
} // namespace

AppAuthRoutes::AppAuthRoutes(FakeMarket &market)
    : m_market(market)
{ }

void AppAuthRoutes::confirmGranted(FakeMarket &market)
{
    market.clearScriptedReplies(MarketRoutes::authConfirmPath);
}

void AppAuthRoutes::confirmRefused(FakeMarket &market, const QString &message)
{
    market.setAlwaysReply(
        MarketRoutes::authConfirmPath,
        FakeReply::json({{QStringLiteral("result"), QStringLiteral("N")},
                         {QStringLiteral("errorCode"), QStringLiteral("E_REFUSED")},
                         {QStringLiteral("errorMsg"), message}}));
}

void AppAuthRoutes::confirmSilent(FakeMarket &market)
{
    // Qt sends a request again when the connection closes before any answer: drop them all.
    market.setAlwaysReply(MarketRoutes::authConfirmPath, FakeReply::dropped());
}

void AppAuthRoutes::install()
{
    auto grants = std::make_shared<Grants>();
    FakeMarket &market = m_market;

    market.setPrefixHandler("GET", childAccountPrefix, [grants](const FakeRequest &request) {
        const QString orderId = request.path.mid(childAccountPrefix.size());
        if (!digitsOnly(orderId))
            return FakeReply::contractError(QStringLiteral("E_ORDER"),
                                            QStringLiteral("订单号无效"));
        QMutexLocker lock(&grants->mutex);
        QJsonArray list;
        for (const Account &account : grants->of(orderId))
            list.append(QJsonObject {{QStringLiteral("authorizeAccount"), account.name},
                                     {QStringLiteral("authorizeCustCode"), account.custCode},
                                     {QStringLiteral("isAuthorize"), account.granted}});
        return FakeReply::contractOk({{QStringLiteral("authList"), list}});
    });

    market.setHandler("POST", childAccountAuthPath, [grants](const FakeRequest &request) {
        const QJsonObject parameter
            = request.jsonBody().value(QStringLiteral("parameter")).toObject();
        const QString orderId = parameter.value(QStringLiteral("orderId")).toString();
        const QJsonArray changes = parameter.value(QStringLiteral("authList")).toArray();
        if (!digitsOnly(orderId) || changes.isEmpty())
            return FakeReply::contractError(QStringLiteral("E_PARAM"),
                                            QStringLiteral("参数不完整"));
        QMutexLocker lock(&grants->mutex);
        QVector<Account> &accounts = grants->of(orderId);
        for (const QJsonValue &value : changes) {
            const QJsonObject change = value.toObject();
            const QString state = change.value(QStringLiteral("isAuthorize")).toString();
            if (state != QLatin1String("1") && state != QLatin1String("0"))
                return FakeReply::contractError(QStringLiteral("E_PARAM"),
                                                QStringLiteral("授权状态无效"));
            const QString custCode = change.value(QStringLiteral("authorizeCustCode")).toString();
            auto found = std::find_if(accounts.begin(), accounts.end(), [&](const Account &a) {
                return a.custCode == custCode;
            });
            if (found == accounts.end())
                return FakeReply::contractError(QStringLiteral("E_ACCOUNT"),
                                                QStringLiteral("子账号不存在"));
        }
        for (const QJsonValue &value : changes) {
            const QJsonObject change = value.toObject();
            for (Account &account : accounts) {
                if (account.custCode
                    == change.value(QStringLiteral("authorizeCustCode")).toString())
                    account.granted = change.value(QStringLiteral("isAuthorize")).toString();
            }
        }
        return FakeReply::contractOk();
    });

    market.setHandler("GET", controlPath, [grants, &market](const FakeRequest &request) {
        const QString confirm = request.queryValue(QStringLiteral("confirm"));
        if (confirm == QLatin1String("granted"))
            confirmGranted(market);
        else if (confirm == QLatin1String("refused"))
            confirmRefused(market, QStringLiteral("商家未开通此应用的授权"));
        else if (confirm == QLatin1String("silent"))
            confirmSilent(market);
        else if (!confirm.isEmpty())
            return FakeReply::httpStatus(400, "confirm is granted, refused or silent\n");
        const QString accounts = request.queryValue(QStringLiteral("accounts"));
        if (!accounts.isEmpty()) {
            bool ok = false;
            const int count = accounts.toInt(&ok);
            if (!ok || count < 0 || count > 200)
                return FakeReply::httpStatus(400, "accounts is 0 to 200\n");
            QMutexLocker lock(&grants->mutex);
            grants->accountsPerOrder = count;
        }
        return FakeReply::raw("ok\n", "text/plain");
    });
}
