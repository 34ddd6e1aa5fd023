#ifndef APPAUTH_H
#define APPAUTH_H

#include <QJsonValue>
#include <QObject>
#include <QString>
#include <QUrl>

// The authorisation of service-market apps.
class AppAuth : public QObject
{
    Q_OBJECT
public:
public slots:
    void authProc(QString req_type, QUrl cur_url, QJsonValue jv_body);

public:
    explicit AppAuth(QObject *parent = nullptr);
};

#endif // APPAUTH_H
