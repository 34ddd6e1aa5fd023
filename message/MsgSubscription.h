#ifndef MSGSUBSCRIPTION_H
#define MSGSUBSCRIPTION_H

#include <QJsonValue>
#include <QObject>
#include <QString>
#include <QUrl>

// The message subscriptions and their remind modes.
class MsgSubscription : public QObject
{
    Q_OBJECT
public:
public slots:
    void msgSubProc(QUrl cur_url, QString jv_body, QJsonValue jv_header);

public:
    explicit MsgSubscription(QObject *parent = nullptr);
};

#endif // MSGSUBSCRIPTION_H
