/*
 * Counts stored orders by status and in total, and compares the results for four stores: the
 * standard one, an empty one, a small altered one and a file that is no database. Each test points
 * the shared reader at its store through OrderFixture, and cleanup points it back. The reader's
 * static mutex is tried after queries, including failing ones, since a lock left held would block
 * later work.
 */
#include "OrderFixture.h"

#include "tests/support/TestSupport.h"
#include "trade/data/TransactionAcess.h"

#include <QFile>
#include <QtTest>

// The counts behind the status tree and the stored-order count.
class CountCategoryTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void countsPerStatus();
    void emptyStore();
    void unknownStatusCountsUnderItsOwnKey();
    void failingStatementLeavesTheLockFree();
    void cleanup();

private:
    QString m_path;
};

namespace {

TransactionAcess *reader()
{
    return TransactionAcess::getInstance();
}

// The query adds its answer to the caller's map. The extra entry shows whether the map was cleared
// on the way; if so, "lost" is returned and no expected number matches.
QString ordersNum()
{
    QMap<QString, QString> info {{"other", "kept"}};
    reader()->queryOrderInfo(info);
    return info.value("other") == "kept" ? info.value("ordersNum") : QString("lost");
}

// tryLock fails if a query returned while holding the mutex. The lock taken here must be released
// at once, or this check would itself leave it held.
void assertLockFree()
{
    QVERIFY(TransactionAcess::r_w_mutex.tryLock());
    TransactionAcess::r_w_mutex.unlock();
}

} // namespace

void CountCategoryTest::initTestCase()
{
    m_path = OrderFixture::useStandard();
}

void CountCategoryTest::cleanup()
{
    // Runs after each test, failed ones too, so a switched store never reaches the next test.
    OrderFixture::use(m_path);
}

void CountCategoryTest::countsPerStatus()
{
    QMap<QString, QStringList> counts;
    QCOMPARE(reader()->queryOrderCateInfo(counts), 0);
    // The first number is the status's total, the second how many of those orders carry a message
    // or remark. The totals 1+2+14+3+6+3+1 give the 30 stored orders; "1000" stands outside that
    // sum because it counts refunds across statuses.
    const QMap<QString, QStringList> expected {
        {"0", {"1"}},
        {"5", {"2"}},
        {"10", {"14", "1"}},
        {"20", {"3"}},
        {"21", {"6", "2"}},
        {"30", {"3"}},
        {"40", {"1"}},
        {"1000", {"2"}},
    };
    QCOMPARE(counts, expected);
    QCOMPARE(ordersNum(), QString("30"));
    assertLockFree();
}

void CountCategoryTest::emptyStore()
{
    const QString path = TestSupport::home() + "/orders/empty.db";
    QVERIFY(OrderFixture::write(path, {}));
    OrderFixture::use(path);
    QMap<QString, QStringList> counts;
    QCOMPARE(reader()->queryOrderCateInfo(counts), 0);
    // A status without orders gets no key, but the refund count is present even at zero.
    QCOMPARE(counts, (QMap<QString, QStringList> {{"1000", {"0"}}}));
    QCOMPARE(ordersNum(), QString("0"));
}

void CountCategoryTest::unknownStatusCountsUnderItsOwnKey()
{
    QVector<OrderFixture::Order> orders = OrderFixture::standardOrders().mid(0, 3);
    orders[0].status = "99";
    // A message outside the unshipped statuses, and a refund flag other than "1", count nowhere.
    orders[0].memoinformation = "留言";
    orders[0].returnFlag = "2";
    // Without notes the second number is still listed, as "0". The next order has just a remark,
    // which is enough to count as "1".
    orders[1].status = "21"; // O02, no message or remark
    orders[2].status = "10";
    orders[2].orderremark = "只有卖家备注";
    const QString path = TestSupport::home() + "/orders/unknown.db";
    QVERIFY(OrderFixture::write(path, orders));
    OrderFixture::use(path);
    QMap<QString, QStringList> counts;
    QCOMPARE(reader()->queryOrderCateInfo(counts), 0);
    QCOMPARE(counts,
             (QMap<QString, QStringList> {
                 {"99", {"1"}}, {"21", {"1", "0"}}, {"10", {"1", "1"}}, {"1000", {"0"}}}));
}

void CountCategoryTest::failingStatementLeavesTheLockFree()
{
    const QString broken = TestSupport::home() + "/orders/broken-count.db";
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // These bytes are not an SQLite header, so statements on the file fail.
    file.write(QByteArray(4096, 'x'));
    file.close();
    OrderFixture::use(broken);
    QMap<QString, QStringList> counts;
    QCOMPARE(reader()->queryOrderCateInfo(counts), -1);
    // A failure leaves no partial counts behind, and the order count below falls back to "0"
    // instead of staying unset.
    QVERIFY(counts.isEmpty());
    assertLockFree();
    QCOMPARE(ordersNum(), QString("0"));
    assertLockFree();
}

TORAVI_TEST_CLASS(CountCategoryTest)
#include "CountCategoryTest.moc"
