/*
 * Checks the LP order model against a real database file, a fake server and the program's own
 * notices. A typical test sets the rules and the merge switch, writes generated orders, loads a
 * model and then compares its rows, groups and signals with values worked out from the generator's
 * fixed receiver pattern. Rules and switch are shared by the whole program, so init and cleanup
 * put them back around every run. The switch has to be set before the load, because the load
 * settles whether the view is merged.
 */
#include "ApiServerFixture.h"
#include "LpListFixture.h"
#include "app/ControlManagerClass.h"
#include "tests/support/TestSupport.h"
#include "trade/data/TransactioApi.h"
#include "trade/manager/LpTradeManagerTableModel.h"

#include <QSignalSpy>
#include <QTest>

using namespace LpListFixture;

namespace {

// The data tables carry these values as int, which QFETCH reads without a registered type; the
// test casts them back.
enum Rules { ReceiverRules, ForeignRules };

QStringList rowCodes(const LpTradeManagerTableModel &model)
{
    QStringList codes;
    for (int row = 0; row < model.rowCount(); ++row)
        codes.append(model.item(row).orderCode);
    return codes;
}

// Both ends are included; codeRange(1, 3) gives L01, L02, L03.
QStringList codeRange(int from, int to)
{
    QStringList codes;
    for (int k = from; k <= to; ++k)
        codes.append(code(k));
    return codes;
}

// Returns void because a failing QVERIFY leaves its function with a plain return. phonenum stands
// for a rule that the program does not keep, so setRules then expects an empty set of keys.
void useRules(Rules rules)
{
    if (rules == ReceiverRules)
        QVERIFY(setRules(receiverRules()));
    else
        QVERIFY(setRules(QJsonObject {{QStringLiteral("phonenum"), QStringLiteral("电话")}}));
}

// A model showing the given filter over receiverOrders(n) of one status.
void load(LpTradeManagerTableModel &model, const QString &filter, int n = 25)
{
    QVector<OrderFixture::Order> orders = receiverOrders(n);
    // Every order gets the first status of the filter so that the filter lets all of them through:
    // "10,21" gives 10, "20" gives 20, and an empty filter falls back to 10.
    const QString status = filter.isEmpty() ? QStringLiteral("10") : filter.section(',', 0, 0);
    for (OrderFixture::Order &o : orders)
        o.status = status;
    QVERIFY(useOrders(orders));
    model.condition.orderTotalStatus = filter;
    model.freshData();
}

} // namespace

// The LP order model over a real trans.db: the merged view and its groups, check marks and
// the selection handed to the dialogs, and the refresh of single rows.
class LpOrderModelTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { prepare(); }
    // Qt Test runs init and cleanup around each data row too, so a test that never touches the
    // switch starts with it off and with the receiver rules in force.
    void init() { QVERIFY(setRules(receiverRules())); }
    void cleanup() { setMergeSwitch(false); }

    void mergedViewOnlyWhereItApplies_data();
    void mergedViewOnlyWhereItApplies();
    void groupShowsOneNumberAndOneBox();
    void selectionForTheDialogs_data();
    void selectionForTheDialogs();
    void everyCheckedCodeReachesBeyondTheLoadedRows();
    void cellTexts_data();
    void cellTexts();
    void mergedRowsShowTheOrdersLinesAsTheNormalView();
    void refreshReplacesOnlyTheUpdatedRows_data();
    void refreshReplacesOnlyTheUpdatedRows();
    void refreshAsksTheServerAndLeavesTheSwitchAsFound_data();
    void refreshAsksTheServerAndLeavesTheSwitchAsFound();
    void switchAndRuleNoticesReload_data();
    void switchAndRuleNoticesReload();
};

// The first two rows merge. Each of the others changes one thing against the first row, either the
// filter, the switch or the rules, and that alone has to prevent the merged view.
void LpOrderModelTest::mergedViewOnlyWhereItApplies_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("switchOn");
    QTest::addColumn<int>("rules");
    QTest::addColumn<bool>("merged");
    QTest::newRow("paid, switch on") << "10,21" << true << int(ReceiverRules) << true;
    QTest::newRow("shipped, switch on") << "20" << true << int(ReceiverRules) << true;
    QTest::newRow("all orders, switch on") << "" << true << int(ReceiverRules) << false;
    QTest::newRow("one paid status, switch on") << "10" << true << int(ReceiverRules) << false;
    QTest::newRow("paid, switch off") << "10,21" << false << int(ReceiverRules) << false;
    // No rule the program knows: the store would group nothing, and a merged view would
    // stop at its first 20 orders.
    QTest::newRow("paid, switch on, no known rule")
        << "10,21" << true << int(ForeignRules) << false;
}

void LpOrderModelTest::mergedViewOnlyWhereItApplies()
{
    QFETCH(QString, filter);
    QFETCH(bool, switchOn);
    QFETCH(int, rules);
    QFETCH(bool, merged);
    useRules(Rules(rules));
    setMergeSwitch(switchOn);
    LpTradeManagerTableModel model;
    load(model, filter);
    QCOMPARE(model.isMergeOrder(), merged);
    if (!merged) {
        // The normal view loads 20 orders at a time and puts each into a group of its own.
        // appendData then fetches the remaining 5 of the 25.
        QCOMPARE(model.rowCount(), 20);
        QCOMPARE(model.groups.size(), 20);
        QVERIFY(model.condition.mergeFields.isEmpty());
        model.appendData(false);
        QCOMPARE(rowCodes(model), codeRange(1, 25));
        return;
    }
    // Everything at once, the receivers' orders together, newest group first.
    QCOMPARE(model.condition.mergeFields,
             (QStringList {"customerAddress", "customername", "mobphonenum"}));
    QCOMPARE(rowCodes(model), codeRange(1, 25));
    // 25 orders make 22 groups: L01 to L03 share one, which saves two, and L05 with L06 share
    // another, which saves one. L04 sits between them as group 1, so the pair is group 2.
    QCOMPARE(model.groups.size(), 22);
    QCOMPARE(model.groups.at(0).size(), 3);
    QCOMPARE(model.groups.at(2).size(), 2);
    // indexList maps a row to its group and its place in the group. Row 5 is L06, the second order
    // of group 2, hence {2, 1}.
    QCOMPARE(model.indexList.mid(0, 6),
             (QVector<QPair<int, int>> {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 0}, {2, 1}}));
}

void LpOrderModelTest::groupShowsOneNumberAndOneBox()
{
    setMergeSwitch(true);
    LpTradeManagerTableModel model;
    load(model, QStringLiteral("10,21"));
    const auto cell = [&](int row, int column, int role) {
        return model.data(model.index(row, column), role);
    };
    // Column 1 counts groups, not rows, and shows the number on a group's first row only. Row 3 is
    // L04 and gets 2; row 4 is L05 and gets 3.
    QCOMPARE(cell(0, 1, Qt::DisplayRole), QVariant(1));
    QVERIFY(!cell(1, 1, Qt::DisplayRole).isValid());
    QVERIFY(!cell(2, 1, Qt::DisplayRole).isValid());
    QCOMPARE(cell(3, 1, Qt::DisplayRole), QVariant(2));
    QCOMPARE(cell(4, 1, Qt::DisplayRole), QVariant(3));
    QCOMPARE(cell(0, 0, Qt::CheckStateRole), QVariant(Qt::Unchecked));
    QVERIFY(!cell(1, 0, Qt::CheckStateRole).isValid());

    QSignalSpy cancelled(&model, &LpTradeManagerTableModel::checkCancel);
    // A middle row has no box of its own.
    QVERIFY(model.setData(model.index(1, 0), Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(cell(0, 0, Qt::CheckStateRole), QVariant(Qt::Unchecked));
    QVERIFY(model.setData(model.index(0, 0), Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(cell(0, 0, Qt::CheckStateRole), QVariant(Qt::Checked));
    // Starts as true so that the false expected below must come from the model. The single box
    // stands for its whole group, so checking row 0 yields L01 to L03.
    bool all = true;
    QStringList codes;
    model.getCheckedItems(all, codes);
    QVERIFY(!all);
    QCOMPARE(codes, codeRange(1, 3));
    QCOMPARE(cancelled.count(), 0);
    // checkCancel is tied to unchecking: the count was still 0 after the check above and becomes 1
    // here.
    QVERIFY(model.setData(model.index(0, 0), Qt::Unchecked, Qt::CheckStateRole));
    QCOMPARE(cancelled.count(), 1);

    // The check column refuses toggles while orders download.
    QVERIFY(model.flags(model.index(0, 0)) & Qt::ItemIsEnabled);
    // Being busy takes away only ItemIsEnabled; the cell stays checkable.
    model.setBusy(true);
    QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEnabled));
    QVERIFY(model.flags(model.index(0, 0)) & Qt::ItemIsUserCheckable);
    model.setBusy(false);
}

// Both rows do the same thing, check all and then uncheck row 0, but expect opposite kinds of
// answer. The paged view reports "all" with L01 as the exception. The merged view reports the
// checked codes themselves, L04 to L25, because row 0 takes its whole group L01 to L03 with it.
void LpOrderModelTest::selectionForTheDialogs_data()
{
    QTest::addColumn<bool>("merged");
    QTest::addColumn<bool>("all");
    QTest::addColumn<QStringList>("codes");
    // Outside the merged view the rows are only a window: the exceptions go to the dialogs.
    QTest::newRow("paged") << false << true << QStringList {code(1)};
    QTest::newRow("merged") << true << false << codeRange(4, 25);
}

void LpOrderModelTest::selectionForTheDialogs()
{
    QFETCH(bool, merged);
    QFETCH(bool, all);
    QFETCH(QStringList, codes);
    setMergeSwitch(merged);
    LpTradeManagerTableModel model;
    load(model, QStringLiteral("10,21"));
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.setAllChecked(true);
    QCOMPARE(reset.count(), 1);
    QVERIFY(model.allChecked);
    model.setChecked({0}, false);
    // Starts as the opposite of the expected value, so a flag the model left unset would fail the
    // compare.
    bool gotAll = !all;
    QStringList got;
    model.getCheckedItems(gotAll, got);
    QCOMPARE(gotAll, all);
    QCOMPARE(got, codes);
    // Unchecking one row does not end the check-all state; it only adds an exception to it.
    QVERIFY(model.allChecked);
}

void LpOrderModelTest::everyCheckedCodeReachesBeyondTheLoadedRows()
{
    LpTradeManagerTableModel model;
    // 45 orders against two loads of 20 leave L41 to L45 in the database only. They must still be
    // in the final list.
    load(model, QStringLiteral("10,21"), 45);
    model.appendData(false);
    QCOMPARE(model.rowCount(), 40);
    QStringList codes;
    model.setChecked({2}, true);
    model.getCheckedOrderList(codes);
    QCOMPARE(codes, QStringList {code(3)});
    model.setAllChecked(true);
    model.setChecked({1}, false);
    // The list passed in still holds L03 from the first call. An exact match with the 44 expected
    // codes shows that the model replaces the content and does not append to it.
    model.getCheckedOrderList(codes);
    QStringList expected = codeRange(1, 45);
    expected.removeOne(code(2));
    QCOMPARE(codes, expected);
}

// Each row edits order L01 by SQL and names the column whose text must follow: 7 for the status,
// 11 for the address, 12 for the delivery method and 14 for the waybill. A status or method that
// is not a number gets a fixed text, whereas the unknown number 7 and an empty method show
// nothing.
void LpOrderModelTest::cellTexts_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    const QString order = QStringLiteral("UPDATE basicOrderInfo SET %1 WHERE orderCode = 'L01'");
    const QString line = QStringLiteral("UPDATE detailOrderInfo SET %1 WHERE orderCode = 'L01'");
    QTest::newRow("status no number") << order.arg("orderTotalStatus = 'x'") << 7 << "交易关闭";
    QTest::newRow("status 21") << order.arg("orderTotalStatus = '21'") << 7 << "部分发货";
    QTest::newRow("status 30") << order.arg("orderTotalStatus = '30'") << 7 << "交易成功";
    QTest::newRow("status unknown") << order.arg("orderTotalStatus = '7'") << 7 << "";
    QTest::newRow("no express data")
        << line.arg("sendType = '2', expressno = 'SF1'") << 12 << "无需物流";
    // The waybill number is in the database, but sendType 2 hides it; the next row shows the same
    // number with sendType 4.
    QTest::newRow("no express data, no waybill")
        << line.arg("sendType = '2', expressno = 'SF1'") << 14 << "";
    QTest::newRow("waybill shown") << line.arg("sendType = '4', expressno = 'SF1'") << 14 << "SF1";
    QTest::newRow("electronic waybill") << line.arg("sendType = '4'") << 12 << "电子面单发货";
    QTest::newRow("method no number") << line.arg("sendType = 'a'") << 12 << "在线下单";
    QTest::newRow("method empty") << line.arg("sendType = ''") << 12 << "";
    // A missing city drops out together with its separator, so no double slash remains.
    QTest::newRow("address without city") << order.arg("mdmcityname = ''") << 11 << "江苏省/玄武区";
    // Assigns the column to itself and so changes nothing: this row shows the address as the
    // fixture wrote it.
    QTest::newRow("address whole")
        << order.arg("mdmregionname = mdmregionname") << 11 << "江苏省/南京市/玄武区";
}

void LpOrderModelTest::cellTexts()
{
    QFETCH(QString, sql);
    QFETCH(int, column);
    QFETCH(QString, text);
    QVERIFY(useOrders(receiverOrders(3)));
    // The edit has to fall between writing the file and the model's first read, which is why this
    // test does not go through load.
    QVERIFY(exec(sql));
    LpTradeManagerTableModel model;
    // Without a filter the order stays in the list whatever status the edit gave it, such as x or
    // 7.
    model.condition.orderTotalStatus.clear();
    model.freshData();
    QCOMPARE(model.item(0).orderCode, code(1));
    QCOMPARE(model.data(model.index(0, column)).toString(), text);
}

void LpOrderModelTest::mergedRowsShowTheOrdersLinesAsTheNormalView()
{
    // L01: its second line was urged twice; L02: its other line overdue; L03: two equal lines.
    // All three go to one receiver.
    QVector<OrderFixture::Order> orders = receiverOrders(6);
    OrderFixture::Line urged = OrderFixture::line(QStringLiteral("L01-2"), QStringLiteral("茶杯"));
    urged.remindshipnum = QStringLiteral("2");
    orders[0].lines.append(urged);
    OrderFixture::Line late = OrderFixture::line(QStringLiteral("L02-2"), QStringLiteral("茶壶"));
    late.overduemark = QStringLiteral("1");
    orders[1].lines.first().remindshipnum = QStringLiteral("1");
    orders[1].lines.append(late);
    // A copy that differs in its item number only, so the order has two lines but one product.
    OrderFixture::Line same = orders[2].lines.first();
    same.omsitemno = QStringLiteral("L03-2");
    orders[2].lines.append(same);
    QVERIFY(useOrders(orders));
    // Keyed by order code, so the two views can be compared whatever order their rows come in.
    // Each value holds the text of column 3 followed by the list from column 6.
    const auto texts = [](const LpTradeManagerTableModel &model) {
        QMap<QString, QStringList> byCode;
        for (int row = 0; row < model.rowCount(); ++row) {
            byCode.insert(model.item(row).orderCode,
                          QStringList {model.data(model.index(row, 3)).toString()}
                              + model.data(model.index(row, 6)).toStringList());
        }
        return byCode;
    };
    // As text, so that a failed compare shows both sides.
    const auto shown = [](const QMap<QString, QStringList> &byCode) {
        QStringList lines;
        for (auto it = byCode.cbegin(); it != byCode.cend(); ++it)
            lines << it.key() + QStringLiteral(": ") + it.value().join(QLatin1Char('|'));
        return lines.join(QStringLiteral("; "));
    };
    // After the product text come the overdue mark, the number of reminders and the status. L01 is
    // named after its urged second line, and L02 after its urged first line although the other one
    // is overdue. L03 has no prefix for several products because its lines are equal.
    const QMap<QString, QStringList> expected {
        {code(1), {QStringLiteral("【多件商品】茶杯"), "0", "2", "10"}},
        {code(2), {QStringLiteral("【多件商品】商品2"), "1", "1", "10"}},
        {code(3), {QStringLiteral("商品3"), "0", "0", "10"}},
    };

    LpTradeManagerTableModel normal;
    normal.condition.orderTotalStatus = QStringLiteral("10,21");
    normal.freshData();
    QVERIFY(!normal.isMergeOrder());
    const QMap<QString, QStringList> normalTexts = texts(normal);
    // A code missing from the view yields an empty list here and fails the compare.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(normalTexts.value(it.key()), it.value());

    setMergeSwitch(true);
    LpTradeManagerTableModel merged;
    merged.condition.orderTotalStatus = QStringLiteral("10,21");
    merged.freshData();
    QVERIFY(merged.isMergeOrder());
    QCOMPARE(merged.groups.first().size(), 3);
    // Covers all six orders, including the three that the table of expected values leaves out.
    QCOMPARE(shown(texts(merged)), shown(normalTexts));

    // A refresh, as after a delivery, keeps the rows in their group and their form.
    merged.updatedOrderList = QStringList {code(1), code(2), code(3)};
    merged.freshUpdataData();
    // The three updated orders are still one group: row 0 opens it and row 1 does not open
    // another.
    QCOMPARE(merged.groups.first().size(), 3);
    QVERIFY(merged.isFirstRow(0));
    QVERIFY(!merged.isFirstRow(1));
    QCOMPARE(shown(texts(merged)), shown(normalTexts));
}

void LpOrderModelTest::refreshReplacesOnlyTheUpdatedRows_data()
{
    QTest::addColumn<bool>("merged");
    QTest::addColumn<QList<int>>("rows");
    QTest::newRow("paged") << false << QList<int> {0, 2};
    QTest::newRow("merged") << true << QList<int> {0, 2};
}

void LpOrderModelTest::refreshReplacesOnlyTheUpdatedRows()
{
    QFETCH(bool, merged);
    QFETCH(QList<int>, rows);
    setMergeSwitch(merged);
    LpTradeManagerTableModel model;
    load(model, QStringLiteral("10,21"));
    // This mark must outlive the replacement of the row's data, which the last compare checks.
    model.setChecked({0}, true);
    QVERIFY(exec(QStringLiteral("UPDATE basicOrderInfo SET totalPayment = '99.00' "
                                "WHERE orderCode IN ('L01', 'L03')")));
    // L99 is not in the list; L02 is, but no row of the store changed for it.
    model.updatedOrderList = QStringList {code(3), QStringLiteral("L99"), code(1)};
    // The spies start after the load, so its signals are not counted. A refresh must not reset the
    // model, since a reset makes attached views drop their selection and current item.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy finished(&model, &LpTradeManagerTableModel::rowListUpdateFinished);
    model.freshUpdataData();
    QCOMPARE(reset.count(), 0);
    QCOMPARE(finished.count(), 1);
    // The rows come back in ascending order, 0 and 2, although the codes were given as L03, L99,
    // L01, and the unknown L99 adds none.
    QCOMPARE(finished.first().first().value<QList<int>>(), rows);
    // One dataChanged for each replaced row, spanning columns 0 to 15. Row 1 lies between the two
    // and must not be covered by a joined range.
    QCOMPARE(changed.count(), rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        QCOMPARE(changed.at(i).at(0).toModelIndex(), model.index(rows.at(i), 0));
        QCOMPARE(changed.at(i).at(1).toModelIndex(), model.index(rows.at(i), 15));
        QCOMPARE(model.item(rows.at(i)).totalPayment, QStringLiteral("99.00"));
    }
    QCOMPARE(model.item(1).totalPayment, QStringLiteral("20.00"));
    QCOMPARE(model.data(model.index(0, 0), Qt::CheckStateRole), QVariant(Qt::Checked));
}

void LpOrderModelTest::refreshAsksTheServerAndLeavesTheSwitchAsFound_data()
{
    QTest::addColumn<bool>("switchBefore");
    QTest::newRow("switch off") << false;
    QTest::newRow("switch on") << true;
}

void LpOrderModelTest::refreshAsksTheServerAndLeavesTheSwitchAsFound()
{
    QFETCH(bool, switchBefore);
    ApiServerFixture &f = ApiServerFixture::get();
    LpTradeManagerTableModel model;
    load(model, QStringLiteral("10,21"));
    f.market.clearRequests();
    // Sets the switch to the value passed, whatever the name suggests: false leaves
    // downloadSwitch() false.
    f.api()->closeDownloadSwitch(switchBefore);

    model.onDiliverData(QStringList());
    // Sent as it stands, the first code would add a parameter of its own to the query, and the
    // second is empty. With no usable code left there is no request, and the switch stays
    // untouched.
    QStringList unsafe {QStringLiteral("L01&pageNo=2"), QString()};
    model.onDiliverData(unsafe);
    // Nothing is expected to happen, so there is no condition to wait for; the pause gives an
    // unwanted request time to show up.
    QTest::qWait(100);
    QCOMPARE(f.market.requestCount(OrderRoutes::listPath), 0);
    QCOMPARE(f.api()->downloadSwitch(), switchBefore);

    QSignalSpy finished(f.api(), &TransactioApi::dataFinished);
    model.onDiliverData({code(1), code(2)});
    QVERIFY(f.market.waitForRequests(OrderRoutes::listPath));
    QCOMPARE(
        f.market.requestsTo(OrderRoutes::listPath).first().queryValue(QStringLiteral("orderno")),
        QStringLiteral("L01,L02"));
    // The model keeps the requested codes, and freshUpdataData later uses them to pick the rows to
    // read again.
    QCOMPARE(model.updatedOrderList, (QStringList {code(1), code(2)}));
    // The switch is off during the download even if it was on before; freshUpdataData puts the
    // earlier value back.
    QVERIFY(!f.api()->downloadSwitch());
    QVERIFY(TestSupport::waitUntil(
        [&] {
            // The spy may hold several calls, so all of them are searched for one with a nonzero
            // first argument and 1 as its second.
            for (const QVariantList &call : finished) {
                if (call.at(0).toInt() != 0 && call.at(1).toInt() == 1)
                    return true;
            }
            return false;
        },
        20000));
    model.freshUpdataData();
    // Left on, the switch would stop the next update at its first step.
    QCOMPARE(f.api()->downloadSwitch(), switchBefore);
    // The api object is shared, so the "switch on" row must not leave its value to later tests.
    f.api()->closeDownloadSwitch(false);
}

// A switch notice concerns any list that could be merged, so "10,21" reloads even when the switch
// is off. A rule notice matters only to a list that is merged now. The unpaid filter "5" never
// merges and reloads on neither.
void LpOrderModelTest::switchAndRuleNoticesReload_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("switchOn");
    QTest::addColumn<bool>("reloadsOnSwitch");
    QTest::addColumn<bool>("reloadsOnRules");
    QTest::newRow("paid, merged") << "10,21" << true << true << true;
    QTest::newRow("paid, not merged") << "10,21" << false << true << false;
    QTest::newRow("shipped, merged") << "20" << true << true << true;
    QTest::newRow("unpaid, switch on") << "5" << true << false << false;
}

void LpOrderModelTest::switchAndRuleNoticesReload()
{
    QFETCH(QString, filter);
    QFETCH(bool, switchOn);
    QFETCH(bool, reloadsOnSwitch);
    QFETCH(bool, reloadsOnRules);
    setMergeSwitch(switchOn);
    LpTradeManagerTableModel model;
    load(model, filter);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy cancelled(&model, &LpTradeManagerTableModel::checkCancel);
    // The notice repeats the value already set, so the reload does not depend on a change.
    // checkCancel is expected once in every row, even where no reload follows.
    ControlManagerClass::getInstance()->NotifyMergeOrder(switchOn);
    QCOMPARE(cancelled.count(), 1);
    QCOMPARE(reset.count(), reloadsOnSwitch ? 1 : 0);
    // Cleared so that the next count belongs to the rule notice alone.
    reset.clear();
    ControlManagerClass::getInstance()->NotifyTradeOrderRuleChanged();
    QCOMPARE(reset.count(), reloadsOnRules ? 1 : 0);
}

TORAVI_TEST_CLASS(LpOrderModelTest)
#include "LpOrderModelTest.moc"
