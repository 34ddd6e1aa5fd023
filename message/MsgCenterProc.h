#ifndef MSGCENTERPROC_H
#define MSGCENTERPROC_H

#include <QJsonValue>
#include <QObject>
#include <QString>
#include <QUrl>

// The message-center data: types, lists, announcements, unread counts.
class MsgCenterProc : public QObject
{
    Q_OBJECT
public:
public slots:
    void msgCenterProc(QString req_type, QUrl cur_url, QJsonValue jv_body, QJsonValue jv_header);
    void msgCenterListProc(QString req_type, QUrl cur_url, QString data);

public:
    explicit MsgCenterProc(QObject *parent = nullptr);
};

#endif // MSGCENTERPROC_H
