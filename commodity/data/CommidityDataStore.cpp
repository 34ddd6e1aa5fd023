/*
 * Reads and writes the account's goods database, giving each calling thread its own SQLite
 * connection. Statements pass through select, nativeSelect or write, which open that connection
 * and hold storeMutex while they run; the runQuery overloads build lists, maps, records or a
 * category tree from the rows. Writes made here raise m_generation, which together with the
 * connection's data version tells whether cached counts and page starts still hold. A product's
 * values from before an edit are kept in mainProductInfoModify, and later writes compare the row
 * with that copy to find what the user changed. Category data and compaction are passed by signal
 * to the writer on the database thread.
 */
#include "CommidityDataStore.h"

#include "GoodsConnection.h"
#include "GoodsTables.h"
#include "StoreCommidityData.h"
#include "UnknownUpload.h"
#include "app/CommonData.h"
#include "app/CommonMethod.h"
#include "goodsApi.h"

#include <QDateTime>
#include <QDebug>
#include <QJsonDocument>
#include <QMutexLocker>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <QVariant>

#include <limits>

#include <sqlite3.h>

using namespace GoodsTables;

CommidityDataStore *CommidityDataStore::instance = nullptr;
QMutex CommidityDataStore::instance_mutex;

namespace {

// The columns an upload sends, which a local edit changes.
const QStringList &uploadableColumns()
{
    // Before setCurHisMainPrdData clears a product's mark it checks these columns for edits that
    // were not sent. A column missing from this list is overwritten without that check.
    static const QStringList columns {QStringLiteral("cmTitle"),
                                      QStringLiteral("supplierCmCode"),
                                      QStringLiteral("price"),
                                      QStringLiteral("invQty"),
                                      QStringLiteral("sellPoint"),
                                      QStringLiteral("assortCode"),
                                      QStringLiteral("saleStatus"),
                                      QStringLiteral("effectiveDate"),
                                      QStringLiteral("freightTemplateId")};
    return columns;
}

} // namespace

namespace {

const char kReaderConnection[] = "commidity";
// Codes bound in one "column = ? OR ..." statement.
const int kCodesPerStatement = 200;
// Pages up to this many rows pass through the reader's kept buffer.
const int kBufferedPage = 200;

QString selectList(const QStringList &columns)
{
    // The names go into the statement text unbound, so callers pass them through selectable first.
    // An empty list stands for all columns.
    return columns.isEmpty() ? QStringLiteral("*") : columns.join(QStringLiteral(", "));
}

QVector<int> indexesOf(const QSqlQuery &query, const QStringList &names)
{
    // The result follows the order of the names. A name the query does not return gives -1, which
    // rowByIndexes turns into a null text, so the fields after it keep their positions.
    const QSqlRecord record = query.record();
    QVector<int> indexes;
    indexes.reserve(names.size());
    for (const QString &name : names)
        indexes.append(record.indexOf(name));
    return indexes;
}

QStringList rowByIndexes(QSqlQuery &query, const QVector<int> &indexes)
{
    QStringList row;
    row.reserve(indexes.size());
    for (int index : indexes)
        row.append(index < 0 ? QString() : valueText(query.value(index)));
    return row;
}

// SQLite's rule: a declared type naming INT is an integer one, else CHAR, CLOB or TEXT make a
// text column, which holds only texts, blobs and NULLs.
bool textAffinity(const char *declared)
{
    // An expression has no declared type; the null pointer becomes an empty type here and counts
    // as not textual. VARCHAR(20) is textual, while a type such as CHARINT is not, because INT
    // decides first.
    const QByteArray type = QByteArray(declared).toUpper();
    return !type.contains("INT")
        && (type.contains("CHAR") || type.contains("CLOB") || type.contains("TEXT"));
}

// A column's value as text: a text column's without asking its type (a NULL gives no data and
// stays a null text), any other as the Qt driver would give it.
QString columnText(sqlite3_stmt *statement, int index, bool textual)
{
    if (!textual)
        return GoodsConnection::text(statement, index);
    // The text must be fetched before its byte count: fetching may convert the value, and the
    // count then belongs to the converted form.
    const char *data = reinterpret_cast<const char *>(sqlite3_column_text(statement, index));
    return data ? QString::fromUtf8(data, sqlite3_column_bytes(statement, index)) : QString();
}

// The same from a SQLite statement: names are found as the Qt driver's record finds them
// (quotes dropped, case ignored), values read as the driver would give them as texts.
struct NamedColumns
{
    QVector<int> indexes;
    // Per name: a text column, whose values need no type check.
    QVector<bool> textual;

    NamedColumns(sqlite3_stmt *statement, const QStringList &names)
    {
        const int count = sqlite3_column_count(statement);
        QStringList columns;
        columns.reserve(count);
        for (int i = 0; i < count; ++i)
            columns.append(
                QString::fromUtf8(sqlite3_column_name(statement, i)).remove(QLatin1Char('"')));
        indexes.reserve(names.size());
        textual.reserve(names.size());
        for (const QString &name : names) {
            // The first column with a matching name wins and a missing one stays -1. For a result
            // with the columns id and price, the names PRICE and x give the indexes 1 and -1.
            int found = -1;
            for (int i = 0; i < count && found < 0; ++i) {
                if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
                    found = i;
            }
            indexes.append(found);
            // The declared type is asked only for a column that was found, since -1 is no valid
            // column number for SQLite.
            textual.append(found >= 0 && textAffinity(sqlite3_column_decltype(statement, found)));
        }
    }

    QStringList row(sqlite3_stmt *statement) const
    {
        QStringList row;
        row.reserve(indexes.size());
        for (int i = 0; i < indexes.size(); ++i) {
            const int index = indexes.at(i);
            row.append(index < 0 ? QString() : columnText(statement, index, textual.at(i)));
        }
        return row;
    }
};

// Returns exactly count texts: further columns are ignored and missing ones become null texts.
// Callers can therefore use fixed positions without checking the size of each row.
QStringList rowByPosition(sqlite3_stmt *statement, int count)
{
    const int columns = sqlite3_column_count(statement);
    QStringList row;
    row.reserve(count);
    for (int i = 0; i < count; ++i)
        row.append(i < columns ? GoodsConnection::text(statement, i) : QString());
    return row;
}

// Gives null for an unknown source, and for the table of pre-edit copies when the caller does not
// allow it. Callers must test the result before they put it into a statement.
const char *sourceTable(int source, bool modifyAllowed)
{
    switch (source) {
    case 0:
        return kMainProduct;
    case 1:
        return kChildProduct;
    case 2:
        return modifyAllowed ? kMainProductModify : nullptr;
    default:
        return nullptr;
    }
}

// The caller's names with the first "org_value" read from spare1.
QStringList withOrgValue(QStringList columns)
{
    // The replacement happens before the names are checked against the table, and the same names
    // then read the row, so the value arrives at the position where the caller asked for
    // org_value.
    const int index = columns.indexOf(QStringLiteral("org_value"));
    if (index >= 0)
        columns[index] = QStringLiteral("spare1");
    return columns;
}

bool selectable(const char *table, const QStringList &columns)
{
    // An empty list passes because selectList turns it into all columns.
    return columns.isEmpty() || allColumns(QLatin1String(table), columns);
}

// The codes in their first order, each once.
QStringList uniqueCodes(const QStringList &codes)
{
    // The codes are later split into parts of kCodesPerStatement. A duplicate within one part
    // would do no harm, but one that falls into another part would fetch its row a second time.
    QStringList unique;
    for (const QString &code : codes) {
        if (!unique.contains(code))
            unique.append(code);
    }
    return unique;
}

QVariant numberOrText(const QString &text)
{
    // SQLite ranks any text above any number when neither side is converted, so a limit that reads
    // as a number is bound as one. "12.5" is bound as 12.5, while "abc" stays a text.
    bool ok = false;
    const double number = text.toDouble(&ok);
    return ok ? QVariant(number) : QVariant(text);
}

// Reads product records by column name, from a Qt query or straight from a SQLite statement;
// the positions are looked up once per statement.
struct RecordReader
{
    // The three vectors run in parallel: entry i names the column, the record field it fills and
    // whether the value can be read without a type check. A product field that the result lacks
    // has no entry, and read leaves it as the record was constructed.
    QVector<int> indexes;
    QVector<QString mainCommidityStr::*> members;
    // Per read column: declared as text, so it holds only texts, blobs and NULLs.
    QVector<bool> textual;
    // Stays -1 when the result has no id column. getDataPage appends id to its column list and
    // reads the start of the next page through this position.
    int idColumn = -1;

    explicit RecordReader(sqlite3_stmt *statement)
    {
        QHash<QString, int> columns;
        // A later column replaces an earlier one of the same name, so a page whose columns already
        // include id still finds one position for it. Unlike in NamedColumns, case matters here.
        for (int i = 0; i < sqlite3_column_count(statement); ++i)
            columns.insert(QString::fromUtf8(sqlite3_column_name(statement, i)), i);
        idColumn = columns.value(QStringLiteral("id"), -1);
        find([&columns](const QString &name) { return columns.value(name, -1); });
        for (int index : qAsConst(indexes))
            textual.append(textAffinity(sqlite3_column_decltype(statement, index)));
    }

    mainCommidityStr read(sqlite3_stmt *statement) const
    {
        mainCommidityStr record;
        record.enableModifyKeys.clear();
        for (int i = 0; i < indexes.size(); ++i)
            record.*members.at(i) = columnText(statement, indexes.at(i), textual.at(i));
        return record;
    }

private:
    template<typename IndexOf> void find(IndexOf indexOf)
    {
        for (const ProductFields::Field &field : ProductFields::all()) {
            const int index = indexOf(QLatin1String(field.name));
            if (index >= 0) {
                indexes.append(index);
                members.append(field.member);
            }
        }
    }
};

} // namespace

CommidityDataStore *CommidityDataStore::getInstance()
{
    if (!instance) {
        QMutexLocker locker(&instance_mutex);
        if (!instance)
            instance = new CommidityDataStore;
    }
    return instance;
}

CommidityDataStore::CommidityDataStore()
    : QObject(nullptr)
{
    // These types travel as signal arguments. Without the registration, a queued connection cannot
    // copy them to another thread and the call is lost with a warning.
    qRegisterMetaType<QVector<QStringList>>("QVector<QStringList>");
    qRegisterMetaType<QSharedPointer<QJsonObject>>("QSharedPointer<QJsonObject>");
    qRegisterMetaType<QVariantList>("QVariantList");
    // Adding a connection under a name already in use makes Qt warn and replace the old one, so a
    // leftover is removed first.
    if (QSqlDatabase::contains(QLatin1String(kReaderConnection)))
        QSqlDatabase::removeDatabase(QLatin1String(kReaderConnection));
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(kReaderConnection));
    init();
}

void CommidityDataStore::init()
{
    setDb();
    writer = new StoreCommidityData(m_db, storeMutex);
    // Slots reached through a queued connection run in the receiver's thread, so after this move
    // the two queued signals connected below do their work on the database thread and not in the
    // thread that emits them.
    writer->moveToThread(CommonMethod::getDatabaseThread());
    connect(this,
            &CommidityDataStore::supplyCateInfoSig,
            writer,
            &StoreCommidityData::supplyCateInfo,
            Qt::QueuedConnection);
    connect(writer, &StoreCommidityData::errInfo, this, &CommidityDataStore::errInfo);
    connect(this,
            &CommidityDataStore::runNewQuery,
            writer,
            &StoreCommidityData::runNewQuery,
            Qt::QueuedConnection);
    // The lambda runs directly in the thread in which the writer emits and passes the signal on
    // from there. Receivers with a default connection still get it in their own thread, because Qt
    // decides that by the thread that is emitting.
    connect(
        writer,
        &StoreCommidityData::mainProductListFinshed,
        writer,
        [this](const QStringList &codes, const QString &time, int status) {
            qDebug() << "finish one all download";
            emit mainProductListFinshed(codes, time, status);
        },
        Qt::DirectConnection);
}

int CommidityDataStore::setDb()
{
    // Takes the database path from the current user's folder. Connections that exist already are
    // not touched here: connection() compares their path with m_path on the next use and switches
    // them then.
    const QString folder = CommonData::getInstance()->getCurUserDir();
    const QString path = folder.isEmpty() ? QString() : folder + QStringLiteral("/commidity.db");
    {
        QMutexLocker locker(&m_pathMutex);
        m_path = path;
    }
    // The writer lives on another thread, so its init is queued there instead of being called from
    // this one.
    if (writer)
        QMetaObject::invokeMethod(writer, &StoreCommidityData::init, Qt::QueuedConnection);
    // One trial open; statements open their thread's connection on demand.
    const QString probe = QStringLiteral("commidity-check");
    bool opened = false;
    {
        // The block ends the life of this object before removeDatabase is called. Qt warns that
        // the connection is still in use if a copy of it exists at that moment.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), probe);
        db.setDatabaseName(path);
        // SQLite opens a temporary database for an empty file name and reports success, so an
        // empty path has to be ruled out before the open is tried.
        opened = !path.isEmpty() && db.open();
        if (!opened)
            qDebug().noquote() << "main_goods_db: " << db.lastError().text() << path;
        db.close();
    }
    QSqlDatabase::removeDatabase(probe);
    return opened ? 0 : -1;
}

QString CommidityDataStore::databasePath() const
{
    QMutexLocker locker(&m_pathMutex);
    return m_path;
}

// Returns the calling thread's connection and creates it on first use, because a Qt SQL connection
// may only be used by the thread that created it. The map is locked for the lookup and the
// insertion alone; the connection found is then used without that lock, since the map gives it to
// no other thread.
GoodsConnection &CommidityDataStore::connection()
{
    const QString path = databasePath();
    QThread *current = QThread::currentThread();
    GoodsConnection *c = nullptr;
    {
        QMutexLocker locker(&m_connectionsMutex);
        c = m_connections.value(current);
        if (!c) {
            // The owner thread uses the named connection; other threads get their own, which
            // goes when the thread ends.
            const bool owner = current == thread();
            // A thread object at address 0x1a2b gets the name commidity-1a2b, which no other
            // thread object can have while this one exists.
            const QString name = owner
                ? QLatin1String(kReaderConnection)
                : QStringLiteral("commidity-%1").arg(reinterpret_cast<quintptr>(current), 0, 16);
            c = new GoodsConnection(name, path);
            m_connections.insert(current, c);
            if (!owner) {
                // The direct connection runs the lambda in the thread that is ending, where its
                // connection has to be closed. Taking the entry out of the map also prevents a
                // later thread object at the same address from finding the old connection.
                connect(
                    current,
                    &QThread::finished,
                    current,
                    [this, current] {
                        GoodsConnection *gone = nullptr;
                        {
                            QMutexLocker locker(&m_connectionsMutex);
                            gone = m_connections.take(current);
                        }
                        delete gone;
                    },
                    Qt::DirectConnection);
            }
        }
    }
    // Catches a change of user: setDb replaces only m_path, and each thread's connection follows
    // here the next time it is asked for.
    if (c->path() != path)
        c->setPath(path);
    return *c;
}

QString CommidityDataStore::account() const
{
    return CommonData::getInstance()->getUserInfo().userName;
}

// Runs a reading statement through Qt and calls row for each record with storeMutex held, so other
// statements of the store wait until the callback is done. An empty statement, a connection that
// does not open or a statement that cannot be run gives -1; a result without rows is still 0.
int CommidityDataStore::select(const QString &statement,
                               const QVariantList &values,
                               const std::function<void(QSqlQuery &)> &row)
{
    if (statement.isEmpty())
        return -1;
    GoodsConnection &c = connection();
    if (!c.open())
        return -1;
    QMutexLocker locker(&storeMutex);
    QSqlQuery *query = c.run(statement, values);
    if (!query) {
        qDebug().noquote() << "CommidityDataStore: statement failed:" << statement
                           << "error:" << c.lastError();
        return -1;
    }
    while (query->next())
        row(*query);
    // Ends the read without deleting the query. A statement left in the middle of its result would
    // keep its read on the database open.
    query->finish();
    return 0;
}

// Does the same as select but steps the SQLite statement itself, which saves the detour through
// QVariant. An error can still come after some rows have reached the callback, so the runQuery
// overloads collect into a local list and touch the caller's data only when this returns 0.
int CommidityDataStore::nativeSelect(const QString &statement,
                                     const QVariantList &values,
                                     const std::function<void(sqlite3_stmt *)> &row)
{
    if (statement.isEmpty())
        return -1;
    GoodsConnection &c = connection();
    if (!c.open())
        return -1;
    QMutexLocker locker(&storeMutex);
    sqlite3_stmt *query = c.native(statement, values);
    int rc = query ? sqlite3_step(query) : SQLITE_ERROR;
    while (rc == SQLITE_ROW) {
        row(query);
        rc = sqlite3_step(query);
    }
    if (rc != SQLITE_DONE) {
        // The message is copied before the reset, while it still belongs to the failed step. When
        // the statement could not even be prepared there is no handle to ask, so the connection
        // supplies the text.
        const QString error
            = query ? QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(query))) : c.lastError();
        if (query)
            sqlite3_reset(query);
        qDebug().noquote() << "CommidityDataStore: statement failed:" << statement
                           << "error:" << error;
        return -1;
    }
    // Until it is reset, a statement can keep its read transaction open and cannot be bound again.
    sqlite3_reset(query);
    return 0;
}

int CommidityDataStore::write(const QString &statement, const QVariantList &values)
{
    if (statement.isEmpty())
        return -1;
    GoodsConnection &c = connection();
    if (!c.open())
        return -1;
    QMutexLocker locker(&storeMutex);
    const bool ok = c.exec(statement, values);
    // Counted for a failed statement too; the most this costs is that cached counts are built once
    // more without need.
    noteOwnWrite();
    if (!ok) {
        qDebug().noquote() << "CommidityDataStore: statement failed:" << statement
                           << "error:" << c.lastError();
        return -1;
    }
    return 0;
}

void CommidityDataStore::noteOwnWrite()
{
    // The number is part of stateStamp and of the page key, so raising it puts cached counts and
    // page starts of all connections out of date. It is needed beside SQLite's data version, which
    // does not change for writes made by the same connection that asks for it.
    m_generation.fetch_add(1);
}

// What one pass over mainProductInfo knows: rows per account, sale status and category set,
// with the counts the list's tabs ask for.
struct CommidityDataStore::ProductStats
{
    struct Group
    {
        QString account;

        // NULL is kept apart from an empty text because SQL treats them differently: saleStatus <>
        // '1' is true for an empty text but not for NULL, and counts taken from here must agree
        // with the SQL filter.
        bool saleNull = false;
        QString saleStatus;
        bool assortNull = false;
        QString assortCode;
        // The codes of assortCode split at the commas, each once: "12,112,12" gives 12 and 112.
        QStringList tokens;
        qint64 rows = 0;
        qint64 invZero = 0;
        qint64 modified = 0;
        // Entries 0, 1 and 2 count the rows whose upLoadFail is "2", "3" and "4".
        qint64 fail[3] = {0, 0, 0};
    };
    QString stamp;
    QVector<Group> groups;
};

// Where each window of the current filter starts: rows at offset k follow the row with id
// checkpoints[k], so the next page of a scrolling list is read by id, not by counting rows.
struct CommidityDataStore::PageCursor
{
    // The filter text, its bound values, the data version and m_generation, joined in getDataPage.
    // Any difference means the ids below may no longer stand at their offsets, and the checkpoints
    // are dropped.
    QString key;
    QMap<int, qint64> checkpoints;
};

QString CommidityDataStore::stateStamp(GoodsConnection &c)
{
    // Path and account belong to the stamp because the counts hold for one account in one file;
    // after a change of user the old counts no longer match.
    return QString::number(c.dataVersion()) + QLatin1Char('/')
        + QString::number(m_generation.load()) + QLatin1Char('/') + c.path() + QLatin1Char('/')
        + account();
}

std::shared_ptr<const CommidityDataStore::ProductStats> CommidityDataStore::productStats()
{
    GoodsConnection &c = connection();
    if (!c.open())
        return nullptr;
    // Taken before the rows are read. A write that slips in between leaves newer counts under an
    // older stamp, so the next call counts again; a stamp taken afterwards could pass old counts
    // off as current.
    const QString stamp = stateStamp(c);
    {
        QMutexLocker locker(&m_cacheMutex);
        // Cached per connection, because data versions can be compared only between readings on
        // the same connection.
        const auto cached = m_stats.value(c.connectionName());
        if (cached && cached->stamp == stamp)
            return cached;
    }
    auto stats = std::make_shared<ProductStats>();
    stats->stamp = stamp;
    // One walk over the account's products, summed per sale status and category set here:
    // cheaper than letting SQLite sort the rows for a GROUP BY.
    const QString user = account();
    QHash<QByteArray, int> groupOf;
    QByteArray key;
    // Writes a marker byte for NULL or a value, then the length and the bytes. The length keeps
    // neighbouring columns apart: the pairs "1", "23" and "12", "3" would otherwise give the same
    // key. The marker separates NULL from an empty text.
    auto appendKey = [&key](sqlite3_stmt *query, int column) {
        if (sqlite3_column_type(query, column) == SQLITE_NULL) {
            key.append('\0');
            return;
        }
        const int bytes = sqlite3_column_bytes(query, column);
        key.append('\1');
        key.append(reinterpret_cast<const char *>(&bytes), sizeof bytes);
        key.append(reinterpret_cast<const char *>(sqlite3_column_text(query, column)), bytes);
    };
    const int rc = nativeSelect(
        QStringLiteral("SELECT saleStatus, assortCode, invQty = 0, isModified = '1', upLoadFail "
                       "FROM mainProductInfo WHERE +account = ?"),
        {user},
        [&](sqlite3_stmt *query) {
            key.clear();
            appendKey(query, 0);
            appendKey(query, 1);
            auto it = groupOf.constFind(key);
            int index = 0;
            // The first row with a new pair of sale status and category set creates the group and
            // splits its codes; later rows with the same key only raise the counters, so the text
            // work is done once per group instead of once per product.
            if (it == groupOf.constEnd()) {
                ProductStats::Group g;
                g.account = user;
                g.saleNull = sqlite3_column_type(query, 0) == SQLITE_NULL;
                g.saleStatus = GoodsConnection::text(query, 0);
                g.assortNull = sqlite3_column_type(query, 1) == SQLITE_NULL;
                g.assortCode = GoodsConnection::text(query, 1);
                if (!g.assortNull) {
                    for (const QString &token : g.assortCode.split(QLatin1Char(','))) {
                        if (!g.tokens.contains(token))
                            g.tokens.append(token);
                    }
                }
                // The hash keeps an index and no pointer, since appending a group can move the
                // others in memory.
                index = stats->groups.size();
                stats->groups.append(g);
                groupOf.insert(key, index);
            } else {
                index = it.value();
            }
            ProductStats::Group &g = stats->groups[index];
            ++g.rows;
            // The comparison in the statement gives 1, 0 or NULL. NULL reads as 0 here, so a
            // product without a stock value is not counted as having zero stock.
            if (sqlite3_column_int(query, 2) == 1)
                ++g.invZero;
            if (sqlite3_column_int(query, 3) == 1)
                ++g.modified;
            // Counts just the texts "2", "3" and "4", so "3" raises entry 1. NULL, longer texts
            // and values stored as numbers are passed over.
            if (sqlite3_column_type(query, 4) == SQLITE_TEXT
                && sqlite3_column_bytes(query, 4) == 1) {
                const char fail = reinterpret_cast<const char *>(sqlite3_column_text(query, 4))[0];
                if (fail >= '2' && fail <= '4')
                    ++g.fail[fail - '2'];
            }
        });
    // A failed pass stores nothing, so the next call tries again instead of finding a partial
    // count.
    if (rc != 0)
        return nullptr;
    QMutexLocker locker(&m_cacheMutex);
    m_stats.insert(c.connectionName(), stats);
    return stats;
}

// Answers a count from productStats when the filter has nothing beyond the sale status and at most
// one of zero stock, the modified mark or upload failures. The groups count these three
// separately, so a combination of two cannot be worked out from them. On false, count is untouched
// and the caller has to ask the database.
bool CommidityDataStore::countFromStats(const queryConditionStr &condition, qint64 *count)
{
    if (!condition.keyword.isEmpty() || !condition.cmmdtyType.isEmpty()
        || !condition.categoryCode.isEmpty() || !condition.brandCode.isEmpty()
        || !condition.assortCodes.isEmpty() || !condition.price_lower_limit.isEmpty()
        || !condition.price_upper_limit.isEmpty() || condition.startId > 0 || condition.endId > 0)
        return false;
    // The same text comparison as in whereClause. Any other stock limit, even one written "0.0",
    // is left to the SQL count.
    const bool zero = condition.invQty_lower_limit == QLatin1String("0")
        && condition.invQty_upper_limit == QLatin1String("0");
    if (!zero
        && (!condition.invQty_lower_limit.isEmpty() || !condition.invQty_upper_limit.isEmpty()))
        return false;
    const bool modified = !condition.isModified.isEmpty();
    if (modified && condition.isModified != QLatin1String("1"))
        return false;
    bool fails[3] = {false, false, false};
    for (const QString &value : condition.upLoadFails) {
        // "2" gives 0 and "4" gives 2. A text that is no number converts to 0 and so falls below
        // the range. A value listed twice sets the same flag again and is not counted double.
        const int k = value.toInt() - 2;
        if (value.size() != 1 || k < 0 || k > 2)
            return false;
        fails[k] = true;
    }
    const bool failed = !condition.upLoadFails.isEmpty();
    if (int(zero) + int(modified) + int(failed) > 1)
        return false;
    const auto stats = productStats();
    if (!stats)
        return false;
    const QString user = account();
    const QString &sale = condition.saleStatus;
    qint64 total = 0;
    for (const ProductStats::Group &g : stats->groups) {
        if (g.account != user)
            continue;
        // Status "2" asks for everything that is not "1". Rows with NULL are skipped in both
        // branches, as neither = nor <> is true for NULL in SQL.
        if (sale == QLatin1String("2")) {
            if (g.saleNull || g.saleStatus == QLatin1String("1"))
                continue;
        } else if (!sale.isEmpty() && (g.saleNull || g.saleStatus != sale)) {
            continue;
        }
        if (zero)
            total += g.invZero;
        else if (modified)
            total += g.modified;
        else if (failed)
            total += (fails[0] ? g.fail[0] : 0) + (fails[1] ? g.fail[1] : 0)
                + (fails[2] ? g.fail[2] : 0);
        else
            total += g.rows;
    }
    *count = total;
    return true;
}

int CommidityDataStore::runQuery(const QString &statement, const QVariantList &values)
{
    return write(statement, values);
}

// Appends all rows to one flat list, count texts per row: two rows with a count of 3 add six
// entries. No row at all is a success and adds nothing.
int CommidityDataStore::runQuery(const QString &statement,
                                 int count,
                                 QStringList &out,
                                 const QVariantList &values)
{
    QStringList rows;
    const int result = nativeSelect(
        statement, values, [&](sqlite3_stmt *query) { rows += rowByPosition(query, count); });
    if (result == 0)
        out += rows;
    return result;
}

// Returns 1 when the statement ran but gave no row, or when count is 0. readEditedOrCopy relies on
// that 1, while callers for whom an empty result is normal turn it into 0.
int CommidityDataStore::runQuery(const QString &statement,
                                 int count,
                                 QVector<QStringList> &out,
                                 const QVariantList &values)
{
    QVector<QStringList> rows;
    const int result = nativeSelect(
        statement, values, [&](sqlite3_stmt *query) { rows.append(rowByPosition(query, count)); });
    if (result != 0)
        return result;
    out += rows;
    return rows.isEmpty() || count == 0 ? 1 : 0;
}

int CommidityDataStore::runQuery(const QString &statement,
                                 const QStringList &names,
                                 QVector<QStringList> &out,
                                 const QVariantList &values)
{
    QVector<QStringList> rows;
    // Built at the first row, because the callback is the first place where the statement is at
    // hand, and then reused for the remaining rows.
    std::unique_ptr<NamedColumns> columns;
    const int result = nativeSelect(statement, values, [&](sqlite3_stmt *query) {
        if (!columns)
            columns = std::make_unique<NamedColumns>(query, names);
        rows.append(columns->row(query));
    });
    if (result == 0)
        out += rows;
    return result;
}

// Keys each row by the value of the first name. Rows with an equal key replace each other, the
// last one staying, and they also replace an entry already in out. Like the overload with a column
// count, it returns 1 when there is no row.
int CommidityDataStore::runQuery(const QString &statement,
                                 const QStringList &names,
                                 QMap<QString, QStringList> &out,
                                 const QVariantList &values)
{
    // Without a name there would be no first value to serve as the key.
    if (names.isEmpty())
        return -1;
    QMap<QString, QStringList> rows;
    std::unique_ptr<NamedColumns> columns;
    int count = 0;
    const int result = nativeSelect(statement, values, [&](sqlite3_stmt *query) {
        if (!columns)
            columns = std::make_unique<NamedColumns>(query, names);
        const QStringList row = columns->row(query);
        rows.insert(row.first(), row);
        ++count;
    });
    if (result != 0)
        return result;
    for (auto it = rows.cbegin(); it != rows.cend(); ++it)
        out.insert(it.key(), it.value());
    return count == 0 ? 1 : 0;
}

// The names play no part here: RecordReader fills every product field for which the statement
// returns a column of that name.
int CommidityDataStore::runQuery(const QString &statement,
                                 const QStringList &names,
                                 QVector<mainCommidityStr> &out,
                                 const QVariantList &values)
{
    Q_UNUSED(names)
    QVector<mainCommidityStr> rows;
    std::unique_ptr<RecordReader> reader;
    const int result = nativeSelect(statement, values, [&](sqlite3_stmt *query) {
        if (!reader)
            reader = std::make_unique<RecordReader>(query);
        rows.append(reader->read(query));
    });
    if (result == 0)
        out += rows;
    return result;
}

// Builds a two-level tree from flat rows. A row whose first-level code is already in the tree adds
// its second level there; any other row opens a new entry, so the order of the statement is kept.
// The rows A/a1, A/a2 and B with an empty second code give A with two children and B with none.
int CommidityDataStore::runQuery(const QString &statement,
                                 const QStringList &names,
                                 QVector<shopCategoryListStr> &out,
                                 const QVariantList &values)
{
    Q_UNUSED(names)
    QVector<shopCategoryListStr> tree;
    QVector<int> at;
    bool first = true;
    const int result = select(statement, values, [&](QSqlQuery &query) {
        if (first) {
            // The numbers used with row.at below are positions in this list, so both have to
            // change together. A column the statement does not select gives an empty field.
            at = indexesOf(query,
                           {QStringLiteral("firstCategoryName"),
                            QStringLiteral("firstCategoryCode"),
                            QStringLiteral("firstCategoryImg"),
                            QStringLiteral("firstCategorySort"),
                            QStringLiteral("categorySet"),
                            QStringLiteral("secondCategoryName"),
                            QStringLiteral("secondCategoryCode"),
                            QStringLiteral("secondCategoryImg"),
                            QStringLiteral("secondCategorySort")});
            first = false;
        }
        const QStringList row = rowByIndexes(query, at);
        shopCategoryListStr::secondCategoryStr second;
        second.secondCategoryName = row.at(5);
        second.secondCategoryCode = row.at(6);
        second.secondCategoryImg = row.at(7);
        second.secondCategorySort = row.at(8).toInt();
        for (shopCategoryListStr &entry : tree) {
            if (entry.firstCategoryCode == row.at(1)) {
                entry.secondCategory.append(second);
                return;
            }
        }
        shopCategoryListStr entry;
        entry.firstCategoryName = row.at(0);
        entry.firstCategoryCode = row.at(1);
        entry.firstCategoryImg = row.at(2);
        entry.firstCategorySort = row.at(3).toInt();
        entry.categorySet = row.at(4);
        if (!second.secondCategoryCode.isEmpty())
            entry.secondCategory.append(second);
        tree.append(entry);
    });
    // Replaces the caller's tree, where the other overloads add to what is there.
    if (result == 0)
        out = tree;
    return result;
}

// Returns the first column of the first row as a number. The statements passed to it in this code
// are counts, which yield a row even for an empty table, so 0 means "not there" and -1 means that
// the check itself failed.
int CommidityDataStore::isExisted(const QString &statement, const QVariantList &values)
{
    int value = -1;
    bool found = false;
    const int result = select(statement, values, [&](QSqlQuery &query) {
        if (!found) {
            value = query.value(0).toInt();
            found = true;
        }
    });
    if (result != 0)
        return -1;
    if (!found) {
        qDebug().noquote() << "CommidityDataStore::isExisted: no row:" << statement;
        return -1;
    }
    return value;
}

// Returns 0 in every case. An unknown column or a failed read shows only in that out keeps its
// earlier content.
int CommidityDataStore::getshopCategory(QStringList columns, QVector<shopCategoryListStr> &out)
{
    if (columns.isEmpty())
        columns = QStringList {QStringLiteral("firstCategoryName"),
                               QStringLiteral("firstCategoryCode"),
                               QStringLiteral("firstCategoryImg"),
                               QStringLiteral("firstCategorySort"),
                               QStringLiteral("categorySet"),
                               QStringLiteral("secondCategory"),
                               QStringLiteral("secondCategoryName"),
                               QStringLiteral("secondCategoryCode"),
                               QStringLiteral("secondCategoryImg"),
                               QStringLiteral("secondCategorySort")};
    if (!allColumns(QLatin1String(kShopCategory), columns))
        return 0;
    // One row per category pair: rows that an earlier page left beside the new ones collapse,
    // two second levels that share a sort value both stay.
    const QString statement
        = QStringLiteral("SELECT %1 FROM shopCategoryInfo WHERE id > 0 AND account = ? "
                         "GROUP BY firstCategoryCode, secondCategoryCode "
                         "ORDER BY firstCategorySort, secondCategorySort, min(id)")
              .arg(columns.join(QStringLiteral(", ")));
    runQuery(statement, columns, out, {account()});
    qDebug().noquote() << "CommidityDataStore::getshopCategory:" << out.size();
    return 0;
}

namespace {

// "the product belongs to the shop category": the code is one of the comma-separated codes of
// assortCode (12 never matches 112); an empty code stands for any product with categories.
QString categoryTest(const QString &code, QVariantList &values)
{
    if (code.isEmpty())
        return QStringLiteral("assortCode IS NOT NULL");
    // The value is appended in the same call that returns its placeholder, which keeps the bound
    // values in the order of the question marks. The test for an empty code binds nothing.
    values.append(QLatin1Char(',') + code + QLatin1Char(','));
    return QStringLiteral("instr(',' || assortCode || ',', ?) > 0");
}

QString anyCategory(const QStringList &codes, QVariantList &values)
{
    // The brackets hold the alternatives together; whereClause joins its clauses with AND, which
    // binds tighter than OR.
    QStringList tests;
    for (const QString &code : codes)
        tests.append(categoryTest(code, values));
    return QLatin1Char('(') + tests.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

} // namespace

// Pairs codes.at(i) with flags.at(i) and appends counts to out[i]. A flag starting with "1" counts
// products whose sale status is "1", one starting with "2" counts the others; for any other flag
// the row stays as it is. The first number covers the whole list, and the numbers for the single
// codes follow.
int CommidityDataStore::getAssortCode(const QVector<QStringList> &codes,
                                      const QVector<QStringList> &flags,
                                      QVector<QStringList> &out)
{
    // Every count comes from one pass over the products, so no count can fail on its own.
    const auto stats = productStats();
    if (!stats)
        return -1;
    using Group = ProductStats::Group;
    auto inCategory = [](const Group &g, const QString &code) {
        if (code.isEmpty())
            return !g.assortNull;
        if (g.assortNull)
            return false;
        // A code that itself contains a comma can never equal one of the split tokens, so it is
        // searched in the joined text in the way categoryTest does it in SQL.
        if (code.contains(QLatin1Char(',')))
            return (QLatin1Char(',') + g.assortCode + QLatin1Char(','))
                .contains(QLatin1Char(',') + code + QLatin1Char(','));
        return g.tokens.contains(code);
    };
    // Starts from the caller's rows, so the new counts come after anything already in them.
    QVector<QStringList> result = out;
    if (result.size() < flags.size())
        result.resize(flags.size());
    const int entries = qMin(codes.size(), flags.size());
    for (int i = 0; i < entries; ++i) {
        const QString flag = flags.at(i).value(0);
        const bool onSale = flag.startsWith(QLatin1Char('1'));
        if (!onSale && !flag.startsWith(QLatin1Char('2'))) {
            for (const QString &code : codes.at(i))
                qDebug().noquote() << "valid data: " << flag << code;
            continue;
        }
        auto inClass = [onSale](const Group &g) {
            // A product without a sale status belongs to neither class, in line with the SQL
            // filter.
            if (g.saleNull)
                return false;
            return onSale == (g.saleStatus == QLatin1String("1"));
        };
        const QStringList &list = codes.at(i);
        if (list.isEmpty())
            continue;
        // In a longer list the first code is the parent and its total is that of the codes after
        // it. The list A, a1, a2 gives three numbers: products in a1 or a2, products in a1,
        // products in a2. The list A alone gives the single count for A.
        const QStringList groupCodes = list.size() == 1 ? list : QStringList(list.mid(1));
        qint64 groupCount = 0;
        for (const Group &g : stats->groups) {
            if (!inClass(g))
                continue;
            for (const QString &code : groupCodes) {
                if (inCategory(g, code)) {
                    groupCount += g.rows;
                    // One match is enough: products that are in both a1 and a2 enter the total
                    // once, though each of the two single counts includes them.
                    break;
                }
            }
        }
        result[i].append(QString::number(groupCount));
        // The first code is skipped because the total already stands for it. An empty code is
        // never skipped and counts the whole sale class, with or without categories, while in the
        // total above it takes only products that have some.
        for (const QString &code : list) {
            if (!code.isEmpty() && code == list.first())
                continue;
            qint64 n = 0;
            for (const Group &g : stats->groups) {
                if (inClass(g) && (code.isEmpty() || inCategory(g, code)))
                    n += g.rows;
            }
            result[i].append(QString::number(n));
        }
    }
    out = result;
    return 0;
}

int CommidityDataStore::creatSqlCondition(const queryConditionStr &condition,
                                          QString &statement,
                                          QVariantList &values)
{
    // Text and values grow together from here on. Each piece adds its placeholders and its values
    // in the same order, so the caller can put its SELECT in front but must not have unbound
    // placeholders of its own.
    whereClause(condition, statement, values);
    // The id settles ties between equal times. Without it, rows with the same time could change
    // places between two reads and appear on two pages or on none.
    statement += condition.sortByModifyTime == 1
        ? QStringLiteral(" ORDER BY lastModifyTime DESC, id")
        : QStringLiteral(" ORDER BY id");
    if (condition.pageCount > 0 && condition.pageOffset >= 0) {
        // In this form SQLite takes the offset first and the number of rows second.
        statement += QStringLiteral(" LIMIT ?, ?");
        values << condition.pageOffset << condition.pageCount;
    } else {
        statement += QStringLiteral(" LIMIT 10");
    }
    return 0;
}

void CommidityDataStore::whereClause(const queryConditionStr &condition,
                                     QString &statement,
                                     QVariantList &values)
{
    QStringList clauses;
    // "+account": the list walks the rows in id order; the (account, productCode) index
    // would read them in code order and sort.
    clauses.append(QStringLiteral("+account = ?"));
    values.append(account());
    // Bound even when there is no start id, so that it is always the second value: getDataPage
    // overwrites exactly that one with the id of a checkpoint. A clause with a value placed before
    // it would break paging.
    clauses.append(QStringLiteral("id > ?"));
    values.append(condition.startId > 0 ? condition.startId : 0);
    if (condition.endId > 0) {
        clauses.append(QStringLiteral("id < ?"));
        values.append(condition.endId);
    }
    if (!condition.cmmdtyType.isEmpty()) {
        clauses.append(QStringLiteral("cmmdtyType = ?"));
        // The stored types have two digits, so a single character is padded: "1" is searched as
        // "01".
        values.append(condition.cmmdtyType.size() == 1 ? QLatin1Char('0') + condition.cmmdtyType
                                                       : condition.cmmdtyType);
    }
    if (!condition.categoryCode.isEmpty()) {
        // A platform category of any level: the products of its leaf categories as well.
        clauses.append(QStringLiteral(
            "(categoryCode = ? OR categoryCode IN (SELECT fourCategoryCode FROM supplyCateInfo "
            "WHERE account = ? AND (firstCategoryCode = ? OR secondyCategoryCode = ? OR "
            "thirdCategoryCode = ?)))"));
        // Five values for the five placeholders above, in the order code, account, code, code,
        // code.
        values << condition.categoryCode << account() << condition.categoryCode
               << condition.categoryCode << condition.categoryCode;
    }
    if (!condition.brandCode.isEmpty()) {
        clauses.append(QStringLiteral("brandCode = ?"));
        values.append(condition.brandCode);
    }
    if (!condition.assortCodes.isEmpty())
        clauses.append(anyCategory(condition.assortCodes, values));
    if (condition.saleStatus == QLatin1String("2")) {
        // Leaves out rows whose sale status is NULL, and countFromStats does the same.
        clauses.append(QStringLiteral("saleStatus <> '1'"));
    } else if (!condition.saleStatus.isEmpty()) {
        clauses.append(QStringLiteral("saleStatus = ?"));
        values.append(condition.saleStatus);
    }
    if (!condition.isModified.isEmpty()) {
        clauses.append(QStringLiteral("isModified = ?"));
        values.append(condition.isModified);
    }
    if (!condition.upLoadFails.isEmpty()) {
        clauses.append(anyOf(QStringLiteral("upLoadFail"), condition.upLoadFails.size()));
        for (const QString &value : condition.upLoadFails)
            values.append(value);
    }
    // Equal bounds ask for that one value.
    if (!condition.price_lower_limit.isEmpty()
        && condition.price_lower_limit == condition.price_upper_limit) {
        // The upper limit is exclusive, so a range from 10 to 10 would match nothing; equal limits
        // therefore need a comparison of their own. Limits of 10 and 20 match 10 but not 20.
        clauses.append(QStringLiteral("price = ?"));
        values.append(numberOrText(condition.price_lower_limit));
    } else if (!condition.price_lower_limit.isEmpty()) {
        clauses.append(QStringLiteral("price >= ?"));
        values.append(numberOrText(condition.price_lower_limit));
    }
    if (!condition.price_upper_limit.isEmpty()
        && condition.price_lower_limit != condition.price_upper_limit) {
        clauses.append(QStringLiteral("price < ?"));
        values.append(numberOrText(condition.price_upper_limit));
    }
    if (condition.invQty_lower_limit == QLatin1String("0")
        && condition.invQty_upper_limit == QLatin1String("0")) {
        clauses.append(QStringLiteral("invQty = 0"));
    } else if (!condition.invQty_lower_limit.isEmpty()
               && condition.invQty_lower_limit == condition.invQty_upper_limit) {
        clauses.append(QStringLiteral("invQty = ?"));
        values.append(numberOrText(condition.invQty_lower_limit));
    } else {
        // As with the price, the lower limit is included and the upper one is not: 1 and 5 match a
        // stock from 1 to 4. Either limit may be missing, which leaves that side open.
        if (!condition.invQty_lower_limit.isEmpty()) {
            clauses.append(QStringLiteral("invQty >= ?"));
            values.append(numberOrText(condition.invQty_lower_limit));
        }
        if (!condition.invQty_upper_limit.isEmpty()) {
            clauses.append(QStringLiteral("invQty < ?"));
            values.append(numberOrText(condition.invQty_upper_limit));
        }
    }
    if (!condition.keyword.isEmpty()) {
        // The keyword is searched literally: "%" and "_" are no wildcards. The merchant's own
        // code (商家商品编码, which the list shows) is searched beside the supplier's.
        clauses.append(QStringLiteral("(cmTitle LIKE ? ESCAPE '\\' OR productCode LIKE ? ESCAPE "
                                      "'\\' OR supplierCode LIKE ? ESCAPE '\\' OR "
                                      "supplierCmCode LIKE ? ESCAPE '\\')"));
        // One pattern is bound four times, once for each column searched.
        const QString pattern = likeContains(condition.keyword);
        values << pattern << pattern << pattern << pattern;
    }
    statement += QStringLiteral(" WHERE ") + clauses.join(QStringLiteral(" AND "));
}

// Appends one page of products to out. Pages sorted by time, or asked for without a valid window,
// go through creatSqlCondition. Pages in id order start from the nearest checkpoint of the same
// filter, so scrolling far down does not mean stepping over all earlier rows. On failure out ends
// with the rows it had before.
int CommidityDataStore::getDataPage(QVector<mainCommidityStr> &out,
                                    const queryConditionStr &condition,
                                    const QStringList &columns)
{
    if (!selectable(kMainProduct, columns))
        return -1;
    const QString list = selectList(columns);
    if (condition.sortByModifyTime == 1 || condition.pageCount <= 0 || condition.pageOffset < 0) {
        QString statement = QStringLiteral("SELECT %1 FROM mainProductInfo").arg(list);
        QVariantList values;
        creatSqlCondition(condition, statement, values);
        return runQuery(statement, columns, out, values);
    }
    GoodsConnection &c = connection();
    if (!c.open())
        return -1;
    // The version check and the read share one read transaction: one snapshot, one lock.
    struct ReadTransaction
    {
        GoodsConnection &c;
        bool open;
        // SQLite cannot nest transactions, so BEGIN is sent only when none is running. The flag
        // remembers whether it succeeded, so that the destructor does not commit a transaction
        // begun elsewhere.
        explicit ReadTransaction(GoodsConnection &connection)
            : c(connection)
            , open(!connection.inTransaction() && connection.exec(QStringLiteral("BEGIN")))
        { }
        // Ends the transaction on each of the returns below, including those after an error.
        ~ReadTransaction()
        {
            if (open)
                c.exec(QStringLiteral("COMMIT"));
        }
    } snapshot(c);
    QString where;
    QVariantList values;
    whereClause(condition, where, values);
    // Offset and page size are not part of the key, so pages of different sizes share their
    // checkpoints. The separators keep values apart that would otherwise run together, such as
    // "1", "23" and "12", "3".
    QString key = where;
    key.reserve(where.size() + 160);
    for (const QVariant &value : qAsConst(values)) {
        key += QChar(0x1f);
        key += value.toString();
    }
    key += QChar(0x1e);
    key += QString::number(c.dataVersion());
    key += QChar(0x1e);
    key += QString::number(m_generation.load());
    const QString name = c.connectionName();

    // The nearest known start at or before the offset.
    int base = 0;
    qint64 afterId = -1;
    {
        QMutexLocker locker(&m_cacheMutex);
        // One cursor per connection, because the data version in the key means something only on
        // that connection. Another filter or a changed table begins again without checkpoints.
        std::shared_ptr<PageCursor> &cursor = m_cursors[name];
        if (!cursor || cursor->key != key) {
            cursor = std::make_shared<PageCursor>();
            cursor->key = key;
        }
        // upperBound finds the first checkpoint beyond the offset, so the one before it is the
        // nearest at or below. With checkpoints at 0, 50 and 100, offset 120 starts at 100 and the
        // statement has just 20 rows left to skip.
        auto it = cursor->checkpoints.upperBound(condition.pageOffset);
        if (it != cursor->checkpoints.begin()) {
            --it;
            base = it.key();
            afterId = it.value();
        }
    }
    // One lower bound on id (the filter's "id > ?", the second value), so that SQLite starts
    // the walk right there.
    if (afterId >= 0 && afterId > values.at(1).toLongLong())
        values[1] = afterId;
    // A whole record is its fields and the id the next page starts after; the account and the
    // spare columns are never read into one.
    static const QString recordList = [] {
        QStringList names;
        for (const ProductFields::Field &field : ProductFields::all())
            names.append(QLatin1String(field.name));
        return names.join(QStringLiteral(", "));
    }();
    // The id is selected even when the caller did not ask for it, since the next checkpoint is
    // made from it.
    QString statement = QStringLiteral("SELECT %1, id FROM mainProductInfo")
                            .arg(columns.isEmpty() ? recordList : list)
        + where;
    statement += QStringLiteral(" ORDER BY id LIMIT ?, ?");
    values << condition.pageOffset - base << condition.pageCount;

    // A page of the list is read into a buffer the thread keeps and then moved into the
    // caller's vector. Asked for first, the caller's block (a large one) would make the
    // allocator merge every small block that the last page's records freed, and each text
    // read after it would miss them.
    static thread_local QVector<mainCommidityStr> buffer;
    const bool buffered = condition.pageCount <= kBufferedPage;
    QVector<mainCommidityStr> &into = buffered ? buffer : out;
    const int before = into.size();
    if (!buffered)
        out.reserve(before + qMin(condition.pageCount, 1000));
    qint64 firstId = -1;
    qint64 lastId = -1;
    // Column positions are worked out once per statement text and thread.
    static thread_local QHash<QString, std::shared_ptr<RecordReader>> readers;
    // The limits and codes of a filter are bound, so filters of the same form share one text and
    // one reader. Equal text means equal columns, which is what makes the stored positions
    // reusable.
    std::shared_ptr<RecordReader> reader = readers.value(statement);
    const int rc = nativeSelect(statement, values, [&](sqlite3_stmt *query) {
        if (!reader) {
            // Filters with different numbers of codes make different texts; emptying the table
            // keeps it from growing with each of them.
            if (readers.size() > 64)
                readers.clear();
            reader = std::make_shared<RecordReader>(query);
            readers.insert(statement, reader);
        }
        into.append(reader->read(query));
        lastId = sqlite3_column_int64(query, reader->idColumn);
        // The filter lets through only ids above 0, so a negative value still means that no row
        // has been read.
        if (firstId < 0)
            firstId = lastId;
    });
    const int read = into.size() - before;
    if (buffered) {
        if (rc == 0) {
            out.reserve(out.size() + read);
            for (mainCommidityStr &record : buffer)
                out.append(std::move(record));
        }
        // Done after a failed read as well, otherwise rows of a broken page would turn up in the
        // next one.
        buffer.clear();
    }
    if (rc != 0) {
        // Without the buffer the rows went straight into the caller's vector, so the partial page
        // is cut off again.
        if (!buffered)
            out.resize(before);
        return rc;
    }
    if (read > 0) {
        QMutexLocker locker(&m_cacheMutex);
        std::shared_ptr<PageCursor> &cursor = m_cursors[name];
        if (cursor && cursor->key == key) {
            // Bounds the memory of a long scroll. The two checkpoints of the page just read go in
            // afterwards, so scrolling on still starts from the right id.
            if (cursor->checkpoints.size() > 512)
                cursor->checkpoints.clear();
            // A first page of 50 rows with the ids 11 to 60 stores 0 with id 10 and 50 with id 60.
            // The page at offset 50 then asks for ids above 60 with nothing to skip, and a reload
            // of the first page starts right at id 11.
            cursor->checkpoints.insert(condition.pageOffset, firstId - 1);
            cursor->checkpoints.insert(condition.pageOffset + read, lastId);
        }
    }
    return 0;
}

// Tries the counts in memory and asks the database only for filters they cannot answer. In both
// ways count keeps its old value when the window hides the single row, and likewise when the query
// fails.
int CommidityDataStore::getTabletTabNum(int &count, const queryConditionStr &condition)
{
    // The count is a single row; a window that starts past it returns nothing.
    const bool rowShown = !(condition.pageCount > 0 && condition.pageOffset >= 1);
    qint64 fromStats = 0;
    if (countFromStats(condition, &fromStats)) {
        if (rowShown)
            count = int(fromStats);
        return 0;
    }
    QString statement = QStringLiteral("SELECT count(id) FROM mainProductInfo");
    QVariantList values;
    creatSqlCondition(condition, statement, values);
    QStringList value;
    const int result = runQuery(statement, 1, value, values);
    if (result == 0 && !value.isEmpty())
        count = value.first().toInt();
    return result;
}

// The kind picks the question: 0 for the brands of the filtered products, 2 for the state of the
// latest update run, 3 for the two latest runs and 4 for the number of filtered products. An
// unknown kind gives -1. An empty result is normal here, so the 1 from runQuery becomes 0.
int CommidityDataStore::getTargetInfo(int kind,
                                      QVector<QStringList> &out,
                                      const queryConditionStr &condition)
{
    switch (kind) {
    case 0: {
        // Every brand of the matching products, in the order they first appear.
        QString where;
        QVariantList values;
        // Uses the filter alone, without creatSqlCondition, because a page limit would cut off
        // brands.
        whereClause(condition, where, values);
        const QString statement
            = QStringLiteral("SELECT brandCode, brandName FROM mainProductInfo"
                             "%1 GROUP BY brandCode, brandName ORDER BY min(id)")
                  .arg(where);
        const int rc = runQuery(statement, 2, out, values);
        return rc == 1 ? 0 : rc;
    }
    case 2: {
        const int rc
            = runQuery(QStringLiteral("SELECT isFinished, isFinished FROM updateRecordInfo "
                                      "WHERE account = ? ORDER BY id DESC LIMIT 1"),
                       2,
                       out,
                       {account()});
        return rc == 1 ? 0 : rc;
    }
    case 3: {
        const int rc
            = runQuery(QStringLiteral("SELECT isFinished, stopTime, pageNo, pageSize, upddateType, "
                                      "startTime, endTime FROM updateRecordInfo WHERE account = ? "
                                      "ORDER BY id DESC LIMIT 2"),
                       7,
                       out,
                       {account()});
        return rc == 1 ? 0 : rc;
    }
    case 4: {
        QString statement = QStringLiteral("SELECT count(id) FROM mainProductInfo");
        QVariantList values;
        creatSqlCondition(condition, statement, values);
        const int rc = runQuery(statement, 1, out, values);
        return rc == 1 ? 0 : rc;
    }
    default:
        return -1;
    }
}

QStringList CommidityDataStore::unfinishedFullRun()
{
    // A full run asks for no start time; a resumed one goes on in its own record.
    QVector<QStringList> rows;
    const int rc = runQuery(
        QStringLiteral("SELECT isFinished, stopTime, pageNo, pageSize, upddateType, startTime, "
                       "endTime FROM updateRecordInfo WHERE account = ? AND "
                       "(startTime IS NULL OR startTime = '') ORDER BY id DESC LIMIT 1"),
        7,
        rows,
        {account()});
    // Only the newest full run decides. If it is finished the result is empty even when an older
    // one was broken off, and a failed read also looks like nothing to resume.
    if (rc != 0 || rows.isEmpty() || rows.first().value(0).toInt() == 1)
        return {};
    return rows.first();
}

QString CommidityDataStore::lastFinishedUpdateTime()
{
    // Times are compared as texts. That gives the order in time only because the format puts the
    // larger units first and has a fixed width, so stopTime has to be stored in the same format as
    // the bound time.
    QVector<QStringList> rows;
    // A run that stopped later than now was dated by a clock that was ahead: it is no run.
    runQuery(
        QStringLiteral("SELECT stopTime, stopTime FROM updateRecordInfo WHERE account = ? "
                       "AND isFinished = 1 AND stopTime <= ? "
                       "ORDER BY stopTime DESC, id DESC LIMIT 1"),
        2,
        rows,
        {account(), QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))});
    return rows.isEmpty() ? QString() : rows.first().value(0);
}

int CommidityDataStore::getSupplyCateInfo(int level,
                                          const QString &parentCode,
                                          QVector<QStringList> &out)
{
    static const char *const code[]
        = {"firstCategoryCode", "secondyCategoryCode", "thirdCategoryCode", "fourCategoryCode"};
    static const char *const name[]
        = {"firstCategoryName", "secondyCategoryName", "thirdCategoryName", "fourCategoryName"};
    // The level is used as an index into both name tables, so it has to be checked first.
    if (level < 0 || level > 3)
        return -1;
    QString statement = QStringLiteral("SELECT %1, %2 FROM supplyCateInfo WHERE account = ?")
                            .arg(QLatin1String(code[level]), QLatin1String(name[level]));
    QVariantList values {account()};
    // The parent is looked up one level higher: level 2 with parent X reads the third-level
    // categories whose second-level code is X. At level 0 there is no level above, and a given
    // parent is ignored.
    if (level > 0 && !parentCode.isEmpty()) {
        statement += QStringLiteral(" AND %1 = ?").arg(QLatin1String(code[level - 1]));
        values.append(parentCode);
    }
    // A higher category is repeated in the rows of the categories below it. Grouping returns it
    // once, at the place of its first row.
    statement += QStringLiteral(" GROUP BY %1, %2 ORDER BY min(id)")
                     .arg(QLatin1String(code[level]), QLatin1String(name[level]));
    const int rc = runQuery(statement, 2, out, values);
    return rc == 1 ? 0 : rc;
}

// Looks at the rows of every account, and a failed read counts as empty too.
bool CommidityDataStore::isManiProductInfoEmpty()
{
    QStringList value;
    if (runQuery(QStringLiteral("SELECT count(id) FROM mainProductInfo"), 1, value) != 0
        || value.isEmpty())
        return true;
    return value.first().toInt() == 0;
}

// A failed read gives 0, which the caller cannot tell from having no such product.
int CommidityDataStore::getModfiedInfoNum(bool modified)
{
    QStringList value;
    if (runQuery(QStringLiteral("SELECT count(id) FROM mainProductInfo WHERE isModified = ?"),
                 1,
                 value,
                 {modified ? QStringLiteral("1") : QStringLiteral("0")})
            != 0
        || value.isEmpty())
        return 0;
    return value.first().toInt();
}

// For each code, reads the row into current if it is marked as modified, and then the values from
// before the edit into saved. A code without an edited row makes the first runQuery return 1 and
// adds to neither. The shape therefore has to select an overload of runQuery that reports an empty
// result as 1: a column count with a vector, or names with a map.
template<typename Shape, typename Out>
void CommidityDataStore::readEditedOrCopy(
    const QStringList &codes, const QString &list, const Shape &shape, Out &current, Out &saved)
{
    const QString edited = QStringLiteral("SELECT %1 FROM mainProductInfo WHERE account = ? AND "
                                          "productCode = ? AND isModified = '1'")
                               .arg(list);
    const QString copy = QStringLiteral("SELECT %1 FROM mainProductInfoModify WHERE account = ? "
                                        "AND productCode = ?")
                             .arg(list);
    const QString user = account();
    for (const QString &code : codes) {
        if (runQuery(edited, shape, current, {user, code}) != 1)
            runQuery(copy, shape, saved, {user, code});
    }
}

int CommidityDataStore::getSelectedGoodsData(const QStringList &codes,
                                             const QStringList &columns,
                                             QVector<QStringList> &current,
                                             QVector<QStringList> &saved)
{
    if (codes.isEmpty())
        return -1;
    // An unknown column gives 0 and leaves both outputs as they were; only an empty code list
    // gives -1.
    if (!selectable(kMainProduct, columns))
        return 0;
    readEditedOrCopy(codes, selectList(columns), columns.size(), current, saved);
    qDebug() << "CommidityDataStore::getSelectedGoodsData:" << current.size() << saved.size();
    return 0;
}

int CommidityDataStore::getSelectedGoodsData(const QStringList &codes,
                                             const QStringList &columns,
                                             QMap<QString, QStringList> &current,
                                             QMap<QString, QStringList> &saved)
{
    if (codes.isEmpty())
        return -1;
    // The first name supplies the key of both maps. If the caller's first column has equal values
    // for two products, the later row replaces the earlier one.
    const QStringList names = columns.isEmpty() ? editedProductColumns() : columns;
    if (!selectable(kMainProduct, names))
        return 0;
    readEditedOrCopy(codes, names.join(QStringLiteral(", ")), names, current, saved);
    return 0;
}

int CommidityDataStore::getSelectedGoodsData(const QStringList &columns,
                                             QMap<QString, QStringList> &current,
                                             QMap<QString, QStringList> &saved)
{
    const QStringList names = columns.isEmpty() ? editedProductColumns() : columns;
    if (!selectable(kMainProduct, names))
        return 0;
    const QString list = names.join(QStringLiteral(", "));
    const QString user = account();
    const QString edited
        = QStringLiteral("SELECT %1 FROM mainProductInfo WHERE account = ? AND isModified = '1'")
              .arg(list);
    // A 1 says that no product is edited, so there are no copies to look for.
    if (runQuery(edited, names, current, {user}) == 1)
        return 0;
    // The copies are searched by the same first column that gave the keys. Entries that were in
    // current before the call are keys too, so their copies are read along with the others.
    const QStringList keys = current.keys();
    for (int from = 0; from < keys.size(); from += kCodesPerStatement) {
        const QStringList part = keys.mid(from, kCodesPerStatement);
        QVariantList values {user};
        for (const QString &key : part)
            values.append(key);
        runQuery(QStringLiteral("SELECT %1 FROM mainProductInfoModify WHERE account = ? AND %2")
                     .arg(list, anyOf(names.first(), part.size())),
                 names,
                 saved,
                 values);
    }
    qDebug() << "CommidityDataStore::getSelectedGoodsData: edited" << current.size() << "copies"
             << saved.size();
    return 0;
}

int CommidityDataStore::getSelectedGoodsData(const QStringList &codes,
                                             const QStringList &columns,
                                             QVector<QStringList> &out,
                                             int source)
{
    if (codes.isEmpty())
        return -1;
    const char *table = sourceTable(source, false);
    const QStringList names = withOrgValue(columns);
    if (!table || !selectable(table, names))
        return 0;
    // One read per code keeps the rows in the order of the codes, and a code listed twice gives
    // its rows twice. A product can contribute several rows when the source is the child table.
    const QString statement = QStringLiteral("SELECT %1 FROM %2 WHERE account = ? AND "
                                             "productCode = ?")
                                  .arg(selectList(names), QLatin1String(table));
    const QString user = account();
    // No log line here: the sales page reads a product's children once per refreshed column,
    // and a write to the log for each read cost more than the read itself.
    for (const QString &code : codes)
        runQuery(statement, names, out, {user, code});
    return 0;
}

int CommidityDataStore::getSelectedGoodsData(const QStringList &columns,
                                             QVector<QStringList> &out,
                                             int source)
{
    const char *table = sourceTable(source, false);
    if (!table || !selectable(table, columns))
        return 0;
    runQuery(QStringLiteral("SELECT %1 FROM %2 WHERE account = ?")
                 .arg(selectList(columns), QLatin1String(table)),
             columns,
             out,
             {account()});
    return 0;
}

int CommidityDataStore::getSelectedGoodsData(const QStringList &columns,
                                             QMap<QString, QStringList> &out,
                                             int source)
{
    // The first column becomes the key of the map, so an empty list cannot stand for all columns
    // here.
    if (columns.isEmpty())
        return -1;
    const char *table = sourceTable(source, false);
    if (!table || !selectable(table, columns))
        return 0;
    runQuery(QStringLiteral("SELECT %1 FROM %2 WHERE account = ?")
                 .arg(columns.join(QStringLiteral(", ")), QLatin1String(table)),
             columns,
             out,
             {account()});
    return 0;
}

// The window holds the offset and the number of rows: 40 and 20 read the rows 41 to 60 in id
// order. An unknown source or column gives -1 here, and a window without rows is still 0.
int CommidityDataStore::getSelectedGoodsData(const QStringList &columns,
                                             const QVector<int> &window,
                                             QVector<QStringList> &out,
                                             int source)
{
    if (window.size() != 2)
        return -1;
    const char *table = sourceTable(source, false);
    if (!table || !selectable(table, columns))
        return -1;
    static const QStringList childWindow {QStringLiteral("supplierCode"),
                                          QStringLiteral("subCmName"),
                                          QStringLiteral("subCmCode"),
                                          QStringLiteral("subSupplierCmCode"),
                                          QStringLiteral("subPrice"),
                                          QStringLiteral("subStock"),
                                          QStringLiteral("lastModifyTime"),
                                          QStringLiteral("upLoadFail"),
                                          QStringLiteral("upLoadFailReson")};
    // With no columns given the statement selects everything, and this list decides which values
    // enter a row and in which order.
    const QStringList names
        = !columns.isEmpty() ? columns : (source == 0 ? storedProductColumns() : childWindow);
    return runQuery(QStringLiteral("SELECT %1 FROM %2 WHERE account = ? ORDER BY id LIMIT ?, ?")
                        .arg(selectList(columns), QLatin1String(table)),
                    names,
                    out,
                    {account(), window.at(0), window.at(1)});
}

int CommidityDataStore::getSelectedGoodsData(const QStringList &codes,
                                             const QStringList &columns,
                                             QVector<mainCommidityStr> &out)
{
    if (codes.isEmpty())
        return -1;
    if (!selectable(kMainProduct, columns))
        return 0;
    const QString statement = QStringLiteral("SELECT %1 FROM mainProductInfo WHERE account = ? "
                                             "AND productCode = ?")
                                  .arg(selectList(columns));
    const QString user = account();
    for (const QString &code : codes)
        runQuery(statement, columns, out, {user, code});
    return 0;
}

// Allows source 2 as well, the copies from before an edit, which the overloads that return text
// rows refuse. The rows come in id order within each part of the code list, not in the order of
// the codes, so callers have to match them by product code.
int CommidityDataStore::getSelectedGoodsData(const QStringList &codes,
                                             const QStringList &columns,
                                             QVector<mainCommidityStr> &out,
                                             int source)
{
    if (codes.isEmpty())
        return -1;
    const char *table = sourceTable(source, true);
    if (!table || !selectable(table, columns))
        return 0;
    const QStringList unique = uniqueCodes(codes);
    const QString user = account();
    for (int from = 0; from < unique.size(); from += kCodesPerStatement) {
        const QStringList part = unique.mid(from, kCodesPerStatement);
        QVariantList values {user};
        for (const QString &code : part)
            values.append(code);
        runQuery(QStringLiteral("SELECT %1 FROM %2 WHERE account = ? AND %3 ORDER BY id")
                     .arg(selectList(columns),
                          QLatin1String(table),
                          anyOf(QStringLiteral("productCode"), part.size())),
                 columns,
                 out,
                 values);
    }
    return 0;
}

// Finds child rows by their own SKU code, without regard to the product they belong to. The codes
// b, a, b are asked for as b and a, and the rows come back in id order within each part.
int CommidityDataStore::getSingleData(const QStringList &codes,
                                      const QStringList &columns,
                                      QVector<QStringList> &out)
{
    if (codes.isEmpty())
        return -1;
    const QStringList names = withOrgValue(columns);
    if (!selectable(kChildProduct, names))
        return 0;
    const QStringList unique = uniqueCodes(codes);
    const QString user = account();
    const int before = out.size();
    for (int from = 0; from < unique.size(); from += kCodesPerStatement) {
        const QStringList part = unique.mid(from, kCodesPerStatement);
        QVariantList values {user};
        for (const QString &code : part)
            values.append(code);
        runQuery(QStringLiteral("SELECT %1 FROM childProductInfo WHERE account = ? AND %2 "
                                "ORDER BY id")
                     .arg(selectList(names), anyOf(QStringLiteral("subCmCode"), part.size())),
                 names,
                 out,
                 values);
    }
    qDebug() << "CommidityDataStore::getSingleData: rows" << out.size() - before;
    return 0;
}

// Stores a local edit: the first row of values goes to every code given. Each product has its own
// transaction, so one that fails is logged and the others still change, and the result stays 0.
// The modified mark is set only if the caller has isModified among the fields; with no fields at
// all, just the copy is made.
int CommidityDataStore::setSelectedGoodsData(const QStringList &codes,
                                             const QStringList &fields,
                                             QVector<QStringList> &values)
{
    if (codes.isEmpty())
        return -1;
    // These columns identify the row. Its copy is found by account and product code, so changing
    // them here would separate the two.
    for (const QString &field : fields) {
        if (field == QLatin1String("id") || field == QLatin1String("account")
            || field == QLatin1String("productCode"))
            return -1;
    }
    if (!fields.isEmpty() && !allColumns(QLatin1String(kMainProduct), fields))
        return -1;
    if (!fields.isEmpty() && (values.isEmpty() || values.first().size() < fields.size()))
        return -1;
    GoodsConnection &c = connection();
    if (!c.open())
        return 0;
    const QString user = account();
    static const QString hasCopy = QStringLiteral(
        "SELECT count(id) FROM mainProductInfoModify WHERE account = ? AND productCode = ?");
    static const QString copy
        = QStringLiteral("INSERT INTO mainProductInfoModify (%1) SELECT %1 FROM mainProductInfo "
                         "WHERE productCode = ?")
              .arg(productCopyColumns().join(QStringLiteral(", ")));
    const QString update = QStringLiteral("UPDATE mainProductInfo SET %1 WHERE productCode = ?")
                               .arg(assignments(fields));
    QVariantList assigned;
    for (int i = 0; i < fields.size(); ++i)
        assigned.append(values.first().at(i));
    for (const QString &code : codes) {
        // The copy of the row from before the change comes first, in one transaction with it.
        QMutexLocker locker(&storeMutex);
        if (!c.begin()) {
            qDebug().noquote() << "CommidityDataStore::setSelectedGoodsData:" << c.lastError();
            continue;
        }
        bool ok = false;
        // A copy is made only if there is none yet, so it keeps the values from before the first
        // edit. A price changed from 10 to 12 and then to 15 still has 10 in the copy.
        const qint64 copies = c.scalar(hasCopy, {user, code}, &ok);
        ok = ok && (copies > 0 || c.exec(copy, {code}));
        ok = ok && (fields.isEmpty() || c.exec(update, assigned + QVariantList {code}));
        if (!ok || !c.commit()) {
            qDebug().noquote() << "CommidityDataStore::setSelectedGoodsData failed for" << code
                               << c.lastError();
            // Also takes back a copy inserted a moment ago, so none is left behind for an edit
            // that did not happen.
            c.rollback();
        }
        noteOwnWrite();
    }
    return 0;
}

// Writes one row of values to each product and to its pre-edit copy without losing what the user
// changed. If the columns do not include isModified, an edited product keeps its changed columns
// and only the copy takes all the new values. If isModified is set to "0", the copy is deleted
// with the mark, unless an edit is still unsent. Each code has its own transaction; a failure
// makes the result -1 but does not stop the codes after it.
int CommidityDataStore::setCurHisMainPrdData(const QStringList &codes,
                                             const QStringList &columns,
                                             QVector<QStringList> &values)
{
    if (codes.isEmpty())
        return -1;
    if (columns.isEmpty())
        return 0;
    for (const QString &column : columns) {
        if (column == QLatin1String("id") || column == QLatin1String("account")
            || column == QLatin1String("productCode"))
            return -1;
    }
    if (!allColumns(QLatin1String(kMainProduct), columns) || values.isEmpty()
        || values.first().size() < columns.size())
        return -1;
    // The same values are meant for every code, and values beyond the number of columns are
    // ignored.
    const QStringList row = values.first().mid(0, columns.size());
    const int markColumn = columns.indexOf(QStringLiteral("isModified"));
    const bool clearsEdit = markColumn >= 0 && row.at(markColumn) == QLatin1String("0");
    GoodsConnection &c = connection();
    // A write that did not happen is never reported as done: the caller keeps the marks.
    if (!c.open())
        return -1;
    int result = 0;
    const QString user = account();
    const QString list = columns.join(QStringLiteral(", "));
    // isModified is selected in front of the caller's columns, so the value of column i is at
    // position i + 1 of this query but at position i of the copy's query.
    const QString readMain = QStringLiteral("SELECT isModified, %1 FROM mainProductInfo WHERE "
                                            "account = ? AND productCode = ?")
                                 .arg(list);
    const QString readCopy = QStringLiteral("SELECT %1 FROM mainProductInfoModify WHERE "
                                            "account = ? AND productCode = ?")
                                 .arg(list);
    for (const QString &code : codes) {
        QMutexLocker locker(&storeMutex);
        if (!c.begin()) {
            result = -1;
            continue;
        }
        bool ok = true;
        // The row as stored and its pre-edit copy decide which columns the user changed.
        QStringList local;
        QString edited;
        if (QSqlQuery *q = c.run(readMain, {user, code})) {
            if (q->next()) {
                edited = valueText(q->value(0));
                for (int i = 0; i < columns.size(); ++i)
                    local.append(valueText(q->value(i + 1)));
            }
            q->finish();
        } else {
            ok = false;
        }
        QStringList before;
        bool hasCopy = false;
        if (ok) {
            if (QSqlQuery *q = c.run(readCopy, {user, code})) {
                if (q->next()) {
                    hasCopy = true;
                    for (int i = 0; i < columns.size(); ++i)
                        before.append(valueText(q->value(i)));
                }
                q->finish();
            } else {
                ok = false;
            }
        }
        // Clearing the mark after an upload: an edit that this write does not carry (made
        // while the upload ran, or in a column it did not send) keeps its value, its pre-edit
        // value and the mark.
        bool unsent = false;
        QVector<bool> kept(columns.size(), false);
        if (ok && clearsEdit && hasCopy && edited == QLatin1String("1")) {
            for (int i = 0; i < columns.size(); ++i) {
                if (!uploadableColumns().contains(columns.at(i)))
                    continue;
                // The edit is unsent if the local value differs both from the copy and from the
                // value being written. With 10 in the copy and 12 written, a local 15 was typed
                // during the upload and stays; a local 12 is the value that was sent and needs no
                // protection.
                if (local.value(i) != before.value(i) && local.value(i) != row.at(i)) {
                    kept[i] = true;
                    unsent = true;
                }
            }
            QStringList others;
            for (const QString &column : uploadableColumns()) {
                if (!columns.contains(column))
                    others.append(column);
            }
            // Columns that this write does not carry have no sent value to compare with, so any
            // difference between row and copy means an unsent edit. The two extra reads are
            // skipped when an unsent edit has been found already.
            if (!unsent && !others.isEmpty()) {
                const QString list = others.join(QStringLiteral(", "));
                QStringList now;
                QStringList was;
                // Both tables are read with the same column list, so the two results can be
                // compared as whole lists.
                for (const auto &[table, out] :
                     {std::pair<const char *, QStringList *>(kMainProduct, &now),
                      std::pair<const char *, QStringList *>(kMainProductModify, &was)}) {
                    QSqlQuery *q = c.run(QStringLiteral("SELECT %1 FROM %2 WHERE account = ? AND "
                                                        "productCode = ?")
                                             .arg(list, QLatin1String(table)),
                                         {user, code});
                    if (!q) {
                        ok = false;
                        break;
                    }
                    if (q->next()) {
                        for (int i = 0; i < others.size(); ++i)
                            out->append(valueText(q->value(i)));
                    }
                    q->finish();
                }
                unsent = ok && now != was;
            }
        }
        QStringList mainColumns;
        QVariantList mainValues;
        // Applies when the mark is not part of the write. With 10 in the copy, a local 12 and a
        // new 11, the row keeps 12 and the copy becomes 11, so the edit is still recognised later.
        // Without a copy, changed and unchanged columns cannot be told apart, and all of them
        // stay.
        const bool keepEdits = markColumn < 0 && edited == QLatin1String("1");
        for (int i = 0; i < columns.size(); ++i) {
            // A column the user changed keeps the local value; the others follow the server.
            if (keepEdits && (!hasCopy || local.value(i) != before.value(i)))
                continue;
            if (kept.at(i) || (unsent && i == markColumn))
                continue;
            mainColumns.append(columns.at(i));
            mainValues.append(row.at(i));
        }
        // The list is empty when every column was edited, and an UPDATE with nothing to set would
        // be a syntax error.
        if (ok && !mainColumns.isEmpty()) {
            ok = c.exec(QStringLiteral("UPDATE mainProductInfo SET %1 WHERE account = ? AND "
                                       "productCode = ?")
                            .arg(assignments(mainColumns)),
                        mainValues + QVariantList {user, code});
        }
        if (ok && hasCopy) {
            // Nothing is left to measure an edit against once all of it is sent. Without the copy,
            // the next local edit makes a new one from the values then stored.
            if (clearsEdit && !unsent) {
                ok = c.exec(QStringLiteral("DELETE FROM mainProductInfoModify WHERE account = ? "
                                           "AND productCode = ?"),
                            {user, code});
            } else {
                // What was written is the value an edit is now measured from.
                QStringList copyColumns;
                QVariantList copyValues;
                for (int i = 0; i < columns.size(); ++i) {
                    // A kept column changes neither in the row nor in the copy, so the next
                    // comparison still finds the edit. The columns that were sent move to the new
                    // value in both places.
                    if (kept.at(i) || (unsent && i == markColumn))
                        continue;
                    copyColumns.append(columns.at(i));
                    copyValues.append(row.at(i));
                }
                if (!copyColumns.isEmpty())
                    ok = c.exec(QStringLiteral("UPDATE mainProductInfoModify SET %1 WHERE "
                                               "account = ? AND productCode = ?")
                                    .arg(assignments(copyColumns)),
                                copyValues + QVariantList {user, code});
            }
        }
        if (!ok || !c.commit()) {
            qDebug().noquote() << "CommidityDataStore::setCurHisMainPrdData failed for" << code
                               << c.lastError();
            c.rollback();
            result = -1;
        }
        noteOwnWrite();
    }
    return result;
}

// Updates child rows of one product; values maps a SKU code to its columns. The JSON in spare1 is
// the baseline, and a local value that differs from it counts as an edit and is left alone unless
// overwriteEdits is set. All SKUs share one transaction. Returns how many SKUs were updated, or -1
// with nothing changed.
int CommidityDataStore::setChildProductValues(const QString &productCode,
                                              const QMap<QString, QMap<QString, QString>> &values,
                                              bool overwriteEdits)
{
    static const QStringList kValueColumns {QStringLiteral("subPrice"),
                                            QStringLiteral("subStock"),
                                            QStringLiteral("subSupplierCmCode"),
                                            QStringLiteral("lastModifyTime")};
    if (productCode.isEmpty())
        return -1;
    // Checked before anything is written. The code below finds a local value by the position of
    // its name in this list, so an unlisted name would have no value to compare with.
    for (const QMap<QString, QString> &columns : values) {
        for (auto it = columns.constBegin(); it != columns.constEnd(); ++it) {
            if (!kValueColumns.contains(it.key()))
                return -1;
        }
    }
    if (values.isEmpty())
        return 0;
    GoodsConnection &c = connection();
    if (!c.open())
        return -1;
    const QString user = account();
    const QString read = QStringLiteral("SELECT %1, spare1 FROM childProductInfo WHERE account = "
                                        "? AND productCode = ? AND subCmCode = ?")
                             .arg(kValueColumns.join(QStringLiteral(", ")));
    QMutexLocker locker(&storeMutex);
    if (!c.begin())
        return -1;
    int changed = 0;
    bool ok = true;
    for (auto sku = values.constBegin(); ok && sku != values.constEnd(); ++sku) {
        QStringList local;
        QJsonObject baseline;
        QSqlQuery *q = c.run(read, {user, productCode, sku.key()});
        if (!q) {
            ok = false;
            break;
        }
        const bool found = q->next();
        if (found) {
            for (int i = 0; i < kValueColumns.size(); ++i)
                local.append(valueText(q->value(i)));
            // A spare1 that is empty or no JSON object gives an empty baseline and not an error.
            baseline = QJsonDocument::fromJson(valueText(q->value(kValueColumns.size())).toUtf8())
                           .object();
        }
        // Closed before the UPDATE of the same row is run. A SKU that is not stored is then
        // skipped; this method adds no rows.
        q->finish();
        if (!found)
            continue;
        QStringList columns;
        QVariantList bound;
        bool baselineChanged = false;
        for (auto it = sku->constBegin(); it != sku->constEnd(); ++it) {
            const int index = kValueColumns.indexOf(it.key());
            const QString now = local.value(index);
            // The time has no baseline, since it is no value that a user edits. It is written
            // whenever it differs.
            if (it.key() == QLatin1String("lastModifyTime")) {
                if (now != it.value()) {
                    columns.append(it.key());
                    bound.append(it.value());
                }
                continue;
            }
            // A column the baseline lacks reads as an empty text, so any local value that is not
            // empty then counts as an edit. Numbers in the JSON are compared by their text form.
            const QString was = baseline.value(it.key()).toVariant().toString();
            // With a baseline of 10, a local 12 and a new 11, both the 12 and the baseline stay as
            // they are. With overwriteEdits both become 11, and the column no longer counts as
            // edited.
            if (now != was && !overwriteEdits)
                continue;
            if (now != it.value()) {
                columns.append(it.key());
                bound.append(it.value());
            }
            // A baseline value that is not a text is replaced by one even when it reads the same,
            // which leaves texts for all columns written here.
            if (was != it.value() || !baseline.value(it.key()).isString()) {
                baseline.insert(it.key(), it.value());
                baselineChanged = true;
            }
        }
        // spare1 is appended after the loop so that it is set once, with the changes of all
        // columns, in the same statement as the values it describes.
        if (baselineChanged) {
            columns.append(QStringLiteral("spare1"));
            bound.append(QString::fromUtf8(QJsonDocument(baseline).toJson(QJsonDocument::Compact)));
        }
        if (columns.isEmpty())
            continue;
        ok = c.exec(QStringLiteral("UPDATE childProductInfo SET %1 WHERE account = ? AND "
                                   "productCode = ? AND subCmCode = ?")
                        .arg(assignments(columns)),
                    bound + QVariantList {user, productCode, sku.key()});
        // Counts SKUs, not columns, and includes one where only the baseline moved.
        if (ok)
            ++changed;
    }
    if (!ok || !c.commit()) {
        qDebug().noquote() << "CommidityDataStore::setChildProductValues failed:" << c.lastError();
        c.rollback();
        noteOwnWrite();
        return -1;
    }
    noteOwnWrite();
    return changed;
}

// Clears the state UnknownUpload::State from the children listed and then, if asked, from the
// product. Rows in another state are left alone, because the statements test for it. Returns 0
// when the product was not settled, otherwise the result of setCurHisMainPrdData.
int CommidityDataStore::settleUnknownUpload(const QString &productCode,
                                            const QStringList &takenChildren,
                                            bool settleProduct)
{
    if (productCode.isEmpty())
        return -1;
    const QString unknown = QString::number(UnknownUpload::State);
    const QString user = account();
    GoodsConnection &c = connection();
    if (!c.open())
        return -1;
    bool productLeft = false;
    {
        // The block gives up the lock and ends the transaction before setCurHisMainPrdData is
        // called, which takes the same mutex and begins a transaction of its own.
        QMutexLocker locker(&storeMutex);
        if (!c.begin())
            return -1;
        bool ok = true;
        for (const QString &sku : takenChildren) {
            ok = c.exec(QStringLiteral("UPDATE childProductInfo SET upLoadFail = '0', "
                                       "upLoadFailReson = '' WHERE account = ? AND productCode = "
                                       "? AND subCmCode = ? AND upLoadFail = ?"),
                        {user, productCode, sku, unknown});
            if (!ok)
                break;
        }
        if (ok && settleProduct) {
            // Gives 1 only if the product is in the unknown state and none of its children is any
            // more. It runs after the updates above in the same transaction, so it already sees
            // the children just settled.
            QSqlQuery *q
                = c.run(QStringLiteral("SELECT upLoadFail = ? AND NOT EXISTS (SELECT 1 FROM "
                                       "childProductInfo WHERE account = ? AND "
                                       "productCode = ? AND upLoadFail = ?) FROM "
                                       "mainProductInfo WHERE account = ? AND "
                                       "productCode = ?"),
                        {unknown, user, productCode, unknown, user, productCode});
            ok = q != nullptr;
            if (q) {
                // A product that is not stored gives no row and counts as nothing to settle.
                productLeft = q->next() && q->value(0).toInt() == 1;
                q->finish();
            }
        }
        if (!ok || !c.commit()) {
            qDebug().noquote() << "CommidityDataStore::settleUnknownUpload failed:"
                               << c.lastError();
            c.rollback();
            noteOwnWrite();
            return -1;
        }
        noteOwnWrite();
    }
    if (!productLeft)
        return 0;
    // As after the refresh of an upload: the mark goes, unless an edit is still unsent.
    QVector<QStringList> marks {{QStringLiteral("0"), QStringLiteral("0"), QString()}};
    return setCurHisMainPrdData({productCode},
                                {QStringLiteral("isModified"),
                                 QStringLiteral("upLoadFail"),
                                 QStringLiteral("upLoadFailReson")},
                                marks);
}

int CommidityDataStore::insertExportLog(const QMap<QString, QString> &entry)
{
    const QString reqID = entry.value(QStringLiteral("reqID"));
    if (reqID.isEmpty())
        return -1;
    const QString user = account();
    const int existing = isExisted(
        QStringLiteral("SELECT count(reqID) FROM exportInfo WHERE account = ? AND reqID = ?"),
        {user, reqID});
    // Any result but 0 refuses the entry: 1 or more means that the request id is already logged,
    // and -1 that the check failed.
    if (existing != 0)
        return -1;
    return write(QStringLiteral("INSERT INTO exportInfo (account, reqID, fileName, "
                                "fileStoreDirectory, exportTime, exportStatus) "
                                "VALUES (?, ?, ?, ?, ?, ?)"),
                 {user,
                  reqID,
                  entry.value(QStringLiteral("fileName")),
                  entry.value(QStringLiteral("fileStoreDirectory")),
                  entry.value(QStringLiteral("exportTime")),
                  entry.value(QStringLiteral("exportStatus"))});
}

int CommidityDataStore::updatExportLog(const QMap<QString, QString> &values, const QString &reqID)
{
    if (reqID.isEmpty())
        return -1;
    // The keys of the map give the columns, and the values are looked up by the same list further
    // down, so both have the same order in the statement.
    const QStringList columns = values.keys();
    if (columns.isEmpty() || columns.contains(QLatin1String("account"))
        || !allColumns(QLatin1String(kExportInfo), columns))
        return -1;
    const QString user = account();
    const QString count
        = QStringLiteral("SELECT count(reqID) FROM exportInfo WHERE account = ? AND reqID = ?");
    qDebug().noquote() << "CommidityDataStore::updatExportLog:" << count << reqID;
    // Without such an entry there is nothing to change, and that is no error. A failed check gives
    // -1 and does not stop the update from being tried.
    if (isExisted(count, {user, reqID}) == 0)
        return 0;
    QVariantList bound;
    for (const QString &column : columns)
        bound.append(values.value(column));
    bound << user << reqID;
    return write(QStringLiteral("UPDATE exportInfo SET %1 WHERE account = ? AND reqID = ?")
                     .arg(assignments(columns)),
                 bound);
}

int CommidityDataStore::getExportLog(QVector<exportLogStr> &out, localExpConditionStr condition)
{
    const QString expiry
        = QDateTime::currentDateTime().addDays(-7).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // Expired entries are deleted before the read, so the list and its paging work on what remains
    // from the last seven days.
    clearExpireData(QLatin1String(kExportInfo), expiry);
    QString statement = QStringLiteral("SELECT reqID, fileName, fileStoreDirectory, exportTime, "
                                       "exportStatus FROM exportInfo WHERE account = ?");
    QVariantList values {account()};
    if (!condition.reqIDs.isEmpty()) {
        statement
            += QStringLiteral(" AND ") + anyOf(QStringLiteral("reqID"), condition.reqIDs.size());
        for (const QString &reqID : condition.reqIDs)
            values.append(reqID);
        statement += QStringLiteral(" ORDER BY exportTime DESC");
    } else {
        statement += QStringLiteral(" ORDER BY exportTime DESC");
        // The window applies only when no request ids are given, and an offset of -1 asks for all
        // entries. A count below 1 becomes 100: offset 20 with count 0 returns the entries 21 to
        // 120 at most.
        if (condition.offset != -1) {
            statement += QStringLiteral(" LIMIT ?, ?");
            values << condition.offset << (condition.count < 1 ? 100 : condition.count);
        }
    }
    QVector<QStringList> rows;
    runQuery(statement, 5, rows, values);
    // The fixed positions hold because runQuery was asked for five columns and fills each row to
    // that size.
    for (const QStringList &row : qAsConst(rows)) {
        exportLogStr entry;
        entry.reqID = row.at(0);
        entry.fileName = row.at(1);
        entry.fileStoreDirectory = row.at(2);
        entry.exportTime = row.at(3);
        entry.exportStatus = row.at(4).toInt();
        out.append(entry);
    }
    return 0;
}

// Deletes log entries older than the given time for all accounts; a name other than the export
// table is ignored. The times are compared as texts, so the limit must have the format in which
// exportTime is stored. The result is 0 even if the delete fails.
int CommidityDataStore::clearExpireData(const QString &table, const QString &before)
{
    if (table != QLatin1String(kExportInfo))
        return 0;
    GoodsConnection &c = connection();
    if (!c.open())
        return 0;
    const QString statement = QStringLiteral("DELETE FROM exportInfo WHERE exportTime < ?");
    qDebug().noquote() << "CommidityDataStore::clearExpireData:" << statement << before;
    int removed = 0;
    {
        QMutexLocker locker(&storeMutex);
        QSqlQuery *query = c.run(statement, {before});
        if (!query) {
            qDebug().noquote() << "CommidityDataStore::clearExpireData:" << c.lastError();
            return 0;
        }
        // Read before finish, while the query still holds the result of the delete.
        removed = query->numRowsAffected();
        query->finish();
        noteOwnWrite();
    }
    // Compacting rewrites the whole file: the database thread does it, and only when
    // something was deleted.
    if (removed > 0)
        emit runNewQuery(QStringLiteral("VACUUM"), {});
    return 0;
}

// Passes category data on to the writer through a queued signal, so the caller does not wait for
// it to be stored. Answers with error code 1 and those to other operations are dropped here.
void CommidityDataStore::dataReady(int op_code, int err_code, QJsonObject obj, int param)
{
    if (err_code == 1)
        return;
    if (op_code == goodsApi::OpSupplyCateInfo)
        emit supplyCateInfoSig(obj, param);
}

void CommidityDataStore::dataReadyDp(int op_code,
                                     int err_code,
                                     QSharedPointer<QJsonObject> obj_ptr,
                                     int param)
{
    // The pointer is tested because it is dereferenced for the signal, which carries the object
    // itself; the sender may release its pointer afterwards.
    if (err_code == 1 || !obj_ptr)
        return;
    if (op_code == goodsApi::OpSupplyCateInfo)
        emit supplyCateInfoSig(*obj_ptr, param);
}

void CommidityDataStore::setUpdateSwitch(int op_code, bool is_open)
{
    // Called directly and not queued, so the switch changes at once and does not wait behind work
    // already lined up for the database thread.
    if (op_code == goodsApi::OpDownload && writer)
        writer->setUpdateSwitch(is_open);
}

void CommidityDataStore::errInfo(QString statement, QString err_info)
{
    qDebug().noquote() << "CommidityDataStore::errInfo: " << statement << err_info;
}
