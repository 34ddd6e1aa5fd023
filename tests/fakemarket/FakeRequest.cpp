/*
 * Turns the raw head and body of a request into a record that tests and handlers can search.
 * fromHead() does the parsing once: it splits the target, decodes path and query, merges the
 * cookies and, for multipart bodies, splits the parts. The undecoded target, raw query and body
 * are kept beside the results. The lookups work on that record, and the JSON ones parse anew on
 * each call.
 */
#include "FakeRequest.h"

#include "MultipartParser.h"

#include <QJsonDocument>

namespace {
const QString kRouterBase = QStringLiteral("/zorpweb/router/");
const QString kShortRouterBase = QStringLiteral("/router/");

QString decodeComponent(const QByteArray &encoded)
{
    // Deliberately not QUrlQuery or httplib: both may turn "+" into a blank.
    return QString::fromUtf8(QByteArray::fromPercentEncoding(encoded));
}
} // namespace

QByteArray FakeRequest::header(const QByteArray &name) const
{
    // Names match without regard to case and the first match wins. An empty result may also mean a
    // header with an empty value; hasHeader() tells the two apart.
    for (const auto &h : headers) {
        if (qstricmp(h.first.constData(), name.constData()) == 0)
            return h.second;
    }
    return QByteArray();
}

bool FakeRequest::hasHeader(const QByteArray &name) const
{
    for (const auto &h : headers) {
        if (qstricmp(h.first.constData(), name.constData()) == 0)
            return true;
    }
    return false;
}

FakePart FakeRequest::part(const QString &name) const
{
    // Part names are compared exactly, and the first of several equal names is returned.
    for (const FakePart &p : parts) {
        if (p.name == name)
            return p;
    }
    return FakePart();
}

bool FakeRequest::hasPart(const QString &name) const
{
    for (const FakePart &p : parts) {
        if (p.name == name)
            return true;
    }
    return false;
}

QString FakeRequest::routerMethod() const
{
    // "/zorpweb/router/abc" gives "abc". A path that ends right after the base gives an empty
    // string, the same as a path outside the router.
    if (path.startsWith(kRouterBase))
        return path.mid(kRouterBase.size());
    if (path.startsWith(kShortRouterBase))
        return path.mid(kShortRouterBase.size());
    return QString();
}

QJsonObject FakeRequest::routerParams(bool *ok) const
{
    // Cleared first, so every early return below reports failure. An empty "vm_request" object
    // still sets it to true, which is how a caller tells it from a missing or broken one.
    if (ok)
        *ok = false;
    if (!hasQuery(QStringLiteral("bizParams")))
        return QJsonObject();
    QJsonParseError error;
    const QJsonDocument doc
        = QJsonDocument::fromJson(queryValue(QStringLiteral("bizParams")).toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return QJsonObject();
    const QJsonValue request = doc.object().value(QStringLiteral("vm_request"));
    if (!request.isObject())
        return QJsonObject();
    if (ok)
        *ok = true;
    return request.toObject();
}

QJsonObject FakeRequest::jsonBody() const
{
    // Invalid JSON and a top-level array both end up as an empty object, without an error.
    return QJsonDocument::fromJson(body).object();
}

FakeRequest FakeRequest::fromHead(const QByteArray &method,
                                  const QByteArray &target,
                                  const QList<QPair<QByteArray, QByteArray>> &headers,
                                  const QByteArray &body)
{
    FakeRequest request;
    request.method = method;
    request.target = target;
    request.headers = headers;
    request.body = body;
    request.receivedAt = QDateTime::currentDateTime();

    const int mark = target.indexOf('?');
    // Split before decoding, so an encoded question mark stays in the path: "/a%3Fb?c=1" gives
    // path "/a?b" and raw query "c=1".
    request.path = decodeComponent(mark < 0 ? target : target.left(mark));
    if (mark >= 0)
        request.rawQuery = target.mid(mark + 1);
    request.queryItems = decodeQuery(request.rawQuery);
    // The map keeps the first value of a repeated name, the list keeps them all: for "a=1&a=2"
    // query holds 1 and queryItems both pairs.
    for (const auto &item : qAsConst(request.queryItems)) {
        if (!request.query.contains(item.first))
            request.query.insert(item.first, item.second);
    }

    for (const auto &h : headers) {
        if (qstricmp(h.first.constData(), "Cookie") != 0)
            continue;
        // A request may carry several Cookie headers; on equal names the earlier header wins, as
        // within one header.
        const QMap<QString, QString> cookies = parseCookieHeader(h.second);
        for (auto it = cookies.cbegin(); it != cookies.cend(); ++it) {
            if (!request.cookies.contains(it.key()))
                request.cookies.insert(it.key(), it.value());
        }
    }

    const QByteArray contentType = request.header("Content-Type");
    // Only the check is lowercased. The parser gets the header unchanged because the boundary in
    // it is case-sensitive.
    if (contentType.trimmed().toLower().startsWith("multipart/form-data"))
        request.parts = MultipartParser::parse(contentType, body);
    return request;
}

QList<QPair<QString, QString>> FakeRequest::decodeQuery(const QByteArray &rawQuery)
{
    QList<QPair<QString, QString>> items;
    const QList<QByteArray> pieces = rawQuery.split('&');
    for (const QByteArray &piece : pieces) {
        // Covers an empty query, which splits into one empty piece, and doubled separators as in
        // "a=1&&b=2".
        if (piece.isEmpty())
            continue;
        // Only the first equals sign separates, and it is sought before decoding: "a=b=c" gives
        // "a" and "b=c", while "a%3Db=1" gives "a=b" and "1".
        const int equals = piece.indexOf('=');
        if (equals < 0) {
            items.append({decodeComponent(piece), QString()});
            continue;
        }
        items.append({decodeComponent(piece.left(equals)), decodeComponent(piece.mid(equals + 1))});
    }
    return items;
}

QMap<QString, QString> FakeRequest::parseCookieHeader(const QByteArray &value)
{
    QMap<QString, QString> cookies;
    const QList<QByteArray> pieces = value.split(';');
    for (const QByteArray &piece : pieces) {
        const QByteArray pair = piece.trimmed();
        const int equals = pair.indexOf('=');
        // Skips pieces without an equals sign and those with nothing before it, such as "=x".
        if (equals <= 0)
            continue;
        const QString name = QString::fromUtf8(pair.left(equals).trimmed());
        if (cookies.contains(name))
            continue; // the most specific cookie comes first
        // Values are not percent-decoded and keep any quotes; only the blanks around them go.
        cookies.insert(name, QString::fromUtf8(pair.mid(equals + 1).trimmed()));
    }
    return cookies;
}
