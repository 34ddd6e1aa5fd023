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
#include <functional>
#include <utility>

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

// The one client of the order server. It lives on the logic thread. A window asks with call()
// and hears its own answer; the runs and the unkeyed requests of queryInfo are reported to
// every listener as dataReady (operation, error 0/1, reply), which the store writer reads.
// Runs (full download 0, order-code refresh 1, incremental update 2) announce their start and
// end with dataFinished (0 started, 1 finished, 2 failed or stopped).
class TransactioApi : public QObject
{
    Q_OBJECT
public:
    using ParamMap = QMap<QString, QString>;
    // What call() hands its requester: err_code 0 on success, and the reply object, a failure's
    // included so that its message can be shown. A failure without the server's verdict (no
    // "returnFlag", "error_code" or "errorMsg": a network failure, an empty or unreadable body)
    // carries its reason, fit to be shown, as "errorMsg". The area list (trans_areas) is an
    // array: its answer is an empty object, and the list is read with getStoredData.
    using Answer = std::function<void(int err_code, const QJsonObject &obj)>;
    // The err_code of a request that the time limit gave up on, or of a delivery or save whose
    // connection dropped after it went out: the server may still have applied it, so a send so
    // answered is unknown, not failed.
    static constexpr int NoAnswer = 2;

    static TransactioApi *getInstance();

    void initBase();
    int queryInfo(int op, const QMap<QString, QString> &params);
    // Sends op's request with a key: its answer (or failure) goes to onAnswer alone, once, on
    // the context's thread, and not at all once the context is gone; no dataReady is emitted
    // for it. What the API keeps of an answer (express companies, areas) it keeps as on the
    // unkeyed road. False, with nothing sent and no answer, when the parameters cannot make the
    // request or op is a run (order_list, batch_query), whose pages the store writer hears.
    bool call(TransApiType op, const ParamMap &params, QObject *context, Answer onAnswer);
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
    // No update asks for sections and every run's end has been announced.
    bool runsQuiet() const;
    // What the timer's timeout does.
    void autoUpdateStep();
    // The store writer found no room on the disk for a page of the current run; a new run
    // clears it. Safe from any thread.
    static void noteStoreFull();
    static bool storeWasFull();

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
    // The URL of a request that is not a run; empty when the parameters cannot make it.
    QString requestUrl(TransApiType op, const ParamMap &params) const;
    QString urlWithParam(const ParamMap &params,
                         const QString &path,
                         const QStringList &keys,
                         bool keyed) const;
    int sendRequest(TransApiType op, const ParamMap &params);
    // Reads a keyed answer as the unkeyed road does and keeps what the API keeps of it;
    // failed: the request failed and body is the network layer's error text.
    std::pair<int, QJsonObject> keyedAnswer(TransApiType op, bool failed, const QString &body);
    // Why a request failed without the server's verdict, to be shown to the merchant.
    static QString noVerdictReason(bool failed, const QString &body);
    // (error 0/1, object) of a reply; byReturnFlag: success is "returnFlag" "Y", otherwise an
    // object without "error_code".
    static std::pair<int, QJsonObject> readObject(const QString &body, bool byReturnFlag);
    static bool byReturnFlag(TransApiType op);
    // A delivery or a save: sent once, and a drop after it went out is NoAnswer.
    static bool changesTheServer(TransApiType op);
    bool keepExpressReply(const QJsonObject &obj);
    bool keepAreas(const QJsonArray &areas);

    int queryOrderList(const QMap<QString, QString> &params);
    int splitOrdersProc(const QMap<QString, QString> &params);
    int batchQuery(const QMap<QString, QString> &params);

    void commonProc(const QUrl &url, const QString &body);
    int orderListProc(const QUrl &url, const QString &data);
    int batchProc(const QUrl &url, const QString &data);
    int createOderListurl(const QString &url, const int &totalRecords);
    int createBatchUrl(QString url);
    void insertTimeInfo(QJsonObject &obj, QUrl url);
    int objectReply(int op, const QString &body, bool byReturnFlag);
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
    // Ends announced a moment after the run: counted until dataFinished has gone out.
    std::atomic<int> endsToAnnounce {0};

    static std::atomic<TransactioApi *> instance;
    static std::atomic<bool> storeFull;
    static QMutex instance_mutex;
};

#endif // TRANSACTIOAPI_H
