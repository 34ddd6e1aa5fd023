#ifndef DATABASEACCESSS_H
#define DATABASEACCESSS_H

#include "UserinfoStr.h"

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>

#include <atomic>

class TransactionTablesManagement;

// The process-wide SQLite access object: the user database "user.db" with its table "loginfo"
// of the accounts that logged in here, and the preparation of each account's databases.
// Results are 0 for success and -1 for failure unless an operation says otherwise.
class DatabaseAccesss : public QObject
{
    Q_OBJECT
public:
    static DatabaseAccesss *instance();
    static void destroy();

    // Creates the account's four databases, their missing tables and columns.
    void createUserDataDb(const QString &account);
    int init_data_db(QSqlDatabase &db, const QString &account, const QString &dbName);
    int create_table(QSqlDatabase &db, const QString &statement);
    int checkTableExist(QSqlDatabase &db, QSet<QString> &tables);
    void init_sqlite_db_users();
    void init_all_table_statment();
    void addTransTableColumn();
    void addLogTableColumn();
    void init_db();
    void init_slqite_db();
    int create_db(QSqlDatabase &db, QString &path);
    int manage_db(int flag);
    int clear_sqlite_dbdata();
    int testColExist();

    // Login records. The remembered-login cookie lives in the credential store under the
    // account; the table's spValue column stays empty.
    // mode 1 writes the login record, mode 0 the logout record; the last value is unused.
    int update_userinfo(UserinfoStr &record, int mode, int unused = 0);
    int checkUser(const QString &userName);
    // A remembered login that the locked keyring holds: a login now must not drop it.
    bool keptBehindTheLock(const QString &userName);
    int setAutoLogFlag(const bool &on);
    int setAutoLogin(const bool &on);
    int clearLogToken(const QString &userName);
    int reset_pw();
    int reset_auto_log();
    // The first row with automatic login: its name and cookie value; returns 1 or -1.
    int getAutologInfo(QString &userName, QByteArray &cookieValue);
    int get_ids_r_me(QString &userName, QString &cookieValue);
    // kind 0 by user name, kind 1 by cookie value: out becomes [pid, macaddr] or empty.
    int get_userinfo(const int &kind, const QString &key, QStringList &out);
    // This machine's saved accounts, newest first, at most 10:
    // [username, passwd, macaddr, pid, autolog, spValue, logMirelo] per row.
    int get_userinfo(QStringList addresses, QVector<QStringList> &out);
    // out[username] = [passwd, macaddr, pid, autolog, spValue, logoutTime].
    int get_userinfo(QStringList addresses, QMap<QString, QStringList> &out);
    int get_stored_mac(QString &out);
    // kind 1 deletes the account's row, kind 0 every row of the named table.
    void clear_data(const int &kind, const QString &name);
    int clear_sqlite_record(const QString &userName);
    int clear_sqlite_table(const QString &table);

    // The account's folder under ToraviAssistData for a (folder-safe) account name; empty for
    // "", "." and "..", and for a folder that resolves outside ToraviAssistData.
    static QString accountFolder(const QString &account);

private:
    DatabaseAccesss();
    ~DatabaseAccesss() override;

    void registerStatement(const QString &dbName, const QString &name, const QString &statement);
    bool openUserDb(const char *failureLine, bool withValidity = false);
    QString cookieOf(const QString &userName, const QString &columnValue);
    // False when the credential store could not take a remembered login.
    bool storeCookie(const QString &userName, const QString &value);
    void forgetCookie(const QString &userName);
    void moveCookiesToCredentialStore();

    QSqlDatabase user_conn;
    QSqlDatabase commidity_conn;
    QSqlDatabase trans_conn;
    QSqlDatabase usehis_conn;
    QString last_mac;
    TransactionTablesManagement *trans_tables = nullptr;
    QMap<QString, QSet<QString>> db_tables;
    QMap<QString, QStringList> db_statements;
    // Remembered-login values read from or written to the credential store in this run.
    QHash<QString, QString> m_cookies;

    static std::atomic<DatabaseAccesss *> database_access;
};

#endif // DATABASEACCESSS_H
