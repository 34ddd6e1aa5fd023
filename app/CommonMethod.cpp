#include "CommonMethod.h"

#include "AppPaths.h"
#include "CommonData.h"
#include "RequestRoad.h"
#include "SavedFile.h"
#include "keyseal/Keyseal.h"
#include "net/ServerHosts.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QNetworkReply>
#include <QSet>
#include <QThread>
#include <QUrlQuery>
#include <QWidget>

#include <atomic>

namespace {

const char kNowDirKey[] = "/config/nowDir";
const char kDefaultMireloDir[] = "vmmq_4020";
const char kCurrentMireloDir[] = "vmmq_5040";

// The HTTP client, or nullptr (logged) before it exists.
RequestRoad *road(const char *caller)
{
    RequestRoad *road = RequestRoad::current();
    if (!road)
        qWarning() << caller << ": no HTTP client yet, the request is dropped";
    return road;
}

} // namespace

bool CommonMethod::isPlatformUrl(const QUrl &url)
{
    return ServerHosts::isPlatformPage(url);
}

CommonMethod *CommonMethod::getInstance()
{
    static std::atomic<CommonMethod *> instance {nullptr};
    static QMutex mutex;
    CommonMethod *method = instance.load(std::memory_order_acquire);
    if (!method) {
        QMutexLocker locker(&mutex);
        method = instance.load(std::memory_order_relaxed);
        if (!method) {
            method = new CommonMethod;
            instance.store(method, std::memory_order_release);
        }
    }
    return method;
}

CommonMethod::CommonMethod()
{
    qRegisterMetaType<pageType>("pageType");
    initSettings();
}

void CommonMethod::initSettings()
{
    initSupplier();
    setMireloDir();
    // HttpGet and HttpPost reach the HTTP client, which connects to them when it is made.
}

void CommonMethod::initSupplier()
{
    static const char *const codes[]
        = {"C", "CH", "G", "H", "HB", "HK", "K", "LP", "LS", "LT", "P", "S", "WZ", "Z", "ZH", "ZL"};
    for (const char *code : codes)
        m_supplierTypes.insert(QString::fromLatin1(code), 1);
}

QThread *CommonMethod::getLogicThread()
{
    static QThread *const thread = [] {
        auto *t = new QThread;
        t->setObjectName(QStringLiteral("logic"));
        return t;
    }();
    thread->start(QThread::InheritPriority);
    return thread;
}

QThread *CommonMethod::getDatabaseThread()
{
    static QThread *const thread = [] {
        auto *t = new QThread;
        t->setObjectName(QStringLiteral("database"));
        return t;
    }();
    thread->start(QThread::InheritPriority);
    return thread;
}

QString CommonMethod::sendReq(const QString &url)
{
    RequestRoad *client = road("CommonMethod::sendReq");
    if (!client)
        return QString();
    QNetworkRequest request;
    client->prepare(request, QUrl(url), RequestRoad::FormBody);
    QNetworkReply *reply = client->sendGet(request);
    return reply ? client->replyKey(reply) : QString();
}

QString CommonMethod::postReq(const QString &url, const QByteArray &body)
{
    RequestRoad *client = road("CommonMethod::postReq");
    if (!client)
        return QString();
    QNetworkRequest request;
    client->prepare(request, QUrl(url), RequestRoad::JsonBody);
    QNetworkReply *reply = client->sendPost(request, body);
    return reply ? client->replyKey(reply) : QString();
}

void CommonMethod::sendData(QString url)
{
    RequestRoad *client = road("CommonMethod::sendData");
    if (!client)
        return;
    QNetworkRequest request;
    client->prepare(request, QUrl(url), RequestRoad::FormBody);
    emit HttpGet(request, false);
}

void CommonMethod::postData(QString url, QByteArray data)
{
    RequestRoad *client = road("CommonMethod::postData");
    if (!client)
        return;
    QNetworkRequest request;
    client->prepare(request, QUrl(url), RequestRoad::JsonBody);
    emit HttpPost(request, data, false);
}

void CommonMethod::postFormData(QString url, QByteArray data)
{
    RequestRoad *client = road("CommonMethod::postFormData");
    if (!client)
        return;
    QNetworkRequest request;
    client->prepare(request, QUrl(url), RequestRoad::FormBody);
    emit HttpPost(request, data, false);
}

void CommonMethod::postFile(QString url, QString file_name)
{
    QFile file(file_name);
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug() << "CommonMethod::postFile: cannot open" << file_name;
        return;
    }
    RequestRoad *client = road("CommonMethod::postFile");
    if (!client)
        return;
    const QByteArray data = file.readAll();
    QNetworkRequest request;
    client->prepare(request, QUrl(url), RequestRoad::BinaryBody);
    emit HttpPost(request, data, true);
}

void CommonMethod::netUploadReply(QNetworkReply *reply)
{
    if (!reply)
        return;
    connect(reply, &QNetworkReply::uploadProgress, this, &CommonMethod::uploadProgress);
    // Deleting a running reply aborts it; release it once it is done.
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
}

void CommonMethod::netDownloadReply(QNetworkReply *reply)
{
    if (!reply)
        return;
    connect(reply, &QNetworkReply::downloadProgress, this, &CommonMethod::downloadProgress);
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
}

void CommonMethod::addNewTabPage(QString page_title, QString url)
{
    if (page_title.trimmed().isEmpty())
        m_webTabNames.remove(url);
    else
        m_webTabNames.insert(url, page_title.trimmed());
    emit addTabPage(PageWeb, url);
    // Not taken when no tab was opened for it (refused, or already open).
    m_webTabNames.remove(url);
}

QString CommonMethod::takeWebTabName(const QString &url)
{
    return m_webTabNames.take(url);
}

void CommonMethod::addNewTabPage(pageType page_type, QString text)
{
    emit addTabPage(page_type, text);
}

QString CommonMethod::mireloLauncherFile()
{
    return QDir::homePath() + QStringLiteral("/mirelo-pc-client/config/launcher.ini");
}

void CommonMethod::setMireloDir()
{
    QVariant value;
    getConfig(value, mireloLauncherFile(), QLatin1String(kNowDirKey));
    const QString dir = value.toString();
    if (!dir.isEmpty() && !dir.contains(QLatin1String("vmmq_4")))
        return;
    qDebug() << "CommonMethod::setMireloDir: " << dir << "->" << kCurrentMireloDir;
    setConfig(mireloLauncherFile(), QLatin1String(kNowDirKey), QLatin1String(kCurrentMireloDir));
}

QString CommonMethod::mireloDir()
{
    QVariant value;
    getConfig(value, mireloLauncherFile(), QLatin1String(kNowDirKey));
    const QString dir = value.toString();
    return dir.isEmpty() ? QString::fromLatin1(kDefaultMireloDir) : dir;
}

QSettings::Status CommonMethod::getConfig(QVariant &value,
                                          const QString &file,
                                          const QString &key,
                                          QSettings::Format format,
                                          const QString &defaultValue)
{
    QSettings settings(file, format);
    value = settings.value(key, defaultValue);
    return settings.status();
}

QSettings::Status CommonMethod::setConfig(const QString &file,
                                          const QString &key,
                                          const QString &value,
                                          QSettings::Format format)
{
    // NoError only once the value is in the file; a failure leaves the file as it was.
    const SavedFile::Outcome outcome = SavedFile::changeSettings(
        file, format, [&key, &value](QSettings &settings) { settings.setValue(key, value); });
    return outcome == SavedFile::Outcome::Saved ? QSettings::NoError : QSettings::AccessError;
}

QString CommonMethod::createCustomPath(const QStringList &names, const QString &base)
{
    return createCustomPathS(names, base);
}

QString CommonMethod::createCustomPathS(const QStringList &names, const QString &base)
{
    QString path = base.isEmpty() ? CommonData::getInstance()->getUserDataBasePath() : base;
    // Before any login the data base path is not set yet; the folders must still land in the
    // data folder, not at the root of the file system.
    if (path.isEmpty())
        path = AppPaths::userDataBaseDir();
    for (const QString &name : names) {
        path += QLatin1Char('/') + name;
        QDir().mkpath(path);
    }
    return path;
}

bool CommonMethod::copyFileS(const QString &targetDir,
                             const QString &sourceFile,
                             const QString &targetName)
{
    const QString target = targetDir + targetName;
    if (QFile::exists(target))
        return false;
    QDir().mkpath(targetDir);
    return QFile::copy(sourceFile, target);
}

bool CommonMethod::copyFile(const QString &targetDir,
                            const QString &sourceFile,
                            const QString &targetName)
{
    return copyFileS(targetDir, sourceFile, targetName);
}

QString CommonMethod::getDataBaisicPath()
{
    return CommonData::getInstance()->getUserDataBasePath();
}

void CommonMethod::loadStyleSheet(QWidget *widget, const QString &styleName)
{
    if (!widget)
        return;
    QFile file(QStringLiteral(":/Resource/QSS/") + styleName + QStringLiteral(".css"));
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug() << "CommonMethod::loadStyleSheet: no style" << styleName;
        return;
    }
    widget->setStyleSheet(widget->styleSheet() + QString::fromUtf8(file.readAll()));
}

QString CommonMethod::keysealStr(const QString &publicKey, const QString &text)
{
    Keyseal keyseal;
    return keyseal.getPublicEnStr(publicKey, text);
}

bool CommonMethod::isShopShow()
{
    static const QSet<QString> shopDisplay = {QStringLiteral("C"),
                                              QStringLiteral("P"),
                                              QStringLiteral("S"),
                                              QStringLiteral("H"),
                                              QStringLiteral("LP"),
                                              QStringLiteral("HK"),
                                              QStringLiteral("CH"),
                                              QStringLiteral("LS"),
                                              QStringLiteral("ZH"),
                                              QStringLiteral("ZL"),
                                              QStringLiteral("SS"),
                                              QStringLiteral("ZS")};
    return shopDisplay.contains(CommonData::getInstance()->getUserInfo().supplierType);
}

int CommonMethod::getUserType(const QString &typeCode)
{
    return m_supplierTypes.value(typeCode, -1);
}

int CommonMethod::mainpageOpProc(QString &text)
{
    const QString type = CommonData::getInstance()->getUserInfo().supplierType;
    const auto found = m_supplierTypes.constFind(type);
    if (found == m_supplierTypes.constEnd()) {
        text = QStringLiteral("不支持的用户类型");
        return 0;
    }
    text = m_pageTexts.value(type);
    return found.value();
}

int CommonMethod::getMainpageOp(QString &text)
{
    return mainpageOpProc(text);
}

bool CommonMethod::checkUrlValidty(const QUrl &url)
{
    const QUrlQuery query(url);
    const QString noticeId = query.queryItemValue(QStringLiteral("noticeId"), QUrl::FullyDecoded);
    const QString inner = query.queryItemValue(QStringLiteral("url"), QUrl::FullyDecoded);
    const QString status = query.queryItemValue(QStringLiteral("status"), QUrl::FullyDecoded);
    const QString signature = query.queryItemValue(QStringLiteral("signature"), QUrl::FullyDecoded);
    qDebug() << "CommonMethod::checkUrlValidty"
             << ", url: " << inner << ", value: " << signature;

    const QByteArray signedText = (noticeId + inner + status).toUtf8().toBase64();
    const QByteArray digest = QCryptographicHash::hash(signedText, QCryptographicHash::Md5).toHex();
    return QString::fromLatin1(digest) == signature;
}

bool CommonMethod::checkUrlValidty(const QByteArray &data, const QString &digest)
{
    const QString md5 = QString::fromLatin1(
        QCryptographicHash::hash(data.toBase64(), QCryptographicHash::Md5).toHex());
    qDebug() << "md5_data : " << md5;
    return !md5.isEmpty() && md5 == digest;
}

QString CommonMethod::getAnounceUrl(QString &link)
{
    if (!link.contains(QLatin1String("showNotice")))
        return QString();
    const QUrl url(link);
    if (!checkUrlValidty(url))
        return QString();
    const QString inner = QUrlQuery(url).queryItemValue(QStringLiteral("url"), QUrl::FullyDecoded);
    if (!ServerHosts::isPlatformPage(QUrl(inner))) {
        qDebug() << "CommonMethod::getAnounceUrl: notice page outside the platform refused";
        return QString();
    }
    return inner;
}

QString CommonMethod::transColorHexToRgba(const QString &color, const QString &alpha)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(hexToInt(color.mid(1, 2)))
        .arg(hexToInt(color.mid(3, 2)))
        .arg(hexToInt(color.mid(5, 2)))
        .arg(alpha);
}

int CommonMethod::hexToInt(const QString &hex)
{
    int value = 0;
    for (const QChar c : hex) {
        int digit = -1;
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digit = c.unicode() - '0';
        else if (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
            digit = c.unicode() - 'a' + 10;
        else if (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
            digit = c.unicode() - 'A' + 10;
        if (digit < 0)
            break;
        value = value * 16 + digit;
    }
    return value;
}
