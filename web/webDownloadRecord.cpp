/*
 * Keeps the list of web downloads by day in step with the database and drives each engine download
 * from its request to its end. A download starts either as a record that waits for the engine's
 * request, after a link or a retry, or straight from that request. The record id, set as the
 * download object's name, ties together the item map, the set counted against the limit and the
 * database row. A finished transfer and a lasting interruption both lead to endDownload, which
 * stores the outcome, announces it and frees the slot; a wait without an answer ends in
 * giveUpWaiting.
 */
#include "webDownloadRecord.h"

#include "WebNavigationWatch.h"
#include "app/CommonUtils.h"
#include "app/ControlManagerClass.h"
#include "app/PrivateFiles.h"
#include "net/RequestTimeLimit.h"
#include "services/WindowManager.h"
#include "webDownloadAccess.h"
#include "widgets/QCusToolTip.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>

#include <algorithm>
#include <memory>

namespace {

// Set on a download object that the merchant cancelled.
const char kCancelledProperty[] = "toraviCancelledByMerchant";

// An unfinished transfer lies on disk under its final name plus ".download", so a.pdf counts as
// used while either a.pdf or a.pdf.download is there.
bool taken(const QString &path)
{
    return QFileInfo::exists(path) || QFileInfo::exists(path + QStringLiteral(".download"));
}

// Scheme, host and path only: queries of download addresses may carry tokens.
QString loggable(const QUrl &url)
{
    return url.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
}

// Ended by its own state: the finished flag is not yet set while "finished" is delivered.
bool ended(const QWebEngineDownloadItem *item)
{
    // An interrupted transfer counts as ended although the engine may still resume it;
    // resumeDownload then puts the new object in its place.
    const QWebEngineDownloadItem::DownloadState state = item->state();
    return state == QWebEngineDownloadItem::DownloadCompleted
        || state == QWebEngineDownloadItem::DownloadCancelled
        || state == QWebEngineDownloadItem::DownloadInterrupted || item->isFinished();
}

// The number goes before the last suffix only: a.tar.gz with n = 1 becomes a.tar(1).gz in the same
// folder.
QString nextCandidate(const QString &path, qint64 n)
{
    const QFileInfo info(path);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('(')
        + QString::number(n) + QStringLiteral(").") + info.suffix();
}

} // namespace

webDownloadRecord *webDownloadRecord::getInstance()
{
    static QMutex mutex;
    static webDownloadRecord *record = nullptr;
    if (!record) {
        QMutexLocker locker(&mutex);
        if (!record)
            record = new webDownloadRecord;
    }
    return record;
}

webDownloadRecord::webDownloadRecord()
{
    // Queued signals can carry the type only once it is registered.
    qRegisterMetaType<DownloadRecordStr>("DownloadRecordStr");
    // Comes before the connections because it clears the list first: a download listed earlier
    // would be lost from it.
    initData();
    connect(QWebEngineProfile::defaultProfile(),
            &QWebEngineProfile::downloadRequested,
            this,
            &webDownloadRecord::onDownloadRequested);
    connect(ControlManagerClass::getInstance(),
            &ControlManagerClass::signalDownloadItem,
            this,
            &webDownloadRecord::onRetryDownloadItem);
    connect(WebNavigationWatch::install(QWebEngineProfile::defaultProfile()),
            &WebNavigationWatch::downloadAsked,
            this,
            &webDownloadRecord::onDownloadLinkAsked);
}

void webDownloadRecord::initData()
{
    dayDownloadRecordLst.clear();
    QVector<DownloadRecordStr> records;
    webDownloadAccess::getInstance()->getDownloadRecord(records);
    for (const DownloadRecordStr &record : qAsConst(records)) {
        // The first ten characters of "yyyy-MM-dd hh:mm:ss" are the day. Rows come newest first,
        // so those of one day are adjacent and comparing with the last group is enough; unsorted
        // rows would split a day into several groups.
        const QString date = record.time.left(10);
        if (dayDownloadRecordLst.isEmpty() || dayDownloadRecordLst.last().date != date)
            dayDownloadRecordLst.append(DayDownloadRecordStr {date, {}});
        dayDownloadRecordLst.last().records.append(record);
    }
}

void webDownloadRecord::getdayDownloadRecordLst(QList<DayDownloadRecordStr> &days)
{
    days = dayDownloadRecordLst;
}

// Appends to days without clearing it and leaves out days with no match. The keyword is looked for
// in the name without folder and last suffix, with case: for Report.pdf, "Rep" matches while "rep"
// and "pdf" do not. An empty keyword matches every record.
void webDownloadRecord::searchDownloadRecord(const QString &keyword,
                                             QList<DayDownloadRecordStr> &days)
{
    for (const DayDownloadRecordStr &day : qAsConst(dayDownloadRecordLst)) {
        DayDownloadRecordStr found {day.date, {}};
        for (const DownloadRecordStr &record : day.records) {
            if (QFileInfo(record.filePath).completeBaseName().contains(keyword, Qt::CaseSensitive))
                found.records.append(record);
        }
        if (!found.records.isEmpty())
            days.append(found);
    }
}

// The pointer leads into the list's own storage, so it holds only until the list next changes: use
// it at once and look it up again later. Null when no record has the id.
DownloadRecordStr *webDownloadRecord::findRecord(const QString &recordId)
{
    for (DayDownloadRecordStr &day : dayDownloadRecordLst) {
        for (DownloadRecordStr &record : day.records) {
            if (record.id == recordId)
                return &record;
        }
    }
    return nullptr;
}

// Null both for an unknown id and for an object deleted meanwhile, since the map holds guarded
// pointers. A record that still waits for its answer has no object either.
QWebEngineDownloadItem *webDownloadRecord::downloadItem(const QString &recordId) const
{
    return m_items.value(recordId).data();
}

QMap<QString, QWebEngineDownloadItem *> webDownloadRecord::downloadItemMap() const
{
    QMap<QString, QWebEngineDownloadItem *> map;
    for (auto it = m_items.constBegin(); it != m_items.constEnd(); ++it) {
        if (it.value())
            map.insert(it.key(), it.value().data());
    }
    return map;
}

// m_running holds the ids of waiting records as well as of running transfers, but downloadPause
// takes paused ones out. Call this after each change of the set, or the count shown elsewhere goes
// stale.
void webDownloadRecord::announce()
{
    ControlManagerClass::getInstance()->NotifyDownloadingCount(m_running.size());
}

// More than a question: at the limit it also shows the tooltip at the cursor, so call it only
// where a download is really being refused.
bool webDownloadRecord::downloadCountIsMax()
{
    if (m_running.size() < MaxRunning)
        return false;
    QCusToolTip::getInstance()->setShowText(QCursor::pos(),
                                            QStringLiteral("下载任务达上限，添加任务失败"),
                                            2000,
                                            QCusToolTip::WARING_TYPE);
    return true;
}

// Keeps what follows the last separator, with backslashes turned into slashes first so that both
// kinds count: "x\..\a.txt" gives "a.txt". A name ending in a separator, one with a control
// character, "." and ".." all give an empty string, for which the callers put "download".
QString webDownloadRecord::safeFileName(const QString &proposed)
{
    QString name = proposed;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    name = name.section(QLatin1Char('/'), -1);
    for (const QChar c : qAsConst(name)) {
        if (c.category() == QChar::Other_Control)
            return QString();
    }
    if (name.trimmed().isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    return name;
}

void webDownloadRecord::onDownloadRequested(QWebEngineDownloadItem *downloadItem)
{
    if (!downloadItem || downloadItem->state() != QWebEngineDownloadItem::DownloadRequested)
        return;
    // A listed download is counted already.
    if (adoptWaiting(downloadItem))
        return;
    // Asked after adoptWaiting because a waiting record already holds a slot: when it holds the
    // last one, its own answer would be refused here. A plain return is the refusal, as the engine
    // cancels a request that nobody accepted.
    if (downloadCountIsMax())
        return;
    if (resumeDownload(downloadItem))
        return;
    // An address given up twice stands in the list twice, and each late request uses up one entry.
    const int late = m_givenUp.indexOf(downloadItem->url());
    if (late >= 0) {
        // Its record failed already, as the merchant was told.
        m_givenUp.removeAt(late);
        qDebug().noquote() << "---onDownloadRequested--- given up before its answer"
                           << loggable(downloadItem->url());
        downloadItem->cancel();
        return;
    }
    qDebug().noquote() << "---onDownloadRequested---" << loggable(downloadItem->url());
    const QString path = placeDownload(downloadItem);
    addDownloadRecord(path, downloadItem->url(), downloadItem);
    followDownload(downloadItem);
    // The object name is the record id only once addDownloadRecord has run, so this cannot move
    // above it.
    m_running.insert(downloadItem->objectName());
    announce();
}

// Has to run before accept(), after which the engine takes no other folder or file name. Both
// callers accept later.
QString webDownloadRecord::placeDownload(QWebEngineDownloadItem *item)
{
    QString name = safeFileName(item->downloadFileName());
    if (name.isEmpty())
        name = QStringLiteral("download");
    const QString path = getAvailableFilePath(name);
    // The default folder may not exist yet on a first download.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Only a name of the download folder is handed over, never a folder of the page's choice.
    item->setDownloadDirectory(QFileInfo(path).absolutePath());
    item->setDownloadFileName(QFileInfo(path).fileName());
    return path;
}

// Connections and speed timer belong to one object, so a resumed transfer, which comes as a new
// object, has to pass through here again.
void webDownloadRecord::followDownload(QWebEngineDownloadItem *item)
{
    connect(item, &QWebEngineDownloadItem::finished, this, &webDownloadRecord::onDownloadFinished);
    connect(item, &QWebEngineDownloadItem::stateChanged, this, &webDownloadRecord::onStateChanged);
    connect(item,
            &QWebEngineDownloadItem::downloadProgress,
            this,
            &webDownloadRecord::onDownloadProgress);
    watchSpeed(item);
}

QString webDownloadRecord::tooSlowText()
{
    return QStringLiteral("下载速度过慢，下载失败");
}

void webDownloadRecord::watchSpeed(QWebEngineDownloadItem *item)
{
    // The engine has no time limit of its own: a transfer that trickles would run for good.
    // Watched as every request is, by its bytes in each interval; a paused one is not judged.
    auto *timer = new QTimer(item);
    timer->setObjectName(QStringLiteral("speedTimer"));
    // Shared and on the heap because the lambda's own copies are constant, while the baseline has
    // to move from one tick to the next.
    auto baseline = std::make_shared<qint64>(item->receivedBytes());
    const QPointer<QWebEngineDownloadItem> guarded(item);
    connect(timer, &QTimer::timeout, this, [guarded, timer, baseline] {
        if (!guarded || ended(guarded)) {
            timer->stop();
            return;
        }
        const qint64 received = guarded->receivedBytes();
        // The difference is what came since the last tick that passed. With the baseline at 1000,
        // a total of 1000 + LowSpeedBytes passes and becomes the new baseline; one byte less is
        // too slow. A paused tick moves the baseline as well.
        if (guarded->isPaused() || received - *baseline >= RequestTimeLimit::LowSpeedBytes) {
            *baseline = received;
            return;
        }
        timer->stop();
        qDebug().noquote() << "webDownloadRecord: below the low-speed limit, cancelled"
                           << guarded->objectName() << received;
        // Set before cancel(), since the end it brings about reads this text in failureText.
        guarded->setProperty("toraviFailure", tooSlowText());
        guarded->cancel();
    });
    timer->start(RequestTimeLimit::interval());
}

void webDownloadRecord::onDownloadLinkAsked(const QUrl &url)
{
    // Asked again by the engine itself (a retry, a resumed transfer): listed already.
    if (std::find(m_waiting.cbegin(), m_waiting.cend(), url) != m_waiting.cend())
        return;
    // Only transfers still under way count here: an address whose download has ended may be asked
    // for anew.
    for (const QPointer<QWebEngineDownloadItem> &item : qAsConst(m_items)) {
        if (item && !ended(item) && item->url() == url)
            return;
    }
    qDebug().noquote() << "webDownloadRecord: a download link asked for" << loggable(url);
    expectDownload(url);
}

QString webDownloadRecord::noAnswerText()
{
    return QStringLiteral("服务器无响应，下载失败");
}

bool webDownloadRecord::isWaiting(const QString &recordId) const
{
    return m_waiting.contains(recordId);
}

// Lists a record and takes a slot before the server has answered. False means that nothing was
// listed, either for a scheme other than http and https or at the limit.
bool webDownloadRecord::expectDownload(const QUrl &url)
{
    if (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))
        return false;
    if (downloadCountIsMax())
        return false;
    // Named after the address until the server names the file.
    QString name = safeFileName(url.fileName());
    if (name.isEmpty())
        name = QStringLiteral("download");
    // The path is provisional: adoptWaiting replaces it with the one chosen from the server's file
    // name.
    const DownloadRecordStr record = listRecord(getAvailableFilePath(name), url);
    m_waiting.insert(record.id, url);
    m_running.insert(record.id);
    announce();
    const QString id = record.id;
    // The timer is not stopped when the answer comes; giveUpWaiting then finds the id gone from
    // m_waiting and does nothing.
    QTimer::singleShot(RequestTimeLimit::interval(), this, [this, id] { giveUpWaiting(id); });
    emit signalNewDownloadRecord(record);
    return true;
}

void webDownloadRecord::giveUpWaiting(const QString &recordId)
{
    if (!m_waiting.contains(recordId))
        return;
    const QUrl url = m_waiting.take(recordId);
    qDebug().noquote() << "webDownloadRecord: no answer within the limit for" << loggable(url);
    // Remembered so that an answer arriving after all is cancelled in onDownloadRequested instead
    // of being listed as a new download.
    m_givenUp.append(url);
    setRecordState(recordId, 1);
    m_running.remove(recordId);
    announce();
    QString path;
    if (const DownloadRecordStr *record = findRecord(recordId))
        path = record->filePath;
    emit waitingDownloadFailed(recordId, noAnswerText());
    WindowManager::getInstance()->openDownloadTipWindow(
        DownloadItemInfo_t {recordId, path, withUnit(0), QStringLiteral("0"), noAnswerText()});
}

bool webDownloadRecord::adoptWaiting(QWebEngineDownloadItem *item)
{
    QString recordId;
    // Matched by address alone. When two records wait for the same address, the first one met
    // takes this request and the other goes on waiting for its own.
    for (auto it = m_waiting.constBegin(); it != m_waiting.constEnd(); ++it) {
        if (it.value() == item->url()) {
            recordId = it.key();
            break;
        }
    }
    if (recordId.isEmpty())
        return false;
    m_waiting.remove(recordId);
    qDebug().noquote() << "---onDownloadRequested--- answer of the waiting" << recordId;
    const QString path = placeDownload(item);
    // The handlers find the record through the object name, so it is set before the signals are
    // connected and the transfer is accepted. The id stays in m_running, where expectDownload put
    // it.
    item->setObjectName(recordId);
    m_items.insert(recordId, item);
    sizePendingIds.append(recordId);
    followDownload(item);
    item->accept();
    updateDownloadFileInfo(recordId, path, 0);
    emit downloadItemResumed(recordId, item);
    return true;
}

bool webDownloadRecord::resumeDownload(QWebEngineDownloadItem *item)
{
    // The engine asks again when it resumes a broken transfer: the same download, under a new
    // object. It keeps its record, its file and its place in the count.
    for (auto it = m_items.begin(); it != m_items.end(); ++it) {
        QWebEngineDownloadItem *previous = it.value();
        // The engine keeps the download's id over a resume, so the same id on a different object
        // marks this request as the continuation of that transfer.
        if (!previous || previous == item || previous->id() != item->id())
            continue;
        const QString recordId = it.key();
        // Without this a late signal of the old object could end the record that the new object
        // now carries.
        disconnect(previous, nullptr, this, nullptr);
        // The old object goes with the download's own, never before: both speak for one
        // download of the engine.
        m_superseded.insert(recordId, previous);
        item->setDownloadDirectory(previous->downloadDirectory());
        item->setDownloadFileName(previous->downloadFileName());
        item->setObjectName(recordId);
        // The swap also calls off the check pending in onStateChanged, which acts only while the
        // map still holds the interrupted object.
        it.value() = item;
        followDownload(item);
        item->accept();
        qDebug().noquote() << "---onDownloadRequested--- resumed" << recordId;
        emit downloadItemResumed(recordId, item);
        return true;
    }
    return false;
}

void webDownloadRecord::addDownloadRecord(const QString &filePath,
                                          const QUrl &url,
                                          QWebEngineDownloadItem *item)
{
    const DownloadRecordStr record = listRecord(filePath, url);
    item->setObjectName(record.id);
    m_items.insert(record.id, item);
    sizePendingIds.append(record.id);
    item->accept();
    // Sent last, so that a receiver asking downloadItem for this id already gets the object.
    emit signalNewDownloadRecord(record);
}

DownloadRecordStr webDownloadRecord::listRecord(const QString &filePath, const QUrl &url)
{
    DownloadRecordStr record;
    record.filePath = filePath;
    record.url = url.toString();
    record.time = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    record.fileSize = 0;
    // Stored as failed: a download that never ends properly is failed at the next start.
    record.state = 1;
    record.id = webDownloadAccess::getInstance()->storeDownloadRecord(record);
    // An insert that failed gives no id; the download goes on under one that names no row.
    if (record.id == QLatin1String("null"))
        record.id = QStringLiteral("-%1").arg(++m_unstored);
    record.state = 0;
    const QString date = record.time.left(10);
    // The list runs newest first, so only its first day can be today; otherwise a new day goes in
    // front.
    if (!dayDownloadRecordLst.isEmpty() && dayDownloadRecordLst.first().date == date)
        dayDownloadRecordLst.first().records.prepend(record);
    else
        dayDownloadRecordLst.prepend(DayDownloadRecordStr {date, {record}});
    return record;
}

// A transfer may not have put its file on disk yet, so the disk alone does not show that its name
// is in use.
bool webDownloadRecord::takenByLiveDownload(const QString &path) const
{
    for (const QPointer<QWebEngineDownloadItem> &item : m_items) {
        if (item && !ended(item) && itemPath(item) == path)
            return true;
    }
    return false;
}

void webDownloadRecord::onStateChanged(QWebEngineDownloadItem::DownloadState state)
{
    lastDownloadState = state;
    auto *item = qobject_cast<QWebEngineDownloadItem *>(sender());
    if (!item || state != QWebEngineDownloadItem::DownloadInterrupted)
        return;
    // An interrupted download may still be resumed by the engine under a new object; one that
    // stays interrupted has failed, though the engine sends no end for it.
    const QString id = item->objectName();
    const QPointer<QWebEngineDownloadItem> guarded(item);
    QTimer::singleShot(InterruptGraceMs, this, [this, id, guarded] {
        // Three things call the failure off: the object is gone, the id now belongs to a resumed
        // object, or the state has moved on.
        if (!guarded || m_items.value(id) != guarded
            || guarded->state() != QWebEngineDownloadItem::DownloadInterrupted)
            return;
        endDownload(guarded);
    });
}

// Stores the total once: the first notice that knows it takes the id out of sizePendingIds, which
// spares a database write per notice. A negative total means that the size is not known yet and
// leaves the id pending.
void webDownloadRecord::onDownloadProgress(qint64 bytesReceived, qint64 totalBytes)
{
    Q_UNUSED(bytesReceived)
    auto *item = qobject_cast<QWebEngineDownloadItem *>(sender());
    if (!item || totalBytes < 0)
        return;
    const QString id = item->objectName();
    if (!sizePendingIds.contains(id))
        return;
    webDownloadAccess::getInstance()->modifyDownloadRecord(
        id, {QStringLiteral("fileSize")}, {QString::number(totalBytes)});
    if (DownloadRecordStr *record = findRecord(id))
        record->fileSize = totalBytes;
    sizePendingIds.removeAll(id);
}

void webDownloadRecord::onDownloadFinished()
{
    if (auto *item = qobject_cast<QWebEngineDownloadItem *>(sender()))
        endDownload(item);
}

void webDownloadRecord::endDownload(QWebEngineDownloadItem *item)
{
    // Once per download object, whichever notice comes first.
    if (item->property("toraviEnded").toBool())
        return;
    // Set ahead of the work below, so that a second call arriving during it returns at once too.
    item->setProperty("toraviEnded", true);
    const QString id = item->objectName();
    // Judged by this download's own state, never by the last one any download reported.
    const bool completed = item->state() == QWebEngineDownloadItem::DownloadCompleted;
    setRecordState(id, completed ? 3 : 1);
    qint64 size = 0;
    if (completed) {
        // Saved where the merchant chose: the desktop's usual mode, not the program's own.
        PrivateFiles::giveUsualMode(itemPath(item));
        // On success the size told is that of the file on disk; on failure it is the total
        // recorded earlier, or 0 when none was known.
        size = QFileInfo(itemPath(item)).size();
    } else {
        if (const DownloadRecordStr *record = findRecord(id))
            size = record->fileSize;
        // A cut part is no use to a retry, which starts again, and may hold a full disk.
        QFile::remove(itemPath(item) + QStringLiteral(".download"));
    }
    sizePendingIds.removeAll(id);
    // The merchant's own cancel is no failure to tell of.
    const bool cancelled = !completed && item->property(kCancelledProperty).toBool();
    const QString failure = completed || cancelled ? QString() : failureText(item);
    if (!cancelled) {
        const DownloadItemInfo_t info {id,
                                       itemPath(item),
                                       withUnit(static_cast<double>(size)),
                                       completed ? QStringLiteral("1") : QStringLiteral("0"),
                                       failure};
        WindowManager::getInstance()->openDownloadTipWindow(info);
    }
    // The object can still be fetched by its id during this signal, because removeDownloadItem
    // acts only after a delay.
    emit downloadEnded(id, completed, failure);
    removeDownloadItem(id);
    m_running.remove(id);
    announce();
}

QString webDownloadRecord::failureText(const QWebEngineDownloadItem *item)
{
    if (!item)
        return QStringLiteral("下载失败");
    // Ended here, for a reason of the program's own.
    const QString own = item->property("toraviFailure").toString();
    if (!own.isEmpty())
        return own;
    qDebug() << "webDownloadRecord: download failed," << item->interruptReasonString();
    switch (item->interruptReason()) {
    case QWebEngineDownloadItem::FileNoSpace:
    case QWebEngineDownloadItem::FileTooLarge:
        return QStringLiteral("磁盘空间不足，下载失败，请清理磁盘后重新下载");
    default:
        return QStringLiteral("下载失败");
    }
}

void webDownloadRecord::removeDownloadItem(const QString &recordId)
{
    // Later, so the object outlives its own end handling and the map stays still while
    // stopDownload walks it. A download still running is released by its own end instead.
    QTimer::singleShot(30, Qt::PreciseTimer, this, [this, recordId] {
        // Looked up when the timer fires, not when it is set, as a resume may have put another
        // object under the id by then.
        const QPointer<QWebEngineDownloadItem> item = m_items.value(recordId);
        if (item && !ended(item))
            return;
        m_items.remove(recordId);
        if (item)
            item->deleteLater();
        // Objects set aside by resumeDownload are released together with the current one; the list
        // is taken before the entries go.
        const QList<QPointer<QWebEngineDownloadItem>> older = m_superseded.values(recordId);
        m_superseded.remove(recordId);
        for (const QPointer<QWebEngineDownloadItem> &old : older) {
            if (old)
                old->deleteLater();
        }
    });
}

// Changes the row and the list together so that both tell the same. Under an id without a row only
// the list changes.
void webDownloadRecord::setRecordState(const QString &recordId, int state)
{
    webDownloadAccess::getInstance()->modifyDownloadRecord(
        recordId, {QStringLiteral("state")}, {QString::number(state)});
    if (DownloadRecordStr *record = findRecord(recordId))
        record->state = state;
}

// Keeps the books only: nothing here pauses or resumes the transfer itself. A paused record gives
// its slot back, and it returns to the count only with a live object, since one that ended would
// have no end left to free the slot.
void webDownloadRecord::downloadPause(const QString &recordId, bool pause)
{
    if (pause) {
        m_running.remove(recordId);
        setRecordState(recordId, 2);
    } else {
        QWebEngineDownloadItem *item = downloadItem(recordId);
        if (item && !ended(item))
            m_running.insert(recordId);
        setRecordState(recordId, 0);
    }
    announce();
}

void webDownloadRecord::restartDownload(const QString &url)
{
    // A copy taken before the list changes: url may refer into a listed record, as it does from
    // onRetryDownloadItem, and expectDownload puts a new record into that list.
    const QUrl target(url);
    if (target.scheme() != QLatin1String("https") && target.scheme() != QLatin1String("http"))
        return;
    // One page serves every retry: its download call leaves no page behind per retry.
    if (!m_retryPage)
        m_retryPage = new QWebEnginePage(QWebEngineProfile::defaultProfile(), this);
    // The record must be waiting before the request goes out, so that adoptWaiting finds it by its
    // address. In the other order the answer could be listed as a second download.
    if (!expectDownload(target))
        return;
    m_retryPage->download(target);
}

void webDownloadRecord::onRetryDownloadItem(QString recordId)
{
    // The failed record stays as it was; the retry gets a record of its own.
    if (const DownloadRecordStr *record = findRecord(recordId))
        restartDownload(record->url);
}

void webDownloadRecord::removeDownloadRecord(const QString &recordId, bool release)
{
    // The answer to a deleted waiting record may still come; with its address noted here it is
    // cancelled rather than listed again.
    if (m_waiting.contains(recordId))
        m_givenUp.append(m_waiting.take(recordId));
    // A transfer still under way is not cancelled by this, and its object stays until its own end.
    // With release the object of a record outside the count, such as a paused one, is considered
    // too.
    if (release || m_running.contains(recordId)) {
        m_running.remove(recordId);
        removeDownloadItem(recordId);
        announce();
    }
    webDownloadAccess::getInstance()->deleteDownloadRecord(recordId);
    for (int d = 0; d < dayDownloadRecordLst.size(); ++d) {
        QVector<DownloadRecordStr> &records = dayDownloadRecordLst[d].records;
        for (int r = 0; r < records.size(); ++r) {
            if (records.at(r).id != recordId)
                continue;
            records.remove(r);
            // A day without records is not kept. The reference records dies with the removed day,
            // so the return has to follow directly.
            if (records.isEmpty())
                dayDownloadRecordLst.removeAt(d);
            return;
        }
    }
}

// Changes only what is recorded; the file itself is not moved.
void webDownloadRecord::modifyFilePath(const QString &recordId, const QString &filePath)
{
    webDownloadAccess::getInstance()->modifyDownloadRecord(
        recordId, {QStringLiteral("filePath")}, {filePath});
    if (DownloadRecordStr *record = findRecord(recordId))
        record->filePath = filePath;
}

// Steps of 1024, with two decimals from KB up and the separators of the default locale: 512 gives
// 512 B, 1536 gives 1.50 KB and 1048576 gives 1.00 MB. The unit is chosen before rounding, so
// 1048575 still counts as KB.
QString webDownloadRecord::withUnit(double bytes)
{
    const double k = 1024.0;
    if (bytes < k)
        return QCoreApplication::translate("webDownloadRecord", "%L1 B").arg(bytes);
    if (bytes < k * k)
        return QCoreApplication::translate("webDownloadRecord", "%L1 KB").arg(bytes / k, 0, 'f', 2);
    if (bytes < k * k * k)
        return QCoreApplication::translate("webDownloadRecord", "%L1 MB")
            .arg(bytes / (k * k), 0, 'f', 2);
    return QCoreApplication::translate("webDownloadRecord", "%L1 GB")
        .arg(bytes / (k * k * k), 0, 'f', 2);
}

void webDownloadRecord::cancelDownload(const QString &recordId)
{
    // A record still waiting for its answer has no object, so nothing happens for it here.
    QWebEngineDownloadItem *item = downloadItem(recordId);
    if (!item)
        return;
    // Also one that waits to be resumed: its end, when it comes, is the merchant's cancel too.
    item->setProperty(kCancelledProperty, true);
    // An interrupted transfer counts as ended and gets no cancel(); the timer set in
    // onStateChanged ends it, and endDownload then finds the property.
    if (!ended(item))
        item->cancel();
}

void webDownloadRecord::stopDownload()
{
    // No page may outlive the profile at exit; the next retry makes a new one.
    delete m_retryPage;
    m_retryPage = nullptr;
    // No database write is needed for these: listRecord stored their rows with state 1.
    for (auto it = m_waiting.constBegin(); it != m_waiting.constEnd(); ++it) {
        m_running.remove(it.key());
        m_givenUp.append(it.value());
    }
    m_waiting.clear();
    announce();
    // Walks a copy, so nothing that cancel() sets off can change the map under the loop.
    const QMap<QString, QWebEngineDownloadItem *> live = downloadItemMap();
    for (auto it = live.constBegin(); it != live.constEnd(); ++it) {
        // One that ended already keeps what its end stored.
        if (ended(it.value()))
            continue;
        it.value()->cancel();
        // A row may hold 2 or 0 from downloadPause; this puts it back to 1 without waiting for the
        // end of the cancel to be delivered.
        webDownloadAccess::getInstance()->modifyDownloadRecord(
            it.key(), {QStringLiteral("state")}, {QStringLiteral("1")});
    }
}

// Empties the setting when the chosen folder no longer exists. getAvailableFilePath runs this
// first and reads the folder afterwards, so the order of the two matters.
void webDownloadRecord::checkCurrentPath()
{
    if (!QDir(CommonUtils::getDownloadDirpath()).exists()) {
        QString empty;
        CommonUtils::setDownloadDirParh(empty);
    }
}

QString webDownloadRecord::getAvailableFilePath(QString &fileName)
{
    checkCurrentPath();
    const QString candidate = CommonUtils::getDownloadDirpath() + QLatin1Char('/') + fileName;
    if (!taken(candidate) && !takenByLiveDownload(candidate))
        return candidate;
    // Each try numbers the original name, not the previous try: with a.pdf on disk and a(1).pdf in
    // a live transfer the result is a(2).pdf. Nothing is reserved, so the name is free only as of
    // this moment.
    for (qint64 n = 1;; ++n) {
        const QString next = nextCandidate(candidate, n);
        if (!taken(next) && !takenByLiveDownload(next))
            return next;
    }
}

// Takes a full path and changes it in place, leaving it alone when it is free. Only the disk is
// asked here, not the live downloads.
void webDownloadRecord::setAvailableFileName(QString &filePath)
{
    if (!taken(filePath))
        return;
    for (qint64 n = 1;; ++n) {
        const QString candidate = nextCandidate(filePath, n);
        if (!taken(candidate)) {
            filePath = candidate;
            return;
        }
    }
}

void webDownloadRecord::updateDownloadFileInfo(const QString &recordId,
                                               const QString &filePath,
                                               qint64 fileSize)
{
    webDownloadAccess::getInstance()->modifyDownloadRecord(
        recordId,
        {QStringLiteral("filePath"), QStringLiteral("fileSize")},
        {filePath, QString::number(fileSize)});
    if (DownloadRecordStr *record = findRecord(recordId)) {
        record->filePath = filePath;
        record->fileSize = fileSize;
    }
    // Sent after the row and the list have changed, so that a receiver reading the record back
    // sees the new values.
    emit signalUpdateDownloadFileInfo(recordId, filePath, fileSize);
}

QString webDownloadRecord::itemPath(const QWebEngineDownloadItem *item)
{
    // takenByLiveDownload compares this as plain text with a candidate path, so both need the same
    // form: folder, slash, name. No item gives an empty path.
    return item ? QDir(item->downloadDirectory()).filePath(item->downloadFileName()) : QString();
}
