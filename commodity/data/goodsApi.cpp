/*
 * Builds the shop's commodity requests and turns the replies into signals or callbacks. The query
 * and batch methods emit sendData or postData, and their replies come back through route, which
 * picks a handler by URL. The call and followUp methods send keyed requests whose answers go to
 * the requester's callback. The product list has one slot, isDownloading, shared by downloads and
 * single product records: it is claimed before startListRequest and given back when the run, batch
 * or record ends. setUpdateInfo chooses the window and page, mainListDownloader carries the run,
 * and mainProductListFinishedProc closes it.
 */
#include "goodsApi.h"

#include "CommidityDataStore.h"
#include "DownloadMainProductList.h"
#include "StoreCommidityData.h"
#include "commidityCodeNameTrans.h"
#include "mainCommidityStr.h"
#include "queryConditionStr.h"
#include "updateChildProductInfo.h"

#include "app/CommonData.h"
#include "app/CommonMethod.h"
#include "app/LogMask.h"
#include "net/DataDistribute.h"
#include "net/KeyedAnswer.h"
#include "net/OnlineLog.h"

#include <QDateTime>
#include <QDebug>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaMethod>
#include <QMutexLocker>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QUrlQuery>

#include <memory>

// Key under which sensitiveAnswer puts the text of the check being answered. That text has the
// form sensitiveRequestInfo builds, so the two can be compared.
const QString goodsApi::sensitiveRequestKey = QStringLiteral("askedRequestInfo");

namespace {
// Serves both directions: timeText writes with it and setUpdateInfo parses stored run times with
// it. Changing it makes times stored earlier unreadable, and no update window can be derived from
// them.
const char kTimeFormat[] = "yyyy-MM-dd hh:mm:ss";
const char kListPath[] = "zorpweb/contract/mainProduct/queryMainProductList?";
const char kBatchUpdatePath[] = "zorpweb/contract/mainProduct/batchUpdateMainProduct";
const char kBatchModifyPath[] = "zorpweb/contract/childProduct/batchModifyChildCm";

QString timeText(const QDateTime &time)
{
    return time.toString(QLatin1String(kTimeFormat));
}

QString encoded(const QString &value)
{
    // The encoded text is plain ASCII, because toPercentEncoding works on the UTF-8 bytes, so
    // fromLatin1 loses nothing. "a b" becomes a%20b.
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// A value that becomes one path segment: it must not reach another path or a query.
bool segmentAllowed(const QString &value)
{
    // Encoding alone is not enough: lastSegment reads the decoded path, where an encoded slash is
    // a slash again and would cut the code short. So "12/3" is refused although encoded() could
    // carry it. An empty value passes.
    return !value.contains(QLatin1Char('/')) && !value.contains(QLatin1Char('?'))
        && !value.contains(QLatin1Char('#')) && !value.contains(QLatin1String(".."));
}

// Text that is no JSON, or JSON with an array at the top, gives an empty object. Network error
// texts rely on this: no flag is found in them, so they end in a handler's failure branch.
QJsonObject parsed(const QString &data)
{
    return QJsonDocument::fromJson(data.toUtf8()).object();
}

// A missing key, a number or a boolean true counts as no, because toString gives an empty string
// for a value that is no JSON string.
bool flagIsY(const QJsonObject &obj, const char *key)
{
    return obj.value(QLatin1String(key)).toString() == QLatin1String("Y");
}

// The last path segment of a reply's URL, decoded.
QString lastSegment(const QUrl &url)
{
    // Decoded, because the code was percent-encoded when the path was built and childAnswer
    // compares the result with the plain code: .../queryChildProductList/A%20B gives "A B".
    const QString path = url.path(QUrl::FullyDecoded);
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// Keys only: values may be product data.
QString keysOf(const QMap<QString, QString> &map)
{
    return QStringList(map.keys()).join(QLatin1Char(','));
}

QByteArray compact(const QJsonObject &body)
{
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

// Going through QVariant lets one template serve both map types. A stock of 5 held as a string is
// sent as "5", held as an int in a variant map it is sent as the number 5.
template<typename Map> QJsonArray arrayOf(const QList<Map> &maps)
{
    QJsonArray array;
    for (const Map &map : maps) {
        QJsonObject element;
        for (auto it = map.constBegin(); it != map.constEnd(); ++it)
            element.insert(it.key(), QJsonValue::fromVariant(QVariant(it.value())));
        array.append(element);
    }
    return array;
}
} // namespace

std::atomic<goodsApi *> goodsApi::instance {nullptr};
QMutex goodsApi::instance_mutex;

goodsApi *goodsApi::getInstance()
{
    // Acquire pairs with the release store below: a thread that sees the pointer also sees the
    // finished object, with its connections made and its thread set.
    goodsApi *api = instance.load(std::memory_order_acquire);
    if (api)
        return api;
    QMutexLocker locker(&instance_mutex);
    // Another thread may have created the instance while this one waited for the lock. Relaxed is
    // enough here, since the mutex already orders the accesses.
    api = instance.load(std::memory_order_relaxed);
    if (!api) {
        api = new goodsApi;
        // Moved before it is published, so no caller gets an instance that still belongs to the
        // creating thread. The constructor, and with it initData, runs on whichever thread asks
        // first.
        api->moveToThread(CommonMethod::getLogicThread());
        instance.store(api, std::memory_order_release);
    }
    return api;
}

goodsApi::goodsApi(QObject *parent)
    : QObject(parent)
{
    // dataReadyDp is delivered over queued connections, and Qt can only copy an argument into an
    // event when its type is registered.
    qRegisterMetaType<QSharedPointer<QJsonObject>>("QSharedPointer<QJsonObject>");
    initData();
}

goodsApi::~goodsApi()
{
    delete codeNameTrans;
}

void goodsApi::initData()
{
    codeNameTrans = new commidityCodeNameTrans;
    childInfoUpdater = new updateChildProductInfo(this);
    // The updater asks for children by signal and the request goes out as an ordinary one. A good
    // reply comes back to it from childProductListProc through updateChildInfo; a failed or
    // foreign list is stopped there.
    connect(childInfoUpdater, &updateChildProductInfo::requestChildren, this, [this](QString code) {
        queryChildProductList({{QStringLiteral("productCode"), code}});
    });
    // Kept as a fallback: url() asks for the root again on each request and uses this copy when
    // that root is empty.
    basePath = CommonData::getInstance()->getBasepath(true);
    CommonMethod *method = CommonMethod::getInstance();
    commonMethod = method;
    DataDistribute *distribute = DataDistribute::getInstance();
    CommidityDataStore *store = CommidityDataStore::getInstance();
    StoreCommidityData *writer = store->writer;

    connect(this, &goodsApi::sendData, method, &CommonMethod::sendData);
    connect(this, &goodsApi::postData, method, &CommonMethod::postData);
    connect(distribute, &DataDistribute::commodityProc, this, &goodsApi::commodityProc);
    connect(distribute, &DataDistribute::netErrWithUrl, this, &goodsApi::netErrWithUrl);
    connect(this, &goodsApi::dataReady, store, &CommidityDataStore::dataReady);
    // Queued whatever the threads are, so emitting returns before the store has touched the
    // object. The shared pointer keeps it alive until the store and the writer are both done with
    // it.
    connect(this,
            &goodsApi::dataReadyDp,
            store,
            &CommidityDataStore::dataReadyDp,
            Qt::QueuedConnection);
    connect(this, &goodsApi::dataReady, writer, &StoreCommidityData::dataReady);
    connect(this,
            &goodsApi::dataReadyDp,
            writer,
            &StoreCommidityData::dataReadyDp,
            Qt::QueuedConnection);
    connect(this, &goodsApi::operationSet, store, &CommidityDataStore::setUpdateSwitch);
    connect(store,
            &CommidityDataStore::mainProductListFinshed,
            this,
            &goodsApi::mainProductListFinishedProc);
    connect(writer, &StoreCommidityData::clearData, this, &goodsApi::clearData);
    // Queued before the writer's end report, so it is known when that report comes.
    connect(writer, &StoreCommidityData::runStopped, this, [this](int reason) {
        // Passed on later by mainProductListFinishedProc as downloadStopped, unless the run turns
        // out complete. startListRequest sets it back to 0 for a new run.
        m_stopReason = reason;
    });
    connect(this, &goodsApi::stopLoaddown, writer, &StoreCommidityData::stopLoaddown);
    connect(this,
            &goodsApi::addNewData,
            OnlineLog::getInstance(),
            &OnlineLog::addNewData,
            Qt::QueuedConnection);

    initMainDownload();
}

void goodsApi::initMainDownload()
{
    mainListDownloader
        = new DownloadMainProductList(firstDownloadFlag, isDownloading, loaddownFlag, this);
    DownloadMainProductList *downloader = mainListDownloader;
    connect(downloader, &DownloadMainProductList::sendData, this, &goodsApi::sendData);
    // These relays run directly on the thread the downloader emits from, so its signals are passed
    // on in the order it sent them. A plain signal to signal connection could queue them through
    // this object's thread first.
    connect(
        downloader,
        &DownloadMainProductList::dataReadyDp,
        downloader,
        [this](int op, int err, QSharedPointer<QJsonObject> obj, int param) {
            emit dataReadyDp(op, err, obj, param);
        },
        Qt::DirectConnection);
    connect(
        downloader,
        &DownloadMainProductList::dataReady,
        downloader,
        [this](int op, int err, QJsonObject obj, int param) {
            emit dataReady(op, err, obj, param);
        },
        Qt::DirectConnection);
    connect(
        downloader,
        &DownloadMainProductList::operationRunFlag,
        downloader,
        [this](int op, QString time, int start, int finish) {
            emit operationRunFlag(op, time, start, finish);
        },
        Qt::DirectConnection);
    // Direct as well, so the downloader goes on only after onDownloaderEnded has passed a pause to
    // the writer or settled the batch.
    connect(
        downloader,
        &DownloadMainProductList::downloadEnded,
        downloader,
        [this](QJsonObject run, int status) { onDownloaderEnded(run, status); },
        Qt::DirectConnection);
}

QString goodsApi::url(const QString &path) const
{
    // The site root may change (a test server set after start-up); read it every time.
    const QString root = CommonData::getInstance()->getBasepath(true);
    return (root.isEmpty() ? basePath : root) + path;
}

void goodsApi::sendGet(const QString &path)
{
    emit sendData(url(path));
}

// Answers a request that never leaves in the form of a failed reply: listeners of dataReady get
// error code 1 and an errorMsg, so they need no second path for bad parameters. It is emitted at
// once, inside the caller's own call.
void goodsApi::refuseRequest(int op_code, int param)
{
    qDebug().noquote() << QStringLiteral("goodsApi: request refused, op ")
            + QString::number(op_code);
    emit dataReady(
        op_code, 1, QJsonObject {{QStringLiteral("errorMsg"), QStringLiteral("参数错误")}}, param);
}

void goodsApi::sendSegmentGet(int op_code, const QString &path, const QString &segment)
{
    if (!segmentAllowed(segment)) {
        refuseRequest(op_code);
        return;
    }
    sendGet(path + encoded(segment));
}

// ---- Start-up ----

void goodsApi::getBasicData()
{
    const userinfo_t info = CommonData::getInstance()->getUserInfo();
    if (info.supplierType != QLatin1String("C") || info.roleType == QLatin1String("02"))
        return;
    queryMainProductPageSize();
    queryParallelWareType(QMap<QString, QString>());
    querySupplyCateInfo({{QStringLiteral("salesChannels"), QStringLiteral("1")}});
    // The run that getFirstData may start takes its page size from mainPageSize, which the answer
    // to queryMainProductPageSize sets. If that answer takes longer than this second, the run uses
    // the size held so far.
    QTimer::singleShot(1000, [] { goodsApi::getInstance()->getFirstData(); });
}

// Decides at start-up whether a product list run is needed: a full one when the store is empty,
// else the continuation of a run that did not end. It acts on the first plugin entry with the menu
// code and then returns, so a duplicate entry cannot start a second run.
void goodsApi::getFirstData()
{
    const QJsonArray plugins = CommonData::getInstance()->getPlugins();
    for (const QJsonValue &plugin : plugins) {
        if (plugin.toObject().value(QStringLiteral("menucode")).toString()
            != QLatin1String("ZORPPCC01"))
            continue;
        CommidityDataStore *store = CommidityDataStore::getInstance();
        if (store->isManiProductInfoEmpty()) {
            firstDownloadFlag = true;
            queryMainProductList({{QStringLiteral("updateType"), QStringLiteral("0")}});
            return;
        }
        // A run that ended early (a page given up, a pause, the program closed) goes on. A
        // full download cut off stays the one to finish whatever ran after it.
        QString type;
        if (!store->unfinishedFullRun().isEmpty()) {
            type = QStringLiteral("0");
        } else {
            QVector<QStringList> rows;
            // Column 0 of a run row is 1 for a finished run, columns 2 and 3 are its page and page
            // size, 5 is its start time and 6 its end time. The first row is the newest run.
            // setUpdateInfo reads the same columns.
            store->getTargetInfo(3, rows, queryConditionStr());
            if (rows.isEmpty() || rows.first().value(0).toInt() == 1)
                return;
            // An empty start time marks a full download, which has no lower bound. With a start
            // time the run was an update.
            type = rows.first().value(5).isEmpty() ? QStringLiteral("0") : QStringLiteral("1");
        }
        // The resumed run would write over local edits: that is the user's call.
        if (store->getModfiedInfoNum(true) > 0) {
            const bool empties = requestEmptiesTables(type);
            // With a listener the decision is left to it and nothing is started here, not even a
            // run that would leave the tables in place.
            if (isSignalConnected(QMetaMethod::fromSignal(&goodsApi::resumeRequired))) {
                qDebug().noquote() << QStringLiteral("goodsApi::getFirstData: asking before the "
                                                     "last run resumes");
                emit resumeRequired(type, empties);
                return;
            }
            // Nobody to ask: the edits stay.
            if (empties) {
                qDebug().noquote() << QStringLiteral("goodsApi::getFirstData: last run not "
                                                     "resumed, it would drop modified goods");
                return;
            }
            // Set before the run starts, so that it already holds when the first page comes in.
            store->setUpdateSwitch(OpDownload, false);
        }
        qDebug().noquote() << QStringLiteral("goodsApi::getFirstData: resuming the last run");
        queryMainProductList({{QStringLiteral("updateType"), type}});
        return;
    }
}

// ---- Calls that carry their requester ----

void goodsApi::call(OpCode op, const ParamMap &params, QObject *context, Answer onAnswer)
{
    // A product list needs the download slot, so it goes through callRecord. The other operations
    // are sent at once, and one that pathOf cannot build is still answered, with error code 1 from
    // refuseCall.
    if (op == OpMainProductList) {
        callRecord(params, context, std::move(onAnswer));
        return;
    }
    const QString path = pathOf(op, params);
    if (path.isEmpty()) {
        qWarning().noquote() << QStringLiteral("goodsApi::call: no map call of op ")
                + QString::number(op);
        refuseCall(op, context, std::move(onAnswer));
        return;
    }
    sendKeyed(op, url(path), QByteArray(), context, std::move(onAnswer));
}

// Like call, but sent as a KeyedAnswer follow-up, and only a product's detail is accepted. Another
// operation has to be let in by name here; until then it is refused with error code 1.
void goodsApi::followUp(OpCode op, const ParamMap &params, QObject *context, Answer onAnswer)
{
    const QString path = op == OpMainProductDetail ? pathOf(op, params) : QString();
    if (path.isEmpty()) {
        qWarning().noquote() << QStringLiteral("goodsApi::followUp: no map follow-up of op ")
                + QString::number(op);
        refuseCall(op, context, std::move(onAnswer));
        return;
    }
    sendKeyed(op, url(path), QByteArray(), context, std::move(onAnswer), true);
}

// An empty path means either another operation or a code that lastUpdatePath turned down; both are
// refused alike.
void goodsApi::followUp(OpCode op, const ParamList &params, QObject *context, Answer onAnswer)
{
    const QString path = op == OpLastUpdateTime ? lastUpdatePath(params) : QString();
    if (path.isEmpty()) {
        qWarning().noquote() << QStringLiteral("goodsApi::followUp: no map-list follow-up of op ")
                + QString::number(op);
        refuseCall(op, context, std::move(onAnswer));
        return;
    }
    sendKeyed(op, url(path), QByteArray(), context, std::move(onAnswer), true);
}

void goodsApi::call(OpCode op, const ParamList &params, QObject *context, Answer onAnswer)
{
    const QString path = op == OpLastUpdateTime ? lastUpdatePath(params) : QString();
    if (path.isEmpty()) {
        qWarning().noquote() << QStringLiteral("goodsApi::call: no map-list call of op ")
                + QString::number(op);
        refuseCall(op, context, std::move(onAnswer));
        return;
    }
    sendKeyed(op, url(path), QByteArray(), context, std::move(onAnswer));
}

// The posting form of call. The two batch saves differ in their address and in the name of the
// array, queryInfo for main products and inList for children. The body is never null here, which
// is how sendKeyed tells a post from a get.
void goodsApi::call(OpCode op, const VariantList &params, QObject *context, Answer onAnswer)
{
    if (op == OpBatchUpdateMainProduct) {
        sendKeyed(op,
                  url(QLatin1String(kBatchUpdatePath)),
                  compact(QJsonObject {{QStringLiteral("queryInfo"), arrayOf(params)}}),
                  context,
                  std::move(onAnswer));
    } else if (op == OpBatchModifyChildCm) {
        sendKeyed(op,
                  url(QLatin1String(kBatchModifyPath)),
                  compact(QJsonObject {{QStringLiteral("inList"), arrayOf(params)}}),
                  context,
                  std::move(onAnswer));
    } else {
        qWarning().noquote() << QStringLiteral("goodsApi::call: no list call of op ")
                + QString::number(op);
        refuseCall(op, context, std::move(onAnswer));
    }
}

void goodsApi::refuseCall(OpCode op, QObject *context, Answer onAnswer)
{
    // Without a context there is no thread to answer on, and without a callback nobody to tell, so
    // the request is dropped quietly. sendKeyed and callRecord keep the same rule.
    if (!context || !onAnswer)
        return;
    qDebug().noquote() << QStringLiteral("goodsApi: call refused, op ") + QString::number(op);
    // Never from inside the call: the requester may not be ready to hear it yet.
    QMetaObject::invokeMethod(
        context,
        [onAnswer] {
            onAnswer(1, QJsonObject {{QStringLiteral("errorMsg"), QStringLiteral("参数错误")}});
        },
        Qt::QueuedConnection);
}

// Common end of the keyed calls: sends from the dispatcher's thread and passes the answer through
// keyedAnswer before onAnswer hears it. A null body makes it a get, any other body a post;
// followUp counts only for gets.
void goodsApi::sendKeyed(OpCode op,
                         const QString &address,
                         const QByteArray &body,
                         QObject *context,
                         Answer onAnswer,
                         bool followUp)
{
    if (!context || !onAnswer)
        return;
    // The answer is read on the requester's thread.
    const auto continuation = [this, op, onAnswer](const KeyedAnswer::Reply &reply) {
        // On a failure the error text stands where the data would be. It is no JSON, so
        // keyedAnswer reads it as a failed answer.
        const QString data = reply.ok ? QString::fromUtf8(reply.data) : reply.error;
        std::pair<int, QJsonObject> answer = keyedAnswer(op, reply.url, data);
        // NoAnswer replaces the code when the reply counts as unanswered, so a requester can tell
        // a refusal from a request whose result is unknown.
        if (reply.unanswered())
            answer.first = NoAnswer;
        onAnswer(answer.first, answer.second);
    };
    // The posts are uploads: sent once, a drop after they went out is of unknown result.
    const bool post = !body.isNull();
    const auto send = [address, body, post, followUp](QObject *requester,
                                                      const KeyedAnswer::Continuation &next) {
        const QString key = post ? KeyedAnswer::postOnce(address, body, requester, next)
            : followUp           ? KeyedAnswer::followUp(address, requester, next)
                                 : KeyedAnswer::get(address, requester, next);
        if (!key.isEmpty())
            return;
        // Nothing left (no HTTP client): a failure, so that no requester waits for good.
        KeyedAnswer::Reply failed;
        failed.url = QUrl(address);
        failed.error = QStringLiteral("网络异常");
        failed.failure = NetFailure::Other;
        QMetaObject::invokeMethod(
            requester, [next, failed] { next(failed); }, Qt::QueuedConnection);
    };
    DataDistribute *dispatcher = DataDistribute::getInstance();
    if (QThread::currentThread() == dispatcher->thread()) {
        send(context, continuation);
        return;
    }
    // The HTTP client and its keys live on the dispatcher's thread.
    const QPointer<QObject> requester(context);
    QMetaObject::invokeMethod(
        dispatcher,
        [requester, send, continuation] {
            // The requester may have been destroyed while the call waited in the queue. Then
            // nothing is sent, as nobody is left to hear the answer.
            if (requester)
                send(requester.data(), continuation);
        },
        Qt::QueuedConnection);
}

// Gives the path of a keyed get, or an empty string for an operation not listed, a value that
// segmentAllowed turns down, or a regional freight without an id. Callers treat the empty string
// as a refusal, so a case must not return one for a good request. Several of the plain query
// methods build their paths here too.
QString goodsApi::pathOf(OpCode op, const ParamMap &params) const
{
    const auto segment = [](const char *path, const QString &value) {
        return segmentAllowed(value) ? QLatin1String(path) + encoded(value) : QString();
    };
    switch (op) {
    case OpShopCategory:
        return shopCategoryPath(params);
    case OpParallelWareType:
        return QStringLiteral("zorpweb/contract/commodity/getParallelWareType");
    case OpChildProductList:
        return segment("zorpweb/contract/childProduct/queryChildProductList/",
                       params.value(QStringLiteral("productCode")));
    case OpMainProductDetail:
        return segment("zorpweb/contract/mainProduct/get/",
                       params.value(QStringLiteral("productCode")));
    case OpSupplyBrand: {
        const QString category = params.value(QStringLiteral("fourCategoryCode"));
        const QString brand = params.value(QStringLiteral("brandCode"));
        // Both parts are tested before they are joined into one segment: category R1 and brand B2
        // give R1_B2.
        if (!segmentAllowed(category) || !segmentAllowed(brand))
            return QString();
        return QStringLiteral("zorpweb/contract/commodity/querySupplyBrand/") + encoded(category)
            + QLatin1Char('_') + encoded(brand);
    }
    case OpRegionalFreight: {
        const QString id = params.value(QStringLiteral("freighttemplateid"));
        if (id.isEmpty())
            return QString();
        return segment("zorpweb/contract/commodity/queryRegionalFreight/", id);
    }
    case OpSearchFreight:
        return QStringLiteral("/zorpweb/contract/commodity/searchFreight/");
    case OpSensitive:
        return sensitivePath(params);
    default:
        return QString();
    }
}

// Judges an answer by its operation and then does what the plain handlers do after a success. It
// runs on the requester's thread, so work for the updater and the writer is handed over with
// invokeMethod instead of being called directly.
std::pair<int, QJsonObject>
goodsApi::keyedAnswer(OpCode op, const QUrl &cur_url, const QString &data)
{
    if (op == OpSensitive)
        return sensitiveAnswer(cur_url, data);
    // A child list must also belong to the product asked for, which commonAnswer cannot see.
    std::pair<int, QJsonObject> answer
        = op == OpChildProductList ? childAnswer(cur_url, data) : commonAnswer(data);
    // For shop categories "ret" alone decides, as in shopCategoryProc: an answer with returnFlag Y
    // but no ret passes commonAnswer and is a failure here.
    if (op == OpShopCategory)
        answer.first = flagIsY(answer.second, "ret") ? 0 : 1;
    if (answer.first != 0) {
        emit addNewData(cur_url.toString(), data);
        return answer;
    }
    const QJsonObject obj = answer.second;
    if (op == OpParallelWareType) {
        // Set before the requester hears the answer: it reads the type at once.
        curParallelWareType = obj.value(QStringLiteral("parallelWareType")).toVariant().toInt();
    } else if (op == OpChildProductList) {
        updateChildProductInfo *updater = childInfoUpdater;
        QMetaObject::invokeMethod(updater, [updater, children = QJsonObject(obj)]() mutable {
            updater->updateChildInfo(children);
        });
    } else if (op == OpShopCategory) {
        // The store keeps the shop's categories whoever asked for them.
        const int page = keepShopCategoryNames(cur_url, obj);
        StoreCommidityData *writer = CommidityDataStore::getInstance()->writer;
        QMetaObject::invokeMethod(writer, [writer, obj, page] {
            writer->dataReady(OpShopCategory, 0, obj, page == 1 ? -1 : page);
        });
    }
    return answer;
}

// Asks for one product row on behalf of one requester. It takes the download slot as a download
// does but does not wait for it: a taken slot means a refusal. The answer comes back by the
// recordAnswered signal, matched by number.
void goodsApi::callRecord(const ParamMap &params, QObject *context, Answer onAnswer)
{
    if (!context || !onAnswer)
        return;
    // One list request at a time: a record is not asked while a download runs.
    if (isDownloading.exchange(true)) {
        qWarning().noquote() << QStringLiteral(
            "goodsApi::call: a product record asked during a download");
        refuseCall(OpMainProductList, context, std::move(onAnswer));
        return;
    }
    // Tells startWhenFree that a short record request holds the slot, not a download, so a
    // download asked for now is kept for later instead of dropped.
    m_recordHolds = true;
    // The number must not be 0: startListRequest takes 0 for a download, and m_batchOpen uses 0
    // for no record being out.
    const int record = ++m_recordSerial;
    // Connected before the request leaves, and gone with the context.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(
        this,
        &goodsApi::recordAnswered,
        context,
        [record, onAnswer, connection](int answered, int err_code, QJsonObject obj) {
            // The signal also reaches the lambdas of other waiting records; each reacts to its own
            // number.
            if (answered != record)
                return;
            // One answer per record. The handle sits behind a shared pointer because the lambda is
            // made before connect returns it.
            QObject::disconnect(*connection);
            onAnswer(err_code, obj);
        },
        Qt::QueuedConnection);
    QMetaObject::invokeMethod(
        this, [this, params, record] { startListRequest(params, record); }, Qt::QueuedConnection);
}

void goodsApi::sendRecordRequest(const QString &request, int record)
{
    // Keyed, so that the late answer of a request that timed out is never taken for a later
    // one's. The HTTP client and its keys live on the dispatcher's thread.
    QMetaObject::invokeMethod(
        DataDistribute::getInstance(),
        [this, request, record] {
            const QString key
                = KeyedAnswer::get(request, this, [this, record](const KeyedAnswer::Reply &reply) {
                      recordReply(record,
                                  reply.url,
                                  reply.ok ? QString::fromUtf8(reply.data) : reply.error,
                                  reply.timedOut());
                  });
            // Nothing left (no HTTP client): a failure, so that the record's asker never waits
            // for good.
            if (key.isEmpty())
                recordReply(record, QUrl(request), QStringLiteral("网络异常"), false);
        },
        Qt::QueuedConnection);
}

// Accepts a reply for the record that is out and drops others. Once a record is finished,
// m_batchOpen is 0 or a later number, so a reply numbered 7 is ignored while 8 is waiting.
void goodsApi::recordReply(int record, const QUrl &cur_url, const QString &data, bool timedOut)
{
    if (record != m_batchOpen) {
        qDebug().noquote() << QStringLiteral("goodsApi: list reply of no waiting request");
        return;
    }
    finishRecord(cur_url, data, timedOut);
}

void goodsApi::finishRecord(const QUrl &cur_url, const QString &data, bool timedOut)
{
    // Copied and cleared first: the number is still needed for the answer, and from here on a
    // second reply for it is turned away by recordReply.
    const int record = m_batchOpen;
    m_batchOpen = 0;
    // Free before the answer goes out: a listener on another thread may ask for the next
    // record at once, and that ask must not find the API still taken. A download asked
    // meanwhile claims the slot first.
    freeRecordSlot();
    std::pair<int, QJsonObject> answer = commonAnswer(data);
    if (answer.first != 0)
        emit addNewData(cur_url.toString(), data);
    if (timedOut)
        answer.first = NoAnswer;
    emit recordAnswered(record, answer.first, answer.second);
}

void goodsApi::freeRecordSlot()
{
    // Cleared before isDownloading is: callRecord on another thread may take the slot the moment
    // it is free and raise this flag, and a later clear would wipe that out.
    m_recordHolds = false;
    isDownloading = false;
    if (!m_afterRecord)
        return;
    const std::function<void()> start = std::move(m_afterRecord);
    // A moved-from function is left in an unspecified state, so it is emptied explicitly.
    // Otherwise the test above could find an old start again.
    m_afterRecord = nullptr;
    // Claimed anew rather than assumed: another thread may have taken the slot since it was freed,
    // and then startWhenFree decides again.
    claimDownload(start);
}

// ---- Entry points by name and number ----

void goodsApi::testApi(QString api_name, QMap<QString, QString> req_param)
{
    qDebug().noquote() << QStringLiteral("goodsApi::testApi: ") + api_name + QStringLiteral(", ")
            + keysOf(req_param);
    // callApi has no entry of this name, so the check has to be caught before the call is passed
    // on.
    if (api_name == QLatin1String("cmsensitive")) {
        querySensitive(req_param);
        return;
    }
    callApi(api_name, req_param);
}

void goodsApi::callApi(QString api_name, QMap<QString, QString> req_param)
{
    using Method = void (*)(goodsApi *, const ParamMap &);
    // Built on first use. The lambdas capture nothing and so convert to plain function pointers;
    // value() gives a null pointer for an unknown name, and the call then does nothing.
    static const QHash<QString, Method> methods {
        {QStringLiteral("getParallelWareType"),
         [](goodsApi *api, const ParamMap &) {
             api->queryParallelWareType(ParamMap());
         }},
        {QStringLiteral("queryShopCategory"),
         [](goodsApi *api, const ParamMap &) {
             api->queryShopCategory();
         }},
        {QStringLiteral("queryMainProductList"),
         [](goodsApi *api, const ParamMap &p) {
             api->queryMainProductList(p);
         }},
        {QStringLiteral("queryChildProductList"),
         [](goodsApi *api, const ParamMap &p) {
             api->queryChildProductList(p);
         }},
        {QStringLiteral("querymainProductDetail"),
         [](goodsApi *api, const ParamMap &p) {
             api->querymainProductDetail(p);
         }},
        {QStringLiteral("querySupplyCateInfo"),
         [](goodsApi *api, const ParamMap &p) {
             api->querySupplyCateInfo(p);
         }},
        {QStringLiteral("queryShopCategoryImpl"),
         [](goodsApi *api, const ParamMap &p) {
             api->queryShopCategoryImpl(p);
         }},
        {QStringLiteral("queryRegionalFreight"),
         [](goodsApi *api, const ParamMap &p) {
             api->queryRegionalFreight(p);
         }},
        {QStringLiteral("searchFreight"),
         [](goodsApi *api, const ParamMap &p) {
             api->searchFreight(p);
         }},
    };
    if (const Method method = methods.value(api_name))
        method(this, req_param);
}

void goodsApi::testApi(QString api_name, QList<QMap<QString, QString>> req_params)
{
    qDebug().noquote() << QStringLiteral("goodsApi::testApi: ") + api_name + QStringLiteral(", ")
            + QString::number(req_params.size());
    callApi(api_name, req_params);
}

void goodsApi::callApi(QString api_name, QList<QMap<QString, QString>> req_params)
{
    qDebug().noquote() << QStringLiteral("goodsApi::testApi: ") + api_name;
    using Method = void (*)(goodsApi *, const ParamList &);
    // The two entries without parameters ignore the list. The batch saves are found in this table
    // and in the variant one of testApi, not in the table for a single map.
    static const QHash<QString, Method> methods {
        {QStringLiteral("getParallelWareType"),
         [](goodsApi *api, const ParamList &) {
             api->queryParallelWareType(ParamMap());
         }},
        {QStringLiteral("queryShopCategory"),
         [](goodsApi *api, const ParamList &) {
             api->queryShopCategory();
         }},
        {QStringLiteral("batchUpdateMainProduct"),
         [](goodsApi *api, const ParamList &p) {
             api->batchUpdateMainProduct(p);
         }},
        {QStringLiteral("batchModifyChildCm"),
         [](goodsApi *api, const ParamList &p) {
             api->batchModifyChildCm(p);
         }},
        {QStringLiteral("queryMainProductList"),
         [](goodsApi *api, const ParamList &p) {
             api->queryMainProductList(p);
         }},
        {QStringLiteral("queryLastUpdateTime"),
         [](goodsApi *api, const ParamList &p) {
             api->queryLastUpdateTime(p);
         }},
    };
    if (const Method method = methods.value(api_name))
        method(this, req_params);
    qDebug().noquote() << QStringLiteral("goodsApi::testApi: ") + api_name;
}

void goodsApi::testApi(QString api_name, QList<QMap<QString, QVariant>> req_params)
{
    using Method = void (*)(goodsApi *, const VariantList &);
    static const QHash<QString, Method> methods {
        {QStringLiteral("batchUpdateMainProduct"),
         [](goodsApi *api, const VariantList &p) {
             api->batchUpdateMainProduct(p);
         }},
        {QStringLiteral("batchModifyChildCm"),
         [](goodsApi *api, const VariantList &p) {
             api->batchModifyChildCm(p);
         }},
    };
    if (const Method method = methods.value(api_name)) {
        method(this, req_params);
        return;
    }
    qDebug().noquote() << QStringLiteral("api_name: ") + api_name + QStringLiteral(", ")
            + QString::number(req_params.size());
}

// 4 and 5 share one request, as do 6 and 9, and 8 does nothing. 2 needs a list of maps and is
// served by the other overload; passed here with a single map it ends in the default branch and is
// only logged.
void goodsApi::callApi(int query_method, QMap<QString, QString> req_param)
{
    switch (query_method) {
    case 0:
        queryShopCategory();
        break;
    case 1:
        queryParallelWareType(req_param);
        break;
    case 3:
        queryMainProductList(req_param);
        break;
    case 4:
    case 5:
        querySupplyCateInfo(req_param);
        break;
    case 6:
    case 9:
        querySupplyBrand(req_param);
        break;
    case 7:
        querymainProductDetail(req_param);
        break;
    case 8:
        break;
    default:
        qDebug().noquote() << QStringLiteral("valid: ") + QString::number(query_method);
        break;
    }
}

void goodsApi::callApi(int query_method, QList<QMap<QString, QString>> req_params)
{
    if (query_method == 2)
        queryLastUpdateTime(req_params);
}

void goodsApi::callApi(QList<mainCommidityStr> values)
{
    QJsonArray queryInfo;
    QStringList codes;
    for (const mainCommidityStr &value : values) {
        codes << value.productCode;
        // The JSON names are not all the field names: supplierCmCode goes out as itemCode, price
        // as mainPrice, invQty as mainInv, saleStatus as saleSet and effectiveDate as saleDate.
        queryInfo.append(QJsonObject {
            {QStringLiteral("productCode"), value.productCode},
            {QStringLiteral("cmTitle"), value.cmTitle},
            {QStringLiteral("itemCode"), value.supplierCmCode},
            {QStringLiteral("mainPrice"), value.price},
            {QStringLiteral("mainInv"), value.invQty},
            {QStringLiteral("sellPoint"), value.sellPoint},
            {QStringLiteral("assortCode"), value.assortCode},
            {QStringLiteral("saleSet"), value.saleStatus},
            {QStringLiteral("saleDate"), value.effectiveDate},
            {QStringLiteral("freightTemplateId"), value.freightTemplateId},
        });
    }
    qDebug().noquote() << QStringLiteral("goodsApi::callApi: batch update of ")
            + QString::number(codes.size()) + QStringLiteral(" products");
    emit postData(url(QStringLiteral("/zorpweb/contract/mainProduct/batchUpdateMainProduct")),
                  compact(QJsonObject {{QStringLiteral("queryInfo"), queryInfo}}));
}

// ---- Requests ----

void goodsApi::queryShopCategory()
{
    qDebug().noquote() << QStringLiteral("goodsApi::queryShopCategory(): ");
    // Without a page the whole first page of the shop's categories.
    queryShopCategoryImpl({{QStringLiteral("pageNo"), QStringLiteral("1")},
                           {QStringLiteral("pageSize"), QStringLiteral("50")}});
}

void goodsApi::queryShopCategoryImpl(QMap<QString, QString> req_param)
{
    qDebug().noquote() << QStringLiteral("goodsApi::queryShopCategoryImpl: ")
            + req_param.value(QStringLiteral("pageNo")) + QLatin1Char('_')
            + req_param.value(QStringLiteral("pageSize"));
    const QString path = shopCategoryPath(req_param);
    // An empty map gives an empty path and so no request. Nobody is told, unlike with the requests
    // that end in refuseRequest.
    if (path.isEmpty())
        return;
    qDebug().noquote() << path;
    sendGet(path);
}

// Page and size count only when both are given; otherwise 1 and 50 stand. Page 3 with size 20
// gives the segment 3_20, while page 0 with an unreadable size gives 1_50. keepShopCategoryNames
// reads the page back out of this segment, so the two must be changed together.
QString goodsApi::shopCategoryPath(const ParamMap &req_param)
{
    if (req_param.isEmpty())
        return QString();
    int page = 1;
    int size = 50;
    if (req_param.contains(QStringLiteral("pageNo"))
        && req_param.contains(QStringLiteral("pageSize"))) {
        page = qMax(1, req_param.value(QStringLiteral("pageNo")).toInt());
        size = req_param.value(QStringLiteral("pageSize")).toInt();
        if (size < 1)
            size = 50;
    }
    return QStringLiteral("zorpweb/contract/commodity/queryShopCategory/%1_%2").arg(page).arg(size);
}

void goodsApi::queryParallelWareType(QMap<QString, QString> req_param)
{
    Q_UNUSED(req_param)
    sendGet(pathOf(OpParallelWareType, ParamMap()));
}

void goodsApi::queryChildProductList(QMap<QString, QString> req_param)
{
    // A code that cannot be a path segment is answered with a failed dataReady, so a listener
    // waiting for children is not left without word.
    const QString path = pathOf(OpChildProductList, req_param);
    if (path.isEmpty())
        refuseRequest(OpChildProductList);
    else
        sendGet(path);
}

void goodsApi::querymainProductDetail(QMap<QString, QString> req_param)
{
    const QString path = pathOf(OpMainProductDetail, req_param);
    if (path.isEmpty())
        refuseRequest(OpMainProductDetail);
    else
        sendGet(path);
}

void goodsApi::querySupplyCateInfo(QMap<QString, QString> req_param)
{
    sendSegmentGet(OpSupplyCateInfo,
                   QStringLiteral("zorpweb/contract/commodity/querySupplyCateInfo/"),
                   req_param.value(QStringLiteral("salesChannels")));
}

void goodsApi::querySupplyBrand(QMap<QString, QString> req_param)
{
    const QString path = pathOf(OpSupplyBrand, req_param);
    if (path.isEmpty())
        refuseRequest(OpSupplyBrand);
    else
        sendGet(path);
}

void goodsApi::queryRegionalFreight(QMap<QString, QString> req_param)
{
    // An empty id sends nothing and reports nothing, whereas an id that is no valid segment is
    // reported. The test has to come first, as pathOf gives an empty path in both cases.
    if (req_param.value(QStringLiteral("freighttemplateid")).isEmpty())
        return;
    const QString path = pathOf(OpRegionalFreight, req_param);
    if (path.isEmpty())
        refuseRequest(OpRegionalFreight);
    else
        sendGet(path);
}

void goodsApi::searchFreight(QMap<QString, QString> req_param)
{
    Q_UNUSED(req_param)
    sendGet(pathOf(OpSearchFreight, ParamMap()));
}

// The plain text of a check, in the form {key:value,key:value} with the keys in map order. It
// equals the decoded requestInfo of the URL that sensitivePath builds from the same map, so the
// two builders must be changed together.
QString goodsApi::sensitiveRequestInfo(const QMap<QString, QString> &req_param)
{
    QStringList pairs;
    for (auto it = req_param.constBegin(); it != req_param.constEnd(); ++it)
        pairs << it.key() + QLatin1Char(':') + it.value();
    return QLatin1Char('{') + pairs.join(QLatin1Char(',')) + QLatin1Char('}');
}

QString goodsApi::sensitivePath(const QMap<QString, QString> &req_param)
{
    // Each value is encoded on its own, so a "," or ":" in the text cannot change the form.
    QStringList pairs;
    for (auto it = req_param.constBegin(); it != req_param.constEnd(); ++it)
        pairs << encoded(it.key()) + QLatin1Char(':') + encoded(it.value());
    const QString info = QLatin1Char('{') + pairs.join(QLatin1Char(',')) + QLatin1Char('}');
    return QStringLiteral("zorpweb/contract/product/sensitive?requestInfo=") + info;
}

void goodsApi::querySensitive(QMap<QString, QString> req_param)
{
    sendGet(sensitivePath(req_param));
}

// Takes one code from each map, the value of its smallest key whatever that key is called, and
// joins them: A1 and B2 give A1,B2. A code with a comma would read as two, so it makes the path
// empty, as does a code that is no segment, and the whole request is refused.
QString goodsApi::lastUpdatePath(const ParamList &req_params)
{
    QStringList codes;
    for (const QMap<QString, QString> &map : req_params) {
        const QString code = map.isEmpty() ? QString() : map.first();
        if (!segmentAllowed(code) || code.contains(QLatin1Char(',')))
            return QString();
        codes << encoded(code);
    }
    return QStringLiteral("zorpweb/contract/commodity/queryLastUpdateTime/")
        + codes.join(QLatin1Char(','));
}

void goodsApi::queryLastUpdateTime(QList<QMap<QString, QString>> req_params)
{
    const QString path = lastUpdatePath(req_params);
    if (path.isEmpty())
        refuseRequest(OpLastUpdateTime);
    else
        sendGet(path);
}

void goodsApi::queryMainProductPageSize()
{
    sendGet(QStringLiteral("zorpweb/contract/pc/dict/querydict.action?firstCode=%1&secondCode=%2")
                .arg(QStringLiteral("PC_PARAM"), QStringLiteral("PAGE_SIZE")));
}

void goodsApi::batchUpdateMainProduct(QList<QMap<QString, QString>> req_params)
{
    emit postData(url(QLatin1String(kBatchUpdatePath)),
                  compact(QJsonObject {{QStringLiteral("queryInfo"), arrayOf(req_params)}}));
}

void goodsApi::batchUpdateMainProduct(QList<QMap<QString, QVariant>> req_params)
{
    emit postData(url(QLatin1String(kBatchUpdatePath)),
                  compact(QJsonObject {{QStringLiteral("queryInfo"), arrayOf(req_params)}}));
}

void goodsApi::batchUpdateMainProduct(QList<QMap<QString, QString>> req_params, QStringList keys)
{
    QJsonArray queryInfo;
    QStringList codes;
    for (const QMap<QString, QString> &params : req_params) {
        codes << params.value(QStringLiteral("productCode"));
        QJsonObject element;
        // A key is sent when the caller names it and the map has it; a missing one is left out
        // instead of sent empty. The product code gets no special treatment: it goes out only if
        // keys contains productCode.
        for (const QString &key : keys) {
            if (params.contains(key))
                element.insert(key, params.value(key));
        }
        queryInfo.append(element);
    }
    qDebug().noquote() << QStringLiteral("goodsApi::batchUpdateMainProduct: ")
            + QString::number(codes.size()) + QStringLiteral(" products, keys ")
            + keys.join(QLatin1Char(','));
    emit postData(url(QStringLiteral("/zorpweb/contract/mainProduct/batchUpdateMainProduct")),
                  compact(QJsonObject {{QStringLiteral("queryInfo"), queryInfo}}));
}

void goodsApi::batchModifyChildCm(QList<QMap<QString, QString>> req_params)
{
    emit postData(url(QLatin1String(kBatchModifyPath)),
                  compact(QJsonObject {{QStringLiteral("inList"), arrayOf(req_params)}}));
}

void goodsApi::batchModifyChildCm(QList<QMap<QString, QVariant>> req_params)
{
    emit postData(url(QLatin1String(kBatchModifyPath)),
                  compact(QJsonObject {{QStringLiteral("inList"), arrayOf(req_params)}}));
}

// ---- The product list ----

void goodsApi::queryMainProductList(QMap<QString, QString> req_param)
{
    qDebug().noquote() << QStringLiteral("goodsApi::queryMainProductList: ")
            + QStringLiteral("updateType ") + req_param.value(QStringLiteral("updateType"));
    // The map is copied into the lambda, because the start may be queued to this object's thread
    // or kept until a record has been answered.
    claimDownload([this, req_param] { startListRequest(req_param); });
}

void goodsApi::queryMainProductList(const QList<QMap<QString, QString>> &req_params)
{
    // startSelectedRows takes the first entry, so an empty list must not get that far. Leaving
    // before the claim also keeps the slot free.
    if (req_params.isEmpty())
        return;
    claimDownload([this, req_params] { startSelectedRows(req_params); });
}

// Runs start once the slot is taken for it. exchange returns the former value, so of two threads
// asking together just one sees false and owns the slot. It is cleared by
// mainProductListFinishedProc, closeSelectedRows, listRequestRefused and freeRecordSlot. A new way
// to end a run has to clear it as well, or later downloads find it taken.
void goodsApi::claimDownload(const std::function<void()> &start)
{
    // One download at a time; the test and the claim are one step, whatever the thread.
    if (isDownloading.exchange(true)) {
        // Taken by a download or by a product record; which one is told on this thread.
        QMetaObject::invokeMethod(
            this, [this, start] { startWhenFree(start); }, Qt::QueuedConnection);
        return;
    }
    // The slot is already held at this point, so no other download can slip in while the start
    // waits for this object's event loop.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, start, Qt::QueuedConnection);
        return;
    }
    start();
}

// Runs on this object's thread and has three outcomes: the slot came free and the start runs, a
// download holds it and the ask is dropped, or a record holds it and the ask waits in
// m_afterRecord for freeRecordSlot.
void goodsApi::startWhenFree(const std::function<void()> &start)
{
    // The record may have been answered since the slot was found taken.
    if (!isDownloading.exchange(true)) {
        start();
        return;
    }
    if (!m_recordHolds.load()) {
        qDebug().noquote() << QStringLiteral("goodsApi: a download runs, none more started");
        return;
    }
    // A product record is out for one request: the download follows its answer. The latest
    // ask is the one that runs.
    m_afterRecord = start;
}

// Opens a batch of single products. m_selectedDone gathers the finished codes, selectedRowCount
// keeps the number asked for, and m_selectedExpected takes its place once a product has failed.
void goodsApi::beginSelectedRows(const QList<QMap<QString, QString>> &req_params)
{
    selectedRowRequests = req_params;
    selectedRowCount = req_params.size();
    m_selectedDone.clear();
    m_selectedFailed = false;
    m_selectedExpected = 0;
}

void goodsApi::startSelectedRows(QList<QMap<QString, QString>> req_params)
{
    // Must come before startListRequest, which takes an empty selectedRowRequests for a single
    // product and would open a batch of one. Only the first product is requested from here; the
    // downloader is given the whole list.
    beginSelectedRows(req_params);
    QMap<QString, QString> first = req_params.first();
    first.insert(QStringLiteral("updateType"), QStringLiteral("2"));
    startListRequest(first);
}

// Starts a download when record is 0, else the request of one product record. The caller must
// already hold the slot. A download is announced to the writer if it is paged and goes out by
// signal; a record goes out keyed and sets up neither the downloader nor a run.
void goodsApi::startListRequest(QMap<QString, QString> req_param, int record)
{
    qDebug().noquote() << QStringLiteral("goodsApi::queryMainProductList: ")
            + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"))
            + QStringLiteral(", record ") + QString::number(record);
    // A new request lifts an earlier pause.
    loaddownFlag = true;
    int pageNo = 1;
    int pageSize = mainPageSize.load();
    // Read now, because setUpdateInfo may rewrite updateType: an update asked for while a full
    // download is unfinished comes back as type 0.
    const bool changesAsked = req_param.value(QStringLiteral("updateType")).toInt() == 1;
    // A product record is a request of its own for its requester; everything else is a
    // download, whatever else is under way.
    const bool batch = record != 0;
    if (setUpdateInfo(req_param, pageNo, pageSize, batch) != 0) {
        listRequestRefused();
        if (batch) {
            freeRecordSlot();
            emit recordAnswered(record, 1, QJsonObject());
        }
        return;
    }
    // The type as setUpdateInfo left it, which can differ from the one asked for.
    // mainProductListFinishedProc tells paged runs and single products apart by it.
    const int type = req_param.value(QStringLiteral("updateType")).toInt();
    curUpdateType = type;

    QString request;
    if (type == 2) {
        const QString code = req_param.value(QStringLiteral("productCode"));
        request = url(QLatin1String(kListPath)) + QStringLiteral("productCode=") + encoded(code);
        if (!batch) {
            // A single product is a batch of one; the list form has set its batch already.
            if (selectedRowRequests.isEmpty())
                beginSelectedRows({req_param});
            mainListDownloader->setSingleDownloadInfo(selectedRowRequests, url(QString()));
        }
    } else {
        const int page = req_param.value(QStringLiteral("pageNo")).toInt();
        const int size = req_param.value(QStringLiteral("pageSize")).toInt();
        // The sale status goes out empty, and so does the start time of a full download. The times
        // hold a space and colons and need encoding: 10:00:00 becomes 10%3A00%3A00.
        request = url(QLatin1String(kListPath))
            + QStringLiteral("pageNo=%1&pageSize=%2&saleStatus=%3&startTime=%4&endTime=%5")
                  .arg(QString::number(page),
                       QString::number(size),
                       QString(),
                       encoded(req_param.value(QStringLiteral("startTime"))),
                       encoded(req_param.value(QStringLiteral("endTime"))));
        if (!batch) {
            mainListDownloader->setRunUpdateType(type);
            mainListDownloader->setBasicDownloadInfo(page, size, request);
            // trigerMutex orders this hand-over against setUpdateTrigerType, which may be called
            // from another thread.
            QMutexLocker locker(&trigerMutex);
            mainListDownloader->setUpdateTrigerType(updateTrigerType);
        }
    }
    if (batch) {
        // From here on mainProductListProc ignores list replies that come in through route, until
        // finishRecord sets this back to 0.
        m_batchOpen = record;
        // Answered when the request ends: the request layer ends one that hears too little.
        sendRecordRequest(request, m_batchOpen);
        return;
    }
    if (type != 2) {
        // The writer begins a run; single-product answers need none.
        m_pagedRunOpen = true;
        m_stopReason = 0;
        // An update was asked for but a full download has to be finished first, so the update is
        // still owed. mainProductListFinishedProc starts it when the full run is complete.
        m_changesAfterFullRun = changesAsked && type == 0;
        // Emitted before the first request goes out, so the writer hears of the run before its
        // first page can arrive.
        emit stopLoaddown(OpDownload, true);
    }
    emit sendData(request);
    emit operationRunFlag(OpMainProductList, timeText(QDateTime::currentDateTime()), 0, -1);
}

// Ends a request that setUpdateInfo turned down, before anything was sent. The slot and a waiting
// batch are cleared, and fullDownloadRequired tells listeners that the update has no finished run
// to build on.
void goodsApi::listRequestRefused()
{
    qDebug().noquote() << QStringLiteral("goodsApi: an update without a start time; "
                                         "a full download is needed");
    selectedRowRequests.clear();
    isDownloading = false;
    firstDownloadFlag = false;
    emit fullDownloadRequired();
}

// Tries setUpdateInfo on a throw-away map to learn what a request would become, without sending
// it. True means page 1 of a full download. A full run cut off at page 4 goes on there, with the
// page size unchanged, and gives false.
bool goodsApi::requestEmptiesTables(const QString &updateType)
{
    QMap<QString, QString> params {{QStringLiteral("updateType"), updateType}};
    int pageNo = 1;
    int pageSize = mainPageSize.load();
    if (setUpdateInfo(params, pageNo, pageSize) != 0)
        return false;
    return params.value(QStringLiteral("pageNo")) == QLatin1String("1")
        && params.value(QStringLiteral("updateType")).toInt() == 0;
}

// Turns the update type asked for into a window, a page and a size and writes them into params;
// the type itself may change too. Returns 0 when the request can go out and -1 when an update has
// no finished run to start from. Type 2 names a product and needs no window.
int goodsApi::setUpdateInfo(QMap<QString, QString> &params, int &pageNo, int &pageSize, bool record)
{
    const QString type = params[QStringLiteral("updateType")];
    const int typeNumber = type.toInt();
    if (typeNumber == 2)
        return 0;
    // No type at all counts as a full download. operator[] above has by then added an empty
    // updateType to the map, which later toInt calls read as 0.
    const bool full = type.isEmpty() || typeNumber == 0;
    const QDateTime now = QDateTime::currentDateTime();

    QVector<QStringList> rows;
    CommidityDataStore::getInstance()->getTargetInfo(3, rows, queryConditionStr());

    // Where an update window begins: the end of a finished run, 50 minutes earlier for a
    // download; empty when that time is missing or unreadable, or later than now (a run
    // dated by a clock that was ahead is no finished run).
    const auto windowStart = [record, &now](const QString &endTime) {
        QDateTime end = QDateTime::fromString(endTime, QLatin1String(kTimeFormat));
        if (!end.isValid() || end > now)
            return QString();
        // A download's window overlaps the last run by 3000 seconds: a run that ended at 12:00:00
        // gives a start of 11:10:00, so changes made around its end are asked for again rather
        // than missed. A record starts exactly at that end.
        if (!record)
            end = end.addSecs(-3000);
        return timeText(end);
    };
    // The start of an update from the last finished run, when the newest row cannot give one.
    const auto lastFinishedStart = [&rows, &windowStart]() {
        // A finished run without a usable end time is passed over for an older one. The window
        // then gets longer, which costs more pages but leaves no gap.
        for (const QStringList &row : qAsConst(rows)) {
            if (row.value(0).toInt() == 1) {
                const QString start = windowStart(row.value(6));
                if (!start.isEmpty())
                    return start;
            }
        }
        return QString();
    };

    // The request's window and its first page.
    const auto setWindow
        = [&params, pageSize](const QString &start, const QString &end, const QString &page) {
              params[QStringLiteral("startTime")] = start;
              params[QStringLiteral("endTime")] = end;
              params[QStringLiteral("pageNo")] = page;
              params[QStringLiteral("pageSize")] = QString::number(pageSize);
          };

    if (rows.isEmpty()) {
        if (!full)
            return -1; // an update, and nothing was ever downloaded
        params[QStringLiteral("updateType")] = QStringLiteral("0");
        // An end time given by the caller stands; otherwise the window closes one second before
        // now.
        if (params.value(QStringLiteral("endTime")).isEmpty())
            params[QStringLiteral("endTime")] = timeText(now.addSecs(-1));
        params[QStringLiteral("pageNo")] = QString::number(pageNo);
        params[QStringLiteral("pageSize")] = QString::number(pageSize);
        return 0;
    }

    // A cut-off run goes on in its own window from the page it stopped at.
    const auto resume = [&params, pageNo, pageSize, &now](
                            const QStringList &run, const QString &type, const QString &start) {
        const QString runPageNo = run.value(2);
        const QString runPageSize = run.value(3);
        const QString runEnd = run.value(6);
        params[QStringLiteral("updateType")] = type;
        params[QStringLiteral("startTime")] = start;
        // The old end is kept, since page numbers point to the same products only within the same
        // window. A run stored without an end gets one just before now.
        params[QStringLiteral("endTime")] = runEnd.isEmpty() ? timeText(now.addSecs(-1)) : runEnd;
        // The stored page can be taken as it is only while the page size is the one it was counted
        // with.
        if (QString::number(pageSize) == runPageSize) {
            params[QStringLiteral("pageNo")]
                = runPageNo.isEmpty() ? QString::number(pageNo) : runPageNo;
        } else {
            qDebug().noquote() << QStringLiteral("last failed");
            const int n = pageSize > 0 ? (runPageNo.toInt() * runPageSize.toInt()) / pageSize : 0;
            params[QStringLiteral("pageNo")] = n ? QString::number(n) : QString::number(pageNo);
        }
        params[QStringLiteral("pageSize")] = QString::number(pageSize);
    };

    // A full download that was cut off is finished before anything else is asked for: only it
    // brings the products still missing, and the runs recorded after it do not close it. The
    // update asked for follows it (startListRequest). A record stores nothing and asks as
    // before.
    if (!record && (full || typeNumber == 1)) {
        const QStringList open = CommidityDataStore::getInstance()->unfinishedFullRun();
        if (!open.isEmpty()) {
            // Type 0 goes with an empty start: here and in getFirstData a run without a start time
            // is read as a full download.
            resume(open, QStringLiteral("0"), QString());
            return 0;
        }
    }

    const QStringList &row = rows.first();
    // Empty for a full download. When the newest run is an interrupted update, even a request for
    // a full download continues that update below.
    const QString rowStart = row.value(5);

    // After a finished run a full download starts over at page 1, with no start time and an end
    // one second before now. An update runs from the last finished run to one second after now.
    if (row.value(0).toInt() == 1) {
        if (full) {
            setWindow(QString(), timeText(now.addSecs(-1)), QStringLiteral("1"));
        } else if (typeNumber == 1) {
            // Usually this very row serves, but its end time may be unreadable or lie ahead of the
            // clock. Then an older finished run is used, and with none the update is refused.
            const QString start = lastFinishedStart();
            if (start.isEmpty())
                return -1;
            setWindow(start, timeText(now.addSecs(1)), QString::number(pageNo));
        }
        return 0;
    }

    // The newest run was interrupted: its window goes on where it stopped.
    if (typeNumber == 1 && rowStart.isEmpty()) {
        // Only a record comes here with a full download cut off: it stores nothing, so it
        // asks since the last finished run.
        const QString start = lastFinishedStart();
        if (start.isEmpty())
            return -1;
        setWindow(start, timeText(now.addSecs(1)), QString::number(pageNo));
        return 0;
    }
    // What runs is the interrupted update, and it is reported as one.
    if (typeNumber == 1 || !rowStart.isEmpty())
        resume(row, QStringLiteral("1"), rowStart);
    else
        resume(row, QStringLiteral("0"), QString());
    return 0;
}

// ---- Modes and flags ----

void goodsApi::setUpdateTrigerType(int triger_type)
{
    QMutexLocker locker(&trigerMutex);
    updateTrigerType = triger_type;
    // Only 0 is passed to the downloader at once. Another value is kept and handed over by
    // startListRequest when the next paged run begins, so a running download is not switched to it
    // midway.
    if (triger_type == 0) {
        QMetaObject::invokeMethod(
            mainListDownloader,
            [downloader = mainListDownloader] { downloader->setUpdateTrigerType(0); },
            Qt::AutoConnection);
    }
}

// With a paged run open a pause takes the longer way: pauseCheck on the downloader, its
// downloadEnded signal, then onDownloaderEnded, which tells the writer with the code kept in
// m_pauseOpCode. Without an open run the writer is told at once.
void goodsApi::setLoaddownFlag(int op_code, bool flag)
{
    loaddownFlag = flag;
    // While pages are in flight the downloader tells the writer itself, after the last one.
    const bool deferred = !flag && m_pagedRunOpen.load();
    m_pauseOpCode = op_code;
    // Going on needs no word to the writer: the next download's start tells it.
    if (!flag && !deferred)
        emit stopLoaddown(op_code, flag);
    if (!flag) {
        // The downloader ends its run on its own thread once the pages in flight are in.
        QMetaObject::invokeMethod(
            mainListDownloader, &DownloadMainProductList::pauseCheck, Qt::QueuedConnection);
    }
}

QString goodsApi::getCmmdtyTypeName(int op_code)
{
    return codeNameTrans->getCmmdtyTypeName(op_code);
}

QString goodsApi::getSaleStatusName(int op_code)
{
    return codeNameTrans->getSaleStatusName(op_code);
}

QString goodsApi::getOpStatusName(int op_code)
{
    return codeNameTrans->getOpStatusName(op_code);
}

// Translates a comma-separated list of codes: with A named Shoes and B named Hats, "A,B" gives
// Shoes/Hats. The lock is needed because a keyed answer may refill the table on its requester's
// thread.
QString goodsApi::getShopCategoryName(QString shop_category_code)
{
    if (shop_category_code.isEmpty())
        return QString();
    QMutexLocker locker(&namesMutex);
    QString result;
    const QStringList codes = shop_category_code.split(QLatin1Char(','));
    for (const QString &code : codes) {
        const QString name = shopCategoryNames.value(code);
        if (result.isEmpty())
            result = name;
        else
            result += QLatin1Char('/') + name;
    }
    return result;
}

void goodsApi::setShopCategoryNames(const QMap<QString, QString> &names)
{
    QMutexLocker locker(&namesMutex);
    shopCategoryNames = names;
}

// ---- End of a download ----

void goodsApi::onDownloaderEnded(QJsonObject run, int finish_status)
{
    if (run.value(QStringLiteral("updateType")).toString() == QLatin1String("2")) {
        // A product failed: the batch closes with what came in.
        const int done = run.value(QStringLiteral("done")).toInt();
        // The end reports of finished products are held back for a second, so some may still be on
        // their way. With done at 3 and two codes in, finishedLater closes the batch on the third;
        // with three in, it is closed here.
        m_selectedExpected = done;
        m_selectedFailed = true;
        if (m_selectedDone.size() >= done)
            closeSelectedRows(QStringList(), timeText(QDateTime::currentDateTime()), 0);
        return;
    }
    // A pause reaches the writer once the pages in flight are in, so it stores them all.
    if (run.value(QStringLiteral("paused")).toBool())
        emit stopLoaddown(m_pauseOpCode, false);
    Q_UNUSED(finish_status)
}

// Takes the report that a run has ended; stop_status 1 means it is complete. For a paged run the
// slot is freed and listeners are told at once. For single products a report only counts towards
// the batch, which finishedLater closes.
void goodsApi::mainProductListFinishedProc(QStringList prd_ids,
                                           QString finish_time,
                                           int stop_status)
{
    qDebug().noquote() << QStringLiteral("goodsApi::mainProductListFinishedProc: ")
            + QString::number(prd_ids.size()) + QStringLiteral(" codes, ") + finish_time;
    // The type of the run that finished, not of whatever runs a second later.
    const int type = curUpdateType.load();
    if (type != 2) {
        // A paged run is closed by its first end report. A repeated one finds the flag down and is
        // dropped before it can announce the end twice.
        if (!m_pagedRunOpen) {
            qDebug().noquote() << QStringLiteral("goodsApi: end of no open run");
            return;
        }
        m_pagedRunOpen = false;
        // The store has ended the run (a batch it could not write): nothing more is asked for.
        if (mainListDownloader->isRunning())
            mainListDownloader->abortRun();
        // Freed before the follow-up update below, whose claim would otherwise find the slot
        // taken.
        isDownloading = false;
        firstDownloadFlag = false;
        // A complete run reports no reason, even if one was noted on the way.
        const int reason = stop_status == 1 ? 0 : m_stopReason;
        m_stopReason = 0;
        // Read and cleared before the follow-up starts, because startListRequest sets the flag
        // anew. A run that stopped early does not bring on the update.
        const bool changesNext = m_changesAfterFullRun && stop_status == 1;
        m_changesAfterFullRun = false;
        emit operationRunFlag(OpMainProductList, finish_time, 1, stop_status);
        if (reason != 0)
            emit downloadStopped(reason);
        // Every product is there now; the changes asked for come at once, so the download
        // never looks idle in between.
        if (changesNext) {
            qDebug().noquote() << QStringLiteral("goodsApi: the full download is complete, "
                                                 "the update asked for follows");
            queryMainProductList({{QStringLiteral("updateType"), QStringLiteral("1")}});
        }
    }
    ++finishesPending;
    QTimer::singleShot(1000, this, [this, prd_ids, finish_time, stop_status, type] {
        finishedLater(prd_ids, finish_time, stop_status, type);
        --finishesPending;
    });
}

void goodsApi::finishedLater(const QStringList &prd_ids,
                             const QString &finish_time,
                             int stop_status,
                             int update_type)
{
    emit subDataReady(OpMainProductList);
    if (update_type != 2) {
        emit mainProductListFinshed(prd_ids, finish_time, stop_status, update_type);
        return;
    }
    // A batch closed in the meantime has no requests left. A report that comes in after that must
    // not announce its end again.
    if (selectedRowRequests.isEmpty()) {
        qDebug().noquote() << QStringLiteral("goodsApi: end of no open batch");
        return;
    }
    const int expected = m_selectedFailed ? m_selectedExpected : selectedRowCount;
    // With 3 products and one code per report, the first two reports find 0 and 1 codes instead of
    // 2 and are only collected; the third finds 2 and closes the batch. While loaddownFlag is
    // down, the next report closes it whatever the count.
    if (m_selectedDone.size() != expected - 1 && loaddownFlag.load()) {
        m_selectedDone += prd_ids;
        return;
    }
    m_selectedDone += prd_ids;
    closeSelectedRows(QStringList(), finish_time, m_selectedFailed ? 0 : stop_status);
}

// Ends a batch of single products: frees the slot, announces the codes and resets the counters.
// The codes are copied to done because m_selectedDone is cleared before the updater gets them, and
// duplicates are removed so that a product is listed once.
void goodsApi::closeSelectedRows(const QStringList &prd_ids, const QString &finish_time, int status)
{
    m_selectedDone += prd_ids;
    m_selectedDone.removeDuplicates();
    const QStringList done = m_selectedDone;
    qDebug().noquote() << QStringLiteral("single update finish");
    isDownloading = false;
    firstDownloadFlag = false;
    emit mainProductListFinshed(done, finish_time, status, 2);
    emit operationRunFlag(OpMainProductList, finish_time, 1, status);
    m_selectedDone.clear();
    selectedRowRequests.clear();
    m_selectedFailed = false;
    m_selectedExpected = 0;
    // Every product of the batch: their rows and their children are refreshed together.
    if (!done.isEmpty())
        childInfoUpdater->setNewProdcutIds(done);
}

// ---- Replies ----

void goodsApi::commodityProc(QUrl cur_url, QString data)
{
    route(cur_url, data);
}

void goodsApi::netErrWithUrl(QUrl cur_url, QString err_hint, NetFailure::Kind failure)
{
    // Some paths carry what buyers typed (an address save's).
    qDebug().noquote() << QStringLiteral("goodsApi::netErrWithUrl: ") + LogMask::maskUrl(cur_url);
    // Every goods request hears its failure; the error text is no JSON, so each handler takes
    // its failure branch.
    route(cur_url, err_hint, failure);
}

// Picks the handler by path and leaves URLs without the contract prefix alone. The kind of failure
// is passed on only for the product list, where the downloader treats a timeout as a case of its
// own.
void goodsApi::route(QUrl &cur_url, QString &data, NetFailure::Kind failure)
{
    const QString path = cur_url.path(QUrl::FullyDecoded);
    const QLatin1String contract("/zorpweb/contract/");
    const int at = path.indexOf(contract);
    if (at < 0)
        return;
    // The operation is the leading segments after the contract prefix; product codes and ids
    // that follow them never choose the handler.
    const QString operation = path.mid(at + contract.size());
    // A name matches whole segments: mainProduct/get fits mainProduct/get/123 but not
    // mainProduct/getOther. Names that begin alike therefore cannot catch each other's replies,
    // whatever the order of the tests below.
    const auto is = [&operation](const char *name) {
        const QLatin1String route(name);
        return operation.startsWith(route)
            && (operation.size() == route.size() || operation.at(route.size()) == u'/');
    };
    if (is("commodity/queryShopCategory"))
        shopCategoryProc(cur_url, data);
    else if (is("commodity/getParallelWareType"))
        parallelWareTypeProc(cur_url, data);
    else if (is("mainProduct/queryMainProductList"))
        mainProductListProc(cur_url, data, failure);
    else if (is("childProduct/queryChildProductList"))
        childProductListProc(cur_url, data);
    else if (is("commodity/querySupplyCateInfo"))
        supplyCateInfoProc(cur_url, data);
    else if (is("commodity/querySupplyBrand"))
        supplyBrandProc(cur_url, data);
    else if (is("mainProduct/get"))
        mainProductDetailProc(cur_url, data);
    else if (is("mainProduct/batchUpdateMainProduct"))
        batchUpdateMainProductProc(cur_url, data);
    else if (is("childProduct/batchModifyChildCm"))
        batchModifyChildCmProc(cur_url, data);
    else if (is("commodity/queryLastUpdateTime"))
        lastUpdateTimeProc(cur_url, data);
    else if (is("commodity/searchFreight"))
        searchFreightProc(cur_url, data);
    else if (is("commodity/queryRegionalFreight"))
        regionalFreightProc(cur_url, data);
    else if (is("pc/dict/querydict.action"))
        mainProductPageSizeProc(cur_url, data);
    else if (is("product/sensitive"))
        cmsensitiveProc(cur_url, data);
}

// One Y under either flag is enough. The first member is 0 for success and 1 for failure, the
// reverse of a bool.
std::pair<int, QJsonObject> goodsApi::commonAnswer(const QString &data)
{
    const QJsonObject obj = parsed(data);
    const bool succeeded = flagIsY(obj, "returnFlag") || flagIsY(obj, "ret");
    return {succeeded ? 0 : 1, obj};
}

// Reports an answer under op and returns true when it failed, not when it succeeded. A failed
// answer also goes to addNewData with its URL and raw text.
bool goodsApi::commonProc(QUrl &cur_url, QString &data, int op, int param)
{
    const std::pair<int, QJsonObject> answer = commonAnswer(data);
    emit dataReady(op, answer.first, answer.second, param);
    if (answer.first == 0)
        return false;
    emit addNewData(cur_url.toString(), data);
    return true;
}

void goodsApi::shopCategoryProc(QUrl &cur_url, QString &data)
{
    qDebug().noquote() << QStringLiteral("goodsApi::shopCategoryProc: ")
            + QString::number(data.size()) + QStringLiteral(" bytes");
    const QJsonObject obj = parsed(data);
    if (!flagIsY(obj, "ret")) {
        emit dataReady(OpShopCategory, 1, obj, -1);
        emit addNewData(cur_url.toString(), data);
        return;
    }
    const int page = keepShopCategoryNames(cur_url, obj);
    // Listeners get -1 for the first page and the page number for later ones: 1_50 gives -1, 3_50
    // gives 3.
    emit dataReady(OpShopCategory, 0, obj, page == 1 ? -1 : page);
}

// Fills the table of category names from one page and returns the page read from the URL. In
// .../queryShopCategory/3_20 the text between the last slash and the last underscore is 3; without
// such an underscore the page is 0.
int goodsApi::keepShopCategoryNames(const QUrl &cur_url, const QJsonObject &obj)
{
    const QString path = cur_url.path(QUrl::FullyDecoded);
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const int underscore = path.lastIndexOf(QLatin1Char('_'));
    const int page = underscore > slash ? path.mid(slash + 1, underscore - slash - 1).toInt() : 0;

    // The names behind the codes of the products' shop categories.
    QMutexLocker locker(&namesMutex);
    // A first page, or one whose number cannot be read, starts the table over; later pages add to
    // it. First and second level codes share the table, so getShopCategoryName needs no level.
    if (page <= 1)
        shopCategoryNames.clear();
    const QJsonArray list = obj.value(QStringLiteral("list")).toArray();
    for (const QJsonValue &value : list) {
        const QJsonObject first = value.toObject();
        shopCategoryNames.insert(
            GoodsJson::textOf(first.value(QStringLiteral("firstCategoryCode"))),
            first.value(QStringLiteral("firstCategoryName")).toString());
        const QJsonArray seconds = first.value(QStringLiteral("secondCategory")).toArray();
        for (const QJsonValue &second : seconds) {
            const QJsonObject entry = second.toObject();
            shopCategoryNames.insert(
                GoodsJson::textOf(entry.value(QStringLiteral("secondCategoryCode"))),
                entry.value(QStringLiteral("secondCategoryName")).toString());
        }
    }
    return page;
}

void goodsApi::parallelWareTypeProc(QUrl &cur_url, QString &data)
{
    // Reported with the number its call uses.
    if (commonProc(cur_url, data, OpParallelWareType, -1))
        return;
    curParallelWareType
        = parsed(data).value(QStringLiteral("parallelWareType")).toVariant().toInt();
}

void goodsApi::mainProductListProc(QUrl &cur_url, QString &data, NetFailure::Kind failure)
{
    if (m_batchOpen != 0) {
        // A record is keyed and answered through recordReply; what comes here while it is out
        // is its failure, which every listener hears (no download runs meanwhile).
        qDebug().noquote() << QStringLiteral("goodsApi: unkeyed list reply while a record is out");
        return;
    }
    // Failures come here too, with the error text as data, so the downloader also hears of a page
    // that got no answer.
    mainListDownloader->mainProductInfo(cur_url, data, failure == NetFailure::TimedOut);
    const int total = parsed(data).value(QStringLiteral("totalRecords")).toVariant().toInt();
    totalRecordCount = total;
    // Strictly above: exactly RecordLimit records raise no signal.
    if (total > DownloadMainProductList::RecordLimit)
        emit dataOverLimit(DownloadMainProductList::RecordLimit);
}

std::pair<int, QJsonObject> goodsApi::childAnswer(const QUrl &cur_url, const QString &data)
{
    const QJsonObject obj = parsed(data);
    const bool succeeded = flagIsY(obj, "returnFlag") || flagIsY(obj, "ret");
    // The children belong to the product that was asked for, or to none.
    const QString asked = lastSegment(cur_url);
    // A list for product 101 that answers a request for 100 counts as failed even with its flag at
    // Y, so those children never reach the updater.
    const bool ours = GoodsJson::textOf(obj.value(QStringLiteral("productCode"))) == asked;
    if (succeeded && !ours)
        qDebug().noquote() << QStringLiteral("goodsApi: child list of another product for ")
                + asked;
    return {succeeded && ours ? 0 : 1, obj};
}

void goodsApi::childProductListProc(QUrl &cur_url, QString &data)
{
    std::pair<int, QJsonObject> answer = childAnswer(cur_url, data);
    emit dataReady(OpChildProductList, answer.first, answer.second, -1);
    if (answer.first != 0) {
        emit addNewData(cur_url.toString(), data);
        return;
    }
    childInfoUpdater->updateChildInfo(answer.second);
}

void goodsApi::supplyCateInfoProc(QUrl &cur_url, QString &data)
{
    const QString path = cur_url.path(QUrl::FullyDecoded);
    // Takes the last character of the path, which holds while channels are single digits;
    // getBasicData and the chain below use 1 and 2.
    const QString channel = path.right(1);
    const int channelNumber = channel.toInt();
    QJsonObject obj = parsed(data);
    obj.insert(QStringLiteral("salesChannels"), channel);
    if (!flagIsY(obj, "ret")) {
        emit dataReady(OpSupplyCateInfo, 1, obj, channelNumber);
        emit addNewData(cur_url.toString(), data);
        qDebug().noquote() << QStringLiteral("cate info proc: ") + QStringLiteral(", ")
                + QStringLiteral("channel ") + channel;
        return;
    }
    emit dataReady(OpSupplyCateInfo, 0, obj, channelNumber);
    // The channels are loaded one after the other: the answer for 1 brings on the request for 2,
    // and the answer for 2 ends the chain. If 1 fails, 2 is not asked for from here.
    if (channelNumber == 1)
        querySupplyCateInfo({{QStringLiteral("salesChannels"), QStringLiteral("2")}});
}

void goodsApi::mainProductPageSizeProc(QUrl &cur_url, QString &data)
{
    const QJsonObject obj = parsed(data);
    // After a failure the page size held so far stays in use.
    if (!flagIsY(obj, "returnFlag")) {
        emit addNewData(cur_url.toString(), data);
        return;
    }
    // toVariant reads the size from a JSON number as well as from a string such as "50".
    const int size = obj.value(QStringLiteral("result")).toVariant().toInt();
    // A size of 0 or below would page nothing.
    mainPageSize = size > 0 ? size : 10;
}

std::pair<int, QJsonObject> goodsApi::sensitiveAnswer(const QUrl &cur_url, const QString &data)
{
    // Every answer names the check it answers, so a late answer is not taken for a newer one.
    const QString asked
        = QUrlQuery(cur_url).queryItemValue(QStringLiteral("requestInfo"), QUrl::FullyDecoded);
    QJsonObject obj = parsed(data);
    const QJsonArray info = obj.value(QStringLiteral("requestInfo")).toArray();
    // A flag of Y without an entry in requestInfo is a failure too, as there is no result to hand
    // on. Otherwise the first entry is the answer and further ones are not looked at.
    if (!flagIsY(obj, "returnFlag") || info.isEmpty()) {
        obj.insert(sensitiveRequestKey, asked);
        return {1, obj};
    }
    QJsonObject answer = info.first().toObject();
    answer.insert(sensitiveRequestKey, asked);
    return {0, answer};
}

// A failed check is reported to listeners but, unlike in commonProc, not passed to addNewData.
// keyedAnswer does the same.
void goodsApi::cmsensitiveProc(const QUrl &cur_url, const QString &data)
{
    const std::pair<int, QJsonObject> answer = sensitiveAnswer(cur_url, data);
    emit dataReady(OpSensitive, answer.first, answer.second, -1);
}

// Here and in the handlers below the result is commonProc's, so true means the answer failed.
bool goodsApi::supplyBrandProc(QUrl &cur_url, QString &data)
{
    return commonProc(cur_url, data, OpSupplyBrand, -1);
}

bool goodsApi::mainProductDetailProc(QUrl &cur_url, QString &data)
{
    return commonProc(cur_url, data, OpMainProductDetail, -1);
}

bool goodsApi::batchUpdateMainProductProc(QUrl &cur_url, QString &data)
{
    // Serves the batchUpdateMainProduct overloads as well as callApi with a product list, since
    // route goes by the path alone.
    return commonProc(cur_url, data, OpBatchUpdateMainProduct, -1);
}

bool goodsApi::batchModifyChildCmProc(QUrl &cur_url, QString &data)
{
    return commonProc(cur_url, data, OpBatchModifyChildCm, -1);
}

bool goodsApi::lastUpdateTimeProc(QUrl &cur_url, QString &data)
{
    return commonProc(cur_url, data, OpLastUpdateTime, -1);
}

bool goodsApi::searchFreightProc(QUrl &cur_url, QString &data)
{
    return commonProc(cur_url, data, OpSearchFreight, -1);
}

bool goodsApi::regionalFreightProc(QUrl &cur_url, QString &data)
{
    // An id refused by queryRegionalFreight never gets this far; its failure is emitted by
    // refuseRequest under the same operation number.
    return commonProc(cur_url, data, OpRegionalFreight, -1);
}
