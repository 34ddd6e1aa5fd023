#include "UpdateVersion.h"

#include "app/AppPaths.h"
#include "app/CommonData.h"
#include "net/DataDistribute.h"
#include "net/NetWorkProc.h"
#include "net/RouterEnvelope.h"

#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>
#include <QSettings>
#include <QUrl>

QString UpdateVersion::last_version;

UpdateVersion *UpdateVersion::instance()
{
    static QMutex mutex;
    static UpdateVersion *instance = nullptr;
    QMutexLocker locker(&mutex);
    if (!instance)
        instance = new UpdateVersion;
    return instance;
}

UpdateVersion::UpdateVersion(QObject *parent)
    : QObject(parent)
{
    last_version = CommonData::getInstance()->getSystermInfo();
    NetWorkProc *net = NetWorkProc::getInstance();
    connect(this, &UpdateVersion::HttpGet, net, [net](const QNetworkRequest &request) {
        net->HttpGet(request);
    });
    // The dispatcher answers every version query here, so a query under way ends with it.
    connect(DataDistribute::getInstance(),
            &DataDistribute::updateVersionInfo,
            this,
            &UpdateVersion::updateVersionInfo,
            Qt::QueuedConnection);
}

void UpdateVersion::setParent(QWidget *widget)
{
    m_noticeParent = widget;
}

void UpdateVersion::queryVersion(bool afterLogin, bool mayPrompt, bool manual)
{
    m_afterLogin = afterLogin;
    m_mayPrompt = mayPrompt;
    m_manual = manual;
    m_querying = true;
    m_sent.start();
    QNetworkRequest request;
    NetWorkProc::getInstance()->InitHttpRequest(
        request,
        QUrl(RouterEnvelope::methodUrl(QStringLiteral("vesmor.custom.workbench.versionupdate"))));
    emit HttpGet(request);
}

bool UpdateVersion::isQueryUpdating() const
{
    // A query that heard nothing for 30 s (the reply was lost) no longer blocks the next one.
    return m_querying && m_sent.isValid() && m_sent.elapsed() < 30000;
}

bool UpdateVersion::bUpdateWindowTips()
{
    if (m_forced)
        return true;
    QSettings notice(AppPaths::userDataBaseDir() + QStringLiteral("/updateinfo.ini"),
                     QSettings::IniFormat);
    const bool noTip = notice.value(QStringLiteral("updateinfo/no_tip"), false).toBool();
    const QString version = notice.value(QStringLiteral("updateinfo/version")).toString();
    return !(noTip && version == last_version);
}

void UpdateVersion::updateVersionInfo(QJsonValue value)
{
    m_querying = false;
    const QJsonObject offer = value.toObject();
    if (offer.contains(QLatin1String("error_code")))
        return;
    if (offer.contains(QLatin1String("isForceupdate")))
        m_forced = offer.value(QLatin1String("isForceupdate")).toVariant().toBool();
    last_version = offer.value(QLatin1String("version")).toString();
}
