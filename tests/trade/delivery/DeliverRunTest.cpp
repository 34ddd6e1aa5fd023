#include "ApiServerFixture.h"
#include "DeliveryFixture.h"
#include "DeliveryRoutes.h"
#include "OrderRoutes.h"
#include "TradePageFixture.h"
#include "net/RequestTimeLimit.h"
#include "tests/support/TestSupport.h"
#include "trade/data/TransactioApi.h"
#include "trade/delivery/DeliverGoodsTipsWindow.h"
#include "trade/kit/TradeTableView.h"
#include "trade/manager/BusinessManagerTableModel.h"
#include "trade/manager/BusinessManagerTableView.h"
#include "trade/manager/BusinessManagerWidget.h"
#include "trade/print/TradePrintOrderTipsWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolTip>

using namespace DeliveryFixture;

namespace {
const int kSlowMs = 1500;

QString deliveryPath()
{
    return OrderRoutes::received(OrderRoutes::deliveryPath);
}

QString progressText(QWidget *dialog)
{
    return dialog->findChild<QLabel *>(QStringLiteral("progresstext"))->text();
}

// "无需物流" with the deliveryman 张三 and his number.
void chooseNoLogistics(QWidget *dialog)
{
    QTest::mouseClick(dialog->findChild<QRadioButton *>(QStringLiteral("noLogisticsRadio")),
                      Qt::LeftButton,
                      Qt::NoModifier,
                      QPoint(8, 8));
    typeText(dialog->findChild<QLineEdit *>(QStringLiteral("deliverymanEdit")),
             QStringLiteral("张三"));
    QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("numberEdit")),
                     QStringLiteral("13912345678"));
}

QStringList announced(const QSignalSpy &spy)
{
    QStringList codes;
    for (const QVariantList &call : spy)
        codes += call.at(0).toStringList();
    return codes;
}

const QString kUnknown = QStringLiteral("结果未知，请刷新订单后确认");
} // namespace

// Sending from the batch delivery dialog against the fake order server over 127.0.0.1: one
// request per order and one after the other, a result per line, and an honest cancel.
class DeliverRunTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ApiServerFixture::get(); }
    void init() { downloadShop(); }
    void cleanup();

    void ordersShipOneAfterAnotherWithALineResultEach();
    void cancelKeepsTheOrderInFlightHonest_data();
    void cancelKeepsTheOrderInFlightHonest();
    void returnAtTheCancelQuestionCancelsNothing();
    void aReplyForAnotherOrderIsNotFiledUnderTheShownOne();
    void closingBeforeTheLateAnswerStillAnnouncesIt();
    void aDeliveryLeftUnansweredIsUnknownAndNotSentAgain();
    void aDeliveryTakenBeforeTheConnectionDroppedIsNotSentAgain();
    void theUpdateAfterClosingRunsWhole();
    void aRunThatShippedNothingCanBeSentAgain();
    void aRunThatShippedSomeSendsWhatIsLeft();
    void aRunAfterSwitchingToNoLogisticsSendsNoWaybill();
    void theDialogShowsAtOnceAndASecondOpenWhileItLoadsOpensNothing();
    void ordersJustShippedAreAllInThePrintDialog_data();
    void ordersJustShippedAreAllInThePrintDialog();

private:
    QPointer<DeliverGoodsTipsWindow> m_dialog;
};

void DeliverRunTest::cleanup()
{
    // An answer the test did not use reaches no later test.
    Question::resetSeam();
    if (m_dialog && m_dialog->isDelivering())
        QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->isDelivering(), 10000);
    delete m_dialog.data();
    DeliveryRoutes::control(ApiServerFixture::get().market, QStringLiteral("action=clear"));
    TradePageFixture::hideToast();
}

void DeliverRunTest::ordersShipOneAfterAnotherWithALineResultEach()
{
    const QStringList two = paidOrders(2, 2);
    const QStringList one = paidOrders(1, 2);
    QCOMPARE(two.size(), 2);
    QCOMPARE(one.size(), 2);
    // Rows: X (0) with X1, X2; Y (3); Z (4) with Z1, Z2; W (7).
    const QString x = two.at(0), y = one.at(0), z = two.at(1), w = one.at(1);
    setOutcome(y, QStringLiteral("biz.orderDelivery.expressno-value:existence"));
    setOutcome(w, QStringLiteral("dropped"));
    m_dialog = open({x, y, z, w});
    QVERIFY(m_dialog);
    clickLineBox(m_dialog, 2);
    clickLineBox(m_dialog, 5);
    clickLineBox(m_dialog, 6);
    chooseCompany(m_dialog, QStringLiteral("顺丰速运"));
    setWaybill(m_dialog, QStringLiteral("SF100"));

    // Each request must find the replies of all earlier orders handled.
    ApiServerFixture &f = ApiServerFixture::get();
    QStringList answeredAtRequest;
    // Disconnected when the test returns, even early on a failure.
    QObject watch;
    connect(&f.market, &FakeMarket::requestReceived, &watch, [&](const FakeRequest &request) {
        if (request.path != deliveryPath() || !m_dialog)
            return;
        int answered = 0;
        for (const QString &text : column(m_dialog, 5))
            answered += text.isEmpty() || text == QStringLiteral("发货中…") ? 0 : 1;
        answeredAtRequest.append(request.queryValue(QStringLiteral("orderCode")) + ":"
                                 + QString::number(answered));
    });
    QSignalSpy refreshed(TransactioApi::getInstance(), &TransactioApi::diliverData);
    QTest::mouseClick(button(m_dialog, "saveBtn"), Qt::LeftButton);
    QVERIFY(m_dialog->isDelivering());
    for (const char *name : {"saveBtn", "previewBtn", "clearBtn"})
        QVERIFY(!button(m_dialog, name)->isEnabled());
    QVERIFY(!m_dialog->findChild<QCheckBox *>(QStringLiteral("checkBox"))->isEnabled());
    QVERIFY(!m_dialog->findChild<QRadioButton *>(QStringLiteral("noLogisticsRadio"))->isEnabled());
    QVERIFY(!m_dialog->findChild<QRadioButton *>(QStringLiteral("ownLogisticsRadio"))->isEnabled());

    QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->isDelivering(), 10000);
    // Z has no ticked line: it is never sent. The dropped W went out once.
    QCOMPARE(deliveryRequests(), (QStringList {x, y, w}));
    QCOMPARE(answeredAtRequest.value(0), x + QStringLiteral(":0"));
    QCOMPARE(answeredAtRequest.value(1), y + QStringLiteral(":2"));
    QCOMPARE(answeredAtRequest.value(2), w + QStringLiteral(":5"));

    const FakeRequest first = f.market.requestsTo(deliveryPath()).first();
    QStringList keys;
    for (const auto &item : first.queryItems)
        keys.append(item.first);
    keys.sort();
    QCOMPARE(keys,
             (QStringList {QStringLiteral("deliveryPerName"),
                           QStringLiteral("deliveryPerPhone"),
                           QStringLiteral("expressCompanyCode"),
                           QStringLiteral("expressNo"),
                           QStringLiteral("isAllFps"),
                           QStringLiteral("logisticsType"),
                           QStringLiteral("orderCode"),
                           QStringLiteral("orderLineNumbers"),
                           QStringLiteral("productCodes")}));
    const QStringList firstLine
        = f.column(QStringLiteral("SELECT commoditycode || '|' || omsitemno FROM detailOrderInfo "
                                  "WHERE orderCode = ? ORDER BY id LIMIT 1;"),
                   {x});
    QCOMPARE(first.queryValue(QStringLiteral("productCodes")) + QLatin1Char('|')
                 + first.queryValue(QStringLiteral("orderLineNumbers")),
             firstLine.value(0));
    QCOMPARE(first.queryValue(QStringLiteral("logisticsType")), QStringLiteral("2"));
    QCOMPARE(first.queryValue(QStringLiteral("expressCompanyCode")), QStringLiteral("SF"));
    QCOMPARE(first.queryValue(QStringLiteral("expressNo")), QStringLiteral("SF100"));
    QCOMPARE(first.queryValue(QStringLiteral("isAllFps")), QStringLiteral("false"));
    QCOMPARE(first.queryValue(QStringLiteral("deliveryPerName")), QString());
    // Z took no number: W follows Y.
    QCOMPARE(f.market.requestsTo(deliveryPath()).last().queryValue(QStringLiteral("expressNo")),
             QStringLiteral("SF102"));

    QCOMPARE(column(m_dialog, 5).mid(0, 8),
             (QStringList {QString(),
                           QStringLiteral("发货成功"),
                           QStringLiteral("未发货"),
                           QStringLiteral("发货失败, 该物流单号已存在，请重新输入物流单号！"),
                           QString(),
                           QStringLiteral("未发货"),
                           QStringLiteral("未发货"),
                           kUnknown}));
    QCOMPARE(progressText(m_dialog), QStringLiteral("100%"));
    // Only the ticked line of X shipped: the order server keeps it partly shipped, its other
    // line waiting.
    const QJsonObject shipped = f.market.orders().book().order(x);
    QCOMPARE(shipped.value(QStringLiteral("orderTotalStatus")).toString(), QStringLiteral("21"));
    QStringList lineStates;
    for (const QJsonValue &line : shipped.value(QStringLiteral("orderDetail")).toArray())
        lineStates.append(line.toObject().value(QStringLiteral("orderLineStatus")).toString());
    QCOMPARE(lineStates, (QStringList {QStringLiteral("20"), QStringLiteral("10")}));

    // A finished run closes at once and announces the delivered order and, again, the one of
    // unknown result, which was read again when it was known to be unknown.
    QTest::mouseClick(button(m_dialog, "cancelBtn"), Qt::LeftButton);
    QTRY_VERIFY(m_dialog.isNull());
    QCOMPARE(announced(refreshed), (QStringList {w, x, w}));
}

void DeliverRunTest::cancelKeepsTheOrderInFlightHonest_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QStringList>("results");
    QTest::addColumn<int>("sent");
    const QString done = QStringLiteral("发货成功");
    const QString cancelled = QStringLiteral("取消发货");
    QTest::newRow("关闭, 是") << QStringLiteral("cancelBtn") << true
                              << QStringList {done, cancelled, cancelled} << 1;
    QTest::newRow("Escape, 是") << QStringLiteral("escape") << true
                                << QStringList {done, cancelled, cancelled} << 1;
    QTest::newRow("title close, 否")
        << QStringLiteral("sysClose") << false << QStringList {done, done, done} << 3;
}

void DeliverRunTest::cancelKeepsTheOrderInFlightHonest()
{
    QFETCH(QString, trigger);
    QFETCH(bool, yes);
    QFETCH(QStringList, results);
    QFETCH(int, sent);
    const QStringList codes = paidOrders(1, 3);
    QCOMPARE(codes.size(), 3);
    setOutcome(codes.at(0), QStringLiteral("slow"), kSlowMs);
    m_dialog = open(codes);
    QVERIFY(m_dialog);
    chooseNoLogistics(m_dialog);
    QSignalSpy refreshed(TransactioApi::getInstance(), &TransactioApi::diliverData);
    QTest::mouseClick(button(m_dialog, "saveBtn"), Qt::LeftButton);
    QVERIFY(ApiServerFixture::get().market.waitForRequests(deliveryPath(), 1));

    QStringList whileAsked;
    answerWhenAsked(yes, {}, [&] { whileAsked = column(m_dialog, 5).mid(0, 3); });
    if (trigger == QLatin1String("escape"))
        QTest::keyClick(m_dialog, Qt::Key_Escape);
    else
        QTest::mouseClick(button(m_dialog, qPrintable(trigger)), Qt::LeftButton);
    QVERIFY(m_dialog);
    QCOMPARE(whileAsked, (QStringList {QStringLiteral("发货中…"), QString(), QString()}));
    if (yes) {
        // Only the unsent orders are cancelled; the one in flight waits for its answer.
        QVERIFY(!m_dialog->isDelivering());
        QCOMPARE(column(m_dialog, 5).mid(1, 2), results.mid(1));
    }
    QTRY_COMPARE_WITH_TIMEOUT(column(m_dialog, 5).mid(0, 3), results, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->isDelivering(), 10000);
    QCOMPARE(deliveryRequests(), codes.mid(0, sent));
    QCOMPARE(ApiServerFixture::get()
                 .market.requestsTo(deliveryPath())
                 .first()
                 .queryValue(QStringLiteral("logisticsType")),
             QStringLiteral("1"));

    QTest::mouseClick(button(m_dialog, "cancelBtn"), Qt::LeftButton);
    QTRY_VERIFY(m_dialog.isNull());
    // The late answer counts: its order is announced with the rest.
    QCOMPARE(announced(refreshed), codes.mid(0, sent));
}

// The question shows for real: a Return, as the merchant presses it while it asks, reaches the
// focused 否, and the run goes on.
void DeliverRunTest::returnAtTheCancelQuestionCancelsNothing()
{
    const QStringList codes = paidOrders(1, 2);
    QCOMPARE(codes.size(), 2);
    setOutcome(codes.at(0), QStringLiteral("slow"), kSlowMs);
    m_dialog = open(codes);
    QVERIFY(m_dialog);
    chooseNoLogistics(m_dialog);
    QTest::mouseClick(button(m_dialog, "saveBtn"), Qt::LeftButton);
    QVERIFY(ApiServerFixture::get().market.waitForRequests(deliveryPath(), 1));

    QString pressedAt = QStringLiteral("nothing: the question never showed");
    Question::setHook([&pressedAt](QDialog *box) {
        Question::setHook(nullptr);
        const QPointer<QDialog> shown(box);
        whenTrue([shown] { return !shown || shown->isActiveWindow(); },
                 [shown, &pressedAt] {
                     if (!shown)
                         return;
                     QWidget *focused = QApplication::focusWidget();
                     auto *button = qobject_cast<QPushButton *>(focused);
                     pressedAt = button ? button->text() : QStringLiteral("no button");
                     QTest::keyClick(focused ? focused : shown.data(), Qt::Key_Return);
                 });
    });
    QTest::mouseClick(button(m_dialog, "cancelBtn"), Qt::LeftButton);
    QVERIFY(m_dialog);
    QCOMPARE(pressedAt, QStringLiteral("否"));
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->isDelivering(), 10000);
    QCOMPARE(column(m_dialog, 5).mid(0, 2),
             (QStringList {QStringLiteral("发货成功"), QStringLiteral("发货成功")}));
    QCOMPARE(deliveryRequests(), codes);
}

void DeliverRunTest::aReplyForAnotherOrderIsNotFiledUnderTheShownOne()
{
    const QStringList codes = paidOrders(1, 2);
    QCOMPARE(codes.size(), 2);
    setOutcome(codes.at(0), QStringLiteral("slow"), kSlowMs);
    m_dialog = open(codes);
    QVERIFY(m_dialog);
    chooseCompany(m_dialog, QStringLiteral("中通快递"));
    setWaybill(m_dialog, QStringLiteral("ZT1"));
    QTest::mouseClick(button(m_dialog, "saveBtn"), Qt::LeftButton);
    QVERIFY(ApiServerFixture::get().market.waitForRequests(deliveryPath(), 1));

    // The delivery page of an order detail, say, ships another order meanwhile.
    TransactioApi *api = TransactioApi::getInstance();
    emit api->dataReady(6, 0, QJsonObject {{QStringLiteral("orderCode"), codes.at(1)}}, 1);
    emit api->dataReady(6, 1, QJsonObject {{QStringLiteral("error_msg"), QStringLiteral("x")}}, 1);
    QCoreApplication::processEvents();
    QCOMPARE(column(m_dialog, 5).mid(0, 2), (QStringList {QStringLiteral("发货中…"), QString()}));
    QCOMPARE(deliveryRequests(), QStringList {codes.at(0)});

    QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->isDelivering(), 10000);
    QCOMPARE(column(m_dialog, 5).mid(0, 2),
             (QStringList {QStringLiteral("发货成功"), QStringLiteral("发货成功")}));
    QCOMPARE(deliveryRequests(), codes);
}

// The answer of the order in flight comes after the dialog was closed, and later than any wait
// of the dialog's own: the request layer alone ends a request, so the answer still reaches its
// receiver, the list hears of the order, and the receiver is freed by that answer.
void DeliverRunTest::closingBeforeTheLateAnswerStillAnnouncesIt()
{
    FakeMarket &market = ApiServerFixture::get().market;
    const QStringList codes = paidOrders(1, 2);
    QCOMPARE(codes.size(), 2);
    market.queueReply(deliveryPath(), FakeReply::held());
    const auto release = qScopeGuard([&market] { market.releaseHeld(); });
    m_dialog = open(codes);
    QVERIFY(m_dialog);
    chooseCompany(m_dialog, QStringLiteral("中通快递"));
    setWaybill(m_dialog, QStringLiteral("ZT7"));
    QSignalSpy refreshed(TransactioApi::getInstance(), &TransactioApi::diliverData);
    QTest::mouseClick(button(m_dialog, "saveBtn"), Qt::LeftButton);
    QTRY_COMPARE(market.heldCount(), 1);
    answerWhenAsked(true, {}, [] {});
    QTest::mouseClick(button(m_dialog, "cancelBtn"), Qt::LeftButton);
    QVERIFY(m_dialog);
    QVERIFY(!m_dialog->isDelivering());
    // Closed while the first order's answer is still on its way. A short limit meanwhile
    // shortens any wait the dialog would derive from it; the request itself keeps its own.
    const QObjectList before = QCoreApplication::instance()->children();
    const int shortLimitMs = 100;
    RequestTimeLimit::setInterval(shortLimitMs);
    QTest::mouseClick(button(m_dialog, "cancelBtn"), Qt::LeftButton);
    RequestTimeLimit::setInterval(RequestTimeLimit::DefaultInterval);
    QTRY_VERIFY(m_dialog.isNull());
    QPointer<QObject> receiver;
    for (QObject *child : QCoreApplication::instance()->children()) {
        if (!before.contains(child) && child->metaObject() == &QObject::staticMetaObject)
            receiver = child;
    }
    QVERIFY(receiver);
    QVERIFY(announced(refreshed).isEmpty());
    // The answer comes after any timer the close started from that limit has run out.
    QTimer::singleShot(4 * shortLimitMs, &market, [&market] { market.releaseHeld(); });
    QTRY_COMPARE_WITH_TIMEOUT(announced(refreshed), codes.mid(0, 1), 10000);
    QTRY_VERIFY(receiver.isNull());
    QCOMPARE(deliveryRequests(), codes.mid(0, 1));
}

void DeliverRunTest::aDeliveryLeftUnansweredIsUnknownAndNotSentAgain()
{
    const QStringList codes = paidOrders(1, 3);
    QCOMPARE(codes.size(), 3);
    // The server ships the first at once and answers well after the time limit; the second
    // is refused, so that the dialog offers to send what is left.
    const int limitMs = 500;
    setOutcome(codes.at(0), QStringLiteral("slow"), 8 * limitMs);
    setOutcome(codes.at(1), QStringLiteral("biz.orderDelivery.expressno-value:existence"));
    m_dialog = open(codes);
    QVERIFY(m_dialog);
    chooseCompany(m_dialog, QStringLiteral("中通快递"));
    setWaybill(m_dialog, QStringLiteral("ZT300"));
    QSignalSpy refreshed(TransactioApi::getInstance(), &TransactioApi::diliverData);
    QCOMPARE(RequestTimeLimit::interval(), 30000);
    RequestTimeLimit::setInterval(limitMs);
    QTest::mouseClick(button(m_dialog, "saveBtn"), Qt::LeftButton);
    QVERIFY(ApiServerFixture::get().market.waitForRequests(deliveryPath(), 1));
    QCOMPARE(column(m_dialog, 5).value(0), QStringLiteral("发货中…"));
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->isDelivering(), 6 * limitMs);
    RequestTimeLimit::setInterval(RequestTimeLimit::DefaultInterval);
    const QString &unknown = kUnknown;
    const QString refused = QStringLiteral("发货失败, 该物流单号已存在，请重新输入物流单号！");
    QCOMPARE(column(m_dialog, 5).mid(0, 3),
             (QStringList {unknown, refused, QStringLiteral("发货成功")}));
    // The list reads the order again rather than taking it for failed.
    QVERIFY(announced(refreshed).contains(codes.at(0)));

    // What is left goes again; the order of unknown result does not.
    DeliveryRoutes::control(ApiServerFixture::get().market, QStringLiteral("action=clear"));
    QVERIFY(button(m_dialog, "saveBtn")->isEnabled());
    setWaybill(m_dialog, QStringLiteral("ZT390"));
    QTest::mouseClick(button(m_dialog, "saveBtn"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->isDelivering(), 10000);
    QCOMPARE(column(m_dialog, 5).mid(0, 3),
             (QStringList {unknown, QStringLiteral("发货成功"), QStringLiteral("发货成功")}));
    QCOMPARE(deliveryRequests(), codes + QStringList {codes.at(1)});
    QCOMPARE(ApiServerFixture::get()
                 .market.requestsTo(deliveryPath())
                 .last()
                 .queryValue(QStringLiteral("expressNo")),
             QStringLiteral("ZT390"));
    QVERIFY(!button(m_dialog, "saveBtn")->isEnabled());
    QTest::mouseClick(button(m_dialog, "cancelBtn"), Qt::LeftButton);
    QTRY_VERIFY(m_dialog.isNull());
    QVERIFY(announced(refreshed).contains(codes.at(0)));
    QCOMPARE(deliveryRequests(), codes + QStringList {codes.at(1)});
}

// The server ships the first order and closes the connection before its answer: a copy would
// be refused ("订单行状态不允许发货") and shown as a failure of an order that was shipped.
void DeliverRunTest::aDeliveryTakenBeforeTheConnectionDroppedIsNotSentAgain()
{
    const QStringList codes = paidOrders(1, 2);
    QCOMPARE(codes.size(), 2);
    ApiServerFixture &f = ApiServerFixture::get();
    f.market.queueReply(deliveryPath(), FakeReply::appliedThenDropped());
    m_dialog = open(codes);
    QVERIFY(m_dialog);
    chooseCompany(m_dialog, QStringLiteral("中通快递"));
    setWaybill(m_dialog, QStringLiteral("ZT500"));
    QSignalSpy refreshed(TransactioApi::getInstance(), &TransactioApi::diliverData);
    QTest::mouseClick(button(m_dialog, "saveBtn"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->isDelivering(), 10000);
    QCOMPARE(column(m_dialog, 5).mid(0, 2), (QStringList {kUnknown, QStringLiteral("发货成功")}));
    QCOMPARE(deliveryRequests(), codes);
    // The list reads the shipped order again.
    QVERIFY(announced(refreshed).contains(codes.at(0)));
    QCOMPARE(f.market.orders().book().order(codes.at(0)).value(QStringLiteral("orderTotalStatus")),
             QJsonValue(QStringLiteral("20")));
    // Nothing is left to send.
    QVERIFY(!button(m_dialog, "saveBtn")->isEnabled());
}

void DeliverRunTest::theUpdateAfterClosingRunsWhole()
{
    const QStringList codes = paidOrders(1, 1);
    QCOMPARE(codes.size(), 1);
    // The trade list refreshes the shipped orders as the dialog closes.
    BusinessManagerWidget list;
    m_dialog = open(codes);
    QVERIFY(m_dialog);
    chooseCompany(m_dialog, QStringLiteral("中通快递"));
    setWaybill(m_dialog, QStringLiteral("ZT9"));
    QTest::mouseClick(button(m_dialog, "saveBtn"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->isDelivering(), 10000);
    QCOMPARE(column(m_dialog, 5).value(0), QStringLiteral("发货成功"));
    QSignalSpy refreshed(list.regularTable()->tableModel(),
                         &BusinessManagerTableModel::rowListUpdateFinished);
    QTest::mouseClick(button(m_dialog, "cancelBtn"), Qt::LeftButton);
    QTRY_VERIFY(m_dialog.isNull());
    QTRY_COMPARE_WITH_TIMEOUT(refreshed.count(), 1, 10000);

    // The dialog's hold on the update is gone: the merchant's next update is not stopped.
    TransactioApi *api = TransactioApi::getInstance();
    QVERIFY(!api->downloadSwitch());
    QCOMPARE(runUpdate(), 1);
}

void DeliverRunTest::aRunThatShippedNothingCanBeSentAgain()
{
    const QStringList codes = paidOrders(1, 2);
    QCOMPARE(codes.size(), 2);
    for (const QString &code : codes)
        setOutcome(code, QStringLiteral("biz.orderDelivery.expressno-value:existence"));
    m_dialog = open(codes);
    QVERIFY(m_dialog);
    chooseCompany(m_dialog, QStringLiteral("中通快递"));
    setWaybill(m_dialog, QStringLiteral("ZT40"));
    QTest::mouseClick(button(m_dialog, "saveBtn"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->isDelivering(), 10000);
    const QString failed = QStringLiteral("发货失败, 该物流单号已存在，请重新输入物流单号！");
    QCOMPARE(column(m_dialog, 5).mid(0, 2), (QStringList {failed, failed}));

    // The whole reason is there to read, however narrow its column.
    auto *view = m_dialog->findChild<TradeTableView *>(QStringLiteral("deliverOrderTable"));
    view->setColumnWidth(5, 60);
    const QModelIndex result = view->model()->index(0, 5);
    const QPoint at = view->visualRect(result).center();
    QHelpEvent help(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(view->viewport(), &help);
    QTRY_COMPARE(QToolTip::text(), failed);
    QToolTip::hideText();

    // Nothing shipped: every order is still to do, and "发货" takes them again.
    for (const char *name : {"saveBtn", "previewBtn", "clearBtn"})
        QVERIFY2(button(m_dialog, name)->isEnabled(), name);
    QVERIFY(m_dialog->findChild<QRadioButton *>(QStringLiteral("noLogisticsRadio"))->isEnabled());
    DeliveryRoutes::control(ApiServerFixture::get().market, QStringLiteral("action=clear"));
    setWaybill(m_dialog, QStringLiteral("ZT50"));
    QTest::mouseClick(button(m_dialog, "saveBtn"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->isDelivering(), 10000);
    QCOMPARE(column(m_dialog, 5).mid(0, 2),
             (QStringList {QStringLiteral("发货成功"), QStringLiteral("发货成功")}));
    QCOMPARE(deliveryRequests(), codes + codes);
    // Everything shipped: nothing is left to do.
    QVERIFY(!button(m_dialog, "saveBtn")->isEnabled());
}

// Some orders shipped, one refused: "发货" takes what is left once mended, never the shipped
// ones, whose rows keep what they were sent with; the new start number is for what is left.
void DeliverRunTest::aRunThatShippedSomeSendsWhatIsLeft()
{
    const QStringList codes = paidOrders(1, 3);
    QCOMPARE(codes.size(), 3);
    setOutcome(codes.at(1), QStringLiteral("biz.orderDelivery.expressno-value:existence"));
    m_dialog = open(codes);
    QVERIFY(m_dialog);
    chooseCompany(m_dialog, QStringLiteral("中通快递"));
    setWaybill(m_dialog, QStringLiteral("ZT60"));
    QSignalSpy refreshed(TransactioApi::getInstance(), &TransactioApi::diliverData);
    QTest::mouseClick(button(m_dialog, "saveBtn"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->isDelivering(), 10000);
    const QString failed = QStringLiteral("发货失败, 该物流单号已存在，请重新输入物流单号！");
    QCOMPARE(column(m_dialog, 5).mid(0, 3),
             (QStringList {QStringLiteral("发货成功"), failed, QStringLiteral("发货成功")}));
    QVERIFY(button(m_dialog, "saveBtn")->isEnabled());
    // The rows keep matching what was shipped from them; 预览 shows what the next run sends.
    QVERIFY(!button(m_dialog, "clearBtn")->isEnabled());
    QVERIFY(button(m_dialog, "previewBtn")->isEnabled());
    QVERIFY(!m_dialog->findChild<QCheckBox *>(QStringLiteral("checkBox"))->isEnabled());
    QVERIFY(!m_dialog->findChild<QRadioButton *>(QStringLiteral("noLogisticsRadio"))->isEnabled());

    DeliveryRoutes::control(ApiServerFixture::get().market, QStringLiteral("action=clear"));
    setWaybill(m_dialog, QStringLiteral("ZT90"));
    QTest::mouseClick(button(m_dialog, "saveBtn"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->isDelivering(), 10000);
    QCOMPARE(column(m_dialog, 5).mid(0, 3),
             (QStringList {QStringLiteral("发货成功"),
                           QStringLiteral("发货成功"),
                           QStringLiteral("发货成功")}));
    QCOMPARE(column(m_dialog, 4).mid(0, 3), (QStringList {"ZT60", "ZT90", "ZT62"}));
    QCOMPARE(deliveryRequests(), codes + QStringList {codes.at(1)});
    QCOMPARE(ApiServerFixture::get()
                 .market.requestsTo(deliveryPath())
                 .last()
                 .queryValue(QStringLiteral("expressNo")),
             QStringLiteral("ZT90"));
    QVERIFY(!button(m_dialog, "saveBtn")->isEnabled());
    QTest::mouseClick(button(m_dialog, "cancelBtn"), Qt::LeftButton);
    QTRY_VERIFY(m_dialog.isNull());
    QStringList sent = announced(refreshed);
    sent.sort();
    QStringList all = codes;
    all.sort();
    QCOMPARE(sent, all);
}

// Nothing shipped with the own logistics, then "无需物流": the new run sends the deliveryman,
// and none of the company or waybill of the run before.
void DeliverRunTest::aRunAfterSwitchingToNoLogisticsSendsNoWaybill()
{
    const QStringList codes = paidOrders(1, 1);
    QCOMPARE(codes.size(), 1);
    setOutcome(codes.at(0), QStringLiteral("biz.orderDelivery.expressno-value:existence"));
    m_dialog = open(codes);
    QVERIFY(m_dialog);
    chooseCompany(m_dialog, QStringLiteral("中通快递"));
    setWaybill(m_dialog, QStringLiteral("ZT40"));
    QTest::mouseClick(button(m_dialog, "saveBtn"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->isDelivering(), 10000);
    QCOMPARE(deliveryRequests(), codes);

    DeliveryRoutes::control(ApiServerFixture::get().market, QStringLiteral("action=clear"));
    chooseNoLogistics(m_dialog);
    QTest::mouseClick(button(m_dialog, "saveBtn"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->isDelivering(), 10000);
    QCOMPARE(deliveryRequests(), codes + codes);
    const FakeRequest second = ApiServerFixture::get().market.requestsTo(deliveryPath()).last();
    QStringList sent;
    for (const char *key : {"logisticsType",
                            "deliveryPerName",
                            "deliveryPerPhone",
                            "expressCompanyCode",
                            "expressNo"})
        sent.append(second.queryValue(QLatin1String(key)));
    QCOMPARE(sent, (QStringList {"1", "张三", "13912345678", QString(), QString()}));
    QCOMPARE(column(m_dialog, 5).value(0), QStringLiteral("发货成功"));
}

void DeliverRunTest::theDialogShowsAtOnceAndASecondOpenWhileItLoadsOpensNothing()
{
    const QStringList codes = paidOrders(1, 2);
    QCOMPARE(codes.size(), 2);
    const auto dialogs = [] {
        QList<DeliverGoodsTipsWindow *> shown;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<DeliverGoodsTipsWindow *>(widget))
                shown.append(dialog);
        }
        return shown;
    };
    bool loadingAtSecond = false;
    bool shownWhileLoading = false;
    int dialogsAfterSecond = 0;
    // Runs from the first dialog's own loop, before its first page is read: the merchant
    // presses "批量发货" again.
    QTimer::singleShot(0, this, [&] {
        const QList<DeliverGoodsTipsWindow *> first = dialogs();
        if (first.size() != 1)
            return;
        loadingAtSecond = first.first()->isLoading();
        shownWhileLoading = first.first()->isVisible();
        DeliverGoodsTipsWindow::openDeliverWindow(false, codes, tranQueryCondition());
        dialogsAfterSecond = dialogs().size();
    });
    QStringList listed;
    whenTrue([&] { return dialogs().size() == 1 && !dialogs().first()->isLoading(); },
             [&] {
                 listed = column(dialogs().first(), 1).mid(0, 2);
                 QTest::mouseClick(button(dialogs().first(), "cancelBtn"), Qt::LeftButton);
             });
    DeliverGoodsTipsWindow::openDeliverWindow(false, codes, tranQueryCondition());
    QVERIFY(loadingAtSecond);
    QVERIFY(shownWhileLoading);
    QCOMPARE(dialogsAfterSecond, 1);
    QCOMPARE(listed, codes);
    QTRY_VERIFY(dialogs().isEmpty());
}

void DeliverRunTest::ordersJustShippedAreAllInThePrintDialog_data()
{
    QTest::addColumn<QString>("windowName");
    QTest::newRow("打印发货单") << QStringLiteral("TradePrintOrderTipsWindowDispatch");
    QTest::newRow("打印运单") << QStringLiteral("TradePrintOrderTipsWindowWaybill");
}

void DeliverRunTest::ordersJustShippedAreAllInThePrintDialog()
{
    QFETCH(QString, windowName);
    const QStringList codes = paidOrders(1, 3);
    QCOMPARE(codes.size(), 3);
    // The list refreshes the shipped orders in the store as the dialog closes.
    BusinessManagerWidget list;
    m_dialog = open(codes);
    QVERIFY(m_dialog);
    chooseCompany(m_dialog, QStringLiteral("中通快递"));
    setWaybill(m_dialog, QStringLiteral("ZT30"));
    QTest::mouseClick(button(m_dialog, "saveBtn"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->isDelivering(), 10000);
    QTest::mouseClick(button(m_dialog, "cancelBtn"), Qt::LeftButton);
    QTRY_VERIFY(m_dialog.isNull());
    ApiServerFixture &f = ApiServerFixture::get();
    const auto unshipped = [&] {
        return f.count(QStringLiteral("SELECT COUNT(*) FROM basicOrderInfo WHERE orderCode IN "
                                      "(?, ?, ?) AND orderTotalStatus = '10';"),
                       {codes.at(0), codes.at(1), codes.at(2)});
    };
    QTRY_COMPARE_WITH_TIMEOUT(unshipped(), 0, 10000);

    // Still ticked in the "待发货" list, whose filter they no longer match.
    tranQueryCondition toShip;
    toShip.orderTotalStatus = QStringLiteral("10,21");
    auto *print = new TradePrintOrderTipsWindow(windowName);
    QPointer<TradePrintOrderTipsWindow> guard(print);
    bool all = false;
    QStringList ticked = codes;
    print->setupUi(all, ticked, toShip, {});
    QTRY_VERIFY(guard && !print->isLoading());
    const QAbstractItemModel *model
        = print->findChild<TradeTableView *>(QStringLiteral("printOrderTable"))->model();
    QStringList listed;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QString code = model->index(row, 1).data().toString();
        if (!code.isEmpty())
            listed.append(code);
    }
    delete print;
    QStringList expected = codes;
    expected.sort();
    listed.sort();
    QCOMPARE(listed, expected);
}

TORAVI_TEST_CLASS(DeliverRunTest)
#include "DeliverRunTest.moc"
