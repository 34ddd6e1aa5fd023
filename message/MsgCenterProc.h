#ifndef MSGCENTERPROC_H
#define MSGCENTERPROC_H

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QMap>
#include <QNetworkRequest>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVector>

#include "net/KeyedAnswer.h"

class NetWorkProc;

// One message category as the message center lists it.
struct MsgNameType
{
    QString type_name;
    QJsonObject type_data;
};

// One cached page of one category: 0 router page, 1 pop-message page.
struct msgCenterStr
{
    int list_type = 0;
    QJsonArray msg_list;
    QJsonValue page_data;
};

enum { no_data = 0, has_data = 1 };

// The message-center data: categories with their unread counts, the total, cached pages of
// messages and announcements, detail links and read reports.
class MsgCenterProc : public QObject
{
    Q_OBJECT
public:
    static MsgCenterProc *getInstance();

    int getCategory(QVector<MsgNameType> &categories);
    int getCategory(QStringList &codes);
    QString getAllSecName();
    void calcUnreadNum();
    void resetUnreadNum() { unread_total = invalid_num; }
    double unreadTotal() const { return unread_total; }

    int getMsgList(QJsonArray &out, QString sec_name, int page, int &list_type);
    int getMsgDetail(QString title, QString url);
    // The announcement read report's address (ids encoded, joined with ", ").
    static QString anounceReadUrl(const QString &root, const QStringList &ids);

    QMap<QString, double> push_unread_map;

signals:
    void msgNumResult(int query_flag, int msg_type, qlonglong msg_data = 0);
    // The count query of queryMsgNum ended without its answer (a failure, the time limit, or
    // an answer of the wrong shape); timedOut when the time limit ended it.
    void msgNumFailed(bool timedOut);
    void
    signalUpdateUnreadNum(int query_flag, int msg_type, qlonglong unread_num, bool is_push = false);
    void
    msgsCenList(int query_flag, QString second_page = QString(), int page = 0, int page_count = 0);
    // The page query of queryMsgList ended without a page: a failure, the request layer's time
    // limit, or an answer of the wrong shape.
    void msgsCenListFailed(QString second_page, int page);
    void msgUpdateState(int query_flag);
    // The answer to an all-read report (updateMsgState with 0): true once the server took both
    // the announcements' and the categories' report.
    void msgAllReadResult(bool ok);
    void addpage(QString title, QString url);
    void HttpGet(QNetworkRequest request);

public slots:
    void queryMsgNum();
    void msgCenterProc(QString req_type, QUrl cur_url, QJsonValue jv_body, QJsonValue jv_header);
    void msgCenterListProc(QString req_type, QUrl cur_url, QString data);
    void newMsgCenterListProc(QString req_type, QUrl cur_url, QJsonObject jv_body);
    void queryMsgList(QString sec_name = QStringLiteral("MF05F02"), int page_num = 1);
    void getAnouncement(int page_num);
    int exceptMsgList(QString sec_name, int page_no);
    int
    updateMsgState(int update_type, QString sec_msg_name = QString(), QString msg_id = QString());
    int updatePopMsgState(QString msg_TypeCode, QString msg_id);
    QString getSecName(QString msgTypeId);

private slots:
    void pushMsgProc(int op_code, int err_code, QJsonObject jv_body, int param);
    void updateAnounceState(QStringList msg_id_list);
    void anounceStateProc(QUrl cur_url, QString req_type, QJsonValue &jv_body);

private:
    explicit MsgCenterProc(QObject *parent = nullptr);
    void initData();
    void queryMsgTypeNum(int generation);
    void queryAnounceNum(int generation);
    void msgTypeNumProc(QUrl cur_url, QString req_type, QJsonValue &jv_body);
    void anounceNumProc(QUrl cur_url, QString req_type, QJsonValue &jv_body);
    void joinCounts();
    void onPopPage(const QString &name, int page, const KeyedAnswer::Reply &reply);
    void onAnnouncementPage(const QString &name, int page, const KeyedAnswer::Reply &reply);
    void annouceProc(QUrl cur_url, QString req_type, QJsonValue &jv_body);
    void sendGet(const QString &url);
    // A read mark changes the server's state: never sent again by the HTTP layer.
    void sendReadMark(const QString &url);
    static QString messageUpdateUrl(QJsonObject request);
    void sendMessageUpdate(QJsonObject request);
    void reportAllRead();
    void onCountReply(int generation, bool typeCounts, const QByteArray &data, const QUrl &url);
    void onCountFailed(int generation, bool timedOut);

    double unread_total = -1;
    int msg_query_mode = 1;
    const int invalid_num = -1;
    QString anounce_name;
    NetWorkProc *net_proc = nullptr;
    QString anounce_type_name;
    QJsonObject anounce_type;
    QHash<QString, QJsonObject> type_map;
    QVector<MsgNameType> type_list;
    QHash<QString, QMap<int, msgCenterStr>> msg_page_cache;

    // Count replies belong to the query of their generation; both halves make the total.
    int m_generation = 0;
    bool m_typeIn = false;
    bool m_anounceIn = false;
    bool m_typesRequested = false;
    qlonglong m_typeSum = 0;
    qlonglong m_anounceCount = 0;
    // Only the latest all-read report answers.
    int m_readAllGeneration = 0;

    static MsgCenterProc *msg_center_proc;
};

#endif // MSGCENTERPROC_H
