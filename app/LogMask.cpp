#include "LogMask.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrlQuery>

#include <algorithm>
#include <iterator>

namespace {

const char *const kSecretParts[] = {"token",
                                    "tgc",
                                    "password",
                                    "passwd",
                                    "pwd",
                                    "phone",
                                    "mobile",
                                    "cookie",
                                    "secret",
                                    "ids_r_me",
                                    "authid",
                                    "verifycode",
                                    "sessionid",
                                    "ticket",
                                    "clientidvalkey",
                                    // what buyers and merchants typed: names, addresses, remarks
                                    "address",
                                    "mobnum",
                                    "customername",
                                    "receiver",
                                    "zipcode",
                                    "content",
                                    "memo",
                                    "remark"};

QJsonValue maskValue(const QString &key, const QJsonValue &value);

QJsonArray maskArray(const QJsonArray &array)
{
    QJsonArray masked;
    for (const QJsonValue &item : array)
        masked.append(maskValue(QString(), item));
    return masked;
}

QJsonValue maskValue(const QString &key, const QJsonValue &value)
{
    if (value.isObject())
        return LogMask::maskObject(value.toObject());
    if (value.isArray())
        return maskArray(value.toArray());
    if (!key.isEmpty() && LogMask::isSecretKey(key) && !value.isNull())
        return LogMask::Mask;
    return value;
}

} // namespace

const QString LogMask::Mask = QStringLiteral("***");

bool LogMask::isSecretKey(const QString &key)
{
    const QString lower = key.toLower();
    for (const char *part : kSecretParts) {
        if (lower.contains(QLatin1String(part)))
            return true;
    }
    return false;
}

QJsonObject LogMask::maskObject(const QJsonObject &object)
{
    QJsonObject masked;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it)
        masked.insert(it.key(), maskValue(it.key(), it.value()));
    return masked;
}

QString LogMask::maskJson(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(maskObject(object)).toJson(QJsonDocument::Compact));
}

QString LogMask::maskText(const QString &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error == QJsonParseError::NoError && document.isObject())
        return maskJson(document.object());
    if (error.error == QJsonParseError::NoError && document.isArray())
        return QString::fromUtf8(
            QJsonDocument(maskArray(document.array())).toJson(QJsonDocument::Compact));

    // "key":"value" and key=value pairs whose name looks secret. What a buyer typed may hold
    // blanks, tabs, line breaks and any punctuation: a quoted value is masked to its closing
    // quote, an unquoted one to the next pair of a query or the end of the text.
    static const QRegularExpression head(QStringLiteral("\"?([A-Za-z0-9_]+)\"?\\s*[:=]\\s*"));
    QString masked;
    int last = 0;
    int from = 0;
    while (from < text.size()) {
        const QRegularExpressionMatch match = head.match(text, from);
        if (!match.hasMatch())
            break;
        from = match.capturedEnd(0);
        if (!isSecretKey(match.captured(1)))
            continue;
        int start = match.capturedEnd(0);
        int end = start;
        if (start < text.size() && text.at(start) == QLatin1Char('"')) {
            ++start;
            end = start;
            while (end < text.size() && text.at(end) != QLatin1Char('"'))
                end += text.at(end) == QLatin1Char('\\') ? 2 : 1;
            end = qMin(end, int(text.size()));
        } else {
            end = text.indexOf(QLatin1Char('&'), start);
            if (end < 0)
                end = text.size();
        }
        if (end == start)
            continue;
        masked += text.midRef(last, start - last);
        masked += Mask;
        last = end;
        from = end;
    }
    masked += text.midRef(last);
    return masked;
}

namespace {
// Operations whose address carries a buyer's values (address, name, phone) as path segments.
const char *const kValuePaths[] = {"saveModifyInfo"};

// A segment that holds people's text rather than an operation or a code.
bool peoplesText(const QString &segment)
{
    for (const QChar c : segment) {
        if (c.unicode() > 0x7f || c.isSpace())
            return true;
    }
    return false;
}

QString maskedPath(const QUrl &url)
{
    QStringList segments = url.path(QUrl::FullyDecoded).split(QLatin1Char('/'));
    bool values = false;
    for (QString &segment : segments) {
        if (segment.isEmpty())
            continue;
        const bool operation
            = std::any_of(std::begin(kValuePaths),
                          std::end(kValuePaths),
                          [&segment](const char *name) { return segment == QLatin1String(name); });
        if (values || peoplesText(segment))
            segment = LogMask::Mask;
        values = values || operation;
    }
    return segments.join(QLatin1Char('/'));
}
} // namespace

QString LogMask::maskUrl(const QUrl &url)
{
    const QString origin = url.toString(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery
                                        | QUrl::RemoveFragment);
    const QString path = origin + maskedPath(url);
    if (!url.hasQuery())
        return path;
    // A sign-in's answer comes back as code, state and userid: too common as parts of other
    // names to count as secret words, so only these exact names are masked.
    QUrlQuery query(url);
    const QList<QPair<QString, QString>> items = query.queryItems(QUrl::FullyDecoded);
    QStringList parts;
    for (const auto &item : items) {
        const QString name = item.first.toLower();
        const bool signIn = name == QLatin1String("code") || name == QLatin1String("state")
            || name == QLatin1String("userid");
        // Each value is masked whole, whatever it holds; a JSON value field by field.
        const bool secret = signIn || (isSecretKey(item.first) && !item.second.isEmpty());
        parts << item.first + QLatin1Char('=') + (secret ? Mask : maskText(item.second));
    }
    return path + QLatin1Char('?') + parts.join(QLatin1Char('&'));
}
