#ifndef LOGMASK_H
#define LOGMASK_H

#include <QJsonObject>
#include <QString>
#include <QUrl>

// Masks secrets (tokens, cookies, passwords, phone numbers, codes) before a record or a reply
// is written to the debug log.
class LogMask
{
public:
    static const QString Mask;

    // Whether a field of this name carries a secret.
    static bool isSecretKey(const QString &key);
    static QJsonObject maskObject(const QJsonObject &object);
    static QString maskJson(const QJsonObject &object);
    // JSON text is masked field by field; other text has its key=value and "key":"value"
    // pairs of secret names masked.
    static QString maskText(const QString &text);
    // The URL with the secret values of its query (bizParams JSON included) masked.
    static QString maskUrl(const QUrl &url);
};

#endif // LOGMASK_H
