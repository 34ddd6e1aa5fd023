#ifndef APIHEPLER_H
#define APIHEPLER_H

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>

#include <functional>

class NetworkCookie;
class QWidget;

// The server calls that run each on a short-lived thread of their own and deliver through
// APIDistributor, and the calls of the window thread, whose answers go to a context object:
// they run on the context's thread, and not at all once the context is gone.
class APIHepler : public QObject
{
    Q_OBJECT
public:
    using DownloadDone = std::function<void(const QString &filePath)>;
    // Shows the waiting box of a call over parent and returns it; the call deletes it with its
    // answer. The GUI installs one (the request layer shows no dialog); without one nothing shows.
    using WaitBox = std::function<QWidget *(QWidget *parent)>;
    static void setWaitBox(WaitBox box);

    // What the window thread's calls hand their context.
    using BodyDone = std::function<void(const QByteArray &body)>; // empty on failure
    using ImageDone = std::function<void(bool ok, const QImage &image)>;
    struct PreValidation
    {
        bool ok = false; // the platform lets the app be opened
        bool authStatus = true; // the shop has authorised it already
        QString clientIdValKey;
        QString errorMsg; // the platform's reason; empty when no readable answer came
    };
    using PreValidated = std::function<void(const PreValidation &)>;
    struct AuthConfirmation
    {
        bool ok = false;
        QString redirectUrl; // the app's entry address
        QString errorMsg;
    };
    using AuthConfirmed = std::function<void(const AuthConfirmation &)>;
    using OrderRelationDone
        = std::function<void(const QByteArray &orderRelation, const QByteArray &category)>;

    // Worker threads only: a GET that waits on the calling thread. With the jar (filled with the
    // login cookies when empty); follows 302. Empty on failure, which is reported through
    // APIDistributor::requestError.
    static QByteArray get(QString url, NetworkCookie &jar, int depth = 1);
    // Worker threads only: GET without cookies; a failed first request leaves its body in
    // errorBody.
    static QByteArray get(QString url, QByteArray &errorBody, int depth = 1);
    // The window thread's GET without cookies (a picture of another server, say).
    static void get(const QString &url, QObject *context, BodyDone done);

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
    // Both order-relation reads, every time: done gets both bodies (empty on failure), and
    // orderRelationAndCategoryExecReady is sent with them; the wait box shows over parent
    // meanwhile.
    static void
    queryOrderRelationAndCategoryExec(QWidget *parent, QObject *context, OrderRelationDone done);
    static void getImage(const QString &url);
    static void getCheckInfo();
    static void getAnnouncement();

    // ok with a body; the image is null when the body is no picture.
    static void execImage(const QString &url, QObject *context, ImageDone done);
    static void execPreValidate(const QString &appId,
                                const QString &custCodeSeller,
                                const QString &itemCode,
                                QObject *context,
                                PreValidated done);
    // Sent once: never again by the HTTP layer.
    static void
    execAuthConfirm(const QString &clientIdValKey, QObject *context, AuthConfirmed done);

private:
    APIHepler() = default;
};

bool downloadImageFunction(const QString &filePath,
                           const QString &url,
                           const APIHepler::DownloadDone &done);

#endif // APIHEPLER_H
