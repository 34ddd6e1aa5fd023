#ifndef DOWNLOADMAINPRODUCTLIST_H
#define DOWNLOADMAINPRODUCTLIST_H

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <atomic>

class QTimer;

// Pages through the shop's main products for goodsApi: after the first page (which goodsApi
// sends itself) it requests the rest in windows of at most 60 pages, one request every 10 ms,
// retries failed pages (not those that met the time limit), and hands the pages of a complete
// window on in page order. A run ends when the pages run out, a page is given up or the
// download is paused; every run reports its end once, after the pages in flight are in. Also
// fetches a list of single products one after another. Lives on the logic thread.
class DownloadMainProductList : public QObject
{
    Q_OBJECT
public:
    static constexpr int WindowSize = 60;
    static constexpr int SendInterval = 10;
    static constexpr int RetryDelay = 1000;
    static constexpr int MaxRetries = 5;
    // The server never serves more than this many products of one list.
    static constexpr int RecordLimit = 10000;

    DownloadMainProductList(std::atomic<bool> &firstDownload,
                            std::atomic<bool> &downloading,
                            std::atomic<bool> &loaddownFlag,
                            QObject *parent = nullptr);

    void setBasicDownloadInfo(int const &pageNo, int const &pageSize, QString const &url);
    void setSingleDownloadInfo(QList<QMap<QString, QString>> &products, QString baseUrl);
    void setUpdateTrigerType(int type);
    // The caller's update type of the next paged run (0 full, 1 changes).
    void setRunUpdateType(int type);

    bool isRunning() const { return m_running; }
    // Ends the run at once without handing anything more on.
    void abortRun();
    QTimer *sendTimer() const { return m_sendTimer; }

public slots:
    // timedOut: the request layer's time limit ended the page's request (data holds the
    // failure's words).
    void mainProductInfo(QUrl &cur_url, QString &data, bool timedOut = false);
    // The download was paused: nothing more is requested; the run ends once the pages in
    // flight are in.
    void pauseCheck();

signals:
    void sendData(QString url);
    void dataReady(int op_code, int err_code, QJsonObject obj, int param);
    void dataReadyDp(int op_code, int err_code, QSharedPointer<QJsonObject> obj_ptr, int param);
    void operationRunFlag(int op_code, QString time, int start_flag, int finish_flag);
    void netErr(int op_code);
    void addNewData(QString url, QString data);
    // One run is over, after its last page was handed on: finish_status 1 when the list is
    // complete, 0 when it stopped early. run carries updateType, pageNo (the last page handed
    // on, empty when none), pageSize, startTime, endTime, "paused" when a pause ended it; for
    // single products productCode and "done", the number of products handed on.
    void downloadEnded(QJsonObject run, int finish_status);

private:
    void init();
    void addmainPrdReqparams(QJsonObject &obj, const QUrl &url) const;
    void multiProductProc(QUrl &cur_url, QJsonObject &obj, bool timedOut);
    void singleProductProc(QUrl &cur_url, QJsonObject &obj);
    void mainProductRepDataProc(int pageNo, QJsonObject &obj);
    void givePageUp(int pageNo, const QUrl &url, QJsonObject &obj);
    void storeData();
    void handOn(int pageNo, const QSharedPointer<QJsonObject> &object);
    QSharedPointer<QJsonObject> runPage(int pageNo) const;
    void createReqs();
    QString createRep(int pageNo) const;
    void sendNext();
    void retryLater(int pageNo, const QString &url);
    // Stops the timers and forgets the pages of the run; replies still under way are ignored.
    void stopRun();
    void endRun(int finish_status);
    void endSingle(int finish_status, const QString &productCode);

    int m_windowTotal = 0;
    int m_nextPage = 0;
    int m_firstPage = 1;
    int m_windowPageSize = 20;
    const int m_windowSize = WindowSize;
    int m_requestPageSize = 20;
    QString m_baseUrl;
    QList<QPair<int, QString>> m_pending; // page, URL; oldest first
    QSet<int> m_received;
    QSet<int> m_outstanding;
    QSet<int> m_inFlight; // sent and not answered
    QSet<int> m_retrying; // waiting for their retry
    QList<QMap<QString, QString>> m_products;
    QStringList m_fieldNames;
    QMap<int, QSharedPointer<QJsonObject>> m_pageObjects;
    QTimer *m_sendTimer = nullptr;
    QHash<int, int> m_retries; // retries made per page of the run
    int m_recordTotal = 0;
    int m_receivedCount = 0;
    bool m_haveTotal = false;

    std::atomic<bool> &m_loaddownFlag;
    std::atomic<bool> &m_downloading;
    std::atomic<bool> &m_firstDownload;
    int m_updateTrigerType = 0;
    int m_runUpdateType = 0;

    // The run in progress.
    bool m_running = false;
    bool m_singleRun = false;
    bool m_stopping = false; // paused or a page given up: the run only ends now
    int m_runGeneration = 0;
    int m_failedPage = 0; // the lowest page given up, 0 when none
    int m_lastHanded = 0; // the last page handed on
    bool m_lastHandedShort = false;
    QString m_runStart;
    QString m_runEnd;
    QString m_awaitedProduct;
    int m_singleDone = 0; // products of the single run handed on
};

#endif // DOWNLOADMAINPRODUCTLIST_H
