/*
 * Writes downloaded product pages, category lists and locally edited products into the SQLite
 * file, through one connection that is opened on demand. Replies enter through dataReady() or
 * dataReadyDp(); product pages gather in pendingProducts and go to the file in batches, each batch
 * in one transaction together with its progress record. m_run tells whether a download is under
 * way, and a run that ends reports its product codes through reportEnd(). Edits enter through
 * storeRequestedGoodsData(), where child rows may be held until the main chunk with the same
 * request id arrives. The path and the update switch are read under switchMutex, while storeMutex
 * is held for edits and for some of the table clearing.
 */
#include "StoreCommidityData.h"

#include "GoodsConnection.h"
#include "GoodsTables.h"
#include "app/CommonData.h"
#include "goodsApi.h"

#include <QDateTime>
#include <QDebug>
#include <QMutexLocker>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUuid>
#include <QVariant>

#include <sqlite3.h>

#include <atomic>

using namespace GoodsTables;

namespace {

// Products collected per transaction: this many pages of the download.
const int kPagesPerBatch = 20;
// Attempts to empty the product tables at the start of a full download.
const int kWipeAttempts = 9;
// Codes bound in one "productCode = ? OR ..." statement.
const int kCodesPerStatement = 200;

// The texts of a downloaded product after its account, in the order of downloadColumns().
const QString mainCommidityStr::*const kDownloadFields[] = {&mainCommidityStr::supplierCode,
                                                            &mainCommidityStr::productCode,
                                                            &mainCommidityStr::cmTitle,
                                                            &mainCommidityStr::cmmdtyType,
                                                            &mainCommidityStr::categoryCode,
                                                            &mainCommidityStr::categoryName,
                                                            &mainCommidityStr::brandCode,
                                                            &mainCommidityStr::brandName,
                                                            &mainCommidityStr::price,
                                                            &mainCommidityStr::invQty,
                                                            &mainCommidityStr::assortCode,
                                                            &mainCommidityStr::sellPoint,
                                                            &mainCommidityStr::freightTemplateId,
                                                            &mainCommidityStr::saleStatus,
                                                            &mainCommidityStr::lastModifyTime,
                                                            &mainCommidityStr::createTime,
                                                            &mainCommidityStr::supplierCmCode,
                                                            &mainCommidityStr::effectiveDate,
                                                            &mainCommidityStr::freightTemplateName,
                                                            &mainCommidityStr::assortName};

// Binds a downloaded product for insertProductStatement(), or for updateProductStatement()
// (without its code among the values, and the account and code of its row at the end). Every
// parameter is bound, so the statement needs no clearing between rows.
bool bindDownload(GoodsConnection &c,
                  sqlite3_stmt *statement,
                  const QString &account,
                  const mainCommidityStr &product,
                  bool forUpdate)
{
    // SQLite numbers parameters from 1. An insert binds the account and 20 texts, 21 values in
    // all; an update binds the account, 19 texts without the code, then account and code for the
    // WHERE clause, 22 in all.
    int index = 1;
    if (!c.bindText(statement, index++, account))
        return false;
    // The parameters carry no names, so the order of kDownloadFields has to stay that of
    // downloadColumns() after the account. Swapping two entries would store values in the wrong
    // columns without any SQL error.
    for (const QString mainCommidityStr::*field : kDownloadFields) {
        if (forUpdate && field == &mainCommidityStr::productCode)
            continue;
        if (!c.bindText(statement, index++, product.*field))
            return false;
    }
    return !forUpdate
        || (c.bindText(statement, index++, account)
            && c.bindText(statement, index, product.productCode));
}

const QString &insertProductStatement()
{
    static const QString statement = QStringLiteral("INSERT INTO mainProductInfo (%1) VALUES (%2)")
                                         .arg(downloadColumns().join(QStringLiteral(", ")),
                                              placeholders(downloadColumns().size()));
    return statement;
}

const QString &updateProductStatement()
{
    // Built once, on the first call. Taking productCode out of the SET list must go along with the
    // field bindDownload() skips for updates. Resetting isModified and upLoadFail makes the
    // overwritten row count as an unedited one again.
    static const QString statement = [] {
        QStringList columns = downloadColumns();
        columns.removeOne(QStringLiteral("productCode"));
        return QStringLiteral("UPDATE mainProductInfo SET %1, isModified = '0', upLoadFail = '0' "
                              "WHERE account = ? AND productCode = ?")
            .arg(assignments(columns));
    }();
    return statement;
}

// Columns an edit chunk may set on a main product.
bool editableProductColumns(const QStringList &fields)
{
    // These three columns identify a row. The edit statement finds its rows by account and code,
    // so an edit that set them could move a product to another key.
    for (const QString &field : fields) {
        if (field == QLatin1String("id") || field == QLatin1String("account")
            || field == QLatin1String("productCode"))
            return false;
    }
    // allColumns() is false for an empty list, so that case is let through by itself: a chunk
    // without fields still marks its products as modified.
    return fields.isEmpty() || allColumns(QLatin1String(kMainProduct), fields);
}

} // namespace

// An empty connection name falls back to Qt's default connection name. The writer's connection is
// not created here but at the first call of connection().
StoreCommidityData::StoreCommidityData(QSqlDatabase &readerDb,
                                       QMutex &storeMutex,
                                       QObject *parent,
                                       const QString &connectionName)
    : QObject(parent)
    , m_connectionName(connectionName.isEmpty() ? QLatin1String(QSqlDatabase::defaultConnection)
                                                : connectionName)
    , storeMutex(&storeMutex)
{
    Q_UNUSED(readerDb)
    qRegisterMetaType<QVector<QStringList>>("QVector<QStringList>");
    // Qt needs these types registered by name to carry them as arguments of queued signals between
    // threads.
    qRegisterMetaType<QSharedPointer<QJsonObject>>("QSharedPointer<QJsonObject>");
    init();
}

StoreCommidityData::~StoreCommidityData() = default;

// Works out the database path from the current user's folder and may be called again when that
// folder changes: connection() notices the new path at its next use. A failed trial open is just
// logged, and the path is kept all the same.
void StoreCommidityData::init()
{
    const QString folder = CommonData::getInstance()->getCurUserDir();
    const QString path = folder.isEmpty() ? QString() : folder + QStringLiteral("/commidity.db");
    {
        QMutexLocker locker(&switchMutex);
        m_path = path;
    }
    // A trial open on a connection of this thread; statements open the writer's own
    // connection on the database thread.
    const QString probe
        = QStringLiteral("commidity-probe-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        // The inner block ends the life of this handle before removeDatabase() is called. Qt warns
        // about a connection still in use when a QSqlDatabase copy outlives that call. The unique
        // name keeps the probe apart from other connections.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), probe);
        db.setDatabaseName(path);
        if (path.isEmpty() || !db.open())
            qDebug().noquote() << "main_goods_db: " << db.lastError().text() << path;
        db.close();
    }
    QSqlDatabase::removeDatabase(probe);
}

QString StoreCommidityData::databasePath() const
{
    // Locking changes the mutex, hence the const_cast in a const method. The copy returned is made
    // while the lock is held, so a concurrent init() cannot change the text during the read.
    QMutexLocker locker(&const_cast<StoreCommidityData *>(this)->switchMutex);
    return m_path;
}

// Gives the one connection the writing methods share, creating it at first use and moving it to a
// new path after init() changed m_path. m_connection has no lock of its own, so callers have to
// stay on the thread that runs the statements.
GoodsConnection &StoreCommidityData::connection()
{
    const QString path = databasePath();
    if (!m_connection)
        m_connection = std::make_unique<GoodsConnection>(m_connectionName, path);
    else if (m_connection->path() != path)
        m_connection->setPath(path);
    return *m_connection;
}

QString StoreCommidityData::account() const
{
    return CommonData::getInstance()->getUserInfo().userName;
}

// storeMainProductList() reads the switch once per batch, so a change made while a batch is being
// written takes effect with the next one.
void StoreCommidityData::setUpdateSwitch(bool on)
{
    QMutexLocker locker(&switchMutex);
    m_updateSwitch = on;
}

bool StoreCommidityData::updateSwitch()
{
    QMutexLocker locker(&switchMutex);
    return m_updateSwitch;
}

QString StoreCommidityData::now()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// Logs and signals the connection's last error, so it belongs right after the failure it tells of.
// Without a connection the error text is empty and the log shows the database as not open.
void StoreCommidityData::reportFailure(const QString &statement)
{
    const QString error = m_connection ? m_connection->lastError() : QString();
    qDebug().noquote() << "StoreCommidityData: statement failed:" << statement << "error:" << error
                       << "open:" << (m_connection && m_connection->isOpen());
    emit errInfo(statement, error);
}

void StoreCommidityData::reportEnd(int status)
{
    // The list is copied and emptied before the signal goes out. A directly connected slot that
    // starts new work therefore finds no codes of the finished run, and the next report does not
    // repeat them.
    const QStringList codes = storedProductCodes;
    storedProductCodes.clear();
    qDebug().noquote() << "StoreCommidityData: download end, status" << status << "products"
                       << codes.size();
    emit mainProductListFinshed(codes, now(), status);
}

void StoreCommidityData::dataReady(int op_code, int err_code, QJsonObject obj, int param)
{
    if (err_code != 0)
        return;
    if (op_code == goodsApi::OpShopCategory)
        shopCategoryInfo(obj, param);
    else if (op_code == goodsApi::OpMainProductList)
        mainProductLisInfo(obj, param);
}

// Does the work of dataReady() for a page passed by shared pointer; a null pointer is dropped like
// an error reply. The page is read in place during the call, and the products kept for later are
// copied into pendingProducts.
void StoreCommidityData::dataReadyDp(int op_code,
                                     int err_code,
                                     QSharedPointer<QJsonObject> obj_ptr,
                                     int param)
{
    if (err_code != 0 || !obj_ptr)
        return;
    if (op_code == goodsApi::OpShopCategory)
        shopCategoryInfo(*obj_ptr, param);
    else if (op_code == goodsApi::OpMainProductList)
        mainProductLisInfo(*obj_ptr, param);
}

// Takes one page of the product list. Single-product refreshes (updateType "2") are stored at
// once; pages of a run are collected and written when 20 full pages have gathered or a short page
// ends the run.
void StoreCommidityData::mainProductLisInfo(const QJsonObject &page, int param)
{
    if (param != -1)
        return;
    const QString updateType = GoodsJson::textOf(page.value(QLatin1String("updateType")));
    const QString pageNo = GoodsJson::textOf(page.value(QLatin1String("pageNo")));
    const bool failed = page.value(QLatin1String("pageFailed")).toBool();
    const QJsonArray products = page.value(QLatin1String("resultInfo")).toArray();

    // Handled before the run state is looked at, so a single refresh neither starts nor ends a
    // download and leaves pendingProducts alone.
    if (updateType == QLatin1String("2")) {
        if (failed) {
            reportEnd(0);
            return;
        }
        storeSingleProducts(page, products);
        return;
    }

    // After the end of a run, page 1 alone may begin another one. Pages still on their way when a
    // run was stopped, say page 8, would otherwise start a run with a gap in it.
    if (m_run == RunState::Ended) {
        if (pageNo != QLatin1String("1")) {
            qDebug().noquote() << "StoreCommidityData: page" << pageNo
                               << "after the end of its run dropped";
            return;
        }
        m_wipedThisRun = false;
        m_fresh = false;
        m_freshCodes.clear();
    }
    m_run = RunState::Running;

    // The products collected so far are still written, with a record that says unfinished.
    if (failed) {
        endRunUnfinished("a page was given up", goodsApi::StopPageFailed);
        return;
    }

    // A page counts as part of a full download when updateType is "0", or when both updateType and
    // startTime are empty. A page with a startTime and no type updates the existing rows instead.
    const QString startTime = GoodsJson::stringOf(page.value(QLatin1String("startTime")));
    const bool fullDownload
        = updateType == QLatin1String("0") || (updateType.isEmpty() && startTime.isEmpty());
    // m_wipedThisRun keeps a page 1 that is handed over twice from deleting what the run has
    // already stored. When emptying fails in all attempts, the run goes on over the old rows and
    // looks each product up.
    if (pageNo == QLatin1String("1") && fullDownload && !m_wipedThisRun) {
        if (wipeProductTables()) {
            m_wipedThisRun = true;
            emit clearData();
            qDebug() << "StoreCommidityData::preUpdate";
        }
    }

    const int pageSize = GoodsJson::textOf(page.value(QLatin1String("pageSize"))).toInt();
    // A page with fewer products than asked for is the last one. With a pageSize of 50, 50
    // products go on and 37 end the run; a total of exactly 100 needs an empty third page to end
    // it. A missing or unreadable pageSize gives 0 and also ends the run.
    const bool shortPage = pageSize <= 0 || products.size() < pageSize;
    for (const QJsonValue &product : products)
        pendingProducts.append(product.toObject());
    // The page's own keys only: a copy without its products, for the record of a run that
    // ends early.
    QJsonObject header;
    for (const char *key : {"updateType", "pageNo", "pageSize", "startTime", "endTime"})
        header.insert(QLatin1String(key), page.value(QLatin1String(key)));
    m_lastCollectedPage = header;
    // With a pageSize of 50 the batch is written once 1000 products have gathered. Until then they
    // exist in memory alone, and m_lastCollectedPage keeps what is needed to record them if the
    // run stops.
    if (!shortPage && pendingProducts.size() < pageSize * kPagesPerBatch)
        return;

    // The record describes the page that completed the batch, so the stored progress never runs
    // ahead of the products committed with it.
    mainCommidityReqStr record = mainCommidityReqStr::fromPageObject(page, account());
    record.isFinished = shortPage ? 1 : 0;
    // pendingProducts is emptied before the write, so a batch that fails is not carried into the
    // next one. Passing shortPage as the last argument writes the finishing record even if the
    // last page brought no product.
    const QVector<QJsonObject> batch = pendingProducts;
    pendingProducts.clear();
    if (storeMainProductList(batch, record, shortPage) != 0) {
        // The batch was rolled back: the run stays unfinished at its last stored page.
        m_run = RunState::Ended;
        emit runStopped(m_storeFault);
        reportEnd(0);
        return;
    }
    if (shortPage) {
        // The state changes before the compaction and the report, so a slot called by the report
        // already sees the run as ended. Compaction follows the last commit and is done just for
        // runs that emptied the tables.
        m_run = RunState::Ended;
        if (m_wipedThisRun)
            compactAfterFullDownload();
        reportEnd(1);
    }
}

void StoreCommidityData::compactAfterFullDownload()
{
    // Rows stored while the code index grows leave index pages between the table's pages, so
    // every list read that walks the table jumps around the file; rewriting the file once
    // puts each table's pages back in order. Readers keep reading meanwhile.
    GoodsConnection &c = connection();
    // SQLite refuses VACUUM inside a transaction, so this call has to come after the last batch
    // was committed. A failure is only logged, as the products are already in the file and the run
    // still counts as finished.
    if (!c.exec(QStringLiteral("VACUUM")))
        qDebug().noquote() << "StoreCommidityData: compacting after the download failed:"
                           << c.lastError();
}

// Ends a running download early: writes what is pending, sends runStopped when there is a reason,
// and reports status 0. It does nothing when no run is under way, so a second stop gives no second
// report.
void StoreCommidityData::endRunUnfinished(const char *why, int reason)
{
    if (m_run != RunState::Running)
        return;
    qDebug().noquote() << "StoreCommidityData: run ends unfinished:" << why << "pending"
                       << pendingProducts.size();
    // Without pending products nothing is written, and the record of the last stored batch stands.
    // Otherwise the record is built from the last collected page, since that is the page the
    // pending products reach up to.
    if (!pendingProducts.isEmpty() && !m_lastCollectedPage.isEmpty()) {
        mainCommidityReqStr record
            = mainCommidityReqStr::fromPageObject(m_lastCollectedPage, account());
        record.isFinished = 0;
        const QVector<QJsonObject> batch = pendingProducts;
        pendingProducts.clear();
        // What could not be kept says more than why the run stopped.
        if (storeMainProductList(batch, record, false) != 0)
            reason = m_storeFault;
    }
    // Also drops products that have no page header to be recorded with; they must not slip into
    // the next run's first batch.
    pendingProducts.clear();
    m_run = RunState::Ended;
    if (reason != 0)
        emit runStopped(reason);
    reportEnd(0);
}

void StoreCommidityData::storeSingleProducts(const QJsonObject &page, const QJsonArray &products)
{
    if (products.isEmpty()) {
        // A product the server no longer returns is still reported.
        storedProductCodes.append(GoodsJson::textOf(page.value(QLatin1String("productCode"))));
    } else {
        mainCommidityReqStr record;
        // The type "single" makes storeMainProductList() leave updateRecordInfo alone, so
        // refreshing one product does not disturb the recorded progress of a download.
        record.upddateType = QStringLiteral("single");
        QVector<QJsonObject> objects;
        objects.reserve(products.size());
        for (const QJsonValue &value : products)
            objects.append(value.toObject());
        storeMainProductList(objects, record, false);
    }
    reportEnd(1);
}

// Empties the three product tables in one transaction, so readers see either all old rows or none.
// A failed attempt is rolled back and tried again, up to kWipeAttempts times. False means that the
// old rows are still there.
bool StoreCommidityData::wipeProductTables()
{
    GoodsConnection &c = connection();
    static const char *const tables[] = {kMainProduct, kMainProductModify, kChildProduct};
    // No reader lock here: readers keep seeing the old rows until the emptying commits.
    for (int attempt = 1; attempt <= kWipeAttempts; ++attempt) {
        if (!c.begin()) {
            reportFailure(QStringLiteral("BEGIN"));
            continue;
        }
        bool ok = true;
        for (const char *table : tables) {
            // The statement has no account condition: the rows of all accounts go. That is what
            // lets updateGoodData() insert codes that are new to the run without a lookup.
            const QString statement = QStringLiteral("DELETE FROM %1").arg(QLatin1String(table));
            if (!c.exec(statement)) {
                reportFailure(statement);
                ok = false;
                break;
            }
            // Sets the counter behind the AUTOINCREMENT ids back, so new rows are numbered from 1
            // again. The result is not checked, as a counter left high does not keep the rows from
            // being emptied.
            c.exec(QStringLiteral("UPDATE sqlite_sequence SET seq = 0 WHERE name = ?"),
                   {QLatin1String(table)});
        }
        if (ok && c.commit()) {
            m_fresh = true;
            // Read after the commit, so it stands for the emptied file. storeMainProductList()
            // compares it before each batch.
            m_freshVersion = c.dataVersion();
            m_freshCodes.clear();
            return true;
        }
        c.rollback();
    }
    return false;
}

// Writes one batch, its progress record and the cleanup after replaced edits in a single
// transaction. Returns 0 after the commit; on -1 nothing of the batch is counted as stored, and
// m_storeFault tells a full disk from other failures.
int StoreCommidityData::storeMainProductList(const QVector<QJsonObject> &batch,
                                             const mainCommidityReqStr &record,
                                             bool writeRecordAlways)
{
    GoodsConnection &c = connection();
    // Set anew for every batch, so the fault of an earlier one cannot be reported again. The
    // full-disk branches below replace it.
    m_storeFault = goodsApi::StopStoreFailed;
    if (!c.open()) {
        emit errInfo(QStringLiteral("BEGIN"), QStringLiteral("cannot open db!"));
        qDebug() << "StoreCommidityData::runQuery: cannot open db!";
        return -1;
    }
    const QString user = account();
    const bool overwrite = updateSwitch();
    // A different version means that the file was changed since this run last looked at it. A code
    // unknown to the run might be in the table by now, so from here on each product is looked up.
    if (m_fresh && c.dataVersion() != m_freshVersion) {
        m_fresh = false;
        m_freshCodes.clear();
    }
    if (!c.begin()) {
        reportFailure(QStringLiteral("BEGIN"));
        return -1;
    }
    // A full disk fails every row after it: the batch is given up, not committed half.
    const auto full = [this, &c] {
        // Rolls the batch back itself when it returns true, so callers have nothing left to undo
        // and just return -1. On false the transaction is still open.
        if (!c.lastFailureWasFull())
            return false;
        qDebug().noquote() << "StoreCommidityData: the disk is full, the batch is rolled back";
        c.rollback();
        m_storeFault = goodsApi::StopDiskFull;
        return true;
    };
    QStringList codes;
    QStringList overwrittenCodes;
    codes.reserve(batch.size());
    int stored = 0;
    int failed = 0;
    for (const QJsonObject &object : batch) {
        const mainCommidityStr product = mainCommidityStr::fromProductObject(object);
        // A row without its code could never be found again.
        if (product.productCode.isEmpty()) {
            ++failed;
            continue;
        }
        codes.append(product.productCode);
        bool overwritten = false;
        if (updateGoodData(product, user, overwrite, &overwritten) == 0) {
            // A locally edited product that is kept also returns 0, so this counts the products
            // dealt with, not the rows written.
            ++stored;
            if (overwritten)
                overwrittenCodes.append(product.productCode);
        } else if (full()) {
            return -1;
        } else {
            // Any failure other than a full disk costs just this one product; the rest of the
            // batch is still committed.
            ++failed;
        }
    }
    // The conditions run from left to right: the record is written for runs alone, and if
    // something was stored or the caller insists. A failed record gives up the batch when the disk
    // is full; after another error the products are kept without it.
    if (record.upddateType != QLatin1String("single") && (stored > 0 || writeRecordAlways)
        && updateGoodRecord(record) != 0 && full())
        return -1;
    // An edit that a download replaced takes its pre-edit copy and its local child rows along.
    if (!overwrittenCodes.isEmpty()) {
        // Done before the commit, so the replaced product and its outdated copy change together. A
        // copy left behind would keep the next edit from saving a new one, because
        // storeEditedMainChunk() copies just products that have none.
        deleteByCodes(kMainProductModify, overwrittenCodes, user);
        deleteByCodes(kChildProduct, overwrittenCodes, user);
    }
    if (!c.commit()) {
        if (c.lastFailureWasFull())
            m_storeFault = goodsApi::StopDiskFull;
        reportFailure(QStringLiteral("COMMIT"));
        return -1;
    }
    // The run's own commit becomes the new point of comparison, so the next batch reacts to later
    // changes alone.
    if (m_fresh)
        m_freshVersion = c.dataVersion();
    // The codes are added after the commit, so a batch that was rolled back contributes none to
    // the final report.
    storedProductCodes += codes;
    if (failed > 0)
        qDebug().noquote() << "StoreCommidityData: products not stored:" << failed << "of"
                           << batch.size();
    return 0;
}

// Stores one product inside the transaction of the caller. It inserts at once when the code is new
// to a fresh run; otherwise it looks the row up and then inserts, updates or leaves it. Returns 0
// when the product is dealt with, -1 when it could not be stored.
int StoreCommidityData::updateGoodData(const mainCommidityStr &product,
                                       const QString &user,
                                       bool overwrite,
                                       bool *overwritten)
{
    GoodsConnection &c = connection();
    // A code new to this fresh run cannot be in the file: no lookup. A code seen before in the
    // run (a page handed twice) is looked up like any other.
    bool newInRun = false;
    if (m_fresh) {
        // The growth of the set tells whether the code was new: from 40 to 41 it was, from 40 to
        // 40 it was not. A code whose insert then fails stays in the set and is merely looked up
        // if it comes again.
        const int known = m_freshCodes.size();
        m_freshCodes.insert(product.productCode);
        newInRun = m_freshCodes.size() != known;
    }
    if (newInRun) {
        sqlite3_stmt *insert = c.reused(insertProductStatement());
        if (!insert || !bindDownload(c, insert, user, product, false) || !c.step(insert)) {
            qDebug().noquote() << "StoreCommidityData::updateGoodData failed:"
                               << insertProductStatement() << c.lastError() << "product"
                               << product.productCode;
            return -1;
        }
        return 0;
    }
    static const QString existing = QStringLiteral(
        "SELECT isModified FROM mainProductInfo WHERE account = ? AND productCode = ? LIMIT 1");
    sqlite3_stmt *query = c.native(existing, {user, product.productCode});
    const int found = query ? sqlite3_step(query) : SQLITE_ERROR;
    // SQLITE_ROW means that the product exists and SQLITE_DONE that it does not; anything else is
    // an error, including a statement that could not be prepared.
    if (found != SQLITE_ROW && found != SQLITE_DONE) {
        if (query)
            sqlite3_reset(query);
        // A count that fails is not an existing row: the product is skipped, not overwritten.
        qDebug().noquote() << "StoreCommidityData::updateGoodData: lookup failed for"
                           << product.productCode << c.lastError();
        return -1;
    }
    const bool exists = found == SQLITE_ROW;
    // The column has to be read before the reset below, because a reset statement has no current
    // row any more.
    const bool edited = exists && GoodsConnection::text(query, 0) == QLatin1String("1");
    // The SELECT stops at its first row and would stay active without this reset. SQLite refuses
    // VACUUM while another statement is in progress, which would hit the compaction at the end of
    // the run.
    sqlite3_reset(query);

    // With the update switch off a local edit wins: the downloaded values are dropped and the row
    // stays as it is.
    if (exists && edited && !overwrite)
        return 0;
    // The same flag picks the statement here and the parameter layout in bindDownload() below. The
    // two must agree, as an insert takes 21 values and an update 22.
    const QString &statement = exists ? updateProductStatement() : insertProductStatement();
    sqlite3_stmt *write = c.reused(statement);
    if (!write || !bindDownload(c, write, user, product, exists) || !c.step(write)) {
        qDebug().noquote() << "StoreCommidityData::updateGoodData failed:" << statement
                           << c.lastError() << "product" << product.productCode;
        return -1;
    }
    // Tells the caller to delete the pre-edit copy and the child rows of this product.
    if (edited)
        *overwritten = true;
    if (m_fresh && !exists)
        m_freshCodes.insert(product.productCode);
    return 0;
}

// Keeps one progress record per account and endTime: batches that carry the same endTime update
// the row that the first of them inserted. Runs in the transaction of storeMainProductList().
int StoreCommidityData::updateGoodRecord(const mainCommidityReqStr &record)
{
    GoodsConnection &c = connection();
    static const QString count = QStringLiteral(
        "SELECT count(id) FROM updateRecordInfo WHERE account = ? AND endTime = ?");
    // The flag tells a failed count from a count of 0; without it an error would lead to a second
    // row for the same endTime.
    bool ok = false;
    const qint64 rows = c.scalar(count, {record.account, record.endTime}, &ok);
    if (!ok) {
        reportFailure(count);
        return -1;
    }
    // Both statements take these nine values in the same order. The update adds account and
    // endTime once more for its WHERE clause, 11 values in all.
    const QVariantList values {record.account,
                               record.pageNo,
                               record.pageSize,
                               record.upddateType,
                               record.curPageNo,
                               record.startTime,
                               record.endTime,
                               record.isFinished,
                               now()};
    // The stop time moves with every batch written, so a run finished on a later day tells
    // that day, not the day it began.
    static const QString insert = QStringLiteral(
        "INSERT INTO updateRecordInfo (account, pageNo, pageSize, upddateType, curPageNo, "
        "startTime, endTime, isFinished, stopTime) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    static const QString update = QStringLiteral(
        "UPDATE updateRecordInfo SET account = ?, pageNo = ?, pageSize = ?, upddateType = ?, "
        "curPageNo = ?, startTime = ?, endTime = ?, isFinished = ?, stopTime = ? "
        "WHERE account = ? AND endTime = ?");
    const bool done = rows == 0
        ? c.exec(insert, values)
        : c.exec(update, values + QVariantList {record.account, record.endTime});
    if (!done) {
        reportFailure(rows == 0 ? insert : update);
        return -1;
    }
    return 0;
}

// Deletes the rows of one account in parts: 450 codes become statements with 200, 200 and 50
// codes. The parts keep within SQLite's limits on bound values and on the depth of an OR chain. A
// part that fails is reported and the others still run, so false can mean a partial deletion.
bool StoreCommidityData::deleteByCodes(const char *table,
                                       const QStringList &codes,
                                       const QString &user)
{
    GoodsConnection &c = connection();
    bool ok = true;
    for (int from = 0; from < codes.size(); from += kCodesPerStatement) {
        const QStringList part = codes.mid(from, kCodesPerStatement);
        const QString statement
            = QStringLiteral("DELETE FROM %1 WHERE account = ? AND %2")
                  .arg(QLatin1String(table), anyOf(QStringLiteral("productCode"), part.size()));
        QVariantList values {user};
        for (const QString &code : part)
            values.append(code);
        qDebug().noquote() << "sql_statement: " << statement << "codes:" << part.size();
        if (!c.exec(statement, values)) {
            reportFailure(statement);
            ok = false;
        }
    }
    return ok;
}

// The first id handed out is 1. That keeps 0 for storeModifiedGoodsData(), whose callers have no
// id. The counter is atomic, so different threads get different ids.
quint64 StoreCommidityData::newRequestId()
{
    static std::atomic<quint64> last {0};
    return ++last;
}

void StoreCommidityData::storeModifiedGoodsData(QStringList prd_ids,
                                                QStringList fields,
                                                QVector<QStringList> cur_result,
                                                int param)
{
    // Calls without an id share the slot 0 in m_heldChildren, so child rows held by one of them go
    // with the next main chunk that comes in this way.
    storeRequestedGoodsData(prd_ids, fields, cur_result, param, 0);
}

// param chooses the step: 2 holds child rows in memory, 0 stores a main chunk along with the child
// rows held for its id, and 1 stores child rows at once. A requester has to send its child rows
// before its main chunk. Other values do nothing.
void StoreCommidityData::storeRequestedGoodsData(QStringList prd_ids,
                                                 QStringList fields,
                                                 QVector<QStringList> cur_result,
                                                 int param,
                                                 quint64 requestId)
{
    if (param == 2) {
        // The first use of an id creates an empty entry. The three lists grow together, so the
        // same index in each belongs to the same call.
        HeldChildren &held = m_heldChildren[requestId];
        held.codes.append(prd_ids);
        held.fields.append(fields);
        held.values.append(cur_result);
        return;
    }
    if (param == 0) {
        // The child rows handed on before this chunk by the same requester belong to it.
        const HeldChildren children = m_heldChildren.take(requestId);
        // The held rows have left m_heldChildren by now, whether or not the chunk succeeds. A
        // requester that tries again after a failure must hand its child rows on again.
        QString failed;
        const bool ok = storeEditedMainChunk(prd_ids, fields, cur_result, children, &failed);
        if (!ok)
            reportFailure(failed);
        // Sent for success and failure alike, with the id, so that a requester can tell its own
        // answer from others.
        emit finished(ok ? 0 : -1, requestId);
        return;
    }
    if (param != 1)
        return;
    // Child rows on their own are all stored or all taken back. This path sends no finished(); a
    // failure shows through errInfo alone.
    GoodsConnection &c = connection();
    QString failed;
    if (!c.begin()) {
        reportFailure(QStringLiteral("BEGIN"));
        return;
    }
    if (!storeChildRows(prd_ids, fields, cur_result, &failed)) {
        c.rollback();
        reportFailure(failed);
        return;
    }
    if (!c.commit())
        reportFailure(QStringLiteral("COMMIT"));
}

// Stores an edit as a whole: held child rows, pre-edit copies and the new values share one
// transaction. Returns true after the commit; on false, failed holds the statement or the reason.
// The shapes are checked first, so a malformed main chunk is refused before a transaction begins.
bool StoreCommidityData::storeEditedMainChunk(const QStringList &codes,
                                              const QStringList &fields,
                                              const QVector<QStringList> &values,
                                              const HeldChildren &children,
                                              QString *failed)
{
    const QVector<QStringList> &childCodes = children.codes;
    const QVector<QStringList> &childFields = children.fields;
    const QVector<QVector<QStringList>> &childValues = children.values;

    if (!editableProductColumns(fields)) {
        *failed = QStringLiteral("edit chunk with a column that is not editable: ")
            + fields.join(QLatin1Char(','));
        return false;
    }
    // More value lists than products are accepted and the surplus is ignored; fewer would make the
    // loops below read past the end.
    if (values.size() < codes.size()) {
        *failed = QStringLiteral("edit chunk with fewer value lists than products");
        return false;
    }
    for (int i = 0; i < codes.size(); ++i) {
        if (values.at(i).size() < fields.size()) {
            *failed = QStringLiteral("edit chunk with a short value list");
            return false;
        }
    }

    GoodsConnection &c = connection();
    const QString user = account();
    // Held from before BEGIN until the method returns, so code that takes the same mutex does not
    // run in the middle of an edit.
    QMutexLocker locker(storeMutex);
    if (!c.begin()) {
        *failed = QStringLiteral("BEGIN");
        return false;
    }
    // Child rows come first and within the same transaction, so one bad child row also keeps the
    // main products from changing.
    for (int k = 0; k < childCodes.size(); ++k) {
        if (!storeChildRows(childCodes.at(k), childFields.at(k), childValues.at(k), failed)) {
            c.rollback();
            return false;
        }
    }

    // A product listed twice ends with its last values, as if each entry were stored in turn:
    // every code is set once, with the values of its last entry.
    QHash<QString, int> lastEntry;
    lastEntry.reserve(codes.size());
    // A later insert replaces an earlier one. The codes A, B, A give A the index 2 and B the index
    // 1, and the loop below then yields B, A.
    for (int i = 0; i < codes.size(); ++i)
        lastEntry.insert(codes.at(i), i);
    QStringList unique;
    unique.reserve(lastEntry.size());
    for (int i = 0; i < codes.size(); ++i) {
        if (lastEntry.value(codes.at(i)) == i)
            unique.append(codes.at(i));
    }

    // The pre-edit copies of the chunk's products that have none yet, in one statement.
    static const QString copyColumns = productCopyColumns().join(QStringLiteral(", "));
    for (int from = 0; from < unique.size(); from += kCodesPerStatement) {
        // The copy has to be made before the UPDATE further down, or it would hold the edited
        // values. NOT EXISTS keeps an older copy, so after several edits it still shows the
        // product as it was before the first.
        const QStringList part = unique.mid(from, kCodesPerStatement);
        const QString copy
            = QStringLiteral("INSERT INTO mainProductInfoModify (%1) SELECT %1 FROM "
                             "mainProductInfo WHERE account = ?1 AND productCode IN (%2) AND "
                             "NOT EXISTS (SELECT 1 FROM mainProductInfoModify AS saved WHERE "
                             "saved.account = ?1 AND saved.productCode = "
                             "mainProductInfo.productCode)")
                  .arg(copyColumns, placeholders(part.size()));
        // ?1 stands for the account in both places and is bound once. A plain ? takes the next
        // number after the highest used, so the codes start at 2 and follow the account in the
        // list.
        QVariantList bound {user};
        for (const QString &code : part)
            bound.append(code);
        if (!c.exec(copy, bound)) {
            *failed = copy;
            c.rollback();
            return false;
        }
    }

    // Products that get the same values share one statement (batch edits mostly set one
    // value on every product).
    QString assignment = assignments(fields);
    // An edit marks its products as modified unless it sets isModified itself; naming the column
    // twice would leave two values for it. With no fields at all this mark is the whole SET list.
    if (!fields.contains(QLatin1String("isModified")))
        assignment += assignment.isEmpty() ? QStringLiteral("isModified = '1'")
                                           : QStringLiteral(", isModified = '1'");
    QVector<QStringList> valueLists;
    QVector<QStringList> codesOf;
    QHash<QStringList, int> listIndex;
    for (const QString &code : qAsConst(unique)) {
        // Values beyond the fields are cut off. They would add parameters the statement does not
        // have, and would put products with equal values into different groups.
        const QStringList entry = values.at(lastEntry.value(code)).mid(0, fields.size());
        auto it = listIndex.constFind(entry);
        if (it == listIndex.constEnd()) {
            // The size before the append is the index the new list is about to get. Three products
            // with the prices 5, 5 and 7 give two lists, with two codes under the first and one
            // under the second.
            it = listIndex.insert(entry, valueLists.size());
            valueLists.append(entry);
            codesOf.append(QStringList());
        }
        codesOf[it.value()].append(code);
    }
    for (int g = 0; g < valueLists.size(); ++g) {
        const QStringList &group = codesOf.at(g);
        for (int from = 0; from < group.size(); from += kCodesPerStatement) {
            const QStringList part = group.mid(from, kCodesPerStatement);
            const QString update = QStringLiteral("UPDATE mainProductInfo SET %1 WHERE account = "
                                                  "? AND productCode IN (%2)")
                                       .arg(assignment, placeholders(part.size()));
            // The order follows the statement: the new values, then the account, then the codes.
            // isModified = '1' is written into the text and takes no parameter.
            QVariantList bound;
            bound.reserve(fields.size() + 1 + part.size());
            for (const QString &value : valueLists.at(g))
                bound.append(value);
            bound.append(user);
            for (const QString &code : part)
                bound.append(code);
            if (!c.exec(update, bound)) {
                *failed = update;
                c.rollback();
                return false;
            }
        }
    }
    if (!c.commit()) {
        *failed = QStringLiteral("COMMIT");
        return false;
    }
    return true;
}

// Inserts or updates one child row per code for the current account. It opens no transaction: the
// caller begins one and must roll back on false, because rows before the failing one are already
// written.
bool StoreCommidityData::storeChildRows(const QStringList &codes,
                                        QStringList fields,
                                        const QVector<QStringList> &values,
                                        QString *failed)
{
    // Callers name this column org_value, while the table keeps it in spare1. The list is taken by
    // value, so the renaming stays in here. It has to come before the column check, which knows
    // the table's names.
    const int orgValue = fields.indexOf(QStringLiteral("org_value"));
    if (orgValue >= 0)
        fields[orgValue] = QStringLiteral("spare1");
    // The account is bound by this method and id belongs to the table, so neither may come from
    // the chunk. An empty field list is refused too, since allColumns() is false for it.
    if (fields.contains(QLatin1String("id")) || fields.contains(QLatin1String("account"))
        || !allColumns(QLatin1String(kChildProduct), fields)) {
        *failed = QStringLiteral("child chunk with an unknown column: ")
            + fields.join(QLatin1Char(','));
        return false;
    }
    if (values.size() < codes.size()) {
        *failed = QStringLiteral("child chunk with fewer rows than codes");
        return false;
    }
    // subCmCode may or may not be among the fields, and is -1 here if not. An insert needs it in
    // either case, so it is added at the end; an update finds its row by it and does not set it.
    const int codeColumn = fields.indexOf(QStringLiteral("subCmCode"));
    QStringList insertColumns = fields;
    if (codeColumn < 0)
        insertColumns.append(QStringLiteral("subCmCode"));
    QStringList updateColumns = fields;
    updateColumns.removeAll(QStringLiteral("subCmCode"));

    GoodsConnection &c = connection();
    const QString user = account();
    static const QString exists = QStringLiteral(
        "SELECT count(id) FROM childProductInfo WHERE account = ? AND subCmCode = ?");
    const QString insert
        = QStringLiteral("INSERT INTO childProductInfo (account, %1) VALUES (?, %2)")
              .arg(insertColumns.join(QStringLiteral(", ")), placeholders(insertColumns.size()));
    const QString update
        = QStringLiteral("UPDATE childProductInfo SET %1 WHERE account = ? AND subCmCode = ?")
              .arg(assignments(updateColumns));
    // With three fields of which the second is subCmCode, an insert binds the account and three
    // values; an update binds the first and third value, then the account and the code.
    for (int i = 0; i < codes.size(); ++i) {
        const QStringList &row = values.at(i);
        if (row.size() < fields.size()) {
            *failed = QStringLiteral("child chunk with a short row");
            return false;
        }
        bool ok = false;
        // Looked up row by row, so a code that comes twice in one chunk is inserted first and
        // updated the second time.
        const qint64 rows = c.scalar(exists, {user, codes.at(i)}, &ok);
        if (!ok) {
            *failed = exists;
            return false;
        }
        if (rows == 0) {
            QVariantList bound {user};
            for (int j = 0; j < fields.size(); ++j)
                bound.append(row.at(j));
            if (codeColumn < 0)
                bound.append(codes.at(i));
            if (!c.exec(insert, bound)) {
                *failed = insert;
                return false;
            }
        } else if (!updateColumns.isEmpty()) {
            QVariantList bound;
            for (int j = 0; j < fields.size(); ++j) {
                if (j != codeColumn)
                    bound.append(row.at(j));
            }
            bound << user << codes.at(i);
            if (!c.exec(update, bound)) {
                *failed = update;
                return false;
            }
        }
    }
    return true;
}

// A false flag ends the running download whatever the op code is. A true flag with OpDownload
// prepares a new run and has to come before its pages.
void StoreCommidityData::stopLoaddown(int op_code, bool flag)
{
    qDebug() << "StoreCommidityData::stopLoaddown: " << op_code << flag;
    if (!flag)
        endRunUnfinished("paused");
    if (op_code != goodsApi::OpDownload)
        return;
    loaddownFlag = flag;
    if (flag) {
        // A run still under way is ended first, which writes its pending products. Clearing them
        // below without that would lose them.
        if (m_run == RunState::Running)
            endRunUnfinished("a new run started");
        if (!pendingProducts.isEmpty())
            qDebug() << "StoreCommidityData: products left from an earlier run dropped:"
                     << pendingProducts.size();
        pendingProducts.clear();
        m_lastCollectedPage = QJsonObject();
        // Set to Running here, so the first page may have any number. In the Ended state
        // mainProductLisInfo() would drop a run that goes on from, say, page 7.
        m_run = RunState::Running;
        m_wipedThisRun = false;
        m_fresh = false;
        m_freshCodes.clear();
    }
}

// Empties one table for all accounts and returns 0 or -1. No transaction is opened, so each
// statement stands by itself: a -1 from the counter or from VACUUM does not bring the rows back.
int StoreCommidityData::clearTable(const QString &table, bool compact)
{
    // A table name cannot be bound as a parameter and goes into the text of the statement, so just
    // the known names are let through.
    if (!isTable(table))
        return -1;
    GoodsConnection &c = connection();
    QMutexLocker locker(storeMutex);
    const QString statement = QStringLiteral("DELETE FROM %1").arg(table);
    if (!c.exec(statement)) {
        reportFailure(statement);
        return -1;
    }
    if (!c.exec(QStringLiteral("UPDATE sqlite_sequence SET seq = 0 WHERE name = ?"), {table})) {
        qDebug().noquote() << "StoreCommidityData::clearTable ret: " << c.lastError();
        return -1;
    }
    // VACUUM rewrites the whole file, which takes longer than the deletion, hence the choice left
    // to the caller.
    if (compact && !c.exec(QStringLiteral("VACUUM"))) {
        qDebug().noquote() << "StoreCommidityData::clearTable ret: " << c.lastError();
        return -1;
    }
    return 0;
}

// Compacts once, with the last table, so that a single rewrite frees the space of all three. The
// mutex is taken anew for each table, so other work may come in between them.
void StoreCommidityData::clearAllData()
{
    clearTable(QLatin1String(kMainProduct), false);
    clearTable(QLatin1String(kMainProductModify), false);
    clearTable(QLatin1String(kChildProduct), true);
}

// Runs a caller's statement with its values bound in order. It opens no transaction and sends
// nothing on success; a failure goes out through errInfo.
void StoreCommidityData::runNewQuery(QString statement, QVariantList values)
{
    GoodsConnection &c = connection();
    if (!c.exec(statement, values))
        reportFailure(statement);
}

// Flattens the two-level category tree into rows and stores them in one transaction. With param -1
// a non-empty list replaces the stored categories; with other values the rows are added to them.
void StoreCommidityData::shopCategoryInfo(const QJsonObject &page, int param)
{
    using GoodsJson::textOf;
    const QJsonArray list = page.value(QLatin1String("list")).toArray();
    QVector<QVariantList> rows;
    for (const QJsonValue &firstValue : list) {
        const QJsonObject first = firstValue.toObject();
        QJsonArray seconds = first.value(QLatin1String("secondCategory")).toArray();
        // A first category without second ones gets one blank entry, so it still yields a row. One
        // first category with three seconds and another with none give four rows.
        if (seconds.isEmpty())
            seconds.append(QJsonObject());
        for (const QJsonValue &secondValue : seconds) {
            const QJsonObject second = secondValue.toObject();
            rows.append({textOf(first.value(QLatin1String("firstCategoryName"))),
                         textOf(first.value(QLatin1String("firstCategoryCode"))),
                         textOf(first.value(QLatin1String("firstCategoryImg"))),
                         textOf(first.value(QLatin1String("firstCategorySort"))),
                         textOf(first.value(QLatin1String("categorySet"))),
                         textOf(second.value(QLatin1String("secondCategoryName"))),
                         textOf(second.value(QLatin1String("secondCategoryCode"))),
                         textOf(second.value(QLatin1String("secondCategoryImg"))),
                         textOf(second.value(QLatin1String("secondCategorySort")))});
        }
    }
    // An empty list does not clear the table, so a reply without categories leaves the stored ones
    // in place.
    const bool empties = param == -1 && !list.isEmpty();
    if (!empties && rows.isEmpty())
        return;

    GoodsConnection &c = connection();
    // A QMutexLocker given a null pointer locks nothing, so storeMutex is taken just when the
    // table is emptied first.
    QMutexLocker locker(empties ? storeMutex : nullptr);
    if (!c.begin()) {
        reportFailure(QStringLiteral("BEGIN"));
        return;
    }
    bool ok = true;
    if (empties) {
        ok = c.exec(QStringLiteral("DELETE FROM shopCategoryInfo"));
        if (!ok)
            reportFailure(QStringLiteral("DELETE FROM shopCategoryInfo"));
        c.exec(QStringLiteral("UPDATE sqlite_sequence SET seq = 0 WHERE name = ?"),
               {QLatin1String(kShopCategory)});
    }
    static const QString insert = QStringLiteral(
        "INSERT INTO shopCategoryInfo (firstCategoryName, firstCategoryCode, firstCategoryImg, "
        "firstCategorySort, categorySet, secondCategoryName, secondCategoryCode, "
        "secondCategoryImg, secondCategorySort) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const QVariantList &row : qAsConst(rows)) {
        if (!ok)
            break;
        ok = c.exec(insert, row);
        if (!ok)
            reportFailure(insert);
    }
    if (ok && !rows.isEmpty()) {
        // The insert does not name the account, so it is set afterwards for the whole table. Being
        // in the same transaction, rows without an account are not seen by other connections.
        ok = c.exec(QStringLiteral("UPDATE shopCategoryInfo SET account = ?"), {account()});
        if (!ok)
            reportFailure(QStringLiteral("UPDATE shopCategoryInfo SET account = ?"));
    }
    // A page that cannot be stored whole leaves the categories as they were.
    if (!ok) {
        c.rollback();
        return;
    }
    if (!c.commit())
        reportFailure(QStringLiteral("COMMIT"));
    qDebug() << "finish store shop_category" << rows.size();
}

// Stores the supply categories of one sales channel in one transaction. Each reply adds to the
// rows of the channels before it, apart from channel "1", which clears them all first. If a step
// before the commit fails, the table stays as it was.
void StoreCommidityData::supplyCateInfo(QJsonObject obj, int param)
{
    Q_UNUSED(param)
    using GoodsJson::stringOf;
    const QString channel = stringOf(obj.value(QLatin1String("salesChannels")));
    const QJsonArray categories = obj.value(QLatin1String("operatCategoryInfo")).toArray();
    GoodsConnection &c = connection();
    if (!c.begin()) {
        reportFailure(QStringLiteral("BEGIN"));
        return;
    }
    bool ok = true;
    // Channel "1" always comes first and starts a fresh list.
    if (channel == QLatin1String("1")) {
        ok = c.exec(QStringLiteral("DELETE FROM supplyCateInfo"));
        if (!ok)
            reportFailure(QStringLiteral("DELETE FROM supplyCateInfo"));
    }
    static const QString insert = QStringLiteral(
        "INSERT INTO supplyCateInfo (firstCategoryCode, firstCategoryName, secondyCategoryCode, "
        "secondyCategoryName, thirdCategoryCode, thirdCategoryName, fourCategoryCode, "
        "fourCategoryName, salesChannels) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // The loop is passed over when the deletion failed and stops at the first insert that fails;
    // the rollback below then undoes the deletion as well.
    for (const QJsonValue &value : categories) {
        if (!ok)
            break;
        const QJsonObject e = value.toObject();
        ok = c.exec(insert,
                    {stringOf(e.value(QLatin1String("firstCategoryCode"))),
                     stringOf(e.value(QLatin1String("firstCategoryName"))),
                     stringOf(e.value(QLatin1String("secondyCategoryCode"))),
                     stringOf(e.value(QLatin1String("secondyCategoryName"))),
                     stringOf(e.value(QLatin1String("thirdCategoryCode"))),
                     stringOf(e.value(QLatin1String("thirdCategoryName"))),
                     stringOf(e.value(QLatin1String("fourCategoryCode"))),
                     stringOf(e.value(QLatin1String("fourCategoryName"))),
                     channel});
        if (!ok)
            reportFailure(insert);
    }
    if (ok) {
        ok = c.exec(QStringLiteral("UPDATE supplyCateInfo SET account = ?"), {account()});
        if (!ok)
            reportFailure(QStringLiteral("UPDATE supplyCateInfo SET account = ?"));
    }
    if (!ok) {
        c.rollback();
        return;
    }
    if (!c.commit()) {
        reportFailure(QStringLiteral("COMMIT"));
        return;
    }
    qDebug() << "finish store supply categories, channel" << channel << categories.size();
    // Sent after the commit, so a listener can read the channel's rows at once. An empty list is
    // also announced, while a failure is told through errInfo and not through this signal.
    emit supplyCateStored(channel);
}
