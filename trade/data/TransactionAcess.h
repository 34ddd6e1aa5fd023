#ifndef TRANSACTIONACESS_H
#define TRANSACTIONACESS_H

#include "TransSettingsRecords.h"

#include <QMutex>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class QueryAssitant;
class StoreTransData;

// The reader of the account's order database; it lives on the GUI thread. setDB also creates
// the store's writer on the database thread. Reader and writer share r_w_mutex.
class TransactionAcess : public QObject
{
    Q_OBJECT
public:
    static TransactionAcess *getInstance();

    // Points the reader's connection at the account's "trans.db" and creates (once) the writer.
    int setDB(QString path);
    StoreTransData *getStoreTransDataObj() const { return m_writer; }

    // write false: conf from settingsInfo (15 minutes, on while nothing is stored);
    // write true: stores conf and emits newSetings.
    int readOrWriteConf(transUpdateConf &conf, bool write);
    // The newest finished run; its fields are empty when there is none.
    int getDownloadInfo(transStoreDbStr &run);
    // [settingTime, isFinished] of the newest run, or empty.
    int getUpdateInfo(QStringList &out);

    static QMutex r_w_mutex;

signals:
    void newSetings(transUpdateConf new_setting);
    void newData(QStringList orderCodes);

private:
    explicit TransactionAcess(QObject *parent = nullptr);
    // The reader connection of the calling thread (the order API reads from the logic thread).
    QSqlDatabase connection();

    QSqlDatabase m_db;
    QString m_path;
    StoreTransData *m_writer = nullptr;
    QueryAssitant *m_assistant = nullptr;
};

#endif // TRANSACTIONACESS_H
