/*
 * Checks that MergeGroupIndex puts orders into the same groups as comparing them pair by pair with
 * isSameMergeGroup. Both helpers return one entry per order: the position of the leader it joins,
 * or -1 when it leads a group itself. Chosen rule fields are tried on two orders, the default
 * rules on a long mixed list. The last test covers the key behind the index, which stays as first
 * taken and travels with copies of the order.
 */
#include "tests/support/TestSupport.h"
#include "trade/data/commonOrderInfo.h"
#include "trade/kit/isSameMergeGroup.h"
#include "trade/lp/MergeGroupIndex.h"

#include <QtTest>

namespace {

commonOrderInfo
header(const QString &code, const QString &name, const QString &mobile, const QString &address)
{
    commonOrderInfo info;
    info.orderCode = code;
    // The day comes from the length of the code: A1 gives 02 and B22 gives 03. Code, time and
    // payment thus differ between orders that are still expected to merge.
    info.saleTime = QStringLiteral("2026-12-0%1 10:00:00").arg(code.size());
    info.totalPayment = code + QStringLiteral(".00");
    info.customername = name;
    info.mobphonenum = mobile;
    info.customerAddress = address;
    info.phonenum = mobile + QStringLiteral("-9");
    return info;
}

// Leaders by comparing with every leader in turn: the order's leader position, -1 for a leader.
QVector<int> groupsByPredicate(QVector<commonOrderInfo> orders)
{
    QVector<int> leaders;
    QVector<int> result;
    for (int i = 0; i < orders.size(); ++i) {
        int joined = -1;
        for (int leader : qAsConst(leaders)) {
            if (isSameMergeGroup(orders[leader], orders[i])) {
                joined = leader;
                break;
            }
        }
        // Only an order that joined nobody becomes a leader, so a later order is never compared
        // with a mere member.
        if (joined < 0)
            leaders.append(i);
        result.append(joined);
    }
    return result;
}

// Orders and index are taken by value, so keys or groups filled in during this run do not reach
// the caller's objects.
QVector<int> groupsByIndex(QVector<commonOrderInfo> orders, MergeGroupIndex index)
{
    QVector<int> result;
    // The orders must go in by position, since each can only join a leader that came before it.
    for (int i = 0; i < orders.size(); ++i)
        result.append(index.join(orders[i], i));
    return result;
}

} // namespace

class MergeKeyTest : public QObject
{
    Q_OBJECT

private slots:
    void ordersMergeByTheRuleFields_data();
    void ordersMergeByTheRuleFields();
    void indexFindsTheGroupsOfThePairwiseTest();
    void keyIsTakenOnceFromTheFirstFill();
};

void MergeKeyTest::ordersMergeByTheRuleFields_data()
{
    QTest::addColumn<QStringList>("rules");
    QTest::addColumn<QStringList>("second"); // name, mobile, address of the second order
    QTest::addColumn<bool>("merged");

    const QStringList receiver {"customerAddress", "customername", "mobphonenum"};
    QTest::newRow("same receiver, other code and payment")
        << receiver << QStringList {"张三", "13800000001", "南京路 1 号"} << true;
    QTest::newRow("other mobile") << receiver << QStringList {"张三", "13800000002", "南京路 1 号"}
                                  << false;
    QTest::newRow("only the address compared")
        << QStringList {"customerAddress"} << QStringList {"张三", "x", "南京路 1 号"} << true;
    // The phone numbers differ, 13800000001-9 against 139-9, yet the orders merge: phonenum is
    // left out and the name alone decides.
    QTest::newRow("phonenum is not compared")
        << QStringList {"customername", "phonenum"} << QStringList {"张三", "139", "别处"} << true;
    // With no usable field left nothing merges. Comparing empty keys as equal would put all orders
    // into one group.
    QTest::newRow("only unknown fields")
        << QStringList {"phonenum", "detailaddress"}
        << QStringList {"张三", "13800000001", "南京路 1 号"} << false;
    QTest::newRow("no rules") << QStringList {}
                              << QStringList {"张三", "13800000001", "南京路 1 号"} << false;
}

void MergeKeyTest::ordersMergeByTheRuleFields()
{
    QFETCH(QStringList, rules);
    QFETCH(QStringList, second);
    QFETCH(bool, merged);

    QVector<commonOrderInfo> orders {header("A1", "张三", "13800000001", "南京路 1 号"),
                                     header("B22", second[0], second[1], second[2])};
    MergeGroupIndex index(rules);
    // The parentheses keep the comma inside the braces from splitting the macro argument.
    QCOMPARE(groupsByIndex(orders, index), (QVector<int> {-1, merged ? 0 : -1}));
}

void MergeKeyTest::indexFindsTheGroupsOfThePairwiseTest()
{
    // The account's rules as the predicate reads them: receiver name, mobile and address.
    QVector<commonOrderInfo> orders;
    // The remainders overlap on purpose. Named orders form 4 x 3 = 12 groups, as i % 4 already
    // fixes the address, and unnamed ones 3 x 2 = 6: 18 leaders among 120 orders.
    for (int i = 0; i < 120; ++i) {
        // Empty names are equal like any other text.
        const QString name = i % 5 == 0 ? QString() : QStringLiteral("收件人%1").arg(i % 4);
        orders.append(header(QStringLiteral("O%1").arg(i),
                             name,
                             QStringLiteral("13%1").arg(i % 3),
                             QStringLiteral("地址%1").arg(i % 2)));
    }
    const QVector<int> expected = groupsByPredicate(orders);
    // At least two groups and at least one joined order are required, so that the two ways cannot
    // agree on a trivial result.
    QVERIFY(expected.count(-1) > 1);
    QVERIFY(expected.count(-1) < orders.size());
    QCOMPARE(groupsByIndex(orders, MergeGroupIndex()), expected);
}

void MergeKeyTest::keyIsTakenOnceFromTheFirstFill()
{
    commonOrderInfo info = header("A1", "张三", "1", "路");
    const QStringList fields = commonOrderInfo::mergeFields({"customername", "phonenum"});
    QCOMPARE(fields, QStringList {"customername"});
    QCOMPARE(info.mergeKey(fields), QStringList {"张三"});
    // The key was taken one line earlier, so the new name no longer enters it. Rule fields have to
    // be filled before the first mergeKey call.
    info.customername = QStringLiteral("李四");
    const commonOrderInfo copy = info;
    QCOMPARE(commonOrderInfo(copy).mergeKey(fields), QStringList {"张三"});
}

TORAVI_TEST_CLASS(MergeKeyTest)
#include "MergeKeyTest.moc"
