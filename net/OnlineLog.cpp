#include "OnlineLog.h"

#include "DataDistribute.h"
#include "ServerHosts.h"
#include "app/CommonData.h"
#include "app/CommonMethod.h"
#include "app/LogMask.h"

#include <QDateTime>
#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <atomic>

QMutex OnlineLog::data_mutex;

namespace {

const int kUploadInterval = 10000;
const int kMaxEntries = 1000;
const char kUploadPath[] = "zorpweb/contract/pc/exception/upload.action";
const char kTimeFormat[] = "yyyy-MM-dd hh:mm:ss";

std::atomic<OnlineLog *> s_made {nullptr};

QString encoded(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

OnlineLog *OnlineLog::getInstance()
{
    static OnlineLog instance;
    static const bool connected = [] {
        QObject::connect(DataDistribute::getInstance(),
                         &DataDistribute::logDataProc,
                         &instance,
                         &OnlineLog::logDataProc);
        s_made.store(&instance);
        return true;
    }();
    Q_UNUSED(connected)
    return &instance;
}

void OnlineLog::stop()
{
    OnlineLog *log = s_made.load();
    if (log)
        QMetaObject::invokeMethod(log->m_timer, &QTimer::stop);
}

OnlineLog::OnlineLog()
    : m_timer(new QTimer(this))
    , m_method(CommonMethod::getInstance())
{
    m_timer->setInterval(kUploadInterval);
    connect(m_timer, &QTimer::timeout, this, &OnlineLog::onTick);
    m_timer->start();
}

void OnlineLog::initData()
{
    m_timer->setInterval(kUploadInterval);
    m_timer->start();
    connect(m_timer, &QTimer::timeout, this, &OnlineLog::onTick, Qt::UniqueConnection);
    m_method = CommonMethod::getInstance();
}

void OnlineLog::onTick()
{
    const int count = entryCount();
    qDebug() << "log init: " << count;
    if (count == 0) {
        m_timer->stop();
        return;
    }
    sendData();
}

int OnlineLog::entryCount()
{
    QMutexLocker locker(&data_mutex);
    return m_entries.size();
}

QVector<logDataStr> OnlineLog::entries()
{
    QMutexLocker locker(&data_mutex);
    return m_entries;
}

void OnlineLog::addNewData(QString url, QString data)
{
    Q_UNUSED(url)
    Q_UNUSED(data)
}

void OnlineLog::newLogData(QString url)
{
    Q_UNUSED(url)
}

void OnlineLog::newLogData() { }

void OnlineLog::sendData(QString org_req_url)
{
    Q_UNUSED(org_req_url)
}

void OnlineLog::sendData() { }

void OnlineLog::logDataProc(QUrl cur_url, QString data)
{
    qDebug() << "OnlineLog::logDataProc: " + data + ", url: " + cur_url.toString() + ", "
            + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss zzz"));
    const QJsonObject object = QJsonDocument::fromJson(data.toUtf8()).object();
    qDebug() << "jo_data: " << object;
    if (object.value(QStringLiteral("result")) != QJsonValue(QStringLiteral("1")))
        return;

    const QString msgId = object.value(QStringLiteral("msgID")).toString();
    if (msgId.size() >= 20)
        qDebug() << "temp_data: " << entryCount();

    const QUuid uuid(msgId);
    QMutexLocker locker(&data_mutex);
    if (!uuid.isNull()) {
        for (int i = 0; i < m_entries.size(); ++i) {
            if (m_entries.at(i).msgID == uuid) {
                m_entries.remove(i);
                break;
            }
        }
    }
    qDebug() << "temp_data: " << m_entries.size();
    // A platform that never acknowledges must not make the log grow without end.
    if (m_entries.size() > kMaxEntries)
        m_entries.resize(0);
}

void OnlineLog::addData(QString &url, QString &data)
{
    logDataStr entry;
    entry.apiUrl = url;
    const QUrl parsed(url, QUrl::TolerantMode);
    const QString tail = url.mid(url.lastIndexOf(QLatin1Char('/')) + 1);
    if (parsed.hasQuery()) {
        entry.apiRequest = parsed.query();
        entry.apiPath = parsed.path(QUrl::FullyDecoded);
    } else {
        entry.apiRequest = tail;
        const QString path = parsed.path(QUrl::FullyDecoded);
        entry.apiPath = path.left(qMax(0, path.size() - entry.apiRequest.size()));
    }
    entry.recordingTime = QDateTime::currentDateTime().toString(QLatin1String(kTimeFormat));
    entry.msgID = QUuid::createUuid();
    entry.exceptionLog = QJsonValue(data);

    {
        QMutexLocker locker(&data_mutex);
        if (!isDataExisted(entry))
            m_entries.append(entry);
    }
    qDebug() << "OnlineLog::addData: " + tail + ", " + entry.msgID.toString() + ", "
            + LogMask::maskText(data);
}

QString OnlineLog::createLogData(QByteArray &body, const logDataStr &entry)
{
    qDebug() << "cur_data.exception_data: " << LogMask::maskText(entry.exceptionLog.toString());
    QJsonObject object;
    object.insert(QStringLiteral("apiRequest"), entry.apiRequest);
    object.insert(QStringLiteral("apiUrl"), entry.apiUrl);
    object.insert(QStringLiteral("exceptionLog"), entry.exceptionLog);
    object.insert(QStringLiteral("msgID"), entry.msgID.toString(QUuid::WithoutBraces));
    object.insert(QStringLiteral("recordingTime"), entry.recordingTime);
    body = QJsonDocument(object).toJson(QJsonDocument::Compact);
    // The failed call's data may hold secrets of its own.
    QJsonObject shown = LogMask::maskObject(object);
    shown.insert(QStringLiteral("exceptionLog"), LogMask::maskText(entry.exceptionLog.toString()));
    qDebug() << "OnlineLog::createLogData: " << shown;
    qDebug() << "createLogData: " << LogMask::maskJson(shown);
    const QString url = CommonData::getInstance()->getBasepath(true) + QLatin1String(kUploadPath);
    qDebug() << "url: " << url;
    return url;
}

bool OnlineLog::isDataExisted(QString &msgId, int &index)
{
    const QUuid wanted(msgId);
    for (int i = 0; i < m_entries.size(); ++i) {
        qDebug() << "OnlineLog::isDataExisted: " << m_entries.at(i).msgID;
        if (!wanted.isNull() && m_entries.at(i).msgID == wanted) {
            index = i;
            return true;
        }
    }
    return false;
}

bool OnlineLog::isDataExisted(const logDataStr &entry)
{
    qDebug() << "OnlineLog::isDataExisted: " << entry.msgID;
    for (const logDataStr &existing : qAsConst(m_entries)) {
        if (existing.apiRequest == entry.apiRequest)
            return true;
    }
    return false;
}

void OnlineLog::deleteData(QString &msgId)
{
    QMutexLocker locker(&data_mutex);
    int index = -1;
    if (isDataExisted(msgId, index))
        m_entries.remove(index);
}

void OnlineLog::addParams(QString &params)
{
    CommonData *data = CommonData::getInstance();
    params = QStringLiteral("sid=") + encoded(data->getSessionID()) + QStringLiteral("&t=13")
        + QStringLiteral("&ct=")
        + encoded(QDateTime::currentDateTime().toString(QLatin1String(kTimeFormat)))
        + QStringLiteral("&uid=") + encoded(data->getUserInfo().custNum) + QStringLiteral("&v=")
        + encoded(data->getSystermInfo()) + QStringLiteral("&OS=")
        + encoded(data->pcSystemVersion()) + QStringLiteral("&id=")
        + encoded(QUuid::createUuid().toString(QUuid::WithoutBraces));
}

int OnlineLog::urlEncode(QByteArray &bytes)
{
    Q_UNUSED(bytes)
    return 0;
}

int OnlineLog::sendLocalInfo()
{
    QString params;
    addParams(params);
    const QString url
        = ServerHosts::url(ServerHosts::Statistics, QStringLiteral("/js.gif?")) + params;
    m_method->sendData(url);
    return 0;
}
