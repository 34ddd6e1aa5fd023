#include "ApiServerFixture.h"
#include "DeliveryFixture.h"
#include "HomeRoutes.h"
#include "OrderRoutes.h"
#include "TradePageFixture.h"
#include "app/CommonData.h"
#include "app/ControlManagerClass.h"
#include "tests/support/TestSupport.h"
#include "trade/data/TradeMergeRules.h"
#include "trade/data/TransactioApi.h"
#include "trade/data/TransactionAcess.h"
#include "trade/delivery/DeliverGoodsTipsWindow.h"
#include "trade/kit/TradeTableView.h"

#include <QCheckBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <qpa/qwindowsysteminterface.h>

using namespace DeliveryFixture;

namespace {
QLabel *label(QWidget *dialog, const char *name)
{
    return dialog->findChild<QLabel *>(QLatin1String(name));
}

QString deliveryPath()
{
    return OrderRoutes::received(OrderRoutes::deliveryPath);
}

// Gives the orders the same receiver, so that the start merge rules put them in one group.
void sameReceiver(const QStringList &codes)
{
    for (const QString &code : codes)
        exec(QStringLiteral(
                 "UPDATE basicOrderInfo SET customername = '王五', mobphonenum = "
                 "'13800000000', customerAddress = '南京市玄武区1号' WHERE orderCode = ?;"),
             {code});
}
// The platform's merge rules, as the program takes them from its answer (it asks for them as
// an LP merchant); true once announced.
bool answerRules(const QJsonObject &rules)
{
    userinfo_t user = CommonData::getInstance()->getUserInfo();
    const QString type = user.supplierType;
    user.supplierType = QStringLiteral("LP");
    CommonData::getInstance()->setUserInfo(user);
    const auto restore = qScopeGuard([type] {
        userinfo_t user = CommonData::getInstance()->getUserInfo();
        user.supplierType = type;
        CommonData::getInstance()->setUserInfo(user);
    });
    QSignalSpy changed(ControlManagerClass::getInstance(),
                       &ControlManagerClass::signalTradeOrderRuleChanged);
    const QString text = QString::fromUtf8(QJsonDocument(rules).toJson(QJsonDocument::Compact));
    ApiServerFixture::get().market.queueReply(
        HomeRoutes::mergePath,
        FakeReply::contractOk(QJsonObject {
            {QStringLiteral("meger"), QJsonObject {{QStringLiteral("rulesContent"), text}}}}));
    TradeMergeRules::getInstance()->queryMergeShipment();
    return changed.wait(5000);
}
} // namespace

// The batch delivery dialog before sending: which orders and lines it keeps, how it shows
// them, the merged view and the waybill numbers of the preview, and the checks of "发货".
class DeliverSetupTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ApiServerFixture::get(); }
    void init() { downloadShop(); }
    void cleanup();

    void undeliverableLinesAndOrdersAreLeftOut();
    void aPartlyShippedOrderIsTitledByItsFirstLineToShip();
    void mergedViewSharesOneNumberPerGroup();
    void mergeGroupsFollowTheRulesInForce();
    void waybillNumbers_data();
    void waybillNumbers();
    void sendChecksStopAtTheFirstGap_data();
    void sendChecksStopAtTheFirstGap();
    void noDeliverableOrderClosesOnSendAndResetsTheFlags();
    void theLoadedDialogStandsCentredInTheScreen();
    void aWindowManagersMoveOrStaleSizeLeavesItCentredUntilDragged();
    void selectAllReadsEveryOrderOnceInListOrder_data();
    void selectAllReadsEveryOrderOnceInListOrder();

private:
    QPointer<DeliverGoodsTipsWindow> m_dialog;
};

void DeliverSetupTest::cleanup()
{
    delete m_dialog.data();
    TradePageFixture::hideToast();
}

void DeliverSetupTest::undeliverableLinesAndOrdersAreLeftOut()
{
    const QStringList three = paidOrders(3, 2);
    const QStringList one = paidOrders(1, 3);
    QCOMPARE(three.size(), 2);
    QCOMPARE(one.size(), 3);
    const auto lines = [](const QString &code) {
        return ApiServerFixture::get().column(
            QStringLiteral("SELECT omsitemno FROM detailOrderInfo WHERE orderCode = ? "
                           "ORDER BY id;"),
            {code});
    };
    // First three-line order: one line shipped, one under refund: one line remains.
    const QStringList first = lines(three.at(0));
    exec(QStringLiteral("UPDATE detailOrderInfo SET orderLineStatus = '20' WHERE omsitemno = ?;"),
         {first.at(0)});
    exec(QStringLiteral("UPDATE detailOrderInfo SET returnFlag = '2' WHERE omsitemno = ?;"),
         {first.at(1)});
    // Second three-line order: one line shipped by the supplier: two lines remain.
    exec(QStringLiteral("UPDATE detailOrderInfo SET isprosupplierdelivery = '1' WHERE omsitemno "
                        "= ?;"),
         {lines(three.at(1)).at(2)});
    // Two single-line orders lose their only line.
    exec(QStringLiteral("UPDATE detailOrderInfo SET o2oOrderType = '03' WHERE orderCode = ?;"),
         {one.at(1)});
    exec(QStringLiteral("UPDATE detailOrderInfo SET orderLineStatus = '30' WHERE orderCode = ?;"),
         {one.at(2)});

    m_dialog = open(three + one);
    QVERIFY(m_dialog);
    QCOMPARE(label(m_dialog, "label")->text(),
             QStringLiteral("您勾选的5个订单中，有2个订单不满足发货条件，已自动帮您筛选去除掉"));
    QCOMPARE(label(m_dialog, "msglabel")->text(), QStringLiteral("已选中3个订单，当前进度"));
    const QStringList titleOf = ApiServerFixture::get().column(
        QStringLiteral("SELECT productName FROM detailOrderInfo WHERE orderCode = ? ORDER BY id;"),
        {three.at(0)});
    QCOMPARE(column(m_dialog, 1).mid(0, 6),
             (QStringList {three.at(0), three.at(1), QString(), QString(), one.at(0), QString()}));
    QCOMPARE(
        column(m_dialog, 0).mid(0, 5),
        (QStringList {
            QStringLiteral("1"), QStringLiteral("2"), QString(), QString(), QStringLiteral("3")}));
    // Titled by the one line left to ship, not by the shipped first line.
    QCOMPARE(column(m_dialog, 2).at(0), titleOf.at(2));
    QVERIFY(column(m_dialog, 2).at(1).startsWith(QStringLiteral("【多件商品】")));
    // At least six rows, blank ones padding the table.
    QCOMPARE(column(m_dialog, 1).size(), 10);
}

void DeliverSetupTest::aPartlyShippedOrderIsTitledByItsFirstLineToShip()
{
    const QStringList three = paidOrders(3, 1);
    QCOMPARE(three.size(), 1);
    const QString code = three.at(0);
    const auto stored = [&code](const char *column) {
        return ApiServerFixture::get().column(
            QStringLiteral("SELECT %1 FROM detailOrderInfo WHERE orderCode = ? ORDER BY id;")
                .arg(QLatin1String(column)),
            {code});
    };
    // Each line its own title, so that a wrong one shows.
    const QStringList numbers = stored("omsitemno");
    for (int i = 0; i < numbers.size(); ++i)
        exec(QStringLiteral("UPDATE detailOrderInfo SET productName = ? WHERE omsitemno = ?;"),
             {QStringLiteral("商品%1").arg(i + 1), numbers.at(i)});
    exec(QStringLiteral("UPDATE detailOrderInfo SET orderLineStatus = '20' WHERE omsitemno = ?;"),
         {numbers.at(0)});

    m_dialog = open({code});
    QVERIFY(m_dialog);
    QCOMPARE(column(m_dialog, 2).value(0), QStringLiteral("【多件商品】商品2"));
    // The line rows' titles are drawn beside their boxes.
    const QList<QStringList> titles
        = m_dialog->findChild<TradeTableView *>(QStringLiteral("deliverOrderTable"))
              ->getTitleNameLst();
    QCOMPARE(titles.value(1).value(0), QStringLiteral("商品2"));
    QCOMPARE(titles.value(2).value(0), QStringLiteral("商品3"));
}

void DeliverSetupTest::mergedViewSharesOneNumberPerGroup()
{
    const QStringList two = paidOrders(2, 2);
    const QStringList one = paidOrders(1, 2);
    QCOMPARE(two.size(), 2);
    QCOMPARE(one.size(), 2);
    // Loaded as: A (2 lines), B (1), C (2), D (1); A and C share a receiver, so do B and D.
    const QStringList codes = {two.at(0), one.at(0), two.at(1), one.at(1)};
    sameReceiver({two.at(0), two.at(1)});
    exec(QStringLiteral("UPDATE basicOrderInfo SET customername = '赵六', mobphonenum = "
                        "'13900000000', customerAddress = '杭州市西湖区2号' WHERE orderCode IN "
                        "(?, ?);"),
         {one.at(0), one.at(1)});
    m_dialog = open(codes);
    QVERIFY(m_dialog);
    auto *merge = m_dialog->findChild<QCheckBox *>(QStringLiteral("checkBox"));
    QTest::mouseClick(merge, Qt::LeftButton, Qt::NoModifier, QPoint(8, merge->height() / 2));
    QVERIFY(merge->isChecked());
    QVERIFY(merge->text().endsWith(QStringLiteral("（合并后共2单）")));
    QCOMPARE(label(m_dialog, "msglabel")->text(), QStringLiteral("已选中4个订单，当前进度"));
    // Rows: A, A1, A2, C (member), C1, C2, B, D (member).
    QCOMPARE(column(m_dialog, 1).mid(0, 8),
             (QStringList {codes.at(0),
                           QString(),
                           QString(),
                           codes.at(2),
                           QString(),
                           QString(),
                           codes.at(1),
                           codes.at(3)}));
    QCOMPARE(column(m_dialog, 0).mid(0, 8),
             (QStringList {QStringLiteral("1"),
                           QString(),
                           QString(),
                           QString(),
                           QString(),
                           QString(),
                           QStringLiteral("2"),
                           QString()}));

    chooseCompany(m_dialog, QStringLiteral("顺丰速运"));
    setWaybill(m_dialog, QStringLiteral("SF0099"), 2);
    QTest::mouseClick(button(m_dialog, "previewBtn"), Qt::LeftButton);
    QCOMPARE(column(m_dialog, 4).mid(0, 8),
             (QStringList {QString(),
                           QStringLiteral("SF0099"),
                           QStringLiteral("SF0099"),
                           QString(),
                           QStringLiteral("SF0099"),
                           QStringLiteral("SF0099"),
                           QStringLiteral("SF0101"),
                           QStringLiteral("SF0101")}));
    QCOMPARE(column(m_dialog, 3).at(1), QStringLiteral("顺丰速运"));

    // With every line of the first group unticked, the next group takes the first number.
    for (int row : {1, 2, 4, 5})
        clickLineBox(m_dialog, row);
    QTest::mouseClick(button(m_dialog, "previewBtn"), Qt::LeftButton);
    QCOMPARE(column(m_dialog, 4).mid(0, 8),
             (QStringList {QString(),
                           QString(),
                           QString(),
                           QString(),
                           QString(),
                           QString(),
                           QStringLiteral("SF0099"),
                           QStringLiteral("SF0099")}));
    QTest::mouseClick(button(m_dialog, "clearBtn"), Qt::LeftButton);
    QCOMPARE(column(m_dialog, 4).at(6), QString());

    // No logistics shows the plain view; coming back with the box ticked merges again.
    auto *none = m_dialog->findChild<QRadioButton *>(QStringLiteral("noLogisticsRadio"));
    auto *own = m_dialog->findChild<QRadioButton *>(QStringLiteral("ownLogisticsRadio"));
    QTest::mouseClick(none, Qt::LeftButton, Qt::NoModifier, QPoint(8, none->height() / 2));
    QVERIFY(merge->isChecked());
    QCOMPARE(column(m_dialog, 1).at(3), codes.at(1));
    QCOMPARE(column(m_dialog, 0).at(3), QStringLiteral("2"));
    QTest::mouseClick(own, Qt::LeftButton, Qt::NoModifier, QPoint(8, own->height() / 2));
    QCOMPARE(column(m_dialog, 1).at(3), codes.at(2));
    QTest::mouseClick(merge, Qt::LeftButton, Qt::NoModifier, QPoint(8, merge->height() / 2));
    QVERIFY(merge->text().endsWith(QStringLiteral("（合并后共0单）")));
    QCOMPARE(column(m_dialog, 0).mid(0, 8),
             (QStringList {QStringLiteral("1"),
                           QString(),
                           QString(),
                           QStringLiteral("2"),
                           QStringLiteral("3"),
                           QString(),
                           QString(),
                           QStringLiteral("4")}));
}

// The dialog reads the fields of the rules in force, whichever they are.
void DeliverSetupTest::mergeGroupsFollowTheRulesInForce()
{
    const QStringList codes = paidOrders(1, 3);
    QCOMPARE(codes.size(), 3);
    exec(QStringLiteral("UPDATE basicOrderInfo SET username = 'sameBuyer' WHERE orderCode IN "
                        "(?, ?);"),
         {codes.at(0), codes.at(2)});
    exec(QStringLiteral("UPDATE basicOrderInfo SET username = 'otherBuyer' WHERE orderCode = ?;"),
         {codes.at(1)});
    sameReceiver({codes.at(0), codes.at(1)});
    QVERIFY(answerRules({{QStringLiteral("username"), QStringLiteral("买家账号")}}));
    m_dialog = open(codes);
    const bool buyerRules
        = answerRules({{QStringLiteral("customername"), QStringLiteral("收件人姓名")},
                       {QStringLiteral("mobphonenum"), QStringLiteral("收件人手机")},
                       {QStringLiteral("customerAddress"), QStringLiteral("收件人地址")}});
    QVERIFY(buyerRules);
    QVERIFY(m_dialog);
    auto *merge = m_dialog->findChild<QCheckBox *>(QStringLiteral("checkBox"));
    QTest::mouseClick(merge, Qt::LeftButton, Qt::NoModifier, QPoint(8, merge->height() / 2));
    QVERIFY(merge->text().endsWith(QStringLiteral("（合并后共2单）")));
    // The first and the third order share the buyer, not the receiver.
    QCOMPARE(column(m_dialog, 1).mid(0, 3), (QStringList {codes.at(0), codes.at(2), codes.at(1)}));
    QCOMPARE(column(m_dialog, 0).mid(0, 3),
             (QStringList {QStringLiteral("1"), QString(), QStringLiteral("2")}));
}

void DeliverSetupTest::waybillNumbers_data()
{
    QTest::addColumn<QString>("waybill");
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("number");
    QTest::newRow("first keeps the text")
        << QStringLiteral("SF0099") << 0 << 2 << QStringLiteral("SF0099");
    QTest::newRow("padded") << QStringLiteral("SF0099") << 2 << 2 << QStringLiteral("SF0103");
    QTest::newRow("carry widens") << QStringLiteral("AB99") << 1 << 1 << QStringLiteral("AB100");
    QTest::newRow("last digit run")
        << QStringLiteral("A12B0007C") << 3 << 5 << QStringLiteral("A12B0022C");
    QTest::newRow("no digits") << QStringLiteral("ABC") << 4 << 1 << QStringLiteral("ABC");
    // Past 17 digits the run still steps exactly.
    QTest::newRow("twenty digits") << QStringLiteral("99999999999999999999") << 1 << 1
                                   << QStringLiteral("100000000000000000000");
    QTest::newRow("nineteen digits")
        << QStringLiteral("1234567890123456789") << 3 << 4 << QStringLiteral("1234567890123456801");
}

void DeliverSetupTest::waybillNumbers()
{
    QFETCH(QString, waybill);
    QFETCH(int, k);
    QFETCH(int, step);
    QFETCH(QString, number);
    QCOMPARE(DeliverGoodsTipsWindow::numberedWaybill(waybill, k, step), number);
}

void DeliverSetupTest::sendChecksStopAtTheFirstGap_data()
{
    QTest::addColumn<bool>("untickAll");
    QTest::addColumn<bool>("own");
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("waybill");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("tip");
    const QString sf = QStringLiteral("顺丰速运");
    QTest::newRow("no line") << true << true << sf << QStringLiteral("SF1") << QString()
                             << QString() << QStringLiteral("请选择商品");
    QTest::newRow("company first") << false << true << QString() << QString() << QString()
                                   << QString() << QStringLiteral("请选择物流公司");
    QTest::newRow("company with waybill")
        << false << true << QString() << QStringLiteral("SF1") << QString() << QString()
        << QStringLiteral("请选择物流公司");
    QTest::newRow("waybill") << false << true << sf << QString() << QString() << QString()
                             << QStringLiteral("请输入运单号");
    QTest::newRow("name") << false << false << QString() << QString() << QString()
                          << QStringLiteral("139") << QStringLiteral("请填写送货人姓名");
    QTest::newRow("phone") << false << false << QString() << QString() << QStringLiteral("张三")
                           << QString() << QStringLiteral("请填写送货人联系方式");
}

void DeliverSetupTest::sendChecksStopAtTheFirstGap()
{
    QFETCH(bool, untickAll);
    QFETCH(bool, own);
    QFETCH(QString, company);
    QFETCH(QString, waybill);
    QFETCH(QString, name);
    QFETCH(QString, phone);
    QFETCH(QString, tip);
    const QStringList codes = paidOrders(2, 1);
    QCOMPARE(codes.size(), 1);
    m_dialog = open(codes);
    QVERIFY(m_dialog);
    if (untickAll) {
        clickLineBox(m_dialog, 1);
        clickLineBox(m_dialog, 2);
    }
    if (!own) {
        auto *none = m_dialog->findChild<QRadioButton *>(QStringLiteral("noLogisticsRadio"));
        QTest::mouseClick(none, Qt::LeftButton, Qt::NoModifier, QPoint(8, none->height() / 2));
        typeText(m_dialog->findChild<QLineEdit *>(QStringLiteral("deliverymanEdit")), name);
        QTest::keyClicks(m_dialog->findChild<QLineEdit *>(QStringLiteral("numberEdit")), phone);
    }
    if (!company.isEmpty())
        chooseCompany(m_dialog, company);
    setWaybill(m_dialog, waybill);
    QTest::mouseClick(button(m_dialog, "saveBtn"), Qt::LeftButton);
    QCOMPARE(TradePageFixture::toastText(), tip);
    QVERIFY(button(m_dialog, "saveBtn")->isEnabled());
    QVERIFY(!m_dialog->isDelivering());
    QCOMPARE(ApiServerFixture::get().market.requestCount(deliveryPath()), 0);
}

void DeliverSetupTest::noDeliverableOrderClosesOnSendAndResetsTheFlags()
{
    const QStringList codes = paidOrders(1, 1);
    QCOMPARE(codes.size(), 1);
    exec(QStringLiteral("UPDATE detailOrderInfo SET orderLineStatus = '20' WHERE orderCode = ?;"),
         {codes.at(0)});
    TransactioApi *api = TransactioApi::getInstance();
    const auto dialogFlag = [api] {
        bool open = false;
        api->deliverWindow(open, true);
        return open;
    };
    m_dialog = open(codes);
    QVERIFY(m_dialog);
    QVERIFY(dialogFlag());
    QVERIFY(api->downloadSwitch());
    QCOMPARE(column(m_dialog, 1).size(), 10);
    QCOMPARE(column(m_dialog, 1).at(0), QString());
    QTest::mouseClick(button(m_dialog, "saveBtn"), Qt::LeftButton);
    QTRY_VERIFY(m_dialog.isNull());
    QVERIFY(!dialogFlag());
    QVERIFY(!api->downloadSwitch());
    QCOMPARE(ApiServerFixture::get().market.requestCount(deliveryPath()), 0);
}

void DeliverSetupTest::theLoadedDialogStandsCentredInTheScreen()
{
    // The dialog shows small while its orders load and grows once they are in: centred at its
    // first size, its buttons would lie below the screen's edge.
    m_dialog = open(paidOrders(3, 1));
    QVERIFY(m_dialog);
    const QRect area = m_dialog->screen()->availableGeometry();
    QTRY_VERIFY2(area.contains(m_dialog->frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(m_dialog->x())
                                .arg(m_dialog->y())
                                .arg(m_dialog->width())
                                .arg(m_dialog->height())));
    QVERIFY(qAbs(m_dialog->geometry().center().y() - area.center().y()) <= 1);
}

// On a desktop with a window manager the first dialog after a login opened up to 173 px below
// the screen's edge: the manager placed it its own way, or told of its first, small size, after
// it had centred itself at the size of its rows.
void DeliverSetupTest::aWindowManagersMoveOrStaleSizeLeavesItCentredUntilDragged()
{
    m_dialog = open(paidOrders(3, 1));
    QVERIFY(m_dialog);
    QWidget *dialog = m_dialog;
    const QRect area = dialog->screen()->availableGeometry();
    const auto placement = [dialog, area] {
        return QStringLiteral("%1,%2 %3x%4 in %5x%6, its rows %7 high")
            .arg(dialog->x())
            .arg(dialog->y())
            .arg(dialog->width())
            .arg(dialog->height())
            .arg(area.width())
            .arg(area.height())
            .arg(dialog->layout()->sizeHint().height());
    };
    const auto centred = [dialog, area] {
        const QRect frame = dialog->frameGeometry();
        const QPoint off = area.center() - frame.center();
        return dialog->layout()->sizeHint().height() <= dialog->height() && area.contains(frame)
            && qAbs(off.x()) <= 1 && qAbs(off.y()) <= 1;
    };
    QTRY_VERIFY2(centred(), qPrintable(placement()));
    auto *send = dialog->findChild<QWidget *>(QStringLiteral("saveBtn"));
    QVERIFY(send);

    // Placed its own way by the manager, then told of the first, small size at the centre of it.
    QWindowSystemInterface::handleGeometryChange<QWindowSystemInterface::SynchronousDelivery>(
        dialog->windowHandle(),
        QRect(area.topLeft() + QPoint(37, area.height() / 3), dialog->size()));
    QTRY_VERIFY2(centred(), qPrintable(placement()));
    dialog->setMinimumSize(dialog->width(), 100);
    const QSize first(dialog->width(), 199);
    QWindowSystemInterface::handleGeometryChange<QWindowSystemInterface::SynchronousDelivery>(
        dialog->windowHandle(),
        QRect(area.x() + (area.width() - first.width()) / 2,
              area.y() + (area.height() - first.height()) / 2,
              first.width(),
              first.height()));
    QTRY_VERIFY2(centred(), qPrintable(placement()));
    QVERIFY(area.contains(QRect(send->mapToGlobal(QPoint(0, 0)), send->size())));

    // Where the merchant drags it, it stays.
    QTest::mousePress(dialog, Qt::LeftButton, {}, QPoint(dialog->width() / 2, 20));
    const QRect dragged(area.topLeft() + QPoint(10, 10), dialog->size());
    QWindowSystemInterface::handleGeometryChange<QWindowSystemInterface::SynchronousDelivery>(
        dialog->windowHandle(), dragged);
    QTest::mouseRelease(dialog, Qt::LeftButton, {}, QPoint(dialog->width() / 2, 20));
    QCOMPARE(dialog->geometry(), dragged);
}

void DeliverSetupTest::selectAllReadsEveryOrderOnceInListOrder_data()
{
    QTest::addColumn<int>("listCount");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("steps");
    // Without a count from the list the dialog counts the orders itself.
    QTest::newRow("counted") << -1 << "" << QStringList {"100/227", "200/227", "227/227", "0/100"};
    QTest::newRow("the list's count")
        << 230 << "" << QStringList {"100/227", "200/227", "227/227", "0/100"};
    // A count out of date: the bar ends where the pages end, never past its end.
    QTest::newRow("a count too high")
        << 300 << "" << QStringList {"100/297", "200/297", "227/297", "0/100"};
    QTest::newRow("a count too low")
        << 150 << "" << QStringList {"100/147", "200/200", "227/227", "0/100"};
    // Between two pages an order read already goes, or one comes before the pages' key: the
    // pages after it neither skip an order nor read one twice.
    QTest::newRow("an order read leaves")
        << -1 << "leaves" << QStringList {"100/227", "200/227", "227/227", "0/100"};
    QTest::newRow("an order arrives")
        << -1 << "arrives" << QStringList {"100/227", "200/227", "227/227", "0/100"};
}

// 全选 over a list longer than a page: the pages go by the last order read, so orders of one
// sale time that straddle a page's end come once each, in the list's order, also when the list
// changes between two pages, and the bar follows the pages, against the list's own count when
// it passed one.
void DeliverSetupTest::selectAllReadsEveryOrderOnceInListOrder()
{
    QFETCH(int, listCount);
    QFETCH(QString, change);
    QFETCH(QStringList, steps);
    QStringList expected = sameTimeOrders(230, 70);
    // Unticked in the list: left out.
    const QStringList unticked = {expected.at(5), expected.at(99), expected.at(150)};
    for (const QString &code : unticked)
        expected.removeOne(code);
    auto *dialog = new DeliverGoodsTipsWindow(QStringLiteral("DeliverGoodsTipsWindow"));
    m_dialog = dialog;
    auto *bar = dialog->findChild<QProgressBar *>(QStringLiteral("progressBar"));
    QVERIFY(bar);
    QStringList seen;
    connect(bar, &QProgressBar::valueChanged, dialog, [bar, &seen](int value) {
        seen.append(QStringLiteral("%1/%2").arg(value).arg(bar->maximum()));
    });
    tranQueryCondition condition;
    condition.orderTotalStatus = QStringLiteral("10");
    condition.saleTimeStart = sameTimeStart();
    condition.listCount = listCount;
    bool all = true;
    QStringList codes = unticked;
    QVERIFY(!dialog->setupUi(all, codes, condition));
    // Read on the first page, it leaves after it.
    changeAfterFirstPage(dialog, change, expected.at(10));
    dialog->show();
    QTRY_VERIFY(!dialog->isLoading());
    QStringList shown = column(dialog, 1);
    shown.removeAll(QString());
    QCOMPARE(shown, expected);
    QCOMPARE(seen, steps);
    if (!change.isEmpty())
        return;
    // The order list itself reads them so too.
    QStringList listed;
    QCOMPARE(TransactionAcess::getInstance()->queryOrderCodes(condition, listed), 0);
    for (const QString &code : unticked)
        listed.removeOne(code);
    QCOMPARE(shown, listed);
}

TORAVI_TEST_CLASS(DeliverSetupTest)
#include "DeliverSetupTest.moc"
