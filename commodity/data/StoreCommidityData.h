#ifndef STORECOMMIDITYDATA_H
#define STORECOMMIDITYDATA_H

#include "mainCommidityStr.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QSharedPointer>
#include <QSqlDatabase>
#include <QStringList>
#include <QVector>

#include <memory>

class GoodsConnection;

// The writer of commidity.db. It lives on the database thread and receives its work as queued
// calls: pages of the product download, category pages, chunks of edited main and child
// products, and the end of a download run.
//
// A product-download run, as the downloader drives it:
//  - stopLoaddown(OpDownload, true) starts a run (a page numbered 1 after an ended run starts one
//    too);
//  - dataReadyDp(OpMainProductList, 0, page, -1) hands each page in page order. The page object
//    carries "updateType" ("0" full, "1" changes since "startTime", "2" selected products),
//    "pageNo", "pageSize", "startTime", "endTime", optional "curTriggerType" and the array
//    "resultInfo";
//  - a page whose every retry failed is handed on with "pageFailed": true; the run then ends
//    unfinished: the pages before it are stored and recorded with isFinished 0, the end is
//    reported with status 0, nothing is emptied, and later pages of the run are dropped;
//  - stopLoaddown(OpDownload, false) (a pause) ends the run the same way; send it once the
//    pages still in flight have been handed on;
//  - a short page (fewer products than the page size) completes the run: isFinished 1 and an
//    end with status 1. Every end carries every product code stored in the run.
class StoreCommidityData : public QObject
{
    Q_OBJECT
public:
    // The reader's connection is not used: the writer opens its own. An empty connection name
    // uses the driver's default connection.
    StoreCommidityData(QSqlDatabase &readerDb,
                       QMutex &storeMutex,
                       QObject *parent = nullptr,
                       const QString &connectionName = QString());
    ~StoreCommidityData() override;

    // Binds the writer to the current account's commidity.db (checked with one trial open).
    void init();
    // Whether a download overwrites locally edited products (true) or skips them (false).
    void setUpdateSwitch(bool on);
    bool updateSwitch();

    QString databasePath() const;

    // A fresh id for a requester of edited chunks; its answers carry it. 0 is no requester.
    static quint64 newRequestId();

public slots:
    void dataReady(int op_code, int err_code, QJsonObject obj, int param = -1);
    void
    dataReadyDp(int op_code, int err_code, QSharedPointer<QJsonObject> obj_ptr, int param = -1);
    void supplyCateInfo(QJsonObject obj, int param);
    // param 0: a chunk of edited main products (fields are mainProductInfo columns, one value
    // list per code); 1: child rows keyed by subCmCode (fields are childProductInfo columns,
    // "org_value" stands for spare1); 2: child rows that are stored in the same transaction as
    // the next main chunk. A chunk with an unknown column or a failing statement is rolled back
    // and reported with errInfo, and a main chunk then answers finished(-1).
    void storeModifiedGoodsData(QStringList prd_ids,
                                QStringList fields,
                                QVector<QStringList> cur_result,
                                int param = 0);
    // The same for a requester: its held child rows go only with its own next main chunk, and
    // the main chunk's finished carries its id.
    void storeRequestedGoodsData(QStringList prd_ids,
                                 QStringList fields,
                                 QVector<QStringList> cur_result,
                                 int param,
                                 quint64 requestId);
    void stopLoaddown(int op_code, bool flag = false);
    void clearAllData();
    // Runs one statement of this program's own text with its values bound.
    void runNewQuery(QString statement, QVariantList values = {});

signals:
    void errInfo(QString statement, QString err_info);
    // One per main chunk: 0 stored, -1 rolled back; requestId names whose chunk it was.
    void finished(int store_flag, quint64 requestId);
    void mainProductListFinshed(QStringList new_ids, QString finish_time, int finish_status);
    void clearData();
    // After one sales channel's supply categories are committed.
    void supplyCateStored(QString channel);
    // A run ended unfinished by a fault, just before its end report: goodsApi::DownloadStop.
    void runStopped(int reason);

private:
    enum class RunState { Idle, Running, Ended };
    struct HeldChildren
    {
        QVector<QStringList> codes;
        QVector<QStringList> fields;
        QVector<QVector<QStringList>> values;
    };

    GoodsConnection &connection();
    QString account() const;
    void mainProductLisInfo(const QJsonObject &page, int param);
    // reason: the goodsApi::DownloadStop that ended the run, 0 for a pause or a new run.
    void endRunUnfinished(const char *why, int reason = 0);
    void storeSingleProducts(const QJsonObject &page, const QJsonArray &products);
    bool wipeProductTables();
    void compactAfterFullDownload();
    int storeMainProductList(const QVector<QJsonObject> &batch,
                             const mainCommidityReqStr &record,
                             bool writeRecordAlways);
    int updateGoodData(const mainCommidityStr &product,
                       const QString &account,
                       bool overwrite,
                       bool *overwritten);
    int updateGoodRecord(const mainCommidityReqStr &record);
    bool storeEditedMainChunk(const QStringList &codes,
                              const QStringList &fields,
                              const QVector<QStringList> &values,
                              const HeldChildren &children,
                              QString *failed);
    bool storeChildRows(const QStringList &codes,
                        QStringList fields,
                        const QVector<QStringList> &values,
                        QString *failed);
    bool deleteByCodes(const char *table, const QStringList &codes, const QString &account);
    int clearTable(const QString &table, bool compact);
    void shopCategoryInfo(const QJsonObject &page, int param);
    void reportFailure(const QString &statement);
    void reportEnd(int status);
    static QString now();

    QString m_connectionName;
    QString m_path;
    std::unique_ptr<GoodsConnection> m_connection;
    QMutex *storeMutex = nullptr;
    QMutex switchMutex;
    bool m_updateSwitch = true;
    bool loaddownFlag = true;

    QStringList storedProductCodes;
    // Product objects of full pages collected until a batch is stored; each shares its page.
    QVector<QJsonObject> pendingProducts;
    QJsonObject m_lastCollectedPage;
    RunState m_run = RunState::Idle;
    // Why the last batch could not be stored: a goodsApi::DownloadStop.
    int m_storeFault = 0;
    bool m_wipedThisRun = false;
    // After this run's wipe, only the products this writer inserted exist: new codes need no
    // lookup while no other connection wrote to the file.
    bool m_fresh = false;
    qint64 m_freshVersion = -1;
    QSet<QString> m_freshCodes;
    // Child rows waiting for their requester's next main chunk.
    QHash<quint64, HeldChildren> m_heldChildren;
};

#endif // STORECOMMIDITYDATA_H
