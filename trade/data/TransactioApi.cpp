/*
 * Builds the order requests to the server, reads the replies and drives three kinds of runs: the
 * full list download (type 0), the refresh by order code (type 1) and the incremental update in
 * sections of a day (type 2). Requests leave through sendData; replies come back through
 * transProc() or netErrTans() and are sorted by URL path in commonProc(). Order pages go to the
 * store writer by dataReady, and its dataFinished reports lead a run to endRun(). m_state is the
 * lock of the run state, m_stored that of the kept express and area replies. call() is a separate
 * way in that answers one requester.
 */
#include "TransactioApi.h"

#include "DownloadTransAssitant.h"
#include "OrderPageShape.h"
#include "StoreTransData.h"
#include "TransactionAcess.h"
#include "app/CommonData.h"
#include "app/CommonMethod.h"
#include "net/DataDistribute.h"
#include "net/KeyedAnswer.h"
#include "transCodeNameConvert.h"

#include <QDateTime>
#include <QDebug>
#include <QJsonDocument>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QUrlQuery>

#include <cmath>

std::atomic<TransactioApi *> TransactioApi::instance {nullptr};
// Stays set after a run has ended, so that the reason can still be asked for; queryOrderList() and
// batchQuery() clear it when the next run starts.
std::atomic<bool> TransactioApi::storeFull {false};

void TransactioApi::noteStoreFull()
{
    storeFull = true;
}

bool TransactioApi::storeWasFull()
{
    return storeFull;
}
QMutex TransactioApi::instance_mutex;

namespace {
// Fixed-width fields from the year down to the second, so that sorting these texts also sorts the
// times. The sections map relies on this: its last key is the newest section.
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
// Sections of an incremental update that may be open at once. A section holds its place through
// all of its pages, until closeSection() gives it back.
constexpr int kMaxSectionsInFlight = 4;
// The largest number of order codes put into one refresh request.
constexpr int kRefreshGroup = 9;

const QString kListPath = QStringLiteral("zorpweb/contract/transaction/pc/query/?");
const QString kBatchPath = QStringLiteral("/zorpweb/contract/transaction/pc/timequery/?");

// The delivery dialogs' flag; GUI thread only.
bool s_deliverWindowOpen = false;

QString now()
{
    return QDateTime::currentDateTime().toString(kTimeFormat);
}

// Takes a count sent either as a JSON number or as text: 50 and "50" both give 50. Missing, null
// or unreadable values give 0, which the paging code treats as no further pages.
int intOf(const QJsonValue &value)
{
    if (value.isDouble())
        return value.toInt();
    bool ok = false;
    const int number = value.toString().toInt(&ok);
    return ok ? number : 0;
}

int intOf(const QString &text)
{
    bool ok = false;
    const int number = text.toInt(&ok);
    return ok ? number : 0;
}

// A body that is no JSON object, such as an error text or an array, gives an empty object. Callers
// that must tell this from a real empty object pass isObject.
QJsonObject objectOf(const QString &body, bool *isObject = nullptr)
{
    const QJsonDocument document = QJsonDocument::fromJson(body.toUtf8());
    if (isObject)
        *isObject = document.isObject();
    return document.object();
}

// Compares type and value, so a missing flag, a lower-case y or a boolean true counts as no
// success.
bool flagIsY(const QJsonObject &obj)
{
    return obj.value(QLatin1String("returnFlag")) == QJsonValue(QStringLiteral("Y"));
}

// When a name occurs twice in the query, its first value wins.
QMap<QString, QString> queryOf(const QUrl &url)
{
    QMap<QString, QString> params;
    const auto items = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
    for (const auto &item : items) {
        if (!params.contains(item.first))
            params.insert(item.first, item.second);
    }
    return params;
}

// Replaces the value of pageNo in an encoded URL; false when the URL has none.
bool nextPageUrl(const QString &url, int pageNo, QString &out)
{
    // The name must follow a question mark or an ampersand, so a longer parameter name that merely
    // ends in pageNo is passed over. Only the digits are replaced and the rest of the encoded URL
    // stays byte for byte: with pageNo 2, ?pageNo=2&pageSize=50 becomes ?pageNo=3&pageSize=50.
    int at = -1;
    for (int from = 0; (at = url.indexOf(QLatin1String("pageNo="), from)) >= 0; from = at + 1) {
        const QChar before = at > 0 ? url.at(at - 1) : QChar();
        if (before == QLatin1Char('?') || before == QLatin1Char('&'))
            break;
    }
    if (at < 0)
        return false;
    // Seven is the length of "pageNo=".
    const int valueStart = at + 7;
    int valueEnd = url.indexOf(QLatin1Char('&'), valueStart);
    if (valueEnd < 0)
        valueEnd = url.size();
    out = url.left(valueStart) + QString::number(pageNo + 1) + url.mid(valueEnd);
    return true;
}

// Rounds up, so a partly filled last page counts: 101 orders at 50 a page are 3 pages. A size of
// zero or less gives 0 instead of a division by zero.
int pageCount(int total, int size)
{
    return size > 0 ? int(std::ceil(double(total) / size)) : 0;
}

} // namespace

// Double-checked creation: the first load avoids the mutex once the object exists, the second one,
// under the mutex, catches a thread that was created while this one waited. The pointer is stored
// last, with release order, so no caller sees an object that is still being set up or moved. The
// constructor runs with instance_mutex held, and that mutex is not recursive, so nothing reached
// from it may call getInstance().
TransactioApi *TransactioApi::getInstance()
{
    TransactioApi *api = instance.load(std::memory_order_acquire);
    if (api)
        return api;
    QMutexLocker locker(&instance_mutex);
    api = instance.load(std::memory_order_relaxed);
    if (!api) {
        api = new TransactioApi;
        api->moveToThread(CommonMethod::getLogicThread());
        instance.store(api, std::memory_order_release);
    }
    return api;
}

TransactioApi::TransactioApi(QObject *parent)
    : QObject(parent)
{
    initTrans();
}

void TransactioApi::initTrans()
{
    rootUrl = CommonData::getInstance()->getBasepath(true);
    CommonMethod *method = CommonMethod::getInstance();
    connect(this, &TransactioApi::sendData, method, &CommonMethod::sendData);
    connect(this, &TransactioApi::postData, method, &CommonMethod::postFormData);
    DataDistribute *distribute = DataDistribute::getInstance();
    connect(distribute, &DataDistribute::transProc, this, &TransactioApi::transProc);
    connect(distribute, &DataDistribute::netErrWithUrl, this, &TransactioApi::netErrTans);
    StoreTransData *writer = TransactionAcess::getInstance()->getStoreTransDataObj();
    if (writer) {
        // The signal is overloaded, and the text form picks the version that carries a JSON
        // object. The area list goes out as an array through the other version and does not reach
        // the writer here. Both signatures are matched at run time, so a change of parameters has
        // to be made in these strings as well.
        connect(this,
                SIGNAL(dataReady(int, int, QJsonObject, int)),
                writer,
                SLOT(dataReady(int, int, QJsonObject, int)));
        connect(writer,
                &StoreTransData::dataFinished,
                this,
                [this](int status, int type, int num, const QString &) {
                    dataFinishedProc(status, type, num);
                });
        // Emitted by checkUpdateEnd() for an update without a failed page; the writer receives the
        // setting time that identifies the run.
        connect(this, &TransactioApi::runFinished, writer, &StoreTransData::markRunFinished);
    }
    connect(TransactionAcess::getInstance(),
            &TransactionAcess::newSetings,
            this,
            &TransactioApi::newSetings);
    codeNameConvert = new transCodeNameConvert;
    // Has to come before the timer setup at the end of this method, which takes its interval from
    // updateSetting.
    TransactionAcess::getInstance()->readOrWriteConf(updateSetting, false);
    // Created without a parent, because Qt refuses to move an object that has one to another
    // thread. It is therefore moved by itself here, while this object is moved later by
    // getInstance().
    downloadAssistant = new DownloadTransAssitant(nullptr);
    downloadAssistant->moveToThread(CommonMethod::getLogicThread());
    if (writer)
        connect(downloadAssistant,
                &DownloadTransAssitant::storeSettings,
                writer,
                &StoreTransData::storeSettings);
    connect(downloadAssistant, &DownloadTransAssitant::sendData, method, &CommonMethod::sendData);
    connect(downloadAssistant, &DownloadTransAssitant::postData, method, &CommonMethod::postData);
    // As a child of this object the timer goes along when getInstance() moves the object to the
    // logic thread, and Qt carries a running timer over. It is single-shot: endRun(),
    // autoUpdateStep() or newSetings() has to start it again.
    autoUpdateTimer = new QTimer(this);
    autoUpdateTimer->setSingleShot(true);
    connect(
        autoUpdateTimer,
        &QTimer::timeout,
        autoUpdateTimer,
        [this] { autoUpdateStep(); },
        Qt::DirectConnection);
    // A switched-off update may store a negative section size: no interval is made from it.
    if (updateSetting.sectionSize > 0)
        autoUpdateTimer->start(updateSetting.sectionSize * 60000);
}

// Asks for the two lists that getStoredData() serves. It returns before they arrive; the replies
// are kept by expressCompanyProc() and transAreasProc().
void TransactioApi::initBase()
{
    sendRequest(express_company, {});
    sendRequest(trans_areas, {});
}

// Returns 0 when the request was accepted and -1 when it was refused or the operation is unknown.
// The two order runs have their own entry points, as they keep state over many replies; the rest
// is one request with one reply, announced by dataReady.
int TransactioApi::queryInfo(int op, const QMap<QString, QString> &params)
{
    switch (op) {
    case order_list:
        return queryOrderList(params);
    case batch_query:
        return batchQuery(params);
    case order_action:
    case express_company:
    case trans_areas:
    case trans_area:
    case save_modify_info:
    case delivery_goods:
    case logistic_info:
    case single_refund:
    case modify_trade_mem:
    case modify_delivery_goods:
    case modify_unpaid_freight:
    case query_address:
        return sendRequest(TransApiType(op), params);
    default:
        return -1;
    }
}

// Sends one request and gives its answer to onAnswer instead of announcing it by dataReady.
// order_list and batch_query are refused, since requestUrl() builds no address for them. On
// another thread than the dispatcher's, true means only that the request was queued: if the
// context is destroyed before its turn, nothing is sent and onAnswer is not called.
bool TransactioApi::call(TransApiType op, const ParamMap &params, QObject *context, Answer onAnswer)
{
    if (!context || !onAnswer)
        return false;
    const QString address = requestUrl(op, params);
    if (address.isEmpty()) {
        qDebug().noquote() << "TransactioApi::call: refused, op" << op;
        return false;
    }
    // The values (names, phones, addresses) stay out of the log.
    qDebug().noquote() << "TransactioApi::call: op" << op << params.size() << "values";
    // The answer is read on the requester's thread.
    const auto continuation = [this, op, onAnswer](const KeyedAnswer::Reply &reply) {
        // On failure the error text takes the place of the body. Text that is not a JSON object is
        // read as a failed answer, and keyedAnswer() adds a message for the user.
        auto answer
            = keyedAnswer(op, !reply.ok, reply.ok ? QString::fromUtf8(reply.data) : reply.error);
        // Set after the body was read, so that a requester can tell an unanswered request from one
        // the server turned down.
        if (reply.unanswered())
            answer.first = NoAnswer;
        onAnswer(answer.first, answer.second);
    };
    // What changes an order goes out once: a copy sent after a drop would be refused.
    const bool once = changesTheServer(op);
    const auto send
        = [once](const QString &url, QObject *requester, KeyedAnswer::Continuation next) {
              return once ? KeyedAnswer::getOnce(url, requester, std::move(next))
                          : KeyedAnswer::get(url, requester, std::move(next));
          };
    DataDistribute *dispatcher = DataDistribute::getInstance();
    if (QThread::currentThread() == dispatcher->thread())
        return !send(address, context, continuation).isEmpty();
    // The HTTP client and its keys live on the dispatcher's thread.
    const QPointer<QObject> requester(context);
    QMetaObject::invokeMethod(
        dispatcher,
        [requester, address, continuation, send] {
            if (requester)
                send(address, requester.data(), continuation);
        },
        Qt::QueuedConnection);
    return true;
}

// An operation added to the enum that changes an order has to be listed here too; otherwise call()
// sends it by the ordinary get, not by getOnce.
bool TransactioApi::changesTheServer(TransApiType op)
{
    switch (op) {
    case save_modify_info:
    case delivery_goods:
    case modify_trade_mem:
    case modify_delivery_goods:
    case modify_unpaid_freight:
        return true;
    default:
        return false;
    }
}

// Copies the kept reply under the lock, since call() may replace it from a requester's thread. The
// result is 0 even before a reply has been kept; out is then an empty object.
int TransactioApi::getStoredData(int type, QJsonObject &out)
{
    if (type != express_company)
        return -1;
    QMutexLocker locker(&m_stored);
    out = expressReply;
    return 0;
}

int TransactioApi::getStoredData(int type, QVariant &out)
{
    QMutexLocker locker(&m_stored);
    if (type == express_company)
        out = QVariant(expressReply);
    else if (type == trans_areas)
        out = QVariant(areaList);
    else
        return -1;
    return 0;
}

// One method for both directions: with read true, value is filled from the flag; with read false,
// the flag is set from value.
void TransactioApi::deliverWindow(bool &value, const bool &read)
{
    if (read)
        value = s_deliverWindowOpen;
    else
        s_deliverWindowOpen = value;
}

// Tests that the keys are present, not that they have contents: an empty value passes, and so does
// an empty key list.
bool TransactioApi::conditionCheck(const QMap<QString, QString> &params, const QStringList &keys)
{
    for (const QString &key : keys) {
        if (!params.contains(key))
            return false;
    }
    return true;
}

// Pairs come in the key order of the map, such as pageNo=1&pageSize=50. Names and values are
// percent-encoded one by one, so an ampersand or equals sign inside a value cannot start a new
// pair.
QString TransactioApi::createSendDataWithKey(const QMap<QString, QString> &params)
{
    QStringList pairs;
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        pairs.append(QString::fromLatin1(QUrl::toPercentEncoding(it.key())) + QLatin1Char('=')
                     + QString::fromLatin1(QUrl::toPercentEncoding(it.value())));
    }
    return pairs.join(QLatin1Char('&'));
}

// Joins bare values with underscores for addresses where the position tells their meaning. The
// order comes from keys: transAreaLevel 2 and parentAreaCode 10 give 2_10. Without keys it is the
// map's own order. An empty value keeps its place as two adjacent underscores.
bool TransactioApi::createSendDataNoKey(const QMap<QString, QString> &params,
                                        const QStringList &keys,
                                        QString &out)
{
    const QStringList values = keys.isEmpty() ? params.values() : [&] {
        QStringList list;
        for (const QString &key : keys)
            list.append(params.value(key));
        return list;
    }();
    QStringList encoded;
    for (const QString &value : values) {
        // The server could not tell such a value from two.
        if (value.contains(QLatin1Char('_')))
            return false;
        encoded.append(QString::fromLatin1(QUrl::toPercentEncoding(value)));
    }
    out = encoded.join(QLatin1Char('_'));
    return true;
}

// Empty text means refused, and callers test for that. This happens for empty params, a missing
// key or, in the unkeyed form, a value with an underscore. In the keyed form the keys are just the
// required minimum: other entries of params are sent too.
QString TransactioApi::urlWithParam(const ParamMap &params,
                                    const QString &path,
                                    const QStringList &keys,
                                    bool keyed) const
{
    if (params.isEmpty() || !conditionCheck(params, keys))
        return QString();
    if (keyed)
        return rootUrl + path + createSendDataWithKey(params);
    QString values;
    if (!createSendDataNoKey(params, keys, values))
        return QString();
    return rootUrl + path + values;
}

int TransactioApi::sendQueryWithParam(const QMap<QString, QString> &params,
                                      const QString &path,
                                      const QStringList &keys,
                                      bool keyed,
                                      int op)
{
    const QString url = urlWithParam(params, path, keys, keyed);
    if (url.isEmpty())
        return -1;
    emit sendData(url);
    // The values (names, phones, addresses) stay out of the log.
    qDebug().noquote() << "TransactioApi::sendQueryWithParam: op" << op << path << params.size()
                       << "values";
    return 0;
}

// Sends without noting who asked. The reply is recognised in commonProc() by its path and
// announced by dataReady to whoever is connected.
int TransactioApi::sendRequest(TransApiType op, const ParamMap &params)
{
    const QString url = requestUrl(op, params);
    if (url.isEmpty())
        return -1;
    emit sendData(url);
    qDebug().noquote() << "TransactioApi::sendRequest: op" << op << params.size() << "values";
    return 0;
}

void TransactioApi::sendQueryNoParam(const QString &path)
{
    emit sendData(rootUrl + path);
}

// ---- full download and order-code refresh -------------------------------------------------

int TransactioApi::queryOrderList(const QMap<QString, QString> &params)
{
    if (params.isEmpty())
        return -1;
    // The presence of orderno chooses the kind of run: with codes it is a refresh, handled by
    // splitOrdersProc(); without it, a full download whose first page is requested here and whose
    // later pages are requested by orderListProc().
    const QString orderNo = params.value(QStringLiteral("orderno"));
    // Asked for orders by code, an empty list must not turn into the download of every order;
    // and a code that could end or split the query is no order code.
    if (params.contains(QStringLiteral("orderno"))) {
        const QStringList codes = orderNo.split(QLatin1Char(','));
        for (const QString &code : codes) {
            if (code.trimmed().isEmpty() || code.contains(QLatin1Char('&'))
                || code.contains(QLatin1Char('#')) || code.contains(QLatin1Char('?'))
                || code.contains(QLatin1Char('/')))
                return -1;
        }
    }
    qDebug().noquote() << "trans api, req: page" << params.value(QStringLiteral("pageNo")) << ", "
                       << (orderNo.isEmpty() ? "false" : "true") << ", "
                       << (orderNo.isEmpty() ? 0 : orderNo.count(QLatin1Char(',')) + 1) << "codes";
    // Held until the method returns, while splitOrdersProc() locks m_state again and batchQuery()
    // calls in here with it already locked. m_state therefore has to stay a recursive mutex.
    QMutexLocker locker(&m_state);
    // A download and a refresh may overlap; each ends on its own.
    (orderNo.isEmpty() ? listRunning : refreshRunning) = true;
    downloadRunning = true;
    storeFull = false;
    // Status 0 announces a start. The end follows from endRun() with 1 for success or 2 for
    // failure.
    emit dataFinished(0, 0);
    if (!orderNo.isEmpty())
        return splitOrdersProc(params);
    QMap<QString, QString> settings = params;
    settingTime = now();
    // Kept apart from settingTime, which a later batchQuery() overwrites. insertTimeInfo() puts
    // this value on each list page, so the pages of one download carry one and the same time.
    listSettingTime = settingTime;
    listTotalPages = 0;
    settings.insert(QStringLiteral("upddateType"), QStringLiteral("0"));
    settings.insert(QStringLiteral("settingTime"), settingTime);
    downloadAssistant->setSettings(settings);
    const int result = sendQueryWithParam(params, kListPath, {}, true, order_list);
    if (result != 0) {
        listRunning = false;
        // A refresh may still be running, so the common flag falls back to its state and not to
        // false.
        downloadRunning = refreshRunning;
        QTimer::singleShot(1000, this, [this] { emit dataFinished(2, 0); });
    }
    return result;
}

// Splits a refresh into requests of at most nine codes and notes how many reports to wait for;
// dataFinishedProc() counts them. Twenty codes make (20 + 8) / 9 = 3 requests with 9, 9 and 2
// codes.
int TransactioApi::splitOrdersProc(const QMap<QString, QString> &params)
{
    if (!params.contains(QStringLiteral("orderno")))
        return -1;
    QMutexLocker locker(&m_state);
    const QStringList codes = params.value(QStringLiteral("orderno")).split(QLatin1Char(','));
    // The counters are reset before anything is sent, so a quick report cannot be added to the
    // count of an earlier refresh.
    finishedReplies = 0;
    refreshFailed = false;
    if (codes.size() <= kRefreshGroup) {
        expectedReplies = 1;
        sendQueryWithParam(params, kListPath, {}, true, order_list);
        return 0;
    }
    expectedReplies = (codes.size() + kRefreshGroup - 1) / kRefreshGroup;
    for (int first = 0; first < codes.size(); first += kRefreshGroup) {
        // A group request carries its codes and nothing else; up to nine codes go out with the
        // caller's params unchanged.
        const QMap<QString, QString> group
            = {{QStringLiteral("orderno"), codes.mid(first, kRefreshGroup).join(QLatin1Char(','))}};
        QTimer::singleShot(100, this, [this, group] {
            sendQueryWithParam(group, kListPath, {}, true, order_list);
        });
    }
    return 0;
}

// Puts the request's own data on the reply, because the writer gets the object and not the URL.
// The update type comes from the query as well: a request with orderno is a refresh, 1, and one
// without is the download, 0.
void TransactioApi::insertTimeInfo(QJsonObject &obj, QUrl url)
{
    const QMap<QString, QString> params = queryOf(url);
    obj.insert(QStringLiteral("startTime"), params.value(QStringLiteral("startTime")));
    obj.insert(QStringLiteral("endTime"), params.value(QStringLiteral("endTime")));
    {
        QMutexLocker locker(&m_state);
        obj.insert(QStringLiteral("settingTime"), listSettingTime);
    }
    obj.insert(QStringLiteral("orderStatus"), params.value(QStringLiteral("orderstatus")));
    obj.insert(QStringLiteral("updateType"),
               params.value(QStringLiteral("orderno")).isEmpty() ? QStringLiteral("0")
                                                                 : QStringLiteral("1"));
    // The writer's page arithmetic uses the request's own page, not a server echo.
    obj.insert(QStringLiteral("pageNo"), params.value(QStringLiteral("pageNo")));
    obj.insert(QStringLiteral("pageSize"), params.value(QStringLiteral("pageSize")));
}

// Handles one page of a download or refresh: checks it, asks for the next page if there is one,
// and passes the object to the writer. A failed page is passed on too, with error 1, so that the
// writer can report it and the run can end.
int TransactioApi::orderListProc(const QUrl &url, const QString &data)
{
    const QMap<QString, QString> params = queryOf(url);
    QJsonObject obj = objectOf(data);
    const bool noResult = StoreTransData::isNoResult(obj);
    const int listSize = obj.value(QLatin1String("list")).toArray().size();
    qDebug().noquote() << "list: page" << params.value(QStringLiteral("pageNo")) << "orders"
                       << listSize << "flag" << obj.value(QLatin1String("returnFlag")).toString();
    insertTimeInfo(obj, url);
    const bool byCode = !params.value(QStringLiteral("orderno")).isEmpty();
    // Success with the wrong contents is a failed page: none of it is stored.
    const QString fault = flagIsY(obj) && !noResult
        ? OrderPageShape::pageFault(
            obj, QStringLiteral("list"), byCode ? QString() : QStringLiteral("totalRecords"))
        : QString();
    if (!fault.isEmpty()) {
        qDebug().noquote() << "TransactioApi::orderListProc: page of the wrong shape:" << fault;
        // Without its list, no order of the damaged page can be stored by the writer.
        obj.remove(QStringLiteral("list"));
    }
    // The server's no-result answer is an empty page, not a failure.
    if ((!flagIsY(obj) && !noResult) || !fault.isEmpty()) {
        qDebug().noquote() << "TransactioApi::orderListProc: fail";
        emit dataReady(order_list, 1, obj, 1);
        return 0;
    }
    if (!byCode) {
        const int pageNo = intOf(params.value(QStringLiteral("pageNo")));
        const int pageSize = intOf(params.value(QStringLiteral("pageSize")));
        const int total = intOf(obj.value(QLatin1String("totalRecords")));
        QString state = QStringLiteral("last");
        QMutexLocker locker(&m_state);
        // The page count is fixed by the first page and kept for the rest of the run, so a total
        // that changes on the server meanwhile does not move the end.
        if (pageNo <= 1)
            listTotalPages = pageCount(total, pageSize);
        // Three signs must agree that there is more. With 120 orders at 50 a page there are 3
        // pages: pages 1 and 2 are full and lead on, page 3 is the last. A page with fewer than 50
        // orders ends the run even when the count promises more.
        const bool more
            = !noResult && pageSize > 0 && listSize >= pageSize && pageNo < listTotalPages;
        if (more) {
            // A run that has ended, or a page that cannot be asked for, leaves the run cut.
            if (!listRunning || createOderListurl(url.toString(QUrl::FullyEncoded), total) != 0)
                state = QStringLiteral("cut");
            else
                state = QStringLiteral("more");
        }
        // Tells the writer how the page stands in its run: more follows, this is the last one, or
        // the run was cut here. Refresh pages do not get this entry.
        obj.insert(QStringLiteral("pageState"), state);
    }
    emit dataReady(order_list, 0, obj, 1);
    return 0;
}

// Sends the request for the page after the one in url. It returns -1 without sending when the page
// size is below 10 or the URL has no pageNo; the caller then marks the run as cut.
int TransactioApi::createOderListurl(const QString &url, const int &totalRecords)
{
    Q_UNUSED(totalRecords)
    const QUrlQuery query(QUrl(url, QUrl::TolerantMode));
    const int pageSize = intOf(query.queryItemValue(QStringLiteral("pageSize")));
    const int pageNo = intOf(query.queryItemValue(QStringLiteral("pageNo")));
    QString next;
    if (pageSize < 10 || !nextPageUrl(url, pageNo, next))
        return -1;
    emit sendData(next);
    return 0;
}

// The common end of the three kinds of runs. It starts the wait for the next automatic update,
// clears the flag of its own type and announces the end one second later. Type 2 has no flag here,
// as its state is m_update.active.
void TransactioApi::endRun(int status, int updateType)
{
    if (updateSetting.isAutoUpdate == 1 && updateSetting.sectionSize > 0)
        autoUpdateTimer->start(updateSetting.sectionSize * 60000);
    if (updateType == 0)
        listRunning = false;
    else if (updateType == 1)
        refreshRunning = false;
    downloadRunning = listRunning || refreshRunning;
    // Counted until the announcement has been made, so runsQuiet() stays false during that second.
    ++endsToAnnounce;
    QTimer::singleShot(1000, this, [this, status, updateType] {
        emit dataFinished(status, updateType);
        --endsToAnnounce;
    });
}

// Ends a refresh or an update early once a stop was requested. The tests for a running one make
// sure that late reports do not announce the same end again. Sections not yet sent are dropped;
// replies to those already sent still arrive.
void TransactioApi::switchCheck(int updateType)
{
    if (!stopRequested)
        return;
    if (updateType == 2) {
        if (!m_update.active)
            return;
        m_update.active = false;
        m_update.queued.clear();
    } else if (updateType != 1 || !refreshRunning) {
        return;
    }
    endRun(2, updateType);
}

// Takes the writer's reports. A download ends with a report of status 1 or 2, a refresh when the
// expected number of reports is in, and an update when checkUpdateEnd() finds nothing left.
void TransactioApi::dataFinishedProc(int status, int update_type, int data_num)
{
    QMutexLocker locker(&m_state);
    switch (update_type) {
    case 0:
        // Reports of a run that has already ended change nothing.
        if (listRunning && (status == 1 || status == 2))
            endRun(status, 0);
        return;
    case 1:
        if (expectedReplies <= 0) {
            switchCheck(1);
            return;
        }
        finishedReplies += data_num;
        // One failure marks the whole refresh as failed, but the remaining reports are still
        // awaited. With three requests, one of them failed, the end comes with the third report
        // and status 2.
        refreshFailed = refreshFailed || status != 1;
        if (finishedReplies >= expectedReplies) {
            expectedReplies = finishedReplies = 0;
            endRun(refreshFailed ? 2 : 1, 1);
            return;
        }
        switchCheck(1);
        return;
    case 2:
        // Kept at zero or above, so that a report too many cannot make the count negative and hide
        // a page that is still being stored.
        pagesPending = qMax(0, pagesPending - data_num);
        if (status != 1)
            m_update.failed = true;
        // The stop comes before the check for the end: switchCheck() clears active, and
        // checkUpdateEnd() then returns at once, so the end is announced once.
        switchCheck(2);
        checkUpdateEnd();
        return;
    default:
        switchCheck(update_type);
        return;
    }
}

// ---- incremental update --------------------------------------------------------------------

int TransactioApi::createSections(QString start, QString end)
{
    // Cuts the time span into sections of one day, start mapped to end, and returns how many it
    // added. From the 1st 10:00 to the 3rd 12:00 there are three: two full days and the last two
    // hours. Times that cannot be read add none. Existing entries stay, so batchQuery() clears the
    // map first.
    QDateTime from = QDateTime::fromString(start, kTimeFormat);
    const QDateTime to = QDateTime::fromString(end, kTimeFormat);
    if (!from.isValid() || !to.isValid())
        return 0;
    QMutexLocker locker(&m_state);
    int count = 0;
    while (from.addDays(1) < to) {
        sections.insert(from.toString(kTimeFormat), from.addDays(1).toString(kTimeFormat));
        from = from.addDays(1);
        ++count;
    }
    // The loop leaves a rest of one day or less. When start is not before end, as after the clock
    // was set back, the section reaches back one day from start, so that at least one section
    // exists.
    if (from < to)
        sections.insert(from.toString(kTimeFormat), to.toString(kTimeFormat));
    else
        sections.insert(from.addDays(-1).toString(kTimeFormat), to.toString(kTimeFormat));
    return count + 1;
}

QMap<QString, QString> TransactioApi::openSections() const
{
    QMutexLocker locker(&m_state);
    return sections;
}

transUpdateConf TransactioApi::currentSetting() const
{
    QMutexLocker locker(&m_state);
    return updateSetting;
}

int TransactioApi::autoUpdateInterval() const
{
    return autoUpdateTimer->interval();
}

bool TransactioApi::autoUpdateActive() const
{
    return autoUpdateTimer->isActive();
}

// True when no update is active and no end waits to be announced; the flags of download and
// refresh are not looked at.
bool TransactioApi::runsQuiet() const
{
    QMutexLocker locker(&m_state);
    return !m_update.active && endsToAnnounce.load() == 0;
}

// Starts an update from the end of the last finished run up to now. With no such run it repeats
// the cut-off first download, and after a gap of more than three months it downloads the whole
// period; both go through queryOrderList() as type 0 runs. The params are not used. It returns -1
// when an update is active or there is nothing to continue from.
int TransactioApi::batchQuery(const QMap<QString, QString> &params)
{
    Q_UNUSED(params)
    QMutexLocker locker(&m_state);
    // One update at a time: a second one is refused before it touches anything.
    if (m_update.active)
        return -1;
    transStoreDbStr last;
    TransactionAcess::getInstance()->getDownloadInfo(last);
    const QDateTime end = QDateTime::fromString(last.endTime, kTimeFormat);
    const QDateTime current = QDateTime::currentDateTime();
    if (last.endTime.isEmpty() || !end.isValid()) {
        // A first download that was cut off (a full disk, the network) is what there is to go
        // on with: it runs again from its start, up to now.
        transStoreDbStr cut;
        TransactionAcess::getInstance()->getCutOffDownload(cut);
        const QDateTime from = QDateTime::fromString(cut.startTime, kTimeFormat);
        if (from.isValid()) {
            qDebug().noquote() << "TransactioApi::batchQuery: the cut-off download goes on";
            // The start is never earlier than three months ago, even if the cut-off download began
            // before that.
            return queryOrderList({{QStringLiteral("startTime"),
                                    qMax(from, current.addMonths(-3)).toString(kTimeFormat)},
                                   {QStringLiteral("endTime"), current.toString(kTimeFormat)},
                                   {QStringLiteral("pageNo"), QStringLiteral("1")},
                                   {QStringLiteral("pageSize"), QStringLiteral("50")}});
        }
        qDebug().noquote() << "TransactioApi::batchQuery: no finished run to continue from";
        return -1;
    }
    const QDateTime oldest = current.addMonths(-3);
    if (end.addSecs(-6) < oldest) {
        // The store keeps three months: a longer gap is a full download of them.
        return queryOrderList({{QStringLiteral("startTime"), oldest.toString(kTimeFormat)},
                               {QStringLiteral("endTime"), current.toString(kTimeFormat)},
                               {QStringLiteral("pageNo"), QStringLiteral("1")},
                               {QStringLiteral("pageSize"), QStringLiteral("50")}});
    }
    // Both are reset together: section starts left from an earlier run would otherwise be queued
    // again by the loop below.
    sections.clear();
    m_update = Update();
    // Starts six seconds before the end of the last run, so the two runs overlap a little and
    // orders from those seconds are asked for twice.
    createSections(end.addSecs(-6).toString(kTimeFormat), current.toString(kTimeFormat));
    for (auto it = sections.cbegin(); it != sections.cend(); ++it)
        m_update.queued.append({it.key(), it.value()});
    m_update.active = true;
    settingTime = now();
    m_update.settingTime = settingTime;
    QMap<QString, QString> settings = {{QStringLiteral("pageNo"), QStringLiteral("1")},
                                       {QStringLiteral("pageSize"), QStringLiteral("50")},
                                       {QStringLiteral("orderLineStatus"), QString()}};
    // The recorded start is that of the newest section, as the map is sorted by time.
    // createSections() has added at least one entry by now, so last() is valid.
    settings.insert(QStringLiteral("startTime"), m_update.queued.last().first);
    settings.insert(QStringLiteral("endTime"), current.toString(kTimeFormat));
    settings.insert(QStringLiteral("settingTime"), settingTime);
    settings.insert(QStringLiteral("upddateType"), QStringLiteral("2"));
    storeFull = false;
    emit dataFinished(0, 0);
    downloadAssistant->setSettings(settings);
    QTimer::singleShot(100, this, [this] { sendQueuedSections(); });
    return 0;
}

// Fills the free places with the first pages of waiting sections, oldest first. batchProc() calls
// it after each reply: with ten sections, four start at once and a fifth goes out when one of them
// is closed.
void TransactioApi::sendQueuedSections()
{
    QMutexLocker locker(&m_state);
    while (m_update.active && m_update.inFlight < kMaxSectionsInFlight
           && !m_update.queued.isEmpty()) {
        const auto section = m_update.queued.takeFirst();
        ++m_update.inFlight;
        const QMap<QString, QString> request = {{QStringLiteral("endTime"), section.second},
                                                {QStringLiteral("orderLineStatus"), QString()},
                                                {QStringLiteral("pageNo"), QStringLiteral("1")},
                                                {QStringLiteral("pageSize"), QStringLiteral("50")},
                                                {QStringLiteral("startTime"), section.first}};
        sendQueryWithParam(request, kBatchPath, {}, true, batch_query);
    }
}

// The entry in sections shows that the section still holds a place. A second call for the same
// start finds none and returns, so a place is given back once.
void TransactioApi::closeSection(const QString &start)
{
    if (!sections.contains(start))
        return;
    sections.remove(start);
    m_update.totalPages.remove(start);
    m_update.inFlight = qMax(0, m_update.inFlight - 1);
}

// The update is over when no section waits, none is open and the writer has reported each page
// passed to it. Both batchProc() and dataFinishedProc() call this, since either the last reply or
// the last report can come last.
void TransactioApi::checkUpdateEnd()
{
    if (!m_update.active || !m_update.queued.isEmpty() || m_update.inFlight > 0 || pagesPending > 0)
        return;
    m_update.active = false;
    // Only a run whose every section was stored is one the next update may start from.
    if (!m_update.failed)
        emit runFinished(m_update.settingTime);
    endRun(m_update.failed ? 2 : 1, 2);
}

// Handles one page of a section. The page goes to the writer, then the section either asks for its
// next page or is closed, and a freed place is filled. A failed page ends its own section and
// marks the update as failed; the other sections go on.
int TransactioApi::batchProc(const QUrl &url, const QString &data)
{
    const QMap<QString, QString> params = queryOf(url);
    QJsonObject obj = objectOf(data);
    const QString start = params.value(QStringLiteral("startTime"));
    obj.insert(QStringLiteral("pageNo"), params.value(QStringLiteral("pageNo")));
    obj.insert(QStringLiteral("pageSize"), params.value(QStringLiteral("pageSize")));
    obj.insert(QStringLiteral("startTime"), start);
    obj.insert(QStringLiteral("endTime"), params.value(QStringLiteral("endTime")));
    obj.insert(QStringLiteral("orderStatus"), params.value(QStringLiteral("orderstatus")));
    obj.insert(QStringLiteral("updateType"), QStringLiteral("2"));
    QMutexLocker locker(&m_state);
    obj.insert(QStringLiteral("settingTime"), m_update.settingTime);
    const bool noResult = StoreTransData::isNoResult(obj);
    // Success with the wrong contents is a failed page: none of it is stored.
    const QString fault = flagIsY(obj) && !noResult
        ? OrderPageShape::pageFault(obj, QStringLiteral("datas"), QStringLiteral("totalSize"))
        : QString();
    if (!fault.isEmpty()) {
        qDebug().noquote() << "TransactioApi::batchProc: page of the wrong shape:" << fault;
        obj.remove(QStringLiteral("datas"));
    }
    const bool ok = (flagIsY(obj) || noResult) && fault.isEmpty();
    const int pageNo = intOf(params.value(QStringLiteral("pageNo")));
    const int pageSize = intOf(params.value(QStringLiteral("pageSize")));
    const int total = intOf(obj.value(QLatin1String("totalSize")));
    const int received = obj.value(QLatin1String("datas")).toArray().size();
    qDebug().noquote() << "TransactioApi::batchProc: " << pageNo << ", " << pageSize << ", "
                       << total << ", " << received;
    // Counted before the emit, so a report that comes back at once already finds its page in the
    // count. Failed pages count as well, because they are passed to the writer too.
    ++pagesPending;
    emit dataReady(batch_query, ok ? 0 : 1, obj, 1);
    if (!ok) {
        m_update.failed = true;
        closeSection(start);
    } else {
        // The page count of a section comes from its first page. If that entry is missing, value()
        // gives 0 and the section is closed after the present page.
        if (pageNo <= 1)
            m_update.totalPages.insert(start, pageCount(total, pageSize));
        const bool more = !noResult && pageSize > 0 && received >= pageSize
            && pageNo < m_update.totalPages.value(start);
        if (!more) {
            // The update may have been stopped while this page was on its way. No further page is
            // asked for then, and the section counts as incomplete.
            closeSection(start);
        } else if (!m_update.active || createBatchUrl(url.toString(QUrl::FullyEncoded)) != 0) {
            m_update.failed = true;
            closeSection(start);
        }
    }
    // Waiting sections are sent before the check for the end, so a place freed by this reply is
    // used first.
    sendQueuedSections();
    checkUpdateEnd();
    return 0;
}

// The counterpart of createOderListurl() for a section: the same limits apply, and start and end
// time stay in the URL, so the next reply finds its section again.
int TransactioApi::createBatchUrl(QString url)
{
    const QUrlQuery query(QUrl(url, QUrl::TolerantMode));
    const int pageSize = intOf(query.queryItemValue(QStringLiteral("pageSize")));
    const int pageNo = intOf(query.queryItemValue(QStringLiteral("pageNo")));
    QString next;
    if (pageSize < 10 || !nextPageUrl(url, pageNo, next))
        return -1;
    emit sendData(next);
    return 0;
}

// Runs when the timer fires. If the update starts, the timer is left alone and endRun() sets it
// after the run. With the automatic update switched off it is not set again here; newSetings()
// does that.
void TransactioApi::autoUpdateStep()
{
    if (updateSetting.isAutoUpdate != 1)
        return;
    if (downloadRunning || batchQuery({}) != 0) {
        // Nothing could run now: try again after one more interval.
        if (updateSetting.sectionSize > 0)
            autoUpdateTimer->start(updateSetting.sectionSize * 60000);
    }
}

// Replaces the setting and begins a new wait, whatever was left of the old one: 15 minutes become
// 900000 ms. The timer also runs while the update is switched off, since autoUpdateStep() looks at
// that switch when it fires.
void TransactioApi::newSetings(transUpdateConf new_setting)
{
    {
        QMutexLocker locker(&m_state);
        updateSetting = new_setting;
    }
    if (new_setting.sectionSize > 0)
        autoUpdateTimer->start(new_setting.sectionSize * 60000);
    else
        autoUpdateTimer->stop();
}

// ---- order actions -------------------------------------------------------------------------

QString TransactioApi::requestUrl(TransApiType op, const ParamMap &params) const
{
    // One place for the addresses of both sendRequest() and call(). Empty text refuses the
    // request. The last argument of urlWithParam() chooses between a query with names and bare
    // values in the path.
    switch (op) {
    case order_action:
        return urlWithParam(params,
                            QStringLiteral("zorpweb/contract/transaction/pc/queryorder/"),
                            {QStringLiteral("orderCode")},
                            false);
    case express_company:
        return rootUrl + QStringLiteral("zorpweb/contract/transaction/queryExpressCompany");
    case trans_areas:
        return rootUrl + QStringLiteral("o2oweb/contract/transArea/queryAreas");
    case trans_area:
        return urlWithParam(
            params,
            QStringLiteral("/zorpweb/contract/transaction/receivingInfo/queryTransArea/"),
            {QStringLiteral("transAreaLevel"), QStringLiteral("parentAreaCode")},
            false);
    case save_modify_info: {
        // The order of the keys is the order of the values in the address, so it must not be
        // changed. All fourteen have to be present; one without contents is passed as an empty
        // value.
        static const QStringList keys = {QStringLiteral("provinceName"),
                                         QStringLiteral("cityName"),
                                         QStringLiteral("districtName"),
                                         QStringLiteral("detailAddress"),
                                         QStringLiteral("provinceCode"),
                                         QStringLiteral("cityCode"),
                                         QStringLiteral("districtCode"),
                                         QStringLiteral("zipCode"),
                                         QStringLiteral("phoneNum"),
                                         QStringLiteral("mobNum"),
                                         QStringLiteral("customerName"),
                                         QStringLiteral("orderCode"),
                                         QStringLiteral("townName"),
                                         QStringLiteral("townCode")};
        return urlWithParam(
            params,
            QStringLiteral("zorpweb/contract/transaction/receivingInfo/saveModifyInfo/"),
            keys,
            false);
    }
    case delivery_goods:
        return urlWithParam(
            params, QStringLiteral("zorpweb/contract/transaction/delivery?"), {}, true);
    case logistic_info:
        return urlWithParam(params,
                            QStringLiteral("/zorpweb/contract/transaction/getLogisticInfoPC/"),
                            {QStringLiteral("orderCode")},
                            false);
    case single_refund: {
        // The parameters travel as one compact JSON object, percent-encoded so that its quotes,
        // braces and any ampersand stay inside the single query value. Unlike the other requests
        // with parameters, this one is not refused when params is empty.
        QJsonObject object;
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            object.insert(it.key(), it.value());
        const QByteArray json = QJsonDocument(object).toJson(QJsonDocument::Compact);
        return rootUrl
            + QStringLiteral("zorpweb/gateway/Transactionmanagement/transaction/query?"
                             "QuerySingleRefund=")
            + QString::fromLatin1(QUrl::toPercentEncoding(QString::fromUtf8(json)));
    }
    case modify_trade_mem:
        return urlWithParam(
            params, QStringLiteral("zorpweb/contract/transaction/modifyTradeMemo?"), {}, true);
    case modify_delivery_goods:
        // These three must be given; further entries in params are sent along with them.
        return urlWithParam(
            params,
            QStringLiteral("zorpweb/contract/transaction/pc/modifyDeliveryGoodsInfo?"),
            {QStringLiteral("expressCompanyCode"),
             QStringLiteral("expressNo"),
             QStringLiteral("orderCode")},
            true);
    case modify_unpaid_freight:
        return urlWithParam(params,
                            QStringLiteral("/zorpweb/contract/transaction/pc/modifyUnpaidFreight?"),
                            {QStringLiteral("orderId"), QStringLiteral("transportFee")},
                            true);
    case query_address:
        return urlWithParam(params,
                            QStringLiteral("zorpweb/contract/transaction/pc/queryAddress?"),
                            {QStringLiteral("pageNo"), QStringLiteral("pageSize")},
                            true);
    // The order runs build their addresses themselves, with paging and run state, and are not
    // available here.
    case order_list:
    case batch_query:
        break;
    }
    return QString();
}

// ---- replies -------------------------------------------------------------------------------

void TransactioApi::transProc(QUrl cur_url, QString data)
{
    commonProc(cur_url, data);
}

void TransactioApi::netErrTans(QUrl cur_url, QString err_hint)
{
    // A network error takes the same way as a reply, with the hint as its body. Text that is not a
    // JSON object is read as a failure, so a lost page is still counted and its run can come to an
    // end.
    commonProc(cur_url, err_hint);
}

void TransactioApi::commonProc(const QUrl &url, const QString &body)
{
    // Only the path decides: text in the query (remarks, addresses) never steers a reply.
    const QString path = url.path();
    const auto has = [&path](const char *text) {
        return path.contains(QLatin1String(text));
    };
    // The order of the tests matters: queryorder and queryAddress also contain pc/query and would
    // be taken for order lists if that test came first. The comparison is case-sensitive, so
    // modifyDeliveryGoodsInfo does not match delivery.
    if (has("pc/queryorder"))
        objectReply(order_action, body, true);
    else if (has("pc/queryAddress"))
        objectReply(query_address, body, true);
    else if (has("pc/query"))
        orderListProc(url, body);
    else if (has("queryExpressCompany"))
        expressCompanyProc(url, body);
    else if (has("queryAreas"))
        transAreasProc(url, body);
    else if (has("queryTransArea"))
        objectReply(trans_area, body, false);
    else if (has("saveModifyInfo"))
        objectReply(save_modify_info, body, true);
    else if (has("delivery"))
        objectReply(delivery_goods, body, false);
    else if (has("getLogisticInfoPC"))
        objectReply(logistic_info, body, true);
    else if (has("transaction/pc/timequery"))
        batchProc(url, body);
    else if (has("Transactionmanagement/transaction/query"))
        objectReply(single_refund, body, true);
    else if (has("modifyTradeMemo"))
        objectReply(modify_trade_mem, body, true);
    else if (has("modifyUnpaidFreight"))
        objectReply(modify_unpaid_freight, body, true);
    else if (has("modifyDeliveryGoodsInfo"))
        objectReply(modify_delivery_goods, body, true);
    else
        qDebug().noquote() << "valid info: " << path;
}

// Two ways to judge a reply: by returnFlag being Y, or by the body being a JSON object without
// error_code. The second must test for an object, because an unreadable body has no error_code
// either. The first value is 0 for success and 1 for failure.
std::pair<int, QJsonObject> TransactioApi::readObject(const QString &body, bool byReturnFlag)
{
    bool isObject = false;
    const QJsonObject obj = objectOf(body, &isObject);
    const bool ok
        = byReturnFlag ? flagIsY(obj) : isObject && !obj.contains(QLatin1String("error_code"));
    return {ok ? 0 : 1, obj};
}

// The area query and the delivery are judged by error_code. commonProc() passes the same choice as
// a literal, so a change has to be made in both places.
bool TransactioApi::byReturnFlag(TransApiType op)
{
    return op != trans_area && op != delivery_goods;
}

int TransactioApi::objectReply(int op, const QString &body, bool byReturnFlag)
{
    const auto [error, obj] = readObject(body, byReturnFlag);
    qDebug().noquote() << "TransactioApi: reply of op" << op << (error == 0 ? "ok" : "failed")
                       << "size" << body.size();
    emit dataReady(op, error, obj, 1);
    return 0;
}

// Reads an answer for call(). Express companies and areas are also kept for getStoredData(). For
// the areas the returned object is empty, as the reply is an array: the requester takes the list
// from there.
std::pair<int, QJsonObject>
TransactioApi::keyedAnswer(TransApiType op, bool failed, const QString &body)
{
    if (op == express_company) {
        const QJsonObject obj = objectOf(body);
        return {keepExpressReply(obj) ? 0 : 1, obj};
    }
    if (op == trans_areas) {
        const QJsonDocument document = QJsonDocument::fromJson(body.toUtf8());
        return {keepAreas(document.isArray() ? document.array() : QJsonArray()) ? 0 : 1,
                QJsonObject()};
    }
    auto answer = readObject(body, byReturnFlag(op));
    qDebug().noquote() << "TransactioApi: answer of op" << op
                       << (answer.first == 0 ? "ok" : "failed") << "size" << body.size();
    // A message is added just when the server gave neither verdict nor reason, so its own words
    // are not replaced.
    if (answer.first != 0 && !answer.second.contains(QLatin1String("returnFlag"))
        && !answer.second.contains(QLatin1String("error_code"))
        && !answer.second.contains(QLatin1String("errorMsg")))
        answer.second.insert(QStringLiteral("errorMsg"), noVerdictReason(failed, body));
    return answer;
}

// The texts are shown to the user and say, in this order: network or server error, no data
// returned, data not recognised.
QString TransactioApi::noVerdictReason(bool failed, const QString &body)
{
    if (failed)
        return QStringLiteral("网络异常或服务器错误，请稍后重试");
    if (body.trimmed().isEmpty())
        return QStringLiteral("服务器没有返回数据，请稍后重试");
    return QStringLiteral("服务器返回的数据无法识别，请稍后重试");
}

// A reply without expresslist is refused and the one kept before stays in use, so a failed request
// does not empty the list.
bool TransactioApi::keepExpressReply(const QJsonObject &obj)
{
    if (!obj.contains(QLatin1String("expresslist")))
        return false;
    QMutexLocker locker(&m_stored);
    expressReply = obj;
    return true;
}

// An empty list counts as a failure and leaves the areas kept before in place.
bool TransactioApi::keepAreas(const QJsonArray &areas)
{
    if (areas.isEmpty())
        return false;
    QMutexLocker locker(&m_stored);
    areaList = areas;
    return true;
}

int TransactioApi::expressCompanyProc(const QUrl &url, const QString &body)
{
    Q_UNUSED(url)
    const QJsonObject obj = objectOf(body);
    emit dataReady(express_company, keepExpressReply(obj) ? 0 : 1, obj, 1);
    return 0;
}

// The areas come as a JSON array, so objectOf() cannot be used. Any other body gives an empty
// array, which keepAreas() refuses, and the signal then carries error 1.
int TransactioApi::transAreasProc(const QUrl &url, const QString &body)
{
    Q_UNUSED(url)
    const QJsonDocument document = QJsonDocument::fromJson(body.toUtf8());
    const QJsonArray areas = document.isArray() ? document.array() : QJsonArray();
    qDebug().noquote() << "TransactioApi::transAreasProc: " << areas.size();
    emit dataReady(trans_areas, keepAreas(areas) ? 0 : 1, areas, 1);
    return 0;
}
