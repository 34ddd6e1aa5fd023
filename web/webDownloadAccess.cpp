/*
 * Reads and writes the download rows of one account over a single named SQLite connection. Each
 * operation on rows first asks for the current account, which also binds the connection to the
 * file in the user's folder the first time there is one; without an account it returns with
 * nothing done. The list, update and delete statements filter by account, so rows of another
 * account in the same table are neither listed nor changed.
 */
#include "webDownloadAccess.h"

#include "app/CommonData.h"
#include "app/QueryAssitant.h"

#include <QMutexLocker>
#include <QSet>

namespace {

const char kConnection[] = "accessWebDownloadDb";

} // namespace

webDownloadAccess *webDownloadAccess::instance = nullptr;
QMutex webDownloadAccess::instance_mutex;

webDownloadAccess *webDownloadAccess::getInstance()
{
    if (!instance) {
        QMutexLocker locker(&instance_mutex);
        if (!instance)
            instance = new webDownloadAccess;
    }
    return instance;
}

webDownloadAccess::webDownloadAccess()
    : m_query(new QueryAssitant(this))
{
    // addDatabase() under a name in use would replace that connection, so a registered one is
    // fetched instead. The false keeps it from being opened here, where its file name may not be
    // set yet.
    m_db = QSqlDatabase::contains(QLatin1String(kConnection))
        ? QSqlDatabase::database(QLatin1String(kConnection), false)
        : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(kConnection));
    currentAccount();
}

// Needs both a user name and a folder. With either one empty nothing is bound, so a later call can
// still bind the connection.
QString webDownloadAccess::currentAccount()
{
    const QString account = CommonData::getInstance()->getUserInfo().userName;
    const QString folder = CommonData::getInstance()->getCurUserDir();
    if (account.isEmpty() || folder.isEmpty())
        return QString();
    // One process serves one account; a store made before the login binds at its first use.
    if (m_folder.isEmpty()) {
        m_folder = folder;
        m_db.setDatabaseName(folder + QStringLiteral("/webDownload.db"));
    }
    return account;
}

// Appends to records without clearing it; a failed query adds nothing.
void webDownloadAccess::getDownloadRecord(QVector<DownloadRecordStr> &records)
{
    const QString account = currentAccount();
    if (account.isEmpty())
        return;
    QVector<QStringList> rows;
    // The loop below reads these columns by position, so a change of their order must be made in
    // both places. The id settles the order of downloads listed within the same second.
    if (m_query->runQuery(m_db,
                          QStringLiteral("SELECT id, state, filePath, fileSize, url, time FROM "
                                         "webDownloadRecord WHERE account = ? "
                                         "ORDER BY time DESC, id DESC"),
                          {account},
                          6,
                          rows)
        != 0)
        return;
    for (const QStringList &row : qAsConst(rows)) {
        DownloadRecordStr record;
        record.id = row.value(0);
        record.state = row.value(1).toInt();
        record.filePath = row.value(2);
        record.fileSize = row.value(3).toLongLong();
        record.url = row.value(4);
        record.time = row.value(5);
        records.append(record);
    }
}

// Every failing path gives the word "null", which webDownloadRecord::listRecord compares with. The
// id is only returned, not written into record.
QString webDownloadAccess::storeDownloadRecord(DownloadRecordStr &record)
{
    const QString null = QStringLiteral("null");
    const QString account = currentAccount();
    if (account.isEmpty())
        return null;
    // The placeholders are filled by position, so this order must match the column list of the
    // INSERT.
    const QStringList values {account,
                              QString::number(record.state),
                              record.filePath,
                              QString::number(record.fileSize),
                              record.url,
                              record.time};
    if (m_query->runQuery(m_db,
                          QStringLiteral("INSERT INTO webDownloadRecord (account, state, filePath, "
                                         "fileSize, url, time) VALUES (?, ?, ?, ?, ?, ?)"),
                          values)
        != 0)
        return null;
    // Asked on the same connection right after a successful insert, so it is this row's id
    // (a failed insert never reaches here and cannot hand out an older row's id).
    QStringList id;
    // Text that is no number converts to 0, so one test refuses it together with ids of 0 and
    // below.
    if (m_query->runQuery(m_db, QStringLiteral("SELECT last_insert_rowid()"), QStringList(), 1, id)
            != 0
        || id.isEmpty() || id.first().toLongLong() <= 0)
        return null;
    return id.first();
}

void webDownloadAccess::modifyDownloadRecord(const QString &recordId,
                                             const QStringList &fields,
                                             const QStringList &values)
{
    // Column names cannot be bound as values, so only these three may reach the statement. One
    // other name refuses the whole update, its permitted fields included.
    static const QSet<QString> allowed {
        QStringLiteral("state"), QStringLiteral("filePath"), QStringLiteral("fileSize")};
    if (fields.isEmpty() || fields.size() != values.size())
        return;
    for (const QString &field : fields) {
        if (!allowed.contains(field))
            return;
    }
    const QString account = currentAccount();
    if (account.isEmpty())
        return;
    QStringList bound;
    QString sql = QStringLiteral("UPDATE webDownloadRecord ")
        + m_query->createUpdateFileds(fields, values, bound)
        + QStringLiteral("WHERE id = ? AND account = ?");
    // Added last because their placeholders stand at the end of the statement.
    bound << recordId << account;
    m_query->runQuery(m_db, sql, bound);
}

void webDownloadAccess::deleteDownloadRecord(const QString &recordId)
{
    const QString account = currentAccount();
    if (account.isEmpty())
        return;
    m_query->runQuery(m_db,
                      QStringLiteral("DELETE FROM webDownloadRecord WHERE id = ? AND account = ?"),
                      {recordId, account});
}
