/*
 * Hands the calling thread an SQLite connection to the current file, and uses it to read and store
 * the update settings and to read the records of update runs. setDB has to come first: it records
 * the path that connection() compares with a thread's own connection, and it queues the writer's
 * start on the database thread. The queries take r_w_mutex, ask connection() for the handle, let
 * m_query put the row into a flat text list and pick the fields by position. The two record
 * fillers at the end need no database and work from column names.
 */
#include "TransactionAcess.h"

#include "OrderFieldColumns.h"
#include "StoreTransData.h"
#include "app/CommonMethod.h"
#include "app/QueryAssitant.h"

#include <QDateTime>
#include <QMutex>
#include <QThread>

#include <atomic>

QMutex TransactionAcess::r_w_mutex;

namespace {
const QString kReaderConnection = QStringLiteral("accessTransDb");
const QString kBusyTimeout = QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000");
} // namespace

// Double-checked creation: the acquire load pairs with the release store, so a thread that sees
// the pointer also sees the finished object. The second load can be relaxed because the mutex
// already orders it. The first caller's thread becomes the object's thread and the owner of m_db,
// so the first call belongs on the GUI thread.
TransactionAcess *TransactionAcess::getInstance()
{
    static std::atomic<TransactionAcess *> instance {nullptr};
    static QMutex instance_mutex;
    TransactionAcess *access = instance.load(std::memory_order_acquire);
    if (!access) {
        QMutexLocker locker(&instance_mutex);
        access = instance.load(std::memory_order_relaxed);
        if (!access) {
            access = new TransactionAcess;
            instance.store(access, std::memory_order_release);
        }
    }
    return access;
}

TransactionAcess::TransactionAcess(QObject *parent)
    : QObject(parent)
    , m_db(QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kReaderConnection))
    , m_query(new QueryAssitant(nullptr))
{
    // Queued connections copy their arguments by registered type name, so these types must be
    // known before a signal such as newSetings crosses threads.
    qRegisterMetaType<transUpdateConf>("transUpdateConf");
    qRegisterMetaType<transStoreDbStr>("transStoreDbStr");
}

int TransactionAcess::setDB(QString path)
{
    // A new file name or option has no effect on a connection that is already open, so the old one
    // is closed first, and the row reader lets go of it before that.
    if (m_db.isOpen()) {
        SqliteRowReader::release(m_db);
        m_db.close();
    }
    {
        QMutexLocker locker(&m_pathMutex);
        m_path = path;
    }
    m_db.setDatabaseName(path);
    m_db.setConnectOptions(kBusyTimeout);
    if (!m_writer) {
        // Created without a parent, because an object that has one cannot be moved to another
        // thread. moveToThread takes only children along, so the writer's query helper gets a call
        // of its own.
        m_writer = new StoreTransData(r_w_mutex, nullptr);
        m_writer->moveToThread(CommonMethod::getDatabaseThread());
        m_writer->getQueryAssitant()->moveToThread(m_writer->thread());
        connect(m_writer, &StoreTransData::newData, this, &TransactionAcess::newData);
    }
    // The writer's connection is made and used on its own thread only; the GUI thread does not
    // wait for it, it hears of it.
    const quint64 generation = ++m_storeGeneration;
    StoreTransData *writer = m_writer;
    // Both lambdas capture by value since setDB has returned by the time they run. The outer one
    // runs on the writer's thread, the inner one back on this object's thread.
    QMetaObject::invokeMethod(
        writer,
        [this, writer, path, generation] {
            const int result = writer->init(path);
            QMetaObject::invokeMethod(
                this,
                [this, path, result, generation] {
                    // Drops the answer to an outdated call. If setDB(A) took generation 1 and
                    // setDB(B) took 2 before A's answer arrived, 1 no longer matches and only B is
                    // announced.
                    if (generation == m_storeGeneration.load())
                        emit storeReady(path, result);
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
    // Says only that the opening was queued; whether it worked comes with storeReady.
    return 0;
}

QString TransactionAcess::databasePath() const
{
    // Other threads read the path through connection() while setDB may be replacing it, so the
    // copy is made under the lock.
    QMutexLocker locker(&m_pathMutex);
    return m_path;
}

// A QSqlDatabase may be used only on the thread that created it, hence one connection per thread.
// The two mutexes are taken one after the other and never nested, so callers can hold r_w_mutex
// around this call.
QSqlDatabase TransactionAcess::connection()
{
    QThread *current = QThread::currentThread();
    if (current == thread())
        return m_db;
    QString name;
    {
        QMutexLocker locker(&m_connectionsMutex);
        name = m_connections.value(current);
        if (name.isEmpty()) {
            // Numbered, not named by the thread's address: a later thread may get the same one.
            name = kReaderConnection + QLatin1Char('-') + QString::number(++m_connectionCount);
            m_connections.insert(current, name);
            // The QThread object itself usually lives on the thread that created it, so an
            // automatic connection would queue the cleanup there. The direct one runs it on the
            // ending thread.
            connect(
                current,
                &QThread::finished,
                current,
                [this, current] { dropConnection(current); },
                Qt::DirectConnection);
        }
    }
    // Passing false fetches the connection without opening it.
    QSqlDatabase db = QSqlDatabase::contains(name)
        ? QSqlDatabase::database(name, false)
        : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    const QString path = databasePath();
    // A fresh connection has an empty database name and so is set up here too. After setDB
    // switches files, a thread's old connection moves to the new path at that thread's next query.
    if (db.databaseName() != path) {
        SqliteRowReader::release(db);
        db.close();
        db.setDatabaseName(path);
        db.setConnectOptions(kBusyTimeout);
    }
    return db;
}

void TransactionAcess::dropConnection(QThread *thread)
{
    QString name;
    {
        QMutexLocker locker(&m_connectionsMutex);
        // Taking the entry out makes a repeated call harmless: a thread that is started again
        // registers a second handler, and the later of the two finds no name and returns.
        name = m_connections.take(thread);
    }
    // Runs on the ending thread itself, where the connection was used.
    if (name.isEmpty())
        return;
    // The temporary handle is gone at the end of this statement, as removeDatabase requires that
    // no copy of the connection is still in use.
    SqliteRowReader::release(QSqlDatabase::database(name, false));
    QSqlDatabase::removeDatabase(name);
}

int TransactionAcess::readOrWriteConf(transUpdateConf &conf, bool write)
{
    QMutexLocker locker(&r_w_mutex);
    QSqlDatabase db = connection();
    if (!write) {
        QStringList values;
        const int result = m_query->runQuery(
            db,
            QStringLiteral("SELECT sectionSize,isAutoUpdate FROM settingsInfo"),
            {},
            QStringList {QStringLiteral("sectionSize"), QStringLiteral("isAutoUpdate")},
            values);
        // With no stored row conf still gets usable values, 15 and 1, whatever result says.
        conf.sectionSize = values.isEmpty() ? 15 : values.at(0).toInt();
        conf.isAutoUpdate = values.isEmpty() ? 1 : values.value(1).toInt();
        return result;
    }
    QStringList count;
    m_query->runQuery(db,
                      QStringLiteral("select count(id) from settingsInfo;"),
                      {},
                      QStringList {QStringLiteral("count(id)")},
                      count);
    const QStringList values
        = {QString::number(conf.sectionSize), QString::number(conf.isAutoUpdate)};
    int result = 0;
    // Keeps the settings to a single row: the UPDATE needs no WHERE, and the INSERT is for a table
    // that has none yet. Storing 30 and 0 over an existing row binds "30" and "0" in the order of
    // the placeholders.
    if (!count.isEmpty() && count.first().toInt() > 0) {
        result = m_query->runQuery(
            db,
            QStringLiteral("UPDATE settingsInfo SET sectionSize = ?, isAutoUpdate = ?;"),
            values);
    } else {
        result = m_query->runQuery(
            db,
            QStringLiteral("INSERT INTO settingsInfo (sectionSize, isAutoUpdate) VALUES (?, ?);"),
            values);
    }
    // Only what reached the store is in force.
    if (result == 0)
        emit newSetings(conf);
    return result;
}

int TransactionAcess::getDownloadInfo(transStoreDbStr &run)
{
    const QStringList fields = {QStringLiteral("isFinished"),
                                QStringLiteral("curSectionFinished"),
                                QStringLiteral("upddateType"),
                                QStringLiteral("startTime"),
                                QStringLiteral("endTime"),
                                QStringLiteral("pageNo"),
                                QStringLiteral("pageSize")};
    QStringList values;
    int result = 0;
    {
        QMutexLocker locker(&r_w_mutex);
        QSqlDatabase db = connection();
        // A run that ends later than now was dated by a wrong clock: it is no finished run.
        result = m_query->runQuery(
            db,
            QStringLiteral(
                "SELECT isFinished, curSectionFinished, upddateType, startTime, endTime, "
                "pageNo,pageSize FROM updateRecordInfo where isFinished = '1' AND endTime <= ? "
                "ORDER BY id DESC LIMIT 0, 1;"),
            {QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))},
            fields,
            values);
    }
    // The positions follow the order of fields above. value() gives an empty text past the end, so
    // without a matching run these fields are cleared; settingTime is not touched.
    run.isFinished = values.value(0);
    run.curSectionFinished = values.value(1);
    run.upddateType = values.value(2);
    run.startTime = values.value(3);
    run.endTime = values.value(4);
    run.pageNo = values.value(5);
    run.pageSize = values.value(6);
    return result;
}

int TransactionAcess::getCutOffDownload(transStoreDbStr &run)
{
    const QStringList fields = {QStringLiteral("isFinished"),
                                QStringLiteral("upddateType"),
                                QStringLiteral("startTime"),
                                QStringLiteral("endTime"),
                                QStringLiteral("settingTime")};
    QStringList values;
    int result = 0;
    {
        QMutexLocker locker(&r_w_mutex);
        QSqlDatabase db = connection();
        // The subquery gives the id of the newest finished run, or 0 when there is none. With run
        // 7 finished and run 9 cut off, 9 > 7 and run 9 is returned; once run 10 finishes, nothing
        // qualifies.
        result = m_query->runQuery(
            db,
            QStringLiteral("SELECT isFinished, upddateType, startTime, endTime, settingTime "
                           "FROM updateRecordInfo WHERE isFinished <> '1' AND upddateType = '0' "
                           "AND id > (SELECT ifnull(max(id), 0) FROM updateRecordInfo "
                           "WHERE isFinished = '1') ORDER BY id DESC LIMIT 0, 1;"),
            {},
            fields,
            values);
    }
    run.isFinished = values.value(0);
    run.upddateType = values.value(1);
    run.startTime = values.value(2);
    run.endTime = values.value(3);
    run.settingTime = values.value(4);
    return result;
}

int TransactionAcess::getUpdateInfo(QStringList &out)
{
    QStringList values;
    {
        QMutexLocker locker(&r_w_mutex);
        QSqlDatabase db = connection();
        m_query->runQuery(
            db,
            QStringLiteral(
                "select settingTime,isFinished from updateRecordInfo ORDER BY id DESC LIMIT 0,1;"),
            {},
            QStringList {QStringLiteral("settingTime"), QStringLiteral("isFinished")},
            values);
    }
    // Replaces the caller's list instead of appending to it. The return value is 0 in every case,
    // so callers go by what the list holds.
    out = values;
    return 0;
}

QString TransactionAcess::lastFinishedUpdateTime()
{
    QStringList values;
    QMutexLocker locker(&r_w_mutex);
    QSqlDatabase db = connection();
    m_query->runQuery(db,
                      QStringLiteral("select settingTime from updateRecordInfo where isFinished = "
                                     "'1' ORDER BY id DESC LIMIT 0,1;"),
                      {},
                      QStringList {QStringLiteral("settingTime")},
                      values);
    return values.value(0);
}

namespace {

QString columnValue(const QStringList &values, const QStringList &columns, const char *column)
{
    // indexOf gives -1 for a column that is not named. With columns {orderCode, saleTime} and a
    // row of one value, saleTime has index 1, which is not below 1, and reads as empty.
    const int index = columns.indexOf(QLatin1String(column));
    return index >= 0 && index < values.size() ? values.at(index) : QString();
}

} // namespace

int TransactionAcess::createCommonOrderInfo(const QStringList &values,
                                            const QStringList &columns,
                                            commonOrderInfo &info)
{
    // Each table entry pairs a column name with a pointer to the member it fills. Every listed
    // member is overwritten, so a reused record keeps no old value in them.
    for (const auto &entry : OrderFieldColumns::header)
        info.*entry.value = columnValue(values, columns, entry.column);
    return 0;
}

int TransactionAcess::createDetailOrderInfo(QStringList values,
                                            const QStringList &columns,
                                            detailOrderInfo &line)
{
    for (const auto &entry : OrderFieldColumns::lines)
        line.*entry.value = columnValue(values, columns, entry.column);
    return 0;
}
