#ifndef TRANSACTIOAPI_H
#define TRANSACTIOAPI_H

#include "TransSettingsRecords.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QRecursiveMutex>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <atomic>

class DownloadTransAssitant;
class QTimer;
class transCodeNameConvert;

// The operations of the order API; 9 is not used.
enum TransApiType {
    order_list = 0,
    order_action = 1,
    express_company = 2,
    trans_areas = 3,
    trans_area = 4,
    save_modify_info = 5,
    delivery_goods = 6,
    logistic_info = 7,
    batch_query = 8,
    single_refund = 10,
    modify_trade_mem = 11,
    modify_delivery_goods = 12,
    modify_unpaid_freight = 13,
    query_address = 14,
};

// The one client of the order server. It lives on the logic thread; windows call queryInfo
// from the GUI thread and hear every result as dataReady (operation, error 0/1, reply).
// Runs (full download 0, order-code refresh 1, incremental update 2) announce their start and
// end with dataFinished (0 started, 1 finished, 2 failed or stopped).
class TransactioApi : public QObject
{
    Q_OBJECT
public:
    static TransactioApi *getInstance();

    void initBase();
    int queryInfo(int op, const QMap<QString, QString> &params);
    int getStoredData(int type, QJsonObject &out);
    int getStoredData(int type, QVariant &out);
    bool isDownloading() const { return downloadRunning; }
    void closeDownloadSwitch(const bool &on) { stopRequested = on; }
    // The switch as closeDownloadSwitch last left it.
    bool downloadSwitch() const { return stopRequested; }
    void deliverWindow(bool &value, const bool &read);

    // The parameter forms; the value form refuses a value holding its separator.
    static QString createSendDataWithKey(const QMap<QString, QString> &params);
    static bool createSendDataNoKey(const QMap<QString, QString> &params,
                                    const QStringList &keys,
                                    QString &out);
    static bool conditionCheck(const QMap<QString, QString> &params, const QStringList &keys);

    // The day sections of a span, added to the open sections; the number added.
    int createSections(QString start, QString end);
    QMap<QString, QString> openSections() const;
    transUpdateConf currentSetting() const;
    int autoUpdateInterval() const;
    bool autoUpdateActive() const;
    // What the timer's timeout does.
    void autoUpdateStep();

signals:
    void sendData(QString url);
    void postData(QString url, QByteArray data);
    void dataReady(int op_code, int err_code, QJsonObject obj, int param = 1);
    void dataReady(int op_code, int err_code, QJsonArray ja, int param = 1);
    void dataFinished(int status, int update_type = 0);
    void diliverData(QStringList orders);
    // An incremental update whose every section was stored.
    void runFinished(QString settingTime);

public slots:
    void transProc(QUrl cur_url, QString data);
    void netErrTans(QUrl cur_url, QString err_hint);
    void newSetings(transUpdateConf new_setting);
    void dataFinishedProc(int status, int update_type = 0, int data_num = 1);

private:
    explicit TransactioApi(QObject *parent = nullptr);
    void initTrans();

    int sendQueryWithParam(const QMap<QString, QString> &params,
                           const QString &path,
                           const QStringList &keys,
                           bool keyed,
                           int op);
    void sendQueryNoParam(const QString &path);

    int queryOrderList(const QMap<QString, QString> &params);
    int splitOrdersProc(const QMap<QString, QString> &params);
    int batchQuery(const QMap<QString, QString> &params);
    int queryOrderAction(const QMap<QString, QString> &params);
    int queryExpressCompany(const QMap<QString, QString> &params);
    int queryTransAreas(const QMap<QString, QString> &params);
    int queryTransArea(const QMap<QString, QString> &params);
    int saveModifyInfo(const QMap<QString, QString> &params);
    int deliveryGoods(const QMap<QString, QString> &params);
    int getLogisticInfo(const QMap<QString, QString> &params);
    int querySingleRefund(const QMap<QString, QString> &params);
    int modifyTradeMemInfo(const QMap<QString, QString> &params);
    int modifyDeliveryGoodsInfo(const QMap<QString, QString> &params);
    int modifyUnpaidFreight(const QMap<QString, QString> &params);
    int queryAddress(const QMap<QString, QString> &params);

    void commonProc(const QUrl &url, const QString &body);
    int orderListProc(const QUrl &url, const QString &data);
    int batchProc(const QUrl &url, const QString &data);
    int createOderListurl(const QString &url, const int &totalRecords);
    int createBatchUrl(QString url);
    void insertTimeInfo(QJsonObject &obj, QUrl url);
    // stampCode, when given, is written into the object as stampKey ("orderCode" unless
    // named): the request's own order or district, so that a receiver files the reply under
    // the request it was sent for.
    int objectReply(int op,
                    const QString &body,
                    bool byReturnFlag,
                    const QString &stampCode = QString(),
                    const QString &stampKey = QString());
    int expressCompanyProc(const QUrl &url, const QString &body);
    int transAreasProc(const QUrl &url, const QString &body);

    void endRun(int status, int updateType);
    void switchCheck(int updateType);
    void sendQueuedSections();
    void closeSection(const QString &start);
    void checkUpdateEnd();

    std::atomic<bool> downloadRunning {false};
    std::atomic<bool> stopRequested {false};
    transUpdateConf updateSetting;
    QString rootUrl;
    QString settingTime;
    QJsonObject expressReply;
    QJsonArray areaList;
    QMap<QString, QString> sections;
    QTimer *autoUpdateTimer = nullptr;
    transCodeNameConvert *codeNameConvert = nullptr;
    DownloadTransAssitant *downloadAssistant = nullptr;

    // Run state, touched from the GUI and the logic thread.
    mutable QRecursiveMutex m_state;
    mutable QMutex m_stored;
    int expectedReplies = 0;
    int finishedReplies = 0;
    bool refreshFailed = false;
    bool listRunning = false;
    bool refreshRunning = false;
    int listTotalPages = 0;
    QString listSettingTime;
    struct Update
    {
        bool active = false;
        bool failed = false;
        QString settingTime;
        QList<QPair<QString, QString>> queued;
        int inFlight = 0;
        QMap<QString, int> totalPages; // per section, fixed by its first page
    } m_update;
    int pagesPending = 0;

    static std::atomic<TransactioApi *> instance;
    static QMutex instance_mutex;
};

#endif // TRANSACTIOAPI_H
