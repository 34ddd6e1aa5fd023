#ifndef DATADISTRIBUTE_H
#define DATADISTRIBUTE_H

#include "NetFailure.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <atomic>

class DataMatch;
class QNetworkReply;

// Hands every reply to the part that asked for it: keyed replies to their relay, the rest by
// body members and URL path to the typed signals. Lives on the GUI thread, where the HTTP
// client calls it directly; its entry points report a call from any other thread.
class DataDistribute : public QObject
{
    Q_OBJECT
public:
    static DataDistribute *getInstance();

    // The key of a reply: the decimal text of the address of the request's first reply, which
    // is what CommonMethod::sendReq handed the requester (a redirect keeps its first key).
    static QString replyKey(QNetworkReply *reply);
    // Lets the reply of a followed redirect answer under the key of the one it replaces.
    static void carryKey(QNetworkReply *from, QNetworkReply *to);

    bool sendBlockData(QUrl url, QByteArray data);
    void logStateCheck(const QString &text, QNetworkReply *reply);

    // 0 when registered (or already registered for the same relay); -1 when the key belongs to
    // another relay, which stays registered.
    int addNewMatch(const QString &key, DataMatch *match);
    int removeOldMatch(const QString &key);
    bool hasMatch(const QString &key) const;

public slots:
    int dataProc(QNetworkReply *reply);
    // The failure of rep with the words its requester shows; its kind is read from the reply.
    void sendNetError(QNetworkReply *rep, QString err_hint);
    void recordBlockUrl(QUrl url);

signals:
    void updateVersionInfo(QJsonValue value);
    void msgCenterProc(QString req_type, QUrl cur_url, QJsonValue jv_body, QJsonValue jv_header);
    void msgCenterListProc(QString req_type, QUrl cur_url, QString data);
    void msgSubProc(QUrl cur_url, QString jv_body, QJsonValue jv_header = QJsonValue());
    void authProc(QString req_type, QUrl cur_url, QJsonValue jv_body);
    void popMsgProc(QString req_type, QUrl cur_url, QJsonValue jv_body, QJsonValue jv_header);
    void logDataProc(QUrl cur_url, QString data);
    void commodityProc(QUrl cur_url, QString data);
    void transProc(QUrl cur_url, QString data);
    void pushProc(QUrl cur_url, QString data);
    void netErrWithUrl(QUrl cur_url, QString err_hint, NetFailure::Kind failure);
    void connectErr(int err_code);
    void dataBlock(QUrl cur_url, QByteArray data);
    void logState(int new_st);
    void connectresult(int httpstatus);
    void opMireloCmd(int type, QString msg);

private:
    DataDistribute();
    bool onOwnThread(const char *where) const;
    // Delivers to the relay of the key and releases the key; false when none is registered.
    bool deliverToMatch(const QString &key, QNetworkReply *reply, const QByteArray &data);
    void routeReply(const QJsonObject &object,
                    const QJsonObject &body,
                    const QString &text,
                    const QUrl &url);
    void routeEmptyResult(const QJsonObject &envelope,
                          const QJsonObject &error,
                          const QString &text,
                          const QUrl &url);

    static std::atomic<DataDistribute *> data_distribution;
    static QMutex acc_mutex;

    QMap<QUrl, QByteArray> m_blockUrls;
    QMap<QString, QPointer<DataMatch>> m_matches;
};

#endif // DATADISTRIBUTE_H
