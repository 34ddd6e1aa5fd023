#include "LogDataProc.h"

#include "platform/CredentialStore.h"

#include "GetUserInfo.h"
#include "SingleUserLogin.h"
#include "app/AppPaths.h"
#include "app/CommonMethod.h"
#include "app/LogMask.h"
#include "app/ProxyPasswordStore.h"
#include "app/RtSystemInfo.h"
#include "app/SystemInfoHandle.h"
#include "homepage/CommonQueryData.h"
#include "homepage/QueryNativePlugin.h"
#include "login/DatabaseAccesss.h"
#include "net/NetWorkProc.h"
#include "net/ProxyFailure.h"
#include "net/ProxyInForce.h"
#include "net/RequestTimeLimit.h"
#include "net/RouterEnvelope.h"
#include "net/ServerHosts.h"
#include "platform/CredentialStore.h"
#include "settings/UpdateVersion.h"
#include "settings/skinManagerApi.h"
#include "telemetry/DataCollection.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QJsonDocument>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QPainter>
#include <QTimer>
#include <QUuid>
#include <QWidget>

const QString LogDataProc::passwordMarker = QStringLiteral("^kLm#)9@");

QStringList LogDataProc::last_request;
int LogDataProc::no_result_count = 0;
bool LogDataProc::scan_notified = false;
int LogDataProc::attempts_begun = 0;

namespace {

const char kOrderChannel[] = "656529068179";
const char kAccountInfoPath[] = "zorpweb/contract/account/info";
const char kVersionMethod[] = "workbench.versionupdate";
const char kSecretKeyPath[] = "secretKey.htm";
const char kPluginPath[] = "queryNativePlugin";

QString newUuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QJsonObject objectOf(const QString &text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

// URLs may carry phone numbers and tokens in their parameters.
QString safeUrl(const QString &url)
{
    return LogMask::maskUrl(QUrl(url));
}

QString encoded(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// The replies that end a login: the password and cookie logins and the account information.
bool isLoginReply(const QString &url)
{
    return url.contains(QLatin1String("zorpweb/checkLogin.action"))
        || url.contains(QLatin1String("zorpweb/zorpPClogin.action"))
        || url.contains(QLatin1String(kAccountInfoPath));
}

} // namespace

LogDataProc::LogDataProc(QObject *parent, Start start)
    : QObject(parent)
    , login_attempt(++attempts_begun)
    , user_info(CommonData::getInstance()->getUserInfo())
    , log_window(parent)
{
    sys_info = SystemInfoHandle::getInstance();

    net_proc = NetWorkProc::getInstance();
    NetWorkProc *net = net_proc;
    connect(this, &LogDataProc::HttpGet, net, [net](const QNetworkRequest &request) {
        net->HttpGet(request);
    });
    connect(this,
            &LogDataProc::HttpPost,
            net,
            [net](const QNetworkRequest &request, const QByteArray &body) {
                net->HttpPost(request, body);
            });

    update_version = UpdateVersion::instance();
    update_version->setParent(qobject_cast<QWidget *>(parent));
    database = DatabaseAccesss::instance();

    initTimer();
    initLogSettings();
    getUserInfo();
    device_uuid = newUuid();
    get_user_info = new GetUserInfo(this);
    if (start == Start::AtOnce)
        begin();
}

void LogDataProc::begin()
{
    if (m_begun)
        return;
    m_begun = true;
    // Nothing of ours goes out before the merchant's proxy is in force.
    bool unreadable = false;
    const proxypara_t proxy = ProxyInForce::applySaved(&unreadable);
    proxy_password_unread = unreadable && proxy.type != 0 && !proxy.username.isEmpty();
    // Reading the proxy password and the cookies may wait on the credential store in a loop of
    // its own, where replies to an earlier processor still arrive: the replies are only
    // listened to once everything they touch exists.
    getLocalUsers();
    getLocalUsersL();
    NetWorkProc *net = net_proc;
    connect(net, &NetWorkProc::finished, this, &LogDataProc::requestFinished);
    connect(net, &NetWorkProc::netErr, this, &LogDataProc::hintMsg);
    queryVersion();
    QTimer::singleShot(1000, this, &LogDataProc::getPublickey);
}

void LogDataProc::resetProcessState()
{
    last_request.clear();
    no_result_count = 0;
    scan_notified = false;
}

void LogDataProc::initLogSettings()
{
    const QString platform = ServerHosts::productionOrigin(ServerHosts::MerchantPlatform);
    check_login_url = platform + QStringLiteral("/zorpweb/checkLogin.action");
    pc_login_url = platform + QStringLiteral("/zorpweb/zorpPClogin.action");
}

void LogDataProc::initTimer()
{
    qr_status_timer = new QTimer(this);
    connect(qr_status_timer, &QTimer::timeout, this, &LogDataProc::getQrStatus);
}

void LogDataProc::hint(LoginHint code, const QString &text, const QByteArray &data)
{
    emit msgHint(code, text, data, QImage());
}

void LogDataProc::getUserInfo()
{
    user_info = CommonData::getInstance()->getUserInfo();
    base_path = CommonData::getInstance()->getBasepath(false);
}

QVector<QStringList> LogDataProc::getLocalUsersL()
{
    local_users_list.clear();
    database->get_userinfo(RtSystemInfo::get_local_mac(), local_users_list);
    return local_users_list;
}

QMap<QString, QStringList> LogDataProc::getLocalUsers()
{
    if (local_users.isEmpty())
        database->get_userinfo(RtSystemInfo::get_local_mac(), local_users);
    return local_users;
}

bool LogDataProc::isLogin(int kind, QString name)
{
    return SingleUserLogin::instance()->isUserLogin(kind, name);
}

void LogDataProc::stopLog()
{
    stop_flag = 1;
    login_attempt = ++attempts_begun;
    net_proc->setLogFlag(false);
    net_proc->stop();
    // A login cancelled after its profile was accepted has already let go of the client's
    // replies; the next login in this window needs them again.
    connect(net_proc,
            &NetWorkProc::finished,
            this,
            &LogDataProc::requestFinished,
            Qt::UniqueConnection);
    connect(net_proc, &NetWorkProc::netErr, this, &LogDataProc::hintMsg, Qt::UniqueConnection);
}

QString LogDataProc::getCloudWorkBenUrl()
{
    return ServerHosts::productionOrigin(ServerHosts::MerchantPlatform) + QLatin1Char('/');
}

void LogDataProc::uiRequest(int req_type, QStringList req_data)
{
    begin();
    switch (req_type) {
    case 1:
        sendLogReq(req_data);
        break;
    case 2:
        getPicVerif();
        break;
    case 3:
        getPhoneVerif();
        break;
    case 4:
        checkPhoneVerifyCode(req_data);
        break;
    case 5:
        getQrImg();
        break;
    case 6:
        getQrStatus();
        break;
    case 7:
        queryVersion();
        break;
    case 8:
        deluser(req_data);
        break;
    case 9:
        qr_status_timer->stop();
        break;
    default:
        break;
    }
}

void LogDataProc::hintMsg(QString msg)
{
    hint(HintNotice, msg);
}

void LogDataProc::sendGet(const QString &url)
{
    QNetworkRequest request;
    net_proc->InitHttpRequest(request, QUrl(url));
    request.setAttribute(GetUserInfo::AttemptAttribute, login_attempt);
    emit HttpGet(request);
}

// ---- public key, version and password login ----

void LogDataProc::getPublickey()
{
    CommonMethod::getInstance()->sendData(CommonData::getInstance()->getBasepath(true)
                                          + QStringLiteral("zorpweb/secretKey.htm"));
}

void LogDataProc::publickeyProc(QByteArray &data)
{
    const QJsonObject object = QJsonDocument::fromJson(data).object();
    if (object.value(QLatin1String("resultFlg")).toString() == QLatin1String("Y"))
        public_key = object.value(QLatin1String("secretKey")).toString();
}

void LogDataProc::queryVersion()
{
    update_version->queryVersion(false, true, false);
}

int LogDataProc::autoLog()
{
    if (RtSystemInfo::get_local_mac().isEmpty())
        return -1;
    if (CommonData::getInstance()->reloginFlag) {
        if (!local_users_list.isEmpty())
            emit setLogInfo(local_users_list.first().value(0));
        return 0;
    }
    QString account;
    QByteArray cookie;
    if (database->getAutologInfo(account, cookie) != 1)
        return 0;
    if (cookie.isEmpty() && CredentialStore::state() == CredentialStore::State::Locked) {
        // Still there behind the lock: the next start with the keyring open logs in again.
        qDebug().noquote() << QStringLiteral("LogDataProc::autoLog: the keyring is locked");
        emit setLogInfo(account);
        hint(HintKeyring, LoginTexts::keyringLocked());
        return 0;
    }
    if (cookie.isEmpty()) {
        // The remembered login lives in the system keyring only; without it (no keyring, or
        // one that lost the entry) an automatic login can only fail, at every start.
        qDebug().noquote() << QStringLiteral("LogDataProc::autoLog: no remembered login kept");
        database->clearLogToken(account);
        local_users.clear();
        getLocalUsers();
        getLocalUsersL();
        emit setLogInfo(account);
        hint(HintKeyring,
             QStringLiteral("无法读取系统钥匙串中保存的登录信息，已取消自动登录，请输入密码登录"));
        return 0;
    }
    user_info.userName = account;
    user_info.logType = 1;
    user_info.loginMark.clear();
    net_proc->setLoginInfo(account, QString());
    log_type = 1;
    sendLogReq({account, QString(), QString(), QStringLiteral("2"), QString()});
    return 0;
}

void LogDataProc::setLogType(const QString &account, const QString &password)
{
    if (password.isEmpty())
        log_type = 1;
    else if (local_users.contains(account) && password == local_users.value(account).value(0))
        log_type = 4;
    else
        log_type = 2;
    user_info.logType = log_type;
}

QByteArray
LogDataProc::setLogData(const QString &account, const QString &password, const QString &code)
{
    const QStringList addresses = RtSystemInfo::get_local_mac();
    const QString mac = addresses.isEmpty() ? QStringLiteral("null") : addresses.first();
    QJsonObject request;
    const QString cipher = encodePasswd(password);
    if (!public_key.isEmpty() && !cipher.isEmpty())
        request.insert(QStringLiteral("passWord2"), cipher);
    else
        request.insert(QStringLiteral("passWord"), password);
    request.insert(QStringLiteral("dfpToken"), mac);
    request.insert(QStringLiteral("imeiNo"), mac);
    request.insert(QStringLiteral("jsonViewType"), QStringLiteral("true"));
    request.insert(QStringLiteral("mac"), mac);
    request.insert(QStringLiteral("odin"), net_proc->getImei());
    request.insert(QStringLiteral("orderChannel"), QLatin1String(kOrderChannel));
    request.insert(QStringLiteral("rememberMe"), QStringLiteral("true"));
    request.insert(QStringLiteral("rememberMeType"), QStringLiteral("app"));
    request.insert(QStringLiteral("roleType"), QStringLiteral("0"));
    request.insert(QStringLiteral("type"), QStringLiteral("PC"));
    request.insert(QStringLiteral("userName"), account);
    request.insert(QStringLiteral("uuid"), device_uuid);
    if (!code.isEmpty())
        request.insert(QStringLiteral("verifyCode"), code);
    return QJsonDocument(QJsonObject {{QStringLiteral("vm_request"), request}})
        .toJson(QJsonDocument::Indented);
}

QString LogDataProc::encodePasswd(QString password)
{
    if (public_key.isEmpty())
        return QString();
    return CommonMethod::getInstance()->keysealStr(public_key, password);
}

int LogDataProc::sendLogReq(QStringList req_data)
{
    if (!req_data.isEmpty() && req_data.size() < 5) {
        qDebug().noquote() << QStringLiteral("LogDataProc::sendLogReq: incomplete request");
        return -1;
    }
    stop_flag = 0;
    login_attempt = ++attempts_begun;
    net_proc->reset();
    QStringList request = req_data;
    if (request.isEmpty()) {
        if (last_request.isEmpty())
            return 0;
        last_request[2].clear();
        request = last_request;
    } else {
        last_request = request;
    }
    const QString account = request.at(0);
    const QString password = request.at(1);

    user_info.loginMark = request.at(4);
    record_type = request.at(3).toInt();
    user_info.logStatus = record_type;
    setLogType(account, password);

    if (isLogin(0, account)) {
        hint(HintNotice, QStringLiteral("用户已经登录"), account.toUtf8());
        return -1;
    }
    user_info.userName = account;
    user_info.inputPassword = password;
    net_proc->setLoginInfo(account, password);

    QNetworkRequest post;
    QByteArray body;
    if (log_type == 2) {
        net_proc->InitHttpRequest(post, QUrl(pc_login_url));
        body = setLogData(account, password, request.at(2));
    } else {
        if (local_users.contains(account))
            net_proc->add_ids_r_me(local_users.value(account).value(4));
        net_proc->InitHttpRequest(post, QUrl(check_login_url));
    }
    post.setAttribute(GetUserInfo::AttemptAttribute, login_attempt);
    emit HttpPost(post, body);
    return 0;
}

void LogDataProc::setLocMachInfo(UserinfoStr &record)
{
    const QStringList addresses = RtSystemInfo::get_local_mac();
    record.macaddr = addresses.isEmpty() ? QStringList {QStringLiteral("mac")} : addresses;
    record.pid = static_cast<int>(QCoreApplication::applicationPid());
}

void LogDataProc::recordUserInfo()
{
    const bool saved = record_type == 1 || record_type == 2;
    UserinfoStr record;
    record.username = user_info.userName;
    record.passwd = saved ? passwordMarker : QString();
    record.spValue = saved ? net_proc->getCookieIterm(QStringLiteral("ids_r_me")) : QString();
    if (log_type == 1)
        record.autolog = 1;
    else if (log_type == 4)
        record.autolog = 4;
    else
        record.autolog = record_type == 2 ? 1 : 2;
    record.roleType = user_info.roleType;
    setLocMachInfo(record);
    record.logMirelo = user_info.loginMark.toInt();
    database->update_userinfo(record, 1);
}

// ---- captcha, SMS code and QR code ----

void LogDataProc::getPicVerif()
{
    req_flag = 2;
    const QString now
        = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
    sendGet(ServerHosts::productionOrigin(ServerHosts::Captcha)
            + QStringLiteral("/vcs/imageCode.htm?uuid=%1&&yys=%2")
                  .arg(encoded(device_uuid), encoded(now)));
}

void LogDataProc::getPhoneVerif()
{
    if (phone_verify_info.isEmpty())
        return;
    req_flag = 3;
    const QJsonObject params {
        {QStringLiteral("custnum"), phone_verify_info.value(QLatin1String("custnum"))},
        {QStringLiteral("imei"), net_proc->getImei()},
        {QStringLiteral("phonenum"), phone_verify_info.value(QLatin1String("phone"))}};
    QNetworkRequest request;
    net_proc->InitHttpRequest(
        request,
        QUrl(RouterEnvelope::methodUrl(QStringLiteral("vesmor.custom.verifyCode.get"), params)));
    request.setAttribute(GetUserInfo::AttemptAttribute, login_attempt);
    net_proc->HttpGet(request);
}

void LogDataProc::checkPhoneVerifyCode(QStringList req_data)
{
    if (phone_verify_info.isEmpty() || req_data.isEmpty())
        return;
    req_flag = 3;
    const QJsonObject params {
        {QStringLiteral("clientName"), QStringLiteral("PC")},
        {QStringLiteral("custnum"), phone_verify_info.value(QLatin1String("custnum"))},
        {QStringLiteral("imei"), net_proc->getImei()},
        {QStringLiteral("orderChannel"), QLatin1String(kOrderChannel)},
        {QStringLiteral("phonenum"), phone_verify_info.value(QLatin1String("phone"))},
        {QStringLiteral("token"), phone_verify_info.value(QLatin1String("token"))},
        {QStringLiteral("verifycode"), req_data.at(0)}};
    sendGet(RouterEnvelope::methodUrl(QStringLiteral("vesmor.custom.verifyCode.newCheck"), params));
}

int LogDataProc::phoneVeriProc(QJsonObject object)
{
    if (object.isEmpty())
        return -1;
    phone_verify_info = object;
    return 0;
}

void LogDataProc::getQrImg()
{
    const QString passport = ServerHosts::productionOrigin(ServerHosts::Passport);
    qr_uuid_url
        = passport + QStringLiteral("/ids/qrLoginUuidGenerate.htm?image=%1").arg(image_mode);
    qr_probe_url = passport + QStringLiteral("/ids/qrLoginStateProbe?uuid=%1&rememberMe=true");
    qr_probe_count = 0;
    login_attempt = ++attempts_begun;
    sendQrData();
    log_type = 3;
    user_info.logType = 3;
    if (image_mode != QLatin1String("true"))
        qr_state = 1;
    req_flag = 5;
}

void LogDataProc::sendQrData()
{
    net_proc->reset();
    sendGet(qr_uuid_url);
    qr_status_timer->start(qrProbeInterval);
    qr_state = 0;
}

void LogDataProc::stopQrStatusTimer()
{
    qr_status_timer->stop();
}

void LogDataProc::getQrStatus()
{
    stop_flag = 0;
    if (qr_state == 0)
        return;
    if (qr_probe_count >= qrProbeLimit) {
        qr_status_timer->stop();
        hint(HintQrExpired);
        return;
    }
    QString address;
    const bool hasSlot = qr_probe_url.contains(QLatin1String("%1"));
    if (image_mode == QLatin1String("true") && hasSlot) {
        // The passport service knows the code by the cookie of the picture reply.
        address = qr_probe_url.left(qr_probe_url.indexOf(QLatin1String("?uuid=%1")))
            + QStringLiteral("?rememberMe=true");
    } else if (image_mode == QLatin1String("false") && !qr_content_url.isEmpty() && hasSlot) {
        address = qr_probe_url.arg(
            encoded(qr_content_url.mid(qr_content_url.indexOf(QLatin1String("qr")))));
    }
    sendGet(address);
    qDebug().noquote() << QStringLiteral("LogDataProc::getQrStatus(): ") + safeUrl(address);
    ++qr_probe_count;
}

int LogDataProc::qrStatusProc(QString &text)
{
    const QJsonObject object = objectOf(text);
    if (!object.contains(QLatin1String("state")))
        return -1;
    // A state that is no text counts as still waiting.
    const int state = object.value(QLatin1String("state")).toString().toInt();
    switch (state) {
    case 1:
        if (!scan_notified) {
            scan_notified = true;
            hint(HintQrScanned);
        }
        break;
    case 2:
        scan_notified = true;
        qr_status_timer->stop();
        hint(HintQrConfirmed);
        QueryNativePlugin::getInstance()->refreshNativePlugin();
        requestAccountInfoLater();
        break;
    case 3:
        qr_status_timer->stop();
        scan_notified = false;
        qr_state = 0;
        hint(HintQrExpired);
        break;
    default:
        scan_notified = false;
        break;
    }
    return 0;
}

int LogDataProc::msgHintProc(QString text)
{
    const QJsonObject object = objectOf(text);
    if (!object.contains(QLatin1String("url")))
        return -1;
    const QString url = object.value(QLatin1String("url")).toString();
    const int action = url.indexOf(QLatin1String("&action"));
    qr_content_url = action < 0 ? QString() : url.left(action);
    createQR(QByteArray());
    return 0;
}

void LogDataProc::createQR(const QByteArray &bytes)
{
    QImage code;
    if (!bytes.isEmpty())
        code.loadFromData(bytes);
    else
        code.load(qr_file_name);

    const int side = 198;
    QImage canvas(side, side, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(canvas.rect(), Qt::transparent);

    QImage logo(QStringLiteral(":/Resource/NewLogon/qr_logo.png"));
    if (!logo.isNull())
        logo = logo.scaled(
            int(side * 0.3), int(side * 0.3), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage((side - logo.width()) / 2, (side - logo.height()) / 2, logo);

    // A picture that cannot be read leaves the logo on white.
    if (!code.isNull()) {
        painter.setCompositionMode(QPainter::CompositionMode_DestinationAtop);
        painter.drawImage(0, 0, code.scaled(196, 196, Qt::KeepAspectRatio, Qt::FastTransformation));
    }

    painter.setCompositionMode(QPainter::CompositionMode_DestinationOver);
    painter.fillRect(canvas.rect(), Qt::white);
    painter.end();

    emit msgHint(HintQrPicture, QStringLiteral("qr"), QByteArray(), canvas);
}

void LogDataProc::recordUserInfoQr(QString name)
{
    UserinfoStr record;
    record.username = name;
    record.autolog = 3;
    record.logMirelo = 0;
    setLocMachInfo(record);
    database->update_userinfo(record, 1);
}

// ---- replies ----

void LogDataProc::requestFinished(QNetworkReply *reply)
{
    // Replies are told apart by path; a query value never steers them.
    const QString url = reply->url().path();
    // An answer to a cancelled or replaced login neither completes a login nor speaks for the
    // one under way.
    if (answersAnEndedLogin(reply)) {
        qDebug().noquote() << QStringLiteral("LogDataProc: answer of an ended login dropped: ")
                + safeUrl(url);
        reply->deleteLater();
        return;
    }
    httpProc(reply);
    reply->deleteLater();
}

void LogDataProc::httpProc(QNetworkReply *reply)
{
    const QString url = reply->url().path();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status == 302) {
        const QString location = QString::fromLatin1(reply->rawHeader("Location"));
        if (!location.isEmpty())
            Http302Proc(location);
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        failedReply(reply, url);
        return;
    }
    QByteArray body = reply->readAll();
    if (url.contains(QLatin1String(kSecretKeyPath))) {
        publickeyProc(body);
        return;
    }
    if (url.contains(QLatin1String(kPluginPath))) {
        qDebug().noquote() << QStringLiteral("LogDataProc::pluginProc: ")
                + LogMask::maskText(QString::fromUtf8(body));
        QueryNativePlugin::getInstance()->analysisNativePluginData(body);
        return;
    }
    switch (log_type) {
    case 1:
    case 2:
    case 4:
        replyOfLogin(body, url);
        break;
    case 3:
        replyOfQr(body, url);
        break;
    default:
        break;
    }
}

void LogDataProc::Http302Proc(const QString &url)
{
    sendGet(url);
}

void LogDataProc::failedReply(QNetworkReply *reply, const QString &url)
{
    const QNetworkReply::NetworkError error = reply->error();
    const QString text = QStringLiteral("Have error %1 %2 %3")
                             .arg(reply->errorString(), QStringLiteral(" error "))
                             .arg(int(error));
    LoginResultProc(text, url);
    if (error != QNetworkReply::ProtocolUnknownError)
        emit connectresult(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt());
    const QString requestUrl = reply->request().url().path();
    if (requestUrl.contains(QLatin1String("qrLoginStateProbe")))
        qr_status_timer->stop();
    // The proxy asks for the password that the keyring could not give: said whichever request
    // met it first, and not as the network's fault.
    if (ProxyFailure::refused(reply) && proxy_password_unread
        && QNetworkProxy::applicationProxy().password().isEmpty()) {
        hint(HintNetworkHiccup, ProxyPasswordStore::unreadText());
        return;
    }
    // A proxy at fault is named, with the one road to its settings before the login; the
    // start's own lookups meet it first, before anything is typed.
    const QString proxy = ProxyFailure::reason(reply);
    if (!proxy.isEmpty()) {
        hint(HintNetworkHiccup,
             proxy + QStringLiteral("，请点击上方的设置按钮，在“代理设置...”中检查"));
        return;
    }
    const bool version = url.contains(QLatin1String(kVersionMethod));
    const bool key = url.contains(QLatin1String("zorpweb/secretKey.htm"));
    if (version || key)
        return;
    // A server that stays silent is told as the login's own time-out.
    if (RequestTimeLimit::timedOut(reply)) {
        hint(HintNetworkBusy, QStringLiteral("网络连接超时"));
        return;
    }
    hint(HintNetworkHiccup, QStringLiteral("网络开小差了，请重试。"));
    qDebug().noquote() << QStringLiteral("net_error 0: ") + safeUrl(url) + QStringLiteral(", emp: ")
            + reply->errorString() + QStringLiteral(", ") + safeUrl(requestUrl)
            + QStringLiteral(", ") + (version ? QStringLiteral("true") : QStringLiteral("false"))
            + QStringLiteral(", ") + (key ? QStringLiteral("true") : QStringLiteral("false"));
}

void LogDataProc::replyOfLogin(const QByteArray &body, const QString &url)
{
    if (log_type != 1 && req_flag == 2) {
        hint(HintNeedCaptcha, QStringLiteral("请输入验证码"), body);
        req_flag = 0;
        return;
    }
    const QString text = QString::fromUtf8(body);
    if (log_type != 1 && body.size() > 2048 && text.contains(QLatin1String("!doctype html"))) {
        qDebug().noquote() << QStringLiteral("log QNetworkReply::NoError: ") + text.left(1024)
                + QStringLiteral(", ") + safeUrl(url);
        hint(HintRefused, QStringLiteral("登录信息过期，请重新输入密码！"));
        return;
    }
    if (url.contains(QLatin1String(kAccountInfoPath))) {
        if (log_type != 1)
            qDebug().noquote() << QStringLiteral("zorpweb/contract/account/info: ")
                    + LogMask::maskText(text);
        if (setShopInfo(text) == 0)
            recordUserInfo();
        return;
    }
    if (LoginResultProc(text, url) != 0 && isLoginReply(url)) {
        // A login that got an answer nobody can read ends as if it had got none.
        hint(HintNetworkBusy, QStringLiteral("网络连接超时"));
    }
}

void LogDataProc::replyOfQr(const QByteArray &body, const QString &url)
{
    if (qr_state == 0) {
        createQR(body);
        qr_state = 2;
        const QList<QNetworkCookie> cookies
            = net_proc->getCookie(QStringLiteral("kvrTGC"), QStringLiteral("kvrAuthId"));
        device_uuid = cookies.isEmpty() || cookies.first().value().isNull()
            ? QString()
            : QString::fromUtf8(cookies.first().value());
        return;
    }
    const QString text = QString::fromUtf8(body);
    if (qr_state == 1) {
        qr_state = 2;
        LoginResultProc(text, url);
        return;
    }
    if (url.contains(QLatin1String(kAccountInfoPath))) {
        if (setShopInfo(text) == 0)
            recordUserInfoQr(user_info.userName);
        return;
    }
    LoginResultProc(text, url);
}

int LogDataProc::LoginResultProc(const QString &text, const QString &url)
{
    if (text.size() < 1024)
        qDebug().noquote() << QStringLiteral("res log data Proc: ") + LogMask::maskText(text)
                + QStringLiteral(", ") + safeUrl(url);
    QString copy = text;
    if (msgHintProc(copy) == 0 || qrStatusProc(copy) == 0)
        return 0;

    const QJsonObject object = objectOf(text);
    const QJsonValue content = object.value(QLatin1String("vm_responseContent"));
    if (content.isUndefined() && text != QLatin1String("success"))
        return -1;
    const QJsonObject response = content.toObject();
    const QJsonValue error = response.value(QLatin1String("vm_error"));
    if (error.isUndefined()) {
        if (url.contains(QLatin1String("verifyCode.newCheck")))
            phone_verify_info = QJsonObject();
        resultOfBody(response.value(QLatin1String("vm_body")).toObject(), text, url);
        return 0;
    }
    errorOfResult(error.toObject(), url);
    return 0;
}

void LogDataProc::resultOfBody(const QJsonObject &body, const QString &text, const QString &url)
{
    Q_UNUSED(url)
    if (body.contains(QLatin1String("checkLogin"))) {
        const QJsonObject check = body.value(QLatin1String("checkLogin")).toObject();
        const QString result = check.value(QLatin1String("result")).toString();
        if (result == QLatin1String("Y")) {
            credentialsAccepted();
        } else if (result == QLatin1String("PASS")) {
            if (!check.isEmpty())
                phone_verify_info = check;
            QString phone = check.value(QLatin1String("phone")).toString();
            phone.replace(3, 4, QStringLiteral("****"));
            hint(HintNeedSmsCode,
                 QStringLiteral("请用密保手机") + phone + QStringLiteral("获取短信验证码"));
        } else {
            qDebug().noquote() << QStringLiteral("result: ") + result + QStringLiteral(", all_")
                    + LogMask::maskJson(check);
            hint(HintNetworkBusy, QStringLiteral("网络繁忙"));
        }
        return;
    }
    if (body.contains(QLatin1String("updateVersion"))) {
        emit updateVersionInfo(body.value(QLatin1String("updateVersion")));
        if (!update_version->bUpdateWindowTips())
            autoLog();
        if (!local_users_list.isEmpty())
            emit setLogInfo(local_users_list.first().value(0));
        return;
    }
    if (text == QLatin1String("success") && log_type != 2) {
        credentialsAccepted();
        return;
    }
    const bool gotCode = body.contains(QLatin1String("getVerifyCode"));
    if (body.contains(QLatin1String("checkVerifyCode")) && !gotCode) {
        const QString result = body.value(QLatin1String("checkVerifyCode"))
                                   .toObject()
                                   .value(QLatin1String("result"))
                                   .toString();
        if (result == QLatin1String("Y"))
            hint(HintLoginAgain, QStringLiteral("请重新输入用户名和密码"));
        else
            hint(HintCaptchaWrong, QStringLiteral("验证码错误"));
    }
    if (gotCode)
        qDebug().noquote() << QStringLiteral("getVerifyCode: ") + LogMask::maskJson(body);
    else
        qDebug().noquote() << QStringLiteral("log proc, obj: ") + LogMask::maskJson(body);
}

void LogDataProc::errorOfResult(const QJsonObject &error, const QString &url)
{
    const QString code = error.value(QLatin1String("error_code")).toString();
    const QString message = error.value(QLatin1String("error_msg")).toString();
    if (code == QLatin1String("badPassword.msg1")) {
        hint(HintRefused, message);
    } else if (code == QLatin1String("needVerifyCode")) {
        getPicVerif();
        hint(HintNeedCaptcha, message);
    } else if (code == QLatin1String("badVerifyCode")) {
        hint(HintCaptchaWrong, message);
    } else if (code == QLatin1String(RouterEnvelope::NoResultCode)) {
        if (no_result_count != 0) {
            hint(HintRefused, QStringLiteral("用户名或者密码错误！"));
        } else if (url.contains(QLatin1String(kVersionMethod))) {
            ++no_result_count;
            autoLog();
        }
    } else if (code == QLatin1String("biz.check.invalid-parameter:sms_validatevalue_notsame")
               || code == QLatin1String("biz.check.invalid-parameter:sms_vali_numover")) {
        hint(HintSmsCodeWrong, QStringLiteral("验证码码错误"));
    } else if (code == QLatin1String("sys.check.user:not-settled")) {
        hint(HintNotSettled, message);
    } else if (code == QLatin1String("sys.check.user:not-seller")) {
        hint(HintUnsupportedUser, QStringLiteral("暂不支持该用户类型登录"));
    } else {
        qDebug().noquote() << QStringLiteral("log other err, v2: ") + code;
        hint(HintRefused, message.isEmpty() ? QStringLiteral("请确认输入信息是否合法") : message);
    }
}

void LogDataProc::logErrProc(const QJsonObject &error)
{
    const QString code = error.value(QLatin1String("error_code")).toString();
    const QString message = error.value(QLatin1String("error_msg")).toString();
    if (code == QLatin1String("badPassword.msg1")) {
        hint(HintRefused, message);
    } else if (code == QLatin1String("needVerifyCode")) {
        getPicVerif();
        hint(HintNeedCaptcha, message);
    } else if (code == QLatin1String("badVerifyCode")) {
        getPicVerif();
        hint(HintCaptchaWrong, message);
    } else {
        qDebug().noquote() << QStringLiteral("log other err, obj: ") + code;
        hint(HintRefused, message);
    }
}

bool LogDataProc::answersAnEndedLogin(QNetworkReply *reply) const
{
    const QVariant attempt = reply->request().attribute(GetUserInfo::AttemptAttribute);
    return attempt.isValid() && attempt.toInt() != login_attempt;
}

void LogDataProc::credentialsAccepted()
{
    hint(HintCredentialsAccepted);
    QueryNativePlugin::getInstance()->refreshNativePlugin();
    requestAccountInfoLater();
}

void LogDataProc::requestAccountInfoLater()
{
    const int attempt = login_attempt;
    QTimer::singleShot(500, this, [this, attempt] {
        qDebug().noquote() << QStringLiteral("u info");
        if (stop_flag != 1 && attempt == login_attempt)
            requestAccountInfo();
    });
}

void LogDataProc::requestAccountInfo()
{
    // The request layer ends a profile request that hears too little, and the login says
    // 网络连接超时 (failedReply).
    get_user_info->queryUserInfo(login_attempt);
}

void LogDataProc::queryPlugins()
{
    QueryNativePlugin::getInstance()->refreshNativePlugin();
}

void LogDataProc::queryUserInfo()
{
    requestAccountInfoLater();
}

int LogDataProc::connectTestProc(QJsonValue &value, QString &text)
{
    return value.isUndefined() && text != QLatin1String("success") ? 0 : -1;
}

// ---- account information and the end of the login ----

void LogDataProc::setUserInfo(QJsonObject &reply)
{
    qDebug().noquote() << QStringLiteral("LogDataProc::setUserInfo: ") + LogMask::maskJson(reply)
            + QStringLiteral(", ") + GetUserInfo::anyText(reply.value(QLatin1String("custNum")));
    if (!reply.isEmpty() && !GetUserInfo::hasError(reply)) {
        const auto text = [&reply](const char *key) {
            return reply.value(QLatin1String(key)).toString();
        };
        user_info.phoneNo = text("phoneNo");
        user_info.supplierType = text("supplierType");
        user_info.result = text("result");
        user_info.isNeedUpdate = text("isNeedUpdate");
        user_info.token = text("token");
        user_info.shopName = text("shopName");
        user_info.companyName = text("companyName");
        user_info.userName = text("userName");
        user_info.accountName = text("userName");
        user_info.roleType = text("roleType");
        user_info.ssl = text("ssl");
        user_info.userType = text("userType");
        user_info.kvrCoCode = text("kvrCoCode");
        if (log_type == 3)
            user_info.inputPassword.clear();
    }
    net_proc->setLoginInfo(user_info.userName, QString());
}

void LogDataProc::setUserInfo(QStringList info)
{
    if (info.size() < 2)
        return;
    user_info.userName = info.at(0);
    if (info.at(1) != local_users.value(info.at(0)).value(0)) {
        user_info.inputPassword = info.at(1);
        log_type = 2;
        user_info.logType = 2;
    } else {
        user_info.inputPassword.clear();
        user_info.logType = 4;
    }
}

void LogDataProc::setRecordType(QString choice)
{
    record_type = choice.toInt();
    user_info.logStatus = record_type;
}

int LogDataProc::setShopInfo(QString text)
{
    QJsonObject reply = objectOf(text);
    setUserInfo(reply);
    if (reply.value(QLatin1String("result")).toString() == QLatin1String("N")) {
        hint(HintUnsupportedUser, reply.value(QLatin1String("errorCode")).toString());
        return -1;
    }
    // Neither an unreadable profile nor a refused one may complete the login with an empty
    // account record.
    if (reply.isEmpty()) {
        hint(HintNetworkBusy, QStringLiteral("网络连接超时"));
        return -1;
    }
    if (GetUserInfo::hasError(reply)) {
        const QString message = GetUserInfo::anyText(reply.value(QLatin1String("error_msg")));
        hint(HintUnsupportedUser,
             message.isEmpty() ? GetUserInfo::anyText(reply.value(QLatin1String("error_code")))
                               : message);
        return -1;
    }
    user_info.tgcValue = net_proc->getCookieIterm(QStringLiteral("kvrTGC"));
    get_user_info->setUserInfo(user_info, reply);
    // Checked before the record is stored, so that a refused account leaves no folder behind.
    if (user_info.roleType == QLatin1String("03")) {
        hint(HintUnsupportedUser, user_info.supplierType);
        return -1;
    }
    CommonData::getInstance()->setUserInfo(user_info);

    disconnect(net_proc, &NetWorkProc::finished, this, &LogDataProc::requestFinished);
    disconnect(net_proc, &NetWorkProc::netErr, this, &LogDataProc::hintMsg);
    net_proc->setLogFlag(true);
    qr_status_timer->stop();
    if (stop_flag == 1)
        return 0;

    skinManagerApi::getInstance()->querySKin();
    CommonQueryData::getInstance()->queryModuleManagerData();
    QTimer::singleShot(500, this, [this] {
        if (stop_flag != 1)
            hint(HintLoginComplete);
    });

    const bool qr = log_type == 3;
    QString loginType = QStringLiteral("1");
    if (log_type == 1)
        loginType = QStringLiteral("3");
    else if (qr)
        loginType = QStringLiteral("4");
    else if (log_type == 4)
        loginType = QStringLiteral("2");
    const QMap<QString, QString> usage {
        {QStringLiteral("loginName"), user_info.userName},
        {QStringLiteral("memberID"), user_info.custNum},
        {QStringLiteral("loginType"), loginType},
        {QStringLiteral("pageName"),
         QStringLiteral("pgid=%1;pgtitle=%2")
             .arg(qr ? QStringLiteral("DLSJDL") : QStringLiteral("DLZMDL"),
                  qr ? QStringLiteral("登录-手机登录") : QStringLiteral("登录-帐密登录"))}};
    DataCollection::getInstance()->collectData(usage, 5);
    return 0;
}

// ---- saved accounts ----

void LogDataProc::deluser(const QStringList &list)
{
    qDebug().noquote() << QStringLiteral("LogDataProc::deluser: ") + list.join(QLatin1Char(','));
    if (list.isEmpty())
        return;
    database->clear_data(1, list.at(0));
    if (list.size() > 1 && list.at(1) == QLatin1String("true"))
        clearUserData(list.at(0));
}

void LogDataProc::clearUserRecord(QString name)
{
    database->clear_data(1, name);
}

void LogDataProc::clearUserData(const QString &name)
{
    // Only the account's own folder under the data folder is removed, whatever the name holds.
    const QString folder = DatabaseAccesss::accountFolder(name);
    if (folder.isEmpty()) {
        qDebug().noquote() << QStringLiteral("serdata: refused for the account name");
        return;
    }
    QDir(folder).removeRecursively();
    qDebug().noquote() << QStringLiteral("serdata: ") + folder;
}
