/*
 * Supports tests of the batch delivery dialog: it downloads a fake shop into the store, turns
 * chosen orders into paid ones, opens and operates the dialog, and reads back the requests the
 * fake received. downloadShop has to run before paidOrders, which picks from the orders it stored,
 * and it also makes sure of the express companies that chooseCompany clicks. An order is changed
 * in two places at once, the store and the fake's order book, because the dialog reads one and the
 * deliveries are answered from the other. Waiting is done by running the event loop until a
 * condition holds, with a time limit.
 */
#include "DeliveryFixture.h"

#include "ApiServerFixture.h"
#include "DeliveryRoutes.h"
#include "OrderRoutes.h"
#include "tests/support/TestSupport.h"
#include "trade/data/TransactioApi.h"
#include "trade/delivery/DeliverGoodsTipsWindow.h"
#include "trade/kit/ExpressEditWidget.h"
#include "trade/kit/TradeCheckBoxDelegate.h"
#include "trade/kit/TradeOrderPager.h"
#include "trade/kit/TradeTableView.h"
#include "trade/kit/expressWidget.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QJsonArray>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace DeliveryFixture {

namespace {
// Codes paidOrders has handed out since the last downloadShop, so two calls within one test do not
// share an order.
QSet<QString> s_used;

// Local time as text; a negative offset lies in the past, so at(-100 * 86400) is 100 days ago.
QString at(qint64 secondsFromNow)
{
    return QDateTime::currentDateTime()
        .addSecs(secondsFromNow)
        .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}
} // namespace

// A failed QVERIFY or QCOMPARE returns from this function only: the calling test runs on unless it
// checks for the failure itself.
void downloadShop()
{
    ApiServerFixture &f = ApiServerFixture::get();
    f.resetStore();
    s_used.clear();
    DeliveryRoutes::control(f.market, QStringLiteral("action=clear"));
    // The spy exists before the request is made, so a signal sent during queryInfo itself is
    // counted too.
    QSignalSpy finished(f.api(), &TransactioApi::dataFinished);
    QCOMPARE(f.api()->queryInfo(0,
                                {{QStringLiteral("startTime"), at(-100 * 86400)},
                                 {QStringLiteral("endTime"), at(0)},
                                 {QStringLiteral("pageNo"), QStringLiteral("1")},
                                 {QStringLiteral("pageSize"), QStringLiteral("50")}}),
             0);
    int status = 0;
    QVERIFY(TestSupport::waitUntil(
        [&] {
            // The signal's second argument is compared with the 0 given to queryInfo, the first is
            // the status. A status of 0 does not end the wait, and signals for other queries are
            // passed over.
            for (const QVariantList &call : finished) {
                if (call.at(1).toInt() == 0 && call.at(0).toInt() != 0)
                    status = call.at(0).toInt();
            }
            return status != 0;
        },
        20000));
    QCOMPARE(status, 1);
    QJsonObject express;
    f.api()->getStoredData(2, express);
    // The companies are requested only when the store has none. They arrive later, so the store is
    // read again on each turn of the wait.
    if (express.value(QStringLiteral("expresslist")).toArray().isEmpty()) {
        f.api()->initBase();
        QVERIFY(TestSupport::waitUntil([&] {
            f.api()->getStoredData(2, express);
            return !express.value(QStringLiteral("expresslist")).toArray().isEmpty();
        }));
    }
    // The download's own requests are dropped, so that a test finds only those it caused.
    f.market.clearRequests();
}

QStringList paidOrders(int lines, int count)
{
    ApiServerFixture &f = ApiServerFixture::get();
    // The fake's orders have two or three lines: a one-line order is a two-line one whose second
    // line the store does not hold.
    const int stored = lines == 1 ? 2 : lines;
    QStringList codes;
    for (const QString &code :
         f.column(QStringLiteral("SELECT orderCode FROM basicOrderInfo ORDER BY saleTime DESC;"))) {
        if (codes.size() >= count)
            break;
        // The line count is read before anything is deleted, hence the comparison with stored and
        // not with lines.
        if (s_used.contains(code) || lineCount(code) != stored)
            continue;
        if (lines == 1)
            f.exec(QStringLiteral("DELETE FROM detailOrderInfo WHERE id = (SELECT MAX(id) FROM "
                                  "detailOrderInfo WHERE orderCode = ?);"),
                   {code});
        f.exec(QStringLiteral("UPDATE basicOrderInfo SET orderTotalStatus = '10', "
                              "returnFlag = '0' WHERE orderCode = ?;"),
               {code});
        // Every remaining line gets the same plain state, so that a status, return flag or waybill
        // number from the download cannot influence the test.
        f.exec(QStringLiteral("UPDATE detailOrderInfo SET orderLineStatus = '10', "
                              "o2oOrderType = '', returnFlag = '0', isprosupplierdelivery = '0', "
                              "expressno = '' WHERE orderCode = ?;"),
               {code});
        // The order server holds the same lines: it ships only the lines a delivery names.
        QJsonArray bookLines
            = f.market.orders().book().order(code).value(QStringLiteral("orderDetail")).toArray();
        // Entries are cut from the end, while the store lost the line with the highest id. Both
        // sides keep the same line as long as the lines were stored in the book's order.
        while (bookLines.size() > lines)
            bookLines.removeLast();
        f.market.orders().book().change(code,
                                        {{QStringLiteral("orderTotalStatus"), QStringLiteral("10")},
                                         {QStringLiteral("orderDetail"), bookLines}},
                                        {{QStringLiteral("orderLineStatus"), QStringLiteral("10")},
                                         {QStringLiteral("returnFlag"), QStringLiteral("0")},
                                         {QStringLiteral("expressno"), QString()}});
        s_used.insert(code);
        codes.append(code);
    }
    return codes;
}

// The other sale times are counted forward from here. They stay at or after it while i / run in
// sameTimeOrders does not exceed 1000.
QString sameTimeStart()
{
    return QStringLiteral("2098-01-01 00:00:00");
}

namespace {
// The code also serves as customer and product name, so the order can be recognised in those
// columns too. Its single line gets the code plus "001" as item number. The fake's order book is
// not touched.
bool storeSameTimeOrder(const QString &code, const QString &time)
{
    ApiServerFixture &f = ApiServerFixture::get();
    const bool header
        = f.exec(QStringLiteral("INSERT INTO basicOrderInfo (account, orderCode, orderTotalStatus, "
                                "saleTime, username, totalPayment, customername, mobphonenum, "
                                "customerAddress, memoinformation, orderremark, returnFlag, "
                                "productName) VALUES ('demo', ?, '10', ?, 'buyer', '9.90', ?, "
                                "'13900000000', '南京市', '', '', '0', '商品');"),
                 {code, time, code});
    const bool line
        = f.exec(QStringLiteral("INSERT INTO detailOrderInfo (account, orderCode, orderLineStatus, "
                                "commoditycode, productName, saleNum, o2oOrderType, "
                                "isprosupplierdelivery, omsitemno, returnFlag, saleTime) VALUES "
                                "('demo', ?, '10', 'P1', ?, '1', '', '0', ?, '0', ?);"),
                 {code, code, code + QStringLiteral("001"), time});
    if (!header || !line)
        qWarning("sameTimeOrders: %s could not be stored", qPrintable(code));
    return header && line;
}

// The sale time of the first run of sameTimeOrders, 2100-09-28. An order stored with it joins that
// run as an equal and does not stand alone ahead of it.
QString newestSameTime()
{
    return QDateTime::fromString(sameTimeStart(), QStringLiteral("yyyy-MM-dd hh:mm:ss"))
        .addDays(1000)
        .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}
} // namespace

// With count 5 and run 2 the codes are stored as ST10001, ST10000, ST10003, ST10002, ST10004, at
// days 1000, 1000, 999, 999 and 998 after the start. run must not be 0, as it is a divisor.
QStringList sameTimeOrders(int count, int run)
{
    const QDateTime base
        = QDateTime::fromString(sameTimeStart(), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    QList<QPair<QString, QString>> stored;
    for (int i = 0; i < count; ++i) {
        // Flipping the lowest bit swaps the neighbours 0 and 1, 2 and 3 and so on. The last of an
        // odd count has no partner and keeps its own number.
        const int swapped = (i ^ 1) < count ? i ^ 1 : i;
        const QString code = QStringLiteral("ST%1").arg(10000 + swapped);
        // Later runs are older: the newest time comes first in the store as well.
        const QString time
            = base.addDays(1000 - i / run).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        storeSameTimeOrder(code, time);
        stored.append({time, code});
    }
    // Text in this format sorts as the times do. The sort has to be stable, because orders of one
    // run must stay in the order they were stored.
    std::stable_sort(stored.begin(), stored.end(), [](const auto &a, const auto &b) {
        return a.first > b.first;
    });
    QStringList codes;
    for (const auto &order : qAsConst(stored))
        codes.append(order.second);
    return codes;
}

// Call it while the pager exists and before it has reported its first page. Without a pager
// nothing is connected and the list stays as it is.
void changeAfterFirstPage(QObject *dialog, const QString &change, const QString &leaving)
{
    auto *pager = dialog ? dialog->findChild<TradeOrderPager *>() : nullptr;
    if (!pager || change.isEmpty())
        return;
    // Shared by the calls of the lambda, since the pager can report progress more than once and
    // only the first report may change the list.
    auto done = std::make_shared<bool>(false);
    QObject::connect(pager, &TradeOrderPager::progressed, pager, [change, leaving, done] {
        if (*done)
            return;
        *done = true;
        if (change == QLatin1String("leaves")) {
            // Header and lines go together, otherwise the lines would be left without their order.
            for (const char *table : {"basicOrderInfo", "detailOrderInfo"})
                ApiServerFixture::get().exec(
                    QStringLiteral("DELETE FROM %1 WHERE orderCode = ?").arg(QLatin1String(table)),
                    {leaving});
        } else {
            // ST20000 lies above the codes sameTimeOrders gives for counts up to 10000, so it does
            // not collide with them.
            storeSameTimeOrder(QStringLiteral("ST20000"), newestSameTime());
        }
    });
}

void typeText(QLineEdit *edit, const QString &text)
{
    // QTest's key clicks know only ASCII; the edit takes any text from a key event's text.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QApplication::sendEvent(edit, &press);
}

int lineCount(const QString &orderCode)
{
    return ApiServerFixture::get().count(
        QStringLiteral("SELECT COUNT(*) FROM detailOrderInfo WHERE orderCode = ?;"), {orderCode});
}

bool exec(const QString &sql, const QVariantList &values)
{
    return ApiServerFixture::get().exec(sql, values);
}

// Returns null when setupUi returns true; the dialog is then already deleted. Otherwise the caller
// gets a dialog without a parent.
DeliverGoodsTipsWindow *open(const QStringList &codes)
{
    auto *dialog = new DeliverGoodsTipsWindow(QStringLiteral("DeliverGoodsTipsWindow"));
    bool all = false;
    QStringList checked = codes;
    tranQueryCondition condition;
    if (dialog->setupUi(all, checked, condition)) {
        delete dialog;
        return nullptr;
    }
    dialog->show();
    // This wait and the next only warn when they time out, so the caller still gets the dialog and
    // its own checks decide.
    if (!QTest::qWaitForWindowExposed(dialog))
        qWarning("the delivery dialog was not exposed");
    // The orders come in from the event loop, page by page.
    if (!TestSupport::waitUntil([dialog] { return !dialog->isLoading(); }))
        qWarning("the delivery dialog did not load its orders");
    return dialog;
}

void chooseCompany(QWidget *dialog, const QString &name)
{
    auto *edit = dialog->findChild<ExpressEditWidget *>(QStringLiteral("companyEdit"));
    QVERIFY(edit);
    edit->popButton()->click();
    QVERIFY(edit->panel());
    for (QPushButton *company : edit->panel()->findChildren<QPushButton *>()) {
        if (company->text() == name) {
            company->click();
            break;
        }
    }
    // The panel is closed whether or not a company matched; an unknown name then shows in the
    // comparison below.
    edit->hideExpressWidget();
    QCOMPARE(edit->text(), name);
}

void setWaybill(QWidget *dialog, const QString &waybill, int step)
{
    auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("waybillnumberEdit"));
    // Key clicks add to the text already there, so the old number has to go first.
    edit->clear();
    QTest::keyClicks(edit, waybill);
    // The first entry stands for step 1, so step 3 selects index 2.
    dialog->findChild<QComboBox *>(QStringLiteral("incrementalBox"))->setCurrentIndex(step - 1);
}

QPushButton *button(QWidget *dialog, const char *name)
{
    return dialog->findChild<QPushButton *>(QLatin1String(name));
}

// Rows are read to the end of the model. The table pads short lists to ten rows, so three lines
// give at least seven trailing empty texts.
QStringList column(DeliverGoodsTipsWindow *dialog, int column)
{
    const QAbstractItemModel *model
        = dialog->findChild<TradeTableView *>(QStringLiteral("deliverOrderTable"))->model();
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts.append(model->index(row, column).data().toString());
    return texts;
}

void clickLineBox(DeliverGoodsTipsWindow *dialog, int row)
{
    auto *view = dialog->findChild<TradeTableView *>(QStringLiteral("deliverOrderTable"));
    // The row must be in view first: visualRect depends on the scroll position, and a click
    // outside the viewport would miss the row.
    view->scrollTo(view->model()->index(row, 2));
    const QRect cell = view->visualRect(view->model()->index(row, 2));
    QTest::mouseClick(view->viewport(),
                      Qt::LeftButton,
                      Qt::NoModifier,
                      TradeCheckBoxDelegate::getCheckRect(cell).center());
}

void setOutcome(const QString &orderCode, const QString &outcome, int delayMs)
{
    QString query = QStringLiteral("code=%1&outcome=%2").arg(orderCode, outcome);
    // A delay of 0 is sent as such; only a negative one leaves the parameter out.
    if (delayMs >= 0)
        query += QStringLiteral("&delayMs=%1").arg(delayMs);
    QCOMPARE(DeliveryRoutes::control(ApiServerFixture::get().market, query).status, 200);
}

// Call it before the click that asks, since both the answer and the hook must be in place when the
// question opens.
void answerWhenAsked(bool yes,
                     const std::function<bool()> &ready,
                     const std::function<void()> &before)
{
    Question::answerNext({yes ? Question::Answer::Yes : Question::Answer::No});
    // The question stays open, as the box's own loop would keep it, until ready() holds.
    Question::setHook([ready, before](QDialog *) {
        // Removed first, so that a further question asked while the loop below runs does not enter
        // this hook again.
        Question::setHook(nullptr);
        if (ready && !TestSupport::loopUntil(ready, 20000))
            qWarning("the question was answered before it was ready");
        if (before)
            before();
    });
}

// The condition is polled every 10 ms and may be called long after this function has returned, so
// whatever the two functions capture must live until then.
void whenTrue(const std::function<bool()> &condition, const std::function<void()> &action)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, condition, action] {
        if (!condition())
            return;
        // Stopped before the action runs: an action with an event loop of its own would otherwise
        // be started again by the next tick. The timer is inside its own signal here, hence the
        // deferred delete.
        timer->stop();
        timer->deleteLater();
        action();
    });
    timer->start();
}

QStringList deliveryRequests()
{
    QStringList codes;
    for (const FakeRequest &request : ApiServerFixture::get().market.requestsTo(
             OrderRoutes::received(OrderRoutes::deliveryPath)))
        codes.append(request.queryValue(QStringLiteral("orderCode")));
    return codes;
}

// Requests with number N1 for orders A, A and B give "N1:A,B". A resend for the same order counts
// once, and requests without a number are left out.
QStringList numbersSentWithTwoOrders()
{
    QMap<QString, QStringList> ordersOf;
    for (const FakeRequest &request : ApiServerFixture::get().market.requestsTo(
             OrderRoutes::received(OrderRoutes::deliveryPath))) {
        const QString number = request.queryValue(QStringLiteral("expressNo"));
        const QString code = request.queryValue(QStringLiteral("orderCode"));
        if (!number.isEmpty() && !ordersOf[number].contains(code))
            ordersOf[number].append(code);
    }
    QStringList twice;
    for (auto it = ordersOf.cbegin(); it != ordersOf.cend(); ++it) {
        if (it.value().size() > 1)
            twice.append(it.key() + QLatin1Char(':') + it.value().join(QLatin1Char(',')));
    }
    return twice;
}

// Returns 0 at once when the query is refused, without waiting.
int runUpdate()
{
    TransactioApi *api = TransactioApi::getInstance();
    QSignalSpy finished(api, &TransactioApi::dataFinished);
    if (api->queryInfo(batch_query, {}) != 0)
        return 0;
    int status = 0;
    TestSupport::waitUntil(
        [&] {
            for (const QVariantList &call : finished) {
                // Only a signal whose second argument is 2 counts, so the end of another query
                // does not end the wait.
                if (call.at(1).toInt() == 2 && call.at(0).toInt() != 0)
                    status = call.at(0).toInt();
            }
            return status != 0;
        },
        10000);
    return status;
}

} // namespace DeliveryFixture
