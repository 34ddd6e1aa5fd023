#ifndef TRANSACTIONACESS_H
#define TRANSACTIONACESS_H

#include "SqliteRowReader.h"
#include "TransSettingsRecords.h"
#include "basicOrderInfo.h"
#include "commonOrderInfo.h"
#include "detailOrderInfo.h"
#include "oneOrderInfo.h"
#include "tranQueryCondition.h"

#include <QHash>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>

#include <atomic>
#include <functional>

class QThread;
class QueryAssitant;
class StoreTransData;

// The reader of the account's order database; it lives on the GUI thread, and every other thread
// that reads gets a connection of its own, dropped when that thread ends. setDB also creates the
// store's writer on the database thread and announces with storeReady when the writer is open.
class TransactionAcess : public QObject
{
    Q_OBJECT
public:
    static TransactionAcess *getInstance();

    // Shared by the reader and the writer over their two connections; not recursive, so
    // nothing that runs while it is held may take it again.
    static QMutex r_w_mutex;

    // Points the reader's connection at the account's "trans.db" (it opens with the first
    // query) and creates the writer once. Returns at once: the writer opens the file (and
    // purges old orders) on its thread, then storeReady follows.
    int setDB(QString path);
    // The file setDB pointed the store at.
    QString databasePath() const;
    StoreTransData *getStoreTransDataObj() const { return m_writer; }

    // Record fillers: each field takes the value at the first position of its column in
    // columns, or an empty text when the column is not named or lies past the row's end.
    static int createCommonOrderInfo(const QStringList &values,
                                     const QStringList &columns,
                                     commonOrderInfo &info);
    static int
    createDetailOrderInfo(QStringList values, const QStringList &columns, detailOrderInfo &line);

    // write false: conf from settingsInfo (15 minutes, on while nothing is stored);
    // write true: stores conf and emits newSetings.
    int readOrWriteConf(transUpdateConf &conf, bool write);
    // The newest finished run; its fields are empty when there is none.
    int getDownloadInfo(transStoreDbStr &run);
    // The newest full download when it was cut off and no run finished after it; its fields are
    // empty when there is none.
    int getCutOffDownload(transStoreDbStr &run);
    // [settingTime, isFinished] of the newest run, or empty.
    int getUpdateInfo(QStringList &out);
    // settingTime of the newest finished run, or empty.
    QString lastFinishedUpdateTime();

    // --- Order list filter: clause builders (text plus the values to bind, in order) ---

    // Filters over basicOrderInfo, then the page window.
    QString createCommonCondition(bool whereStarted,
                                  const tranQueryCondition &condition,
                                  QStringList &bindValues);
    // " ORDER BY saleTime DESC LIMIT ? OFFSET ?", its count and offset appended to the values.
    static QString pageWindow(int offset, int count, QStringList &bindValues);
    // The window of a keyed condition: the key test (joined to the filters before it, or
    // opening the WHERE clause) and " ORDER BY saleTime DESC, id LIMIT ?".
    static QString
    keyedWindow(bool whereStarted, const tranQueryCondition &condition, QStringList &bindValues);
    // How many orders the condition holds without the excluded codes, its window ignored; -1
    // when the read failed. Takes the store lock.
    int countOrders(const QStringList &excluded, const tranQueryCondition &condition);
    // A whole SELECT over detailOrderInfo, sorted by orderBy descending; distinct
    // combinations when fields start with orderCode.
    QString createBaisicAddingInfoCondition(const tranQueryCondition &condition,
                                            QStringList fields,
                                            QString orderBy,
                                            QStringList &bindValues);

    // --- Order list rows ---

    // One page: orders found through a waybill number first, then by their own columns,
    // each with its line data. Takes the store lock.
    int queryOrderInfo(const tranQueryCondition &condition, QVector<basicOrderInfo> &rows);
    // The rows of up to 100 codes, in the codes' order (-1 past 100). Takes the store lock.
    int queryOrderBasicInfo(const QStringList &codes, QVector<basicOrderInfo> &rows);
    int queryBasicInfo(const tranQueryCondition &condition, QVector<basicOrderInfo> &rows);
    // The codes of every order of the condition, its row window ignored, in the list's order
    // (waybill matches first): one code-only statement, a second one with a waybill number.
    // Takes the store lock.
    int queryOrderCodes(const tranQueryCondition &condition, QStringList &codes);
    // Distinct line combinations matching status, refund flag and waybill number.
    int queryBasicByDetail(const tranQueryCondition &condition, QVector<QStringList> &results);
    int queryBasicByDetail(const tranQueryCondition &condition, QVector<basicOrderInfo> &rows);
    // The row's line values: the line with most reminders, overdue when any line is.
    int queryBaisicAddingInfo(tranQueryCondition condition, basicOrderInfo &row);
    int createResult(const QVector<QStringList> &results,
                     const QStringList &columns,
                     QVector<basicOrderInfo> &rows);
    int createBasicOrderInfo(QStringList result, const QStringList &columns, basicOrderInfo &row);
    int createAddingOrderInfo(const QStringList &result,
                              const QStringList &columns,
                              basicOrderInfo &row);

    // --- Whole orders ---

    // Orders of the given codes in their order, or (no codes) the condition's page without
    // the excluded codes; every order with all its lines. Takes the store lock.
    int queryOrderDetialInfo(QStringList codes,
                             QStringList excluded,
                             const tranQueryCondition &condition,
                             QVector<oneOrderInfo> &orders);
    // A keyed window of whole orders without the excluded codes, read as queryOrderDetialInfo
    // reads it; the window's key moves to the last order read (and stays where it was when the
    // window held none or the read failed). -1 for a window that is not keyed. Takes the store
    // lock.
    int queryKeyedOrders(const QStringList &excluded,
                         tranQueryCondition &window,
                         QVector<oneOrderInfo> &orders);
    // The same orders and lines as queryOrderDetialInfo with only the named columns filled
    // (names of commonHeader() and wholeLine(); orderCode always, the rest stay empty), read
    // past the driver's variants: for windows that load thousands of orders. Takes the store
    // lock.
    int queryOrderColumns(const QStringList &codes,
                          const QStringList &excluded,
                          const tranQueryCondition &condition,
                          const QStringList &headerColumns,
                          const QStringList &lineColumns,
                          QVector<oneOrderInfo> &orders);
    // What queryOrderColumns reads, handed over row by row for records of the caller's own.
    // The header rows and line rows have orderCode first, then the known ones of the named
    // columns in the order named. order() makes a record from a header row and its code (the
    // caller's own text of it when codes were given) and returns its slot; placed() gets the
    // slots in the orders' final order (each order once); line() gets each line row with its
    // order's slot, the lines of an order in store order. With a keyed window and no codes,
    // lastKey() gets the sale time and id of the window's last order, when it holds any.
    struct OrderColumnVisitor
    {
        std::function<int(const SqliteRowReader::Row &, const QString &)> order;
        std::function<void(const QVector<int> &)> placed;
        std::function<void(int, const SqliteRowReader::Row &)> line;
        std::function<void(const QString &, qint64)> lastKey;
    };
    int visitOrderColumns(const QStringList &codes,
                          const QStringList &excluded,
                          const tranQueryCondition &condition,
                          const QStringList &headerColumns,
                          const QStringList &lineColumns,
                          const OrderColumnVisitor &visitor);
    // With moved (a keyed window, no codes), moved's key goes to the last order read.
    int queryCommonOrderInfo(QStringList codes,
                             QStringList excluded,
                             const tranQueryCondition &condition,
                             QVector<oneOrderInfo> &orders,
                             tranQueryCondition *moved = nullptr);
    QString insertBasicDetailCondition(QStringList codes,
                                       QStringList excluded,
                                       const tranQueryCondition &condition,
                                       QStringList &bindValues);
    int queryAllOrderDetial(QStringList codes,
                            QStringList excluded,
                            const tranQueryCondition &condition,
                            QVector<QStringList> &lineRows);
    int createCommonOrderInfos(const QVector<QStringList> &rows,
                               const QStringList &columns,
                               QVector<oneOrderInfo> &orders);
    int createDetailOrderInfos(const QVector<QStringList> &rows,
                               const QStringList &columns,
                               QMap<QString, QVector<detailOrderInfo>> &lines);

    // --- Merged order list ---

    // Groups of orders that agree in the condition's merge fields; one order a group
    // without them. Appends to groups.
    int queryOrderInfo(const tranQueryCondition &condition,
                       QVector<QVector<basicOrderInfo>> &groups);
    int mergeOder(const tranQueryCondition &condition, QVector<QVector<basicOrderInfo>> &groups);
    int queryCombineInfo(const tranQueryCondition &condition, QVector<QStringList> &rows);
    int queryBasicInfo(QStringList columns,
                       const tranQueryCondition &condition,
                       QVector<QStringList> &rows);
    int createResult(QVector<QStringList> rows,
                     QStringList columns,
                     QStringList keys,
                     QVector<QVector<QStringList>> &groups);
    int queryBaisicAddingInfo(const tranQueryCondition &condition,
                              QMap<QString, QStringList> &lines);

    // --- Counts ---

    // Orders per status; "10" and "21" also with message or remark; "1000" in refund.
    int queryOrderCateInfo(QMap<QString, QStringList> &counts);
    // info["ordersNum"]: how many orders are stored.
    int queryOrderInfo(QMap<QString, QString> &info);

public slots:
    QSet<QString> getTableKeys(QString table);

signals:
    // The writer opened path (result 0) or could not (-1); only for the latest setDB.
    void storeReady(QString path, int result);
    void newSetings(transUpdateConf new_setting);
    void newData(QStringList orderCodes);

private:
    explicit TransactionAcess(QObject *parent = nullptr);
    // The reader connection of the calling thread (the order API reads from the logic thread).
    QSqlDatabase connection();
    void dropConnection(QThread *thread);

    QString
    commonFilters(bool whereStarted, const tranQueryCondition &condition, QStringList &bindValues);
    // Line data of a page in one statement, with the results of one statement per row.
    int applyLineData(const tranQueryCondition &condition, QVector<basicOrderInfo> &rows);
    // The merge fields that are basicOrderInfo columns, in their order.
    QStringList allowedMergeFields(const QStringList &fields);
    // The combine rows, ordered by the merge fields or in the store's order.
    int readCombineRows(const tranQueryCondition &condition,
                        const QStringList &columns,
                        bool ordered,
                        QVector<QStringList> &rows);
    // The statement readCombineRows runs; empty when the merge fields or columns name nothing.
    QString combineStatement(const tranQueryCondition &condition,
                             const QStringList &columns,
                             bool ordered,
                             QStringList &bindValues);
    QString lineSearchStatement(const tranQueryCondition &condition, QStringList &bindValues);
    int readLineMap(const QString &sql,
                    const QStringList &bindValues,
                    QHash<QString, QStringList> &lines);

    QSqlDatabase m_db;
    QueryAssitant *m_query = nullptr;
    mutable QMutex m_pathMutex;
    QString m_path;
    StoreTransData *m_writer = nullptr;
    std::atomic<quint64> m_storeGeneration {0};
    QMutex m_connectionsMutex;
    QHash<QThread *, QString> m_connections;
    quint64 m_connectionCount = 0;
};

#endif // TRANSACTIONACESS_H
