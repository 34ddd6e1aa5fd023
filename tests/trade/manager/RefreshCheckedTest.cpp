/*
 * Runs the list window, the order API and a fake order server together to check refreshes of
 * chosen orders. init() downloads the whole shop once, forgets those requests and opens the list,
 * so the requests counted later belong to the refresh alone. A refresh goes from the checked rows,
 * or from a signal of the API, to requests that carry order codes, and its answers come back into
 * the model, which reports the updated rows. The work runs on another thread, so the tests wait
 * for signals before they read results.
 */
#include "ApiServerFixture.h"
#include "tests/support/TestSupport.h"
#include "trade/data/TransactioApi.h"
#include "trade/manager/BusinessManagerHeadView.h"
#include "trade/manager/BusinessManagerTableModel.h"
#include "trade/manager/BusinessManagerTableView.h"
#include "trade/manager/BusinessManagerWidget.h"

#include <QDateTime>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

namespace {

// Local time moved by the given seconds, in the text form the query takes; a negative number lies
// in the past, so -86400 is this time yesterday.
QString at(qint64 secondsFromNow)
{
    return QDateTime::currentDateTime()
        .addSecs(secondsFromNow)
        .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// The ends (status 1 or 2) of runs of the type, in order.
QList<int> ends(const QSignalSpy &spy, int type)
{
    QList<int> statuses;
    for (const QVariantList &call : spy) {
        // The status comes first in the signal and the type second; status 0 is a start and is
        // left out. Calls of (0, 0), (1, 0) and (1, 1) give {1} for type 0.
        if (call.at(1).toInt() == type && call.at(0).toInt() != 0)
            statuses.append(call.at(0).toInt());
    }
    return statuses;
}

QStringList requestedCodes(const ApiServerFixture &f)
{
    QStringList codes;
    // One request may carry several codes joined by commas: "A,B" and then "C" give A, B, C in the
    // order sent. An empty value still adds one empty entry, so a request without codes shows in
    // the count.
    for (const FakeRequest &request : f.market.requestsTo(OrderRoutes::listPath))
        codes += request.queryValue(QStringLiteral("orderno")).split(QLatin1Char(','));
    return codes;
}

} // namespace

// Refreshes of checked and of shipped orders against the fake order server: what is sent, in
// how many parts, and what the list and the download switch look like afterwards.
class RefreshCheckedTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void checkedOrdersAreRefreshedAndSelected_data();
    void checkedOrdersAreRefreshedAndSelected();
    void emptyAndUnsafeCodesNeverReachTheServer();
    void selectAllRefreshGoesOutInBoundedParts();

private:
    // Deleted by cleanup(). m_view is only borrowed from it and is fetched anew in each init().
    BusinessManagerWidget *m_list = nullptr;
    BusinessManagerTableView *m_view = nullptr;
};

void RefreshCheckedTest::init()
{
    ApiServerFixture &f = ApiServerFixture::get();
    f.resetStore();
    // The spy must be connected before the query starts, or a quick end could be missed.
    QSignalSpy finished(f.api(), &TransactioApi::dataFinished);
    QCOMPARE(f.api()->queryInfo(0,
                                {{QStringLiteral("startTime"), at(-100 * 86400)},
                                 {QStringLiteral("endTime"), at(60)},
                                 {QStringLiteral("pageNo"), QStringLiteral("1")},
                                 {QStringLiteral("pageSize"), QStringLiteral("50")}}),
             0);
    QVERIFY(TestSupport::waitUntil([&] { return !ends(finished, 0).isEmpty(); }, 20000));
    // Exactly one end, and with status 1: an end with status 2 would leave the tests without a
    // sound list.
    QCOMPARE(ends(finished, 0), QList<int> {1});
    // Cleared after the download has ended, so its list requests cannot be counted as part of a
    // refresh.
    f.market.clearRequests();
    m_list = new BusinessManagerWidget;
    m_list->resize(1200, 700);
    m_list->show();
    m_view = m_list->regularTable();
    QVERIFY(m_view);
    // Every status: the whole shop is the list.
    m_list->onOrderStatusSelect({QString(), QString(), QString()});
    QCOMPARE(m_view->tableModel()->rowCount(), 20);
}

void RefreshCheckedTest::cleanup()
{
    delete m_list;
    m_list = nullptr;
    // The argument is the new state of the switch, not an order to close it: false turns off what
    // a test has turned on. The API outlives the test, so the state would carry over.
    ApiServerFixture::get().api()->closeDownloadSwitch(false);
}

void RefreshCheckedTest::checkedOrdersAreRefreshedAndSelected_data()
{
    QTest::addColumn<bool>("switchBefore");
    QTest::newRow("switch off") << false;
    QTest::newRow("switch on (a delivery dialog open)") << true;
}

void RefreshCheckedTest::checkedOrdersAreRefreshedAndSelected()
{
    QFETCH(bool, switchBefore);
    ApiServerFixture &f = ApiServerFixture::get();
    BusinessManagerTableModel *model = m_view->tableModel();
    const QString first = model->item(0).orderCode;
    const QString third = model->item(2).orderCode;
    // Changed on the server only, after the list was loaded. The new name can reach row 2 only
    // through the refresh.
    f.market.orders().book().change(third,
                                    {{QStringLiteral("customername"), QStringLiteral("新收件人")}});
    model->setChecked({0, 2}, true);
    f.api()->closeDownloadSwitch(switchBefore);
    QSignalSpy refreshed(model, &BusinessManagerTableModel::rowListUpdateFinished);
    m_list->onUpdateCheckedOrder(QPoint(10, 10));
    QVERIFY(refreshed.wait(20000));
    // The signal carries row numbers, not codes: rows 0 and 2 were checked, and the same two end
    // up selected.
    QCOMPARE(refreshed.first().first().value<QList<int>>(), (QList<int> {0, 2}));
    QCOMPARE(requestedCodes(f), (QStringList {first, third}));
    QCOMPARE(model->item(2).customername, QStringLiteral("新收件人"));
    QVERIFY(model->item(2).isChecked);
    QVERIFY(m_view->selectionModel()->isRowSelected(0, QModelIndex()));
    QVERIFY(m_view->selectionModel()->isRowSelected(2, QModelIndex()));
    QVERIFY(!model->isBusy());
    // The switch is as the refresh found it.
    QCOMPARE(f.api()->downloadSwitch(), switchBefore);
}

void RefreshCheckedTest::emptyAndUnsafeCodesNeverReachTheServer()
{
    ApiServerFixture &f = ApiServerFixture::get();
    f.api()->closeDownloadSwitch(true);
    // Nothing sendable: no request at all (an empty "orderno" would download the whole list).
    emit f.api()->diliverData({QString(), QStringLiteral("  ")});
    QVERIFY(!f.api()->isDownloading());
    QCOMPARE(f.market.requestCount(OrderRoutes::listPath), 0);
    QVERIFY(f.api()->downloadSwitch());

    const QString code = m_view->tableModel()->item(1).orderCode;
    QSignalSpy refreshed(m_view->tableModel(), &BusinessManagerTableModel::rowListUpdateFinished);
    // In a URL, "&" starts another parameter, "#" ends the query and "?" begins one, so such codes
    // are dropped whole. Only the plain code of row 1 remains.
    emit f.api()->diliverData({QString(),
                               QStringLiteral("X&orderno=1"),
                               QStringLiteral("A#B"),
                               QStringLiteral("A?B"),
                               QStringLiteral("../A"),
                               code});
    QVERIFY(refreshed.wait(20000));
    const QList<FakeRequest> sent = f.market.requestsTo(OrderRoutes::listPath);
    QCOMPARE(sent.size(), 1);
    // One query item in one request shows that no dropped code left a second parameter behind.
    QCOMPARE(sent.first().queryItems.size(), 1);
    QCOMPARE(sent.first().queryValue(QStringLiteral("orderno")), code);
    QCOMPARE(refreshed.first().first().value<QList<int>>(), QList<int> {1});
    QVERIFY(f.api()->downloadSwitch());
}

void RefreshCheckedTest::selectAllRefreshGoesOutInBoundedParts()
{
    ApiServerFixture &f = ApiServerFixture::get();
    const int shop = f.market.orders().book().size();
    // The shop must be larger than one part, or there would be nothing to split.
    QVERIFY(shop > BusinessManagerTableModel::kRefreshPart);
    BusinessManagerTableModel *model = m_view->tableModel();
    // The header box: every order of the condition, loaded or not.
    m_view->onHeaderCheck(true);
    // One order is taken out again after everything was checked, so shop - 1 codes are due. With a
    // shop of 60 and parts of 50, say, 59 would be due: 50 go out at once and 9 wait.
    QVERIFY(model->setData(model->index(4, 1), Qt::Unchecked, Qt::CheckStateRole));
    const QString unchecked = model->item(4).orderCode;
    QSignalSpy finished(f.api(), &TransactioApi::dataFinished);
    QSignalSpy refreshed(model, &BusinessManagerTableModel::rowListUpdateFinished);
    m_list->onUpdateCheckedOrder(QPoint(10, 10));
    // The second part waits for the end of the first.
    QCOMPARE(model->pendingRefreshCount(), shop - 1 - BusinessManagerTableModel::kRefreshPart);
    QVERIFY(refreshed.wait(30000));
    // The spy is filled on the order thread, after the list took the end from its queue.
    QTRY_COMPARE(ends(finished, 1), (QList<int> {1, 1}));
    QVERIFY(!model->isBusy());
    const QStringList codes = requestedCodes(f);
    QCOMPARE(codes.size(), shop - 1);
    // The set drops duplicates, so equal sizes mean that no order was asked for twice across the
    // two parts.
    QCOMPARE(QSet<QString>(codes.cbegin(), codes.cend()).size(), shop - 1);
    QVERIFY(!codes.contains(unchecked));
    // Two parts but a single report to the list. It names only loaded rows: the 20 shown less the
    // unchecked row 4 make 19.
    QCOMPARE(refreshed.size(), 1);
    QCOMPARE(refreshed.first().first().value<QList<int>>().size(), 19);
}

TORAVI_TEST_CLASS(RefreshCheckedTest)
#include "RefreshCheckedTest.moc"
