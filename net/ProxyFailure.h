#ifndef PROXYFAILURE_H
#define PROXYFAILURE_H

#include <QString>

class QNetworkReply;

// Tells a reply that failed at the proxy from one that failed at the server, so that the
// merchant reads that the proxy settings are at fault instead of a network hiccup. Qt names
// only some proxy faults as such: a refused proxy reads as ConnectionRefusedError (plain http)
// or UnknownNetworkError (a CONNECT tunnel), so those count when a proxy carried the request.
// A refused password is told by the proxy's asking for one (LimitedAccessManager sees it),
// whatever code Qt ends the reply with.
class ProxyFailure
{
public:
    // "代理服务器连接失败", "代理服务器拒绝了用户名或密码" or "代理服务器要求的认证方式不受支持"
    // (a way of asking for the password that cannot be answered); empty when the proxy was not
    // at fault.
    static QString reason(const QNetworkReply *reply);
    // The proxy refused the user name or password of this failed reply.
    static bool refused(const QNetworkReply *reply);
    // Where the merchant mends a proxy at fault: "请在“代理设置”中检查".
    static QString advice();
    // The request layer's failure text of such a reply: the reason and where to mend it.
    static QString text(const QNetworkReply *reply);
    // The reason of the last failed request, as long as no request has succeeded since.
    static QString lastReason();
    // Called by the request layer for every reply it ends.
    static void note(const QNetworkReply *reply);

private:
    ProxyFailure() = delete;
};

#endif // PROXYFAILURE_H
