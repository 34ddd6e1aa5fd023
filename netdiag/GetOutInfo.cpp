#include "GetOutInfo.h"

#include "app/LogMask.h"
#include "net/LimitedAccessManager.h"
#include "net/ServerHosts.h"

#include <QDebug>
#include <QHostAddress>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>

namespace {
const QString kEchoPath = QStringLiteral("/echo/ip");

int httpStatus(QNetworkReply *reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}
} // namespace

GetOutInfo::GetOutInfo(QObject *parent)
    : QObject(parent)
    , m_manager(new LimitedAccessManager(this))
{
    getOutIp();
}

GetOutInfo::~GetOutInfo()
{
    // The replies are children of the manager and go with it, unheard.
    if (m_echoReply)
        m_echoReply->disconnect(this);
    if (m_testReply)
        m_testReply->disconnect(this);
    delete m_manager;
}

QString GetOutInfo::echoUrl()
{
    return ServerHosts::url(ServerHosts::AddressEcho, kEchoPath);
}

QNetworkReply *GetOutInfo::httpRequire(const QString &url)
{
    QNetworkRequest request(QUrl(url, QUrl::TolerantMode));
    // A redirect is reported with its own status; no cookie is sent or kept.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    // The request layer ends a request that hears too little; the test waits for it.
    return m_manager->get(request);
}

void GetOutInfo::getOutIp()
{
    QNetworkReply *reply = httpRequire(echoUrl());
    m_echoReply = reply;
    connect(reply, &QNetworkReply::finished, this, &GetOutInfo::IpInfProc);
    // The page is a few lines; anything larger is not it.
    connect(reply, &QNetworkReply::downloadProgress, this, [reply](qint64 received, qint64) {
        if (received > echoSizeCap && reply->isRunning())
            reply->abort();
    });
    qDebug() << "start get out ip: " << echoUrl();
}

QStringList GetOutInfo::parseEchoPage(const QString &body)
{
    const int open = body.indexOf(QLatin1Char('['));
    const int close = open < 0 ? -1 : body.indexOf(QLatin1Char(']'), open + 1);
    if (close < 0)
        return {QString()};
    const QString address = body.mid(open + 1, close - open - 1).trimmed();
    if (QHostAddress(address).isNull())
        return {QString()};
    QString location = body.mid(close + 1);
    const int end = location.indexOf(QLatin1String("</center>"));
    if (end >= 0)
        location.truncate(end);
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    location.remove(tags);
    location = location.simplified();
    for (const QString &label : {QStringLiteral("来自："), QStringLiteral("来自:")}) {
        if (location.startsWith(label))
            location = location.mid(label.size()).trimmed();
    }
    return {address, location};
}

void GetOutInfo::IpInfProc()
{
    QNetworkReply *reply = m_echoReply;
    if (!reply)
        return;
    m_echoReply = nullptr;
    reply->disconnect(this);
    reply->deleteLater();
    const QByteArray body = reply->read(echoSizeCap + 1);
    const int status = httpStatus(reply);
    qDebug() << "get out ip httpStatus: " << status << "bytes:" << body.size()
             << LogMask::maskUrl(reply->url());
    if (status != 200 || reply->error() != QNetworkReply::NoError || body.size() > echoSizeCap) {
        emit outIpInfo(0, {QString()});
        qDebug() << "get out ip data: "
                 << "httpStatus: " << status << ", " << reply->errorString();
        return;
    }
    const int nul = body.indexOf('\0');
    emit outIpInfo(0, parseEchoPage(QString::fromUtf8(nul < 0 ? body : body.left(nul))));
}

void GetOutInfo::testUrl(QString &url)
{
    if (m_testReply) {
        // The replaced test still answers, with "0", before the new one goes out.
        QNetworkReply *previous = m_testReply;
        previous->abort();
        if (m_testReply == previous) {
            m_testReply = nullptr;
            previous->disconnect(this);
            previous->deleteLater();
        }
    }
    const QUrl parsed(url, QUrl::TolerantMode);
    const QString scheme = parsed.scheme().toLower();
    if (!parsed.isValid() || parsed.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        qDebug() << "test url refused: only http and https addresses are tested";
        QTimer::singleShot(0, this, [this] { emit outIpInfo(1, {QStringLiteral("0")}); });
        return;
    }
    QNetworkReply *reply = httpRequire(url);
    m_testReply = reply;
    connect(reply, &QNetworkReply::finished, this, &GetOutInfo::requestFinished);
    qDebug() << "start test ip: " << LogMask::maskUrl(parsed);
}

void GetOutInfo::requestFinished()
{
    QNetworkReply *reply = m_testReply;
    if (!reply)
        return;
    m_testReply = nullptr;
    reply->disconnect(this);
    reply->deleteLater();
    const int status = httpStatus(reply);
    qDebug() << "test url httpStatus: " << status;
    const QStringList result {QStringLiteral("%1").arg(status)};
    qDebug() << "test url result: " << result;
    emit outIpInfo(1, result);
}

void GetOutInfo::closeHttp()
{
    // Aborting finishes a reply at once: its own handler reports the failure first.
    if (m_echoReply)
        m_echoReply->abort();
    if (m_testReply)
        m_testReply->abort();
}

void GetOutInfo::UrlTest(QString &url)
{
    testUrl(url);
}

void GetOutInfo::httpSetting() { }

void GetOutInfo::vesmorAddrPro(QByteArray data)
{
    Q_UNUSED(data)
}
