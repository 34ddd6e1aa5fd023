/*
 * Keeps the login records and prepares the SQLite stores of each account. The constructor makes
 * the connections, brings the user table up to date and subscribes to CommonData, whose signals
 * later create an account's stores or change its saved login. A saved login has two halves: the
 * loginfo row with its flags, and the cookie in the credential store with a copy in m_cookies.
 * Code that changes one half has to see to the other. The connections are shared members, and many
 * methods leave the user database open for the next call.
 */
#include "DatabaseAccesss.h"

#include "app/AppPaths.h"
#include "app/CommonData.h"
#include "app/DamagedStore.h"
#include "app/PrivateFiles.h"
#include "commodity/data/GoodsSchema.h"
#include "platform/CredentialStore.h"
#include "trade/data/TransactionAcess.h"
#include "trade/data/TransactionTablesManagement.h"
#include "widgets/ToraviHintBox.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QScreen>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QVariant>

#include <atomic>

namespace {

const char kDriver[] = "QSQLITE";
const char kUserDb[] = "user.db";
const char kCommidityDb[] = "commidity.db";
const char kTransDb[] = "trans.db";
const char kUsehisDb[] = "usehis.db";
const char kWebDownloadDb[] = "webDownload.db";

const char kPlaceholder[] = "^kLm#)9@";
const char kMask[] = "******";

// The only tables of the user database that a caller may name.
const QStringList &userDbTables()
{
    static const QStringList tables {QStringLiteral("loginfo")};
    return tables;
}

// Lifts a window over the plain windows shown after it: a notice of the login would otherwise lie
// under the workbench that follows.
class KeptOnTop : public QObject
{
public:
    // The window is the parent, so the filter is destroyed along with it. Installed on qApp, it
    // sees the show events of all windows.
    explicit KeptOnTop(QWidget *window)
        : QObject(window)
        , m_window(window)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Returns false on each path: the filter watches and never swallows an event. The notice's
        // own show event is skipped.
        if (event->type() != QEvent::Show || watched == m_window || !watched->isWidgetType())
            return false;
        const auto *shown = static_cast<QWidget *>(watched);
        // Dialogs, tool windows and pop-ups have another window type; like modal windows they do
        // not trigger a lift, so the notice does not cover them.
        if (!shown->isWindow() || shown->windowType() != Qt::Window || shown->isModal())
            return false;
        // After the shown window is mapped, so that the lift lands over it.
        QTimer::singleShot(0, m_window, [window = m_window] {
            // The window is also the timer's context object, so a notice closed in the meantime
            // cancels this call.
            window->raise();
            window->activateWindow();
        });
        return false;
    }

private:
    QWidget *m_window;
};

// Tells the merchant, once, that a store was unreadable and what became of it.
void showSetAside(const QString &text)
{
    // Widgets need a QApplication; under a plain core application the notice is left out.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    auto *notice = new ToraviHintBox(QStringLiteral("提示"), nullptr);
    notice->setObjectName(QStringLiteral("damagedStoreNotice"));
    notice->setAttribute(Qt::WA_DeleteOnClose);
    notice->initBox(0, text);
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        // A rectangle of the notice's size is centred in the usable part of the screen, and its
        // corner gives the position.
        QRect place(QPoint(0, 0), notice->size());
        place.moveCenter(screen->availableGeometry().center());
        notice->move(place.topLeft());
    }
    // Owned by the notice, which deletes itself on close.
    new KeptOnTop(notice);
    notice->show();
}

QString cookieKey(const QString &userName)
{
    return QStringLiteral("ids_r_me/") + userName;
}

// A name can still be registered from an earlier instance, since closing a connection does not
// unregister it, so the old entry is removed first. The new connection has no file yet:
// setDatabaseName() must come before open().
QSqlDatabase addConnection(const char *name)
{
    const QString connection = QLatin1String(name);
    if (QSqlDatabase::contains(connection))
        QSqlDatabase::removeDatabase(connection);
    return QSqlDatabase::addDatabase(QLatin1String(kDriver), connection);
}

QString describe(const QSqlDatabase &db)
{
    return QStringLiteral("connection: %1, driver: %2, database: %3, open: %4")
        .arg(db.connectionName(),
             db.driverName(),
             db.databaseName(),
             db.isOpen() ? QStringLiteral("true") : QStringLiteral("false"));
}

QString valueText(const QVariant &value)
{
    // SQL NULL becomes an empty text, so callers cannot tell the two apart.
    return value.isNull() ? QString() : value.toString();
}

// Every row of an executed query as text, after which the query is ended.
QVector<QStringList> readRows(QSqlQuery &query, int columns)
{
    QVector<QStringList> rows;
    while (query.next()) {
        QStringList row;
        for (int i = 0; i < columns; ++i)
            row.append(valueText(query.value(i)));
        rows.append(row);
    }
    query.finish();
    return rows;
}

// Binds the values to the question marks in order, so their number and order must match the
// statement. False can come from prepare() or exec(), with the reason in query.lastError().
// Binding a null QString as empty text matters in conditions as well: spValue <> '' finds filled
// rows, while a comparison with NULL would match none.
bool run(QSqlQuery &query, const QString &statement, const QVariantList &values)
{
    query.setForwardOnly(true);
    if (!query.prepare(statement))
        return false;
    for (const QVariant &value : values) {
        // An empty text is stored as one, not as NULL.
        const bool nullText = value.userType() == QMetaType::QString && value.toString().isNull();
        query.addBindValue(nullText ? QVariant(QStringLiteral("")) : value);
    }
    return query.exec();
}

// Only the first of the record's addresses goes into the row; an empty list gives an empty text.
QString firstAddress(const UserinfoStr &record)
{
    return record.macaddr.isEmpty() ? QString() : record.macaddr.first();
}

// %1 takes the table name and %2 the table's own columns; the id and the spare columns are common
// to all tables built from it.
const QString kTableStatement
    = QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, %2, "
                     "spare1 TEXT, spare2 TEXT, spare3 TEXT, spare4 TEXT, spare5 TEXT)");

} // namespace

std::atomic<DatabaseAccesss *> DatabaseAccesss::database_access {nullptr};

namespace {
// The shared data makes the store when an account is set; it cannot include us.
[[maybe_unused]] const bool s_storeRegistered = [] {
    // Runs while statics are initialised and only hands over a callback; the store is made when
    // that callback is called.
    CommonData::registerAccountStore([] { DatabaseAccesss::instance(); });
    return true;
}();
} // namespace

DatabaseAccesss *DatabaseAccesss::instance()
{
    static QMutex mutex;
    // The usual path takes no lock: the acquire load pairs with the release store below, so a
    // thread that sees the pointer also sees the finished object. The second load under the mutex
    // keeps two threads from both creating one. The constructor runs with this non-recursive mutex
    // held, so nothing it calls may come back to instance().
    DatabaseAccesss *access = database_access.load(std::memory_order_acquire);
    if (!access) {
        QMutexLocker locker(&mutex);
        access = database_access.load(std::memory_order_relaxed);
        if (!access) {
            access = new DatabaseAccesss;
            database_access.store(access, std::memory_order_release);
        }
    }
    return access;
}

void DatabaseAccesss::destroy()
{
    // The pointer is emptied before the delete, so a second call deletes null and a later
    // instance() builds a new object. Pointers obtained earlier are dangling afterwards.
    delete database_access.exchange(nullptr);
}

DatabaseAccesss::DatabaseAccesss()
{
    user_conn = addConnection(kUserDb);
    commidity_conn = addConnection(kCommidityDb);
    trans_conn = addConnection(kTransDb);
    usehis_conn = addConnection(kUsehisDb);
    // The order matters: the statements must be registered before the user database is set up from
    // them, and the last two steps need the loginfo table.
    init_all_table_statment();
    init_sqlite_db_users();
    reset_pw();
    moveCookiesToCredentialStore();
    // At start: the data folders are the user's alone, also those an earlier version made.
    PrivateFiles::tightenAll();
    // The shared data tells the store about the account; it does not know the store.
    CommonData *data = CommonData::getInstance();
    // A direct connection runs the slot inside the emit, so the account's stores are prepared
    // before the emitting call goes on.
    connect(data,
            &CommonData::accountSet,
            this,
            &DatabaseAccesss::createUserDataDb,
            Qt::DirectConnection);
    connect(
        data,
        &CommonData::logStatusSet,
        this,
        [this](const QString &userName, int logStatus) {
            // 0 forgets the saved login, 2 switches automatic login on, and any other value
            // switches it off but leaves the cookie stored.
            if (logStatus == 0)
                clearLogToken(userName);
            else
                setAutoLogin(logStatus == 2);
        },
        Qt::DirectConnection);
}

DatabaseAccesss::~DatabaseAccesss()
{
    qDebug() << "DatabaseAccesss::~DatabaseAccesss()";
    user_conn.close();
    commidity_conn.close();
    trans_conn.close();
    usehis_conn.close();
    delete trans_tables;
}

void DatabaseAccesss::registerStatement(const QString &dbName,
                                        const QString &name,
                                        const QString &statement)
{
    // Names form a set and statements an ordered list, so registering a name twice keeps one name
    // but both statements. init_data_db() compares the set with the tables in the file and runs
    // the list from the front.
    db_tables[dbName].insert(name);
    db_statements[dbName].append(statement);
}

void DatabaseAccesss::init_all_table_statment()
{
    // Must stay the first statement of the user database, as init_sqlite_db_users() runs only the
    // first one to create the table.
    registerStatement(
        QLatin1String(kUserDb),
        QStringLiteral("loginfo"),
        QStringLiteral("CREATE TABLE loginfo (username varchar(255) NOT NULL, passwd varchar(255), "
                       "macaddr varchar(255), pid int DEFAULT -1, autolog int DEFAULT 0, "
                       "islogged int DEFAULT 0, spValue varchar(255), logonTime datetime, "
                       "logoutTime datetime, roleType TEXT, logMirelo int, "
                       "PRIMARY KEY(userName))"));

    const QString usehis = QLatin1String(kUsehisDb);
    registerStatement(usehis,
                      QStringLiteral("searchKeyHisInfo"),
                      kTableStatement.arg(QStringLiteral("searchKeyHisInfo"),
                                          QStringLiteral("account varchar(255) NOT NULL, "
                                                         "itemName TEXT, useTime datetime")));
    registerStatement(usehis,
                      QStringLiteral("useMenuHisInfo"),
                      kTableStatement.arg(QStringLiteral("useMenuHisInfo"),
                                          QStringLiteral("account varchar(255) NOT NULL, "
                                                         "itemName TEXT, itemCode varchar(255), "
                                                         "useTime datetime")));
    registerStatement(usehis,
                      QStringLiteral("useAppHisInfo"),
                      kTableStatement.arg(QStringLiteral("useAppHisInfo"),
                                          QStringLiteral("account varchar(255) NOT NULL, "
                                                         "itemName TEXT, itemCode varchar(255), "
                                                         "useTime datetime, appType int")));

    registerStatement(QLatin1String(kWebDownloadDb),
                      QStringLiteral("webDownloadRecord"),
                      kTableStatement.arg(QStringLiteral("webDownloadRecord"),
                                          QStringLiteral("account varchar(255) NOT NULL, "
                                                         "state int, filePath TEXT, fileSize int, "
                                                         "url TEXT, time datetime")));

    // init_db() can bring control here again, so the earlier helper is deleted before a new one is
    // made.
    delete trans_tables;
    trans_tables = new TransactionTablesManagement(nullptr);
    const TransDbInfo trans = TransactionTablesManagement::getTransDbBasic();
    // Assigned rather than added, so a repeated call replaces what was registered for trans.db
    // before.
    db_tables[QLatin1String(kTransDb)] = trans.tableNames;
    db_statements[QLatin1String(kTransDb)] = trans.createStatements;
}

void DatabaseAccesss::addTransTableColumn()
{
    // Only registers the statement; it is run by a later init_data_db() for trans.db. The entry's
    // name also joins the set of expected tables, so unless a table of that name exists the
    // comparison there differs and the statements are run.
    registerStatement(QLatin1String(kTransDb),
                      QStringLiteral("detailOrderDetailColumn"),
                      QStringLiteral("ALTER TABLE detailOrderInfo ADD COLUMN basicId INTEGER;"));
}

void DatabaseAccesss::addLogTableColumn()
{
    const QString user = QLatin1String(kUserDb);
    const QString roleType = QStringLiteral("ALTER TABLE loginfo ADD COLUMN roleType TEXT");
    registerStatement(user, QStringLiteral("addLoginfoColumn"), roleType);
    // Run on each start that passes the version test. If the column is already there, SQLite
    // reports a duplicate column, which create_table() passes over without a log line.
    create_table(user_conn, roleType);
    const QString logMirelo = QStringLiteral("ALTER TABLE loginfo ADD COLUMN logMirelo int");
    registerStatement(user, QStringLiteral("addLoginfoColumn"), logMirelo);
    create_table(user_conn, logMirelo);
}

void DatabaseAccesss::init_sqlite_db_users()
{
    const QString productDir = AppPaths::productDir();
    QDir().mkpath(productDir);
    const QString path = productDir + QStringLiteral("/user.db");
    // Opening the connection creates the missing file.
    if (!QFileInfo::exists(path)) {
        user_conn.setDatabaseName(path);
        user_conn.open();
        user_conn.close();
    }
    user_conn.setDatabaseName(path);
    const QStringList statements = db_statements.value(QLatin1String(kUserDb));
    if (!statements.isEmpty())
        create_table(user_conn, statements.first());

    // The dots are removed and the rest is compared as a number: 1.3.10 becomes 1310 and adds
    // nothing, 1.3.11 becomes 1311 and adds the columns. Text that is not a number counts as 0.
    QString version = CommonData::getInstance()->getSystermInfo();
    version.remove(QLatin1Char('.'));
    if (version.toInt() > 1310)
        addLogTableColumn();
}

// Repeats the constructor's steps for the tables and saved passwords, without moving cookies or
// connecting signals.
void DatabaseAccesss::init_db()
{
    init_all_table_statment();
    init_sqlite_db_users();
    reset_pw();
}

void DatabaseAccesss::init_slqite_db()
{
    init_sqlite_db_users();
    reset_pw();
}

QString DatabaseAccesss::accountFolder(const QString &account)
{
    return AppPaths::accountFolder(account);
}

void DatabaseAccesss::createUserDataDb(const QString &account)
{
    const QString folder = accountFolder(account);
    // An empty folder means the account name was not accepted, and nothing is created for it.
    if (folder.isEmpty()) {
        qDebug() << "DatabaseAccesss::createUserDataDb, account folder refused";
        return;
    }
    // A damaged store is kept aside before anything opens it; the fresh one is filled as at a
    // first login. Each store on its own: the other one stays as it is.
    const struct
    {
        const char *name;
        const char *what;
    } stores[] = {{kCommidityDb, "商品"}, {kTransDb, "订单"}};
    for (const auto &store : stores) {
        const DamagedStore::Outcome outcome
            = DamagedStore::checkAndSetAside(folder + QLatin1Char('/') + QLatin1String(store.name));
        // Only a store that was really set aside causes a notice, so two damaged stores give two
        // notices.
        if (!outcome.setAside)
            continue;
        const QString what = QString::fromUtf8(store.what);
        showSetAside(QStringLiteral("%1数据文件已损坏，无法读取。已新建%1数据文件，%1将重新下载。"
                                    "原文件保存着此前的数据，已保留为：\n%2")
                         .arg(what, outcome.keptAs));
    }
    // Each call points its connection at this account's file, which is how the shared connections
    // move from one account to the next.
    init_data_db(commidity_conn, account, QLatin1String(kCommidityDb));
    init_data_db(trans_conn, account, QLatin1String(kTransDb));
    init_data_db(usehis_conn, account, QLatin1String(kUsehisDb));
    init_data_db(trans_conn, account, QLatin1String(kWebDownloadDb));
    // The transaction layer gets the path only after the tables have been prepared.
    TransactionAcess::getInstance()->setDB(folder + QStringLiteral("/trans.db"));
    addTransTableColumn();
    // Folders and stores an earlier version left readable to every user are closed.
    PrivateFiles::tightenAll();
}

// Returns -1 when the folder is refused, the file cannot be created or the goods schema reports a
// negative version, otherwise 0. A statement that fails is logged by create_table() and does not
// change the result.
int DatabaseAccesss::init_data_db(QSqlDatabase &db, const QString &account, const QString &dbName)
{
    const QString folder = accountFolder(account);
    if (folder.isEmpty()) {
        qDebug() << "DatabaseAccesss::init_data_db, account folder refused";
        return -1;
    }
    const QString path = folder + QLatin1Char('/') + dbName;
    // The goods store keeps its own schema, with its version in the file.
    if (dbName == QLatin1String(kCommidityDb)) {
        db.setDatabaseName(path);
        return GoodsSchema::prepare(path).version < 0 ? -1 : 0;
    }
    if (!QFileInfo::exists(path)) {
        commidity_conn.setDatabaseName(path);
        const bool created = commidity_conn.open();
        commidity_conn.close();
        if (!created)
            return -1;
    }
    db.setDatabaseName(path);
    QSet<QString> tables;
    checkTableExist(db, tables);
    // Equal sets end the work early. Otherwise all statements run again, and those for existing
    // tables end in an ignored "already exists" error. If usehis.db lacks only useAppHisInfo,
    // three CREATE statements run and one takes effect.
    if (tables == db_tables.value(dbName))
        return 0;
    const QStringList statements = db_statements.value(dbName);
    for (const QString &statement : statements)
        create_table(db, statement);
    db.close();
    return 0;
}

// Opens the connection if needed and leaves it closed on every path. Returns -1 only when the
// database cannot be opened; a failed statement still gives 0.
int DatabaseAccesss::create_table(QSqlDatabase &db, const QString &statement)
{
    if (!db.isOpen() && !db.open()) {
        const QString error = db.lastError().text();
        const bool reopened = db.open();
        qDebug().noquote() << "create table, open database failed ---" << error
                           << ", db.open(): " << reopened << ", " << describe(db) << ", "
                           << statement;
        db.close();
        return -1;
    }
    {
        // The inner block destroys the query before close(), so that no statement is active on the
        // connection when it closes.
        QSqlQuery query(db);
        if (query.exec(statement)) {
            qDebug().noquote() << "table created: " << statement;
        } else {
            const QString error = query.lastError().text();
            // These two errors are the normal answer when a CREATE or ALTER is repeated, so they
            // are kept out of the log.
            if (!error.contains(QLatin1String("already exists"))
                && !error.contains(QLatin1String("duplicate")))
                qDebug().noquote()
                    << "fail to create table" << query.lastError().text() << ", " << statement;
        }
    }
    db.close();
    return 0;
}

int DatabaseAccesss::checkTableExist(QSqlDatabase &db, QSet<QString> &tables)
{
    // Names are added to the caller's set without clearing it. If the query fails, the set stays
    // as it was and the result is still 0, so init_data_db() then goes on to run the CREATE
    // statements.
    if (!db.isOpen() && !db.open()) {
        const QString error = db.lastError().text();
        const bool reopened = db.open();
        qDebug().noquote() << "create table, open database failed ---" << error
                           << ", db.open(): " << reopened;
        db.close();
        return -1;
    }
    {
        QSqlQuery query(db);
        if (query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table';"))) {
            while (query.next()) {
                const QString name = query.value(QStringLiteral("name")).toString();
                // SQLite makes sqlite_sequence itself for AUTOINCREMENT tables. Counted in, it
                // would keep the set from ever matching the registered names.
                if (name != QLatin1String("sqlite_sequence"))
                    tables.insert(name);
            }
        } else {
            qDebug().noquote() << "fail to create table" << query.lastError().text();
        }
    }
    db.close();
    return 0;
}

int DatabaseAccesss::create_db(QSqlDatabase &db, QString &path)
{
    db.setDatabaseName(path);
    if (!db.open())
        return -1;
    db.close();
    return 0;
}

int DatabaseAccesss::manage_db(int flag)
{
    if (flag != 0)
        return -1;
    clear_sqlite_dbdata();
    return 0;
}

int DatabaseAccesss::clear_sqlite_dbdata()
{
    if (!user_conn.isOpen() && !user_conn.open()) {
        qDebug().noquote()
            << "DatabaseAccesss::clear_sqlite_db_usersdata(), open database failed ---"
            << user_conn.lastError().text() << "/n";
        return -1;
    }
    QSqlQuery query(user_conn);
    if (!query.exec(QStringLiteral(".tables")))
        qDebug().noquote() << "error: " << user_conn.lastError().text();
    else if (query.next())
        qDebug().noquote() << ".tables: " << valueText(query.value(0));
    return 0;
}

int DatabaseAccesss::testColExist()
{
    if (!user_conn.isOpen() && !user_conn.open())
        return -1;
    QSqlQuery query(user_conn);
    if (!query.exec(QStringLiteral("select a from loginfo_test"))) {
        const QSqlError error = query.lastError();
        qDebug().noquote() << "DatabaseAccesss::testColExist(): " << query.isValid() << ", "
                           << error.text() << ", " << error.databaseText() << ", " << error.type()
                           << ", " << error.driverText() << ", " << error.text() << ", "
                           << error.nativeErrorCode();
        return -1;
    }
    if (!query.next())
        return 0;
    qDebug().noquote() << "DatabaseAccesss::testColExist(): " << valueText(query.value(0));
    return 1;
}

// ---- login records ----

bool DatabaseAccesss::openUserDb(const char *failureLine, bool withValidity)
{
    // On success the connection stays open, and closing it is up to the caller. An already open
    // connection is used as it is.
    if (user_conn.isOpen() || user_conn.open())
        return true;
    if (withValidity)
        qDebug().noquote() << failureLine << user_conn.lastError().text() << ", "
                           << user_conn.isValid();
    else
        qDebug().noquote() << failureLine << user_conn.lastError().text();
    return false;
}

QString DatabaseAccesss::cookieOf(const QString &userName, const QString &columnValue)
{
    // A value still in the column is one the credential store could not take yet.
    if (!columnValue.isEmpty())
        return columnValue;
    // Each store read runs a local event loop; the values read once are kept for the run.
    const auto cached = m_cookies.constFind(userName);
    if (cached != m_cookies.constEnd())
        return cached.value();
    QString value;
    QString error;
    CredentialStore::read(cookieKey(userName), &value, nullptr, &error);
    // Only a read without an error is cached, so a store that was unavailable is asked again next
    // time. An account without an entry is cached as empty if the read reports no error.
    if (error.isEmpty())
        m_cookies.insert(userName, value);
    return value;
}

bool DatabaseAccesss::storeCookie(const QString &userName, const QString &value)
{
    // An empty value means there is nothing to remember, so the stored cookie is removed. This
    // counts as success even if the removal fails.
    if (value.isEmpty()) {
        forgetCookie(userName);
        return true;
    }
    QString error;
    if (CredentialStore::write(cookieKey(userName), value, &error)) {
        m_cookies.insert(userName, value);
        return true;
    }
    // After a failed write it is unknown what the store holds, so the cached value is dropped and
    // the next read asks the store.
    m_cookies.remove(userName);
    qWarning().noquote()
        << "DatabaseAccesss::update_userinfo, credential store unavailable, the remembered "
           "login is not kept: "
        << error;
    return false;
}

void DatabaseAccesss::forgetCookie(const QString &userName)
{
    QString error;
    if (CredentialStore::remove(cookieKey(userName), &error)) {
        // Caching an empty text spares the next cookieOf() a store read.
        m_cookies.insert(userName, QString());
        return;
    }
    m_cookies.remove(userName);
    qWarning().noquote() << "DatabaseAccesss, remembered login not removed: " << error;
}

// Rows of an older version keep the cookie in clear; move each into the credential store and
// blank the column only once the store holds it.
void DatabaseAccesss::moveCookiesToCredentialStore()
{
    if (!user_conn.isOpen() && !user_conn.open())
        return;
    // The rows are copied out first, so the SELECT has ended before the store is written and the
    // same table is updated.
    QStringList names;
    QStringList values;
    {
        QSqlQuery query(user_conn);
        if (!run(query,
                 QStringLiteral("SELECT username, spValue FROM loginfo WHERE spValue <> ?"),
                 {QString()}))
            return;
        while (query.next()) {
            names.append(valueText(query.value(0)));
            values.append(valueText(query.value(1)));
        }
    }
    for (int i = 0; i < names.size(); ++i) {
        if (!CredentialStore::write(cookieKey(names.at(i)), values.at(i))) {
            qWarning() << "DatabaseAccesss: credential store unavailable, remembered logins stay "
                          "in the user database for now";
            // The remaining rows keep their column value, which cookieOf() prefers, so those
            // logins go on working and are tried again at the next start.
            return;
        }
        m_cookies.insert(names.at(i), values.at(i));
        QSqlQuery query(user_conn);
        run(query,
            QStringLiteral("UPDATE loginfo SET spValue = ? WHERE username = ?"),
            {QString(), names.at(i)});
    }
}

// Mode 0 records a logout, mode 1 a login; any other mode returns -1. The login branch only
// chooses a statement and its values, which are run further down, and the cookie is stored after
// the row has been written. The connection is closed on every path after a successful open,
// including the early returns.
int DatabaseAccesss::update_userinfo(UserinfoStr &record, int mode, int unused)
{
    Q_UNUSED(unused)
    if (!openUserDb("DatabaseAccesss::update_userinfo, open database failed ---", true))
        return -1;

    QString statement;
    QVariantList values;
    bool writesCookie = false;
    const QString address = firstAddress(record);
    if (mode == 0) {
        statement = QStringLiteral("UPDATE loginfo SET islogged = ?, pid = ?, "
                                   "logoutTime = datetime('now', 'localtime') WHERE username = ?");
        values = {0, -1, record.username};
    } else if (mode == 1) {
        // An error from checkUser() counts as not known. The INSERT is then tried, and for an
        // existing user the primary key refuses it, which gives -1.
        const bool known = checkUser(record.username) == 1;
        // autolog 3 needs no such protection, as its statement touches neither the password nor
        // the cookie.
        if (known && record.autolog != 3 && keptBehindTheLock(record.username)) {
            // Behind a locked keyring the remembered login can be neither read, replaced nor
            // removed: a login typed meanwhile leaves it, for the next start with the keyring
            // open.
            qDebug().noquote() << "log data: the keyring is locked, the remembered login is kept";
            statement = QStringLiteral(
                "UPDATE loginfo SET islogged = ?, pid = ?, macaddr = ?, "
                "logonTime = datetime('now', 'localtime'), logMirelo = ? WHERE username = ?");
            values = {1, record.pid, address, record.logMirelo, record.username};
        } else if (known) {
            // Values 1, 2 and 4 replace the password, blank the spValue column and send the cookie
            // to the credential store. Of these only 2 also updates roleType. Value 3 refreshes
            // the login state alone, and any other value is refused for a known user.
            switch (record.autolog) {
            case 1:
            case 4:
                statement = QStringLiteral(
                    "UPDATE loginfo SET passwd = ?, autolog = ?, islogged = ?, pid = ?, "
                    "macaddr = ?, spValue = ?, logonTime = datetime('now', 'localtime'), "
                    "logMirelo = ? WHERE username = ?");
                values = {record.passwd,
                          record.autolog,
                          1,
                          record.pid,
                          address,
                          QString(),
                          record.logMirelo,
                          record.username};
                // Only noted here; the cookie must not be stored if the row cannot be written.
                writesCookie = true;
                break;
            case 2:
                statement = QStringLiteral(
                    "UPDATE loginfo SET passwd = ?, autolog = ?, islogged = ?, pid = ?, "
                    "macaddr = ?, spValue = ?, logonTime = datetime('now', 'localtime'), "
                    "roleType = ?, logMirelo = ? WHERE username = ?");
                values = {record.passwd,
                          2,
                          1,
                          record.pid,
                          address,
                          QString(),
                          record.roleType,
                          record.logMirelo,
                          record.username};
                writesCookie = true;
                break;
            case 3:
                statement = QStringLiteral(
                    "UPDATE loginfo SET autolog = ?, islogged = ?, pid = ?, macaddr = ?, "
                    "logonTime = datetime('now', 'localtime') WHERE username = ?");
                values = {3, 1, record.pid, address, record.username};
                break;
            default:
                user_conn.close();
                return -1;
            }
        } else {
            statement = QStringLiteral(
                "INSERT INTO loginfo (username, passwd, autolog, islogged, pid, macaddr, spValue, "
                "logonTime, roleType, logMirelo) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, datetime('now', 'localtime'), ?, ?)");
            values = {record.username,
                      record.passwd,
                      record.autolog,
                      1,
                      record.pid,
                      address,
                      QString(),
                      record.roleType,
                      record.logMirelo};
            writesCookie = true;
        }
    } else {
        user_conn.close();
        return -1;
    }

    // The statement carries placeholders only; "fails" is kept for a write that failed.
    qDebug().noquote() << "log data: " << statement;
    int result = 0;
    {
        QSqlQuery query(user_conn);
        if (!run(query, statement, values)) {
            qDebug().noquote() << "log data fails: " << query.lastError().text() << ", "
                               << statement;
            result = -1;
        }
    }
    // For a login with autolog 1 whose cookie cannot be stored, the row ends with an empty
    // password and autolog 2. getAutologInfo(), which looks for 1, no longer finds it. The result
    // stays 0, because the login itself was recorded.
    if (result == 0 && writesCookie && !storeCookie(record.username, record.spValue)) {
        // A login the store could not keep is not marked as remembered: the next start would
        // offer a saved password or an automatic login that cannot work.
        QSqlQuery query(user_conn);
        run(query,
            QStringLiteral("UPDATE loginfo SET passwd = ?, autolog = ? WHERE username = ?"),
            {QString(), 2, record.username});
    }
    user_conn.close();
    return result;
}

bool DatabaseAccesss::keptBehindTheLock(const QString &userName)
{
    // A non-empty passwd marks a login as remembered, since update_userinfo() blanks it when the
    // cookie could not be stored. Both conditions are needed: with the keyring open, or with
    // nothing remembered, the login is written normally.
    if (CredentialStore::state() != CredentialStore::State::Locked)
        return false;
    QSqlQuery query(user_conn);
    return run(query, QStringLiteral("SELECT passwd FROM loginfo WHERE username = ?"), {userName})
        && query.next() && !valueText(query.value(0)).isEmpty();
}

// Returns 1 for a known user, 0 for an unknown one and -1 on a database error, so the result must
// be compared with 1 and not used as a bool. The connection is left open, and update_userinfo()
// carries on with it.
int DatabaseAccesss::checkUser(const QString &userName)
{
    if (!user_conn.isOpen() && !user_conn.open()) {
        qDebug().noquote() << "DatabaseAccesss::checkUser, open database failed ---"
                           << user_conn.lastError().text() << "/n";
        return -1;
    }
    QSqlQuery query(user_conn);
    if (!run(query, QStringLiteral("SELECT username FROM loginfo WHERE username = ?"), {userName}))
        return -1;
    if (!query.next())
        return 0;
    qDebug().noquote() << "value: " << valueText(query.value(0));
    return 1;
}

int DatabaseAccesss::setAutoLogFlag(const bool &on)
{
    if (!user_conn.isOpen() && !user_conn.open()) {
        qDebug().noquote() << "DatabaseAccesss::resetAutoLog(), open database failed ---"
                           << user_conn.lastError().text() << "/n";
        return -1;
    }
    // The row is that of the account currently set in CommonData, so the user info must be filled
    // in before this is called.
    const QString userName = CommonData::getInstance()->getUserInfo().userName;
    const QString statement
        = QStringLiteral("UPDATE loginfo SET autolog = ?, passwd = ? WHERE username = ?");
    QSqlQuery query(user_conn);
    // On gives autolog 1, off gives 4. Both write the mask as password, which is not empty, so
    // keptBehindTheLock() goes on treating the login as remembered. A name without a row changes
    // nothing and still returns 0.
    const bool ok = run(query, statement, {on ? 1 : 4, QLatin1String(kMask), userName});
    qDebug().noquote() << "saved-login choice: " << statement;
    if (!ok) {
        qDebug().noquote() << "fail to create table" << query.lastError().text() << ", "
                           << statement;
        return -1;
    }
    return 0;
}

int DatabaseAccesss::setAutoLogin(const bool &on)
{
    return setAutoLogFlag(on);
}

int DatabaseAccesss::clearLogToken(const QString &userName)
{
    if (!openUserDb("DatabaseAccesss::update_userinfo, open database failed ---", true))
        return -1;
    const QString statement = QStringLiteral(
        "UPDATE loginfo SET passwd = ?, autolog = ?, spValue = ? WHERE username = ?");
    {
        // The row is cleared before the cookie. If the update fails, the method returns and leaves
        // the cookie, so row and store still agree.
        QSqlQuery query(user_conn);
        if (!run(query, statement, {QString(), 0, QString(), userName})) {
            qDebug().noquote() << "log data fails: " << query.lastError().text() << ", "
                               << statement;
            return -1;
        }
    }
    forgetCookie(userName);
    return 0;
}

int DatabaseAccesss::reset_pw()
{
    if (!user_conn.isOpen() && !user_conn.open()) {
        qDebug().noquote() << "DatabaseAccesss::resetAutoLog(), open database failed ---"
                           << user_conn.lastError().text() << "/n";
        return -1;
    }
    QSqlQuery query(user_conn);
    // Swaps the mask that setAutoLogFlag() wrote for the placeholder; rows with any other password
    // are left alone. A second run finds nothing to change and also returns 0.
    return run(query,
               QStringLiteral("UPDATE loginfo SET passwd = ? WHERE passwd = ?"),
               {QLatin1String(kPlaceholder), QLatin1String(kMask)})
        ? 0
        : -1;
}

int DatabaseAccesss::reset_auto_log()
{
    if (!user_conn.isOpen() && !user_conn.open()) {
        qDebug().noquote() << "DatabaseAccesss::reset_auto_log(), open database failed ---"
                           << user_conn.lastError().text() << "/n";
        return -1;
    }
    QSqlQuery query(user_conn);
    // Switches automatic login off for every account that had it, after which getAutologInfo()
    // finds no row. Passwords and cookies stay.
    return run(query, QStringLiteral("UPDATE loginfo SET autolog = ? WHERE autolog = ?"), {0, 1})
        ? 0
        : -1;
}

// Returns the autolog value, here 1, or -1 for an error or when no account logs in automatically.
// In the last case both outputs are cleared; after a database error they keep what the caller put
// in. If several rows qualify, the first one returned is used.
int DatabaseAccesss::getAutologInfo(QString &userName, QByteArray &cookieValue)
{
    if (!openUserDb("DatabaseAccesss::isAutolog, open database failed ---"))
        return -1;
    QString name;
    QString column;
    int autolog = -1;
    {
        QSqlQuery query(user_conn);
        if (!run(query,
                 QStringLiteral("SELECT username, autolog, spValue FROM loginfo WHERE autolog = ?"),
                 {1})) {
            qDebug().noquote() << "error: " << user_conn.lastError().text();
            return -1;
        }
        if (!query.next()) {
            userName.clear();
            cookieValue.clear();
            return -1;
        }
        name = valueText(query.value(0));
        autolog = query.value(1).toInt();
        column = valueText(query.value(2));
    }
    userName = name;
    // Called after the inner block has ended the query, because reading the credential store can
    // run an event loop.
    cookieValue = cookieOf(name, column).toUtf8();
    qDebug().noquote() << "0: " << userName;
    return autolog;
}

int DatabaseAccesss::get_ids_r_me(QString &userName, QString &cookieValue)
{
    if (!openUserDb("DatabaseAccesss::get_ids_r_me, open database failed ---"))
        return -1;
    QString name = userName;
    QString column;
    {
        QSqlQuery query(user_conn);
        // An empty user name asks for the account with automatic login, otherwise the named one is
        // looked up. The name found is not written back to userName.
        const bool ok = userName.isEmpty()
            ? run(query,
                  QStringLiteral("SELECT username, spValue FROM loginfo WHERE autolog = ?"),
                  {1})
            : run(query,
                  QStringLiteral("SELECT username, spValue FROM loginfo WHERE username = ?"),
                  {userName});
        // No matching row also returns 0 and leaves cookieValue untouched, so callers should clear
        // it beforehand.
        if (!ok || !query.next())
            return 0;
        name = valueText(query.value(0));
        column = valueText(query.value(1));
    }
    cookieValue = cookieOf(name, column);
    return 0;
}

int DatabaseAccesss::get_userinfo(const int &kind, const QString &key, QStringList &out)
{
    if (!openUserDb(" DatabaseAccesss::get_userinfo 1, open database failed ---"))
        return -1;
    out.clear();
    QSqlQuery query(user_conn);
    // Kind 0 looks the row up by user name, kind 1 by cookie value; both return pid and address.
    // Any other kind, or no match, gives an empty list with result 0.
    if (kind == 0) {
        if (run(query, QStringLiteral("SELECT pid, macaddr FROM loginfo WHERE username = ?"), {key})
            && query.next())
            out = QStringList {valueText(query.value(0)), valueText(query.value(1))};
        return 0;
    }
    if (kind != 1)
        return 0;
    // The cookie values live in the credential store, so the match is made here: the rows are
    // read and the query ended first, as each store read runs a local event loop.
    if (!run(query, QStringLiteral("SELECT username, pid, macaddr, spValue FROM loginfo"), {}))
        return 0;
    const QVector<QStringList> rows = readRows(query, 4);
    for (const QStringList &row : rows) {
        if (cookieOf(row.at(0), row.at(3)) == key) {
            out = QStringList {row.at(1), row.at(2)};
            // Stopping at the first match avoids reading the remaining cookies from the store.
            break;
        }
    }
    return 0;
}

namespace {

// Rows whose address column holds one of the addresses, newest login first, at most 10.
bool selectSavedAccounts(QSqlDatabase &db,
                         QSqlQuery &query,
                         const QString &columns,
                         const QStringList &addresses)
{
    // Two addresses A and B give "macaddr LIKE ? OR macaddr LIKE ?" with the patterns %A% and %B%.
    // An empty list would leave WHERE without a condition, so callers return before this point.
    // The column list becomes part of the SQL text and must be a fixed string.
    QStringList conditions;
    QVariantList patterns;
    for (const QString &address : addresses) {
        conditions.append(QStringLiteral("macaddr LIKE ?"));
        patterns.append(QLatin1Char('%') + address + QLatin1Char('%'));
    }
    // Replaces the caller's query with a new one on the given connection, dropping any earlier
    // result.
    query = QSqlQuery(db);
    if (run(query,
            QStringLiteral("SELECT %1 FROM loginfo WHERE %2 ORDER BY logonTime DESC LIMIT 10")
                .arg(columns, conditions.join(QStringLiteral(" OR "))),
            patterns))
        return true;
    qDebug().noquote() << "error: " << db.lastError().text() << query.lastError().text();
    return false;
}

} // namespace

// Appends to out without clearing it, newest login first. Without addresses nothing is selected
// and the result is 0, the same as after a failed query.
int DatabaseAccesss::get_userinfo(QStringList addresses, QVector<QStringList> &out)
{
    if (!user_conn.isOpen() && !user_conn.open()) {
        qDebug().noquote() << "DatabaseAccesss::get_userinfo, open database failed ---"
                           << user_conn.lastError().text() << "/n";
        return -1;
    }
    if (addresses.isEmpty())
        return 0;
    QSqlQuery query(user_conn);
    if (!selectSavedAccounts(user_conn,
                             query,
                             QStringLiteral("username, passwd, macaddr, pid, autolog, spValue, "
                                            "logMirelo"),
                             addresses))
        return 0;
    // The cookies are resolved once the query has ended (each store read runs an event loop).
    const QVector<QStringList> rows = readRows(query, 7);
    for (const QStringList &row : rows)
        out.append({row.at(0),
                    row.at(1),
                    row.at(2),
                    row.at(3),
                    row.at(4),
                    cookieOf(row.at(0), row.at(5)),
                    row.at(6)});
    return 0;
}

// Same selection keyed by user name, so the map's sorting replaces the newest-first order. The
// name is left out of the list, which moves the password to position 0, and the last entry is the
// logout time.
int DatabaseAccesss::get_userinfo(QStringList addresses, QMap<QString, QStringList> &out)
{
    if (!user_conn.isOpen() && !user_conn.open()) {
        qDebug().noquote() << "DatabaseAccesss::get_userinfo, open database failed ---"
                           << user_conn.lastError().text() << "/n";
        return -1;
    }
    if (addresses.isEmpty())
        return 0;
    QSqlQuery query(user_conn);
    if (!selectSavedAccounts(user_conn,
                             query,
                             QStringLiteral("username, passwd, macaddr, pid, autolog, spValue, "
                                            "logoutTime"),
                             addresses))
        return 0;
    const QVector<QStringList> rows = readRows(query, 7);
    for (const QStringList &row : rows)
        out.insert(row.at(0),
                   {row.at(1),
                    row.at(2),
                    row.at(3),
                    row.at(4),
                    cookieOf(row.at(0), row.at(5)),
                    row.at(6)});
    return 0;
}

int DatabaseAccesss::get_stored_mac(QString &out)
{
    if (!user_conn.isOpen() && !user_conn.open()) {
        qDebug().noquote() << "DatabaseAccesss::get_stored_mac, open database failed ---"
                           << user_conn.lastError().text() << "/n";
        return -1;
    }
    out.clear();
    QSqlQuery query(user_conn);
    // Only the first distinct address is taken. An empty table or a failed query leaves out empty,
    // and last_mac then becomes empty too.
    if (run(query, QStringLiteral("SELECT DISTINCT macaddr FROM loginfo"), {}) && query.next())
        out = valueText(query.value(0));
    last_mac = out;
    return 0;
}

void DatabaseAccesss::clear_data(const int &kind, const QString &name)
{
    // Kind 1 takes name as a user, kind 0 as a table; other kinds do nothing.
    if (kind == 1)
        clear_sqlite_record(name);
    else if (kind == 0)
        clear_sqlite_table(name);
}

// The cookie is removed only after the row is gone, so a failed delete leaves both in place. That
// case returns 0; -1 means the database could not be opened.
int DatabaseAccesss::clear_sqlite_record(const QString &userName)
{
    if (!user_conn.isOpen() && !user_conn.open()) {
        qDebug().noquote()
            << "DatabaseAccesss::clear_sqlite_db_usersdata(), open database failed ---"
            << user_conn.lastError().text() << "/n";
        return -1;
    }
    const QString statement = QStringLiteral("DELETE FROM loginfo WHERE username = ?");
    qDebug().noquote() << "query_statement: " << statement;
    {
        QSqlQuery query(user_conn);
        if (!run(query, statement, {userName})) {
            qDebug().noquote() << "error: " << user_conn.lastError().text()
                               << query.lastError().text();
            return 0;
        }
    }
    forgetCookie(userName);
    return 0;
}

int DatabaseAccesss::clear_sqlite_table(const QString &table)
{
    if (table.isEmpty())
        return -1;
    // A table name cannot be bound as a value and is joined into the SQL text below, so only names
    // from the fixed list may pass.
    if (!userDbTables().contains(table)) {
        qDebug() << "DatabaseAccesss::clear_sqlite_table, not a table of the user database";
        return -1;
    }
    if (!user_conn.isOpen() && !user_conn.open()) {
        qDebug().noquote()
            << "DatabaseAccesss::clear_sqlite_db_usersdata(), open database failed ---"
            << user_conn.lastError().text() << "/n";
        return -1;
    }
    // The names are collected before the delete, as afterwards nothing would tell which cookies to
    // remove from the credential store.
    QStringList names;
    {
        QSqlQuery query(user_conn);
        if (run(query, QStringLiteral("SELECT username FROM loginfo"), {})) {
            while (query.next())
                names.append(valueText(query.value(0)));
        }
    }
    {
        QSqlQuery query(user_conn);
        if (!run(query, QStringLiteral("DELETE FROM ") + table, {})) {
            qDebug().noquote() << "error: " << query.lastError().text();
            return 0;
        }
    }
    // Reached only when the rows are deleted, so cookies are kept if the delete fails.
    for (const QString &name : qAsConst(names))
        forgetCookie(name);
    return 0;
}
