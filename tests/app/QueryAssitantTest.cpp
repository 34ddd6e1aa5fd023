/*
 * Runs the SQL builders and the query runner of QueryAssitant against a real SQLite file. The
 * builders return statement text with placeholders and collect the values in a separate bound
 * list; runQuery() takes both and fills whatever container it is handed, and the container's type
 * together with the int or name-list argument chooses the shape of the result. init() makes a
 * fresh product table for every test and cleanup() drops the connection, so no rows carry over.
 * The closing tests cover failed statements and a database that cannot be opened.
 */
#include "app/QueryAssitant.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QSqlDatabase>

namespace {

// Points at a list local to the running test while messages are captured, and is null otherwise.
// It has to be reset before that list goes out of scope.
QStringList *s_messages = nullptr;
QtMessageHandler s_previous = nullptr;

// Records each message and passes it on to the earlier handler, so the log stays complete. Both
// pointers are checked because a message can arrive after the handler is installed but before its
// predecessor has been stored.
void capture(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (s_messages)
        s_messages->append(message);
    if (s_previous)
        s_previous(type, context, message);
}

// Every field is a JSON string built from the index, so a row can be recognised later: row 2 is
// C2, name 2, 2.50.
QJsonArray productRows(int count)
{
    QJsonArray rows;
    for (int i = 0; i < count; ++i)
        rows.append(QJsonObject {{"code", QStringLiteral("C%1").arg(i)},
                                 {"name", QStringLiteral("name %1").arg(i)},
                                 {"price", QStringLiteral("%1.50").arg(i)}});
    return rows;
}

} // namespace

class QueryAssitantTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void selectAndSetClauses_data();
    void selectAndSetClauses();
    void valuesTravelBoundAndUnchanged_data();
    void valuesTravelBoundAndUnchanged();
    void multiRowInsertStoresEveryRow_data();
    void multiRowInsertStoresEveryRow();
    void multiRowInsertInsideTheCallersTransaction();
    void overridesReplaceRowValues();
    void updateBindsItsValues();
    void resultShapes();
    void rowsFollowTheGivenOrder();
    void failuresLeaveTheContainerUnchanged();
    void closedConnectionThatCannotOpenFails();

private:
    QSqlDatabase m_db;
    QueryAssitant m_helper;
};

void QueryAssitantTest::init()
{
    const QString path = TestSupport::home() + QStringLiteral("/query-helper.db");
    QFile::remove(path);
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("helper-test"));
    m_db.setDatabaseName(path);
    // addDatabase() does not open the connection and nothing here calls open(), so this first
    // runQuery() has to open it. Later tests rely on that, for example the one that calls
    // transaction() directly.
    QCOMPARE(m_helper.runQuery(m_db,
                               QStringLiteral("CREATE TABLE product (id INTEGER PRIMARY KEY, "
                                              "account TEXT, code TEXT, name TEXT, price TEXT)")),
             0);
}

void QueryAssitantTest::cleanup()
{
    m_db.close();
    // Qt warns that a connection is still in use if a handle to it exists when it is removed, so
    // the member is emptied first.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("helper-test"));
}

void QueryAssitantTest::selectAndSetClauses_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("select");
    QTest::addColumn<QString>("set");
    // With no field the select list is a star and the SET clause is empty. The other rows end in a
    // space so that the next clause can be appended directly.
    QTest::newRow("no field") << QStringList() << "*"
                              << "";
    QTest::newRow("one") << QStringList {"code"} << "code "
                         << "SET code = ? ";
    QTest::newRow("two") << QStringList {"code", "name"} << "code, name "
                         << "SET code = ?, name = ? ";
}

void QueryAssitantTest::selectAndSetClauses()
{
    QFETCH(QStringList, fields);
    QFETCH(QString, select);
    QFETCH(QString, set);
    QCOMPARE(m_helper.createSelectFileds(fields), select);
    QStringList bound;
    QStringList values;
    // Gives each field its own number as value, so two fields must yield 0, 1 in bound, in the
    // same order as the placeholders.
    for (int i = 0; i < fields.size(); ++i)
        values.append(QString::number(i));
    QCOMPARE(m_helper.createUpdateFileds(fields, values, bound), set);
    QCOMPARE(bound, values);
}

void QueryAssitantTest::valuesTravelBoundAndUnchanged_data()
{
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QString>("stored");
    QTest::newRow("quote and semicolon")
        << QJsonValue("it's; DROP TABLE product; --") << "it's; DROP TABLE product; --";
    QTest::newRow("chinese") << QJsonValue("小店") << "小店";
    // Only JSON strings arrive with their text. A number, a boolean, a null and an absent key are
    // all expected to read back as an empty string.
    QTest::newRow("number") << QJsonValue(12.5) << "";
    QTest::newRow("boolean") << QJsonValue(true) << "";
    QTest::newRow("null") << QJsonValue(QJsonValue::Null) << "";
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << "";
}

void QueryAssitantTest::valuesTravelBoundAndUnchanged()
{
    QFETCH(QJsonValue, value);
    QFETCH(QString, stored);
    QJsonObject row {{"code", "A1"}};
    // An undefined value stands for a row without the key, which is a different input from a key
    // that holds null.
    if (!value.isUndefined())
        row.insert(QStringLiteral("name"), value);
    const QStringList fields {"code", "name"};
    QStringList bound;
    // The column list names account through the third argument of the first call, and the second
    // call supplies its value, shop. Both halves must agree on that extra column or the
    // placeholders no longer match.
    const QString sql = m_helper.createInsertStatement(
                            QStringLiteral("product"), fields, QStringLiteral("account"))
        + m_helper.createInsertSigleData(fields, row, QStringLiteral("shop"), bound);
    // The value must travel in bound and not in the statement text; this is what keeps a quote or
    // a semicolon in it from being read as SQL.
    QVERIFY(!sql.contains(QLatin1String("A1")));
    QCOMPARE(m_helper.runQuery(m_db, sql, bound), 0);

    QStringList values;
    QCOMPARE(m_helper.runQuery(m_db,
                               QStringLiteral("SELECT account, code, name FROM product"),
                               {},
                               QStringList {"account", "code", "name"},
                               values),
             0);
    QCOMPARE(values, (QStringList {"shop", "A1", stored}));
    // isExisted() hands back the number the count query selects, so 1 also shows that the text
    // with DROP TABLE left the table and its row in place.
    QCOMPARE(m_helper.isExisted(m_db, QStringLiteral("SELECT count(*) FROM product")), 1);
}

void QueryAssitantTest::multiRowInsertStoresEveryRow_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("one") << 1;
    QTest::newRow("a page") << 50;
    QTest::newRow("past a hundred") << 150;
    // Past SQLite's limits on compound terms and bound values in one statement.
    QTest::newRow("past the statement limits") << 1200;
}

void QueryAssitantTest::multiRowInsertStoresEveryRow()
{
    QFETCH(int, count);
    const QStringList fields {"code", "name", "price"};
    QStringList bound;
    const QString source = m_helper.createInsertMultiData(
        fields, productRows(count), QStringLiteral("shop"), {}, bound);
    // The rows are joined by separators, one fewer than there are rows: 50 rows give 49, and a
    // single row gives none.
    QCOMPARE(source.count(QStringLiteral("UNION ALL SELECT")), count - 1);
    // Three fields plus the account make four values a row, so 50 rows bind 200 and 1200 rows bind
    // 4800. The text and the list cover all rows even past SQLite's limits, which leaves it to
    // runQuery() to get them through.
    QCOMPARE(bound.size(), count * 4);
    QCOMPARE(m_helper.runQuery(m_db,
                               m_helper.createInsertStatement(
                                   QStringLiteral("product"), fields, QStringLiteral("account"))
                                   + source,
                               bound),
             0);
    QCOMPARE(m_helper.isExisted(m_db,
                                QStringLiteral("SELECT count(*) FROM product WHERE account "
                                               "= ?"),
                                {QStringLiteral("shop")}),
             count);
    // A QStringList with column names receives the first row only. Sorted by descending id that is
    // the last row inserted, so 1200 rows must end in C1199 and 1199.50, which shows that neither
    // the tail nor the order was lost.
    QStringList last;
    m_helper.runQuery(m_db,
                      QStringLiteral("SELECT code, price FROM product ORDER BY id DESC"),
                      {},
                      QStringList {"code", "price"},
                      last);
    QCOMPARE(last,
             (QStringList {QStringLiteral("C%1").arg(count - 1),
                           QStringLiteral("%1.50").arg(count - 1)}));
}

// A large insert must join a transaction the caller has already begun. If runQuery() committed
// anything on its own, the rollback would leave rows behind and the final count would not be 0.
void QueryAssitantTest::multiRowInsertInsideTheCallersTransaction()
{
    const QStringList fields {"code"};
    QVERIFY(m_db.transaction());
    QStringList bound;
    // An empty account name leaves the account column out of both halves, so each row binds just
    // its code.
    const QString sql = m_helper.createInsertStatement(QStringLiteral("product"), fields, QString())
        + m_helper.createInsertMultiData(fields, productRows(1200), QString(), {}, bound);
    QCOMPARE(m_helper.runQuery(m_db, sql, bound), 0);
    QVERIFY(m_db.rollback());
    QCOMPARE(m_helper.isExisted(m_db, QStringLiteral("SELECT count(*) FROM product")), 0);
}

void QueryAssitantTest::overridesReplaceRowValues()
{
    const QStringList fields {"code", "name"};
    // An entry whose key is among the fields replaces that field in every row. The key unknown
    // matches no field, so it adds neither a column nor a bound value.
    const QMap<QString, QString> extra {{"name", "same for all"}, {"unknown", "ignored"}};
    QStringList bound;
    const QString sql = m_helper.createInsertStatement(QStringLiteral("product"), fields, QString())
        + m_helper.createInsertMultiData(fields, productRows(3), QString(), extra, bound);
    QCOMPARE(bound,
             (QStringList {"C0", "same for all", "C1", "same for all", "C2", "same for all"}));
    QCOMPARE(m_helper.runQuery(m_db, sql, bound), 0);
    QSet<QString> names;
    // For a set, the number is the index of the column to collect, here 0 for name. Three equal
    // names collapse into one element.
    QCOMPARE(m_helper.runQuery(m_db, QStringLiteral("SELECT name FROM product"), {}, 0, names), 0);
    QCOMPARE(names, QSet<QString> {"same for all"});
}

void QueryAssitantTest::updateBindsItsValues()
{
    QStringList bound;
    const QString insert
        = m_helper.createInsertStatement(QStringLiteral("product"), {"code", "name"}, QString())
        + m_helper.createInsertSigleData(QStringList {"U1", "old"}, bound);
    QCOMPARE(m_helper.runQuery(m_db, insert, bound), 0);
    // Placeholders are filled by position, so the insert's values must be gone before those of the
    // update are collected.
    bound.clear();
    const QString update = QStringLiteral("UPDATE product ")
        + m_helper.createUpdateFileds({"name", "price"}, {"o'neil; --", "9"}, bound)
        + QStringLiteral("WHERE code = ?");
    // The WHERE placeholder comes after the two in the SET clause, so its value goes last: o'neil;
    // --, then 9, then U1.
    bound.append(QStringLiteral("U1"));
    QCOMPARE(m_helper.runQuery(m_db, update, bound), 0);
    QStringList values;
    m_helper.runQuery(m_db,
                      QStringLiteral("SELECT name, price FROM product"),
                      {},
                      QStringList {"name", "price"},
                      values);
    QCOMPARE(values, (QStringList {"o'neil; --", "9"}));
}

// Reads the same three rows into each kind of container. Code A occurs twice and B has a NULL
// price, so the duplicate and null rules show in the results.
void QueryAssitantTest::resultShapes()
{
    m_helper.runQuery(m_db,
                      QStringLiteral("INSERT INTO product (code, name, price) VALUES "
                                     "('A', 'first', '1'), ('B', 'second', NULL), "
                                     "('A', 'third', '3')"));
    const QString all = QStringLiteral("SELECT code, name, price FROM product ORDER BY id");

    // The set is added to and not cleared first: kept survives, and the two A rows count once.
    QSet<QString> codes {"kept"};
    QCOMPARE(m_helper.runQuery(m_db, all, {}, 0, codes), 0);
    QCOMPARE(codes, (QSet<QString> {"kept", "A", "B"}));

    QStringList first;
    // Columns are found by name, in the order asked for and not in that of the select. A name the
    // query does not return gives an empty string.
    QCOMPARE(m_helper.runQuery(m_db, all, {}, QStringList {"name", "code", "nothing"}, first), 0);
    QCOMPARE(first, (QStringList {"first", "A", ""}));

    QMap<QString, QStringList> byCode;
    // The first name is the key and the rest form the value. A later row with the same key
    // replaces the earlier one, so A ends as third, 3 and not first, 1; the NULL price of B
    // becomes an empty string.
    QCOMPARE(m_helper.runQuery(m_db, all, {}, QStringList {"code", "name", "price"}, byCode), 0);
    QCOMPARE(byCode.size(), 2);
    QCOMPARE(byCode.value("A"), (QStringList {"third", "3"}));
    QCOMPARE(byCode.value("B"), (QStringList {"second", ""}));

    QStringList flat;
    // Here the number is how many leading columns to take from each row, unlike the column index
    // of the set form. Three rows of two columns give six strings in one flat list.
    QCOMPARE(m_helper.runQuery(m_db, all, {}, 2, flat), 0);
    QCOMPARE(flat, (QStringList {"A", "first", "B", "second", "A", "third"}));

    QVector<QStringList> byIndex;
    // The same count with a vector keeps the rows apart: three lists of two strings.
    QCOMPARE(m_helper.runQuery(m_db, all, {}, int(2), byIndex), 0);
    QCOMPARE(byIndex.size(), 3);
    QCOMPARE(byIndex.at(1), (QStringList {"B", "second"}));

    QVector<QStringList> byName;
    QCOMPARE(m_helper.runQuery(m_db, all, {}, QStringList {"price", "code"}, byName), 0);
    QCOMPARE(byName.at(1), (QStringList {"", "B"}));

    QJsonArray json;
    QCOMPARE(m_helper.runQuery(m_db, all, {}, QStringList {"code", "price"}, json), 0);
    QCOMPARE(json.size(), 3);
    QCOMPARE(json.at(0).toObject().value("price").toString(), QStringLiteral("1"));

    QCOMPARE(m_helper.isExisted(m_db,
                                QStringLiteral("SELECT count(*) FROM product WHERE code = ?"),
                                {QStringLiteral("A")}),
             2);
    // No row at all counts as 0, just like a count query that finds nothing.
    QCOMPARE(m_helper.isExisted(m_db, QStringLiteral("SELECT id FROM product WHERE code = 'Z'")),
             0);
}

void QueryAssitantTest::rowsFollowTheGivenOrder()
{
    m_helper.runQuery(m_db,
                      QStringLiteral("INSERT INTO product (code, name) VALUES "
                                     "('A', 'a'), ('B', 'b'), ('C', 'c')"));
    const QStringList order {"C", "A", "B"};
    // The vector is sized beforehand because each row is placed in the slot given by its position
    // in order, not appended.
    QVector<QStringList> rows(order.size());
    // The 1 is the index of the matching column within the requested names, here code. The row
    // with code A stands at index 1 of order, so it lands in rows[1] although the query may return
    // it first.
    QCOMPARE(m_helper.runQuery(m_db,
                               QStringLiteral("SELECT code, name FROM product"),
                               {},
                               QStringList {"name", "code"},
                               1,
                               order,
                               rows),
             0);
    QCOMPARE(rows, (QVector<QStringList> {{"c", "C"}, {"a", "A"}, {"b", "B"}}));
}

void QueryAssitantTest::failuresLeaveTheContainerUnchanged()
{
    QStringList messages;
    s_messages = &messages;
    s_previous = qInstallMessageHandler(capture);
    QVector<QStringList> rows {{"kept"}};
    const QString broken = QStringLiteral("SELECT missing_column FROM product WHERE code = ?");
    const int failed = m_helper.runQuery(
        m_db, broken, {QStringLiteral("A")}, QStringList {"missing_column"}, rows);
    const int empty = m_helper.runQuery(m_db, QString());
    const int count = m_helper.isExisted(m_db, broken, {QStringLiteral("A")});
    // The handler is restored before the first check because a failing QCOMPARE returns at once,
    // which would leave s_messages pointing at a list that no longer exists.
    qInstallMessageHandler(s_previous);
    s_messages = nullptr;

    QCOMPARE(failed, -1);
    QCOMPARE(empty, -1);
    // A statement that fails makes isExisted() answer 0, so the caller cannot tell it from an
    // empty result; the log message is the only sign.
    QCOMPARE(count, 0);
    QCOMPARE(rows, QVector<QStringList> {{"kept"}});
    // The broken statement ran twice, once directly and once through isExisted(), and each failure
    // logs its SQL. The empty query has no such text to match.
    QCOMPARE(messages.filter(broken).size(), 2);
    QVERIFY(messages.filter(broken).first().startsWith(QStringLiteral("QueryAssitant::runQuery ")));
    // A select without a row leaves the container as it was.
    QStringList values {"kept"};
    QCOMPARE(
        m_helper.runQuery(
            m_db, QStringLiteral("SELECT code FROM product"), {}, QStringList {"code"}, values),
        0);
    QCOMPARE(values, QStringList {"kept"});
}

void QueryAssitantTest::closedConnectionThatCannotOpenFails()
{
    QSqlDatabase nowhere
        = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("helper-nowhere"));
    // SQLite creates a missing file but not missing folders, so opening this path fails.
    nowhere.setDatabaseName(TestSupport::home() + QStringLiteral("/no/such/folder/x.db"));
    QMap<QString, QStringList> map;
    QCOMPARE(m_helper.runQuery(nowhere, QStringLiteral("SELECT 1"), {}, QStringList {"1"}, map),
             -1);
    // A connection that cannot be opened gives -1 here, unlike the 0 for a statement that fails on
    // an open one.
    QCOMPARE(m_helper.isExisted(nowhere, QStringLiteral("SELECT 1")), -1);
    QVERIFY(map.isEmpty());
    nowhere = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("helper-nowhere"));
}

TORAVI_TEST_CLASS(QueryAssitantTest)
#include "QueryAssitantTest.moc"
