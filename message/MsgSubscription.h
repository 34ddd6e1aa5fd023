#ifndef MSGSUBSCRIPTION_H
#define MSGSUBSCRIPTION_H

#include <QByteArray>
#include <QJsonArray>
#include <QJsonValue>
#include <QMap>
#include <QNetworkRequest>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "net/KeyedAnswer.h"

// The server's message-subscription settings: the two levels of message types, which
// second-level types the shop receives and the remind mode of each first-level type. Keeps the
// last answers; its only user is the subscription settings window.
class MsgSubscription : public QObject
{
    Q_OBJECT
public:
    static constexpr int RemindModesRead = 3;

    static MsgSubscription *instance();

    void getMsgTypeSub(QJsonArray &out) const;
    void getMsgListSub(const QString &key, QJsonArray &out) const;
    void queryRemindMode();
    // The key of the sent change, empty when it could not be sent; changeAnswered tells its end.
    QString setRemindMode(const QJsonArray &modes);
    void getRemindModeJson(QJsonArray &out) const;
    void setBaseUrl();

    // The remind-mode change's address for the array (the compact JSON, percent-encoded).
    static QString remindModeSetPath(const QJsonArray &modes);
    // Sends the change of the second-level types ids to flags once; its key, empty when
    // nothing was sent (ids and flags do not match). changeAnswered tells its end.
    QString changeMsgTypes(const QStringList &ids, const QStringList &flags);

signals:
    void msgSubResult(int queryflag, int msg_type, QString msg_data = QString());
    void MsgRemindModeResult();
    // The end of a change, by the key its sender returned: ok only when the server accepted
    // it; unknown when no answer came (the time limit, or a connection that ended after it
    // went out), so that the server may have applied it.
    void changeAnswered(QString request, bool ok, bool unknown);
    // A read got no usable answer (the network, the time limit, an error of the server): msg_type
    // 0 the first-level types, 1 the second-level types of msg_data, RemindModesRead the remind
    // modes. What was stored before stays.
    void readFailed(int msg_type, QString msg_data);
    void HttpGet(QNetworkRequest request);
    void HttpPost(QNetworkRequest request, QByteArray byte_array);

public slots:
    // 0 first-level query (data[0] as a number), 1 second-level query of data[0],
    // 2 change of the ids in data to the flags in data2.
    void msgTypeSubReq(int req_type, QStringList data, QStringList data2 = QStringList());
    void msgSubProc(QUrl cur_url, QString jv_body, QJsonValue jv_header);

private:
    explicit MsgSubscription(QObject *parent = nullptr);
    void initData();
    void queryMsgTypeSub(int type);
    void queryMsgTypeSet(QString typeId);
    void queryMsgTypeSubProc(const QJsonObject &object);
    void queryMsgTypeSetProc(const QString &key, const QJsonObject &object);
    void setMsgTypeSubProc(const QJsonObject &object);
    void readTypes(const QString &url, int kind, const QString &typeId);
    QString msgTypeSetUrl(const QStringList &ids, const QStringList &flags) const;
    void answerChange(const KeyedAnswer::Reply &reply, bool accepted);
    void remindModeProc(const QUrl &cur_url, const QByteArray &data);

    QJsonArray m_msgTypeSub;
    QMap<QString, QJsonArray> m_msgListSub;
    QString m_baseUrl;
    QJsonArray m_remindModes;
};

#endif // MSGSUBSCRIPTION_H
