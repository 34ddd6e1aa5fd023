/*
 * Builds replies as plain values. Ready-made answers start from raw(), while the scripted kinds
 * set flags such as drop, usual and hold on a reply or add them to one. Nothing here sends, waits
 * or closes a connection; the flags only tell the server what to do. The router and contract
 * helpers wrap their data in JSON envelopes and pass through json(), so their errors also carry
 * status 200. The with... methods then change a finished reply in place and can be chained.
 */
#include "FakeReply.h"

#include <QJsonDocument>

const char *const FakeReply::jsonType = "application/json;charset=UTF-8";
// Built at program start, unlike the plain pointer above, so constructors of static objects in
// other source files must not rely on it.
const QString FakeReply::noResultCode = QStringLiteral("biz.handler.data-get:no-result");

FakeReply FakeReply::json(const QJsonObject &object, int status)
{
    return raw(QJsonDocument(object).toJson(QJsonDocument::Compact), jsonType, status);
}

FakeReply FakeReply::raw(const QByteArray &body, const QByteArray &contentType, int status)
{
    FakeReply reply;
    reply.status = status;
    reply.body = body;
    reply.contentType = contentType;
    return reply;
}

FakeReply FakeReply::httpStatus(int status, const QByteArray &body)
{
    // Without a body the content type stays empty too: httpStatus(404) carries neither,
    // httpStatus(500, "x") is sent as plain text.
    return raw(
        body, body.isEmpty() ? QByteArray() : QByteArray("text/plain;charset=UTF-8"), status);
}

FakeReply FakeReply::redirect(const QString &location, int status)
{
    FakeReply reply = httpStatus(status);
    reply.headers.append({"Location", location.toUtf8()});
    return reply;
}

FakeReply FakeReply::malformed()
{
    // Three objects are still open after the last comma, so parsing fails at the end of the text.
    // The status stays 200: a client notices only by parsing.
    return raw("{\"vm_responseContent\":{\"vm_body\":{\"returnFlag\":\"Y\",", jsonType);
}

FakeReply FakeReply::dropped()
{
    FakeReply reply;
    reply.drop = true;
    return reply;
}

FakeReply FakeReply::asUsual()
{
    FakeReply reply;
    reply.usual = true;
    return reply;
}

FakeReply FakeReply::appliedThenDropped()
{
    FakeReply reply = asUsual();
    reply.drop = true;
    return reply;
}

FakeReply FakeReply::appliedAfter(int ms)
{
    // appliedLate is what sets this apart from asUsual().withDelay(ms), which leaves the flag
    // false.
    FakeReply reply = asUsual();
    reply.appliedLate = true;
    reply.delayMs = ms;
    return reply;
}

FakeReply FakeReply::held()
{
    FakeReply reply = asUsual();
    reply.hold = true;
    return reply;
}

FakeReply FakeReply::heldStatus(int status, const QByteArray &body)
{
    // usual stays false, unlike in held(), so the reply keeps this status and body.
    FakeReply reply = httpStatus(status, body);
    reply.hold = true;
    return reply;
}

FakeReply FakeReply::endlessBody(const QByteArray &piece, const QByteArray &contentType)
{
    FakeReply reply = raw(piece, contentType);
    reply.chunked = true;
    reply.endless = true;
    return reply;
}

FakeReply FakeReply::loginPage()
{
    // Long enough for both expiry checks of the program (over 1024 characters and 2048 bytes).
    QByteArray page = "<!doctype html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n"
                      "<title>商家登录</title>\n<style>\n";
    // The rows alone pass both limits: 10 rows of 69 bytes and 38 of 70 make 3350, all ASCII, so
    // characters and bytes count the same.
    for (int i = 0; i < 48; ++i)
        page += ".login-row-" + QByteArray::number(i)
            + "{margin:0 auto;padding:4px 0;color:#333;font-size:12px;}\n";
    page += "</style>\n</head>\n<body>\n<form class=\"login-form\" method=\"post\" "
            "action=\"/zorpweb/zorpPClogin.action\">\n"
            "<input name=\"username\" placeholder=\"用户名\">\n"
            "<input name=\"password\" type=\"password\" placeholder=\"密码\">\n"
            "<button type=\"submit\">登录</button>\n</form>\n</body>\n</html>\n";
    return raw(page, "text/html;charset=UTF-8");
}

FakeReply
FakeReply::routerResult(const QString &member, const QJsonValue &data, const QJsonObject &head)
{
    // An empty head is left out altogether, so a client finds no "vm_head" key rather than an
    // empty object.
    QJsonObject content {{QStringLiteral("vm_body"), QJsonObject {{member, data}}}};
    if (!head.isEmpty())
        content.insert(QStringLiteral("vm_head"), head);
    return json(QJsonObject {{QStringLiteral("vm_responseContent"), content}});
}

FakeReply FakeReply::routerError(const QString &code, const QString &message)
{
    const QJsonObject error {{QStringLiteral("error_code"), code},
                             {QStringLiteral("error_msg"), message}};
    return json(QJsonObject {
        {QStringLiteral("vm_responseContent"), QJsonObject {{QStringLiteral("vm_error"), error}}}});
}

FakeReply FakeReply::routerNoResult()
{
    return routerError(noResultCode, QStringLiteral("查询结果为空"));
}

FakeReply FakeReply::contractOk(const QJsonObject &members)
{
    QJsonObject object = members;
    // Inserted after the copy, so a "returnFlag" among the members is overwritten.
    object.insert(QStringLiteral("returnFlag"), QStringLiteral("Y"));
    return json(object);
}

FakeReply FakeReply::contractError(const QString &code, const QString &message)
{
    return json(QJsonObject {{QStringLiteral("returnFlag"), QStringLiteral("N")},
                             {QStringLiteral("errorCode"), code},
                             {QStringLiteral("errorMsg"), message}});
}

FakeReply &FakeReply::withHeader(const QByteArray &name, const QByteArray &value)
{
    // Appends without replacing an entry of the same name; several Set-Cookie headers depend on
    // that.
    headers.append({name, value});
    return *this;
}

FakeReply &FakeReply::withCookie(const QNetworkCookie &cookie)
{
    QNetworkCookie hostOnly = cookie;
    hostOnly.setDomain(QString());
    // Without a path the client would derive one from the request: a cookie set by /a/b would go
    // back only below /a.
    if (hostOnly.path().isEmpty())
        hostOnly.setPath(QStringLiteral("/"));
    return withHeader("Set-Cookie", hostOnly.toRawForm(QNetworkCookie::Full));
}

FakeReply &FakeReply::withCookies(const QList<QNetworkCookie> &cookies)
{
    for (const QNetworkCookie &cookie : cookies)
        withCookie(cookie);
    return *this;
}

FakeReply &FakeReply::withDelay(int ms)
{
    // Replaces an earlier delay instead of adding to it. The returned reference is to this object,
    // so copy the result when chaining on a temporary.
    delayMs = ms;
    return *this;
}
