#include "CommonData.h"

#include "AppPaths.h"
#include "CommonMethod.h"
#include "MacSystemInfo.h"
#include "RtSystemInfo.h"
#include "net/ServerHosts.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QMutex>
#include <QSettings>
#include <QUuid>

#include <atomic>

QString CommonData::s_productDir;

namespace {
const char kRouterPath[] = "zorpweb/router/";

std::function<void()> &accountStore()
{
    static std::function<void()> makeStore;
    return makeStore;
}

void ensureAccountStore()
{
    if (accountStore())
        accountStore()();
}
} // namespace

void CommonData::registerAccountStore(std::function<void()> makeStore)
{
    accountStore() = std::move(makeStore);
}

CommonData *CommonData::getInstance()
{
    static std::atomic<CommonData *> instance {nullptr};
    static QMutex mutex;
    CommonData *data = instance.load(std::memory_order_acquire);
    if (!data) {
        QMutexLocker locker(&mutex);
        data = instance.load(std::memory_order_relaxed);
        if (!data) {
            data = new CommonData;
            instance.store(data, std::memory_order_release);
        }
    }
    return data;
}

CommonData::CommonData()
{
    initData();
}

CommonData::~CommonData() = default;

void CommonData::initData()
{
    m_systemInfo = std::make_unique<MacSystemInfo>();
    createQxcommDir();
    m_version = QStringLiteral("1.1.1.1");
    m_userInfo.logType = 0;
    setBasePath();
    createSessionID();
}

userinfo_t CommonData::getUserInfo()
{
    QReadLocker locker(&m_lock);
    return m_userInfo;
}

void CommonData::setUserInfo(const userinfo_t &info)
{
    QString account;
    {
        QWriteLocker locker(&m_lock);
        m_userInfo = info;
        createUserDir();
        account = processUserAccount(m_userInfo.userName);
    }
    ensureAccountStore();
    emit accountSet(account);
}

QString CommonData::getBasepath(bool siteRoot)
{
    QReadLocker locker(&m_lock);
    return siteRoot ? m_siteRoot : m_routerBase;
}

QString CommonData::getSystermInfo()
{
    QReadLocker locker(&m_lock);
    return m_version;
}

QString CommonData::pcSystemVersion()
{
    return m_systemInfo->getSystemVersionInfo();
}

QString CommonData::getCurUserDir()
{
    QReadLocker locker(&m_lock);
    if (m_userInfo.userName.isEmpty())
        return QString();
    // "", "." and ".." and names that would lead outside the data folder get no folder.
    return AppPaths::accountFolder(m_userInfo.userName);
}

QString CommonData::processUserAccount(const QString &account)
{
    return AppPaths::safeAccountName(account);
}

void CommonData::createUserDir()
{
    m_userDataBasePath = AppPaths::userDataBaseDir();
    const QString folder = AppPaths::accountFolder(m_userInfo.userName);
    if (folder.isEmpty()) {
        qDebug() << "CommonData::createUserDir, account folder refused";
        return;
    }
    QDir().mkpath(folder);
}

void CommonData::createQxcommDir()
{
    s_productDir
        = CommonMethod::createCustomPathS({QStringLiteral("ToraviAssist")}, AppPaths::documents());
    CommonMethod::copyFileS(
        s_productDir, QStringLiteral("../Frameworks/toravi.lib"), QStringLiteral("/toravi.lib"));
    CommonMethod::copyFileS(s_productDir, QStringLiteral("./user.db"), QStringLiteral("/user.db"));
}

bool CommonData::isShopLocated()
{
    QReadLocker locker(&m_lock);
    return m_userInfo.roleType == QLatin1String("01");
}

void CommonData::setLogStatus(const recordtype &record)
{
    const userinfo_t info = getUserInfo();
    qDebug() << "CommonData::setLogStatus: " << record.log_status << info.logType;
    const int status = record.log_status == 0 ? 0 : (record.log_status == 2 ? 2 : 1);
    {
        QWriteLocker locker(&m_lock);
        m_userInfo.logStatus = status;
    }
    ensureAccountStore();
    emit logStatusSet(info.userName, status);
}

void CommonData::setCurrentModuleId(QString moduleId)
{
    QSettings settings(s_productDir + QStringLiteral("/module_id.ini"), QSettings::IniFormat);
    settings.setValue(QStringLiteral("dpRecord/curMuduleId"), moduleId);
    settings.sync();
    if (settings.status() != QSettings::NoError)
        qDebug() << "setCurrentModuleId: " << settings.status();
}

void CommonData::setBasePath()
{
    m_routerBase = ServerHosts::url(ServerHosts::MerchantPlatform,
                                    QLatin1Char('/') + QLatin1String(kRouterPath));
    setNewBasePath(m_routerBase);
}

void CommonData::setNewBasePath(QString url)
{
    m_siteRoot = url.remove(QLatin1String(kRouterPath));
}

void CommonData::createSessionID()
{
    const QStringList addresses = RtSystemInfo::get_local_mac();
    if (addresses.isEmpty())
        return;
    m_sessionId = addresses.first() + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString CommonData::getFilePath() const
{
    QString path = QCoreApplication::applicationFilePath();
    return path.replace(QLatin1Char(' '), QStringLiteral("\" \""));
}

QString CommonData::getUserSpecifiedDataPath(QStringList &names) const
{
    QString path = m_userDataBasePath;
    for (const QString &name : qAsConst(names))
        path += QLatin1Char('/') + name;
    return path;
}

void CommonData::setSystemInfo()
{
    QWriteLocker locker(&m_lock);
    m_version = QStringLiteral("1.1.1.1");
}

void CommonData::initUserInfo()
{
    QWriteLocker locker(&m_lock);
    m_userInfo.logType = 0;
}
