/*
 * Builds the address of a router call from a method name and JSON parameters, and reads the error
 * part out of the answer's body. The parameters are wrapped, written compactly and
 * percent-encoded, and the base passes through ServerHosts::resolve() so that an override applies.
 * Each reading method parses the body afresh; nothing is kept between calls.
 */
#include "RouterEnvelope.h"

#include "ServerHosts.h"
#include "app/CommonData.h"

#include <QJsonDocument>
#include <QUrl>

const char RouterEnvelope::NoResultCode[] = "biz.handler.data-get:no-result";

namespace {

QJsonObject envelopeOf(const QByteArray &body)
{
    // Read up to the first zero byte, as the server's text ends there.
    const QByteArray text(body.constData());
    // Text that is no JSON object, or lacks this member, gives an empty object. hasError() is then
    // false, so a false there does not prove a well-formed answer.
    return QJsonDocument::fromJson(text)
        .object()
        .value(QLatin1String("vm_responseContent"))
        .toObject();
}

} // namespace

QByteArray RouterEnvelope::paramText(const QJsonObject &params)
{
    QJsonObject request;
    request.insert(QLatin1String("vm_request"), params);
    return QJsonDocument(request).toJson(QJsonDocument::Compact);
}

QByteArray RouterEnvelope::encodedParams(const QJsonObject &params)
{
    return QUrl::toPercentEncoding(QString::fromUtf8(paramText(params)));
}

QString
RouterEnvelope::methodUrl(const QString &method, const QJsonObject &params, bool underSiteRoot)
{
    CommonData *data = CommonData::getInstance();
    const QString base = underSiteRoot ? data->getBasepath(true) + QLatin1String("router/")
                                       : data->getBasepath(false);
    // The base must end in a slash, since the method name is appended as it is.
    return ServerHosts::resolve(QUrl(base)).toString() + method + QLatin1String("?bizParams=")
        + QString::fromLatin1(encodedParams(params));
}

bool RouterEnvelope::hasError(const QByteArray &body)
{
    return envelopeOf(body).contains(QLatin1String("vm_error"));
}

QString RouterEnvelope::getError(const QByteArray &body)
{
    const QJsonObject error = envelopeOf(body).value(QLatin1String("vm_error")).toObject();
    // A member that is not a string, such as a number, adds nothing; "E1" and "bad" give "E1bad".
    return error.value(QLatin1String("error_code")).toString()
        + error.value(QLatin1String("error_msg")).toString();
}

QString RouterEnvelope::errorCode(const QByteArray &body)
{
    return envelopeOf(body)
        .value(QLatin1String("vm_error"))
        .toObject()
        .value(QLatin1String("error_code"))
        .toString();
}

bool RouterEnvelope::isNoResult(const QByteArray &body)
{
    // hasError() is true for such a body as well, so a caller that treats it as an empty result
    // has to ask here too.
    return errorCode(body) == QLatin1String(NoResultCode);
}
