#ifndef GOODSAPI_H
#define GOODSAPI_H

#include "net/NetFailure.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <atomic>
#include <functional>
#include <utility>

class commidityCodeNameTrans;
class DownloadMainProductList;
class updateChildProductInfo;
struct mainCommidityStr;

// The goods API: the one client of the platform's goods endpoints. A requester asks with
// call() and hears its own answer; the downloads and the named entries leave as
// sendData/postData and are reported as dataReady with the operation's code, which the goods
// store reads. Lives on the logic thread.
class goodsApi : public QObject
{
    Q_OBJECT
public:
    using ParamMap = QMap<QString, QString>;
    using ParamList = QList<QMap<QString, QString>>;
    using VariantList = QList<QMap<QString, QVariant>>;

    // Operation codes of the result signals.
    enum OpCode {
        OpShopCategory = 0,
        OpParallelWareType = 1,
        OpLastUpdateTime = 2,
        OpMainProductList = 3,
        OpChildProductList = 4,
        OpSupplyCateInfo = 5,
        OpSupplyBrand = 6,
        OpMainProductDetail = 7,
        OpBatchUpdateMainProduct = 8,
        OpBatchModifyChildCm = 9,
        OpRegionalFreight = 10,
        OpSearchFreight = 11,
        OpDownload = 13,
        OpSensitive = 16,
    };

    // Why a product download ended before its list was complete; what was stored stays, and
    // the next start or "下载商品" goes on from it.
    enum DownloadStop {
        StopPageFailed = 1, // a page failed for good (server error, bad or no reply)
        StopDiskFull = 2,
        StopStoreFailed = 3, // another failure to write the local goods
    };

    static goodsApi *getInstance();
    // The sensitive-word check's requestInfo text before encoding; its answers carry it under
    // sensitiveRequestKey.
    static QString sensitiveRequestInfo(const QMap<QString, QString> &req_param);
    static const QString sensitiveRequestKey;
    explicit goodsApi(QObject *parent = nullptr);
    ~goodsApi() override;

    void initData();
    void initMainDownload();

    // After login: page size, warehouse type, supply categories, then the first download.
    void getBasicData();
    void getFirstData();

    // What call() hands its requester: err_code 0 on success, and the answer as dataReady
    // would report it.
    using Answer = std::function<void(int err_code, const QJsonObject &obj)>;
    // The err_code of a request that the time limit gave up on, or of an upload whose
    // connection dropped after it went out: the server may still have applied it, so a send so
    // answered is unknown, not failed.
    static constexpr int NoAnswer = 2;
    // Sends op's request with a key: its answer (or failure) goes to onAnswer alone, once, on
    // the context's thread, and not at all once the context is gone. Call it on the context's
    // thread. What the API keeps of an answer (warehouse type, category names, the shop's
    // categories in the store, fetched child products) it keeps as on the unkeyed road.
    // A map: OpShopCategory (pageNo, pageSize), OpParallelWareType, OpChildProductList and
    // OpMainProductDetail (productCode), OpSupplyBrand (fourCategoryCode, brandCode),
    // OpRegionalFreight (freighttemplateid), OpSearchFreight, OpSensitive, and OpMainProductList
    // (a product record: the list request's map, asked in batch-update form and stored by no
    // one; refused while a download runs).
    // A list of maps: OpLastUpdateTime (one product code each). A list of variant maps:
    // OpBatchUpdateMainProduct and OpBatchModifyChildCm. Parameters that cannot make a safe
    // request are answered with a failure.
    void call(OpCode op, const ParamMap &params, QObject *context, Answer onAnswer);
    void call(OpCode op, const ParamList &params, QObject *context, Answer onAnswer);
    void call(OpCode op, const VariantList &params, QObject *context, Answer onAnswer);
    // As call() for a read that asks what became of an earlier request of the caller that got
    // no answer (OpMainProductDetail, OpLastUpdateTime): after a time-out it gets only what is
    // left of that wait (FollowUp), so a silent server is waited on once, not once per read.
    void followUp(OpCode op, const ParamMap &params, QObject *context, Answer onAnswer);
    void followUp(OpCode op, const ParamList &params, QObject *context, Answer onAnswer);

    void testApi(QString api_name, QMap<QString, QString> req_param = QMap<QString, QString>());
    void callApi(QString api_name, QMap<QString, QString> req_param = QMap<QString, QString>());
    void testApi(QString api_name, QList<QMap<QString, QString>> req_params);
    void callApi(QString api_name, QList<QMap<QString, QString>> req_params);
    void testApi(QString api_name, QList<QMap<QString, QVariant>> req_params);
    void callApi(int query_method, QMap<QString, QString> req_param = QMap<QString, QString>());
    void callApi(int query_method, QList<QMap<QString, QString>> req_params);
    void callApi(QList<mainCommidityStr> values);

    // Completes a list request's type, window and first page from the last download record.
    // 0 when the request may go; -1 when an update has no start time to ask from. record: the
    // window of a product record asked through call(), which stores nothing: it asks since the
    // last finished run without overlap and finishes no cut-off run.
    int
    setUpdateInfo(QMap<QString, QString> &params, int &pageNo, int &pageSize, bool record = false);

    void queryMainProductList(QMap<QString, QString> req_param);
    void queryMainProductList(const QList<QMap<QString, QString>> &req_params);
    void queryShopCategory();
    void queryShopCategoryImpl(QMap<QString, QString> req_param);
    void queryParallelWareType(QMap<QString, QString> req_param = QMap<QString, QString>());
    void queryChildProductList(QMap<QString, QString> req_param);
    void querymainProductDetail(QMap<QString, QString> req_param);
    void querySupplyCateInfo(QMap<QString, QString> req_param);
    void querySupplyBrand(QMap<QString, QString> req_param);
    void queryRegionalFreight(QMap<QString, QString> req_param);
    void searchFreight(QMap<QString, QString> req_param = QMap<QString, QString>());
    void querySensitive(QMap<QString, QString> req_param);
    void queryLastUpdateTime(QList<QMap<QString, QString>> req_params);
    void queryMainProductPageSize();
    void batchUpdateMainProduct(QList<QMap<QString, QString>> req_params);
    void batchUpdateMainProduct(QList<QMap<QString, QVariant>> req_params);
    // Only the given keys of each map travel; the maps' product codes are gathered.
    void batchUpdateMainProduct(QList<QMap<QString, QString>> req_params, QStringList keys);
    void batchModifyChildCm(QList<QMap<QString, QString>> req_params);
    void batchModifyChildCm(QList<QMap<QString, QVariant>> req_params);

    // Whether a request of updateType, completed now, would start a full download at page 1.
    bool requestEmptiesTables(const QString &updateType);
    void setUpdateTrigerType(int triger_type);
    void setLoaddownFlag(int op_code, bool flag = false);
    bool getDownloadStatus() const { return isDownloading.load(); }
    // A run has ended and its finish is still to be announced (a second later).
    bool finishPending() const { return finishesPending.load() > 0; }
    bool isFirstDownload() const { return firstDownloadFlag.load(); }
    int getParallelWareType() const { return curParallelWareType.load(); }
    int getMainPageSize() const { return mainPageSize.load(); }
    int getTotalRecordCount() const { return totalRecordCount.load(); }
    QString getShopCategoryName(QString shop_category_code);
    void setShopCategoryNames(const QMap<QString, QString> &names);

    DownloadMainProductList *listDownloader() const { return mainListDownloader; }
    updateChildProductInfo *childUpdater() const { return childInfoUpdater; }

public slots:
    QString getCmmdtyTypeName(int op_code);
    QString getSaleStatusName(int op_code);
    QString getOpStatusName(int op_code);

    void commodityProc(QUrl cur_url, QString data);
    void netErrWithUrl(QUrl cur_url, QString err_hint, NetFailure::Kind failure);
    void mainProductListFinishedProc(QStringList prd_ids, QString finish_time, int stop_status);

signals:
    // The answer of the product record of the given number, for the requester that
    // call() connected to it.
    void recordAnswered(int record, int err_code, QJsonObject obj);
    void sendData(QString url);
    void postData(QString url, QByteArray data);
    void stopLoaddown(int op_code, bool flag);
    void operationRunFlag(int op_code, QString time, int start_flag, int finish_flag);
    void dataReady(int op_code, int err_code, QJsonObject obj, int param);
    void dataReadyDp(int op_code, int err_code, QSharedPointer<QJsonObject> obj_ptr, int param);
    void addNewData(QString url, QString data);
    void dataOverLimit(int param);
    void subDataReady(int op_code);
    void mainProductListFinshed(QStringList prd_ids,
                                QString finish_time,
                                int op_status,
                                int cur_update_type);
    void clearData();
    // After the end report (operationRunFlag 3, 1, 0) of a run that a fault stopped.
    void downloadStopped(int reason);
    void operationSet(int op_code, bool is_open);
    // An update was asked for but no earlier download tells since when: only a full download
    // can bring the goods up to date. The commodity manager asks the user.
    void fullDownloadRequired();
    // The start-up found an interrupted run while products are modified: the commodity manager
    // asks the user before it resumes with updateType. emptiesTables: the resumed run starts
    // a full download over, which empties the goods tables.
    void resumeRequired(QString updateType, bool emptiesTables);

private:
    // record: the number of a product record that call() asked for, 0 for a download.
    void startListRequest(QMap<QString, QString> req_param, int record = 0);
    void startSelectedRows(QList<QMap<QString, QString>> req_params);
    // Claims the one download slot and runs start on this object's thread. While a product
    // record holds the slot the download follows its answer; nothing while a download runs.
    void claimDownload(const std::function<void()> &start);
    // On this object's thread: a download asked while the slot was taken.
    void startWhenFree(const std::function<void()> &start);
    void beginSelectedRows(const QList<QMap<QString, QString>> &req_params);
    void listRequestRefused();
    void onDownloaderEnded(QJsonObject run, int finish_status);
    void closeSelectedRows(const QStringList &prd_ids, const QString &finish_time, int status);
    void finishedLater(const QStringList &prd_ids,
                       const QString &finish_time,
                       int stop_status,
                       int update_type);
    void sendGet(const QString &path);
    // The keyed road of call(): GET when body is null, POST otherwise; a follow-up GET as
    // followUp() sends it.
    void sendKeyed(OpCode op,
                   const QString &address,
                   const QByteArray &body,
                   QObject *context,
                   Answer onAnswer,
                   bool followUp = false);
    void refuseCall(OpCode op, QObject *context, Answer onAnswer);
    // The path of op's GET request; empty when the parameters cannot make a safe one.
    QString pathOf(OpCode op, const ParamMap &params) const;
    static QString shopCategoryPath(const ParamMap &req_param);
    static QString lastUpdatePath(const ParamList &req_params);
    // Reads a keyed answer as the unkeyed road does and keeps what the API keeps of it.
    std::pair<int, QJsonObject> keyedAnswer(OpCode op, const QUrl &cur_url, const QString &data);
    static std::pair<int, QJsonObject> childAnswer(const QUrl &cur_url, const QString &data);
    void callRecord(const ParamMap &params, QObject *context, Answer onAnswer);
    void sendRecordRequest(const QString &request, int record);
    // A record's end frees the download slot; a download asked meanwhile starts.
    void freeRecordSlot();
    void recordReply(int record, const QUrl &cur_url, const QString &data, bool timedOut);
    // timedOut: no answer came within the limits (the data is then the failure's words).
    void finishRecord(const QUrl &cur_url, const QString &data, bool timedOut);
    static QString sensitivePath(const QMap<QString, QString> &req_param);
    // The (err_code, answer) of a reply, or of a failure when data holds the error text.
    static std::pair<int, QJsonObject> commonAnswer(const QString &data);
    static std::pair<int, QJsonObject> sensitiveAnswer(const QUrl &cur_url, const QString &data);
    void refuseRequest(int op_code, int param = -1);
    // GET of the path with one value as its last segment, refused when the value is unsafe.
    void sendSegmentGet(int op_code, const QString &path, const QString &segment);
    QString url(const QString &path) const;

    void shopCategoryProc(QUrl &cur_url, QString &data);
    // Keeps the category names of a shop-category page; the page's number.
    int keepShopCategoryNames(const QUrl &cur_url, const QJsonObject &obj);
    void parallelWareTypeProc(QUrl &cur_url, QString &data);
    void mainProductListProc(QUrl &cur_url, QString &data, NetFailure::Kind failure);
    void childProductListProc(QUrl &cur_url, QString &data);
    void supplyCateInfoProc(QUrl &cur_url, QString &data);
    void mainProductPageSizeProc(QUrl &cur_url, QString &data);
    void cmsensitiveProc(const QUrl &cur_url, const QString &data);
    bool commonProc(QUrl &cur_url, QString &data, int op, int param);
    bool supplyBrandProc(QUrl &cur_url, QString &data);
    bool mainProductDetailProc(QUrl &cur_url, QString &data);
    bool batchUpdateMainProductProc(QUrl &cur_url, QString &data);
    bool batchModifyChildCmProc(QUrl &cur_url, QString &data);
    bool lastUpdateTimeProc(QUrl &cur_url, QString &data);
    bool searchFreightProc(QUrl &cur_url, QString &data);
    bool regionalFreightProc(QUrl &cur_url, QString &data);
    // Routes one reply, or one failure (data then holds the error text), by the URL's path.
    // failure: None for an answer, else why the request failed (data holds its words).
    void route(QUrl &cur_url, QString &data, NetFailure::Kind failure = NetFailure::None);

    static std::atomic<goodsApi *> instance;
    static QMutex instance_mutex;

    QString basePath;
    QObject *commonMethod = nullptr;
    std::atomic<bool> loaddownFlag {true};
    std::atomic<bool> isDownloading {false};
    std::atomic<bool> firstDownloadFlag {false};
    std::atomic<int> mainPageSize {20};
    std::atomic<int> curParallelWareType {-1};
    std::atomic<int> totalRecordCount {-1};
    QList<QMap<QString, QString>> selectedRowRequests;
    int selectedRowCount = 0;
    std::atomic<int> curUpdateType {-1};
    int updateTrigerType = 0;
    std::atomic<int> finishesPending {0};
    QMutex trigerMutex;
    QMutex namesMutex;
    QMap<QString, QString> shopCategoryNames;
    commidityCodeNameTrans *codeNameTrans = nullptr;
    updateChildProductInfo *childInfoUpdater = nullptr;
    DownloadMainProductList *mainListDownloader = nullptr;
    // Codes of the products of a selected-rows batch that have finished so far.
    QStringList m_selectedDone;
    // A product of the batch failed: the batch closes after the reports of those before it.
    bool m_selectedFailed = false;
    int m_selectedExpected = 0;
    // A paged run whose end the store has not reported yet.
    std::atomic<bool> m_pagedRunOpen {false};
    // The writer's reason for ending the open run early, 0 when none came.
    int m_stopReason = 0;
    // The open run finishes a cut-off full download in place of the update that was asked
    // for: that update follows once the full download is complete.
    bool m_changesAfterFullRun = false;
    std::atomic<int> m_pauseOpCode {OpDownload};
    // The number of the product record waiting for its answer (0: none). A record is asked
    // for one requester alone; what it answers is stored by no one.
    int m_batchOpen = 0;
    // A product record holds the download slot, from call() until its answer.
    std::atomic<bool> m_recordHolds {false};
    // A download asked while a record held the slot: it starts once the record is answered.
    std::function<void()> m_afterRecord;
    std::atomic<int> m_recordSerial {0};
};

#endif // GOODSAPI_H
