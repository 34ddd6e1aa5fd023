/*
 * Fetches a product list page by page, or single products one at a time, driven by replies:
 * sendData asks for a request and its answer comes back through mainProductInfo. A paged run
 * starts in setBasicDownloadInfo; a page that is stored or given up leads to storeData, which
 * waits, hands pages on, opens the next window through createReqs or ends the run. A single run
 * starts in setSingleDownloadInfo and advances inside singleProductProc. Both kinds share
 * m_running, m_baseUrl and m_runGeneration, so starting one replaces the other. Apart from the
 * atomic flags the state has no locking and relies on one thread.
 */
#include "DownloadMainProductList.h"

#include "GoodsTables.h"
#include "ProductListShape.h"
#include "goodsApi.h"

#include "app/LogMask.h"
#include "net/OnlineLog.h"

#include <QDateTime>
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>
#include <QUrlQuery>

#include <algorithm>
#include <climits>

namespace {
// A page failing with this code is given up without a retry.
const char kParamsError[] = "errorCode:system.error.params.or.other.error";
// A successful page carrying this code is stored like the others but left out of the online log.
const char kNoResult[] = "errorCode:biz.handler.data-get:no-result";
const char kTimeFormat[] = "yyyy-MM-dd hh:mm:ss";

// Decoded fully, so values compare equal however the URL was escaped: a%26b and an awaited code
// a&b match. A key that is absent gives an empty string, the same as an empty value.
QString queryValue(const QUrl &url, const QString &key)
{
    return QUrlQuery(url).queryItemValue(key, QUrl::FullyDecoded);
}

QString now()
{
    return QDateTime::currentDateTime().toString(QLatin1String(kTimeFormat));
}

// Percent-encoding leaves ASCII alone, so the Latin-1 conversion loses nothing. A code such as a&b
// becomes a%26b and cannot split the query it is appended to.
QString encoded(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString indented(const QJsonObject &obj)
{
    return QString::fromUtf8(QJsonDocument(obj).toJson(QJsonDocument::Indented));
}
} // namespace

// The flags are kept by reference and must outlive this object. m_loaddownFlag is the one polled
// during a run: true lets it go on, false pauses it.
DownloadMainProductList::DownloadMainProductList(std::atomic<bool> &firstDownload,
                                                 std::atomic<bool> &downloading,
                                                 std::atomic<bool> &loaddownFlag,
                                                 QObject *parent)
    : QObject(parent)
    , m_loaddownFlag(loaddownFlag)
    , m_downloading(downloading)
    , m_firstDownload(firstDownload)
{
    init();
}

void DownloadMainProductList::init()
{
    m_fieldNames = GoodsTables::editedProductColumns();
    // Queued, so the log's work runs from the event loop and not in the middle of handling a
    // reply.
    connect(this,
            &DownloadMainProductList::addNewData,
            OnlineLog::getInstance(),
            &OnlineLog::addNewData,
            Qt::QueuedConnection);
}

// Resets the state of the previous paged run, without reporting an end for it. The types given to
// setUpdateTrigerType and setRunUpdateType are not touched.
void DownloadMainProductList::setBasicDownloadInfo(int const &pageNo,
                                                   int const &pageSize,
                                                   QString const &url)
{
    qDebug().noquote() << QStringLiteral("DownloadMainProductList::setBasicDownloadInfo: ")
            + QString::number(pageNo) + QStringLiteral(", ") + QString::number(pageSize)
            + QStringLiteral(", ") + LogMask::maskUrl(QUrl(url));
    // Retry timers of an earlier run compare this number when they fire and do nothing once it has
    // changed.
    ++m_runGeneration;
    m_running = true;
    m_singleRun = false;
    m_firstPage = pageNo;
    // The first page is sent by the caller; the windows begin after it.
    m_nextPage = pageNo + 1;
    // At least 1, because createReqs divides by it.
    m_windowPageSize = qMax(1, pageSize);
    m_requestPageSize = m_windowPageSize;
    m_baseUrl = url;
    m_windowTotal = 0;
    m_recordTotal = 0;
    m_receivedCount = 0;
    m_haveTotal = false;
    // A new run starts with its own retries.
    m_retries.clear();
    m_failedPage = 0;
    m_stopping = false;
    m_lastHanded = 0;
    m_lastHandedShort = false;
    m_pending.clear();
    m_received.clear();
    m_retrying.clear();
    m_pageObjects.clear();
    m_products.clear();
    m_awaitedProduct.clear();
    // The first page counts as asked for and in flight although it was not sent from here;
    // otherwise multiProductProc would drop its reply and no window would ever open.
    m_outstanding = {pageNo};
    m_inFlight = {pageNo};
    const QUrl first(url);
    // Taken from the URL itself, so a reply can be matched by reading its URL in the same way.
    m_runStart = queryValue(first, QStringLiteral("startTime"));
    m_runEnd = queryValue(first, QStringLiteral("endTime"));
    if (m_sendTimer)
        m_sendTimer->stop();
}

// Nothing is sent here: the first product is only noted as awaited, and its reply makes
// singleProductProc ask for the second. An empty list leaves the object not running, with no
// signal.
void DownloadMainProductList::setSingleDownloadInfo(QList<QMap<QString, QString>> &products,
                                                    QString baseUrl)
{
    ++m_runGeneration;
    m_products = products;
    // In a single run this is the prefix to which the query path is appended; in a paged run it is
    // the complete URL of the first page.
    m_baseUrl = baseUrl;
    m_running = !m_products.isEmpty();
    m_singleRun = true;
    m_singleDone = 0;
    m_stopping = false;
    m_pending.clear();
    m_inFlight.clear();
    m_retrying.clear();
    if (m_sendTimer)
        m_sendTimer->stop();
    m_awaitedProduct
        = m_running ? m_products.first().value(QStringLiteral("productCode")) : QString();
}

// Read when a page is handed on, not when it is requested, so a change in mid-run marks the pages
// still to come.
void DownloadMainProductList::setUpdateTrigerType(int type)
{
    m_updateTrigerType = type;
}

void DownloadMainProductList::setRunUpdateType(int type)
{
    m_runUpdateType = type;
}

void DownloadMainProductList::mainProductInfo(QUrl &cur_url, QString &data, bool timedOut)
{
    // Text that is not a JSON object parses to an empty one. It then has no "ret" and takes the
    // path of a failed reply.
    QJsonObject obj = QJsonDocument::fromJson(data.toUtf8()).object();
    addmainPrdReqparams(obj, cur_url);
    // The type was just written from the request URL, so the request and not the server's answer
    // decides which path is taken.
    if (obj.value(QStringLiteral("updateType")).toString().toInt() == 2) {
        singleProductProc(cur_url, obj);
        return;
    }
    qDebug().noquote() << QStringLiteral("multiProductProc");
    multiProductProc(cur_url, obj, timedOut);
}

// Copies the request's parameters into the reply, replacing fields of the same name, so that
// receivers of the object know what was asked. A productCode in the URL marks a single product and
// nothing else is added.
void DownloadMainProductList::addmainPrdReqparams(QJsonObject &obj, const QUrl &url) const
{
    if (!queryValue(url, QStringLiteral("productCode")).isEmpty()) {
        obj.insert(QStringLiteral("updateType"), QStringLiteral("2"));
        return;
    }
    static const char *const keys[] = {"pageNo", "pageSize", "saleStatus", "startTime", "endTime"};
    for (const char *key : keys)
        obj.insert(QLatin1String(key), queryValue(url, QLatin1String(key)));
    // The run carries the caller's type; an update never turns into a full download here.
    int type = obj.value(QStringLiteral("startTime")).toString().isEmpty() ? 0 : 1;
    // With no startTime the URL alone gives 0; if the run was set to 1 the result is 1. A URL with
    // a startTime gives 1 even when the run type is 0.
    if (m_running && !m_singleRun)
        type = qMax(type, m_runUpdateType);
    obj.insert(QStringLiteral("updateType"), QString::number(type));
}

void DownloadMainProductList::multiProductProc(QUrl &cur_url, QJsonObject &obj, bool timedOut)
{
    const int pageNo = queryValue(cur_url, QStringLiteral("pageNo")).toInt();
    // Only the pages this run is waiting for; late and foreign replies are dropped.
    if (!m_running || m_singleRun || !m_inFlight.contains(pageNo)
        || queryValue(cur_url, QStringLiteral("pageSize")).toInt() != m_requestPageSize
        || queryValue(cur_url, QStringLiteral("startTime")) != m_runStart
        || queryValue(cur_url, QStringLiteral("endTime")) != m_runEnd) {
        qDebug().noquote() << QStringLiteral("DownloadMainProductList: reply of no waiting page: ")
                + QString::number(pageNo);
        return;
    }
    // Removed before anything else, so a second reply for the same page is dropped and storeData
    // sees the true number of pages still awaited.
    m_inFlight.remove(pageNo);

    const bool success = obj.value(QStringLiteral("ret")).toString() == QLatin1String("Y");
    const QString fault = success ? ProductListShape::pageFault(obj) : QString();
    if (!success || !fault.isEmpty()) {
        if (!fault.isEmpty()) {
            // Success with the wrong contents: failed like any failed page, and none of it
            // goes on.
            qDebug().noquote() << QStringLiteral("DownloadMainProductList: page of the wrong "
                                                 "shape: ")
                    + QString::number(pageNo) + QStringLiteral(", ") + fault;
            obj.remove(QStringLiteral("resultInfo"));
        } else if (!obj.contains(QStringLiteral("ret"))) {
            // No "ret" at all means the answer was not one of the service's own, unlike a refusal
            // that has one.
            emit netErr(3);
        }
        // With a total of 45 and 20 records in, a failed page is worth asking for again; with all
        // 45 in, it lies past the data and goes to givePageUp.
        const QString errorCode = obj.value(QStringLiteral("errorCode")).toString();
        // An unknown total (no page answered yet) does not stop retries of the first page. A
        // page that met the time limit is not asked again: that would wait it out once more.
        const bool moreData = !m_haveTotal || m_recordTotal > m_receivedCount;
        const bool retry = errorCode != QLatin1String(kParamsError) && moreData && !timedOut
            && m_retries.value(pageNo) <= MaxRetries && !m_stopping && m_loaddownFlag.load();
        if (retry) {
            retryLater(pageNo, createRep(pageNo));
            return;
        }
        givePageUp(pageNo, cur_url, obj);
        return;
    }

    // Through QVariant, so the total is read whether it arrives as a number or as text.
    m_recordTotal = obj.value(QStringLiteral("totalRecords")).toVariant().toInt();
    m_haveTotal = true;
    // A total of 12345 plans pages for 10000 records, while m_recordTotal keeps 12345. A total of
    // 0 leaves the earlier plan as it is.
    if (m_recordTotal > 0)
        m_windowTotal = qMin(m_recordTotal, int(RecordLimit));
    const int size = obj.value(QStringLiteral("resultInfo")).toArray().size();
    m_receivedCount += size;
    mainProductRepDataProc(pageNo, obj);
    if (obj.value(QStringLiteral("errorCode")).toString() != QLatin1String(kNoResult))
        emit addNewData(cur_url.toString(), indented(obj));
    storeData();
}

// Reports the failure, then either ignores the page or stops the run. The page enters m_received
// without an object in m_pageObjects: a window can still complete around a page past the end, and
// a real gap remains visible to storeData.
void DownloadMainProductList::givePageUp(int pageNo, const QUrl &url, QJsonObject &obj)
{
    obj.insert(QStringLiteral("pageNo"), QString::number(pageNo));
    emit dataReady(goodsApi::OpMainProductList, 1, obj, -1);
    emit addNewData(url.toString(), indented(obj));
    m_received.insert(pageNo);
    if (m_haveTotal && m_recordTotal > 0 && m_receivedCount >= m_recordTotal) {
        // Every record is in already: a page past the end failed, nothing is missing.
        qDebug().noquote() << QStringLiteral("DownloadMainProductList: page past the data failed: ")
                + QString::number(pageNo);
    } else {
        qDebug().noquote() << QStringLiteral("DownloadMainProductList: page given up: ")
                + QString::number(pageNo);
        // The lowest number is kept, since pages in flight can fail in a different order and
        // nothing from the first failure onwards may be handed on.
        m_failedPage = m_failedPage ? qMin(m_failedPage, pageNo) : pageNo;
        m_stopping = true;
    }
    storeData();
}

void DownloadMainProductList::mainProductRepDataProc(int pageNo, QJsonObject &obj)
{
    m_received.insert(pageNo);
    // One copy, shared by the window and the writer.
    m_pageObjects.insert(pageNo, QSharedPointer<QJsonObject>::create(obj));
}

// The one place where a paged run moves forward or ends. It is called after each page settled and
// after a pause is noticed, and returns without effect while there is still something to wait for.
void DownloadMainProductList::storeData()
{
    if (!m_running || m_singleRun)
        return;
    if (!m_loaddownFlag.load())
        m_stopping = true;

    if (m_stopping) {
        // Nothing more is asked for; the run ends once what is in flight is in.
        if (m_sendTimer)
            m_sendTimer->stop();
        // Unsent pages and pages waiting for a retry are dropped, not awaited. They stay in
        // m_outstanding, where the gap search below finds them.
        m_pending.clear();
        m_retrying.clear();
        if (!m_inFlight.isEmpty())
            return;
        // Only the pages before the first one missing go on, so the record of the last stored
        // page is where a later run resumes.
        int firstGap = INT_MAX;
        // With pages 2 to 5 outstanding and 2, 3 and 5 in, the gap is 4: pages 2 and 3 go on and 5
        // is discarded, to be fetched again by a later run.
        for (int page : qAsConst(m_outstanding)) {
            if (!m_pageObjects.contains(page))
                firstGap = qMin(firstGap, page);
        }
        if (m_failedPage)
            firstGap = qMin(firstGap, m_failedPage);
        QList<int> pages = m_pageObjects.keys();
        std::sort(pages.begin(), pages.end());
        int index = 0;
        for (int page : qAsConst(pages)) {
            if (page >= firstGap)
                break;
            qDebug().noquote() << QStringLiteral("DownloadMainProductList::storeData: ")
                    + QString::number(index++);
            handOn(page, m_pageObjects.value(page));
        }
        if (m_failedPage) {
            // The writer ends the run unfinished here: what came before stays, nothing after.
            QSharedPointer<QJsonObject> failed = runPage(m_failedPage);
            failed->insert(QStringLiteral("pageFailed"), true);
            emit dataReadyDp(goodsApi::OpMainProductList, 0, failed, -1);
        }
        endRun(0);
        return;
    }

    // Pages arrive in any order, so nothing goes on until the whole window is in: with 3 received
    // before 2, page 3 waits in m_pageObjects.
    if (m_received.isEmpty() || m_outstanding.isEmpty() || m_received != m_outstanding)
        return;
    QList<int> pages = m_pageObjects.keys();
    std::sort(pages.begin(), pages.end());
    for (int i = 0; i < pages.size(); ++i) {
        qDebug().noquote() << QStringLiteral("DownloadMainProductList::storeData: ")
                + QString::number(i);
        handOn(pages.at(i), m_pageObjects.value(pages.at(i)));
    }
    // Cleared before createReqs, because an m_outstanding still empty afterwards is the sign that
    // no pages are left.
    m_outstanding.clear();
    m_received.clear();
    m_pageObjects.clear();
    createReqs();
    if (!m_outstanding.isEmpty())
        return;
    // A short page tells the writer the list is complete; when the last page was full (the
    // total a multiple of the page size, or more than the server serves) an empty one says so
    // without asking the server for it.
    if (!m_lastHandedShort)
        emit dataReadyDp(goodsApi::OpMainProductList, 0, runPage(m_lastHanded + 1), -1);
    endRun(1);
}

void DownloadMainProductList::handOn(int pageNo, const QSharedPointer<QJsonObject> &object)
{
    // Set before the emit, because the receiver gets this same object and not a copy.
    object->insert(QStringLiteral("curTriggerType"), m_updateTrigerType);
    m_lastHanded = pageNo;
    // Five products on a page of 20 make it short; exactly 20 do not, and storeData then adds the
    // empty closing page.
    m_lastHandedShort
        = object->value(QStringLiteral("resultInfo")).toArray().size() < m_requestPageSize;
    emit dataReadyDp(goodsApi::OpMainProductList, 0, object, -1);
}

// A page object of this run that carries no products.
QSharedPointer<QJsonObject> DownloadMainProductList::runPage(int pageNo) const
{
    return QSharedPointer<QJsonObject>::create(QJsonObject {
        {QStringLiteral("updateType"), QString::number(m_runUpdateType)},
        {QStringLiteral("pageNo"), QString::number(pageNo)},
        {QStringLiteral("pageSize"), QString::number(m_requestPageSize)},
        {QStringLiteral("saleStatus"), QString()},
        {QStringLiteral("startTime"), m_runStart},
        {QStringLiteral("endTime"), m_runEnd},
        {QStringLiteral("curTriggerType"), m_updateTrigerType},
    });
}

// Queues the next window without sending it; sendNext takes the pages out one per timer tick.
// Queues nothing once m_nextPage has reached the limit.
void DownloadMainProductList::createReqs()
{
    if (!m_sendTimer) {
        m_sendTimer = new QTimer(this);
        m_sendTimer->setInterval(SendInterval);
        connect(m_sendTimer, &QTimer::timeout, this, &DownloadMainProductList::sendNext);
    }
    // The pages the total implies, and not one more.
    const int limit = (m_windowTotal + m_windowPageSize - 1) / m_windowPageSize + 1;
    int i = m_nextPage;
    if (i < limit && i != m_firstPage)
        m_outstanding.clear();
    while (i < m_nextPage + m_windowSize && i < limit) {
        m_outstanding.insert(i);
        m_pending.append({i, createRep(i)});
        ++i;
    }
    if (!m_pending.isEmpty() && !m_sendTimer->isActive())
        m_sendTimer->start(SendInterval);
    m_nextPage = i;
}

// Replaces just the page number in the first page's URL, so the other parameters keep their order
// and escaping. A URL without that text comes back unchanged.
QString DownloadMainProductList::createRep(int pageNo) const
{
    QString url = m_baseUrl;
    const QString first = QStringLiteral("pageNo=") + QString::number(m_firstPage);
    const int at = url.indexOf(first);
    if (at >= 0)
        url.replace(at, first.size(), QStringLiteral("pageNo=") + QString::number(pageNo));
    return url;
}

void DownloadMainProductList::sendNext()
{
    if (m_pending.isEmpty() || !m_running) {
        m_sendTimer->stop();
        return;
    }
    // The queue is left for storeData to clear, which also ends the run if nothing is in flight.
    if (!m_loaddownFlag.load() || m_stopping) {
        storeData();
        return;
    }
    const QPair<int, QString> next = m_pending.takeFirst();
    // Marked before the signal goes out, so that even a reply delivered during the emit finds its
    // page waiting.
    m_inFlight.insert(next.first);
    emit sendData(next.second);
}

// While it waits, the page is in m_retrying and neither in flight nor received. The window
// therefore stays open, yet a pause need not sit out the delay.
void DownloadMainProductList::retryLater(int pageNo, const QString &url)
{
    m_retrying.insert(pageNo);
    // Counted per page: the other pages of the window answering do not reset a page's count.
    m_retries[pageNo] += 1;
    const int generation = m_runGeneration;
    QTimer::singleShot(RetryDelay, this, [this, generation, pageNo, url] {
        // The page is also gone from m_retrying when storeData dropped it for a stop within the
        // same run, which the generation alone would not show.
        if (generation != m_runGeneration || !m_retrying.remove(pageNo))
            return;
        if (!m_loaddownFlag.load() || m_stopping) {
            storeData();
            return;
        }
        m_inFlight.insert(pageNo);
        emit sendData(url);
    });
}

// Needed when no reply is due, for instance while a page waits for its retry: the pause then takes
// effect at once. Single runs are left out, as they check the flag after each product.
void DownloadMainProductList::pauseCheck()
{
    if (!m_running || m_singleRun || m_loaddownFlag.load())
        return;
    storeData();
}

// Emits nothing. The time range, last page handed on, failed page and record count survive,
// because endRun reads them afterwards.
void DownloadMainProductList::stopRun()
{
    m_running = false;
    ++m_runGeneration;
    if (m_sendTimer)
        m_sendTimer->stop();
    m_pending.clear();
    m_inFlight.clear();
    m_retrying.clear();
    m_outstanding.clear();
    m_received.clear();
    m_pageObjects.clear();
}

void DownloadMainProductList::abortRun()
{
    qDebug().noquote() << QStringLiteral("DownloadMainProductList: run aborted");
    stopRun();
    m_products.clear();
    m_awaitedProduct.clear();
}

void DownloadMainProductList::endRun(int finish_status)
{
    // The run is closed before the signal, so a slot called directly from it finds isRunning()
    // false and may start the next run.
    stopRun();
    const QJsonObject run {
        {QStringLiteral("updateType"), QString::number(m_runUpdateType)},
        {QStringLiteral("pageNo"), m_lastHanded ? QString::number(m_lastHanded) : QString()},
        {QStringLiteral("pageSize"), QString::number(m_requestPageSize)},
        {QStringLiteral("saleStatus"), QString()},
        {QStringLiteral("startTime"), m_runStart},
        {QStringLiteral("endTime"), m_runEnd},
        {QStringLiteral("curTriggerType"), m_updateTrigerType},
        {QStringLiteral("paused"), finish_status == 0 && !m_failedPage},
    };
    qDebug().noquote() << QStringLiteral("DownloadMainProductList: run ended, status ")
            + QString::number(finish_status) + QStringLiteral(", last page ")
            + QString::number(m_lastHanded) + QStringLiteral(", records ")
            + QString::number(m_receivedCount);
    emit downloadEnded(run, finish_status);
}

void DownloadMainProductList::singleProductProc(QUrl &cur_url, QJsonObject &obj)
{
    const QString code = queryValue(cur_url, QStringLiteral("productCode"));
    if (!m_running || !m_singleRun || code != m_awaitedProduct) {
        qDebug().noquote() << QStringLiteral(
            "DownloadMainProductList: reply of no waiting product");
        return;
    }
    // Cleared at once, so a repeated reply for the same product cannot take the next one off the
    // list.
    m_awaitedProduct.clear();
    const QString fault = obj.value(QStringLiteral("ret")).toString() == QLatin1String("Y")
        ? ProductListShape::pageFault(obj)
        : QStringLiteral("failed");
    // A failed product is not retried and ends the batch. If the second of three fails, one is
    // reported as done and the third is not requested.
    if (!fault.isEmpty()) {
        qDebug().noquote() << QStringLiteral("DownloadMainProductList: product not received: ")
                + fault;
        obj.remove(QStringLiteral("resultInfo"));
        obj.insert(QStringLiteral("productCode"), code);
        emit dataReady(goodsApi::OpMainProductList, 1, obj, -1);
        emit addNewData(cur_url.toString(), indented(obj));
        endSingle(0, code);
        return;
    }
    // Takes the finished product off the list, so the checks below see just those still to fetch.
    // Its code is written into the reply for the receiver.
    if (!m_products.isEmpty())
        obj.insert(QStringLiteral("productCode"),
                   m_products.takeFirst().value(QStringLiteral("productCode")));
    ++m_singleDone;
    emit dataReady(goodsApi::OpMainProductList, 0, obj, -1);
    if (m_products.isEmpty()) {
        endSingle(1, code);
        return;
    }
    if (!m_loaddownFlag.load()) {
        // Paused: the batch closes with the product that just finished.
        m_running = false;
        m_products.clear();
        return;
    }
    m_awaitedProduct = m_products.first().value(QStringLiteral("productCode"));
    // The next request goes out only after the previous product was handed on, so at most one is
    // under way.
    emit sendData(m_baseUrl
                  + QStringLiteral("zorpweb/contract/mainProduct/queryMainProductList?productCode=")
                  + encoded(m_awaitedProduct));
}

// A complete batch is announced through operationRunFlag, a failed one through downloadEnded with
// the number of products handed on before it.
void DownloadMainProductList::endSingle(int finish_status, const QString &productCode)
{
    m_running = false;
    m_products.clear();
    m_awaitedProduct.clear();
    if (finish_status == 1) {
        emit operationRunFlag(goodsApi::OpMainProductList, now(), 1, 1);
        return;
    }
    emit downloadEnded(QJsonObject {{QStringLiteral("updateType"), QStringLiteral("2")},
                                    {QStringLiteral("productCode"), productCode},
                                    {QStringLiteral("done"), m_singleDone}},
                       0);
}
