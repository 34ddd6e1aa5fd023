/*
 * Keeps the local order store in step with downloaded pages. init opens the database and has to
 * succeed first; dataReady then sends each reply to storeData or updateBasicInfos, which upsert
 * its orders and lines in one transaction and report the outcome by signal. A full download also
 * removes orders the server no longer lists, using the codes gathered per run in m_runCodes. A
 * timer purges old orders, and updateRecordInfo remembers how far each run came. The shared lock
 * is held for commits and for the run records written by storeSettings and markRunFinished, not
 * while a page is being filled.
 */
#include "StoreTransData.h"

#include "TransactioApi.h"
#include "TransactionTablesManagement.h"
#include "app/CommonData.h"
#include "app/QueryAssitant.h"

#include <QDateTime>
#include <QDebug>
#include <QJsonValue>
#include <QMutex>
#include <QSqlDriver>
#include <QSqlError>
#include <QTimer>
#include <QVariant>

#include <sqlite3.h>

#include <cerrno>

namespace {
// Year first and fixed width, so comparing two such texts in SQL gives the same result as
// comparing the times.
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
const QString kNoResult = QStringLiteral("biz.handler.data-get:no-result");
constexpr int kPurgeInterval = 43200000; // 12 hours

// Columns an order object fills, in table order.
const QStringList kOrderColumns
    = {QStringLiteral("countFreight"),     QStringLiteral("orderCode"),
       QStringLiteral("orderTotalStatus"), QStringLiteral("saleTime"),
       QStringLiteral("username"),         QStringLiteral("totalPayment"),
       QStringLiteral("mdmregioncode"),    QStringLiteral("mdmcitycode"),
       QStringLiteral("mdmdistrictcode"),  QStringLiteral("mdmregionname"),
       QStringLiteral("mdmcityname"),      QStringLiteral("mdmdistrictname"),
       QStringLiteral("detailaddress"),    QStringLiteral("customername"),
       QStringLiteral("mobphonenum"),      QStringLiteral("phonenum"),
       QStringLiteral("zipcode"),          QStringLiteral("memoinformation"),
       QStringLiteral("orderremark"),      QStringLiteral("customerAddress")};

// Columns a line object fills (its key "payAmount" is the column payamount), before saleTime.
const QStringList kLineColumns
    = {QStringLiteral("fpsdeliveryflag"), QStringLiteral("orderCode"),
       QStringLiteral("orderLineStatus"), QStringLiteral("commoditycode"),
       QStringLiteral("productName"),     QStringLiteral("payAmount"),
       QStringLiteral("saleNum"),         QStringLiteral("unitPrice"),
       QStringLiteral("o2oOrderType"),    QStringLiteral("isprosupplierdelivery"),
       QStringLiteral("omsitemno"),       QStringLiteral("expressno"),
       QStringLiteral("hwgflag"),         QStringLiteral("transportfee"),
       QStringLiteral("remindshipnum"),   QStringLiteral("sendType"),
       QStringLiteral("returnFlag"),      QStringLiteral("expresscompanycode"),
       QStringLiteral("expressComany"),   QStringLiteral("overduemark")};

// Position of the line number within kLineColumns, here 10. It has to stay below that list,
// because constants of one source are initialized from top to bottom.
const int kLineItemAt = kLineColumns.indexOf(QStringLiteral("omsitemno"));

// Columns updateBasicInfo may write.
const QStringList kAggregateColumns = {QStringLiteral("productName"), QStringLiteral("returnFlag")};

// A JSON string as it is; anything else is empty text (never NULL).
QString stringOf(const QJsonValue &value)
{
    return value.isString() ? value.toString() : QStringLiteral("");
}

// The text form of strings, numbers and booleans.
QString anyOf(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return value.toVariant().toString();
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return QStringLiteral("");
}

// A bound text: empty, never NULL.
QString bound(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

// Accepts 3 as well as "3". Text that is no number, a fraction such as 3.5 and a missing value all
// give 0.
int intOf(const QJsonValue &value)
{
    if (value.isDouble())
        return value.toInt();
    bool ok = false;
    const int number = value.toString().toInt(&ok);
    return ok ? number : 0;
}

// marks(3) gives "?, ?, ?", one placeholder for each value to bind.
QString marks(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list.append(QStringLiteral("?"));
    return list.join(QStringLiteral(", "));
}
} // namespace

// The lock belongs to the caller and is held by reference, so it has to outlive this object. The
// timer is only set up here; init starts it.
StoreTransData::StoreTransData(QMutex &lock, QObject *parent)
    : QObject(parent)
    , m_lock(lock)
{
    m_assistant = new QueryAssitant(nullptr);
    m_purgeTimer = new QTimer(this);
    m_purgeTimer->setInterval(kPurgeInterval);
    connect(m_purgeTimer, &QTimer::timeout, this, &StoreTransData::purge, Qt::DirectConnection);
}

// Can be called again to switch to another file; an empty path selects the default one. Returns -1
// if the file cannot be opened or refuses the first statement.
int StoreTransData::init(QString path)
{
    if (path.isEmpty())
        path = TransactionTablesManagement::getTransDbBasic().dbPath;
    // SQLite does not close a connection cleanly while prepared statements live, so they go before
    // the close below. Codes gathered for the former store mean nothing in the next.
    finalizeStatements();
    m_runCodes.clear();
    const QString name = QStringLiteral("storeTransDb");
    if (m_db.isValid()) {
        m_db.close();
    } else if (QSqlDatabase::contains(name)) {
        // The name is already registered but not held by this object: take that connection over
        // without opening it, since path and options are set first.
        m_db = QSqlDatabase::database(name, false);
    } else {
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    }
    m_db.setDatabaseName(path);
    // Readers on the GUI thread wait for a commit rather than fail.
    m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!m_db.open()) {
        qDebug().noquote() << "StoreTransData::init: cannot open the order store"
                           << m_db.lastError().text();
        return -1;
    }
    // The store mirrors the server; WAL keeps readers and the writer apart and commits cheap.
    if (m_assistant->runQuery(m_db, QStringLiteral("PRAGMA journal_mode=WAL;")) != 0) {
        // Not an order store: every later statement reports its own failure.
        m_ready = false;
        m_purgeTimer->start();
        return -1;
    }
    // With WAL this skips the sync at each commit. A power failure can lose the latest commits but
    // does not damage the file.
    m_assistant->runQuery(m_db, QStringLiteral("PRAGMA synchronous=NORMAL;"));
    // A download commits every page; checkpoints (and their syncs) come every few thousand.
    m_assistant->runQuery(m_db, QStringLiteral("PRAGMA wal_autocheckpoint=8000;"));
    // Descending, as the reads sort: rows of one order or one time keep their stored order.
    m_assistant->runQuery(m_db,
                          QStringLiteral("CREATE INDEX IF NOT EXISTS detailOrderInfo_orderCode ON "
                                         "detailOrderInfo(orderCode DESC);"));
    m_assistant->runQuery(m_db,
                          QStringLiteral("CREATE INDEX IF NOT EXISTS basicOrderInfo_saleTime ON "
                                         "basicOrderInfo(saleTime DESC);"));
    // Has to be set before the purge below, which does nothing on a store that is not ready.
    m_ready = true;
    m_purgeTimer->start();
    // The first purge is done before the store is handed out.
    purge();
    return 0;
}

QString StoreTransData::account() const
{
    return CommonData::getInstance()->getUserInfo().userName;
}

// "Nothing found" arrives in two shapes: as returnFlag and errorCode at the top level, or as an
// error_code inside vm_error. Either one is enough.
bool StoreTransData::isNoResult(const QJsonObject &reply)
{
    if (reply.value(QLatin1String("returnFlag")) == QJsonValue(QStringLiteral("N"))
        && reply.value(QLatin1String("errorCode")) == QJsonValue(kNoResult))
        return true;
    return reply.value(QLatin1String("vm_error")).toObject().value(QLatin1String("error_code"))
        == QJsonValue(kNoResult);
}

// On failure the log gets the short label instead of the statement.
bool StoreTransData::exec(QSqlQuery &query, const char *what)
{
    if (query.exec())
        return true;
    qDebug().noquote() << "QueryAssitant::runQuery " << false << ", " << what << ", "
                       << query.lastError().text();
    return false;
}

// The status is 0 for a stored page with more to follow, 1 for a finished step and 2 for a failed
// or cut one. The reply's endTime goes along with it.
void StoreTransData::report(int status, int updateType, const QJsonObject &obj)
{
    emit dataFinished(
        status, updateType, 1, obj.value(QLatin1String("endTime")).toVariant().toString());
}

// Only operations 0 and 8 concern the store; replies of other operations are ignored here.
void StoreTransData::dataReady(int op_code, int err_code, QJsonObject obj, int param)
{
    Q_UNUSED(param)
    if (op_code != 0 && op_code != 8)
        return;
    qDebug().noquote() << "StoreTransData::storeData: op" << op_code << "page"
                       << intOf(obj.value(QLatin1String("pageNo"))) << "error" << err_code;
    if (op_code == 0)
        storeData(obj, err_code);
    else
        updateBasicInfos(obj, err_code);
}

bool StoreTransData::commitPage()
{
    // Readers only wait for the commit, never for the whole page.
    QMutexLocker locker(&m_lock);
    if (m_db.commit())
        return true;
    qDebug().noquote() << "StoreTransData: commit failed" << m_db.lastError().text();
    // Has to come before the rollback, which would replace the error code this call looks at.
    noteNoRoom();
    m_db.rollback();
    return false;
}

void StoreTransData::noteNoRoom()
{
    sqlite3 *db = handle();
    if (!db)
        return;
    // A write that found no room: the database's own limit, or the disk itself.
    const int code = sqlite3_extended_errcode(db) & 0xff;
    if (code == SQLITE_FULL || (code == SQLITE_IOERR && sqlite3_system_errno(db) == ENOSPC))
        TransactioApi::noteStoreFull();
}

void StoreTransData::rollbackPage()
{
    m_db.rollback();
}

// Stores one page of a full download. Upserts, and on the last page the sweep, share one
// transaction, so a page takes effect completely or not at all. Returns 0 if the page was stored,
// otherwise 1, except that other update types return the result of updateBasicInfos.
int StoreTransData::storeData(const QJsonObject &obj, int err_code)
{
    // Starting a running timer begins its interval again, so a purge does not come due in the
    // middle of a steady download.
    m_purgeTimer->start();
    const int pageNo = intOf(obj.value(QLatin1String("pageNo")));
    const int updateType = intOf(obj.value(QLatin1String("updateType")));
    if (updateType != 0)
        return updateBasicInfos(obj, err_code);
    // A failed reply carries no orders: it must neither clear nor store anything.
    if (err_code != 0) {
        qDebug().noquote() << "store fail: failed reply, page" << pageNo;
        report(2, 0, obj);
        return 1;
    }
    const QString state = obj.value(QLatin1String("pageState")).toString();
    // Without a pageState the numbers decide: page 3 of 50 with 120 records covers 150 and is the
    // last, page 2 covers 100 and is not. The product is taken in 64 bits so that it cannot
    // overflow an int.
    const bool last = state == QLatin1String("last")
        || (state.isEmpty()
            && qint64(pageNo) * intOf(obj.value(QLatin1String("pageSize")))
                >= intOf(obj.value(QLatin1String("totalRecords"))));
    const QString run = obj.value(QLatin1String("settingTime")).toString();
    // Page 1 starts the run over, so codes left by an earlier attempt with the same settingTime
    // are dropped. Otherwise they would shield vanished orders from the sweep.
    if (pageNo <= 1)
        m_runCodes.remove(run);
    if (!m_db.isOpen() || !m_db.transaction()) {
        qDebug().noquote() << "store fail: no transaction" << m_db.lastError().text();
        report(2, 0, obj);
        return 1;
    }
    QStringList codes;
    bool ok = storeOrders(obj.value(QLatin1String("list")).toArray(), account(), true, &codes);
    // A reference into m_runCodes, so it must not be used after the run is removed below.
    QSet<QString> &seen = m_runCodes[run];
    // The range is replaced once the run has seen all of it: a run that fails halfway
    // leaves every stored order in place.
    if (ok && last) {
        // The codes of this page go into a copy. If the sweep or the commit fails, the gathered
        // set still holds committed pages only.
        QSet<QString> all = seen;
        for (const QString &code : qAsConst(codes))
            all.insert(code);
        ok = sweepRange(obj, all);
    }
    if (!ok)
        noteNoRoom();
    if (!ok || !commitPage()) {
        rollbackPage();
        qDebug().noquote() << "store fail: page" << pageNo;
        report(2, 0, obj);
        return 1;
    }
    if (last) {
        // The run is complete and its codes are no longer needed. For earlier pages they are added
        // only now, after the commit.
        m_runCodes.remove(run);
    } else {
        for (const QString &code : qAsConst(codes))
            seen.insert(code);
    }
    storeRecordInfo(obj);
    // A cut run keeps the page just stored but is reported as failed, and no sweep has taken place
    // because it never counted as last.
    if (state == QLatin1String("cut"))
        report(2, 0, obj);
    else
        report(last ? 1 : 0, 0, obj);
    return 0;
}

// Deletes stored orders that match the run's own filter but were not among its replies. If A, B
// and C are stored in the range and the run saw A and C, B goes. The start belongs to the range
// and the end does not. Without any filter every stored order is compared. It runs inside the
// caller's transaction, so false leads to a rollback there.
bool StoreTransData::sweepRange(const QJsonObject &obj, const QSet<QString> &seen)
{
    const QString status = obj.value(QLatin1String("orderStatus")).toString();
    const QStringList statusList
        = status.isEmpty() ? QStringList() : status.split(QLatin1Char(','));
    const QString start = obj.value(QLatin1String("startTime")).toString();
    const QString end = obj.value(QLatin1String("endTime")).toString();
    QStringList conditions;
    QVariantList values;
    if (!statusList.isEmpty()) {
        conditions.append(
            QStringLiteral("(orderTotalStatus IN (%1))").arg(marks(statusList.size())));
        for (const QString &code : statusList)
            values.append(code);
    }
    if (!start.isEmpty()) {
        conditions.append(QStringLiteral("(saleTime >= ?)"));
        values.append(start);
    }
    if (!end.isEmpty()) {
        conditions.append(QStringLiteral("(saleTime < ?)"));
        values.append(end);
    }
    QString sql = QStringLiteral("SELECT orderCode FROM basicOrderInfo");
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    // The codes to delete are collected first and the query is finished before the first delete,
    // so no rows vanish under an open read.
    QSqlQuery inRange(m_db);
    inRange.setForwardOnly(true);
    inRange.prepare(sql);
    for (const QVariant &value : qAsConst(values))
        inRange.addBindValue(value);
    if (!exec(inRange, "orders of the range"))
        return false;
    QStringList gone;
    while (inRange.next()) {
        const QString code = inRange.value(0).toString();
        if (!seen.contains(code))
            gone.append(code);
    }
    inRange.finish();
    if (gone.isEmpty())
        return true;
    // The replaced orders take their own lines with them, whatever the lines' status.
    QSqlQuery lines(m_db);
    lines.prepare(QStringLiteral("DELETE FROM detailOrderInfo WHERE orderCode = ?;"));
    QSqlQuery orders(m_db);
    orders.prepare(QStringLiteral("DELETE FROM basicOrderInfo WHERE orderCode = ?;"));
    for (const QString &code : qAsConst(gone)) {
        lines.addBindValue(code);
        orders.addBindValue(code);
        if (!exec(lines, "clear lines of the range") || !exec(orders, "clear orders of the range"))
            return false;
    }
    return true;
}

// Removes orders and lines of the range, then outdated run records, and finally shrinks the file.
// VACUUM cannot run inside a transaction, so do not call this between transaction and commit. A
// failed VACUUM is logged, and the result is still 0.
int StoreTransData::clearData(const QString &startTime,
                              const QString &endTime,
                              const QStringList &statusList)
{
    qDebug().noquote() << "StoreTransData::clearData: ";
    clearData(startTime, endTime, statusList, QStringLiteral("basicOrderInfo"));
    clearData(startTime, endTime, statusList, QStringLiteral("detailOrderInfo"));
    clearRecord();
    if (m_assistant->runQuery(m_db, QStringLiteral("VACUUM;")) != 0)
        qDebug().noquote() << "StoreTransData::clearData: " << -1;
    return 0;
}

// A table name cannot be bound as a parameter, so only the two known names get through to the
// statement, and each brings its own status column. Anything else returns -1.
int StoreTransData::clearData(const QString &startTime,
                              const QString &endTime,
                              QStringList statusList,
                              const QString &table)
{
    QString statusColumn;
    if (table == QLatin1String("basicOrderInfo"))
        statusColumn = QStringLiteral("orderTotalStatus");
    else if (table == QLatin1String("detailOrderInfo"))
        statusColumn = QStringLiteral("orderLineStatus");
    else
        return -1;
    QStringList conditions;
    QStringList values;
    if (!statusList.isEmpty()) {
        conditions.append(
            QStringLiteral("(%1 IN (%2))").arg(statusColumn, marks(statusList.size())));
        values.append(statusList);
    }
    if (!startTime.isEmpty()) {
        conditions.append(QStringLiteral("(saleTime >= ?)"));
        values.append(startTime);
    }
    if (!endTime.isEmpty()) {
        conditions.append(QStringLiteral("(saleTime < ?)"));
        values.append(endTime);
    }
    QString sql = QStringLiteral("DELETE FROM ") + table;
    // With no status and no times there is no WHERE, and the whole table is emptied.
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    return m_assistant->runQuery(m_db, sql + QLatin1Char(';'), values);
}

// Runs from init and from the timer. Lines are inserted with the saleTime of their order, so one
// cutoff serves both tables.
void StoreTransData::purge()
{
    if (!m_ready || !m_db.isOpen())
        return;
    // Three months before the end of the last finished run, never later: a clock set ahead
    // must not delete orders that the next update, which starts at that run, would not bring
    // back. Without such a run the next one is a full download.
    const QDateTime now = QDateTime::currentDateTime();
    QDateTime reference = now;
    QSqlQuery runs(m_db);
    runs.setForwardOnly(true);
    if (runs.exec(QStringLiteral(
            "SELECT endTime FROM updateRecordInfo WHERE isFinished = '1' ORDER BY id DESC;"))) {
        // Newest run first: an end that cannot be read or lies in the future is passed over until
        // one fits. If none does, the current time stays the reference.
        while (runs.next()) {
            const QDateTime end = QDateTime::fromString(runs.value(0).toString(), kTimeFormat);
            if (end.isValid() && end <= now) {
                reference = end;
                break;
            }
        }
    }
    runs.finish();
    // addMonths goes to the last day of a shorter month, so 31 May leads to the end of February.
    // The time of day is kept.
    const QString cutoff = reference.addMonths(-3).toString(kTimeFormat);
    clearData(QString(), cutoff, QStringList());
}

sqlite3 *StoreTransData::handle()
{
    const QVariant value = m_db.driver() ? m_db.driver()->handle() : QVariant();
    // The cast is valid only for a variant that holds a sqlite3 pointer; a missing driver ends
    // here as well.
    if (!value.isValid() || qstrcmp(value.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(value.constData());
}

// Finalizing null does nothing, so this can run at any time. Setting both to null makes
// prepareStatements build them anew and prevents a second finalize.
void StoreTransData::finalizeStatements()
{
    sqlite3_finalize(m_orderStatement);
    sqlite3_finalize(m_lineStatement);
    m_orderStatement = nullptr;
    m_lineStatement = nullptr;
}

// The upserts of every page run through SQLite directly: binding thousands of values through
// QSqlQuery costs more than storing them.
bool StoreTransData::prepareStatements()
{
    if (m_orderStatement && m_lineStatement)
        return true;
    sqlite3 *db = handle();
    if (!db)
        return false;
    QStringList updates;
    for (const QString &column : kOrderColumns) {
        // The conflict key itself needs no update, as both rows hold the same value.
        if (column != QLatin1String("orderCode"))
            updates.append(QStringLiteral("%1 = excluded.%1").arg(column));
    }
    // Without lines in the reply the stored aggregates stay.
    updates.append(QStringLiteral("productName = COALESCE(excluded.productName, productName)"));
    updates.append(QStringLiteral("returnFlag = COALESCE(excluded.returnFlag, returnFlag)"));
    // ON CONFLICT requires a unique index on orderCode. The closing WHERE leaves an order stored
    // under another account untouched, and the statement still counts as done. There are 23
    // placeholders: account, the 20 order columns, productName and returnFlag.
    const QString orders
        = QStringLiteral("INSERT INTO basicOrderInfo (account, %1, productName, returnFlag) VALUES "
                         "(%2) ON CONFLICT(orderCode) DO UPDATE SET %3 WHERE account = "
                         "excluded.account;")
              .arg(kOrderColumns.join(QStringLiteral(", ")),
                   marks(kOrderColumns.size() + 3),
                   updates.join(QStringLiteral(", ")));
    QStringList columns = kLineColumns;
    // Only the name changes, not the position, so values bound in the order of kLineColumns still
    // meet their columns.
    columns.replace(columns.indexOf(QStringLiteral("payAmount")), QStringLiteral("payamount"));
    updates.clear();
    for (const QString &column : qAsConst(columns)) {
        if (column != QLatin1String("omsitemno"))
            updates.append(QStringLiteral("%1 = excluded.%1").arg(column));
    }
    // Here there are 22 placeholders: account, the 20 line columns and saleTime. Account and
    // saleTime are not in the update list, so an existing line keeps the ones it was inserted
    // with.
    const QString lines
        = QStringLiteral("INSERT INTO detailOrderInfo (account, %1, saleTime) VALUES "
                         "(%2) ON CONFLICT(omsitemno) DO UPDATE SET %3 WHERE "
                         "account = excluded.account;")
              .arg(columns.join(QStringLiteral(", ")),
                   marks(columns.size() + 2),
                   updates.join(QStringLiteral(", ")));
    if (sqlite3_prepare_v2(db, orders.toUtf8().constData(), -1, &m_orderStatement, nullptr)
            != SQLITE_OK
        || sqlite3_prepare_v2(db, lines.toUtf8().constData(), -1, &m_lineStatement, nullptr)
            != SQLITE_OK) {
        qDebug().noquote() << "StoreTransData: cannot prepare the upserts" << sqlite3_errmsg(db);
        // If either statement fails, both are dropped, so the pair is either complete or absent.
        finalizeStatements();
        return false;
    }
    return true;
}

namespace {
// SQLite expects the length in bytes, two for each QChar. It has to copy the text, because many
// callers pass a temporary.
void bindText(sqlite3_stmt *statement, int at, const QString &text)
{
    sqlite3_bind_text16(
        statement, at, text.utf16(), int(text.size() * sizeof(QChar)), SQLITE_TRANSIENT);
}

bool step(sqlite3_stmt *statement, const char *what)
{
    const int result = sqlite3_step(statement);
    // Reset and cleared even after a failure, so the statement is ready for the next row. The
    // reset reports the failed step's error again, so the message below still fits.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (result == SQLITE_DONE)
        return true;
    qDebug().noquote() << "QueryAssitant::runQuery " << false << ", " << what << ", "
                       << sqlite3_errmsg(sqlite3_db_handle(statement));
    return false;
}
} // namespace

// Writes all orders with their lines, or only the lines if withOrders is false. It stops at the
// first failed row and undoes nothing itself, so a caller that wants all or nothing needs a
// transaction around it. If codes is given, it receives the code of each order taken, repeated
// ones included.
bool StoreTransData::storeOrders(const QJsonArray &orders,
                                 const QString &account,
                                 bool withOrders,
                                 QStringList *codes)
{
    if (!prepareStatements())
        return false;
    const QString user = bound(account);
    for (const QJsonValue &element : orders) {
        const QJsonObject order = element.toObject();
        const QJsonArray lines = order.value(QLatin1String("orderDetail")).toArray();
        const QString code = anyOf(order.value(QLatin1String("orderCode")));
        // An order or a line without its code could never be found again.
        if (code.isEmpty())
            continue;
        const QString saleTime = anyOf(order.value(QLatin1String("saleTime")));
        if (codes)
            codes->append(code);
        if (withOrders) {
            // Binding has to follow the column order of the statement: 1 is the account, 2 to 21
            // are the order columns, 22 is productName and 23 is returnFlag.
            int at = 1;
            bindText(m_orderStatement, at++, user);
            for (const QString &column : kOrderColumns) {
                if (column == QLatin1String("orderCode"))
                    bindText(m_orderStatement, at++, code);
                else if (column == QLatin1String("saleTime"))
                    bindText(m_orderStatement, at++, saleTime);
                else
                    bindText(m_orderStatement, at++, stringOf(order.value(column)));
            }
            if (lines.isEmpty()) {
                // NULL tells the COALESCE in the upsert to keep the stored productName and
                // returnFlag; an empty text would overwrite them.
                sqlite3_bind_null(m_orderStatement, at++);
                sqlite3_bind_null(m_orderStatement, at++);
            } else {
                QMap<QString, QString> fields;
                addBasicInfo(lines, fields);
                bindText(
                    m_orderStatement, at++, bound(fields.value(QStringLiteral("productName"))));
                bindText(m_orderStatement, at++, bound(fields.value(QStringLiteral("returnFlag"))));
            }
            if (!step(m_orderStatement, "order upsert"))
                return false;
        }
        for (const QJsonValue &lineElement : lines) {
            const QJsonObject line = lineElement.toObject();
            // A line without its number is skipped, and the other lines of the order are still
            // stored.
            const QString item = stringOf(line.value(QLatin1String("omsitemno")));
            if (item.isEmpty())
                continue;
            int at = 1;
            bindText(m_lineStatement, at++, user);
            // The line number is read once, for the check and the statement.
            for (int i = 0; i < kLineColumns.size(); ++i)
                bindText(m_lineStatement,
                         at++,
                         i == kLineItemAt ? item : stringOf(line.value(kLineColumns.at(i))));
            bindText(m_lineStatement, at++, bound(saleTime));
            if (!step(m_lineStatement, "line upsert"))
                return false;
        }
    }
    return true;
}

// Unlike storeData, this opens no transaction, removes nothing and reports nothing.
int StoreTransData::storeBasicData(const QJsonObject &obj)
{
    return storeOrders(obj.value(QLatin1String("list")).toArray(), account(), true, nullptr) ? 0
                                                                                             : -1;
}

// Writes the lines and leaves the order rows as they are.
int StoreTransData::storeDetailData(const QJsonObject &obj)
{
    const QJsonArray orders = obj.value(QLatin1String("list")).toArray();
    return storeOrders(orders, account(), false, nullptr) ? 0 : -1;
}

// Condenses the lines of one order into the values kept on its row. The first non-empty orderCode
// stays, and product names are joined without a separator. A returnFlag of 1 stays once found,
// otherwise the last line decides: "0", "1", "0" gives "1", while "2", "0" gives "0".
int StoreTransData::addBasicInfo(const QJsonArray &lines, QMap<QString, QString> &fields)
{
    for (const QJsonValue &element : lines) {
        const QJsonObject line = element.toObject();
        if (fields.value(QStringLiteral("orderCode")).isEmpty())
            fields.insert(QStringLiteral("orderCode"),
                          anyOf(line.value(QLatin1String("orderCode"))));
        fields[QStringLiteral("productName")]
            += line.value(QLatin1String("productName")).toString();
        if (fields.value(QStringLiteral("returnFlag")).toInt() != 1)
            fields.insert(QStringLiteral("returnFlag"),
                          anyOf(line.value(QLatin1String("returnFlag"))));
    }
    return 0;
}

// Column names become part of the statement text, so only keys listed in kAggregateColumns are
// used and others are passed over. Returns -1 if none is left.
int StoreTransData::updateBasicInfo(QString orderCode, QMap<QString, QString> fields)
{
    fields.remove(QStringLiteral("orderCode"));
    QStringList sets;
    QStringList values;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        if (!kAggregateColumns.contains(it.key()))
            continue;
        sets.append(it.key() + QStringLiteral(" = ?"));
        values.append(it.value());
    }
    if (sets.isEmpty())
        return -1;
    // The order code belongs to the last placeholder, behind all SET values.
    values.append(orderCode);
    return m_assistant->runQuery(m_db,
                                 QStringLiteral("UPDATE basicOrderInfo SET %1 WHERE orderCode = ?;")
                                     .arg(sets.join(QStringLiteral(", "))),
                                 values);
}

QString StoreTransData::textPreProcess(QString text)
{
    // Doubling is how SQL writes a quote inside a quoted literal. A value that is bound must not
    // pass through here, or it would be stored with two quotes.
    return text.replace(QLatin1Char('\''), QStringLiteral("''"));
}

// Notes the progress of a run in the row with its settingTime. A full run becomes finished only
// with its last page and a reply that says success or "no result"; every other page writes 0. A
// run without a row changes nothing.
int StoreTransData::storeRecordInfo(const QJsonObject &reply)
{
    const bool ok = isNoResult(reply)
        || reply.value(QLatin1String("returnFlag")) == QJsonValue(QStringLiteral("Y"));
    const int pageNo = intOf(reply.value(QLatin1String("pageNo")));
    const int pageSize = intOf(reply.value(QLatin1String("pageSize")));
    const int total = intOf(reply.value(QLatin1String("totalRecords")));
    const QString settingTime = reply.value(QLatin1String("settingTime")).toString();
    // An incremental run is marked finished by the order API once all its sections are in.
    if (intOf(reply.value(QLatin1String("updateType"))) == 2) {
        return m_assistant->runQuery(
            m_db,
            QStringLiteral(
                "UPDATE updateRecordInfo SET pageNo = ?, pageSize = ? WHERE settingTime = ?;"),
            {QString::number(pageNo), QString::number(pageSize), settingTime});
    }
    const QString state = reply.value(QLatin1String("pageState")).toString();
    bool last
        = state.isEmpty() ? qint64(pageNo) * pageSize >= total : state == QLatin1String("last");
    const QString finished = ok && last ? QStringLiteral("1") : QStringLiteral("0");
    const int result = m_assistant->runQuery(
        m_db,
        QStringLiteral("UPDATE updateRecordInfo SET pageNo = ?, pageSize = ?, isFinished = ? "
                       "WHERE settingTime = ?;"),
        {QString::number(pageNo), QString::number(pageSize), finished, settingTime});
    qDebug().noquote() << "StoreTransData::storeRecordInfo: page" << pageNo << "finished"
                       << finished << "result" << result;
    return result;
}

// Takes the shared lock itself, as storeSettings and commitPage do. A caller that already holds it
// would block on a plain QMutex.
void StoreTransData::markRunFinished(QString settingTime)
{
    QMutexLocker locker(&m_lock);
    m_assistant->runQuery(
        m_db,
        QStringLiteral("UPDATE updateRecordInfo SET isFinished = '1' WHERE settingTime = ?;"),
        {settingTime});
}

// If of runs 1 to 5 the fourth is the last finished one, 1 to 3 are deleted, 4 is renumbered to 1
// and 5 stays. The delete comes first because it clears the row that may still hold id 1. Without
// a finished run the subquery gives NULL, no comparison is true and nothing changes.
int StoreTransData::clearRecord()
{
    // The run to keep is the last finished one that ended before now: a run dated by a clock
    // that was ahead is no run to continue from, and the runs before the kept one would be
    // gone with it.
    const QString now = QDateTime::currentDateTime().toString(kTimeFormat);
    const QString kept = QStringLiteral("(SELECT id FROM updateRecordInfo WHERE isFinished = '1' "
                                        "AND endTime <= ? ORDER BY id DESC LIMIT 1)");
    const int removed = m_assistant->runQuery(
        m_db, QStringLiteral("DELETE FROM updateRecordInfo WHERE id < %1;").arg(kept), {now});
    qDebug().noquote() << "StoreTransData::clearRecord(): " << removed;
    return m_assistant->runQuery(
        m_db, QStringLiteral("UPDATE updateRecordInfo SET id = 1 WHERE id = %1;").arg(kept), {now});
}

// Returns "1" as soon as one line has it, otherwise the flag of the last line. "test" is the
// result for an order without lines.
QString StoreTransData::getReturnFlag(const QJsonArray &lines)
{
    QString result = QStringLiteral("test");
    for (const QJsonValue &line : lines) {
        result = anyOf(line.toObject().value(QLatin1String("returnFlag")));
        if (result == QLatin1String("1"))
            break;
    }
    return result;
}

// Stores a page of changed orders by upsert alone; orders missing from the reply are not removed.
int StoreTransData::updateBasicInfos(const QJsonObject &obj, const int &errCode)
{
    const int updateType = intOf(obj.value(QLatin1String("updateType")));
    // Tested before the error code, because an empty period can arrive as an error reply although
    // the section is done.
    if (isNoResult(obj) && updateType == 2) {
        report(1, 2, obj);
        storeRecordInfo(obj);
        return 0;
    }
    // Every reply reports once, with its own type; a failed one stores nothing.
    const int reportType = updateType == 1 ? 1 : 2;
    if (errCode != 0) {
        report(2, reportType, obj);
        return 1;
    }
    const QJsonArray orders
        = obj.value(updateType == 2 ? QLatin1String("datas") : QLatin1String("list")).toArray();
    QStringList touched;
    if (!m_db.isOpen() || !m_db.transaction()) {
        report(2, reportType, obj);
        return 1;
    }
    const bool ok = storeOrders(orders, account(), true, &touched);
    if (!ok)
        noteNoRoom();
    if (!ok || !commitPage()) {
        rollbackPage();
        qDebug().noquote() << "StoreTransData::updateBasicInfos: page not stored";
        report(2, reportType, obj);
        return 1;
    }
    report(1, reportType, obj);
    if (updateType == 2)
        storeRecordInfo(obj);
    // Sent after the commit, so a receiver that reads the store at once finds the new rows.
    emit newData(touched);
    return 0;
}

// Creates the row that storeRecordInfo and markRunFinished later find by settingTime, so it has to
// be stored before the first page of the run. The page number is not written here; it comes with
// the pages.
void StoreTransData::storeSettings(transStoreDbStr trans_setting)
{
    QMutexLocker locker(&m_lock);
    m_assistant->runQuery(
        m_db,
        QStringLiteral(
            "INSERT INTO updateRecordInfo (account, sectionNum, sectionSize, pageSize, "
            "upddateType, startTime, endTime, settingTime) VALUES (?, ?, ?, ?, ?, ?, ?, ?);"),
        {account(),
         trans_setting.sectionNum,
         trans_setting.sectionSize,
         trans_setting.pageSize,
         trans_setting.upddateType,
         trans_setting.startTime,
         trans_setting.endTime,
         trans_setting.settingTime});
}
