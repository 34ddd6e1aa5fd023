#ifndef COMMIDITYDATASTORE_H
#define COMMIDITYDATASTORE_H

#include "exportLogStr.h"
#include "mainCommidityStr.h"
#include "queryConditionStr.h"
#include "shopCategoryListStr.h"

#include <QHash>
#include <QJsonObject>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QSharedPointer>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariantList>
#include <QVector>

#include <atomic>
#include <functional>
#include <memory>

class GoodsConnection;
class QSqlQuery;
class QThread;
struct sqlite3_stmt;
class StoreCommidityData;

// The reader of the account's commidity.db. Callers read synchronously on their own thread;
// every thread gets its own connection (the owner thread's is named "commidity"). Reads see
// only committed data, so a download batch in progress never shows half done and never makes
// the list wait. Results: 0 the statement ran, -1 the connection cannot be opened, the
// statement is empty or fails (the statement and the driver error go to the debug log).
// Every value is bound; table and column names come only from this program's fixed lists.
class CommidityDataStore : public QObject
{
    Q_OBJECT
public:
    static CommidityDataStore *getInstance();

    // Binds the reader to the current account's file (one trial open); later reads reopen.
    int setDb();
    QString databasePath() const;

    // Query primitives; rows are appended to what the container holds.
    int runQuery(const QString &statement, const QVariantList &values = {});
    int runQuery(const QString &statement,
                 int count,
                 QStringList &out,
                 const QVariantList &values = {});
    // 1 when the statement gave no row (or count is 0).
    int runQuery(const QString &statement,
                 int count,
                 QVector<QStringList> &out,
                 const QVariantList &values = {});
    int runQuery(const QString &statement,
                 const QStringList &names,
                 QVector<QStringList> &out,
                 const QVariantList &values = {});
    // Rows keyed by the first named column; a later row replaces an earlier one. 1 when no row.
    int runQuery(const QString &statement,
                 const QStringList &names,
                 QMap<QString, QStringList> &out,
                 const QVariantList &values = {});
    int runQuery(const QString &statement,
                 const QStringList &names,
                 QVector<mainCommidityStr> &out,
                 const QVariantList &values = {});
    // The shop-category tree; the vector is replaced.
    int runQuery(const QString &statement,
                 const QStringList &names,
                 QVector<shopCategoryListStr> &out,
                 const QVariantList &values = {});
    // The first column of the first row of a count; -1 when it cannot run or gives no row.
    int isExisted(const QString &statement, const QVariantList &values = {});

    int getshopCategory(QStringList columns, QVector<shopCategoryListStr> &out);
    // Counts per shop category: out[i] = [group count, one count per further code]. All counts
    // come from one pass; when it fails, out is left as it was and the result is -1.
    int getAssortCode(const QVector<QStringList> &codes,
                      const QVector<QStringList> &flags,
                      QVector<QStringList> &out);

    // The list filter as SQL: WHERE, optional ORDER BY and LIMIT, with the values to bind.
    int
    creatSqlCondition(const queryConditionStr &condition, QString &statement, QVariantList &values);
    int getDataPage(QVector<mainCommidityStr> &out,
                    const queryConditionStr &condition,
                    const QStringList &columns);
    int getTabletTabNum(int &count, const queryConditionStr &condition);
    int getTargetInfo(int kind, QVector<QStringList> &out, const queryConditionStr &condition);
    // The newest full download of the account when it was cut off and is still to be finished,
    // in the columns of getTargetInfo's kind 3; empty when there is none. Only a full run
    // finishes it: other runs recorded after it do not count.
    QStringList unfinishedFullRun();
    // When the account's goods were last brought up to date: the stop time of the newest run
    // that finished; empty when none ever did.
    QString lastFinishedUpdateTime();
    int getSupplyCateInfo(int level, const QString &parentCode, QVector<QStringList> &out);
    bool isManiProductInfoEmpty();
    int getModfiedInfoNum(bool modified);

    // Selection reads; source 0 mainProductInfo, 1 childProductInfo, 2 mainProductInfoModify.
    int getSelectedGoodsData(const QStringList &codes,
                             const QStringList &columns,
                             QVector<QStringList> &current,
                             QVector<QStringList> &saved);
    int getSelectedGoodsData(const QStringList &codes,
                             const QStringList &columns,
                             QMap<QString, QStringList> &current,
                             QMap<QString, QStringList> &saved);
    int getSelectedGoodsData(const QStringList &columns,
                             QMap<QString, QStringList> &current,
                             QMap<QString, QStringList> &saved);
    int getSelectedGoodsData(const QStringList &codes,
                             const QStringList &columns,
                             QVector<QStringList> &out,
                             int source);
    int getSelectedGoodsData(const QStringList &columns, QVector<QStringList> &out, int source);
    int
    getSelectedGoodsData(const QStringList &columns, QMap<QString, QStringList> &out, int source);
    int getSelectedGoodsData(const QStringList &columns,
                             const QVector<int> &window,
                             QVector<QStringList> &out,
                             int source);
    int getSelectedGoodsData(const QStringList &codes,
                             const QStringList &columns,
                             QVector<mainCommidityStr> &out);
    int getSelectedGoodsData(const QStringList &codes,
                             const QStringList &columns,
                             QVector<mainCommidityStr> &out,
                             int source);
    int
    getSingleData(const QStringList &codes, const QStringList &columns, QVector<QStringList> &out);
    // Updates chosen products; the pre-edit copy is taken first, in the same transaction.
    int setSelectedGoodsData(const QStringList &codes,
                             const QStringList &fields,
                             QVector<QStringList> &values);

    // Server values of chosen products; locally edited columns are kept (isModified stays
    // "1"); setting isModified "0" drops the pre-edit copy.
    int setCurHisMainPrdData(const QStringList &codes,
                             const QStringList &columns,
                             QVector<QStringList> &values);
    // An upload the server took settles what an earlier one left of unknown result
    // (UnknownUpload::State): the named child rows, and the product's own row once none of its
    // children is left so (settleProduct), its edit mark kept for an edit still unsent. 0, or
    // -1 when the store could not be written.
    int settleUnknownUpload(const QString &productCode,
                            const QStringList &takenChildren,
                            bool settleProduct);
    // Values of one product's child rows, by SKU code and column ("subPrice", "subStock",
    // "subSupplierCmCode", "lastModifyTime"). A value written becomes the column's pre-edit
    // value too (org_value). A column the user changed (its value differs from org_value)
    // keeps the local value unless overwriteEdits. Rows not stored are left out. Returns the
    // number of rows changed, or -1.
    int setChildProductValues(const QString &productCode,
                              const QMap<QString, QMap<QString, QString>> &values,
                              bool overwriteEdits);
    int insertExportLog(const QMap<QString, QString> &entry);
    int updatExportLog(const QMap<QString, QString> &values, const QString &reqID);
    int getExportLog(QVector<exportLogStr> &out, localExpConditionStr condition);
    int clearExpireData(const QString &table, const QString &before);

    StoreCommidityData *writer = nullptr;

public slots:
    void dataReady(int op_code, int err_code, QJsonObject obj, int param = 1);
    void
    dataReadyDp(int op_code, int err_code, QSharedPointer<QJsonObject> obj_ptr, int param = -1);
    void setUpdateSwitch(int op_code, bool is_open);
    void errInfo(QString statement, QString err_info);

signals:
    void supplyCateInfoSig(QJsonObject obj, int param);
    void runNewQuery(QString statement, QVariantList values);
    void mainProductListFinshed(QStringList prd_ids, QString finish_time, int op_status);

private:
    CommidityDataStore();
    void init();

    GoodsConnection &connection();
    QString account() const;
    // Runs a select under the lock and hands every row to the reader; 0 or -1.
    int select(const QString &statement,
               const QVariantList &values,
               const std::function<void(QSqlQuery &)> &row);
    int write(const QString &statement, const QVariantList &values);
    // The same straight on SQLite, for reads of many rows.
    int nativeSelect(const QString &statement,
                     const QVariantList &values,
                     const std::function<void(sqlite3_stmt *)> &row);
    void noteOwnWrite();
    // Each product's edited row (mainProductInfo, isModified '1') into current, or else its
    // pre-edit copy into saved; shape is what runQuery reads a row by (a count or names).
    template<typename Shape, typename Out>
    void readEditedOrCopy(const QStringList &codes,
                          const QString &list,
                          const Shape &shape,
                          Out &current,
                          Out &saved);
    // The filter's WHERE clause alone, with its values.
    void whereClause(const queryConditionStr &condition, QString &statement, QVariantList &values);
    // Changes whenever the file may have changed for this thread's connection.
    QString stateStamp(GoodsConnection &c);
    struct ProductStats;
    struct PageCursor;
    std::shared_ptr<const ProductStats> productStats();
    bool countFromStats(const queryConditionStr &condition, qint64 *count);

    static CommidityDataStore *instance;
    static QMutex instance_mutex;

    QMutex storeMutex;
    QSqlDatabase m_db;
    mutable QMutex m_pathMutex;
    QString m_path;
    QMutex m_connectionsMutex;
    QHash<QThread *, GoodsConnection *> m_connections;
    std::atomic<quint64> m_generation {0};
    QMutex m_cacheMutex;
    QHash<QString, std::shared_ptr<const ProductStats>> m_stats;
    QHash<QString, std::shared_ptr<PageCursor>> m_cursors;
};

#endif // COMMIDITYDATASTORE_H
