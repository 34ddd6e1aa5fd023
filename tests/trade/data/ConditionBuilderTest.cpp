/*
 * Compares SQL built from a filter record with exact expected text and with the list of values
 * meant for its placeholders. Two data-driven pairs cover the order table's clause and the line
 * table's whole statement. Each row changes a default record and states what text and values must
 * come out. Placeholders are positional, so the order of the values matters as much as their
 * content. The last test feeds awkward strings through the order clause and runs the result on an
 * in-memory SQLite table.
 */
#include "tests/support/TestSupport.h"
#include "trade/data/TransactionAcess.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <functional>

// QTest keeps the data columns as QVariant, so the record must be a declared metatype before
// addColumn and QFETCH name it. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(tranQueryCondition)

// The filter record turned into clause text and bound values.
class ConditionBuilderTest : public QObject
{
    Q_OBJECT
private slots:
    void orderTableClause_data();
    void orderTableClause();
    void lineStatement_data();
    void lineStatement();
    void hostileValuesNeverEnterTheText();
};

namespace {

// Starts from a default record and lets the lambda change it, so a row names only the members that
// matter to it.
tranQueryCondition condition(std::function<void(tranQueryCondition &)> set)
{
    tranQueryCondition c;
    set(c);
    return c;
}

} // namespace

void ConditionBuilderTest::orderTableClause_data()
{
    // True means the caller's statement already has its WHERE, so the first rule must join with
    // AND instead of opening one.
    QTest::addColumn<bool>("whereStarted");
    QTest::addColumn<tranQueryCondition>("condition");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("values");

    // The leading space lets the text be appended directly to a statement. The two window
    // placeholders belong to each expected text, but their values are left out of the rows because
    // the test adds them itself.
    const QString tail = " ORDER BY saleTime DESC LIMIT ? OFFSET ?";
    QTest::newRow("default: only the order and window")
        << false << tranQueryCondition() << tail << QStringList();
    QTest::newRow("caller opened WHERE: AND first")
        << true << condition([](tranQueryCondition &c) { c.returnFlag = "1"; })
        << " AND returnFlag = ?" + tail << QStringList {"1"};
    QTest::newRow("one status") << false << condition([](tranQueryCondition &c) {
        c.orderTotalStatus = "5";
    }) << " WHERE orderTotalStatus = ?" + tail
                                << QStringList {"5"};
    // The comma splits the member into two values. The parentheses keep the OR together when
    // further rules are joined with AND.
    QTest::newRow("two statuses") << false << condition([](tranQueryCondition &c) {
        c.orderTotalStatus = "10,21";
    }) << " WHERE (orderTotalStatus = ? OR orderTotalStatus = ?)" + tail
                                  << QStringList {"10", "21"};
    // Three codes still give two placeholders: "0" and "40" are bound and "5" is dropped, so text
    // and values stay equal in number.
    QTest::newRow("three statuses: the first two")
        << false << condition([](tranQueryCondition &c) { c.orderTotalStatus = "0,40,5"; })
        << " WHERE (orderTotalStatus = ? OR orderTotalStatus = ?)" + tail
        << QStringList {"0", "40"};
    // "20," splits into "20" and an empty string. The empty part is still bound, as the second
    // placeholder needs a value.
    QTest::newRow("trailing comma: an empty second")
        << false << condition([](tranQueryCondition &c) { c.orderTotalStatus = "20,"; })
        << " WHERE (orderTotalStatus = ? OR orderTotalStatus = ?)" + tail << QStringList {"20", ""};
    // This flag picks between fixed texts and is never bound itself, so the value list stays
    // empty. "0" asks for both notes empty; the next row shows "x" asking for at least one of
    // them.
    QTest::newRow("no message nor remark binds nothing")
        << false << condition([](tranQueryCondition &c) { c.remarkFlag = "0"; })
        << " WHERE (memoinformation='' AND orderremark='')" + tail << QStringList();
    QTest::newRow("message or remark")
        << false << condition([](tranQueryCondition &c) { c.remarkFlag = "x"; })
        << " WHERE (memoinformation!='' OR orderremark!='')" + tail << QStringList();
    // The end is compared with < while the start in the next row uses >=, so a sale exactly at the
    // end time falls outside the range.
    QTest::newRow("end only, exclusive")
        << false << condition([](tranQueryCondition &c) { c.saleTimeEnd = "2026-12-01 00:00:00"; })
        << " WHERE saleTime < ?" + tail << QStringList {"2026-12-01 00:00:00"};
    // expressno is set to "W1" but appears in neither text nor values: the order table's clause
    // ignores it. The keyword "k" is wrapped to "%k%" and bound three times, once for each LIKE.
    // The window of 20 rows from 40 adds "20" and then "40" after the nine values listed here.
    QTest::newRow("every member, in rule order")
        << false << condition([](tranQueryCondition &c) {
               c.orderCode = "O1";
               c.expressno = "W1";
               c.orderTotalStatus = "10,21";
               c.returnFlag = "1";
               c.remarkFlag = "0";
               c.saleTimeStart = "s";
               c.saleTimeEnd = "e";
               c.keyword = "k";
               c.rowOffset = 40;
               c.rowCount = 20;
           })
        << " WHERE orderCode = ? AND (orderTotalStatus = ? OR orderTotalStatus = ?) AND "
           "returnFlag = ? AND (memoinformation='' AND orderremark='') AND saleTime >= ? AND "
           "saleTime < ? AND (username LIKE ? OR customername LIKE ? OR productName LIKE ?) "
           "ORDER BY saleTime DESC LIMIT ? OFFSET ?"
        << QStringList {"O1", "10", "21", "1", "s", "e", "%k%", "%k%", "%k%"};
}

void ConditionBuilderTest::orderTableClause()
{
    QFETCH(bool, whereStarted);
    QFETCH(tranQueryCondition, condition);
    QFETCH(QStringList, values);
    // The list starts with an entry of the caller's, to show that the builder appends and keeps
    // earlier values in front. A caller with its own placeholders before the clause depends on
    // that order.
    QStringList bound {"before"};
    const QString text
        = TransactionAcess::getInstance()->createCommonCondition(whereStarted, condition, bound);
    QTEST(text, "text");
    // Taking the entry out leaves just the builder's own values for the next comparison.
    QCOMPARE(bound.takeFirst(), QString("before"));
    // The window's count and offset are bound last.
    QCOMPARE(bound,
             QStringList(values) << QString::number(condition.rowCount)
                                 << QString::number(condition.rowOffset));
}

void ConditionBuilderTest::lineStatement_data()
{
    QTest::addColumn<tranQueryCondition>("condition");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("values");

    // Both lists hold the same three fields. The rows whose list begins with orderCode expect
    // "select distinct", those beginning with expressno a plain select.
    const QStringList distinct {"orderCode", "expressno", "productName"};
    const QStringList every {"expressno", "orderCode", "productName"};
    // The comparison is exact, so the doubled spaces and the closing semicolon are part of what is
    // expected.
    QTest::newRow("nothing: every row sorted")
        << tranQueryCondition() << every
        << "select expressno, orderCode, productName  from detailOrderInfo  ORDER BY "
           "remindshipnum DESC;"
        << QStringList();
    // A single order code still gets its parentheses, unlike a waybill on its own further down.
    QTest::newRow("orderCode first: distinct")
        << condition([](tranQueryCondition &c) { c.orderCode = "O1"; }) << distinct
        << "select  distinct orderCode, expressno, productName  from detailOrderInfo  WHERE "
           "(orderCode = ?) ORDER BY remindshipnum DESC;"
        << QStringList {"O1"};
    // The same text in both code members is matched against either column, so "X" is bound twice.
    // The group's parentheses keep its OR apart from the status group joined by AND.
    QTest::newRow("code box: one group of two equalities")
        << condition([](tranQueryCondition &c) {
               c.orderCode = "X";
               c.expressno = "X";
               c.orderTotalStatus = "10,21";
           })
        << distinct
        << "select  distinct orderCode, expressno, productName  from detailOrderInfo  WHERE "
           "(orderCode = ? OR expressno = ?) AND (orderLineStatus = ? OR orderLineStatus = ?) "
           "ORDER BY remindshipnum DESC;"
        << QStringList {"X", "X", "10", "21"};
    // The waybill has already opened WHERE, so the status joins with AND. One status needs no
    // parentheses.
    QTest::newRow("waybill only, status opens nothing new")
        << condition([](tranQueryCondition &c) {
               c.expressno = "W";
               c.orderTotalStatus = "20";
           })
        << every
        << "select expressno, orderCode, productName  from detailOrderInfo  WHERE expressno = ? "
           "AND orderLineStatus = ? ORDER BY remindshipnum DESC;"
        << QStringList {"W", "20"};
    QTest::newRow("status alone opens WHERE")
        << condition([](tranQueryCondition &c) { c.orderTotalStatus = "5"; }) << every
        << "select expressno, orderCode, productName  from detailOrderInfo  WHERE "
           "orderLineStatus = ? ORDER BY remindshipnum DESC;"
        << QStringList {"5"};
}

void ConditionBuilderTest::lineStatement()
{
    QFETCH(tranQueryCondition, condition);
    QFETCH(QStringList, fields);
    QStringList values;
    // Field names and the sort column go into the text itself, since SQL cannot bind identifiers;
    // only the filter's values go through the list.
    const QString text = TransactionAcess::getInstance()->createBaisicAddingInfoCondition(
        condition, fields, "remindshipnum", values);
    QTEST(text, "text");
    QTEST(values, "values");
}

// Quotes, wildcards and digits in every member leave the statement's shape alone, and the
// statement still runs.
void ConditionBuilderTest::hostileValuesNeverEnterTheText()
{
    // "%1" is a marker that QString::arg would replace, so it would show a builder that fills its
    // text in that way. The others try digits, a lone quote and quotes followed by further SQL.
    const QStringList hostile {"0", "1", "%1", "'", "' OR '1'='1", "x'); DROP TABLE t; --"};
    // A connection name of its own keeps this database apart from the default connection.
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "conditionShape");
    db.setDatabaseName(":memory:");
    QVERIFY(db.open());
    QSqlQuery setup(db);
    // SQLite resolves column names while preparing, so the table needs each column that the clause
    // can mention.
    QVERIFY(setup.exec("CREATE TABLE basicOrderInfo (id INTEGER, orderCode TEXT, "
                       "orderTotalStatus TEXT, returnFlag TEXT, memoinformation TEXT, "
                       "orderremark TEXT, saleTime TEXT, username TEXT, customername TEXT, "
                       "productName TEXT)"));
    QString shape;
    for (const QString &value : hostile) {
        // remarkFlag stays unset on purpose: its fixed texts contain quotes, which would make the
        // check for the value "'" fail without any leak.
        tranQueryCondition c;
        c.orderCode = value;
        c.orderTotalStatus = value;
        c.returnFlag = value;
        c.saleTimeStart = value;
        c.saleTimeEnd = value;
        c.keyword = value;
        QStringList values;
        const QString text
            = TransactionAcess::getInstance()->createCommonCondition(false, c, values);
        // The two single digits are excused from this search. The comparison of shapes below still
        // covers them, because a digit pasted into the text would make it differ from that of the
        // other values.
        QVERIFY2(!text.contains(value) || value == "0" || value == "1", qPrintable(text));
        const QString withoutWindow = text.left(text.indexOf(" ORDER BY"));
        // A comma would split the status into two placeholders and rightly change the shape. None
        // of the listed values has one, so all of them are compared.
        if (!value.contains(',')) {
            // The first value's text becomes the pattern for the rest.
            if (shape.isEmpty())
                shape = withoutWindow;
            QCOMPARE(withoutWindow, shape);
        }
        QSqlQuery query(db);
        QVERIFY(query.prepare("select orderCode from basicOrderInfo" + text));
        // Values are bound by position in list order, with the count and offset last. Those two
        // are strings as well, which SQLite turns into integers for LIMIT and OFFSET.
        for (const QString &bound : values)
            query.addBindValue(bound);
        QVERIFY2(query.exec(), qPrintable(text));
    }
    db.close();
}

// The class with Q_OBJECT lives in a .cpp file, so the generated moc code has to be included here
// after it.
TORAVI_TEST_CLASS(ConditionBuilderTest)
#include "ConditionBuilderTest.moc"
