/*
 * Drives the usage history through its public singletons and checks the result in the SQLite file
 * behind them. StorUsedHisData writes searches, menus and apps, UseHisAccess reads them back, and
 * a second connection to the same file lets the tests count rows, set times and insert rows for
 * another account. The account has to be set before the file is looked up, and init() empties the
 * tables before each test. The slot order matters, because the last test drops a table that the
 * others use.
 */
#include "tests/support/TestSupport.h"

#include "app/CommonData.h"
#include "app/StorUsedHisData.h"
#include "homepage/UseHisAccess.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace {

// Qt keeps connections by name. A name of its own keeps this one from replacing the connection the
// application code uses.
const char kSide[] = "usageHistoryTestSide";

// Looks up the connection that initTestCase() registered; calling it earlier would give an invalid
// database.
QSqlDatabase side()
{
    return QSqlDatabase::database(QLatin1String(kSide));
}

// Gives the first column of the first row. A failed statement and an empty result both give an
// invalid QVariant, which toInt() turns into 0 and toString() into an empty string.
QVariant scalar(const QString &sql, const QVariantList &values = {})
{
    QSqlQuery query(side());
    query.prepare(sql);
    for (const QVariant &v : values)
        query.addBindValue(v);
    if (!query.exec() || !query.next())
        return QVariant();
    return query.value(0);
}

// Counts the rows of all accounts together, unlike the reads through UseHisAccess. A table name
// cannot be bound as a value, so it goes into the SQL text and must come from the tests
// themselves.
int rows(const QString &table)
{
    return scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
}

// Changes rows behind the back of the tested classes. QVERIFY leaves only this helper when it
// fails: the test is marked as failed, but the caller carries on with its next line.
void exec(const QString &sql, const QVariantList &values = {})
{
    QSqlQuery query(side());
    query.prepare(sql);
    for (const QVariant &v : values)
        query.addBindValue(v);
    QVERIFY(query.exec());
}

QStringList readKeys()
{
    // The list starts with an entry that was never stored, so a read that appended instead of
    // replacing would show up in every comparison.
    QStringList keys {QStringLiteral("stale")};
    UseHisAccess::getInstance()->getUsedKeys(keys);
    return keys;
}

} // namespace

class UsageHistoryTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void repeatedSearchKeepsOneRowAndMovesFirst();
    void searchTextsAreStoredUnchanged();
    void menusAndAppsKeepTheirCodeAsIdentity();
    void readingTakesTheNewestOnly();
    void otherAccountsAreNotRead();
    void itemCountBindsValuesAndRefusesOtherNames();
    void clearingEmptiesEveryTable();
    // QtTest runs slots in the order they are declared, so new tests belong above this one.
    void missingTableChangesNothing();

private:
    QString m_account = QStringLiteral("his_shop");
};

void UsageHistoryTest::initTestCase()
{
    // The account is set before the path is asked for and before anything is stored; the first
    // test expects this same name in the account column.
    userinfo_t info;
    info.userName = m_account;
    CommonData::getInstance()->setUserInfo(info);
    const QString path = CommonData::getInstance()->getCurUserDir() + QStringLiteral("/usehis.db");
    // This check has to come before open(): SQLite creates an empty file for a path that does not
    // exist, and the missing database would then go unnoticed until a query fails.
    QVERIFY2(QFile::exists(path), qPrintable(path));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(kSide));
    db.setDatabaseName(path);
    QVERIFY(db.open());
}

void UsageHistoryTest::init()
{
    // QtTest calls this before each test, so row counts start from zero whatever the previous test
    // left behind.
    StorUsedHisData::getInstance()->clearData();
}

// Stored times have whole seconds, so two searches in quick succession could tie. The test moves
// both rows into the past by hand and then repeats the older one.
void UsageHistoryTest::repeatedSearchKeepsOneRowAndMovesFirst()
{
    StorUsedHisData *store = StorUsedHisData::getInstance();
    store->addSearchKey(QStringLiteral("商品"));
    store->addSearchKey(QStringLiteral("订单"));
    // Age both rows so the second search of the first is plainly newer.
    exec(QStringLiteral(
             "UPDATE searchKeyHisInfo SET useTime = '2020-01-01 10:00:00' WHERE itemName = ?"),
         {QStringLiteral("商品")});
    // 订单 is set one hour later than 商品, so newest first must give 订单 and then 商品.
    exec(QStringLiteral(
             "UPDATE searchKeyHisInfo SET useTime = '2020-01-01 11:00:00' WHERE itemName = ?"),
         {QStringLiteral("订单")});
    QCOMPARE(readKeys(), (QStringList {QStringLiteral("订单"), QStringLiteral("商品")}));

    // The repeat must refresh the existing row: the count stays 2, the time jumps from 2020 to
    // now, and 商品 moves ahead of 订单.
    store->addSearchKey(QStringLiteral("商品"));
    QCOMPARE(rows(QStringLiteral("searchKeyHisInfo")), 2);
    const QString time
        = scalar(QStringLiteral("SELECT useTime FROM searchKeyHisInfo WHERE itemName = ?"),
                 {QStringLiteral("商品")})
              .toString();
    // One minute of slack covers a slow run, while a time still at 2020 would be off by years.
    QVERIFY(QDateTime::fromString(time, QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                .secsTo(QDateTime::currentDateTime())
            < 60);
    QCOMPARE(readKeys(), (QStringList {QStringLiteral("商品"), QStringLiteral("订单")}));
    // No order is given with LIMIT 1, and none is needed, as both rows were stored under the same
    // account.
    QCOMPARE(scalar(QStringLiteral("SELECT account FROM searchKeyHisInfo LIMIT 1")).toString(),
             m_account);
}

void UsageHistoryTest::searchTextsAreStoredUnchanged()
{
    // The six texts differ by letter case, a trailing space, emptiness, quotes and LIKE wildcards.
    // Trimming, folding case or matching by pattern would merge some of them and bring the row
    // count below six.
    const QStringList texts {QStringLiteral("Erp"),
                             QStringLiteral("erp"),
                             QStringLiteral("erp "),
                             QString(),
                             QStringLiteral("it's \"50%\" \\ off'; DROP TABLE useAppHisInfo; --"),
                             QStringLiteral("_%")};
    for (const QString &text : texts)
        StorUsedHisData::getInstance()->addSearchKey(text);
    QCOMPARE(rows(QStringLiteral("searchKeyHisInfo")), texts.size());
    QStringList read = readKeys();
    QCOMPARE(read.size(), texts.size());
    // Equal seconds leave the order open; the contents must be exact.
    QStringList expected = texts;
    // Both lists are sorted the same way, so the comparison ignores the read order but still
    // notices a changed, missing or doubled text. A null and an empty QString compare as equal
    // here.
    expected.sort();
    read.sort();
    QCOMPARE(read, expected);
    QCOMPARE(rows(QStringLiteral("useAppHisInfo")), 0);
}

// The code, not the name, identifies a menu or an app. Adding the same code again rewrites the row
// with the later name and, for an app, the later type.
void UsageHistoryTest::menusAndAppsKeepTheirCodeAsIdentity()
{
    StorUsedHisData *store = StorUsedHisData::getInstance();
    store->addMenuItem(QStringLiteral("商品管理"), QStringLiteral("ZORPPCC01"));
    store->addMenuItem(QStringLiteral("商品中心"), QStringLiteral("ZORPPCC01"));
    store->addAppItem(QStringLiteral("推荐应用"), QStringLiteral("901"), 2);
    // Same code 901 with another name and type: the row must go from 推荐应用 with type 2 to 已购应用 with
    // type 1.
    store->addAppItem(QStringLiteral("已购应用"), QStringLiteral("901"), 1);
    QCOMPARE(rows(QStringLiteral("useMenuHisInfo")), 1);
    QCOMPARE(rows(QStringLiteral("useAppHisInfo")), 1);

    QVector<UseMenuItemStr> menus;
    QVector<UseAppItemStr> apps;
    UseHisAccess::getInstance()->getUsedMenus(menus);
    UseHisAccess::getInstance()->getUsedApps(apps);
    QCOMPARE(menus.size(), 1);
    QCOMPARE(menus[0].itemName, QStringLiteral("商品中心"));
    QCOMPARE(menus[0].itemCode, QStringLiteral("ZORPPCC01"));
    QCOMPARE(apps.size(), 1);
    QCOMPARE(apps[0].itemName, QStringLiteral("已购应用"));
    QCOMPARE(apps[0].itemCode, QStringLiteral("901"));
    QCOMPARE(apps[0].appType, 1);
    // SQLite attaches the type to the stored value, so typeof() tells a number 1 from a text "1",
    // which the converted value read above would not.
    QCOMPARE(scalar(QStringLiteral("SELECT typeof(appType) FROM useAppHisInfo")).toString(),
             QStringLiteral("integer"));

    // The whole record: keys replaced, menus and apps appended.
    UseHisDataStr data;
    data.usedKeys << QStringLiteral("stale");
    // One menu is put in beforehand. With the single stored menu the list must grow to two, the
    // earlier entry staying in front.
    data.usedMenus.append({QStringLiteral("kept"), QStringLiteral("K")});
    // The return value 0 stands for success. No search was stored in this test, so the key list
    // must come back empty, without the stale entry.
    QCOMPARE(UseHisAccess::getInstance()->getUseHisData(data), 0);
    QVERIFY(data.usedKeys.isEmpty());
    QCOMPARE(data.usedMenus.size(), 2);
    QCOMPARE(data.usedMenus[0].itemCode, QStringLiteral("K"));
    QCOMPARE(data.usedApps.size(), 1);
}

// Stores a little more than each read returns: 31 keys for a limit of 30, 12 menus for 10 and 13
// apps for 11. The first and last entries then show both the order and where the list is cut.
void UsageHistoryTest::readingTakesTheNewestOnly()
{
    StorUsedHisData *store = StorUsedHisData::getInstance();
    for (int i = 0; i < 31; ++i)
        store->addSearchKey(QStringLiteral("key%1").arg(i));
    for (int i = 0; i < 12; ++i)
        store->addMenuItem(QStringLiteral("menu%1").arg(i), QStringLiteral("M%1").arg(i));
    // The types alternate: app0 gets 1, app1 gets 2, and app12 gets 1 again because 12 % 2 is 0.
    for (int i = 0; i < 13; ++i)
        store->addAppItem(QStringLiteral("app%1").arg(i), QStringLiteral("A%1").arg(i), 1 + i % 2);
    // Distinct times, key0/menu0/app0 the oldest.
    for (const char *table : {"searchKeyHisInfo", "useMenuHisInfo", "useAppHisInfo"})
        exec(QStringLiteral("UPDATE %1 SET useTime = strftime('%Y-%m-%d %H:%M:%S', '2020-01-01', "
                            "id || ' minutes')")
                 .arg(QLatin1String(table)));

    // Each row's time is its id in minutes after the start of 2020, so a later insert is newer.
    // The 30 newest keys run from key30 down to key1, and key0 falls out.
    const QStringList keys = readKeys();
    QCOMPARE(keys.size(), 30);
    QCOMPARE(keys.first(), QStringLiteral("key30"));
    QCOMPARE(keys.last(), QStringLiteral("key1"));
    // The limit applies to reading; the oldest row stays in the table.
    QCOMPARE(rows(QStringLiteral("searchKeyHisInfo")), 31);

    QVector<UseMenuItemStr> menus;
    UseHisAccess::getInstance()->getUsedMenus(menus);
    QCOMPARE(menus.size(), 10);
    QCOMPARE(menus.first().itemCode, QStringLiteral("M11"));
    // Ten entries counted down from M11 end at M2, leaving out M1 and M0.
    QCOMPARE(menus.last().itemCode, QStringLiteral("M2"));

    QVector<UseAppItemStr> apps;
    UseHisAccess::getInstance()->getUsedApps(apps);
    QCOMPARE(apps.size(), 11);
    QCOMPARE(apps.first().itemCode, QStringLiteral("A12"));
    QCOMPARE(apps.first().appType, 1);
    // Eleven entries counted down from A12 end at A2.
    QCOMPARE(apps.last().itemCode, QStringLiteral("A2"));
}

void UsageHistoryTest::otherAccountsAreNotRead()
{
    // The time lies in 2030, so a read that ignored the account would put this row first.
    exec(QStringLiteral(
             "INSERT INTO searchKeyHisInfo (account, itemName, useTime) VALUES (?, ?, ?)"),
         {QStringLiteral("other_shop"),
          QStringLiteral("theirs"),
          QStringLiteral("2030-01-01 00:00:00")});
    exec(QStringLiteral("INSERT INTO useAppHisInfo (account, itemName, itemCode, useTime, appType) "
                        "VALUES (?, ?, ?, ?, ?)"),
         {QStringLiteral("other_shop"),
          QStringLiteral("their app"),
          QStringLiteral("7"),
          QStringLiteral("2030-01-01 00:00:00"),
          QStringLiteral("x")});
    StorUsedHisData::getInstance()->addSearchKey(QStringLiteral("theirs"));
    // Code 7 is already taken by the other account's app. If the code alone were the identity,
    // this call would rewrite that row instead of adding a second one.
    StorUsedHisData::getInstance()->addAppItem(QStringLiteral("mine"), QStringLiteral("7"), 2);
    // Same text and code, but each account keeps its own rows.
    QCOMPARE(rows(QStringLiteral("searchKeyHisInfo")), 2);
    QCOMPARE(rows(QStringLiteral("useAppHisInfo")), 2);
    QCOMPARE(readKeys(), QStringList {QStringLiteral("theirs")});
    QVector<UseAppItemStr> apps;
    UseHisAccess::getInstance()->getUsedApps(apps);
    QCOMPARE(apps.size(), 1);
    QCOMPARE(apps[0].itemName, QStringLiteral("mine"));
    // The other account's row must still have its own name after the add above.
    QCOMPARE(
        scalar(QStringLiteral("SELECT itemName FROM useAppHisInfo WHERE account = 'other_shop'"))
            .toString(),
        QStringLiteral("their app"));
}

// getItemNum() takes a column, a value and a table. A count of 0 means nothing matched, while -1
// means the column or table name was not accepted.
void UsageHistoryTest::itemCountBindsValuesAndRefusesOtherNames()
{
    StorUsedHisData *store = StorUsedHisData::getInstance();
    store->addMenuItem(QStringLiteral("a"), QStringLiteral("C1"));
    QCOMPARE(store->getItemNum(QStringLiteral("itemCode"),
                               QStringLiteral("C1"),
                               QStringLiteral("useMenuHisInfo")),
             1);
    // Placed in the SQL text, this value would make the condition true for each row and count 1.
    // Bound as a value, it is just a code that no row has.
    QCOMPARE(store->getItemNum(QStringLiteral("itemCode"),
                               QStringLiteral("x' OR '1'='1"),
                               QStringLiteral("useMenuHisInfo")),
             0);
    // The value is the current account, yet the column name is refused, so the result is -1 and
    // not a count.
    QCOMPARE(
        store->getItemNum(QStringLiteral("account"), m_account, QStringLiteral("useMenuHisInfo")),
        -1);
    QCOMPARE(store->getItemNum(QStringLiteral("itemCode"),
                               QStringLiteral("C1"),
                               QStringLiteral("useMenuHisInfo; DROP TABLE useMenuHisInfo")),
             -1);
    // The row is still there, so the table name with a second statement in it was not run.
    QCOMPARE(rows(QStringLiteral("useMenuHisInfo")), 1);
}

void UsageHistoryTest::clearingEmptiesEveryTable()
{
    StorUsedHisData *store = StorUsedHisData::getInstance();
    store->clearData();
    store->addSearchKey(QStringLiteral("k"));
    store->addMenuItem(QStringLiteral("m"), QStringLiteral("M"));
    store->addAppItem(QStringLiteral("a"), QStringLiteral("A"), 1);
    // A row of another account shows that clearing is not limited to the current one.
    exec(QStringLiteral(
        "INSERT INTO searchKeyHisInfo (account, itemName) VALUES ('other_shop', 'x')"));
    store->clearData();
    for (const char *table : {"searchKeyHisInfo", "useMenuHisInfo", "useAppHisInfo"})
        QCOMPARE(rows(QLatin1String(table)), 0);
    QVERIFY(readKeys().isEmpty());
}

void UsageHistoryTest::missingTableChangesNothing()
{
    // Runs last: the table does not come back in this process.
    StorUsedHisData::getInstance()->addMenuItem(QStringLiteral("m"), QStringLiteral("M"));
    // The table is dropped through the side connection, so the store gets no notice of it.
    exec(QStringLiteral("DROP TABLE searchKeyHisInfo"));
    StorUsedHisData::getInstance()->addSearchKey(QStringLiteral("lost"));
    // The stale entry must be gone even though the query has no table to read: the list is emptied
    // whether or not the read works.
    QVERIFY(readKeys().isEmpty());
    QVector<UseMenuItemStr> menus;
    UseHisAccess::getInstance()->getUsedMenus(menus);
    // The menu stored before the drop is still readable, so the failed search write did not
    // disturb the other tables.
    QCOMPARE(menus.size(), 1);
}

TORAVI_TEST_CLASS(UsageHistoryTest)
#include "UsageHistoryTest.moc"
