#ifndef LOGDATAPROC_H
#define LOGDATAPROC_H

#include "LoginHint.h"
#include "app/CommonData.h"
#include "login/UserinfoStr.h"

#include <QByteArray>
#include <QImage>
#include <QJsonObject>
#include <QJsonValue>
#include <QMap>
#include <QNetworkRequest>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVector>

class DatabaseAccesss;
class GetUserInfo;
class NetWorkProc;
class QNetworkReply;
class QTimer;
class SystemInfoHandle;
class UpdateVersion;

// The logic behind the login window: it fetches the public key, checks the version, starts
// the automatic login, sends the password, cookie, captcha, SMS and QR-code requests, reads
// every reply the HTTP client hands over before the login has completed, and reports each
// outcome to the window through msgHint.
class LogDataProc : public QObject
{
    Q_OBJECT
public:
    // AtOnce: the processor starts its work as it is made. Later: begin() starts it, for a
    // window that stands on the screen first.
    enum class Start { AtOnce, Later };
    explicit LogDataProc(QObject *parent = nullptr, Start start = Start::AtOnce);

    // Puts the saved proxy in force, reads the remembered accounts (the keyring), and only then
    // listens to replies and sends its first requests. Once; a request of the window starts it.
    void begin();

    // The remembered-password marker a saved account shows in the password field.
    static const QString passwordMarker;
    static const int qrProbeInterval = 2000;
    static const int qrProbeLimit = 60;

    QVector<QStringList> getLocalUsersL();
    QMap<QString, QStringList> getLocalUsers();
    bool isLogin(int kind, QString name);
    void stopLog();
    QString getCloudWorkBenUrl();
    NetWorkProc *getNetProc() { return net_proc; }

    int sendLogReq(QStringList req_data);
    void setLogType(const QString &account, const QString &password);
    QByteArray setLogData(const QString &account, const QString &password, const QString &code);
    int autoLog();
    void queryVersion();
    void getPublickey();
    void publickeyProc(QByteArray &data);
    void recordUserInfo();
    void setLocMachInfo(UserinfoStr &record);

    void getPicVerif();
    void getPhoneVerif();
    void checkPhoneVerifyCode(QStringList req_data);
    void getQrImg();
    void sendQrData();
    void getQrStatus();
    int qrStatusProc(QString &text);
    int msgHintProc(QString text);
    void createQR(const QByteArray &bytes);
    void recordUserInfoQr(QString name);

    void setUserInfo(QJsonObject &reply);
    int setShopInfo(QString text);

    void getUserInfo();
    int phoneVeriProc(QJsonObject object);
    void queryPlugins();
    void queryUserInfo();
    int connectTestProc(QJsonValue &value, QString &text);
    void setUserInfo(QStringList info);
    void setRecordType(QString choice);
    void clearUserRecord(QString name);
    QString encodePasswd(QString password);
    void stopQrStatusTimer();
    void logErrProc(const QJsonObject &error);

    QString publicKey() const { return public_key; }
    QString deviceUuid() const { return device_uuid; }
    int logType() const { return log_type; }
    userinfo_t currentUserInfo() const { return user_info; }
    // The QR probe timer, so that its ticks can be run directly.
    QTimer *qrStatusTimer() const { return qr_status_timer; }

    // Forgets the process-wide login state (last request, empty-result count, scan notice), as
    // a newly started program has it.
    static void resetProcessState();

signals:
    void msgHint(int err_type, QString hint_text, QByteArray data, QImage img);
    void setLogInfo(QString name);
    void updateVersionInfo(QJsonValue value);
    void connectresult(int httpstatus);
    void HttpGet(QNetworkRequest request);
    void HttpPost(QNetworkRequest request, QByteArray byte_array);
    void logSuccess();
    void qrImg(QString img_name);
    void qrImg();
    void veriImg(QByteArray img_name);
    void dataResponse(int req_type, QByteArray cur_data);

public slots:
    void uiRequest(int req_type, QStringList req_data);
    void requestFinished(QNetworkReply *reply);
    void hintMsg(QString msg);

private:
    void initLogSettings();
    bool m_begun = false;
    void initTimer();
    void
    hint(LoginHint code, const QString &text = QString(), const QByteArray &data = QByteArray());
    void httpProc(QNetworkReply *reply);
    void Http302Proc(const QString &url);
    void failedReply(QNetworkReply *reply, const QString &url);
    void replyOfLogin(const QByteArray &body, const QString &url);
    void replyOfQr(const QByteArray &body, const QString &url);
    void accountInfoReply(const QString &text);
    int LoginResultProc(const QString &text, const QString &url);
    void resultOfBody(const QJsonObject &body, const QString &text, const QString &url);
    void errorOfResult(const QJsonObject &error, const QString &url);
    void credentialsAccepted();
    void requestAccountInfo();
    // Asks for the profile after a pause, unless the login has ended or another has begun.
    void requestAccountInfoLater();
    // Whether the reply answers a request of an ended login (a cancelled or replaced one).
    bool answersAnEndedLogin(QNetworkReply *reply) const;
    void deluser(const QStringList &list);
    void clearUserData(const QString &name);
    void sendGet(const QString &url);

    int log_type = 1;
    int req_flag = 0;
    int stop_flag = 0;
    int record_type = 0;
    int qr_probe_count = 0;
    int qr_state = 0;
    // The attempt under way: a request of this processor carries the attempt it was sent
    // under, and an answer that carries another one belongs to a login that has ended. The
    // numbers are drawn for the whole program, so an answer to an earlier login window never
    // matches the attempt of a later one.
    int login_attempt = 0;
    const QString qr_file_name = QStringLiteral("vesmorQR.png");
    QString pc_login_url;
    const QString image_mode = QStringLiteral("true");
    QString check_login_url;
    QString device_uuid;
    QString qr_content_url;
    QString base_path;
    QString qr_uuid_url;
    QString qr_probe_url;
    QString public_key;
    QJsonObject phone_verify_info;
    userinfo_t user_info;
    QMap<QString, QStringList> local_users;
    QVector<QStringList> local_users_list;
    QTimer *qr_status_timer = nullptr;
    // The saved proxy has a user but the keyring could not give its password.
    bool proxy_password_unread = false;

    NetWorkProc *net_proc = nullptr;
    SystemInfoHandle *sys_info = nullptr;
    UpdateVersion *update_version = nullptr;
    DatabaseAccesss *database = nullptr;
    GetUserInfo *get_user_info = nullptr;
    QObject *log_window = nullptr;

    static QStringList last_request;
    static int no_result_count;
    static bool scan_notified;
    // Every login begun or cancelled in any processor; never reset.
    static int attempts_begun;
};

#endif // LOGDATAPROC_H
