#ifndef APIHEPLER_H
#define APIHEPLER_H

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>

#include <functional>

class NetworkCookie;
class QThread;
class QWidget;

// Requests that are sent and waited for on the calling thread, and the server calls that run
// each on a short-lived thread of their own and deliver through APIDistributor.
class APIHepler : public QObject
{
    Q_OBJECT
public:
    using DownloadDone = std::function<void(const QString &filePath)>;
    // Shows the waiting box of a synchronous call over parent until worker has finished. The
    // GUI installs one (the request layer shows no dialog); without one the call waits unseen.
    using WaitBox = std::function<void(QWidget *parent, QThread *worker)>;
    static void setWaitBox(WaitBox box);

    // GET with the jar (filled with the login cookies when empty); follows 302. Empty on
    // failure, which is reported through APIDistributor::requestError.
    static QByteArray get(QString url, NetworkCookie &jar, int depth = 1);
    // GET without cookies; a failed first request leaves its body in errorBody.
    static QByteArray get(QString url, QByteArray &errorBody, int depth = 1);

    static QString basePath(); // the router base
    static QString doMain(); // the site root

    // Router envelope of a reply.
    static bool hasError(QByteArray &body);
    static QString getError(QByteArray &body);

    // Downloads an image into filePath on the thread pool; done runs on the pool thread with
    // the path, or with an empty text when nothing was written.
    static void downloadImage(const QString &filePath, const QString &url, DownloadDone done);

    // Threaded calls.
    static void getShopInfo();
    static void getCommonMenu();
    static void getCurCoreInfo();
    static void getCommissionAndNum();
    static void getUpdateVersion();
    static void queryOrderRelationAndCategory();
    static void queryOrderRelationAndCategoryExec(QWidget *parent);
    static void getImage(const QString &url);
    static void getCheckInfo();
    static void getAnnouncement();

    // Synchronous calls on the caller's thread.
    static bool execImage(const QString &url, QImage &image);
    static bool execPreValidate(QString appId,
                                QString custCodeSeller,
                                QString itemCode,
                                bool &authStatus,
                                QString &clientIdValKey,
                                QString &errorMsg);
    static bool execAuthConfirm(QString clientIdValKey, QString &redirectUrl, QString &errorMsg);

private:
    APIHepler() = default;
};

bool downloadImageFunction(const QString &filePath,
                           const QString &url,
                           const APIHepler::DownloadDone &done);

#endif // APIHEPLER_H
