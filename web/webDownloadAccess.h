#ifndef WEBDOWNLOADACCESS_H
#define WEBDOWNLOADACCESS_H

#include <QMutex>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>

class QueryAssitant;

// One web download.
struct DownloadRecordStr
{
    QString id; // row id as text; empty until stored
    int state = 0; // 0 downloading, 1 failed, 2 paused, 3 finished
    QString filePath;
    QString url;
    QString time; // "yyyy-MM-dd hh:mm:ss"
    qint64 fileSize = 0;
};

// The downloads of one day, newest first.
struct DayDownloadRecordStr
{
    QString date; // "yyyy-MM-dd"
    QVector<DownloadRecordStr> records;
};

class WebDownloadInit
{
public:
    WebDownloadInit() { }
};

// The download history of the logged-in account in its "webDownload.db". Nothing is read or
// written while no account is logged in.
class webDownloadAccess : public QObject
{
    Q_OBJECT
public:
    static webDownloadAccess *getInstance();

    void getDownloadRecord(QVector<DownloadRecordStr> &records);
    // The id of the row this insert made, or "null" when the insert failed.
    QString storeDownloadRecord(DownloadRecordStr &record);
    // Only the columns "state", "filePath" and "fileSize" may be changed.
    void modifyDownloadRecord(const QString &recordId,
                              const QStringList &fields,
                              const QStringList &values);
    void deleteDownloadRecord(const QString &recordId);

private:
    webDownloadAccess();
    // The current account's name, with the connection bound to its folder; empty without one.
    QString currentAccount();

    static webDownloadAccess *instance;
    static QMutex instance_mutex;

    QSqlDatabase m_db;
    QueryAssitant *m_query = nullptr;
    QString m_folder;
};

#endif // WEBDOWNLOADACCESS_H
