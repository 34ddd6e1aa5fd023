/*
 * Sets up one shared test environment for the trade detail pane: a market server run by the
 * fixture, a fixed user, seeded orders and a host window with the real pane in it. An order goes
 * into the server's book through addOrder(), newPane() builds the window, and open() triggers the
 * order code and waits until its page is built. Paths of finished network replies collect in
 * m_answered, which answered() counts by prefix. The server, the pane and that list are shared by
 * every caller of get(), so reset() is what separates one test from the next.
 */
#include "DetailFixture.h"

#include "DeliveryRoutes.h"

#include "app/CommonData.h"
#include "net/NetWorkProc.h"
#include "tests/support/TestSupport.h"
#include "trade/data/TransactioApi.h"
#include "trade/detail/QCusToolTipTwo.h"
#include "trade/detail/TradeBasicWidget.h"
#include "trade/detail/TradeInfoWidget.h"
#include "trade/detail/TradeTabWidget.h"
#include "widgets/QCusToolTip.h"
#include "widgets/controls/CSplitter.h"

#include <QListWidget>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

// The function-local static is built on the first call, so the server start and the process-wide
// setup in the constructor happen once, however many tests ask for the fixture.
DetailFixture &DetailFixture::get()
{
    static DetailFixture fixture;
    return fixture;
}

DetailFixture::DetailFixture()
{
    market.setShopSize(10, 10);
    market.start();
    // The address is taken after start() and put in the environment before the first CommonData
    // and NetWorkProc calls made here. Keep this order, or a reader of the variable could run
    // before it is set.
    qputenv("TORAVI_SERVER_OVERRIDE", market.baseUrl().toLatin1());
    CommonData::getInstance()->setBasePath();
    NetWorkProc::getInstance()->setLogFlag(true);
    userinfo_t user;
    user.userName = QStringLiteral("detail_demo");
    user.custNum = QStringLiteral("70000002");
    CommonData::getInstance()->setUserInfo(user);
    TransactioApi::getInstance();
    // Queued, so that the answer has reached its requester when it is counted.
    QObject::connect(NetWorkProc::getInstance()->manager(),
                     &QNetworkAccessManager::finished,
                     NetWorkProc::getInstance()->manager(),
                     [this](QNetworkReply *reply) {
                         // As the server reads it: the program may write "//" where the path has one.
            QString path = reply->url().path();
            // One replace pass is not enough for longer runs: "a///b" becomes "a//b" in the first
            // pass and "a/b" only in the second.
            while (path.contains(QLatin1String("//")))
                path.replace(QLatin1String("//"), QLatin1String("/"));
                         // The lambda holds the path by value, so it does not need the reply to be
                         // alive when it runs. An answer is counted only after control returns to
                         // the event loop.
                         QTimer::singleShot(0, [this, path] { m_answered.append(path); });
                     });
}

// Counts finished replies since the last reset(), failed ones included, because
// QNetworkAccessManager emits finished for errors too. The match is a plain prefix, so "/a/order"
// also counts "/a/orders"; the prefix must use single slashes, as the stored paths do.
int DetailFixture::answered(const QString &pathPrefix) const
{
    return int(std::count_if(m_answered.cbegin(), m_answered.cend(), [&](const QString &path) {
        return path.startsWith(pathPrefix);
    }));
}

void DetailFixture::reset()
{
    // Deleting the host takes the pane and save button with it, and a null pointer is harmless.
    // Neither this nor newPane() nulls m_host afterwards, so it must be a pointer that clears
    // itself when its widget dies, as QPointer does.
    delete m_host.data();
    closeToasts();
    market.clearScriptedReplies();
    DeliveryRoutes::control(market, QStringLiteral("action=clear"));
    market.clearRequests();
    market.orders().reset();
    m_answered.clear();
}

// Builds overrides for one entry of addOrder()'s lines, not a whole line. Its orderLineStatus "20"
// replaces the order's status on that line, so an order added with status "10" keeps "10" itself
// while this line has "20".
QJsonObject DetailFixture::shippedLine(const QString &expressNo,
                                       const QString &deliveryTime,
                                       const QString &logisticsOrderId)
{
    return QJsonObject {{QStringLiteral("expressno"), expressNo},
                        {QStringLiteral("deliveryTime"), deliveryTime},
                        {QStringLiteral("logisticsOrderId"), logisticsOrderId},
                        {QStringLiteral("orderLineStatus"), QStringLiteral("20")},
                        {QStringLiteral("sendType"), QStringLiteral("0")},
                        {QStringLiteral("expressComany"), QStringLiteral("顺丰速运")},
                        {QStringLiteral("expresscompanycode"), QStringLiteral("SF")}};
}

// Merges the caller's values over defaults at both levels, adds the order to the server's book and
// returns the same merged object. An empty lines list gives an empty orderDetail.
QJsonObject DetailFixture::addOrder(const QString &code,
                                    const QString &status,
                                    const QJsonObject &members,
                                    const QList<QJsonObject> &lines)
{
    QJsonArray detail;
    int i = 0;
    for (const QJsonObject &own : lines) {
        ++i;
        QJsonObject line {{QStringLiteral("orderCode"), code},
                          {QStringLiteral("orderLineStatus"), status},
                          {QStringLiteral("commoditycode"), QStringLiteral("P%1").arg(i)},
                          {QStringLiteral("productName"), QStringLiteral("演示商品%1").arg(i)},
                          {QStringLiteral("saleNum"), QStringLiteral("2")},
                          {QStringLiteral("unitPrice"), QStringLiteral("10.00")},
                          {QStringLiteral("omsitemno"), code + QStringLiteral("00%1").arg(i)},
                          {QStringLiteral("expressno"), QString()},
                          {QStringLiteral("hwgflag"), QStringLiteral("0")},
                          {QStringLiteral("returnFlag"), QStringLiteral("0")}};
        // QJsonObject::insert replaces the value of an existing key, so the caller's members win
        // over the defaults above.
        for (auto it = own.begin(); it != own.end(); ++it)
            line.insert(it.key(), it.value());
        detail.append(line);
    }
    // totalPayment is fixed, not summed from the lines. It fits two default lines (2 x 2 x 10.00 =
    // 40.00 with no freight); for other contents, pass a matching value in members.
    QJsonObject order {{QStringLiteral("countFreight"), QStringLiteral("0.00")},
                       {QStringLiteral("orderCode"), code},
                       {QStringLiteral("orderTotalStatus"), status},
                       {QStringLiteral("saleTime"), QStringLiteral("2026-12-01 10:00:00")},
                       {QStringLiteral("username"), QStringLiteral("买家甲")},
                       {QStringLiteral("totalPayment"), QStringLiteral("40.00")},
                       {QStringLiteral("mdmregionname"), QStringLiteral("江苏省")},
                       {QStringLiteral("mdmcityname"), QStringLiteral("南京市")},
                       {QStringLiteral("mdmdistrictname"), QStringLiteral("玄武区")},
                       {QStringLiteral("townname"), QStringLiteral("第1街道")},
                       {QStringLiteral("detailaddress"), QStringLiteral("人民路1号")},
                       {QStringLiteral("customername"), QStringLiteral("张三")},
                       {QStringLiteral("mobphonenum"), QStringLiteral("13900000000")},
                       {QStringLiteral("phonenum"), QString()},
                       {QStringLiteral("zipcode"), QStringLiteral("210000")},
                       {QStringLiteral("orderremark"), QString()},
                       {QStringLiteral("colorMarkFlags"), QStringLiteral("1")},
                       {QStringLiteral("orderDetail"), detail}};
    // Runs after orderDetail is set, so an orderDetail in members replaces all the lines built
    // above, and an orderCode here changes the order but not its lines.
    for (auto it = members.begin(); it != members.end(); ++it)
        order.insert(it.key(), it.value());
    market.orders().book().add(order);
    return order;
}

// Only one host exists at a time: the previous window is deleted first, so a pane pointer from an
// earlier call is dead afterwards. The caller must not delete the returned pane, as the host owns
// it through the splitter.
TradeInfoWidget *DetailFixture::newPane()
{
    delete m_host.data();
    auto *host = new QWidget;
    host->setObjectName(QStringLiteral("detailHost"));
    auto *layout = new QVBoxLayout(host);
    auto *splitter = new CSplitter(Qt::Vertical, host);
    splitter->setHandleWidth(6);
    auto *list = new QListWidget(splitter);
    list->setMinimumSize(400, 1);
    splitter->addWidget(list);
    auto *pane = new TradeInfoWidget(splitter);
    splitter->addWidget(pane);
    splitter->setChildrenCollapsible(false);
    // Uses the handle width set above, so the minimum is 6 + 43 = 49 pixels. With collapsing
    // switched off, the splitter cannot shrink the pane below that.
    pane->setMinimumHeight(splitter->handleWidth() + 43);
    pane->setMinimumWidth(400);
    auto *bar = new QWidget(host);
    bar->setFixedHeight(60);
    auto *barLayout = new QHBoxLayout(bar);
    auto *save = new QPushButton(QStringLiteral("保存"), bar);
    save->setFixedSize(90, 30);
    barLayout->addWidget(save);
    layout->addWidget(splitter);
    layout->addWidget(bar);
    // The button sits in the bar below the splitter, outside the pane, so the pane has to be
    // handed it explicitly.
    pane->setSaveBtn(save);
    host->resize(1100, 800);
    host->show();
    pane->trigMinBtnClicked();
    m_host = host;
    m_pane = pane;
    m_save = save;
    return pane;
}

// Shown means three things together: the pane is out of status mode, it reports the wanted order
// code, and its current tab page is built. Checking the code alone could succeed before the page
// has its contents.
bool DetailFixture::waitShown(const QString &code, int timeoutMs)
{
    return TestSupport::waitUntil(
        [this, code] {
            // The pane is tested on each evaluation, since the host may be deleted while the wait
            // is running.
            if (!m_pane || m_pane->statusMode() || m_pane->currentOrderCode() != code)
                return false;
            // The cast gives null when there is no current tab or it is of another type; that
            // counts as not ready yet.
            auto *page = qobject_cast<TRBasicWidget *>(m_pane->tabWidget()->currentWidget());
            return page && page->isBuilt();
        },
        timeoutMs);
}

// Needs a newPane() since the last reset(), because m_pane is used here without a null check. The
// wait uses waitShown()'s default timeout.
bool DetailFixture::open(const QString &code)
{
    m_pane->onProductCodeTriggered(code);
    return waitShown(code);
}

QString DetailFixture::toastText()
{
    return TestSupport::shownToastText();
}

void DetailFixture::closeToasts()
{
    TestSupport::clearToast();
    // This tooltip is deleted separately from the toast cleared above; current() may be null, in
    // which case there is nothing to remove.
    if (QCusToolTipTwo *two = QCusToolTipTwo::current())
        delete two;
}
