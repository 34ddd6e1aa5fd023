#include "GetUserInfo.h"

#include "net/NetWorkProc.h"
#include "net/ServerHosts.h"

#include <QtMath>

GetUserInfo::GetUserInfo(QObject *parent)
    : QObject(parent)
{
    initData();
}

void GetUserInfo::initData()
{
    // The profile request carries the login cookies, so it goes over https like every
    // built-in address.
    info_url = ServerHosts::productionOrigin(ServerHosts::MerchantPlatform)
        + QStringLiteral("/zorpweb/contract/account/info");
    net_proc = NetWorkProc::getInstance();
    NetWorkProc *net = net_proc;
    connect(this, &GetUserInfo::HttpGet, net, [net](const QNetworkRequest &request) {
        net->HttpGet(request);
    });
}

void GetUserInfo::queryUserInfo(int attempt)
{
    getUserInfoReq(attempt);
}

void GetUserInfo::getUserInfoReq(int attempt)
{
    QNetworkRequest request;
    net_proc->InitHttpRequest(request, QUrl(info_url));
    if (attempt != 0)
        request.setAttribute(AttemptAttribute, attempt);
    emit HttpGet(request);
}

void GetUserInfo::getUserInfoRes()
{
    getUserInfoReq();
}

QString GetUserInfo::anyText(const QJsonValue &value)
{
    if (value.isDouble()) {
        const double number = value.toDouble();
        // Account numbers are integers longer than the shortest double form keeps exact.
        if (number == qFloor(number) && qAbs(number) < 9007199254740992.0)
            return QString::number(static_cast<qint64>(number));
        return QString::number(number, 'g', 17);
    }
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return value.toString();
}

bool GetUserInfo::hasError(const QJsonObject &reply)
{
    const auto present = [&reply](const char *key) {
        const QJsonValue value = reply.value(QLatin1String(key));
        return !value.isUndefined() && !value.isNull();
    };
    return present("error_code") || present("error_msg");
}

void GetUserInfo::setUserInfo(userinfo_t &record, QJsonObject &reply)
{
    if (reply.isEmpty() || hasError(reply))
        return;
    const auto text = [&reply](const char *key) {
        return reply.value(QLatin1String(key)).toString();
    };
    const auto any = [&reply](const char *key) {
        return anyText(reply.value(QLatin1String(key)));
    };
    record.supplierType = any("supplierType");
    record.shopName = text("shopName");
    record.userName = text("userName");
    record.accountName = text("accountName");
    record.custNum = any("custNum");
    record.roleType = any("roleType");
    record.userType = any("userType");
    record.kvrCoCode = any("kvrCoCode");
}
