#ifndef LOGINROUTES_H
#define LOGINROUTES_H

#include "FakeReply.h"
#include "FakeRequest.h"

#include <QHash>
#include <QJsonObject>
#include <QMutex>
#include <QNetworkCookie>
#include <QSet>
#include <QString>

class FakeMarket;

// The marketplace's side of the login: version check, password and remembered-login cookie
// login, captcha pictures, SMS verification, QR-code login, the account information and the
// queries a login starts (plug-ins, skin, home-page modules). Handlers run on the server's
// threads; every member is guarded by one lock.
class LoginRoutes
{
public:
    explicit LoginRoutes(FakeMarket &market);

    void install();

    static const QString passwordLoginPath;
    static const QString cookieLoginPath;
    static const QString captchaPath;
    static const QString qrPicturePath;
    static const QString qrProbePath;
    static const QString accountInfoPath;
    static const QString pluginListPath;
    static const QString jurisdictionPath;
    static const QString versionMethod;

    // Accounts beside the demo account; each takes the demo password.
    static const QString unsettledAccount; // not settled on the platform
    static const QString buyerAccount; // no seller
    static const QString supplierAccount; // role type "03", which the workbench refuses
    static const QString refusedAccount; // its account information says "result" "N"
    static const QString guardedAccount; // every login needs the SMS code first
    static const QString guardedPhone;
    static const QString refusedErrorCode;
    // Wrong passwords in a row after which an account needs a captcha.
    static const int captchaAfterFailures = 3;
    // SMS codes one verification may ask for.
    static const int smsLimit = 5;
    // The cookie of the QR picture by which the probes are recognised.
    static const QByteArray qrCookieName;

    // Back to the start: no offer, no captcha, no failed logins, SMS challenges or QR codes.
    void reset();
    // An empty offer answers the version query with the empty-result error.
    void setVersionOffer(const QJsonObject &offer);
    void setCaptchaRequired(bool required);
    // The code drawn on the last picture requested for that uuid; empty when none.
    QString captchaCode(const QString &uuid) const;
    // The remembered-login cookie last issued to the account; empty when none.
    QString rememberCookie(const QString &account) const;
    void forgetRememberCookies();
    // The state of the newest QR code: 0 waiting, 1 scanned, 2 confirmed (by the account),
    // 3 expired.
    void setQrState(int state, const QString &account = QString());
    QString newestQrUuid() const;
    int smsSent() const;

private:
    struct QrCode
    {
        int state = 0;
        QString account;
    };
    struct SmsChallenge
    {
        QString account;
        int sent = 0;
        bool passed = false;
    };

    FakeReply passwordLogin(const FakeRequest &request);
    FakeReply cookieLogin(const FakeRequest &request);
    FakeReply captchaPicture(const FakeRequest &request);
    FakeReply qrPicture();
    FakeReply qrProbe(const FakeRequest &request);
    FakeReply accountInfo(const FakeRequest &request);
    FakeReply smsCodeRequest(const QJsonObject &params);
    FakeReply smsCodeCheck(const QJsonObject &params);
    FakeReply versionReply() const;
    FakeReply loginAccepted(const FakeReply &reply, const QString &account);
    QList<QNetworkCookie> loginCookiesFor(const QString &account);
    bool knownAccount(const QString &account) const;

    FakeMarket &m_market;
    mutable QMutex m_mutex;
    QJsonObject m_versionOffer;
    bool m_captchaRequired = false;
    QHash<QString, QString> m_captchaCodes; // uuid -> code
    QHash<QString, int> m_failures; // account -> wrong passwords in a row
    QHash<QString, QString> m_rememberCookies; // cookie value -> account
    QHash<QString, QString> m_newestRemember; // account -> cookie value
    QHash<QString, QString> m_tickets; // kvrTGC value -> account
    QHash<QString, QrCode> m_qrCodes; // uuid -> code
    QString m_newestQr;
    QHash<QString, SmsChallenge> m_sms; // token -> challenge
    int m_smsSent = 0;
};

#endif // LOGINROUTES_H
