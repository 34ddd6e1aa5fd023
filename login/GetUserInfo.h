#ifndef GETUSERINFO_H
#define GETUSERINFO_H

#include "app/CommonData.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QNetworkRequest>
#include <QObject>
#include <QString>

class NetWorkProc;

// The account's profile, asked for once the server has accepted the credentials of a login.
class GetUserInfo : public QObject
{
    Q_OBJECT
public:
    explicit GetUserInfo(QObject *parent = nullptr);

    void initData();
    // attempt: the login the profile is asked for, carried by the request so that its answer
    // can be told from the answer of an earlier login (0: untagged).
    void queryUserInfo(int attempt = 0);
    void getUserInfoReq(int attempt = 0);
    void getUserInfoRes();
    // The profile fields that may come as numbers as well as texts.
    void setUserInfo(userinfo_t &record, QJsonObject &reply);
    QString infoUrl() const { return info_url; }

    // The request attribute that carries the login attempt of a login request.
    static constexpr QNetworkRequest::Attribute AttemptAttribute
        = static_cast<QNetworkRequest::Attribute>(QNetworkRequest::User + 1);

    // A reply member as text; numbers and booleans give their text as well.
    static QString anyText(const QJsonValue &value);
    // Whether the reply carries a non-null "error_code" or "error_msg".
    static bool hasError(const QJsonObject &reply);

signals:
    void HttpGet(QNetworkRequest request);

private:
    QString info_url;
    NetWorkProc *net_proc = nullptr;
};

#endif // GETUSERINFO_H
