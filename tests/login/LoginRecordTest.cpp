#include "app/AppPaths.h"
#include "app/CommonData.h"
#include "app/RtSystemInfo.h"
#include "login/DatabaseAccesss.h"
#include "platform/CredentialStore.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>
#include <QVariant>

namespace {

const char kPlaceholder[] = "^kLm#)9@";
const char kMask[] = "******";
const char kMachine[] = "0A:1B:2C:3D:4E:5F";

QString userDb()
{
    return AppPaths::productDir() + QStringLiteral("/user.db");
}

// Runs statements on the user database through a connection of the test's own.
QVector<QVariantMap> sql(const QString &statement, const QVariantList &values = {})
{
    QVector<QVariantMap> rows;
    {
        QSqlDatabase db
            = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("record-probe"));
        db.setDatabaseName(userDb());
        db.open();
        QSqlQuery query(db);
        query.prepare(statement);
        for (const QVariant &value : values)
            query.addBindValue(value);
        query.exec();
        while (query.next()) {
            QVariantMap row;
            const QSqlRecord record = query.record();
            for (int i = 0; i < record.count(); ++i)
                row.insert(record.fieldName(i), query.value(i));
            rows.append(row);
        }
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("record-probe"));
    return rows;
}

QVariantMap rowOf(const QString &user)
{
    const auto rows = sql(QStringLiteral("SELECT * FROM loginfo WHERE username = ?"), {user});
    return rows.isEmpty() ? QVariantMap() : rows.first();
}

UserinfoStr loginRecord(const QString &user, int autolog, const QString &cookie)
{
    UserinfoStr record;
    record.username = user;
    record.passwd = QLatin1String(kPlaceholder);
    record.autolog = autolog;
    record.pid = int(QCoreApplication::applicationPid());
    record.logMirelo = 7;
    record.macaddr = QStringList {QLatin1String(kMachine), QStringLiteral("FF:FF:FF:00:00:01")};
    record.spValue = cookie;
    record.roleType = QStringLiteral("01");
    return record;
}

QString cookieOf(const QString &user)
{
    QString name = user;
    QString cookie;
    DatabaseAccesss::instance()->get_ids_r_me(name, cookie);
    return cookie;
}

void restart()
{
    DatabaseAccesss::destroy();
    DatabaseAccesss::instance();
}

QStringList *s_messages = nullptr;
QtMessageHandler s_previous = nullptr;

void capture(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (s_messages)
        s_messages->append(message);
    if (s_previous)
        s_previous(type, context, message);
}

} // namespace

class LoginRecordTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void firstLoginInsertsTheRow();
    void loginOfAKnownAccountWritesItsColumns_data();
    void loginOfAKnownAccountWritesItsColumns();
    void logoutMarksTheRowLoggedOut();
    void unknownModeWritesNothing();
    void automaticLoginSurvivesARestart();
    void forgettingKeepsTheAccountListed();
    void cookieLookupByNameOrAutomaticRow();
    void cookieNeverReachesTheFileOrTheLog();
    void cookieOfAnOlderFileMovesToTheCredentialStore();
    void savedAccountsOfThisMachine();
    void storeAnsweringLateLosesNoSavedAccount();
    void onlyTheTenNewestAccountsAreListed();
    void awkwardNamesAreStoredFoundAndDeleted_data();
    void awkwardNamesAreStoredFoundAndDeleted();
    void recordByKey_data();
    void recordByKey();
    void clearingATableTakesOnlyTheLoginTable();
    void storedAddress();
    void aFailureIsLoggedOnlyForAWriteThatFailed();

private:
    DatabaseAccesss *m_access = nullptr;
};

void LoginRecordTest::init()
{
    if (!TestSupport::keyringAvailable())
        QSKIP("no Secret Service on this session bus; scripts/test provides one");
    m_access = DatabaseAccesss::instance();
    QCOMPARE(m_access->clear_sqlite_table(QStringLiteral("loginfo")), 0);
}

void LoginRecordTest::firstLoginInsertsTheRow()
{
    UserinfoStr record = loginRecord(QStringLiteral("new_shop"), 2, QStringLiteral("rm-cookie-1"));
    QCOMPARE(m_access->update_userinfo(record, 1), 0);

    const QVariantMap row = rowOf(record.username);
    QCOMPARE(row.value("passwd").toString(), QLatin1String(kPlaceholder));
    QCOMPARE(row.value("islogged").toInt(), 1);
    QCOMPARE(row.value("pid").toInt(), record.pid);
    QCOMPARE(row.value("macaddr").toString(), QLatin1String(kMachine));
    QCOMPARE(row.value("roleType").toString(), QStringLiteral("01"));
    QCOMPARE(row.value("logMirelo").toInt(), 7);
    QVERIFY(!row.value("logonTime").toString().isEmpty());
    QVERIFY(row.value("logoutTime").isNull());
    QCOMPARE(row.value("spValue").toString(), QString());

    restart();
    QVector<QStringList> saved;
    QCOMPARE(DatabaseAccesss::instance()->get_userinfo(QStringList {kMachine}, saved), 0);
    QCOMPARE(saved.size(), 1);
    QCOMPARE(saved.first(),
             (QStringList {"new_shop",
                           kPlaceholder,
                           kMachine,
                           QString::number(record.pid),
                           "2",
                           "rm-cookie-1",
                           "7"}));
}

void LoginRecordTest::loginOfAKnownAccountWritesItsColumns_data()
{
    QTest::addColumn<int>("autolog");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("passwd");
    QTest::addColumn<QString>("roleType");
    QTest::addColumn<int>("logMirelo");
    QTest::addColumn<QString>("cookie");
    QTest::addColumn<int>("islogged");
    // The earlier row: passwd empty, roleType "02", logMirelo 5, cookie "old-cookie".
    QTest::newRow("automatic") << 1 << 0 << kPlaceholder << "02" << 7 << "new-cookie" << 1;
    QTest::newRow("remembered password")
        << 4 << 0 << kPlaceholder << "02" << 7 << "new-cookie" << 1;
    QTest::newRow("typed password") << 2 << 0 << kPlaceholder << "01" << 7 << "new-cookie" << 1;
    QTest::newRow("qr code") << 3 << 0 << ""
                             << "02" << 5 << "old-cookie" << 1;
    QTest::newRow("unknown kind") << 5 << -1 << ""
                                  << "02" << 5 << "old-cookie" << 0;
}

void LoginRecordTest::loginOfAKnownAccountWritesItsColumns()
{
    QFETCH(int, autolog);
    QFETCH(int, result);
    QFETCH(QString, passwd);
    QFETCH(QString, roleType);
    QFETCH(int, logMirelo);
    QFETCH(QString, cookie);
    QFETCH(int, islogged);

    UserinfoStr earlier = loginRecord(QStringLiteral("known"), 2, QStringLiteral("old-cookie"));
    earlier.passwd.clear();
    earlier.roleType = QStringLiteral("02");
    earlier.logMirelo = 5;
    earlier.macaddr = QStringList {QStringLiteral("11:11:11:11:11:11")};
    QCOMPARE(m_access->update_userinfo(earlier, 1), 0);
    m_access->update_userinfo(earlier, 0);

    UserinfoStr record
        = loginRecord(QStringLiteral("known"), autolog, QStringLiteral("new-cookie"));
    QCOMPARE(m_access->update_userinfo(record, 1), result);

    const QVariantMap row = rowOf(record.username);
    QCOMPARE(row.value("passwd").toString(), passwd);
    QCOMPARE(row.value("roleType").toString(), roleType);
    QCOMPARE(row.value("logMirelo").toInt(), logMirelo);
    QCOMPARE(row.value("islogged").toInt(), islogged);
    QCOMPARE(row.value("autolog").toInt(), result == 0 ? autolog : 2);
    QCOMPARE(row.value("macaddr").toString(),
             result == 0 ? QString(kMachine) : QStringLiteral("11:11:11:11:11:11"));
    QCOMPARE(cookieOf(record.username), cookie);
}

void LoginRecordTest::logoutMarksTheRowLoggedOut()
{
    UserinfoStr record = loginRecord(QStringLiteral("leaving"), 2, QString());
    QCOMPARE(m_access->update_userinfo(record, 1), 0);
    UserinfoStr logout;
    logout.username = record.username;
    QCOMPARE(m_access->update_userinfo(logout, 0, 0), 0);
    const QVariantMap row = rowOf(record.username);
    QCOMPARE(row.value("islogged").toInt(), 0);
    QCOMPARE(row.value("pid").toInt(), -1);
    QVERIFY(!row.value("logoutTime").toString().isEmpty());
    QCOMPARE(row.value("passwd").toString(), QLatin1String(kPlaceholder));

    // The logout of an account without a row changes nothing.
    logout.username = QStringLiteral("never_here");
    QCOMPARE(m_access->update_userinfo(logout, 0), 0);
    QVERIFY(rowOf(logout.username).isEmpty());
}

void LoginRecordTest::unknownModeWritesNothing()
{
    UserinfoStr record = loginRecord(QStringLiteral("mode_two"), 2, QString());
    QCOMPARE(m_access->update_userinfo(record, 2), -1);
    QVERIFY(rowOf(record.username).isEmpty());
}

void LoginRecordTest::automaticLoginSurvivesARestart()
{
    userinfo_t current;
    current.userName = QStringLiteral("auto_shop");
    CommonData::getInstance()->setUserInfo(current);
    UserinfoStr record = loginRecord(current.userName, 2, QStringLiteral("auto-cookie"));
    QCOMPARE(m_access->update_userinfo(record, 1), 0);

    QCOMPARE(m_access->setAutoLogin(true), 0);
    QVariantMap row = rowOf(current.userName);
    QCOMPARE(row.value("autolog").toInt(), 1);
    QCOMPARE(row.value("passwd").toString(), QLatin1String(kMask));

    restart();
    QCOMPARE(rowOf(current.userName).value("passwd").toString(), QLatin1String(kPlaceholder));
    QString name;
    QByteArray cookie;
    QCOMPARE(DatabaseAccesss::instance()->getAutologInfo(name, cookie), 1);
    QCOMPARE(name, current.userName);
    QCOMPARE(cookie, QByteArray("auto-cookie"));

    QCOMPARE(DatabaseAccesss::instance()->setAutoLogFlag(false), 0);
    QCOMPARE(rowOf(current.userName).value("autolog").toInt(), 4);
    name = QStringLiteral("stale");
    cookie = "stale";
    QCOMPARE(DatabaseAccesss::instance()->getAutologInfo(name, cookie), -1);
    QCOMPARE(name, QString());
    QCOMPARE(cookie, QByteArray());
}

void LoginRecordTest::forgettingKeepsTheAccountListed()
{
    UserinfoStr record = loginRecord(QStringLiteral("forget_me"), 1, QStringLiteral("fm-cookie"));
    QCOMPARE(m_access->update_userinfo(record, 1), 0);
    QCOMPARE(m_access->clearLogToken(record.username), 0);

    const QVariantMap row = rowOf(record.username);
    QCOMPARE(row.value("passwd").toString(), QString());
    QCOMPARE(row.value("autolog").toInt(), 0);
    QCOMPARE(cookieOf(record.username), QString());
    bool found = true;
    CredentialStore::read(QStringLiteral("ids_r_me/forget_me"), nullptr, &found);
    QVERIFY(!found);
    QVector<QStringList> saved;
    m_access->get_userinfo(QStringList {kMachine}, saved);
    QCOMPARE(saved.size(), 1);
    QCOMPARE(saved.first().first(), record.username);
}

void LoginRecordTest::cookieLookupByNameOrAutomaticRow()
{
    UserinfoStr typed = loginRecord(QStringLiteral("typed"), 2, QStringLiteral("typed-cookie"));
    UserinfoStr automatic = loginRecord(QStringLiteral("auto"), 1, QStringLiteral("auto-cookie"));
    m_access->update_userinfo(typed, 1);
    m_access->update_userinfo(automatic, 1);

    QString name = QStringLiteral("typed");
    QString cookie = QStringLiteral("before");
    QCOMPARE(m_access->get_ids_r_me(name, cookie), 0);
    QCOMPARE(cookie, QStringLiteral("typed-cookie"));

    name.clear();
    QCOMPARE(m_access->get_ids_r_me(name, cookie), 0);
    QCOMPARE(cookie, QStringLiteral("auto-cookie"));

    name = QStringLiteral("nobody");
    cookie = QStringLiteral("before");
    QCOMPARE(m_access->get_ids_r_me(name, cookie), 0);
    QCOMPARE(cookie, QStringLiteral("before"));
}

void LoginRecordTest::cookieNeverReachesTheFileOrTheLog()
{
    const QString secret = QStringLiteral("s3cr3t-remember-me-value");
    QStringList messages;
    s_messages = &messages;
    s_previous = qInstallMessageHandler(capture);
    UserinfoStr record = loginRecord(QStringLiteral("quiet"), 2, secret);
    m_access->update_userinfo(record, 1);
    m_access->update_userinfo(record, 1);
    QVector<QStringList> saved;
    m_access->get_userinfo(QStringList {kMachine}, saved);
    QString name;
    QByteArray cookie;
    m_access->setAutoLogin(true);
    m_access->getAutologInfo(name, cookie);
    qInstallMessageHandler(s_previous);
    s_messages = nullptr;

    QVERIFY(!messages.isEmpty());
    for (const QString &message : qAsConst(messages))
        QVERIFY2(!message.contains(secret), qPrintable(message));
    QFile file(userDb());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.readAll().contains(secret.toUtf8()));
    QCOMPARE(saved.value(0).value(5), secret);
}

void LoginRecordTest::cookieOfAnOlderFileMovesToTheCredentialStore()
{
    sql(QStringLiteral("INSERT INTO loginfo (username, passwd, macaddr, autolog, spValue) VALUES "
                       "(?, ?, ?, 1, ?)"),
        {QStringLiteral("legacy"),
         QLatin1String(kPlaceholder),
         QLatin1String(kMachine),
         QStringLiteral("legacy-clear-cookie")});
    restart();
    QCOMPARE(rowOf(QStringLiteral("legacy")).value("spValue").toString(), QString());
    QCOMPARE(cookieOf(QStringLiteral("legacy")), QStringLiteral("legacy-clear-cookie"));
    QString stored;
    QVERIFY(CredentialStore::read(QStringLiteral("ids_r_me/legacy"), &stored));
    QCOMPARE(stored, QStringLiteral("legacy-clear-cookie"));
    QString name;
    QByteArray cookie;
    QCOMPARE(DatabaseAccesss::instance()->getAutologInfo(name, cookie), 1);
    QCOMPARE(cookie, QByteArray("legacy-clear-cookie"));
}

void LoginRecordTest::savedAccountsOfThisMachine()
{
    const QStringList mine = RtSystemInfo::get_local_mac();
    QVERIFY(!mine.isEmpty());
    UserinfoStr here = loginRecord(QStringLiteral("here"), 2, QStringLiteral("here-cookie"));
    here.macaddr = QStringList {mine.first().toLower()};
    UserinfoStr elsewhere = loginRecord(QStringLiteral("elsewhere"), 2, QString());
    elsewhere.macaddr = QStringList {QStringLiteral("77:77:77:77:77:77")};
    UserinfoStr noAddress = loginRecord(QStringLiteral("no_address"), 2, QString());
    noAddress.macaddr.clear();
    for (UserinfoStr *record : {&here, &elsewhere, &noAddress})
        QCOMPARE(m_access->update_userinfo(*record, 1), 0);
    QCOMPARE(rowOf(QStringLiteral("no_address")).value("macaddr").toString(), QString());

    // The stored address may differ in case: SQLite's LIKE ignores it for ASCII letters.
    QVector<QStringList> rows;
    QCOMPARE(m_access->get_userinfo(mine, rows), 0);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().first(), QStringLiteral("here"));

    QMap<QString, QStringList> map;
    QCOMPARE(m_access->get_userinfo(mine, map), 0);
    QCOMPARE(map.keys(), QStringList {"here"});
    QCOMPARE(map.value("here").mid(0, 2), (QStringList {kPlaceholder, here.macaddr.first()}));
    QCOMPARE(map.value("here").value(4), QStringLiteral("here-cookie"));
    QCOMPARE(map.value("here").size(), 6);

    rows.clear();
    QCOMPARE(m_access->get_userinfo(QStringList(), rows), 0);
    QVERIFY(rows.isEmpty());
}

void LoginRecordTest::storeAnsweringLateLosesNoSavedAccount()
{
    const QStringList names {"late_a", "late_b", "late_c"};
    for (const QString &name : names) {
        UserinfoStr record = loginRecord(name, 2, name + QStringLiteral("-cookie"));
        QCOMPARE(m_access->update_userinfo(record, 1), 0);
    }
    // A fresh start reads every cookie from the store, each in a local event loop.
    restart();
    m_access = DatabaseAccesss::instance();

    // Handled while the store answers: a logout, which closes the user database's connection.
    const auto logoutMeanwhile = [this](int *handled) {
        QTimer::singleShot(0, m_access, [this, handled] {
            UserinfoStr logout = loginRecord(QStringLiteral("late_b"), 2, QString());
            m_access->update_userinfo(logout, 0);
            ++*handled;
        });
    };
    int handled = 0;
    logoutMeanwhile(&handled);
    QVector<QStringList> rows;
    QCOMPARE(m_access->get_userinfo(QStringList {kMachine}, rows), 0);
    QCOMPARE(handled, 1);
    QCOMPARE(rows.size(), names.size());
    for (const QStringList &row : qAsConst(rows))
        QCOMPARE(row.value(5), row.first() + QStringLiteral("-cookie"));

    restart();
    m_access = DatabaseAccesss::instance();
    logoutMeanwhile(&handled);
    QMap<QString, QStringList> map;
    QCOMPARE(m_access->get_userinfo(QStringList {kMachine}, map), 0);
    QCOMPARE(handled, 2);
    QCOMPARE(map.keys(), names);

    restart();
    m_access = DatabaseAccesss::instance();
    logoutMeanwhile(&handled);
    QStringList found;
    QCOMPARE(m_access->get_userinfo(1, QStringLiteral("late_c-cookie"), found), 0);
    QCOMPARE(handled, 3);
    QCOMPARE(found.size(), 2);
}

void LoginRecordTest::onlyTheTenNewestAccountsAreListed()
{
    for (int i = 0; i < 12; ++i) {
        UserinfoStr record
            = loginRecord(QStringLiteral("shop%1").arg(i, 2, 10, QLatin1Char('0')), 2, QString());
        m_access->update_userinfo(record, 1);
        sql(QStringLiteral("UPDATE loginfo SET logonTime = ? WHERE username = ?"),
            {QStringLiteral("2024-01-01 10:00:%1").arg(i, 2, 10, QLatin1Char('0')),
             record.username});
    }
    QVector<QStringList> rows;
    QCOMPARE(m_access->get_userinfo(QStringList {kMachine}, rows), 0);
    QStringList names;
    for (const QStringList &row : qAsConst(rows))
        names.append(row.first());
    QCOMPARE(names,
             (QStringList {"shop11",
                           "shop10",
                           "shop09",
                           "shop08",
                           "shop07",
                           "shop06",
                           "shop05",
                           "shop04",
                           "shop03",
                           "shop02"}));
}

void LoginRecordTest::awkwardNamesAreStoredFoundAndDeleted_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("apostrophe") << "o'brien";
    QTest::newRow("percent") << "100%shop";
    QTest::newRow("statement text") << "x'; DROP TABLE loginfo; --";
}

void LoginRecordTest::awkwardNamesAreStoredFoundAndDeleted()
{
    QFETCH(QString, name);
    UserinfoStr record = loginRecord(name, 2, QStringLiteral("odd-cookie"));
    QCOMPARE(m_access->update_userinfo(record, 1), 0);
    QCOMPARE(m_access->checkUser(name), 1);
    QCOMPARE(m_access->checkUser(QStringLiteral("100")), 0);
    QCOMPARE(cookieOf(name), QStringLiteral("odd-cookie"));

    m_access->clear_data(1, name);
    QCOMPARE(m_access->checkUser(name), 0);
    QCOMPARE(cookieOf(name), QString());
    QCOMPARE(sql(QStringLiteral("SELECT count(*) AS n FROM loginfo")).value(0).value("n").toInt(),
             0);
}

void LoginRecordTest::recordByKey_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("found");
    QTest::newRow("by name") << 0 << "keyed" << true;
    QTest::newRow("unknown name") << 0 << "unknown" << false;
    QTest::newRow("by cookie") << 1 << "keyed-cookie" << true;
    QTest::newRow("unknown cookie") << 1 << "other-cookie" << false;
    QTest::newRow("other kind") << 2 << "keyed" << false;
}

void LoginRecordTest::recordByKey()
{
    QFETCH(int, kind);
    QFETCH(QString, key);
    QFETCH(bool, found);
    UserinfoStr record = loginRecord(QStringLiteral("keyed"), 2, QStringLiteral("keyed-cookie"));
    m_access->update_userinfo(record, 1);
    QStringList out {QStringLiteral("stale")};
    QCOMPARE(m_access->get_userinfo(kind, key, out), 0);
    const QStringList expected {QString::number(record.pid), QLatin1String(kMachine)};
    QCOMPARE(out, found ? expected : QStringList());
}

void LoginRecordTest::clearingATableTakesOnlyTheLoginTable()
{
    UserinfoStr record = loginRecord(QStringLiteral("stays"), 2, QStringLiteral("stays-cookie"));
    m_access->update_userinfo(record, 1);
    QCOMPARE(m_access->clear_sqlite_table(QString()), -1);
    QCOMPARE(m_access->clear_sqlite_table(QStringLiteral("loginfo; DELETE FROM loginfo")), -1);
    QCOMPARE(m_access->checkUser(record.username), 1);

    m_access->clear_data(0, QStringLiteral("loginfo"));
    QCOMPARE(m_access->checkUser(record.username), 0);
    QCOMPARE(cookieOf(record.username), QString());
}

void LoginRecordTest::storedAddress()
{
    QString address = QStringLiteral("stale");
    QCOMPARE(m_access->get_stored_mac(address), 0);
    QCOMPARE(address, QString());
    UserinfoStr record = loginRecord(QStringLiteral("addressed"), 2, QString());
    m_access->update_userinfo(record, 1);
    QCOMPARE(m_access->get_stored_mac(address), 0);
    QCOMPARE(address, QLatin1String(kMachine));
}

TORAVI_TEST_CLASS(LoginRecordTest)

namespace {

QStringList failureLines(const QStringList &messages)
{
    QStringList lines;
    for (const QString &message : messages) {
        if (message.contains(QLatin1String("fails")) || message.contains(QLatin1String("fail to")))
            lines.append(message);
    }
    return lines;
}

} // namespace

void LoginRecordTest::aFailureIsLoggedOnlyForAWriteThatFailed()
{
    userinfo_t current;
    current.userName = QStringLiteral("logged_shop");
    CommonData::getInstance()->setUserInfo(current);
    UserinfoStr record = loginRecord(current.userName, 2, QString());
    UserinfoStr logout;
    logout.username = record.username;

    QStringList messages;
    s_messages = &messages;
    s_previous = qInstallMessageHandler(capture);
    const auto stopCapture = qScopeGuard([] {
        qInstallMessageHandler(s_previous);
        s_messages = nullptr;
    });

    // The login inserts, the next login updates, the logout and the saved-login choice update.
    QCOMPARE(m_access->update_userinfo(record, 1), 0);
    QCOMPARE(m_access->update_userinfo(record, 1), 0);
    QCOMPARE(m_access->update_userinfo(logout, 0), 0);
    QCOMPARE(m_access->setAutoLogFlag(true), 0);
    QCOMPARE(m_access->clearLogToken(record.username), 0);
    QVERIFY(!messages.isEmpty());
    QVERIFY2(failureLines(messages).isEmpty(), qPrintable(failureLines(messages).join('\n')));

    // A table that refuses every change: each write reports its failure once.
    sql(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON loginfo "
                       "BEGIN SELECT RAISE(ABORT, 'refused by test'); END"));
    restart();
    m_access = DatabaseAccesss::instance();
    messages.clear();
    QCOMPARE(m_access->update_userinfo(logout, 0), -1);
    QCOMPARE(m_access->setAutoLogFlag(false), -1);
    QCOMPARE(m_access->clearLogToken(record.username), -1);
    sql(QStringLiteral("DROP TRIGGER refuse"));
    const QStringList failures = failureLines(messages);
    QCOMPARE(failures.size(), 3);
    for (const QString &line : failures)
        QVERIFY2(line.contains(QLatin1String("refused by test")), qPrintable(line));
}

#include "LoginRecordTest.moc"
