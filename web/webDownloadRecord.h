#ifndef WEBDOWNLOADRECORD_H
#define WEBDOWNLOADRECORD_H

#include "webDownloadAccess.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWebEngineDownloadItem>

class QWebEnginePage;

// The notice of an ended web download, completed or not.
struct DownloadItemInfo_t
{
    QString recordId;
    QString filePath;
    QString fileSizeText;
    QString completedFlag; // "1" completed, "0" otherwise
};

// The web downloads of the logged-in account: every download a web page starts, the history in
// memory grouped by day, the limit of 20 running downloads and the choice of free file names.
class webDownloadRecord : public QObject
{
    Q_OBJECT
public:
    enum { MaxRunning = 20, InterruptGraceMs = 3000 };

    static webDownloadRecord *getInstance();

    // Cancels the live downloads and stores them as failed.
    void stopDownload();
    // True, with a toast, while 20 downloads run.
    bool downloadCountIsMax();
    void downloadPause(const QString &recordId, bool pause);
    int downloadingCount() const { return m_running.size(); }
    // The live download object of a record, null when it has none.
    QWebEngineDownloadItem *downloadItem(const QString &recordId) const;
    QMap<QString, QWebEngineDownloadItem *> downloadItemMap() const;
    // Starts the address again as a new download (a record and a row of its own).
    void restartDownload(const QString &url);

    // Reloads the history from the store, newest day first.
    void initData();
    void getdayDownloadRecordLst(QList<DayDownloadRecordStr> &days);
    // Records whose file base name contains the keyword (case-sensitive), grouped by day.
    void searchDownloadRecord(const QString &keyword, QList<DayDownloadRecordStr> &days);
    void removeDownloadRecord(const QString &recordId, bool release);
    void setRecordState(const QString &recordId, int state);

    // A path in the download folder that neither a file, a partial download nor a running
    // download holds.
    QString getAvailableFilePath(QString &fileName);
    // The same rule for a full path, in place (files and partial downloads only).
    static void setAvailableFileName(QString &filePath);
    // A proposed name reduced to a safe last path element; "" when nothing usable is left.
    static QString safeFileName(const QString &proposed);
    void updateDownloadFileInfo(const QString &recordId, const QString &filePath, qint64 fileSize);
    void modifyFilePath(const QString &recordId, const QString &filePath);
    // A download folder setting naming a missing folder falls back to the default.
    void checkCurrentPath();
    static QString withUnit(double bytes);
    // Where a download object writes its file.
    static QString itemPath(const QWebEngineDownloadItem *item);

signals:
    void signalNewDownloadRecord(DownloadRecordStr downloadRecord);
    void signalUpdateDownloadFileInfo(QString recordId, QString filePath, qlonglong fileSize);
    // A broken transfer goes on under a new download object.
    void downloadItemResumed(QString recordId, QWebEngineDownloadItem *item);

private slots:
    void onDownloadRequested(QWebEngineDownloadItem *downloadItem);
    void onDownloadFinished();
    void onRetryDownloadItem(QString recordId);
    void onStateChanged(QWebEngineDownloadItem::DownloadState state);
    void onDownloadProgress(qint64 bytesReceived, qint64 totalBytes);

private:
    webDownloadRecord();
    DownloadRecordStr *findRecord(const QString &recordId);
    bool resumeDownload(QWebEngineDownloadItem *item);
    void endDownload(QWebEngineDownloadItem *item);
    void addDownloadRecord(const QString &filePath, const QUrl &url, QWebEngineDownloadItem *item);
    void removeDownloadItem(const QString &recordId);
    void announce();
    bool takenByLiveDownload(const QString &path) const;

    int lastDownloadState = QWebEngineDownloadItem::DownloadRequested;
    QList<DayDownloadRecordStr> dayDownloadRecordLst;
    QMap<QString, QPointer<QWebEngineDownloadItem>> m_items;
    QSet<QString> m_running;
    QMultiMap<QString, QPointer<QWebEngineDownloadItem>> m_superseded;
    QStringList sizePendingIds;
    QWebEnginePage *m_retryPage = nullptr;
    int m_unstored = 0;
};

Q_DECLARE_METATYPE(DownloadRecordStr)

#endif // WEBDOWNLOADRECORD_H
