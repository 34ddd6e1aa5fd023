/*
 * Checks how LpDeliverRun::batchNumbers spreads a start text and a step over a list of orders.
 * Each data row gives the start, the step and the expected list, and the same four orders with
 * five lines in all run through every row. The expected lists hold one number per order line, and
 * the number moves on by the step only where an order begins that is not merged into the one
 * before it.
 */
#include "trade/lp/LpDeliverRun.h"
#include "tests/support/TestSupport.h"

#include <QtTest>

namespace {

DeliverGoodsOrder_t order(const QString &code, int lines, bool member = false)
{
    DeliverGoodsOrder_t result;
    result.orderCode = code;
    result.isMergedMember = member;
    for (int i = 0; i < lines; ++i) {
        DeliverGoodsLine_t line;
        line.orderCode = code;
        result.lines.append(line);
    }
    return result;
}

} // namespace

class LpDeliverRunTest : public QObject
{
    Q_OBJECT

private slots:
    void batchNumbersCountPerGroup_data();
    void batchNumbersCountPerGroup();
};

void LpDeliverRunTest::batchNumbersCountPerGroup_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("step");
    QTest::addColumn<QStringList>("expected");

    // Orders: A (two lines), B merged into A, C, D.
    QTest::newRow("step two") << "SF099" << 2
                              << QStringList {"SF099", "SF099", "SF099", "SF101", "SF103"};
    // The width of the digits is a minimum: 98 + 1 stays at two digits, 99 + 1 grows to A100
    // instead of wrapping to A00.
    QTest::newRow("width only pads")
        << "A98" << 1 << QStringList {"A98", "A98", "A98", "A99", "A100"};
    // Only the 7 counts; the 12 in front of the X is plain text.
    QTest::newRow("last digit run counts")
        << "12X7" << 1 << QStringList {"12X7", "12X7", "12X7", "12X8", "12X9"};
    QTest::newRow("no digits") << "ABC" << 3 << QStringList {"ABC", "ABC", "ABC", "ABC", "ABC"};
    // These values lie above 2^53, where a double can no longer tell neighbouring integers apart,
    // and the last step carries into an eighteenth digit.
    QTest::newRow("seventeen digits") << "99999999999999998" << 1
                                      << QStringList {"99999999999999998",
                                                      "99999999999999998",
                                                      "99999999999999998",
                                                      "99999999999999999",
                                                      "100000000000000000"};
    QTest::newRow("eighteen digits keep counting") << "T123456789012345678" << 5
                                                   << QStringList {"T123456789012345678",
                                                                   "T123456789012345678",
                                                                   "T123456789012345678",
                                                                   "T123456789012345683",
                                                                   "T123456789012345688"};
    // Thirty digits exceed what a 64-bit integer can hold, and the leading zeros must survive the
    // carry from 99 to 100.
    QTest::newRow("thirty digits carry") << "000000000000000000000000000099" << 1
                                         << QStringList {"000000000000000000000000000099",
                                                         "000000000000000000000000000099",
                                                         "000000000000000000000000000099",
                                                         "000000000000000000000000000100",
                                                         "000000000000000000000000000101"};
}

void LpDeliverRunTest::batchNumbersCountPerGroup()
{
    QFETCH(QString, start);
    QFETCH(int, step);
    QFETCH(QStringList, expected);
    const DeliverGoodsOrderList orders {
        order("A", 2), order("B", 1, true), order("C", 1), order("D", 1)};
    QCOMPARE(LpDeliverRun::batchNumbers(orders, start, step), expected);
}

TORAVI_TEST_CLASS(LpDeliverRunTest)
#include "LpDeliverRunTest.moc"
