/*
 * Drives the LP delivery dialog through its own controls against the test order server held by
 * ApiServerFixture. A test takes paid orders, may set outcomes for them on the server, opens the
 * dialog with openLp or openLpAll, fills the cells and presses saveBtn. It then waits for
 * isRunning() to turn false and compares the table's cells, the requests the server received and
 * the server's order book. In the table, column 0 numbers the orders or merged groups, 4 and 5
 * hold company and waybill (or deliverer and phone), and 6 holds the result. Outcomes must be set
 * before the run they are meant for.
 */
#include "ApiServerFixture.h"
#include "DeliveryFixture.h"
#include "DeliveryRoutes.h"
#include "LpLoginFixture.h"
#include "OrderRoutes.h"
#include "mainframe/FrameHooks.h"
#include "net/RequestTimeLimit.h"
#include "tests/support/TestSupport.h"
#include "trade/data/TransactioApi.h"
#include "trade/kit/ExpressEditWidget.h"
#include "trade/kit/expressWidget.h"
#include "trade/lp/LpDeliverGoodsTipsWindow.h"
#include "trade/lp/LpTradeCheckBoxDelegate.h"
#include "trade/lp/LpTradeTableView.h"
#include "trade/manager/BusinessManagerWidget.h"
#include "trade/manager/LpTradeManagerTableModel.h"
#include "trade/manager/LpTradeManagerTableview.h"
#include "trade/manager/TradeManageWindow.h"
#include "trade/manager/TradeManagerFunctionWidget.h"
#include "trade/manager/TradeManagerOpeners.h"
#include "widgets/dialogs/CommonTipsWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QJsonArray>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTimer>
#include <QToolTip>
#include <QtTest>
#include <qpa/qwindowsysteminterface.h>

#include <functional>
#include <memory>

using namespace DeliveryFixture;

namespace {

// The path in the form the server files its requests under. Queueing a reply, waiting for a
// request and reading the requests back all go through it, so they speak of the same route.
QString deliveryPath()
{
    return OrderRoutes::received(OrderRoutes::deliveryPath);
}

// Opens the dialog for ticked orders and returns it once they are loaded. A true result of setupUi
// means there is no dialog to show: it is deleted and the caller gets null, which is why the tests
// check m_dialog first. A dialog that is not exposed or not loaded in time is still returned with
// a warning, and the test's own comparisons then fail.
LpDeliverGoodsTipsWindow *openLp(const QStringList &codes)
{
    auto *dialog = new LpDeliverGoodsTipsWindow(QStringLiteral("LpDeliverGoodsTipsWindow"));
    bool all = false;
    QStringList checked = codes;
    if (dialog->setupUi(all, checked, tranQueryCondition())) {
        delete dialog;
        return nullptr;
    }
    dialog->show();
    if (!QTest::qWaitForWindowExposed(dialog))
        qWarning("the LP delivery dialog was not exposed");
    // The orders come in from the event loop, page by page.
    if (!TestSupport::waitUntil([dialog] { return !dialog->isLoading(); }))
        qWarning("the LP delivery dialog did not load its orders");
    return dialog;
}

// Finds the table by object name and gives null for a dialog without one.
// functionBarOpensTheDialog relies on that null; lpColumn and setCell need a dialog that has the
// table.
LpTradeTableView *table(QWidget *dialog)
{
    return dialog->findChild<LpTradeTableView *>(QStringLiteral("lpDeliverTable"));
}

// Reads the first rows of a column from the model rather than from the painted cells, so a row
// hidden under a span answers with its own text. The caller gives the number of rows because the
// model can hold more rows than there are order lines.
QStringList lpColumn(QWidget *dialog, int column, int rows)
{
    const QAbstractItemModel *model = table(dialog)->model();
    QStringList texts;
    for (int row = 0; row < rows; ++row)
        texts.append(model->index(row, column).data().toString());
    return texts;
}

// Writes to the model directly, without opening an editor, and so reaches one row even where a
// span covers several. A merged group therefore needs one call for each of its rows.
void setCell(QWidget *dialog, int row, int column, const QString &text)
{
    QAbstractItemModel *model = table(dialog)->model();
    QVERIFY(model->setData(model->index(row, column), text, Qt::DisplayRole));
}

// The receiver of the first order copied onto the others, so that the rules merge them, in the
// store and on the order server alike.
void sameReceiver(const QString &leader, const QStringList &others)
{
    OrderBook &book = ApiServerFixture::get().market.orders().book();
    const QJsonObject first = book.order(leader);
    // Only the three receiver fields are handed on, so nothing else of the leader, such as its
    // lines or its status, is passed to the other orders.
    QJsonObject receiver;
    for (const char *field : {"customername", "mobphonenum", "customerAddress"})
        receiver.insert(QLatin1String(field), first.value(QLatin1String(field)));
    for (const QString &code : others) {
        // The first placeholder is the order copied from, the second the order written. Exchanged,
        // they would overwrite the leader with the receiver of the other order.
        QVERIFY(exec(QStringLiteral(
                         "UPDATE basicOrderInfo SET (customername, mobphonenum, customerAddress) = "
                         "(SELECT customername, mobphonenum, customerAddress FROM basicOrderInfo "
                         "WHERE orderCode = ?) WHERE orderCode = ?;"),
                     {leader, code}));
        QVERIFY(book.change(code, receiver));
    }
}

// Sets batch editing to the company 顺丰速运, a first waybill and a step. Batch editing is switched on
// first, since its fields are shown only then. The box lists the steps from 1, so step 2 is index
// 1: from SF099 it leads to SF099, SF101, SF103. The numbers reach the rows with previewBtn, or
// with saveBtn when a test presses that at once.
void batchSettings(QWidget *dialog, const QString &start, int step)
{
    dialog->findChild<QRadioButton *>(QStringLiteral("autoEditBtn"))->click();
    chooseCompany(dialog, QStringLiteral("顺丰速运"));
    auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("waybillnumberEdit"));
    edit->clear();
    QTest::keyClicks(edit, start);
    dialog->findChild<QComboBox *>(QStringLiteral("incrementalBox"))->setCurrentIndex(step - 1);
}

// Gives the expected column when the same text stands in each of the rows, such as one result for
// a whole run.
QStringList repeated(int count, const QString &text)
{
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts.append(text);
    return texts;
}

// Maps a widget into the dialog's coordinates. Widgets under different parents have positions that
// cannot be compared until they are brought to one origin.
QRect inDialog(QWidget *dialog, QWidget *widget)
{
    return QRect(widget->mapTo(dialog, QPoint(0, 0)), widget->size());
}

// Reads the order's status on the server, apart from what the dialog shows. In these tests it is
// "10" for an order the server did not take, "20" for one shipped whole, and "21" for one with one
// of its two lines shipped.
QString bookStatus(const QString &code)
{
    return ApiServerFixture::get()
        .market.orders()
        .book()
        .order(code)
        .value(QStringLiteral("orderTotalStatus"))
        .toString();
}

// Gives the status of each line in the order of the server's orderDetail. It tells a part delivery
// from a whole one: after the first of two lines is shipped it returns {"20", "10"}.
QStringList bookLineStatuses(const QString &code)
{
    QStringList statuses;
    const QJsonArray lines = ApiServerFixture::get()
                                 .market.orders()
                                 .book()
                                 .order(code)
                                 .value(QStringLiteral("orderDetail"))
                                 .toArray();
    for (const QJsonValue &line : lines)
        statuses.append(line.toObject().value(QStringLiteral("orderLineStatus")).toString());
    return statuses;
}

// beforeLoad: called once the load is set going, before its first page is read.
LpDeliverGoodsTipsWindow *
openLpAll(const QStringList &unticked,
          const tranQueryCondition &condition,
          const std::function<void(LpDeliverGoodsTipsWindow *)> &beforeLoad = {})
{
    auto *dialog = new LpDeliverGoodsTipsWindow(QStringLiteral("LpDeliverGoodsTipsWindow"));
    // With all set, the codes change their meaning: they are the orders left out, and the others
    // come from the condition. In openLp the codes are the orders to ship.
    bool all = true;
    QStringList codes = unticked;
    if (dialog->setupUi(all, codes, condition)) {
        delete dialog;
        return nullptr;
    }
    if (beforeLoad)
        beforeLoad(dialog);
    dialog->show();
    if (!TestSupport::waitUntil([dialog] { return !dialog->isLoading(); }))
        qWarning("the LP delivery dialog did not load its orders");
    return dialog;
}

// Collects one query value from each delivery request, so the size of the list is the number of
// requests. A second send of an order shows as its code standing twice, as in codes + codes after
// two runs over the same orders.
QStringList requestValues(const char *key)
{
    QStringList values;
    for (const FakeRequest &request : ApiServerFixture::get().market.requestsTo(deliveryPath()))
        values.append(request.queryValue(QLatin1String(key)));
    return values;
}

// Where the dialog stands, for a failure's message.
QString placement(const QWidget *dialog, const QRect &area)
{
    return QStringLiteral("%1,%2 %3x%4 in %5x%6")
        .arg(dialog->x())
        .arg(dialog->y())
        .arg(dialog->width())
        .arg(dialog->height())
        .arg(area.width())
        .arg(area.height());
}

// Loaded, as tall as its rows, wholly inside the area and centred on it.
bool centredWithItsRows(QWidget *dialog, const QRect &area)
{
    // The layout's height hint must fit the dialog, or a dialog that is centred but has not yet
    // grown to its rows would pass. One pixel of difference is allowed because QRect::center()
    // rounds: in an area 1041 px high from 0 the centre is 520, and a 500 px frame at 270 has its
    // centre at 519.
    const QRect frame = dialog->frameGeometry();
    const QPoint off = area.center() - frame.center();
    return table(dialog)->isVisible() && dialog->layout()->sizeHint().height() <= dialog->height()
        && area.contains(frame) && qAbs(off.x()) <= 1 && qAbs(off.y()) <= 1;
}

} // namespace

// The tests share one login, made before the first of them, and the server behind the fixture.
// Shop data is downloaded anew before each test, and the dialog under test is kept in m_dialog so
// that cleanup can end it whatever way the test left off.
class LpDeliverDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(LpLoginFixture::logInAsLpMerchant()); }
    void init() { downloadShop(); }
    void cleanup();

    void loadsDeliverableLinesWithANoticeOfTheOthers();
    void mergeShowsGroupsWithOneSpannedWaybill();
    void batchRunShipsEveryOrderWithItsNumberAndAnnouncesThem();
    void aTypedGroupWaybillShipsEveryLineOfTheGroup();
    void theLastLineOfAGroupShowsTheCellThatIsSent();
    void successKeepsTheFailureOfLinesThatDidNotJoin();
    void refusalAndMissingDataShowPerLine();
    void aDroppedDeliveryIsSentOnceAndReadBack_data();
    void aDroppedDeliveryIsSentOnceAndReadBack();
    void cancelWaitsForTheReplyInFlight();
    void noAnswerResumesWithoutResending();
    void aDeliveryLeftUnansweredIsUnknownAndNotSentAgain();
    void escapeAndCloseDuringARunGoThroughTheCancelQuestion();
    void functionBarOpensTheDialog();
    void aRunThatShippedNothingCanBeSentAgain();
    void aRunAfterSwitchingToNoLogisticsSendsNoWaybill();
    void batchEditingAsksBeforeDroppingTypedCells();
    void mergeTipPointsAtTheMergeBox();
    void delivererTitlesStandAtTheirFields();
    void theUpdateAfterClosingRunsWhole();
    void aCompanyChosenInAnOpenEditorIsSent();
    void aRunThatShippedSomeSendsWhatIsLeft();
    void aOneLineDeliveryLeavesTheOtherLineToShip();
    void selectAllReadsEveryOrderOnceInListOrder_data();
    void selectAllReadsEveryOrderOnceInListOrder();
    void opensWhollyInsideTheAvailableArea_data();
    void opensWhollyInsideTheAvailableArea();
    void everyOpeningIsCentred();
    void aStaleSizeReportedLateLeavesItCentred();

private:
    // Turns null when the dialog is deleted. Tests that close the dialog wait for that null as the
    // sign that closing is complete, and cleanup may delete the pointer in either case.
    QPointer<LpDeliverGoodsTipsWindow> m_dialog;
};

void LpDeliverDialogTest::cleanup()
{
    // An answer the test did not use reaches no later test.
    Question::resetSeam();
    // A test that stopped half way can leave a run going. It is given up to 10 s to end, so that
    // the dialog is not deleted with a request still in flight.
    if (m_dialog && m_dialog->isRunning())
        QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->isRunning(), 10000);
    delete m_dialog.data();
    // Outcomes are held by the server, which lives longer than the dialog. They are removed here
    // so that a refusal or a delay set by this test does not act on a later one.
    DeliveryRoutes::control(ApiServerFixture::get().market, QStringLiteral("action=clear"));
}

// Opens three orders of which one cannot be delivered. The notice still counts all three ticked
// orders and names one as dropped, while the table is left with the two lines of the first order
// and the one line of the second.
void LpDeliverDialogTest::loadsDeliverableLinesWithANoticeOfTheOthers()
{
    const QStringList two = paidOrders(2, 1);
    const QStringList one = paidOrders(1, 2);
    QCOMPARE(two.size() + one.size(), 3);
    // The second one-line order's line is being returned: it cannot be delivered.
    QVERIFY(exec(QStringLiteral("UPDATE detailOrderInfo SET returnFlag = '1' WHERE orderCode = ?;"),
                 {one.at(1)}));
    m_dialog = openLp({two.at(0), one.at(0), one.at(1)});
    QVERIFY(m_dialog);

    auto *notice = m_dialog->findChild<QLabel *>(QStringLiteral("label"));
    QVERIFY(notice);
    QCOMPARE(notice->text(),
             QStringLiteral("您勾选的3个订单中，有1个订单不满足发货条件，已自动帮您筛选去除掉"));
    LpTradeTableView *view = table(m_dialog);
    // The title list counts the order lines, 2 + 1 = 3, but the model has ten rows. Code that
    // walks the rows must not take rowCount() for the number of lines.
    QCOMPARE(view->getTitleNameLst().size(), 3);
    QCOMPARE(view->model()->rowCount(), 10);
    // The order code stands on an order's first line, and its second line has an empty one. Column
    // 0 follows the same rule, giving "1", "", "2". Readers of this list skip empty codes to get
    // one entry for each order.
    const QList<QStringList> orders = view->getOrderCodeLst();
    QCOMPARE(orders.at(0).value(0), two.at(0));
    QCOMPARE(orders.at(1), QStringList {QString()});
    QCOMPARE(orders.at(2).value(0), one.at(0));
    QCOMPARE(lpColumn(m_dialog, 0, 3), (QStringList {"1", "", "2"}));
    QCOMPARE(view->getTitleNameLst().at(1).value(1), QStringLiteral("checkbox1"));
    QCOMPARE(view->getTitleNameLst().at(2).value(1), QStringLiteral("singleProduct"));
    QCOMPARE(view->horizontalHeader()->model()->headerData(5, Qt::Horizontal).toString(),
             QStringLiteral("运单号"));

    // Without logistics the same columns 4 and 5 take the deliverer's name and phone, so their
    // headers change. The panel with the deliverer's batch fields needs both choices: it stays
    // hidden until batch editing is on as well.
    m_dialog->findChild<QRadioButton *>(QStringLiteral("noLogisticsBtn"))->click();
    QCOMPARE(view->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("送货人"));
    QCOMPARE(view->model()->headerData(5, Qt::Horizontal).toString(), QStringLiteral("联系电话"));
    QVERIFY(m_dialog->findChild<QWidget *>(QStringLiteral("LogisticWidget"))->isHidden());
    m_dialog->findChild<QRadioButton *>(QStringLiteral("autoEditBtn"))->click();
    QVERIFY(!m_dialog->findChild<QWidget *>(QStringLiteral("LogisticWidget"))->isHidden());
    // Batch editing opens no editor on a click.
    QTest::mouseClick(view->viewport(),
                      Qt::LeftButton,
                      {},
                      view->visualRect(view->model()->index(0, 4)).center());
    QVERIFY(!view->viewport()->findChild<QLineEdit *>());
}

// Ticks and clears the merge box over four orders, three of them for one receiver. Merging must
// change numbering and spans together, and clearing the box must bring back the four separate
// rows.
void LpDeliverDialogTest::mergeShowsGroupsWithOneSpannedWaybill()
{
    const QStringList codes = paidOrders(1, 4);
    QCOMPARE(codes.size(), 4);
    // A, B, C, D: B and C go to A's receiver.
    sameReceiver(codes.at(0), {codes.at(1), codes.at(2)});
    // D gets a customer name of its own, so that it stays outside the group of A, B and C whatever
    // receiver it came with.
    QVERIFY(exec(QStringLiteral("UPDATE basicOrderInfo SET customername = 'D 单独' "
                                "WHERE orderCode = ?;"),
                 {codes.at(3)}));
    m_dialog = openLp(codes);
    QVERIFY(m_dialog);
    LpTradeTableView *view = table(m_dialog);
    auto *merge = m_dialog->findChild<QCheckBox *>(QStringLiteral("mergeCheckBox"));
    // The box may open ticked or not, so the test brings it to a known state before the first
    // comparison.
    if (merge->isChecked())
        merge->click();
    QCOMPARE(lpColumn(m_dialog, 0, 4), (QStringList {"1", "2", "3", "4"}));
    QCOMPARE(view->rowSpan(0, 4), 1);

    merge->click();
    // Merged, the number counts groups: A stands for the group as 1, B and C are blank, and D
    // becomes 2 instead of 4. The company and waybill cells in rows 0 to 2 turn into one cell
    // each, spanning 3 rows, and the label speaks of 2 deliveries.
    QCOMPARE(lpColumn(m_dialog, 0, 4), (QStringList {"1", "", "", "2"}));
    QCOMPARE(view->rowSpan(0, 4), 3);
    QCOMPARE(view->rowSpan(0, 5), 3);
    QCOMPARE(view->rowSpan(3, 5), 1);
    QVERIFY(m_dialog->findChild<QLabel *>(QStringLiteral("mergeTextLabel"))
                ->text()
                .contains(QStringLiteral(">2</span>单")));

    merge->click();
    QCOMPARE(view->rowSpan(0, 4), 1);
    QCOMPARE(lpColumn(m_dialog, 0, 4), (QStringList {"1", "2", "3", "4"}));
}

// Follows a batch run from the preview to the announcement at closing, with two orders merged and
// two on their own. Preview, requests and order book must agree, as the rows are what the run
// sends.
void LpDeliverDialogTest::batchRunShipsEveryOrderWithItsNumberAndAnnouncesThem()
{
    const QStringList codes = paidOrders(1, 4);
    QCOMPARE(codes.size(), 4);
    sameReceiver(codes.at(0), {codes.at(1)});
    // The last two orders are named after their own codes. That makes their receivers differ from
    // each other and from the merged pair, which leaves three groups.
    for (const QString &code : codes.mid(2))
        QVERIFY(
            exec(QStringLiteral("UPDATE basicOrderInfo SET customername = ? WHERE orderCode = ?;"),
                 {code, code}));
    m_dialog = openLp(codes);
    QVERIFY(m_dialog);
    auto *merge = m_dialog->findChild<QCheckBox *>(QStringLiteral("mergeCheckBox"));
    if (!merge->isChecked())
        merge->click();
    // Three groups counted from 099 in steps of 2 take 099, 101 and 103. The step is applied once
    // for a group and not for an order, otherwise the second order would have taken SF101.
    batchSettings(m_dialog, QStringLiteral("SF099"), 2);
    QTest::mouseClick(m_dialog->findChild<QPushButton *>(QStringLiteral("previewBtn")),
                      Qt::LeftButton);
    // The merged second order shares its leader's number, and the order server takes one
    // number for the orders of one merged send.
    QCOMPARE(lpColumn(m_dialog, 5, 4), (QStringList {"SF099", "SF099", "SF101", "SF103"}));

    // The spy is in place before the run starts, so an announcement made during the run would be
    // counted too. The single one expected after closing carries the codes of all four orders.
    QSignalSpy announced(TransactioApi::getInstance(), &TransactioApi::diliverData);
    QTest::mouseClick(m_dialog->findChild<QPushButton *>(QStringLiteral("saveBtn")),
                      Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->isRunning(), 10000);
    QCOMPARE(lpColumn(m_dialog, 6, 4), repeated(4, QStringLiteral("发货成功")));
    QCOMPARE(m_dialog->findChild<QLabel *>(QStringLiteral("progresstext"))->text(),
             QStringLiteral("100%"));
    // Merged orders still go out as one request for each order, so four requests are expected. The
    // first two differ in their order code and share the waybill.
    QCOMPARE(requestValues("orderCode"), codes);
    QCOMPARE(requestValues("expressNo"), (QStringList {"SF099", "SF099", "SF101", "SF103"}));
    QCOMPARE(requestValues("expressCompanyCode"), repeated(4, QStringLiteral("SF")));
    for (const QString &code : codes)
        QCOMPARE(bookStatus(code), QStringLiteral("20"));
    QVERIFY(!m_dialog->findChild<QPushButton *>(QStringLiteral("saveBtn"))->isEnabled());

    // With no run going, cancelBtn closes the dialog without a question. The dialog deletes itself
    // later, so the test waits for m_dialog to turn null.
    m_dialog->findChild<QPushButton *>(QStringLiteral("cancelBtn"))->click();
    QTRY_VERIFY(!m_dialog);
    QCOMPARE(announced.size(), 1);
    QStringList sent = announced.first().first().toStringList();
    QCOMPARE(sent, codes);
}

// A group of a three-line and a two-line order: its one cell spans every line of both, and the
// waybill typed there ships them all.
void LpDeliverDialogTest::aTypedGroupWaybillShipsEveryLineOfTheGroup()
{
    const QStringList three = paidOrders(3, 1);
    const QStringList two = paidOrders(2, 1);
    QCOMPARE(three.size() + two.size(), 2);
    sameReceiver(three.first(), two);
    m_dialog = openLp({three.first(), two.first()});
    QVERIFY(m_dialog);
    auto *merge = m_dialog->findChild<QCheckBox *>(QStringLiteral("mergeCheckBox"));
    if (!merge->isChecked())
        merge->click();
    LpTradeTableView *view = table(m_dialog);
    // The three-line and the two-line order fill rows 0 to 4, and the waybill cell at row 0 spans
    // those 5 rows.
    QCOMPARE(view->getTitleNameLst().size(), 5);
    QCOMPARE(view->rowSpan(0, 5), 5);
    // What the cell's editor writes: every row under the span.
    for (int row = 0; row < view->rowSpan(0, 5); ++row) {
        setCell(m_dialog, row, 4, QStringLiteral("顺丰速运"));
        setCell(m_dialog, row, 5, QStringLiteral("MG900001"));
    }
    QTest::mouseClick(m_dialog->findChild<QPushButton *>(QStringLiteral("saveBtn")),
                      Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->isRunning(), 10000);
    QCOMPARE(lpColumn(m_dialog, 6, 5), repeated(5, QStringLiteral("发货成功")));
    // One waybill for the group still gives two requests, one for each order, in the order of the
    // rows.
    QCOMPARE(requestValues("orderCode"), three + two);
    QCOMPARE(requestValues("expressNo"), repeated(2, QStringLiteral("MG900001")));
    QCOMPARE(requestValues("expressCompanyCode"), repeated(2, QStringLiteral("SF")));
    // The line numbers of a request are joined by commas, so one comma in the last request means
    // that both lines of the two-line order were sent.
    QCOMPARE(requestValues("orderLineNumbers").last().count(QLatin1Char(',')), 1);
    QCOMPARE(bookLineStatuses(two.first()), (QStringList {"20", "20"}));
    QCOMPARE(bookStatus(three.first()), QStringLiteral("20"));
    QCOMPARE(bookStatus(two.first()), QStringLiteral("20"));
}

// The merchant types the waybill where the group's last line stands: that line shows no cell
// of its own, and what was typed there is what every order of the group is sent with.
void LpDeliverDialogTest::theLastLineOfAGroupShowsTheCellThatIsSent()
{
    const QStringList one = paidOrders(1, 1);
    const QStringList two = paidOrders(2, 1);
    QCOMPARE(one.size() + two.size(), 2);
    sameReceiver(one.first(), two);
    m_dialog = openLp({one.first(), two.first()});
    QVERIFY(m_dialog);
    auto *merge = m_dialog->findChild<QCheckBox *>(QStringLiteral("mergeCheckBox"));
    if (!merge->isChecked())
        merge->click();
    LpTradeTableView *view = table(m_dialog);
    QCOMPARE(view->getTitleNameLst().size(), 3);
    const QAbstractItemModel *model = view->model();
    // Rows: the leader's line (0), the member's two lines (1, 2).
    for (int row = 0; row < 3; ++row) {
        // A view gives the rectangle of the whole span for any index beneath it. Equal rectangles
        // therefore show that rows 1 and 2 have no waybill cell of their own.
        QCOMPARE(view->visualRect(model->index(row, 5)), view->visualRect(model->index(0, 5)));
        // The company is written to all three rows beforehand, so that the waybill typed below is
        // the one thing still missing from the lines.
        setCell(m_dialog, row, 4, QStringLiteral("顺丰速运"));
    }
    // The point lies in the middle of the waybill column, 3 px above the lower edge of row 2. That
    // is where the last line stands, far from the top of the spanned cell.
    const QPoint lastLine(view->columnViewportPosition(5) + view->columnWidth(5) / 2,
                          view->rowViewportPosition(2) + view->rowHeight(2) - 3);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, lastLine);
    // Finds the editor by visibility, because a closed editor can remain a child of the viewport
    // until it is deleted. The same closure serves to wait until the editor has gone.
    const auto openEditor = [view]() -> QLineEdit * {
        for (QLineEdit *edit : view->viewport()->findChildren<QLineEdit *>()) {
            if (edit->isVisible())
                return edit;
        }
        return nullptr;
    };
    QLineEdit *editor = openEditor();
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral("XX9999"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!openEditor());
    // One editor was typed in, and the three rows beneath the span all carry the text. The run
    // reads its waybill for the second order from them.
    QCOMPARE(lpColumn(m_dialog, 5, 3), repeated(3, QStringLiteral("XX9999")));

    QTest::mouseClick(m_dialog->findChild<QPushButton *>(QStringLiteral("saveBtn")),
                      Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->isRunning(), 10000);
    QCOMPARE(lpColumn(m_dialog, 6, 3), repeated(3, QStringLiteral("发货成功")));
    QCOMPARE(requestValues("orderCode"), one + two);
    QCOMPARE(requestValues("expressNo"), repeated(2, QStringLiteral("XX9999")));
    QCOMPARE(lpColumn(m_dialog, 5, 3), repeated(3, QStringLiteral("XX9999")));
}

// Ships an order whose second line is not ready. The success of the order must not be written over
// the line that stayed behind, which keeps the reason why it was left out.
void LpDeliverDialogTest::successKeepsTheFailureOfLinesThatDidNotJoin()
{
    const QStringList codes = paidOrders(2, 1);
    QCOMPARE(codes.size(), 1);
    m_dialog = openLp(codes);
    QVERIFY(m_dialog);
    // Manual editing: the first line has its waybill, the second only its company.
    setCell(m_dialog, 0, 4, QStringLiteral("顺丰速运"));
    setCell(m_dialog, 0, 5, QStringLiteral("SF5001"));
    setCell(m_dialog, 1, 4, QStringLiteral("顺丰速运"));
    QTest::mouseClick(m_dialog->findChild<QPushButton *>(QStringLiteral("saveBtn")),
                      Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->isRunning(), 10000);
    QCOMPARE(lpColumn(m_dialog, 6, 2),
             (QStringList {QStringLiteral("发货成功"), QStringLiteral("发货失败, 运单号未填写")}));
    // There is one request, and its line numbers hold no comma: it names the first line alone.
    QCOMPARE(requestValues("orderLineNumbers").size(), 1);
    QVERIFY(!requestValues("orderLineNumbers").first().contains(QLatin1Char(',')));
}

// Three orders end in three ways in one run: the first is refused by the server, the second is
// stopped for want of a waybill, and the third ships. A failure must not end the run for the
// orders after it.
void LpDeliverDialogTest::refusalAndMissingDataShowPerLine()
{
    const QStringList codes = paidOrders(1, 3);
    QCOMPARE(codes.size(), 3);
    setOutcome(codes.at(0), QStringLiteral("biz.orderDelivery.expressno-value:existence"));
    m_dialog = openLp(codes);
    QVERIFY(m_dialog);
    for (int row = 0; row < 3; ++row)
        setCell(m_dialog, row, 4, QStringLiteral("中通快递"));
    setCell(m_dialog, 0, 5, QStringLiteral("ZT1"));
    setCell(m_dialog, 2, 5, QStringLiteral("ZT3"));
    QTest::mouseClick(m_dialog->findChild<QPushButton *>(QStringLiteral("saveBtn")),
                      Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->isRunning(), 10000);
    // The expected text comes from the same route code that knows the refusals, so the test checks
    // that the message is passed on to the row and does not fix its wording.
    const QString refusal = DeliveryRoutes::refusalMessage(
        QStringLiteral("biz.orderDelivery.expressno-value:existence"));
    QCOMPARE(lpColumn(m_dialog, 6, 3),
             (QStringList {QStringLiteral("发货失败, ") + refusal,
                           QStringLiteral("发货失败, 运单号未填写"),
                           QStringLiteral("发货成功")}));
    // The order without a waybill is never sent.
    QCOMPARE(requestValues("orderCode"), (QStringList {codes.at(0), codes.at(2)}));
}

// Each row pairs a way of losing the connection with the status the server must show afterwards:
// "20" when the delivery was applied first, "10" when it was not. What the dialog shows is the
// same in both cases.
void LpDeliverDialogTest::aDroppedDeliveryIsSentOnceAndReadBack_data()
{
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("status");
    QTest::newRow("taken, then dropped") << true << "20";
    QTest::newRow("dropped before it was taken") << false << "10";
}

// The connection of the first order's request closes before its answer: whether the server took
// it or not, it is never sent again, its lines are of unknown result, the list reads the order
// again, and the run goes on with the next order.
void LpDeliverDialogTest::aDroppedDeliveryIsSentOnceAndReadBack()
{
    QFETCH(bool, taken);
    QFETCH(QString, status);
    const QStringList codes = paidOrders(1, 2);
    QCOMPARE(codes.size(), 2);
    // The queued reply serves the next request on this path, which is the first order's. The
    // second order is answered in the usual way, so the test can see that the run goes on.
    ApiServerFixture::get().market.queueReply(
        deliveryPath(), taken ? FakeReply::appliedThenDropped() : FakeReply::dropped());
    m_dialog = openLp(codes);
    QVERIFY(m_dialog);
    batchSettings(m_dialog, QStringLiteral("YT40"), 1);
    QSignalSpy announced(TransactioApi::getInstance(), &TransactioApi::diliverData);
    QTest::mouseClick(m_dialog->findChild<QPushButton *>(QStringLiteral("saveBtn")),
                      Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->isRunning(), 20000);
    QCOMPARE(
        lpColumn(m_dialog, 6, 2),
        (QStringList {QStringLiteral("结果未知，请刷新订单后确认"), QStringLiteral("发货成功")}));
    // Each code stands once among the requests. A repeat after a lost answer could ship the order
    // twice, since the dialog cannot tell whether the server had taken it.
    QCOMPARE(requestValues("orderCode"), codes);
    QCOMPARE(bookStatus(codes.at(0)), status);
    QVERIFY(!announced.isEmpty());
    // The first announcement names the order of unknown result and no other; it is how the list
    // comes to read that order again.
    QCOMPARE(announced.first().first().toStringList(), QStringList {codes.at(0)});
}

// Cancels while the first of three orders is with the server. That order is past recall, so its
// reply is awaited and shown, and the two orders behind it are marked as cancelled without being
// sent.
void LpDeliverDialogTest::cancelWaitsForTheReplyInFlight()
{
    const QStringList codes = paidOrders(1, 3);
    QCOMPARE(codes.size(), 3);
    // The answer is held back for 600 ms, which leaves time to ask for the cancel while the
    // request is in flight.
    setOutcome(codes.at(0), QStringLiteral("slow"), 600);
    m_dialog = openLp(codes);
    QVERIFY(m_dialog);
    batchSettings(m_dialog, QStringLiteral("YT10"), 1);
    QSignalSpy announced(TransactioApi::getInstance(), &TransactioApi::diliverData);
    QTest::mouseClick(m_dialog->findChild<QPushButton *>(QStringLiteral("saveBtn")),
                      Qt::LeftButton);
    QVERIFY(m_dialog->isRunning());
    // The answer is arranged before the click, because the question opens inside the click and
    // would keep the test from going on.
    answerWhenAsked(true);
    m_dialog->findChild<QPushButton *>(QStringLiteral("cancelBtn"))->click();
    // The first order was already sent: its own reply tells what became of it.
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->isRunning(), 10000);
    QCOMPARE(lpColumn(m_dialog, 6, 3),
             (QStringList {QStringLiteral("发货成功"),
                           QStringLiteral("取消发货"),
                           QStringLiteral("取消发货")}));
    // The cancelled run has ended: its bar stands at its end, as after a run that went through.
    QCOMPARE(m_dialog->findChild<QLabel *>(QStringLiteral("progresstext"))->text(),
             QStringLiteral("100%"));
    QCOMPARE(requestValues("orderCode"), QStringList {codes.at(0)});
    m_dialog->close();
    QTRY_VERIFY(!m_dialog);
    // The cancelled run still makes one announcement when the dialog closes, with the shipped
    // order alone in it.
    QCOMPARE(announced.size(), 1);
    QCOMPARE(announced.first().first().toStringList(), QStringList {codes.at(0)});
}

// Asks for a cancel, answers no and expects the run to go on where it stood. The first order's
// reply arrives while the question is open, which is the moment when a resumed run could send that
// order again or lose its result.
void LpDeliverDialogTest::noAnswerResumesWithoutResending()
{
    const QStringList codes = paidOrders(1, 3);
    QCOMPARE(codes.size(), 3);
    setOutcome(codes.at(0), QStringLiteral("slow"), 400);
    m_dialog = openLp(codes);
    QVERIFY(m_dialog);
    batchSettings(m_dialog, QStringLiteral("YT20"), 1);
    QTest::mouseClick(m_dialog->findChild<QPushButton *>(QStringLiteral("saveBtn")),
                      Qt::LeftButton);
    // "否" once the first reply was shown while the question was open.
    answerWhenAsked(false, [this] { return lpColumn(m_dialog, 6, 1).first() == "发货成功"; });
    m_dialog->findChild<QPushButton *>(QStringLiteral("cancelBtn"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->isRunning(), 10000);
    QCOMPARE(lpColumn(m_dialog, 6, 3), repeated(3, QStringLiteral("发货成功")));
    // Three requests, one for each order: the run took up the second order after the question and
    // did not return to the first.
    QCOMPARE(requestValues("orderCode"), codes);
}

// The server ships the first order at once and answers well after the time limit; the second
// is refused, so that "发货" sends what is left once more.
void LpDeliverDialogTest::aDeliveryLeftUnansweredIsUnknownAndNotSentAgain()
{
    const QStringList codes = paidOrders(1, 3);
    QCOMPARE(codes.size(), 3);
    // The figures are tied to each other. The server answers after 8 x 500 = 4000 ms and the test
    // waits 6 x 500 = 3000 ms for the run, so a run that ends in time was ended by the limit and
    // not by the late answer.
    const int limitMs = 500;
    setOutcome(codes.at(0), QStringLiteral("slow"), 8 * limitMs);
    setOutcome(codes.at(1), QStringLiteral("biz.orderDelivery.expressno-value:existence"));
    m_dialog = openLp(codes);
    QVERIFY(m_dialog);
    batchSettings(m_dialog, QStringLiteral("YT70"), 1);
    QSignalSpy announced(TransactioApi::getInstance(), &TransactioApi::diliverData);
    // The default of 30 s is checked before it is lowered. The interval is a static setting shared
    // by the program, so it is put back once the run is over.
    QCOMPARE(RequestTimeLimit::interval(), 30000);
    RequestTimeLimit::setInterval(limitMs);
    auto *save = m_dialog->findChild<QPushButton *>(QStringLiteral("saveBtn"));
    QTest::mouseClick(save, Qt::LeftButton);
    // The request must have reached the server before the row is read. Until then the row need not
    // show that its delivery is under way.
    QVERIFY(ApiServerFixture::get().market.waitForRequests(deliveryPath(), 1));
    QCOMPARE(lpColumn(m_dialog, 6, 1).first(), QStringLiteral("发货中…"));
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->isRunning(), 6 * limitMs);
    RequestTimeLimit::setInterval(RequestTimeLimit::DefaultInterval);
    const QString unknown = QStringLiteral("结果未知，请刷新订单后确认");
    const QString refused = QStringLiteral("发货失败, ")
        + DeliveryRoutes::refusalMessage(
                                QStringLiteral("biz.orderDelivery.expressno-value:existence"));
    // Three orders, three results: an answer out of time is unknown, a refusal is a failure, and
    // the last order ships because neither of the others stops the run.
    QCOMPARE(lpColumn(m_dialog, 6, 3),
             (QStringList {unknown, refused, QStringLiteral("发货成功")}));
    // The order of unknown result is read again, not taken for failed.
    QVERIFY(!announced.isEmpty());
    QCOMPARE(announced.first().first().toStringList(), QStringList {codes.at(0)});
    QCOMPARE(bookStatus(codes.at(0)), QStringLiteral("20"));
    QCOMPARE(requestValues("orderCode"), codes);

    // What is left goes again; the order of unknown result does not.
    DeliveryRoutes::control(ApiServerFixture::get().market, QStringLiteral("action=clear"));
    QVERIFY(save->isEnabled());
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->isRunning(), 10000);
    QCOMPARE(lpColumn(m_dialog, 6, 3),
             (QStringList {unknown, QStringLiteral("发货成功"), QStringLiteral("发货成功")}));
    // The second run adds one request, for the refused order. The order of unknown result is left
    // out, since the server has in fact shipped it, as its status "20" shows.
    QCOMPARE(requestValues("orderCode"), codes + QStringList {codes.at(1)});
    QVERIFY(!save->isEnabled());
}

// Escape during a run must lead to the same question as cancelBtn, and a close asked for on top of
// it must not delete the dialog before the reply is in.
void LpDeliverDialogTest::escapeAndCloseDuringARunGoThroughTheCancelQuestion()
{
    const QStringList codes = paidOrders(1, 2);
    QCOMPARE(codes.size(), 2);
    setOutcome(codes.at(0), QStringLiteral("slow"), 500);
    m_dialog = openLp(codes);
    QVERIFY(m_dialog);
    batchSettings(m_dialog, QStringLiteral("YT30"), 1);
    QTest::mouseClick(m_dialog->findChild<QPushButton *>(QStringLiteral("saveBtn")),
                      Qt::LeftButton);
    // While the question is open a close is asked for as well: the dialog stays until its run
    // has ended.
    answerWhenAsked(true, {}, [this] { m_dialog->close(); });
    QTest::keyClick(m_dialog, Qt::Key_Escape);
    QVERIFY(m_dialog);
    // The key press returns once the question is answered. The dialog is then still there and
    // running, because the slow first reply is outstanding, but the second row is already marked
    // as cancelled.
    QVERIFY(m_dialog->isRunning());
    QCOMPARE(lpColumn(m_dialog, 6, 2).at(1), QStringLiteral("取消发货"));
    // Nothing more is pressed: the dialog goes by itself when the first reply has ended the run.
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialog, 10000);
    QCOMPARE(requestValues("orderCode"), QStringList {codes.at(0)});
}

// The trade manager of the LP merchant logged in for real: the merchant type of the login
// answer gives the page the LP list and bar, whose "批量发货" opens the LP dialog for the
// order ticked in the list.
void LpDeliverDialogTest::functionBarOpensTheDialog()
{
    const QStringList codes = paidOrders(1, 1);
    QCOMPARE(codes.size(), 1);
    // The shell's hooks, as the running program installs them.
    FrameHooks::install();
    TradeManageWindow page;
    page.resize(1400, 900);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *bar = qobject_cast<TradeManagerFunctionWidget *>(page.functionBar());
    QVERIFY(bar);
    LpTradeManagerTableview *list = page.orderList()->lpTable();
    QVERIFY(list && list->isVisible());
    // Both the download and the list's own work must be over, since a busy list would not take the
    // tick that follows.
    QVERIFY(TestSupport::waitUntil(
        [list] {
            return !TransactioApi::getInstance()->isDownloading() && !list->tableModel()->isBusy();
        },
        20000));
    LpTradeManagerTableModel *model = list->tableModel();
    // The row is declared outside the closure so that it keeps the found position after the wait.
    // The search is repeated from row 0 until the order has come into the list.
    int row = -1;
    QVERIFY(TestSupport::waitUntil([&] {
        for (row = 0; row < model->rowCount(); ++row) {
            if (model->item(row).orderCode == codes.first())
                return true;
        }
        return false;
    }));
    // The tick boxes are in the frozen table laid over the list, so the click goes to that table's
    // viewport, at column 0 of the same model row.
    QTableView *boxes = list->frozenTable();
    QTest::mouseClick(
        boxes->viewport(), Qt::LeftButton, {}, boxes->visualRect(model->index(row, 0)).center());
    bool all = true;
    QStringList ticked;
    list->getCheckedItems(all, ticked);
    QCOMPARE(ticked, codes);

    QString opened;
    QStringList shown;
    // Shown at once, filled once its orders are in.
    whenTrue(
        [] {
            QWidget *modal = QApplication::activeModalWidget();
            // A dialog that loads orders is read once its load is over. A modal dialog of another
            // kind is taken at once, so a wrong dialog fails on its name below and does not hang
            // the test.
            auto *run = qobject_cast<TradeRunDialog *>(modal);
            return modal && !(run && run->isLoading());
        },
        [&] {
            QWidget *dialog = QApplication::activeModalWidget();
            opened = dialog->objectName();
            if (auto *view = table(dialog)) {
                // Further line rows of an order carry no code.
                for (const QStringList &order : view->getOrderCodeLst()) {
                    if (!order.value(0).isEmpty())
                        shown.append(order.value(0));
                }
            }
            if (auto *close = dialog->findChild<QPushButton *>(QStringLiteral("cancelBtn")))
                close->click();
            else
                dialog->close();
        });
    QTest::mouseClick(bar->findChild<QWidget *>(QStringLiteral("functionButton_deliver")),
                      Qt::LeftButton);
    QCOMPARE(opened, QStringLiteral("LpDeliverGoodsTipsWindow"));
    QCOMPARE(shown, codes);
}

// Has both orders refused and then sends them again in the same dialog. A refusal must leave the
// rows, the send button and the choice of editing as they were before the run.
void LpDeliverDialogTest::aRunThatShippedNothingCanBeSentAgain()
{
    const QStringList codes = paidOrders(1, 2);
    QCOMPARE(codes.size(), 2);
    const QString outcome = QStringLiteral("biz.orderDelivery.expressno-value:existence");
    for (const QString &code : codes)
        setOutcome(code, outcome);
    m_dialog = openLp(codes);
    QVERIFY(m_dialog);
    for (int row = 0; row < 2; ++row) {
        setCell(m_dialog, row, 4, QStringLiteral("中通快递"));
        setCell(m_dialog, row, 5, QStringLiteral("ZT6%1").arg(row));
    }
    auto *save = m_dialog->findChild<QPushButton *>(QStringLiteral("saveBtn"));
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->isRunning(), 10000);
    const QString failed = QStringLiteral("发货失败, ") + DeliveryRoutes::refusalMessage(outcome);
    QCOMPARE(lpColumn(m_dialog, 6, 2), repeated(2, failed));

    // The whole reason is there to read, however narrow its column.
    LpTradeTableView *view = table(m_dialog);
    // At 60 px the column is too narrow for the text, so the tooltip is what shows the reason in
    // full. The help event is sent by hand to the viewport, with the position given both in the
    // viewport and on the screen.
    view->setColumnWidth(6, 60);
    const QPoint at = view->visualRect(view->model()->index(0, 6)).center();
    QHelpEvent help(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(view->viewport(), &help);
    QTRY_COMPARE(QToolTip::text(), failed);
    QToolTip::hideText();

    // Nothing shipped: the orders are still to do, and "发货" takes them again.
    QVERIFY(save->isEnabled());
    // Batch editing may still be chosen here, since no row has shipped. After a run that shipped
    // some orders the same button is locked, as aRunThatShippedSomeSendsWhatIsLeft checks.
    QVERIFY(m_dialog->findChild<QRadioButton *>(QStringLiteral("autoEditBtn"))->isEnabled());
    DeliveryRoutes::control(ApiServerFixture::get().market, QStringLiteral("action=clear"));
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->isRunning(), 10000);
    QCOMPARE(lpColumn(m_dialog, 6, 2), repeated(2, QStringLiteral("发货成功")));
    // Two whole runs make four requests: both codes, then both again.
    QCOMPARE(requestValues("orderCode"), codes + codes);
    QVERIFY(!save->isEnabled());
}

// Nothing shipped with the own logistics, then "无需物流": the new run sends the deliverer, and
// none of the company or waybill of the run before.
void LpDeliverDialogTest::aRunAfterSwitchingToNoLogisticsSendsNoWaybill()
{
    const QStringList codes = paidOrders(1, 1);
    QCOMPARE(codes.size(), 1);
    setOutcome(codes.at(0), QStringLiteral("biz.orderDelivery.expressno-value:existence"));
    m_dialog = openLp(codes);
    QVERIFY(m_dialog);
    setCell(m_dialog, 0, 4, QStringLiteral("中通快递"));
    setCell(m_dialog, 0, 5, QStringLiteral("ZT40"));
    auto *save = m_dialog->findChild<QPushButton *>(QStringLiteral("saveBtn"));
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->isRunning(), 10000);
    // Confirms that the first run did send the waybill ZT40, so there is something that the next
    // run could carry over by mistake.
    QCOMPARE(requestValues("expressNo"), QStringList {QStringLiteral("ZT40")});

    DeliveryRoutes::control(ApiServerFixture::get().market, QStringLiteral("action=clear"));
    m_dialog->findChild<QRadioButton *>(QStringLiteral("noLogisticsBtn"))->click();
    // After the switch, columns 4 and 5 stand for name and phone. The same cells that held company
    // and waybill are written with the deliverer's data.
    setCell(m_dialog, 0, 4, QStringLiteral("张三"));
    setCell(m_dialog, 0, 5, QStringLiteral("13912345678"));
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->isRunning(), 10000);
    QCOMPARE(lpColumn(m_dialog, 6, 1), QStringList {QStringLiteral("发货成功")});
    // The last request is the one to read, as the first one rightly carries a company and a
    // waybill.
    const FakeRequest last = ApiServerFixture::get().market.lastRequest(deliveryPath());
    QCOMPARE(last.queryValue(QStringLiteral("logisticsType")), QStringLiteral("1"));
    QCOMPARE(last.queryValue(QStringLiteral("deliveryPerName")), QStringLiteral("张三"));
    QCOMPARE(last.queryValue(QStringLiteral("expressNo")), QString());
    QCOMPARE(last.queryValue(QStringLiteral("expressCompanyCode")), QString());
}

// Switching from manual to batch editing drops what was typed by hand. The three parts cover
// nothing typed, typed and answered no, and typed and answered yes, with a question expected in
// the last two.
void LpDeliverDialogTest::batchEditingAsksBeforeDroppingTypedCells()
{
    const QStringList codes = paidOrders(1, 2);
    QCOMPARE(codes.size(), 2);
    m_dialog = openLp(codes);
    QVERIFY(m_dialog);
    auto *batch = m_dialog->findChild<QRadioButton *>(QStringLiteral("autoEditBtn"));
    auto *manual = m_dialog->findChild<QRadioButton *>(QStringLiteral("manualEditBtn"));
    {
        // Nothing typed yet: nothing to lose, nothing asked.
        TestSupport::Answers yes({});
        yes.every(Question::Answer::Yes);
        batch->click();
        QVERIFY(batch->isChecked());
        manual->click();
        QCOMPARE(yes.asked(), 0);
    }
    // The typed cells are in different rows and different columns, so that a check for typed text
    // which looks at one row or one column would miss something.
    setCell(m_dialog, 0, 4, QStringLiteral("中通快递"));
    setCell(m_dialog, 1, 5, QStringLiteral("ZT77"));
    {
        TestSupport::Answers no({});
        no.every(Question::Answer::No);
        batch->click();
        QCOMPARE(no.asked(), 1);
        QCOMPARE(no.name(), QStringLiteral("discardTypedBox"));
        // After a no, everything is as before the click: manual editing is chosen again, the batch
        // panel stays hidden and both typed cells keep their text.
        QVERIFY(manual->isChecked());
        QVERIFY(
            m_dialog->findChild<QWidget *>(QStringLiteral("ContactlogisticsWidget"))->isHidden());
        QCOMPARE(lpColumn(m_dialog, 4, 2), (QStringList {QStringLiteral("中通快递"), QString()}));
        QCOMPARE(lpColumn(m_dialog, 5, 2), (QStringList {QString(), QStringLiteral("ZT77")}));
    }
    {
        TestSupport::Answers yes({});
        yes.every(Question::Answer::Yes);
        batch->click();
        QCOMPARE(yes.asked(), 1);
        QCOMPARE(yes.name(), QStringLiteral("discardTypedBox"));
        QVERIFY(batch->isChecked());
        // After a yes, both columns are empty in both rows.
        QCOMPARE(lpColumn(m_dialog, 4, 2), (QStringList {QString(), QString()}));
        QCOMPARE(lpColumn(m_dialog, 5, 2), (QStringList {QString(), QString()}));
    }
}

// Checks where the merge tip stands when the dialog opens and after each change of the rows
// beneath the table, since those rows move the box that the tip points at.
void LpDeliverDialogTest::mergeTipPointsAtTheMergeBox()
{
    // The account has not acknowledged the merge tip yet.
    {
        // The settings object sits in a block of its own because its destructor writes the change
        // to the file. The removal is then on disk before the dialog is opened.
        QSettings settings(CommonTipsWindow::configFile(), QSettings::IniFormat);
        settings.remove(QStringLiteral("CommonGuipage/TradeManagerDeliverGoodsTips"));
    }
    const QStringList codes = paidOrders(1, 2);
    QCOMPARE(codes.size(), 2);
    m_dialog = openLp(codes);
    QVERIFY(m_dialog);
    auto *tip = m_dialog->findChild<CommonTipsWindow *>();
    QVERIFY(tip && tip->isVisible());
    QCOMPARE(tip->findChild<QLabel *>(QStringLiteral("tiplabel"))->text(),
             QStringLiteral("您可以勾选该项进行合并发货"));
    QWidget *box = m_dialog->findChild<QWidget *>(QStringLiteral("mergeCheckBox"));
    // This local name hides the helper function table for the rest of the method. The rectangle
    // alone is needed here, so a plain QWidget will do.
    QWidget *table = m_dialog->findChild<QWidget *>(QStringLiteral("lpDeliverTable"));
    QVERIFY(box && table);
    // Over the merge row, its bottom 6 px above the box, inside the dialog, and over none of
    // the controls of the rows between the table and the box.
    const auto covered = [&] {
        const QRect bubble = inDialog(m_dialog, tip);
        QStringList under;
        // QRect::bottom() is the last pixel row inside the rectangle, hence the + 1. A bubble at y
        // 100 and 30 px high has its bottom at 129, so the box has to start at 129 + 1 + 6 = 136.
        if (bubble.bottom() + 1 + 6 != inDialog(m_dialog, box).y()
            || bubble.height() != tip->sizeHint().height() || !m_dialog->rect().contains(bubble))
            under << QStringLiteral("misplaced");
        const int rowsTop = inDialog(m_dialog, table).bottom();
        for (QWidget *w : m_dialog->findChildren<QWidget *>()) {
            // Plain containers are passed over, since the tip may lie on them; buttons, fields,
            // boxes and labels count. The tip and its own children are left out, or it would be
            // reported as covering itself.
            if (!w->isVisible() || w == tip || tip->isAncestorOf(w)
                || !(qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w)
                     || qobject_cast<QComboBox *>(w) || qobject_cast<QLabel *>(w)))
                continue;
            const QRect at = inDialog(m_dialog, w);
            // Controls that begin above the table's lower edge are not counted, because the tip is
            // allowed to lie over the table.
            if (at.top() > rowsTop && at.intersects(bubble))
                under << w->objectName() + QLatin1Char(' ')
                        + (qobject_cast<QAbstractButton *>(w)
                               ? qobject_cast<QAbstractButton *>(w)->text()
                               : QString());
        }
        return under.join(QStringLiteral(", "));
    };
    QTRY_COMPARE(covered(), QString());
    const int boxBefore = inDialog(m_dialog, box).y();
    m_dialog->findChild<QRadioButton *>(QStringLiteral("autoEditBtn"))->click();
    QTRY_VERIFY(
        !m_dialog->findChild<QWidget *>(QStringLiteral("ContactlogisticsWidget"))->isHidden());
    // The batch fields change the height above the box. The test waits until the box has moved, as
    // the tip would otherwise be compared with the layout of before the switch.
    QTRY_VERIFY(inDialog(m_dialog, box).y() != boxBefore);
    QTRY_COMPARE(covered(), QString());
    // The deliverer's fields, and back to the companies: the same height, other fields.
    m_dialog->findChild<QRadioButton *>(QStringLiteral("noLogisticsBtn"))->click();
    QTRY_VERIFY(!m_dialog->findChild<QWidget *>(QStringLiteral("LogisticWidget"))->isHidden());
    QTRY_COMPARE(covered(), QString());
    m_dialog->findChild<QRadioButton *>(QStringLiteral("ownLogisticsBtn"))->click();
    QTRY_VERIFY(
        !m_dialog->findChild<QWidget *>(QStringLiteral("ContactlogisticsWidget"))->isHidden());
    QTRY_COMPARE(covered(), QString());
}

// Each title of the deliverer's row stands at its field, as the batch row's titles do.
void LpDeliverDialogTest::delivererTitlesStandAtTheirFields()
{
    const QStringList codes = paidOrders(1, 2);
    QCOMPARE(codes.size(), 2);
    m_dialog = openLp(codes);
    QVERIFY(m_dialog);
    // Both buttons are needed: batch editing shows a row of fields, and the choice without
    // logistics makes it the deliverer's row.
    m_dialog->findChild<QRadioButton *>(QStringLiteral("autoEditBtn"))->click();
    m_dialog->findChild<QRadioButton *>(QStringLiteral("noLogisticsBtn"))->click();
    auto *row = m_dialog->findChild<QWidget *>(QStringLiteral("LogisticWidget"));
    QTRY_VERIFY(row && row->isVisible());
    const QList<QPair<const char *, const char *>> pairs {{"label_2", "deliverymanEdit"},
                                                          {"label_3", "numberEdit"}};
    for (const auto &pair : pairs) {
        auto *title = row->findChild<QLabel *>(QLatin1String(pair.first));
        auto *field = row->findChild<QLineEdit *>(QLatin1String(pair.second));
        QVERIFY(title && field);
        // The end of the text is worked out from the font and not from the label's width, because
        // a label can be wider than its text and would hide a gap. A label at x 20 with 45 px of
        // text and a field at 70 give a gap of 70 - 65 = 5, within the 0 to 12 allowed.
        const int textEnd
            = inDialog(m_dialog, title).x() + title->fontMetrics().horizontalAdvance(title->text());
        const int gap = inDialog(m_dialog, field).x() - textEnd;
        QVERIFY2(gap >= 0 && gap <= 12,
                 qPrintable(QStringLiteral("%1: %2 px between its text and its field")
                                .arg(title->text())
                                .arg(gap)));
    }
    QCOMPARE(row->findChild<QLabel *>(QStringLiteral("label_2"))->text(),
             QStringLiteral("送货人："));
}

// Closing the dialog after a delivery makes the list read the shipped order again. The test
// follows that update to its end, though the dialog that set it off is gone by then.
void LpDeliverDialogTest::theUpdateAfterClosingRunsWhole()
{
    const QStringList codes = paidOrders(1, 1);
    QCOMPARE(codes.size(), 1);
    // The LP list refreshes the shipped orders as the dialog closes.
    BusinessManagerWidget list;
    QVERIFY(list.lpTable());
    m_dialog = openLp(codes);
    QVERIFY(m_dialog);
    batchSettings(m_dialog, QStringLiteral("SF301"), 1);
    QTest::mouseClick(m_dialog->findChild<QPushButton *>(QStringLiteral("saveBtn")),
                      Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->isRunning(), 10000);
    QCOMPARE(lpColumn(m_dialog, 6, 1), QStringList {QStringLiteral("发货成功")});
    // The spy starts after the run and before the closing, so the one finish it counts belongs to
    // the update made by the closing.
    QSignalSpy refreshed(list.lpTable()->tableModel(),
                         &LpTradeManagerTableModel::rowListUpdateFinished);
    m_dialog->findChild<QPushButton *>(QStringLiteral("cancelBtn"))->click();
    QTRY_VERIFY(!m_dialog);
    QTRY_COMPARE_WITH_TIMEOUT(refreshed.count(), 1, 10000);

    // The dialog's hold on the update is gone: the merchant's next update is not stopped.
    TransactioApi *api = TransactioApi::getInstance();
    QVERIFY(!api->downloadSwitch());
    QCOMPARE(runUpdate(), 1);
}

// The company is chosen in the row's picker, whose drop button holds the focus, and "发货" is
// pressed at once: the run sends what the cell shows.
void LpDeliverDialogTest::aCompanyChosenInAnOpenEditorIsSent()
{
    const QStringList codes = paidOrders(1, 1);
    QCOMPARE(codes.size(), 1);
    m_dialog = openLp(codes);
    QVERIFY(m_dialog);
    LpTradeTableView *view = table(m_dialog);
    // The waybill is in place beforehand, so a failure of the run would point at the company
    // alone.
    setCell(m_dialog, 0, 5, QStringLiteral("SF7001"));
    const QModelIndex company = view->model()->index(0, 4);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(company).center());
    auto *editor = qobject_cast<ExpressEditWidget *>(view->indexWidget(company));
    QVERIFY(editor);
    // The picker's panel can appear after the click has returned, so it is awaited. The choice is
    // then found by its text, and an absent one shows in the comparison of the editor's text.
    QTRY_VERIFY(editor->panel() && editor->panel()->isVisible());
    for (QPushButton *choice : editor->panel()->findChildren<QPushButton *>()) {
        if (choice->text() == QStringLiteral("顺丰速运")) {
            choice->click();
            break;
        }
    }
    QCOMPARE(editor->text(), QStringLiteral("顺丰速运"));
    // The editor is still open when saveBtn is pressed, with nothing in between to close it. The
    // run has to take over its text first, or the row would count as having no company.
    QTest::mouseClick(m_dialog->findChild<QPushButton *>(QStringLiteral("saveBtn")),
                      Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->isRunning(), 10000);
    QCOMPARE(lpColumn(m_dialog, 6, 1), QStringList {QStringLiteral("发货成功")});
    QCOMPARE(lpColumn(m_dialog, 4, 1), QStringList {QStringLiteral("顺丰速运")});
    QCOMPARE(requestValues("expressCompanyCode"), QStringList {QStringLiteral("SF")});
    // The editor is gone after the run, and the cell keeps the company that was sent.
    QVERIFY(!view->indexWidget(company));
}

// One order refused, the others shipped: "发货" takes the refused one again once mended, and
// never the shipped ones, which keep what they were sent with.
void LpDeliverDialogTest::aRunThatShippedSomeSendsWhatIsLeft()
{
    const QStringList codes = paidOrders(1, 3);
    QCOMPARE(codes.size(), 3);
    // The refused order is the middle one, so there is a shipped row both before and after the one
    // that is sent again.
    setOutcome(codes.at(1), QStringLiteral("biz.orderDelivery.expressno-value:existence"));
    m_dialog = openLp(codes);
    QVERIFY(m_dialog);
    for (int row = 0; row < 3; ++row) {
        setCell(m_dialog, row, 4, QStringLiteral("中通快递"));
        setCell(m_dialog, row, 5, QStringLiteral("ZT8%1").arg(row));
    }
    QSignalSpy announced(TransactioApi::getInstance(), &TransactioApi::diliverData);
    auto *save = m_dialog->findChild<QPushButton *>(QStringLiteral("saveBtn"));
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->isRunning(), 10000);
    const QString refused = QStringLiteral("发货失败, ")
        + DeliveryRoutes::refusalMessage(
                                QStringLiteral("biz.orderDelivery.expressno-value:existence"));
    QCOMPARE(lpColumn(m_dialog, 6, 3),
             (QStringList {QStringLiteral("发货成功"), refused, QStringLiteral("发货成功")}));
    QVERIFY(save->isEnabled());
    // The rows keep matching what was shipped from them.
    QVERIFY(!m_dialog->findChild<QCheckBox *>(QStringLiteral("mergeCheckBox"))->isEnabled());
    QVERIFY(!m_dialog->findChild<QRadioButton *>(QStringLiteral("autoEditBtn"))->isEnabled());
    QVERIFY(!m_dialog->findChild<QPushButton *>(QStringLiteral("clearBtn"))->isEnabled());
    // A shipped row opens no editor.
    LpTradeTableView *view = table(m_dialog);
    QTest::mouseClick(view->viewport(),
                      Qt::LeftButton,
                      {},
                      view->visualRect(view->model()->index(0, 5)).center());
    QVERIFY(!view->indexWidget(view->model()->index(0, 5)));

    DeliveryRoutes::control(ApiServerFixture::get().market, QStringLiteral("action=clear"));
    setCell(m_dialog, 1, 5, QStringLiteral("ZT91"));
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->isRunning(), 10000);
    QCOMPARE(lpColumn(m_dialog, 6, 3), repeated(3, QStringLiteral("发货成功")));
    // Row 1 went out with its new number, ZT91, while rows 0 and 2 show the numbers they were
    // shipped with, ZT80 and ZT82.
    QCOMPARE(lpColumn(m_dialog, 5, 3), (QStringList {"ZT80", "ZT91", "ZT82"}));
    QCOMPARE(requestValues("orderCode"), codes + QStringList {codes.at(1)});
    // Nothing is left to do.
    QVERIFY(!save->isEnabled());
    m_dialog->findChild<QPushButton *>(QStringLiteral("cancelBtn"))->click();
    QTRY_VERIFY(!m_dialog);
    // The two runs lead to one announcement at closing. The codes are sorted before they are
    // compared because the refused order shipped last, so their order need not be that of the
    // rows.
    QCOMPARE(announced.size(), 1);
    QStringList sent = announced.first().first().toStringList();
    sent.sort();
    QStringList all = codes;
    all.sort();
    QCOMPARE(sent, all);
}

// The order server ships only the line a delivery names: the other line stays to ship, and a
// later run sends it alone.
void LpDeliverDialogTest::aOneLineDeliveryLeavesTheOtherLineToShip()
{
    const QStringList codes = paidOrders(2, 1);
    QCOMPARE(codes.size(), 1);
    m_dialog = openLp(codes);
    QVERIFY(m_dialog);
    setCell(m_dialog, 0, 4, QStringLiteral("顺丰速运"));
    setCell(m_dialog, 0, 5, QStringLiteral("SF5101"));
    auto *save = m_dialog->findChild<QPushButton *>(QStringLiteral("saveBtn"));
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->isRunning(), 10000);
    // The second row has neither company nor waybill, and the reason names the company. With the
    // company filled in, the same check names the waybill, as
    // successKeepsTheFailureOfLinesThatDidNotJoin shows.
    QCOMPARE(
        lpColumn(m_dialog, 6, 2),
        (QStringList {QStringLiteral("发货成功"), QStringLiteral("发货失败, 物流公司未填写")}));
    QCOMPARE(bookLineStatuses(codes.first()), (QStringList {"20", "10"}));
    // The order as a whole stands at "21" while one line is "20" and the other "10", and becomes
    // "20" after the second run.
    QCOMPARE(bookStatus(codes.first()), QStringLiteral("21"));

    setCell(m_dialog, 1, 4, QStringLiteral("顺丰速运"));
    setCell(m_dialog, 1, 5, QStringLiteral("SF5102"));
    QVERIFY(save->isEnabled());
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->isRunning(), 10000);
    QCOMPARE(lpColumn(m_dialog, 6, 2), repeated(2, QStringLiteral("发货成功")));
    const QStringList lines = requestValues("orderLineNumbers");
    QCOMPARE(lines.size(), 2);
    // Two requests went out for the same order. Different line numbers without a comma show that
    // the second one named the remaining line and did not repeat the first.
    QVERIFY(lines.at(0) != lines.at(1) && !lines.at(1).contains(QLatin1Char(',')));
    QCOMPARE(bookLineStatuses(codes.first()), (QStringList {"20", "20"}));
    QCOMPARE(bookStatus(codes.first()), QStringLiteral("20"));
}

// The three cases share one expected list. What changes on the server between two pages must alter
// neither the orders shown nor their order.
void LpDeliverDialogTest::selectAllReadsEveryOrderOnceInListOrder_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("a list that stays") << "";
    // Between two pages an order read already goes, or one comes before the pages' key.
    QTest::newRow("an order read leaves") << "leaves";
    QTest::newRow("an order arrives") << "arrives";
}

void LpDeliverDialogTest::selectAllReadsEveryOrderOnceInListOrder()
{
    QFETCH(QString, change);
    QStringList expected = sameTimeOrders(230, 70);
    // One order is left out at the start, one in the middle and one at the very end, so the
    // exclusion is tested over the length of the list. The remaining 227 of the 230 orders are
    // expected.
    const QStringList unticked = {expected.at(0), expected.at(100), expected.at(229)};
    for (const QString &code : unticked)
        expected.removeOne(code);
    tranQueryCondition condition;
    condition.orderTotalStatus = QStringLiteral("10");
    condition.saleTimeStart = sameTimeStart();
    // The change is set up before the dialog is shown, so that it can fall between the first page
    // and the next. It is given an order near the top of the list, at index 10 of those expected.
    m_dialog = openLpAll(unticked, condition, [&](LpDeliverGoodsTipsWindow *dialog) {
        changeAfterFirstPage(dialog, change, expected.at(10));
    });
    QVERIFY(m_dialog);
    QStringList shown;
    for (const QStringList &cell : table(m_dialog)->getOrderCodeLst()) {
        if (!cell.value(0).isEmpty())
            shown.append(cell.value(0));
    }
    // The comparison is exact, so an order skipped, read twice or out of place would fail it. An
    // order that leaves after it was read is still shown, and one that arrives in between is not.
    QCOMPARE(shown, expected);
}

// A load of three lines already gives a table of ten rows. The cases therefore stand below that
// number, at it and one past it.
void LpDeliverDialogTest::opensWhollyInsideTheAvailableArea_data()
{
    QTest::addColumn<int>("rows");
    QTest::newRow("6 rows") << 6;
    QTest::newRow("10 rows") << 10;
    QTest::newRow("11 rows") << 11;
}

// On a busy desktop its rows reach the dialog's size only after both centrings of the load:
// the dialog is placed again at that size, with its buttons on the screen.
void LpDeliverDialogTest::opensWhollyInsideTheAvailableArea()
{
    QFETCH(int, rows);
    const QStringList codes = paidOrders(1, rows);
    QCOMPARE(codes.size(), rows);
    // The steps of openLp are spelled out here because the body has to be hidden after setupUi and
    // before the dialog is shown. m_dialog is set at once, so cleanup can end the dialog if a
    // check fails.
    auto *dialog = new LpDeliverGoodsTipsWindow(QStringLiteral("LpDeliverGoodsTipsWindow"));
    m_dialog = dialog;
    bool all = false;
    QStringList checked = codes;
    QVERIFY(!dialog->setupUi(all, checked, tranQueryCondition()));
    // The body is held back until the load and its centrings are over.
    auto *body = dialog->findChild<QWidget *>(QStringLiteral("bodyWidget"));
    QVERIFY(body);
    body->hide();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QVERIFY(TestSupport::waitUntil([dialog] { return !dialog->isLoading(); }));
    // The pause lets events still pending after the load run, so that the frame measured next is
    // the one the load has settled on.
    QTest::qWait(50);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect held = dialog->frameGeometry();
    body->show();
    // Settled: the body laid out at the size it keeps.
    QTRY_VERIFY(table(dialog)->isVisible()
                && dialog->layout()->sizeHint().height() <= dialog->height());
    // Grown from where it was held, it would end below the screen's edge.
    QVERIFY2(held.top() + dialog->frameGeometry().height() > area.bottom() + 1,
             qPrintable(QStringLiteral("held at %1, %2 high, in %3")
                            .arg(held.top())
                            .arg(dialog->frameGeometry().height())
                            .arg(area.height())));
    const auto placed = [dialog, area] {
        const QRect frame = dialog->frameGeometry();
        const QPoint centre = area.center() - frame.center();
        return area.contains(frame) && qAbs(centre.x()) <= 1 && qAbs(centre.y()) <= 1;
    };
    QTRY_VERIFY2(placed(), qPrintable(placement(dialog, area)));
    const QPoint save
        = dialog->findChild<QWidget *>(QStringLiteral("saveBtn"))->mapToGlobal(QPoint(0, 0));
    // Besides the centring, the send button's upper left corner must lie in the available area,
    // since that is what the merchant needs to reach.
    QVERIFY(area.contains(save));
}

// Three openings in one run, of other heights and in another order each time: each stands
// centred on the available area once its rows are in.
void LpDeliverDialogTest::everyOpeningIsCentred()
{
    const QStringList three = paidOrders(3, 1);
    const QStringList two = paidOrders(2, 3);
    const QStringList one = paidOrders(1, 2);
    QCOMPARE(three.size() + two.size() + one.size(), 6);
    sameReceiver(three.first(), {two.first()});
    // Its line is being returned: the dialog opens with a notice above the table.
    const QString refused = one.at(1);
    QVERIFY(exec(QStringLiteral("UPDATE detailOrderInfo SET returnFlag = '1' WHERE orderCode = ?;"),
                 {refused}));
    const QStringList merged = three + two;
    // The openings differ in number of lines: 9, 2, 4, again 9 with the notice added, and 1. Small
    // ones follow large ones, so a size or position kept from the opening before would show.
    const QList<QStringList> openings
        = {merged, one, two.mid(1), merged + QStringList {refused}, one.mid(0, 1)};
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QList<int> heights;
    for (const QStringList &codes : openings) {
        m_dialog = openLp(codes);
        QVERIFY(m_dialog);
        // The plain pointer is for the closures and is valid until cancelBtn closes the dialog
        // below. m_dialog remains the one that tells of the deletion.
        LpDeliverGoodsTipsWindow *dialog = m_dialog;
        const auto placed = [dialog, area] {
            return centredWithItsRows(dialog, area);
        };
        QTRY_VERIFY2(placed(),
                     qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 in %6,%7 %8x%9")
                                    .arg(codes.size())
                                    .arg(dialog->x())
                                    .arg(dialog->y())
                                    .arg(dialog->width())
                                    .arg(dialog->height())
                                    .arg(area.x())
                                    .arg(area.y())
                                    .arg(area.width())
                                    .arg(area.height())));
        // A window manager placing it its own way, or telling of an older request, afterwards.
        QWindowSystemInterface::handleGeometryChange<QWindowSystemInterface::SynchronousDelivery>(
            dialog->windowHandle(),
            QRect(area.topLeft() + QPoint(37, area.height() / 3), dialog->size()));
        QTRY_VERIFY2(placed(),
                     qPrintable(QStringLiteral("left at %1,%2").arg(dialog->x()).arg(dialog->y())));
        heights.append(dialog->height());
        const QPoint save
            = dialog->findChild<QWidget *>(QStringLiteral("saveBtn"))->mapToGlobal(QPoint(0, 0));
        QVERIFY(area.contains(save));
        dialog->findChild<QPushButton *>(QStringLiteral("cancelBtn"))->click();
        QTRY_VERIFY(!m_dialog);
    }
    // Openings of other heights were seen.
    QVERIFY2(QSet<int>(heights.cbegin(), heights.cend()).size() > 1,
             qPrintable(QStringLiteral("%1").arg(heights.first())));

    // Where the merchant drags it, it stays.
    m_dialog = openLp(one.mid(0, 1));
    QVERIFY(m_dialog);
    LpDeliverGoodsTipsWindow *dialog = m_dialog;
    QTRY_VERIFY(table(dialog)->isVisible());
    // The press near the dialog's upper edge begins a drag, and the new geometry comes in while
    // the button is held. That is what sets it apart from the report in the loop, and the dialog
    // keeps the place after the release.
    QTest::mousePress(dialog, Qt::LeftButton, {}, QPoint(dialog->width() / 2, 20));
    const QRect dragged(area.topLeft() + QPoint(10, 10), dialog->size());
    QWindowSystemInterface::handleGeometryChange<QWindowSystemInterface::SynchronousDelivery>(
        dialog->windowHandle(), dragged);
    QTest::mouseRelease(dialog, Qt::LeftButton, {}, QPoint(dialog->width() / 2, 20));
    QCOMPARE(dialog->geometry(), dragged);
}

// A window manager behind a compositor tells of the dialog's first, small size after it has
// grown to its rows: the dialog stays whole at the size its rows take, centred, at every opening.
void LpDeliverDialogTest::aStaleSizeReportedLateLeavesItCentred()
{
    const QStringList three = paidOrders(3, 1);
    const QStringList two = paidOrders(2, 3);
    QCOMPARE(three.size() + two.size(), 4);
    sameReceiver(three.first(), {two.first()});
    const QStringList merged = {three.first(), two.first()};
    const QStringList lines = two.mid(1);
    // The openings have 3 + 2 + 4 - 0 lines in turn shared out as 9, 4 and 5, so the dialog grows
    // to another height each time.
    const QList<QStringList> openings = {merged + lines, lines, merged};
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    for (const QStringList &codes : openings) {
        m_dialog = openLp(codes);
        QVERIFY(m_dialog);
        LpDeliverGoodsTipsWindow *dialog = m_dialog;
        const auto placed = [dialog, area] {
            return centredWithItsRows(dialog, area);
        };
        QTRY_VERIFY(placed());
        // Rows that may shrink: the dialog's least height is below the one its rows take.
        dialog->setMinimumSize(dialog->width(), 100);
        const QSize first(dialog->width(), 199);
        // The stale rectangle is itself centred, so its height is what is wrong. In an area 1000
        // px high from 0 it starts at (1000 - 199) / 2 = 400 and ends well short of the rows.
        const QRect stale(area.x() + (area.width() - first.width()) / 2,
                          area.y() + (area.height() - first.height()) / 2,
                          first.width(),
                          first.height());
        QWindowSystemInterface::handleGeometryChange<QWindowSystemInterface::SynchronousDelivery>(
            dialog->windowHandle(), stale);
        // A centred position is not enough to pass, because placed() also asks that the layout's
        // height hint fits. The dialog has to grow back to its rows and be centred at that size.
        QTRY_VERIFY2(
            placed(),
            qPrintable(QStringLiteral("%1 at %2").arg(codes.size()).arg(placement(dialog, area))));
        const QPoint save
            = dialog->findChild<QWidget *>(QStringLiteral("saveBtn"))->mapToGlobal(QPoint(0, 0));
        QVERIFY(area.contains(save));
        dialog->findChild<QPushButton *>(QStringLiteral("cancelBtn"))->click();
        // The dialog must be gone before the next opening, so that m_dialog and the reports sent
        // to its window belong to one dialog at a time.
        QTRY_VERIFY(!m_dialog);
    }
}

TORAVI_TEST_CLASS(LpDeliverDialogTest)
#include "LpDeliverDialogTest.moc"
