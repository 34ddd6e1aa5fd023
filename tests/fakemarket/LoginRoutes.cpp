#include "LoginRoutes.h"

#include "FakeMarket.h"
#include "ShopData.h"

#include <QBuffer>
#include <QColor>
#include <QCryptographicHash>
#include <QImage>
#include <QJsonArray>
#include <QMutexLocker>
#include <QPainter>
#include <QRandomGenerator>

const QString LoginRoutes::passwordLoginPath = QStringLiteral("/zorpweb/zorpPClogin.action");
const QString LoginRoutes::cookieLoginPath = QStringLiteral("/zorpweb/checkLogin.action");
const QString LoginRoutes::captchaPath = QStringLiteral("/vcs/imageCode.htm");
const QString LoginRoutes::qrPicturePath = QStringLiteral("/ids/qrLoginUuidGenerate.htm");
const QString LoginRoutes::qrProbePath = QStringLiteral("/ids/qrLoginStateProbe");
const QString LoginRoutes::accountInfoPath = QStringLiteral("/zorpweb/contract/account/info");
const QString LoginRoutes::pluginListPath
    = QStringLiteral("/zorpweb/contract/pcplugin/queryNativePlugin");
const QString LoginRoutes::jurisdictionPath
    = QStringLiteral("/zorpweb/contract/pc/searchJurisdiction.action");
const QString LoginRoutes::versionMethod = QStringLiteral("vesmor.custom.workbench.versionupdate");

const QString LoginRoutes::unsettledAccount = QStringLiteral("unsettled");
const QString LoginRoutes::buyerAccount = QStringLiteral("buyer");
const QString LoginRoutes::supplierAccount = QStringLiteral("supplier");
const QString LoginRoutes::refusedAccount = QStringLiteral("refused");
const QString LoginRoutes::guardedAccount = QStringLiteral("guarded");
const QString LoginRoutes::guardedPhone = QStringLiteral("13812345678");
const QString LoginRoutes::refusedErrorCode = QStringLiteral("sys.check.user:account-frozen");
const QByteArray LoginRoutes::qrCookieName = QByteArrayLiteral("idsQrUuid");

namespace {

QString randomHex(int length)
{
    QString hex;
    for (int i = 0; i < length; ++i)
        hex += QString::number(QRandomGenerator::system()->bounded(16), 16);
    return hex;
}

// Base64 of random bytes: "+", "/" and "=" test that the program encodes what it sends back.
QString randomToken()
{
    QByteArray bytes(18, Qt::Uninitialized);
    for (char &byte : bytes)
        byte = static_cast<char>(QRandomGenerator::system()->bounded(256));
    return QString::fromLatin1(bytes.toBase64()) + QStringLiteral("+/=");
}

QString text(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).toString();
}

QNetworkCookie cookie(const QByteArray &name, const QString &value)
{
    QNetworkCookie result(name, value.toUtf8());
    result.setPath(QStringLiteral("/"));
    return result;
}

QByteArray png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A picture that differs for every code; the code itself is read back through captchaCode().
QByteArray captchaImage(const QString &code)
{
    QImage image(80, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int i = 0; i < code.size(); ++i) {
        const int digit = code.at(i).digitValue();
        painter.fillRect(4 + i * 19, 28 - digit * 2 - 6, 14, digit * 2 + 6, QColor(40, 90, 200));
    }
    return png(image);
}

// A QR-like pattern of the uuid's digest.
QByteArray qrImage(const QString &uuid)
{
    const QByteArray digest = QCryptographicHash::hash(uuid.toUtf8(), QCryptographicHash::Sha256);
    QImage image(164, 164, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int cell = 0; cell < 256; ++cell) {
        if (digest.at(cell / 8) & (1 << (cell % 8)))
            painter.fillRect(2 + (cell % 16) * 10, 2 + (cell / 16) * 10, 10, 10, Qt::black);
    }
    return png(image);
}

FakeReply checkLoginResult(const QJsonObject &checkLogin)
{
    return FakeReply::routerResult(QStringLiteral("checkLogin"), checkLogin);
}

} // namespace

LoginRoutes::LoginRoutes(FakeMarket &market)
    : m_market(market)
{ }

void LoginRoutes::install()
{
    FakeMarket &m = m_market;
    m.setRouterHandler(versionMethod,
                       [this](const FakeRequest &, const QJsonObject &) { return versionReply(); });
    m.setRouterHandler(
        QStringLiteral("vesmor.custom.verifyCode.get"),
        [this](const FakeRequest &, const QJsonObject &params) { return smsCodeRequest(params); });
    m.setRouterHandler(
        QStringLiteral("vesmor.custom.verifyCode.newCheck"),
        [this](const FakeRequest &, const QJsonObject &params) { return smsCodeCheck(params); });
    m.setHandler("POST", passwordLoginPath, [this](const FakeRequest &request) {
        return passwordLogin(request);
    });
    m.setHandler("POST", cookieLoginPath, [this](const FakeRequest &request) {
        return cookieLogin(request);
    });
    m.setHandler(
        "GET", captchaPath, [this](const FakeRequest &request) { return captchaPicture(request); });
    m.setHandler("GET", qrPicturePath, [this](const FakeRequest &) { return qrPicture(); });
    m.setHandler(
        "GET", qrProbePath, [this](const FakeRequest &request) { return qrProbe(request); });
    m.setHandler("GET", accountInfoPath, [this](const FakeRequest &request) {
        return accountInfo(request);
    });
    m.setHandler("GET", pluginListPath, [](const FakeRequest &) {
        const auto plugin = [](const QString &name, const char *code, const char *parent) {
            return QJsonObject {{QStringLiteral("name"), name},
                                {QStringLiteral("menucode"), QLatin1String(code)},
                                {QStringLiteral("parent_menucode"), QLatin1String(parent)},
                                {QStringLiteral("isNew"), QStringLiteral("0")}};
        };
        const QJsonArray list {plugin(QStringLiteral("商品管理"), "ZORPPCC01", "M02"),
                               plugin(QStringLiteral("订单管理"), "ZORPPCC02", "M03")};
        return FakeReply::contractOk(QJsonObject {{QStringLiteral("pluginList"), list}});
    });
    // The module layout is served by the home-page routes.
}

void LoginRoutes::reset()
{
    QMutexLocker lock(&m_mutex);
    m_versionOffer = QJsonObject();
    m_captchaRequired = false;
    m_captchaCodes.clear();
    m_failures.clear();
    m_qrCodes.clear();
    m_newestQr.clear();
    m_sms.clear();
    m_smsSent = 0;
}

void LoginRoutes::setVersionOffer(const QJsonObject &offer)
{
    QMutexLocker lock(&m_mutex);
    m_versionOffer = offer;
}

void LoginRoutes::setCaptchaRequired(bool required)
{
    QMutexLocker lock(&m_mutex);
    m_captchaRequired = required;
}

QString LoginRoutes::captchaCode(const QString &uuid) const
{
    QMutexLocker lock(&m_mutex);
    return m_captchaCodes.value(uuid);
}

QString LoginRoutes::rememberCookie(const QString &account) const
{
    QMutexLocker lock(&m_mutex);
    return m_newestRemember.value(account);
}

void LoginRoutes::forgetRememberCookies()
{
    QMutexLocker lock(&m_mutex);
    m_rememberCookies.clear();
    m_newestRemember.clear();
}

void LoginRoutes::setQrState(int state, const QString &account)
{
    QMutexLocker lock(&m_mutex);
    auto code = m_qrCodes.find(m_newestQr);
    if (code == m_qrCodes.end())
        return;
    code->state = state;
    code->account = account.isEmpty() ? m_market.demoAccount() : account;
}

QString LoginRoutes::newestQrUuid() const
{
    QMutexLocker lock(&m_mutex);
    return m_newestQr;
}

int LoginRoutes::smsSent() const
{
    QMutexLocker lock(&m_mutex);
    return m_smsSent;
}

bool LoginRoutes::knownAccount(const QString &account) const
{
    static const QSet<QString> others
        = {unsettledAccount, buyerAccount, supplierAccount, refusedAccount, guardedAccount};
    return account == m_market.demoAccount() || account == m_market.lpAccount()
        || others.contains(account);
}

FakeReply LoginRoutes::versionReply() const
{
    QMutexLocker lock(&m_mutex);
    if (m_versionOffer.isEmpty())
        return FakeReply::routerNoResult();
    return FakeReply::routerResult(QStringLiteral("updateVersion"), m_versionOffer);
}

QList<QNetworkCookie> LoginRoutes::loginCookiesFor(const QString &account)
{
    // The demo account keeps the fixed cookies the other routes know.
    if (account == m_market.demoAccount()) {
        const QList<QNetworkCookie> cookies = m_market.loginCookies();
        for (const QNetworkCookie &c : cookies) {
            if (c.name() == "kvrTGC")
                m_tickets.insert(QString::fromUtf8(c.value()), account);
        }
        return cookies;
    }
    const QString ticket = QStringLiteral("TGT-") + randomHex(32);
    m_tickets.insert(ticket, account);
    return {cookie("kvrTGC", ticket),
            cookie("kvrAuthId", randomHex(24)),
            cookie("idsLoginUserIdLastTime", account),
            cookie("nick", account)};
}

// Sets the login cookies and a new remembered-login cookie; called under the lock.
FakeReply LoginRoutes::loginAccepted(const FakeReply &reply, const QString &account)
{
    FakeReply accepted = reply;
    accepted.withCookies(loginCookiesFor(account));
    const QString remember = QStringLiteral("RME-") + randomHex(40);
    m_rememberCookies.insert(remember, account);
    m_newestRemember.insert(account, remember);
    accepted.withCookie(cookie("ids_r_me", remember));
    return accepted;
}

FakeReply LoginRoutes::passwordLogin(const FakeRequest &request)
{
    const QJsonObject params = request.jsonBody().value(QStringLiteral("vm_request")).toObject();
    const QString account = text(params, "userName");
    const QString uuid = text(params, "uuid");
    const QString code = text(params, "verifyCode");
    const QString password = params.contains(QStringLiteral("passWord2"))
        ? m_market.decrypt(text(params, "passWord2"))
        : text(params, "passWord");

    QMutexLocker lock(&m_mutex);
    if (m_captchaRequired || m_failures.value(account) >= captchaAfterFailures) {
        if (code.isEmpty())
            return FakeReply::routerError(QStringLiteral("needVerifyCode"),
                                          QStringLiteral("请输入验证码"));
        const QString expected = m_captchaCodes.take(uuid);
        if (expected.isEmpty() || expected != code)
            return FakeReply::routerError(QStringLiteral("badVerifyCode"),
                                          QStringLiteral("验证码错误，请重新输入"));
    }
    const QString expected
        = account == m_market.lpAccount() ? m_market.lpPassword() : m_market.demoPassword();
    if (!knownAccount(account) || password != expected) {
        m_failures[account] += 1;
        return FakeReply::routerError(QStringLiteral("badPassword.msg1"),
                                      QStringLiteral("用户名或密码错误"));
    }
    m_failures.remove(account);
    if (account == unsettledAccount)
        return FakeReply::routerError(QStringLiteral("sys.check.user:not-settled"),
                                      QStringLiteral("您的店铺尚未入驻平台"));
    if (account == buyerAccount)
        return FakeReply::routerError(QStringLiteral("sys.check.user:not-seller"),
                                      QStringLiteral("该账号不是商家账号"));
    if (account == guardedAccount) {
        bool passed = false;
        for (auto it = m_sms.begin(); it != m_sms.end(); ++it) {
            if (it->account == account && it->passed) {
                passed = true;
                m_sms.erase(it);
                break;
            }
        }
        if (!passed) {
            const QString token = randomToken();
            m_sms.insert(token, SmsChallenge {account, 0, false});
            return checkLoginResult(
                QJsonObject {{QStringLiteral("result"), QStringLiteral("PASS")},
                             {QStringLiteral("phone"), guardedPhone},
                             {QStringLiteral("custnum"), m_market.shopData().custNum()},
                             {QStringLiteral("token"), token}});
        }
    }
    return loginAccepted(
        checkLoginResult(QJsonObject {{QStringLiteral("result"), QStringLiteral("Y")}}), account);
}

FakeReply LoginRoutes::cookieLogin(const FakeRequest &request)
{
    QMutexLocker lock(&m_mutex);
    const QString account = m_rememberCookies.value(request.cookie(QStringLiteral("ids_r_me")));
    if (account.isEmpty())
        return FakeReply::routerError(QStringLiteral("sys.check.user:remember-me-invalid"),
                                      QStringLiteral("登录信息已失效，请输入密码登录"));
    return loginAccepted(FakeReply::raw("success", "text/plain;charset=UTF-8"), account);
}

FakeReply LoginRoutes::captchaPicture(const FakeRequest &request)
{
    const QString uuid = request.queryValue(QStringLiteral("uuid"));
    if (uuid.isEmpty())
        return FakeReply::httpStatus(400, "uuid missing\n");
    QString code;
    for (int i = 0; i < 4; ++i)
        code += QString::number(QRandomGenerator::system()->bounded(10));
    {
        QMutexLocker lock(&m_mutex);
        m_captchaCodes.insert(uuid, code);
    }
    return FakeReply::raw(captchaImage(code), "image/png");
}

FakeReply LoginRoutes::qrPicture()
{
    const QString uuid = QStringLiteral("QR") + randomHex(30);
    {
        QMutexLocker lock(&m_mutex);
        m_qrCodes.insert(uuid, QrCode());
        m_newestQr = uuid;
    }
    FakeReply reply = FakeReply::raw(qrImage(uuid), "image/png");
    reply.withCookie(cookie(qrCookieName, uuid));
    return reply;
}

FakeReply LoginRoutes::qrProbe(const FakeRequest &request)
{
    QMutexLocker lock(&m_mutex);
    const auto code = m_qrCodes.constFind(request.cookie(QString::fromLatin1(qrCookieName)));
    // An unknown code is as good as an expired one.
    const int state = code == m_qrCodes.constEnd() ? 3 : code->state;
    const FakeReply reply
        = FakeReply::json(QJsonObject {{QStringLiteral("state"), QString::number(state)}});
    if (state != 2)
        return reply;
    const QString account = code->account;
    m_qrCodes.remove(code.key());
    return loginAccepted(reply, account);
}

FakeReply LoginRoutes::accountInfo(const FakeRequest &request)
{
    QString account;
    {
        QMutexLocker lock(&m_mutex);
        account = m_tickets.value(request.cookie(QStringLiteral("kvrTGC")));
    }
    if (account.isEmpty())
        return FakeReply::json(QJsonObject {
            {QStringLiteral("result"), QStringLiteral("N")},
            {QStringLiteral("errorCode"), QStringLiteral("sys.check.user:not-login")}});
    if (account == refusedAccount)
        return FakeReply::json(QJsonObject {{QStringLiteral("result"), QStringLiteral("N")},
                                            {QStringLiteral("errorCode"), refusedErrorCode}});
    const ShopData &shop = m_market.shopData();
    const bool supplier = account == supplierAccount;
    const QString supplierType = account == m_market.lpAccount() ? QStringLiteral("LP")
        : supplier                                               ? QStringLiteral("G")
                                                                 : QStringLiteral("C");
    return FakeReply::json(QJsonObject {
        {QStringLiteral("phoneNo"), QStringLiteral("13900001234")},
        {QStringLiteral("supplierType"), supplierType},
        {QStringLiteral("result"), QStringLiteral("Y")},
        {QStringLiteral("isNeedUpdate"), QStringLiteral("0")},
        {QStringLiteral("token"), randomToken()},
        {QStringLiteral("shopName"), shop.shopName()},
        {QStringLiteral("companyName"), QStringLiteral("示例商贸有限公司")},
        {QStringLiteral("userName"), account},
        {QStringLiteral("accountName"), account + QStringLiteral("（主账号）")},
        // A number, as the platform sends it.
        {QStringLiteral("custNum"), shop.custNum().toLongLong()},
        {QStringLiteral("roleType"), supplier ? QStringLiteral("03") : QStringLiteral("01")},
        {QStringLiteral("ssl"), QStringLiteral("1")},
        {QStringLiteral("userType"), 1},
        {QStringLiteral("kvrCoCode"), QStringLiteral("KVR") + shop.shopCode()},
    });
}

FakeReply LoginRoutes::smsCodeRequest(const QJsonObject &params)
{
    if (text(params, "phonenum") != guardedPhone)
        return FakeReply::routerError(QStringLiteral("biz.check.invalid-parameter:phonenum"),
                                      QStringLiteral("手机号不正确"));
    QMutexLocker lock(&m_mutex);
    if (m_smsSent >= smsLimit)
        return FakeReply::routerError(
            QStringLiteral("biz.check.invalid-parameter:sms_vali_numover"),
            QStringLiteral("短信验证码发送次数过多"));
    ++m_smsSent;
    return FakeReply::routerResult(QStringLiteral("getVerifyCode"),
                                   QJsonObject {{QStringLiteral("result"), QStringLiteral("Y")}});
}

FakeReply LoginRoutes::smsCodeCheck(const QJsonObject &params)
{
    QMutexLocker lock(&m_mutex);
    auto challenge = m_sms.find(text(params, "token"));
    if (challenge == m_sms.end() || text(params, "phonenum") != guardedPhone)
        return FakeReply::routerResult(
            QStringLiteral("checkVerifyCode"),
            QJsonObject {{QStringLiteral("result"), QStringLiteral("N")}});
    if (text(params, "verifycode") != m_market.smsCode())
        return FakeReply::routerError(
            QStringLiteral("biz.check.invalid-parameter:sms_validatevalue_notsame"),
            QStringLiteral("短信验证码不正确"));
    challenge->passed = true;
    m_smsSent = 0;
    return FakeReply::routerResult(QStringLiteral("checkVerifyCode"),
                                   QJsonObject {{QStringLiteral("result"), QStringLiteral("Y")}});
}
