#ifndef FAKEREQUEST_H
#define FAKEREQUEST_H

#include "FakePart.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QPair>
#include <QString>

// One request as the fake marketplace received it. The query is decoded from the raw
// target, so "+" stays "+" and only percent escapes are decoded.
class FakeRequest
{
public:
    QByteArray method;
    QByteArray target; // the request target exactly as sent
    QString path; // percent-decoded
    QByteArray rawQuery; // after the first "?", as sent
    QList<QPair<QString, QString>> queryItems;
    QMap<QString, QString> query; // first value of every key
    QList<QPair<QByteArray, QByteArray>> headers; // in name order: httplib sorts them
    QMap<QString, QString> cookies;
    QByteArray body;
    QList<FakePart> parts; // of a multipart/form-data body
    bool webSocketUpgrade = false;
    QDateTime receivedAt;

    bool isValid() const { return !method.isEmpty(); }

    QByteArray header(const QByteArray &name) const; // case-insensitive, first one
    bool hasHeader(const QByteArray &name) const;
    QString queryValue(const QString &key) const { return query.value(key); }
    bool hasQuery(const QString &key) const { return query.contains(key); }
    QString cookie(const QString &name) const { return cookies.value(name); }
    FakePart part(const QString &name) const; // first part of that name, or an empty one
    bool hasPart(const QString &name) const;

    // Router calls: the method name after "router/" and the "vm_request" object of bizParams.
    QString routerMethod() const;
    QJsonObject routerParams(bool *ok = nullptr) const;
    QJsonObject jsonBody() const;

    static FakeRequest fromHead(const QByteArray &method,
                                const QByteArray &target,
                                const QList<QPair<QByteArray, QByteArray>> &headers,
                                const QByteArray &body);
    static QList<QPair<QString, QString>> decodeQuery(const QByteArray &rawQuery);
    static QMap<QString, QString> parseCookieHeader(const QByteArray &value);
};

Q_DECLARE_METATYPE(FakeRequest)

#endif // FAKEREQUEST_H
