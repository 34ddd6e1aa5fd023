#ifndef TRANSACTIONACESS_H
#define TRANSACTIONACESS_H

#include "TransSettingsRecords.h"
#include "basicOrderInfo.h"
#include "commonOrderInfo.h"
#include "detailOrderInfo.h"
#include "oneOrderInfo.h"
#include "tranQueryCondition.h"

#include <QMap>
#include <QMutex>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>

class QueryAssitant;
class StoreTransData;

// The reader of the account's order database; it lives on the GUI thread. setDB also creates
// the store's writer on the database thread.
class TransactionAcess : public QObject
{
    Q_OBJECT
public:
    static TransactionAcess *getInstance();

    // Shared by the reader and the writer over their two connections; not recursive, so
    // nothing that runs while it is held may take it again.
    static QMutex r_w_mutex;

    // Points the reader's connection at the account's "trans.db" (it opens with the first
    // query) and creates the writer once.
    int setDB(QString path);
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
    // [settingTime, isFinished] of the newest run, or empty.
    int getUpdateInfo(QStringList &out);

signals:
    void newSetings(transUpdateConf new_setting);
    void newData(QStringList orderCodes);

private:
    explicit TransactionAcess(QObject *parent = nullptr);
    // The reader connection of the calling thread (the order API reads from the logic thread).
    QSqlDatabase connection();

    QSqlDatabase m_db;
    QueryAssitant *m_query = nullptr;
    QString m_path;
    StoreTransData *m_writer = nullptr;
};

#endif // TRANSACTIONACESS_H
