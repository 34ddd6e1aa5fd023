#include "ApiServerFixture.h"
#include "DeliveryFixture.h"
#include "DeliveryRoutes.h"
#include "LpLoginFixture.h"
#include "OrderRoutes.h"
#include "tests/support/TestSupport.h"
#include "trade/delivery/DeliverGoodsTipsWindow.h"
#include "trade/lp/LpDeliverGoodsTipsWindow.h"

#include <QAbstractItemModel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>

using namespace DeliveryFixture;

namespace {
const int kSlowMs = 1500;
const QString kShipped = QStringLiteral("发货成功");
const QString kUnknown = QStringLiteral("结果未知，请刷新订单后确认");
const QString kRefusal = QStringLiteral("biz.orderDelivery.expressno-value:existence");

QString deliveryPath()
{
    return OrderRoutes::received(OrderRoutes::deliveryPath);
}

// The regular or the LP 批量发货 over one-line orders: a table row per order.
class Dialog
{
public:
    explicit Dialog(bool lp)
        : m_lp(lp)
    { }

    QWidget *open(const QStringList &codes)
    {
        if (!m_lp) {
            m_widget = DeliveryFixture::open(codes);
            return m_widget;
        }
        auto *window = new LpDeliverGoodsTipsWindow(QStringLiteral("LpDeliverGoodsTipsWindow"));
        m_widget = window;
        bool all = false;
        QStringList checked = codes;
        window->setupUi(all, checked, tranQueryCondition());
        window->show();
        if (!QTest::qWaitForWindowExposed(window)
            || !TestSupport::waitUntil([window] { return !window->isLoading(); }))
            qWarning("the LP delivery dialog did not open");
        // Its numbers come from the batch fields.
        window->findChild<QRadioButton *>(QStringLiteral("autoEditBtn"))->click();
        return window;
    }
    QWidget *widget() const { return m_widget; }
    bool running() const
    {
        if (auto *lp = qobject_cast<LpDeliverGoodsTipsWindow *>(m_widget.data()))
            return lp->isRunning();
        auto *regular = qobject_cast<DeliverGoodsTipsWindow *>(m_widget.data());
        return regular && regular->isDelivering();
    }
    QString result(int row) const { return cell(row, m_lp ? 6 : 5); }
    QString number(int row) const { return cell(row, m_lp ? 5 : 4); }
    void press(const char *name) const
    {
        QTest::mouseClick(button(m_widget, name), Qt::LeftButton);
    }

private:
    QString cell(int row, int column) const
    {
        const QAbstractItemModel *model
            = m_widget
                  ->findChild<QTableView *>(m_lp ? QStringLiteral("lpDeliverTable")
                                                 : QStringLiteral("deliverOrderTable"))
                  ->model();
        return model->index(row, column).data().toString();
    }

    bool m_lp;
    QPointer<QWidget> m_widget;
};
} // namespace

// A second 发货 in one 批量发货, regular and LP: whatever the first run left of its orders (a
// refusal, a server gone, a cancel by 关闭, an unknown result), no waybill number goes out with
// two orders, and 预览 shows the numbers the second run then sends.
class SecondRunNumbersTest : public QObject
{
    Q_OBJECT

    QPointer<QWidget> m_dialog;

private slots:
    void initTestCase() { QVERIFY(LpLoginFixture::logInAsLpMerchant()); }
    void init() { downloadShop(); }
    void cleanup()
    {
        Question::resetSeam();
        delete m_dialog.data();
        DeliveryRoutes::control(ApiServerFixture::get().market, QStringLiteral("action=clear"));
        TestSupport::clearToast();
    }

    void noNumberGoesOutWithTwoOrders_data()
    {
        QTest::addColumn<bool>("lp");
        QTest::addColumn<QString>("left");
        // The start of the second run. The LP dialog counts by table position, so that the
        // same start gives each order its number again: one lower would give the first
        // order's number to the second.
        QTest::addColumn<QString>("secondStart");
        for (const bool lp : {false, true}) {
            const QString start = lp ? QStringLiteral("SF700000") : QStringLiteral("SF700001");
            const char *dialog = lp ? "LP" : "regular";
            for (const char *left : {"refused", "gone server", "关闭", "unknown result"})
                QTest::addRow("%s, %s", dialog, left) << lp << QString::fromUtf8(left) << start;
        }
    }
    void noNumberGoesOutWithTwoOrders()
    {
        QFETCH(bool, lp);
        QFETCH(QString, left);
        QFETCH(QString, secondStart);
        const QStringList codes = paidOrders(1, 3);
        QCOMPARE(codes.size(), 3);
        FakeMarket &market = ApiServerFixture::get().market;
        const quint16 port = market.port();
        // A market left stopped by a failure would fail every test after it.
        const auto restart = qScopeGuard([&market, port] {
            if (!market.isRunning()) {
                market.setPort(port);
                market.start();
            }
        });
        if (left == QLatin1String("refused"))
            setOutcome(codes.at(1), kRefusal);
        if (left == QLatin1String("unknown result")) {
            setOutcome(codes.at(0), QStringLiteral("dropped"));
            setOutcome(codes.at(1), kRefusal);
        }
        if (left == QStringLiteral("关闭") || left == QLatin1String("gone server"))
            setOutcome(codes.at(0), QStringLiteral("slow"), kSlowMs);

        Dialog dialog(lp);
        m_dialog = dialog.open(codes);
        QVERIFY(m_dialog);
        chooseCompany(m_dialog, QStringLiteral("顺丰速运"));
        setWaybill(m_dialog, QStringLiteral("SF700001"));
        dialog.press("saveBtn");
        if (left == QStringLiteral("关闭")) {
            QVERIFY(market.waitForRequests(deliveryPath(), 1));
            answerWhenAsked(true);
            dialog.press("cancelBtn");
        } else if (left == QLatin1String("gone server")) {
            // Held by the cancel question until the first order has shipped; the server is
            // gone when 否 lets the run go on.
            QVERIFY(market.waitForRequests(deliveryPath(), 1));
            answerWhenAsked(
                false,
                [&dialog] { return dialog.result(0) == kShipped; },
                [&market] { market.stop(); });
            dialog.press("cancelBtn");
        }
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.running() && !dialog.result(2).isEmpty(), 10000);
        // After a cancel the order in flight still waits for its answer.
        QTRY_VERIFY_WITH_TIMEOUT(
            !dialog.result(0).isEmpty() && dialog.result(0) != QStringLiteral("发货中…"), 10000);
        QVERIFY2(dialog.result(1).startsWith(left == QStringLiteral("关闭")
                                                 ? QStringLiteral("取消发货")
                                                 : QStringLiteral("发货失败")),
                 qPrintable(dialog.result(1)));
        QCOMPARE(dialog.result(0), left == QLatin1String("unknown result") ? kUnknown : kShipped);
        QVERIFY(numbersSentWithTwoOrders().isEmpty());
        if (!market.isRunning()) {
            market.setPort(port);
            QVERIFY(market.start());
        }
        DeliveryRoutes::control(market, QStringLiteral("action=clear"));

        // The orders left, with the numbers 预览 shows for them.
        setWaybill(m_dialog, secondStart);
        QVERIFY(button(m_dialog, "previewBtn")->isEnabled());
        dialog.press("previewBtn");
        QMap<QString, QString> previewed;
        for (int row = 0; row < codes.size(); ++row) {
            if (dialog.result(row) != kShipped && dialog.result(row) != kUnknown)
                previewed.insert(codes.at(row), dialog.number(row));
        }
        QVERIFY(!previewed.isEmpty());
        const int before = market.requestCount(deliveryPath());
        dialog.press("saveBtn");
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.running(), 10000);
        QMap<QString, QString> sent;
        const QList<FakeRequest> requests = market.requestsTo(deliveryPath());
        for (int i = before; i < requests.size(); ++i)
            sent.insert(requests.at(i).queryValue(QStringLiteral("orderCode")),
                        requests.at(i).queryValue(QStringLiteral("expressNo")));
        QCOMPARE(sent, previewed);
        QCOMPARE(numbersSentWithTwoOrders(), QStringList());
    }
};

TORAVI_TEST_CLASS(SecondRunNumbersTest)
#include "SecondRunNumbersTest.moc"
