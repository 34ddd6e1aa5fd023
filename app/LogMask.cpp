#include "LogMask.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrlQuery>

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

    // "key":"value" and key=value pairs whose name looks secret.
    static const QRegularExpression pairs(
        QStringLiteral("(\"?)([A-Za-z0-9_]+)(\"?\\s*[:=]\\s*\"?)([^\"&;,\\s}]*)"));
    QString masked;
    int last = 0;
    QRegularExpressionMatchIterator it = pairs.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        if (!isSecretKey(match.captured(2)) || match.captured(4).isEmpty())
            continue;
        masked += text.midRef(last, match.capturedStart(4) - last);
        masked += Mask;
        last = match.capturedEnd(4);
    }
    masked += text.midRef(last);
    return masked;
}

QString LogMask::maskUrl(const QUrl &url)
{
    if (!url.hasQuery())
        return url.toString();
    // A sign-in's answer comes back as code, state and userid: too common as parts of other
    // names to count as secret words, so only these exact names are masked.
    QUrlQuery query(url);
    const QList<QPair<QString, QString>> items = query.queryItems(QUrl::FullyDecoded);
    QStringList parts;
    for (const auto &item : items) {
        const QString name = item.first.toLower();
        const bool signIn = name == QLatin1String("code") || name == QLatin1String("state")
            || name == QLatin1String("userid");
        parts << item.first + QLatin1Char('=') + (signIn ? Mask : item.second);
    }
    return url.toString(QUrl::RemoveQuery | QUrl::RemoveFragment) + QLatin1Char('?')
        + maskText(parts.join(QLatin1Char('&')));
}
