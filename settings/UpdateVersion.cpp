#include "UpdateVersion.h"

#include "UpdateTipWindow.h"

#include "app/AppPaths.h"
#include "app/CommonData.h"
#include "net/DataDistribute.h"
#include "net/NetWorkProc.h"
#include "net/RouterEnvelope.h"
#include "platform/DetachedLauncher.h"
#include "widgets/BasicWindow.h"
#include "widgets/MessageBoxTipsWindow.h"

#include <QCoreApplication>
#include <QDebug>
#include <QJsonObject>
#include <QMutexLocker>
#include <QSettings>
#include <QStorageInfo>
#include <QTimer>
#include <QUrl>

#include <cstdio>
#include <cstdlib>

QString UpdateVersion::last_version;
QMutex UpdateVersion::instance_mutex;
const QList<int> UpdateVersion::repromptDelayMinutes = {5, 10, 20, 30, 60};

namespace {
UpdateVersion *s_instance = nullptr;

QString noticeFile()
{
    return AppPaths::userDataBaseDir() + QStringLiteral("/updateinfo.ini");
}

QString text(const QJsonObject &offer, const char *key)
{
    // Missing or non-text keys read as empty text.
    return offer.value(QLatin1String(key)).toString();
}
} // namespace

UpdateVersion *UpdateVersion::instance()
{
    if (s_instance)
        return s_instance;
    QMutexLocker locker(&instance_mutex);
    if (!s_instance) {
        s_instance = new UpdateVersion;
        connect(DataDistribute::getInstance(),
                &DataDistribute::updateVersionInfo,
                s_instance,
                &UpdateVersion::updateVersionInfo);
    }
    return s_instance;
}

UpdateVersion::UpdateVersion(QObject *parent)
    : QObject(parent)
{
    last_version = CommonData::getInstance()->getSystermInfo();
    NetWorkProc *net = NetWorkProc::getInstance();
    connect(this, &UpdateVersion::HttpGet, net, [net](const QNetworkRequest &request) {
        net->HttpGet(request);
    });
    m_repromptTimer = new QTimer(this);
    m_repromptTimer->setSingleShot(true);
    connect(m_repromptTimer, &QTimer::timeout, this, [this] {
        queryVersion(m_afterLogin, true, false);
    });
    m_freeSpace = [] {
        return QStorageInfo(AppPaths::documents()).bytesAvailable();
    };
    m_exit = [](int code) {
        // Before login nothing is open that a shutdown would have to save.
        std::fflush(nullptr);
        std::_Exit(code);
    };
}

UpdateTipWindow *UpdateVersion::noticeWindow() const
{
    return m_notice.data();
}

void UpdateVersion::setParent(QWidget *widget)
{
    m_loginWindow = widget;
}

void UpdateVersion::setFreeSpaceProbe(std::function<qint64()> probe)
{
    m_freeSpace = std::move(probe);
}

void UpdateVersion::setUpdaterProgram(const QString &program)
{
    m_updater = program;
}

void UpdateVersion::setExitHandler(std::function<void(int)> handler)
{
    m_exit = std::move(handler);
}

void UpdateVersion::queryVersion(bool afterLogin, bool mayPrompt, bool manual)
{
    m_afterLogin = afterLogin;
    m_mayPrompt = mayPrompt;
    m_manual = manual;
    QNetworkRequest request;
    NetWorkProc::getInstance()->InitHttpRequest(
        request,
        QUrl(RouterEnvelope::methodUrl(QStringLiteral("vesmor.custom.workbench.versionupdate"))));
    emit HttpGet(request);
}

bool UpdateVersion::isQueryUpdating() const
{
    return m_repromptPending;
}

void UpdateVersion::readUpdateInfo(QString &version, bool &noTip)
{
    QSettings notice(noticeFile(), QSettings::IniFormat);
    version = notice.value(QStringLiteral("updateinfo/version")).toString();
    noTip = notice.value(QStringLiteral("updateinfo/no_tip"), false).toBool();
}

bool UpdateVersion::bUpdateWindowTips()
{
    if (m_forced)
        return true;
    QString version;
    bool noTip = false;
    readUpdateInfo(version, noTip);
    return !(noTip && version == last_version);
}

void UpdateVersion::updateVersionInfo(QJsonValue value)
{
    const QJsonObject offer = value.toObject();
    const QString running = CommonData::getInstance()->getSystermInfo();
    if (offer.contains(QLatin1String("error_code"))) {
        // No newer version: a re-ask still waiting has nothing left to offer.
        m_repromptPending = false;
        m_repromptTimer->stop();
        emit showNewTip(false);
        emit versionInfo(running, m_updateUrl);
        return;
    }
    // Each offer says for itself whether it is forced; an offer without the key is not.
    const QJsonValue force = offer.value(QLatin1String("isForceupdate"));
    m_forced = force.toVariant().toBool();
    m_catalogUrl = text(offer, "catalog_url");
    m_updateUrl = text(offer, "updateurl");
    m_ftpUrl = text(offer, "ftp_url");
    last_version = text(offer, "version");

    if (m_afterLogin) {
        const bool newer = last_version != running;
        emit showNewTip(newer);
        emit versionInfo(newer ? last_version : running, m_updateUrl);
    }
    if (!m_mayPrompt) {
        emit versionInfo(last_version, m_updateUrl);
        return;
    }
    if (!m_manual) {
        if (!m_forced && m_afterLogin)
            return;
        if (!bUpdateWindowTips())
            return;
    }
    if (m_notice)
        return;
    openNotice({last_version, m_updateUrl, text(offer, "desc")}, force.toVariant().toInt());
}

void UpdateVersion::openNotice(const UpdateParamStr_t &offer, int forced)
{
    auto *notice = new UpdateTipWindow(nullptr);
    m_notice = notice;
    connect(notice, &UpdateTipWindow::customOperation, this, &UpdateVersion::customOperation);
    notice->setUpdateHint(offer, forced, m_afterLogin);
    QPointer<UpdateTipWindow> guard(notice);
    QTimer::singleShot(350, this, [guard] {
        if (guard)
            guard->show();
    });
}

int UpdateVersion::checkFreeSpace()
{
    const qint64 available = m_freeSpace ? m_freeSpace() : -1;
    if (available > minimumFreeBytes - 1)
        return 0;
    qDebug() << "no enough space";
    return 1;
}

void UpdateVersion::customOperation(int op)
{
    m_repromptPending = false;
    if (op == 1) {
        if (checkFreeSpace() != 0) {
            if (m_notice)
                disconnect(m_notice,
                           &UpdateTipWindow::customOperation,
                           this,
                           &UpdateVersion::customOperation);
            auto *box = new MessageBoxTipsWindow;
            box->setObjectName(QStringLiteral("noSpaceMessageBox"));
            box->setMessageBoxContent(
                QStringLiteral("磁盘空间不足，无法完成安装，请释放部分空间后重试"));
            if (!m_afterLogin)
                box->setWindowFlag(Qt::WindowStaysOnTopHint, true);
            BasicWindow::execAndRead(box, -1);
            return;
        }
        runDownloadPorcess(
            {CommonData::getInstance()->getSystermInfo(), m_catalogUrl, m_updateUrl, m_ftpUrl});
        return;
    }
    if (op != 0)
        return;
    if (!m_forced) {
        m_repromptIndex = 0;
        return;
    }
    m_repromptPending = true;
    if (m_repromptIndex >= repromptDelayMinutes.size())
        m_repromptIndex = repromptDelayMinutes.size() - 1;
    m_repromptTimer->start(repromptDelayMinutes.at(m_repromptIndex) * 60000);
    ++m_repromptIndex;
}

void UpdateVersion::runDownloadPorcess(const QStringList &args)
{
    // The addresses are logged, never cookies or tokens: none travel in the arguments.
    qDebug() << "runDownloadPorcess: " << args;
    const QString program = m_updater.isEmpty()
        ? QCoreApplication::applicationDirPath() + QStringLiteral("/ToraviAssistUpdate")
        : m_updater;
    QString error;
    if (!DetachedLauncher::start(program, args, &error)) {
        qWarning().noquote() << "updater did not start:" << error;
        return;
    }
    if (!m_afterLogin && m_exit)
        m_exit(0);
}
