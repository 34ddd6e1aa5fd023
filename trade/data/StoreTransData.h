#ifndef STORETRANSDATA_H
#define STORETRANSDATA_H

#include "TransSettingsRecords.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

class QMutex;
class QTimer;
class QueryAssitant;
struct sqlite3;
struct sqlite3_stmt;

// Writes downloaded orders into trans.db on the database thread: pages of the full download,
// incremental pages and order-code refreshes (both merged into the stored orders), the run
// records, and the purge of orders older than three months.
//
// Every page is one transaction: it is stored whole or not at all. A full download replaces its
// range when its last page is stored, so a run that fails halfway removes nothing. Its report,
// dataFinished, carries the status 1 (stored; for a full download: its last page), 0 (a full
// download's page stored, more follow) or 2 (not stored, or the run cannot go on).
class StoreTransData : public QObject
{
    Q_OBJECT
public:
    explicit StoreTransData(QMutex &lock, QObject *parent = nullptr);

    QueryAssitant *getQueryAssitant() const { return m_assistant; }

    int storeData(const QJsonObject &obj, int err_code);
    // The purge entry; always 0.
    int clearData(const QString &startTime, const QString &endTime, const QStringList &statusList);
    int clearData(const QString &startTime,
                  const QString &endTime,
                  QStringList statusList,
                  const QString &table);
    int storeBasicData(const QJsonObject &obj);
    int storeDetailData(const QJsonObject &obj);
    int addBasicInfo(const QJsonArray &lines, QMap<QString, QString> &fields);
    int updateBasicInfo(QString orderCode, QMap<QString, QString> fields);
    static QString textPreProcess(QString text);
    int storeRecordInfo(const QJsonObject &reply);
    int clearRecord();
    int updateBasicInfos(const QJsonObject &obj, const int &errCode);
    static QString getReturnFlag(const QJsonArray &lines);

    static bool isNoResult(const QJsonObject &reply);

public slots:
    // Opens (or re-opens) the writer's connection on its own thread; 0 or -1.
    int init(QString path = QString());
    void dataReady(int op_code, int err_code, QJsonObject obj, int param = 1);
    void storeSettings(transStoreDbStr trans_setting);
    // Marks the run finished; the order API calls it once an incremental update ended well.
    void markRunFinished(QString settingTime);
    void purge();

signals:
    void
    dataFinished(int status, int update_type = 0, int data_num = 1, QString udate_time = QString());
    void newData(QStringList orderCodes);

private:
    // Upserts the orders (with their aggregates) and all their lines, many rows a statement.
    bool storeOrders(const QJsonArray &orders,
                     const QString &account,
                     bool withOrders,
                     QStringList *codes);
    sqlite3 *handle();
    bool prepareStatements();
    void finalizeStatements();
    bool sweepRange(const QJsonObject &obj, const QSet<QString> &seen);
    bool commitPage();
    // Tells the order API when the last statement failed for want of room.
    void noteNoRoom();
    void rollbackPage();
    bool exec(QSqlQuery &query, const char *what);
    QString account() const;
    void report(int status, int updateType, const QJsonObject &obj);

    QueryAssitant *m_assistant = nullptr;
    QSqlDatabase m_db;
    QTimer *m_purgeTimer = nullptr;
    QMutex &m_lock;
    bool m_ready = false;
    sqlite3_stmt *m_orderStatement = nullptr;
    sqlite3_stmt *m_lineStatement = nullptr;
    // The orders each running full download has stored so far.
    QHash<QString, QSet<QString>> m_runCodes;
};

#endif // STORETRANSDATA_H
