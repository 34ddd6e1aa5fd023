#include "ApiServerFixture.h"
#include "DeliveryFixture.h"
#include "TradePageFixture.h"
#include "mainframe/FrameHooks.h"
#include "tests/support/TestSupport.h"
#include "trade/data/TransactioApi.h"
#include "trade/delivery/DeliverGoodsTipsWindow.h"
#include "trade/manager/BusinessManagerHeadView.h"
#include "trade/manager/BusinessManagerTableView.h"
#include "trade/manager/BusinessManagerWidget.h"
#include "trade/manager/TradeManageWindow.h"
#include "trade/manager/TradeManagerOpeners.h"
#include "widgets/controls/TradeManagerFuncButton.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

using namespace DeliveryFixture;

namespace {
QString categoryText(QWidget *page, const QString &name)
{
    auto *tree = page->findChild<QTreeWidget *>(QStringLiteral("treeWidget"));
    const QList<QTreeWidgetItem *> items
        = tree->findItems(name, Qt::MatchStartsWith | Qt::MatchRecursive);
    return items.isEmpty() ? QString() : items.first()->text(0);
}

DeliverGoodsTipsWindow *openDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *dialog = qobject_cast<DeliverGoodsTipsWindow *>(widget);
        // Shown at once, filled once its orders are in.
        if (dialog && dialog->isVisible() && !dialog->isLoading())
            return dialog;
    }
    return nullptr;
}
} // namespace

// The whole road: the trade manager page, its "批量发货" with the checked orders, the fake's
// order server shipping them, and the page after the refresh that follows.
class DeliverPageTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ApiServerFixture::get(); }
    void init() { downloadShop(); }
    void cleanup()
    {
        TradeManagerOpeners::instance() = TradeManagerOpeners();
        TradePageFixture::closeLeftovers();
    }

    void checkedOrdersShipFromThePageAndMoveInTheTree();
};

void DeliverPageTest::checkedOrdersShipFromThePageAndMoveInTheTree()
{
    ApiServerFixture &f = ApiServerFixture::get();
    const auto stored = [&f](const char *statuses) {
        return f.count(QStringLiteral("SELECT COUNT(*) FROM basicOrderInfo WHERE "
                                      "orderTotalStatus IN (%1);")
                           .arg(QLatin1String(statuses)));
    };
    // The category holds paid and partly shipped orders; only the paid ones can ship.
    const int waiting = stored("'10', '21'");
    const QStringList paid = f.column(
        QStringLiteral("SELECT orderCode FROM basicOrderInfo WHERE orderTotalStatus = '10';"));
    QVERIFY(!paid.isEmpty());
    const int shippedBefore = stored("'20'");
    // A paid order with a line under refund ships its other lines and stays in the category,
    // partly shipped: the order server ships only the lines a delivery names.
    const int partly = f.count(QStringLiteral(
        "SELECT COUNT(DISTINCT b.orderCode) FROM basicOrderInfo b JOIN detailOrderInfo d ON "
        "d.orderCode = b.orderCode WHERE b.orderTotalStatus = '10' AND d.returnFlag IN ('1', "
        "'2', '3');"));

    FrameHooks::install();
    TradeManageWindow page;
    page.resize(1400, 900);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QTRY_COMPARE(categoryText(&page, QStringLiteral("待发货")),
                 QStringLiteral("待发货(%1)").arg(waiting));
    BusinessManagerTableView *table = page.orderList()->regularTable();
    QTRY_VERIFY(table->model()->rowCount() > 0);
    auto *deliver
        = page.findChild<TradeManagerFuncButton *>(QStringLiteral("functionButton_deliver"));
    QTRY_VERIFY(deliver->isEnabled());

    // Every order of the category, through the list's select-all box.
    BusinessManagerHeadView *header = table->frozenHeader();
    QTest::mouseClick(header->viewport(),
                      Qt::LeftButton,
                      Qt::NoModifier,
                      QPoint(header->sectionViewportPosition(1) + 16, header->height() / 2));

    QPointer<DeliverGoodsTipsWindow> seen;
    whenTrue([] { return openDialog() != nullptr; },
             [&] {
                 seen = openDialog();
                 QCOMPARE(column(seen, 1).mid(0, 1).size(), 1);
                 chooseCompany(seen, QStringLiteral("圆通速递"));
                 setWaybill(seen, QStringLiteral("YT8000"));
                 QTest::mouseClick(button(seen, "saveBtn"), Qt::LeftButton);
                 whenTrue([&] { return seen && !seen->isDelivering(); },
                          [&] { QTest::mouseClick(button(seen, "cancelBtn"), Qt::LeftButton); });
             });
    QSignalSpy refreshed(TransactioApi::getInstance(), &TransactioApi::diliverData);
    QTest::mouseClick(deliver, Qt::LeftButton);
    // The modal dialog has ended and is gone.
    QVERIFY(seen.isNull());
    QStringList sent = deliveryRequests();
    QStringList expected = paid;
    sent.sort();
    expected.sort();
    QCOMPARE(sent, expected);
    QCOMPARE(refreshed.count(), 1);
    QStringList delivered = refreshed.at(0).at(0).toStringList();
    delivered.sort();
    QCOMPARE(delivered, expected);

    // The refresh by order number brings the new status into the store and the tree.
    QTRY_COMPARE_WITH_TIMEOUT(
        categoryText(&page, QStringLiteral("已发货")),
        QStringLiteral("已发货(%1)").arg(shippedBefore + paid.size() - partly),
        15000);
    QCOMPARE(categoryText(&page, QStringLiteral("待发货")),
             QStringLiteral("待发货(%1)").arg(waiting - paid.size() + partly));
    bool open = true;
    TransactioApi::getInstance()->deliverWindow(open, true);
    QVERIFY(!open);
}

TORAVI_TEST_CLASS(DeliverPageTest)
#include "DeliverPageTest.moc"
