#ifndef WEBDOWNLOADRECORD_H
#define WEBDOWNLOADRECORD_H

#include "webDownloadAccess.h"

#include <QList>
#include <QObject>
#include <QString>

// The web downloads of the logged-in account: the history in memory, grouped by day, and the
// choice of free file names in the download folder.
class webDownloadRecord : public QObject
{
    Q_OBJECT
public:
    static webDownloadRecord *getInstance();

    // Stops the running downloads and stores them as failed.
    void stopDownload();
    int stopCount() const { return m_stops; }

    // Reloads the history from the store, newest day first.
    void initData();
    void getdayDownloadRecordLst(QList<DayDownloadRecordStr> &days);
    // Records whose file base name contains the keyword (case-sensitive), grouped by day.
    void searchDownloadRecord(const QString &keyword, QList<DayDownloadRecordStr> &days);
    void removeDownloadRecord(const QString &recordId, bool release);
    void setRecordState(const QString &recordId, int state);

    // A path in the download folder that neither a file nor a partial download holds.
    QString getAvailableFilePath(QString &fileName);
    // The same rule for a full path, in place.
    static void setAvailableFileName(QString &filePath);
    void updateDownloadFileInfo(const QString &recordId, const QString &filePath, qint64 fileSize);
    void modifyFilePath(const QString &recordId, const QString &filePath);
    // A download folder setting naming a missing folder falls back to the default.
    void checkCurrentPath();
    static QString withUnit(double bytes);

signals:
    void signalUpdateDownloadFileInfo(QString recordId, QString filePath, qlonglong fileSize);

private:
    webDownloadRecord();
    DownloadRecordStr *findRecord(const QString &recordId);

    QList<DayDownloadRecordStr> dayDownloadRecordLst;
    int m_stops = 0;
};

#endif // WEBDOWNLOADRECORD_H
