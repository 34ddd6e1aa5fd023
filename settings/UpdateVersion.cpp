/*
 * Asks the server for a newer version, checks the answer and decides whether to prompt, ask again
 * later or start the updater. queryVersion stores its three flags and sends the request; the
 * answer arrives separately in updateVersionInfo, which uses those flags and the saved
 * postponement to choose between signals alone and a notice window. The notice reports back to
 * customOperation, which either launches the updater with the addresses kept from the last offer
 * or, when that offer was forced, starts the timer that runs queryVersion again.
 */
#include "UpdateVersion.h"

#include "UpdateTipWindow.h"

#include "app/AppPaths.h"
#include "app/CommonData.h"
#include "net/DataDistribute.h"
#include "net/NetWorkProc.h"
#include "net/RouterEnvelope.h"
#include "net/ServerHosts.h"
#include "platform/DetachedLauncher.h"
#include "widgets/Question.h"

#include <QCoreApplication>
#include <QDebug>
#include <QJsonObject>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSettings>
#include <QStorageInfo>
#include <QTimer>
#include <QUrl>
#include <QVersionNumber>

#include <cstdio>
#include <cstdlib>

// Holds the running version at first and the offered one once an offer is accepted.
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

// Dotted numbers only ("2.0.1.3"); any other value is no version.
QVersionNumber versionOf(const QJsonValue &value)
{
    static const QRegularExpression dotted(QStringLiteral("^\\d{1,9}(\\.\\d{1,9}){0,3}$"));
    if (!value.isString() || !dotted.match(value.toString()).hasMatch())
        return {};
    return QVersionNumber::fromString(value.toString());
}

// The force flag: absent, a boolean, 0 or 1, "0" or "1"; false for any other value.
bool readForce(const QJsonValue &value, bool *forced)
{
    *forced = false;
    if (value.isUndefined())
        return true;
    if (value.isBool()) {
        *forced = value.toBool();
        return true;
    }
    if (value.isDouble() && (value.toDouble() == 0 || value.toDouble() == 1)) {
        *forced = value.toDouble() == 1;
        return true;
    }
    if (value.isString()
        && (value.toString() == QLatin1String("0") || value.toString() == QLatin1String("1"))) {
        *forced = value.toString() == QLatin1String("1");
        return true;
    }
    // Null, 2 and "true" end here. The result only says whether the value was usable; the flag
    // itself is in *forced.
    return false;
}

// An address the updater may be sent to: http(s) on the platform's hosts (or the override).
bool platformAddress(const QJsonValue &value, bool required)
{
    // An optional address may be absent or empty, but a JSON null is refused, being neither
    // undefined nor a string.
    if (!required && (value.isUndefined() || (value.isString() && value.toString().isEmpty())))
        return true;
    if (!value.isString())
        return false;
    // StrictMode rejects a malformed address instead of repairing it as the default mode does.
    const QUrl url(value.toString(), QUrl::StrictMode);
    const QString scheme = url.scheme();
    return (scheme == QLatin1String("https") || scheme == QLatin1String("http"))
        && ServerHosts::isPlatformPage(url);
}

// Why an answer without "error_code" is no offer at all, or empty when its shape is right.
QString shapeFault(const QJsonValue &value)
{
    if (!value.isObject())
        return QStringLiteral("not an object");
    const QJsonObject offer = value.toObject();
    if (versionOf(offer.value(QLatin1String("version"))).isNull())
        return QStringLiteral("no version number");
    bool forced = false;
    if (!readForce(offer.value(QLatin1String("isForceupdate")), &forced))
        return QStringLiteral("force flag of the wrong kind");
    if (!platformAddress(offer.value(QLatin1String("catalog_url")), true))
        return QStringLiteral("catalogue address not on the platform");
    if (!platformAddress(offer.value(QLatin1String("updateurl")), false))
        return QStringLiteral("update address not on the platform");
    if (!platformAddress(offer.value(QLatin1String("ftp_url")), false))
        return QStringLiteral("ftp address not on the platform");
    const QJsonValue notes = offer.value(QLatin1String("desc"));
    if (!notes.isUndefined() && !notes.isString())
        return QStringLiteral("notes not a text");
    return QString();
}
} // namespace

UpdateVersion *UpdateVersion::instance()
{
    if (s_instance)
        return s_instance;
    QMutexLocker locker(&instance_mutex);
    if (!s_instance) {
        s_instance = new UpdateVersion;
        // Connected together with the creation, so just once; a second connection would handle
        // each answer twice.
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
    // With net as context object the call runs in its thread, and the connection ends with it.
    connect(this, &UpdateVersion::HttpGet, net, [net](const QNetworkRequest &request) {
        net->HttpGet(request);
    });
    // The path is tested so that another request's failure is not reported as a failed version
    // check.
    connect(net, &NetWorkProc::netErrWithUrl, this, [this](const QUrl &url, const QString &) {
        if (url.path().contains(QLatin1String("workbench.versionupdate")))
            emit checkFailed();
    });
    m_repromptTimer = new QTimer(this);
    m_repromptTimer->setSingleShot(true);
    // A re-ask queries the server again instead of reopening the old offer, which may have been
    // withdrawn or replaced by then.
    connect(m_repromptTimer, &QTimer::timeout, this, [this] {
        queryVersion(m_afterLogin, true, false);
    });
    m_freeSpace = [] {
        return QStorageInfo(AppPaths::documents()).bytesAvailable();
    };
    m_exit = [](int code) {
        // Before login nothing is open that a shutdown would have to save.
        std::fflush(nullptr);
        // Skips destructors and exit handlers and need not write out open streams, hence the flush
        // before it.
        std::_Exit(code);
    };
}

UpdateTipWindow *UpdateVersion::noticeWindow() const
{
    return m_notice.data();
}

// Hides QObject::setParent: only the pointer is kept, and this object's own parent does not
// change.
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

// The flags are members, not tied to the request: if two queries overlap, both answers are judged
// by the flags of the later call.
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

// Stays true after the timer has fired, until the next customOperation or noNewerVersion.
bool UpdateVersion::isQueryUpdating() const
{
    return m_repromptPending;
}

// A missing file gives an empty version and false, so nothing is silenced.
void UpdateVersion::readUpdateInfo(QString &version, bool &noTip)
{
    QSettings notice(noticeFile(), QSettings::IniFormat);
    version = notice.value(QStringLiteral("updateinfo/version")).toString();
    noTip = notice.value(QStringLiteral("updateinfo/no_tip"), false).toBool();
}

bool UpdateVersion::bUpdateWindowTips()
{
    // No offer in hand: there is no notice to wait for.
    if (!m_offered)
        return false;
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
    // Tested before the shape, so this answer counts as "nothing newer" and not as a failed check.
    if (value.isObject() && offer.contains(QLatin1String("error_code"))) {
        noNewerVersion(running);
        return;
    }
    // Only a well-formed offer may end the program for an update: anything else offers nothing.
    const QString fault = shapeFault(value);
    if (!fault.isEmpty()) {
        m_offered = false;
        qWarning().noquote() << "version answer of the wrong shape, nothing offered:" << fault;
        emit checkFailed();
        return;
    }
    // Compared part by part as numbers: 2.0.10 is newer than 2.0.9, and an equal version is not
    // newer.
    if (versionOf(offer.value(QLatin1String("version"))) <= QVersionNumber::fromString(running)) {
        qDebug().noquote() << "version answer offers no newer version than" << running;
        noNewerVersion(running);
        return;
    }
    m_offered = true;
    // The result can be ignored, since shapeFault has already accepted this value.
    readForce(offer.value(QLatin1String("isForceupdate")), &m_forced);
    // Kept in members because the updater starts later, from customOperation, when the answer is
    // gone.
    m_catalogUrl = text(offer, "catalog_url");
    m_updateUrl = text(offer, "updateurl");
    m_ftpUrl = text(offer, "ftp_url");
    last_version = text(offer, "version");

    if (m_afterLogin) {
        emit showNewTip(true);
        emit versionInfo(last_version, m_updateUrl);
    }
    if (!m_mayPrompt) {
        emit versionInfo(last_version, m_updateUrl);
        return;
    }
    // An unprompted check after login goes no further than the signals unless the offer is forced.
    // A manual check skips this and the saved postponement.
    if (!m_manual) {
        if (!m_forced && m_afterLogin)
            return;
        if (!bUpdateWindowTips())
            return;
    }
    // m_notice is set before its window is visible, so this also stops a second answer that
    // arrives during openNotice's delay.
    if (m_notice)
        return;
    openNotice({last_version, m_updateUrl, text(offer, "desc")}, m_forced ? 1 : 0);
}

void UpdateVersion::noNewerVersion(const QString &running)
{
    // A re-ask still waiting has nothing left to offer.
    m_offered = false;
    m_repromptPending = false;
    m_repromptTimer->stop();
    emit showNewTip(false);
    emit versionInfo(running, m_updateUrl);
}

void UpdateVersion::openNotice(const UpdateParamStr_t &offer, int forced)
{
    auto *notice = new UpdateTipWindow(nullptr);
    m_notice = notice;
    connect(notice, &UpdateTipWindow::customOperation, this, &UpdateVersion::customOperation);
    notice->setUpdateHint(offer, forced, m_afterLogin);
    QPointer<UpdateTipWindow> guard(notice);
    // The window could be deleted during the 350 ms, so the guard is tested before show().
    QTimer::singleShot(350, this, [guard] {
        if (guard)
            guard->show();
    });
}

int UpdateVersion::checkFreeSpace()
{
    // Without a probe, -1 stands for unknown and falls below any positive minimum. Having exactly
    // minimumFreeBytes is enough.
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
            // Cuts the notice off, so no further click on it reaches this slot while the question
            // is open.
            if (m_notice)
                disconnect(m_notice,
                           &UpdateTipWindow::customOperation,
                           this,
                           &UpdateVersion::customOperation);
            Question::Box box(Question::YesDoes::Proceeds);
            box.objectName = QStringLiteral("noSpaceMessageBox");
            box.text = QStringLiteral("磁盘空间不足，无法完成安装，请释放部分空间后重试");
            box.staysOnTop = !m_afterLogin;
            Question::ask(box);
            return;
        }
        // The updater gets these by position: running version, catalogue, update and ftp address.
        // An optional address that was absent is passed as empty text, so the later ones do not
        // shift.
        runDownloadPorcess(
            {CommonData::getInstance()->getSystermInfo(), m_catalogUrl, m_updateUrl, m_ftpUrl});
        return;
    }
    if (op != 0)
        return;
    // An optional update is not asked again by timer, and the next forced series starts at the
    // first delay.
    if (!m_forced) {
        m_repromptIndex = 0;
        return;
    }
    m_repromptPending = true;
    // Successive postponements wait 5, 10, 20, 30 and 60 minutes. The index is then 5, is set back
    // to 4 here, and the delay stays at 60.
    if (m_repromptIndex >= repromptDelayMinutes.size())
        m_repromptIndex = repromptDelayMinutes.size() - 1;
    // The timer counts milliseconds: 5 minutes become 300000.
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
    // Reached only once the updater has started; a failed start returns above and leaves the
    // program running. After login the program is not ended here.
    if (!m_afterLogin && m_exit)
        m_exit(0);
}
