#ifndef NETWORKPROC_H
#define NETWORKPROC_H

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QMutex>
#include <QNetworkCookie>
#include <QNetworkRequest>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "app/RequestRoad.h"
#include "app/SavedProxy.h"

#include <atomic>
#include <functional>
#include <memory>

class DataDistribute;
class DatabaseAccesss;
class MacSystemInfo;
class NetworkCookie;
class QNetworkAccessManager;
class QNetworkReply;
class QWebEngineView;

// The shared HTTP client of the GUI: common headers, the login cookies, the online state, and
// the road of every reply to the login processor (before login) or to DataDistribute.
class NetWorkProc : public QObject, public RequestRoad
{
    Q_OBJECT
public:
    static NetWorkProc *getInstance();
    static NetWorkProc *instance() { return getInstance(); }

    // Redirects followed in a row before the request fails.
    static constexpr int MaxRedirects = 20;
    // An answer is read whole into memory: one past this is given up as it arrives. Roads that
    // fetch files set a cap of their own (KeyedAnswer::get with a byte limit).
    static constexpr qint64 MaxAnswerBytes = 64LL * 1024 * 1024;

    static QMutex mutex;
    static QMutex modify_mutex;
    static QMutex logon_mutex;
    static std::atomic<bool> is_logged;

    void InitHttpRequest(QNetworkRequest &request, const QUrl &url);
    void InitHttpRequestPost(QNetworkRequest &request, const QUrl &url);
    void InitHttpRequestBinary(QNetworkRequest &request, const QUrl &url);
    void initCommonHeader(QNetworkRequest &request);

    // The road of the shared helpers (CommonMethod, CommonUtils).
    void prepare(QNetworkRequest &request, const QUrl &url, BodyKind kind) override;
    QNetworkReply *sendGet(const QNetworkRequest &request) override;
    QNetworkReply *sendPost(const QNetworkRequest &request, const QByteArray &body) override;
    QString replyKey(QNetworkReply *reply) const override;
    QByteArray fetch(const QString &url, QByteArray &errorBody) override;

    void setLoginInfo(const QString &account, const QString &password);
    void setLogFlag(bool logged);
    void cookieProc();
    void modifyDomain();
    QList<QNetworkCookie> getFormatCookie();
    QList<QNetworkCookie> getCookie(const QString &url = QString(),
                                    const QString &hint = QString());
    QString getCookieIterm(const QString &name, const QString &hint = QString());
    // The values of the cookies "kvrTGC", "kvrAuthId", "idsLoginUserIdLastTime", "nick".
    QStringList getKvrInfo();
    // Reads the remembered-login cookie stored for an account: false when the store cannot be
    // read; with nothing stored the value is left as it is. The login store installs it.
    using RememberedLoginReader = std::function<bool(const QString &account, QString &value)>;
    static void setRememberedLoginReader(RememberedLoginReader reader);
    void add_ids_r_me(QString value);
    void addCookieForWebengine(QWebEngineView *view, const QString &url);
    void reset();
    void resetCookie();
    void stop();
    QString getImei() const { return m_imei; }
    void setImei();

    NetworkCookie *cookieJar() const { return m_jar; }
    QNetworkAccessManager *manager() const { return m_manager; }

public slots:
    void HttpGet(QNetworkRequest request, bool is_ret_status = false);
    void HttpPost(QNetworkRequest request, QByteArray byte_array, bool is_ret_status = false);
    QNetworkReply *HttpGetR(QNetworkRequest request);
    QNetworkReply *
    HttpPostR(QNetworkRequest request, QByteArray byte_array, bool is_ret_status = false);
    void clearAccessCache();

signals:
    void finished(QNetworkReply *reply);
    // 1 while logged in when a request of any manager met no server (a time-out of the request
    // layer included), 0 with the next answer of the server after it (RequestOutcomes). A slow
    // answer changes nothing: only a request's end does.
    void connectErr(int err_code);
    void netErr(QString err_hint);
    void netErrWithUrl(QUrl cur_url, QString err_hint);
    void netUploadReply(QNetworkReply *reply);
    void netDownloadReply(QNetworkReply *reply);
    void updateVersionInfo(QJsonValue value);
    void connectresult(int httpstatus);
    void opMireloCmd(int type, QString msg);
    void msgCenterProc(QString req_type,
                       QUrl cur_url,
                       QJsonValue jv_body,
                       QJsonValue jv_header = QJsonValue());
    void msgSubProc(QString req_type,
                    QUrl cur_url,
                    QJsonValue jv_body,
                    QJsonValue jv_header = QJsonValue());

private slots:
    void requestFinished(QNetworkReply *reply);
    void httpProc(QNetworkReply *reply);
    void Http302Proc(QString url);

private:
    NetWorkProc();
    ~NetWorkProc() override;
    void initRequest(QNetworkRequest &request, const QUrl &url, const QByteArray &contentType);
    void followRedirect(QNetworkReply *reply, const QString &location);
    void failRedirect(QNetworkReply *reply, const QString &hint);
    QString cookieNames(const QList<QNetworkCookie> &cookies) const;

    QNetworkAccessManager *m_manager = nullptr;
    NetworkCookie *m_jar = nullptr;
    QList<QNetworkCookie> m_loginCookies;
    QString m_loginAccount;
    QString m_imei;
    std::unique_ptr<MacSystemInfo> m_systemInfo;
    DataDistribute *m_distribute = nullptr;
};

#endif // NETWORKPROC_H
