#ifndef ROUTERENVELOPE_H
#define ROUTERENVELOPE_H

#include <QByteArray>
#include <QJsonObject>
#include <QString>

// The merchant platform's router call: base + method + "?bizParams=" + {"vm_request":{...}},
// answered by {"vm_responseContent":{"vm_head", "vm_body", "vm_error"}}.
class RouterEnvelope
{
public:
    // The error code of a query that found nothing; delivered like an empty result.
    static const char NoResultCode[];

    // The compact parameter text {"vm_request":{...}}, keys in ascending order.
    static QByteArray paramText(const QJsonObject &params = QJsonObject());
    // The parameter text percent-encoded for the query, so "&", "#" and "+" survive.
    static QByteArray encodedParams(const QJsonObject &params = QJsonObject());
    // The whole call under the router base, or under the site root + "router/".
    static QString methodUrl(const QString &method,
                             const QJsonObject &params = QJsonObject(),
                             bool underSiteRoot = false);

    // True when "vm_responseContent" holds "vm_error" of any type, null included.
    static bool hasError(const QByteArray &body);
    // error_code directly followed by error_msg; a missing member adds nothing.
    static QString getError(const QByteArray &body);
    static QString errorCode(const QByteArray &body);
    static bool isNoResult(const QByteArray &body);
};

#endif // ROUTERENVELOPE_H
