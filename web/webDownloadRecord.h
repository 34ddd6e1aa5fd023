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
    QString failureText; // why it failed, when more is known than that it did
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
    // The merchant's own cancel of a record's live download: it ends as failed, but nothing
    // tells of it as a failure (no pop-up).
    void cancelDownload(const QString &recordId);
    // True, with a toast, while 20 downloads run.
    bool downloadCountIsMax();
    void downloadPause(const QString &recordId, bool pause);
    int downloadingCount() const { return m_running.size(); }
    // The live download object of a record, null when it has none.
    QWebEngineDownloadItem *downloadItem(const QString &recordId) const;
    QMap<QString, QWebEngineDownloadItem *> downloadItemMap() const;
    // Starts the address again as a new download (a record and a row of its own), listed at
    // once as waiting for the server.
    void restartDownload(const QString &url);
    // Lists a download asked of the engine at once, as waiting: the engine tells of it only
    // once the server's answer begins. Given up as failed when no answer began within the
    // request time limit; a later answer for it is cancelled. False when nothing was listed.
    bool expectDownload(const QUrl &url);
    bool isWaiting(const QString &recordId) const;
    static QString noAnswerText();
    // Why a download that brought less than the low-speed bytes in an interval was cancelled.
    static QString tooSlowText();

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
    // A download listed as waiting got no answer in time and failed.
    void waitingDownloadFailed(QString recordId, QString failureText);
    // Once per download object, with the words the pop-up shows; empty when it completed or
    // the merchant cancelled it.
    void downloadEnded(QString recordId, bool completed, QString failureText);

private slots:
    void onDownloadRequested(QWebEngineDownloadItem *downloadItem);
    void onDownloadFinished();
    void onRetryDownloadItem(QString recordId);
    void onStateChanged(QWebEngineDownloadItem::DownloadState state);
    void onDownloadProgress(qint64 bytesReceived, qint64 totalBytes);
    // A download link was followed: listed at once as waiting for the server.
    void onDownloadLinkAsked(const QUrl &url);

private:
    webDownloadRecord();
    // What a failed download says: its cause where the engine names one worth telling.
    static QString failureText(const QWebEngineDownloadItem *item);
    DownloadRecordStr *findRecord(const QString &recordId);
    bool resumeDownload(QWebEngineDownloadItem *item);
    bool adoptWaiting(QWebEngineDownloadItem *item);
    void giveUpWaiting(const QString &recordId);
    void followDownload(QWebEngineDownloadItem *item);
    void watchSpeed(QWebEngineDownloadItem *item);
    // Where a download is saved: a free name in the download folder, made from the server's.
    QString placeDownload(QWebEngineDownloadItem *item);
    void endDownload(QWebEngineDownloadItem *item);
    void addDownloadRecord(const QString &filePath, const QUrl &url, QWebEngineDownloadItem *item);
    DownloadRecordStr listRecord(const QString &filePath, const QUrl &url);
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
    // Listed downloads whose answer has not begun, by record id.
    QMap<QString, QUrl> m_waiting;
    // Addresses whose waiting record was given up: their late answer is not taken.
    QList<QUrl> m_givenUp;
};

Q_DECLARE_METATYPE(DownloadRecordStr)

#endif // WEBDOWNLOADRECORD_H
