#ifndef POPMSGPROC_H
#define POPMSGPROC_H

#include <QJsonValue>
#include <QObject>
#include <QString>
#include <QUrl>

// The pop-up message query.
class PopMsgProc : public QObject
{
    Q_OBJECT
public:
public slots:
    void popMsgProc(QString req_type, QUrl cur_url, QJsonValue jv_body, QJsonValue jv_header);

public:
    explicit PopMsgProc(QObject *parent = nullptr);
};

#endif // POPMSGPROC_H
