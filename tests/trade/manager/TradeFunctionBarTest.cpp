/*
 * Drives the function bar through its child widgets and checks what leaves it: signals, toasts,
 * popups and calls to the openers. init fills the TradeManagerOpeners singleton with lambdas that
 * log into the test object, and cleanup empties it again, so a bar is built between the two.
 * Sender addresses come from the fake server, whose queued replies decide how many requests a
 * print makes before its dialog opens. Cases that count a print's own requests first wait for the
 * three start-up senders and clear the request log; one case lets the two loads overlap on
 * purpose.
 */
#include "ApiServerFixture.h"
#include "TradePageFixture.h"
#include "platform/FontSubstitution.h"
#include "tests/support/ShortLimitFor.h"
#include "tests/support/TestSupport.h"
#include "trade/data/TransactioApi.h"
#include "trade/manager/TradeManagerOpeners.h"
#include "trade/manager/TrademanagerFunctionButton.h"
#include "trade/manager/TrademanagerFunctionCalendar.h"
#include "trade/manager/c_TradeManagerFunctionWidget.h"
#include "widgets/controls/CommodityManagerMenu.h"
#include "widgets/controls/TradeManagerFuncButton.h"
#include "widgets/pickers/BackPaintWidget.h"
#include "widgets/pickers/QCalendarTimeEdit.h"
#include "widgets/pickers/QCustomCalendarTimeWidget.h"

#include <QApplication>
#include <QClipboard>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

using namespace TradePageFixture;

namespace {
QString addressPath()
{
    return OrderRoutes::received(OrderRoutes::addressPath);
}

// One call of the printOrders opener, copied out of its reference arguments so that it can be read
// after the call is over. The query condition is not kept.
struct PrintCall
{
    QString name;
    bool all = false;
    QStringList codes;
    QList<BusinessInfo_t> senders;
};

TradeManagerFuncButton *button(QWidget &bar, const char *name)
{
    return bar.findChild<TradeManagerFuncButton *>(QLatin1String(name));
}

// Builds one page of sender addresses. The total is given apart from the names, so a page can
// promise more than it holds: two names with a total of 45, or no names at all.
FakeReply addresses(const QStringList &names, int total)
{
    QJsonArray datas;
    for (const QString &name : names)
        datas.append(QJsonObject {{QStringLiteral("invName"), name}});
    return FakeReply::contractOk(
        QJsonObject {{QStringLiteral("datas"), datas}, {QStringLiteral("totalSize"), total}});
}

// Finds a window that is not looked up through the bar. It gives null while there is none of that
// name, so a caller can poll it.
QWidget *topLevel(const char *name)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String(name))
            return widget;
    }
    return nullptr;
}

QStringList names(const QList<BusinessInfo_t> &senders)
{
    QStringList list;
    for (const BusinessInfo_t &sender : senders)
        list.append(sender.invName);
    return list;
}
} // namespace

// The bar of merchants not of type "LP": what it shows per category, the search list, the
// checked-order guard and the sender addresses it hands to the print dialog.
class TradeFunctionBarTest : public QObject
{
    Q_OBJECT

    QList<PrintCall> prints;
    int deliveries = 0;
    bool checked = true;

    // The lambdas hold this test object and write into its fields, so they must not stay in the
    // singleton beyond the case.
    void installOpeners()
    {
        TradeManagerOpeners &openers = TradeManagerOpeners::instance();
        openers.deliverGoods = [this](bool, const QStringList &, const tranQueryCondition &) {
            ++deliveries;
        };
        openers.printOrders = [this](const QString &name,
                                     bool all,
                                     const QStringList &codes,
                                     const tranQueryCondition &,
                                     const QList<BusinessInfo_t> &senders) {
            prints.append({name, all, codes, senders});
        };
    }
    // Takes the place of the order list. The callback reads the field at the time it is called, so
    // a case may change it after the bar has been connected.
    void listAccess(c_TradeManagerFunctionWidget &bar)
    {
        TradeOrderListAccess access;
        access.getCheckedItems = [this](bool &all, QStringList &codes, tranQueryCondition &) {
            // The answer is never "all", so a print or delivery has to work from the codes alone.
            all = false;
            codes = checked ? QStringList {OrderFixture::code(1)} : QStringList();
        };
        bar.setBusinessManagerWidget(access);
    }

private slots:
    void init()
    {
        freshStore();
        // Qt Test runs the cases on one object, so the logs of the case before have to be emptied
        // here.
        prints.clear();
        deliveries = 0;
        checked = true;
        installOpeners();
    }
    void cleanup()
    {
        // Assigning an empty set drops the lambdas that point to this object.
        TradeManagerOpeners::instance() = TradeManagerOpeners();
        closeLeftovers();
    }

    void categoryChoosesTheButtons_data()
    {
        QTest::addColumn<QStringList>("category");
        QTest::addColumn<bool>("deliver");
        QTest::addColumn<bool>("print");
        // The three strings are the order statuses, the refund mark and the message mark, as the
        // rows show: "10,21" with an empty third string is the whole category, and "1" in third
        // place narrows it to orders with a message or remark.
        QTest::newRow("待发货") << QStringList({"10,21", "", ""}) << true << true;
        QTest::newRow("有留言/备注") << QStringList({"10,21", "", "1"}) << true << true;
        QTest::newRow("所有下载订单") << QStringList({"", "", ""}) << true << true;
        // Orders already sent can still be printed but not delivered again, the one row where the
        // two flags differ.
        QTest::newRow("已发货") << QStringList({"20", "", ""}) << false << true;
        QTest::newRow("未付款") << QStringList({"5", "", ""}) << false << false;
        QTest::newRow("退款中") << QStringList({"", "1", ""}) << false << false;
        QTest::newRow("关闭的订单") << QStringList({"0,40", "", ""}) << false << false;
    }
    void categoryChoosesTheButtons()
    {
        QFETCH(QStringList, category);
        QFETCH(bool, deliver);
        QFETCH(bool, print);
        c_TradeManagerFunctionWidget bar;
        // The slot is called directly, so no category tree is needed.
        bar.onOrderStatusSelect(category);
        // The bar is not shown here, so the check reads each button's own hidden state. Waybill
        // and dispatch follow the same flag.
        QCOMPARE(!button(bar, "functionButton_deliver")->isHidden(), deliver);
        QCOMPARE(!button(bar, "functionButton_waybill")->isHidden(), print);
        QCOMPARE(!button(bar, "functionButton_dispatch")->isHidden(), print);
    }

    void returnAndQueryButtonSendTheSameSearch()
    {
        c_TradeManagerFunctionWidget bar;
        QSignalSpy query(&bar, &c_TradeManagerFunctionWidget::queryCondition);
        auto *name = bar.findChild<QLineEdit *>(QStringLiteral("lineEdit_name"));
        auto *order = bar.findChild<QLineEdit *>(QStringLiteral("lineEdit_order"));
        // The leading blank is deliberate: the search has to pass the name on as typed, as the
        // expected list shows.
        name->setText(QStringLiteral(" 收件人3"));
        QTest::keyClicks(order, QStringLiteral("O03"));
        QTest::keyClick(order, Qt::Key_Return);
        QTest::mouseClick(bar.findChild<QPushButton *>(QStringLiteral("pushButton")),
                          Qt::LeftButton);
        // One signal from Return and one from the button. Both have to carry the same four
        // entries, with the last two empty because nothing else was filled in.
        QCOMPARE(query.size(), 2);
        const QStringList expected {
            QStringLiteral(" 收件人3"), QStringLiteral("O03"), QString(), QString()};
        QCOMPARE(query.at(0).at(0).toStringList(), expected);
        QCOMPARE(query.at(1).at(0).toStringList(), expected);
        QSignalSpy reset(&bar, &c_TradeManagerFunctionWidget::resetQueryCondition);
        QTest::mouseClick(bar.findChild<QPushButton *>(QStringLiteral("pushButton_2")),
                          Qt::LeftButton);
        QCOMPARE(reset.size(), 1);
        // The reset has to empty both boxes as well as send its signal, or the next search would
        // bring the old words back.
        QVERIFY(name->text().isEmpty() && order->text().isEmpty());
    }

    // A column copied from a spreadsheet searches its first line and says so, in the codes' box
    // and in the names' box alike: "王磊" and a phone run together find nothing.
    void pastedLinesSearchTheFirstLine()
    {
        c_TradeManagerFunctionWidget bar;
        bar.resize(1200, 40);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        // A widget gets the keyboard focus only in an active window, and the paste helper sets the
        // focus.
        QApplication::setActiveWindow(&bar);
        QSignalSpy query(&bar, &c_TradeManagerFunctionWidget::queryCondition);
        auto *name = bar.findChild<QLineEdit *>(QStringLiteral("lineEdit_name"));
        auto *order = bar.findChild<QLineEdit *>(QStringLiteral("lineEdit_order"));
        const auto paste = [](QLineEdit *edit, const QString &text) {
            QClipboard *clipboard = QGuiApplication::clipboard();
            clipboard->setText(text);
            // On some platforms the clipboard takes a new text with a delay, so the helper waits
            // until it reads back before it pastes.
            QVERIFY(QTest::qWaitFor([&] { return clipboard->text() == text; }));
            edit->setFocus();
            // A real Ctrl+V sends the text through the box's own paste handling, which setText
            // would pass by.
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        };
        TestSupport::clearToast();
        paste(order, QStringLiteral("3001000027\n3001000040\n"));
        QCOMPARE(order->text(), QStringLiteral("3001000027"));
        QCOMPARE(TestSupport::shownToastText(), QStringLiteral("只粘贴了第一行"));
        // The same words are expected twice. Without clearing, the first toast could answer for
        // the second paste.
        TestSupport::clearToast();
        paste(name, QStringLiteral("王磊\n13860827858"));
        QCOMPARE(name->text(), QStringLiteral("王磊"));
        QCOMPARE(TestSupport::shownToastText(), QStringLiteral("只粘贴了第一行"));
        QTest::keyClick(order, Qt::Key_Return);
        // The spy was there before both pastes, so a count of one also proves that pasting alone
        // starts no search.
        QCOMPARE(query.size(), 1);
        QCOMPARE(query.at(0).at(0).toStringList().value(0), QStringLiteral("王磊"));
        QCOMPARE(query.at(0).at(0).toStringList().value(1), QStringLiteral("3001000027"));
    }

    // The calendar's "清空" empties the field; the search must not keep the old time.
    void clearedTimeLeavesTheSearch()
    {
        c_TradeManagerFunctionWidget bar;
        auto *calendar
            = bar.findChild<TrademanagerFunctionCalendar *>(QStringLiteral("widget_calendar"));
        QCalendarTimeEdit *start = calendar->getLineEditStarttimePointer();
        start->setText(QStringLiteral("2026-12-01 10:00:00"));
        // setText does not stand for a choice in the calendar, so the signal of a chosen time is
        // sent by hand.
        emit start->SelectedDateTime(QStringLiteral("2026-12-01 10:00:00"));
        QCOMPARE(calendar->getStratTime(), QStringLiteral("2026-12-01 10:00:00"));
        // Here no signal is sent by hand: emptying the field alone has to empty the time that the
        // search reads.
        start->clear();
        QVERIFY(calendar->getStratTime().isEmpty());
    }

    // "选择时间" of the order list: a whole week a row, and the day marked is the day taken.
    void calendarShowsTheWholeWeekAndTakesTheMarkedDay_data()
    {
        QTest::addColumn<int>("daysBack");
        const QDate today = QDate::currentDate();
        // dayOfWeek runs from 1 for Monday to 7 for Sunday. On a Wednesday, 3, the rows give 3
        // days back for Sunday, (3 + 1) % 7 = 4 for Saturday and (3 + 4) % 7 + 7 = 7 for the
        // Wednesday before. On a Sunday the first row gives 0, which is today.
        QTest::newRow("the last Sunday") << today.dayOfWeek() % 7;
        QTest::newRow("the last Saturday") << (today.dayOfWeek() + 1) % 7;
        QTest::newRow("a Wednesday") << (today.dayOfWeek() + 4) % 7 + 7;
    }
    void calendarShowsTheWholeWeekAndTakesTheMarkedDay()
    {
        QFETCH(int, daysBack);
        const QDate day = QDate::currentDate().addDays(-daysBack);
        // The program's own font, as its start sets it.
        const QFont before = QApplication::font();
        // The font decides how wide the cells become, so the check for whole columns depends on
        // it.
        FontSubstitution::install();
        QApplication::setFont(QFont(QStringLiteral("微软雅黑"), 10, QFont::Normal, false));
        // The font belongs to the whole application. The guard puts the old one back even when a
        // failed check leaves the function early.
        const auto restore = qScopeGuard([before] { QApplication::setFont(before); });
        c_TradeManagerFunctionWidget bar;
        bar.setWindowFlags(Qt::FramelessWindowHint);
        bar.resize(1200, 46);
        bar.move(QApplication::primaryScreen()->availableGeometry().topLeft() + QPoint(50, 50));
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        auto *calendar
            = bar.findChild<TrademanagerFunctionCalendar *>(QStringLiteral("widget_calendar"));
        QCalendarTimeEdit *start = calendar->getLineEditStarttimePointer();
        QTest::mouseClick(start, Qt::LeftButton);
        QVERIFY(start->popWidget() && QTest::qWaitForWindowExposed(start->popWidget()));
        QCalendarWidget *month = start->calendar();
        // Turns to the page of the wanted day, which may lie in the month before, without choosing
        // a day.
        month->setCurrentPage(day.year(), day.month());
        auto *grid = month->findChild<QTableView *>();
        QVERIFY(grid);
        QTRY_VERIFY(grid->isVisible());
        const QRect shown = grid->viewport()->rect();
        int whole = 0;
        // Counts the columns whose cell in the first week lies fully inside the viewport and is at
        // least 20 pixels wide. Row 0 holds the day names, so the weeks start at row 1.
        for (int column = 0; column < grid->model()->columnCount(); ++column) {
            const QRect cell = grid->visualRect(grid->model()->index(1, column));
            whole += shown.contains(cell) && cell.width() >= 20;
        }
        QCOMPARE(grid->model()->columnCount(), 7);
        QCOMPARE(whole, 7);
        // At its smallest value the scroll bar shows that the grid was not moved sideways to bring
        // the later columns into view.
        QCOMPARE(grid->horizontalScrollBar()->value(), grid->horizontalScrollBar()->minimum());
        // The cell of a date of the shown month.
        const auto cellOf = [grid](const QDate &date) {
            for (int row = 1; row < grid->model()->rowCount(); ++row) {
                for (int column = 0; column < 7; ++column) {
                    const QModelIndex index = grid->model()->index(row, column);
                    // The grid also shows days of the months before and after. A day above 20
                    // counts only below row 3, so a 28 in row 1 is passed over. A day up to 6
                    // counts only above row 4, so a 3 in the last row is passed over. For the days
                    // between, the first match is the right one.
                    if (grid->model()->data(index).toInt() == date.day()
                        && (date.day() > 20 ? row > 3 : row < 4 || date.day() > 6))
                        return index;
                }
            }
            return QModelIndex();
        };
        // Cells filled with a blue at their left edge: the marked ones.
        const auto marked = [grid] {
            // Works on a picture of the grid, so it sees what is painted and not what the model
            // says. The sample lies 2 pixels inside the left edge at half height, away from the
            // number in the middle. White and grey give a difference of 0 between blue and red,
            // while 0x0066FF gives 255.
            const QImage picture = grid->viewport()->grab().toImage();
            QList<QModelIndex> cells;
            for (int row = 1; row < grid->model()->rowCount(); ++row) {
                for (int column = 0; column < 7; ++column) {
                    const QModelIndex index = grid->model()->index(row, column);
                    const QRect at = grid->visualRect(index);
                    const QColor left(picture.pixel(at.left() + 2, at.center().y()));
                    if (left.blue() - left.red() > 60)
                        cells.append(index);
                }
            }
            return cells;
        };
        // Opened, the calendar marks only the day it would take.
        QCOMPARE(marked(), QList<QModelIndex> {cellOf(month->selectedDate())});

        const QModelIndex cell = cellOf(day);
        QVERIFY(cell.isValid());
        // Item views take mouse events on their viewport, and visualRect is in its coordinates.
        QTest::mouseClick(
            grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->visualRect(cell).center());
        QCOMPARE(month->selectedDate(), day);
        // Comparing whole lists also fails when the earlier mark is still painted beside the new
        // one.
        QCOMPARE(marked(), QList<QModelIndex> {cell});
        const QImage picture = grid->viewport()->grab().toImage();
        const QRect shownCell = grid->visualRect(cell);
        QCOMPARE(QColor(picture.pixel(shownCell.left() + 2, shownCell.center().y())),
                 QColor(0x00, 0x66, 0xFF));
        QTest::mouseClick(month->findChild<QPushButton *>(QStringLiteral("CalendarEnsureBtn")),
                          Qt::LeftButton);
        // Only the date part is compared, since the row says nothing about the time of day. The
        // value is read after the confirm button is clicked, the step that hands the day to the
        // field.
        QVERIFY(calendar->getStratTime().startsWith(day.toString(QStringLiteral("yyyy-MM-dd"))));
        QTRY_VERIFY(!start->popWidget()->isVisible());
    }

    void columnChooserOpensByItsButton_data()
    {
        QTest::addColumn<bool>("nearTheBottom");
        QTest::newRow("below the button") << false;
        QTest::newRow("above the button near the screen's bottom") << true;
    }
    void columnChooserOpensByItsButton()
    {
        QFETCH(bool, nearTheBottom);
        const QRect area = QApplication::primaryScreen()->availableGeometry();
        c_TradeManagerFunctionWidget bar;
        bar.setWindowFlags(Qt::FramelessWindowHint);
        bar.resize(1200, 46);
        // 60 pixels above the end of the usable area there is no room below the bar, so the
        // chooser has to open upwards. The other row leaves the space below free.
        bar.move(area.x() + 150, nearTheBottom ? area.bottom() - 60 : area.y() + 120);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        auto *button = bar.findChild<QPushButton *>(QStringLiteral("pushButton_3"));
        QCOMPARE(button->text(), QStringLiteral("自定义列表"));
        QTest::mouseClick(button, Qt::LeftButton);
        QWidget *chooser = nullptr;
        // The chooser is looked up anew at each try, and the second half of the condition runs
        // only when one was found.
        QTRY_VERIFY((chooser = topLevel("TradeManagerUserDefineList")) && chooser->isVisible());
        const QRect shown = chooser->frameGeometry();
        // The button's rectangle in screen coordinates, to compare with the chooser's frame.
        // right() and bottom() of a QRect name the last pixel inside it, hence the + 1 in the
        // checks below. On an area from 0 to 1919 a chooser 300 wide can start at 1920 - 300 =
        // 1620 at the latest.
        const QRect at(button->mapToGlobal(QPoint(0, 0)), button->size());
        QVERIFY2(area.contains(shown),
                 qPrintable(QStringLiteral("%1,%2").arg(shown.x()).arg(shown.y())));
        // Its left edge under the button's, unless the screen ends first.
        QCOMPARE(shown.x(), qMin(at.x(), area.right() + 1 - shown.width()));
        QVERIFY(shown.left() <= at.left() && shown.right() >= at.right());
        // Above or below, the chooser has to touch the button's edge with neither gap nor overlap.
        if (nearTheBottom)
            QCOMPARE(shown.bottom() + 1, at.top());
        else
            QCOMPARE(shown.top(), at.bottom() + 1);
        chooser->close();
    }

    void pickersStayWithinTheLastThreeMonths()
    {
        c_TradeManagerFunctionWidget bar;
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        auto *calendar
            = bar.findChild<TrademanagerFunctionCalendar *>(QStringLiteral("widget_calendar"));
        QCalendarTimeEdit *start = calendar->getLineEditStarttimePointer();
        QCalendarTimeEdit *end = calendar->getLineEditEndtimePointer();
        // Read before the pickers open. They take their limits from the clock a little later, so
        // each check allows 5 seconds.
        const QDateTime now = QDateTime::currentDateTime();
        QTest::mousePress(start, Qt::LeftButton);
        QVERIFY(qAbs(start->calendarMinDate().secsTo(now.addMonths(-3))) <= 5);
        QVERIFY(qAbs(start->calendarMaxDate().secsTo(now)) <= 5);
        start->hideCalendarTimeWidget();
        // With no start chosen the end may still lie anywhere in those three months.
        QTest::mousePress(end, Qt::LeftButton);
        // secsTo gives 0 when either date is invalid, which would pass the check for 5 seconds, so
        // validity is asked for first.
        QVERIFY(end->calendarMinDate().isValid());
        QVERIFY(qAbs(end->calendarMinDate().secsTo(now.addMonths(-3))) <= 5);
        QVERIFY(qAbs(end->calendarMaxDate().secsTo(now)) <= 5);
        end->hideCalendarTimeWidget();
    }

    void nothingCheckedOnlyShowsTheHint()
    {
        c_TradeManagerFunctionWidget bar;
        listAccess(bar);
        checked = false;
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        TradeManagerFuncButton *deliver = button(bar, "functionButton_deliver");
        // The guard sits in the click and not in the button's state: with nothing checked the
        // button stays enabled and explains itself when pressed.
        QVERIFY(deliver->isEnabled());
        QTest::mouseClick(deliver, Qt::LeftButton);
        QCOMPARE(toastText(), QStringLiteral("请先勾订单"));
        // Taken away so that the next check cannot read the toast of the first button.
        hideToast();
        QTest::mouseClick(button(bar, "functionButton_waybill"), Qt::LeftButton);
        QCOMPARE(toastText(), QStringLiteral("请先勾订单"));
        QCOMPARE(deliveries, 0);
        QCOMPARE(prints.size(), 0);
    }

    void withoutOpenersTheButtonsStayDisabled()
    {
        // Undoes what init installed, before the bar is built, so the bar meets an empty set of
        // openers from its start.
        TradeManagerOpeners::instance() = TradeManagerOpeners();
        c_TradeManagerFunctionWidget bar;
        for (const char *name :
             {"functionButton_deliver", "functionButton_waybill", "functionButton_dispatch"})
            QVERIFY(!button(bar, name)->isEnabled());
    }

    void printGetsEveryStartupSender()
    {
        FakeMarket &market = ApiServerFixture::get().market;
        c_TradeManagerFunctionWidget bar;
        listAccess(bar);
        // Waits for the load that the bar starts by itself, so that the click comes after it.
        QTRY_COMPARE(bar.startupSenders().size(), 3);
        QTest::mouseClick(button(bar, "functionButton_dispatch"), Qt::LeftButton);
        QTRY_COMPARE(prints.size(), 1);
        // Both print buttons end in the same opener. The name tells which of them was pressed.
        QCOMPARE(prints.at(0).name, QStringLiteral("TradePrintOrderTipsWindowDispatch"));
        QCOMPARE(prints.at(0).codes, QStringList {OrderFixture::code(1)});
        QCOMPARE(
            names(prints.at(0).senders),
            QStringList(
                {QStringLiteral("发货仓1"), QStringLiteral("发货仓2"), QStringLiteral("发货仓3")}));
        QCOMPARE(market.lastRequest(addressPath()).queryValue(QStringLiteral("pageSize")),
                 QStringLiteral("20"));
    }

    // The start-up load is still out when a print asks afresh: its late page is not the print's.
    void lateStartupReplyIsDropped()
    {
        FakeMarket &market = ApiServerFixture::get().market;
        // The start-up page comes late, yet before the answer to a second request would.
        market.queueReply(addressPath(), addresses({QStringLiteral("旧地址")}, 1).withDelay(300));
        // The first queued reply is for the start-up load, the second for the print. The old page
        // arrives after 300 ms, while the print still waits for its own until 900 ms, so a bar
        // that took any page would open with "旧地址".
        market.queueReply(addressPath(), FakeReply::asUsual().withDelay(900));
        c_TradeManagerFunctionWidget bar;
        listAccess(bar);
        // The click has to wait until the start-up request is out, or the two requests could meet
        // the replies in the wrong order.
        QVERIFY(market.waitForRequests(addressPath(), 1));
        QTest::mouseClick(button(bar, "functionButton_waybill"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(prints.size(), 1, 10000);
        QCOMPARE(prints.at(0).name, QStringLiteral("TradePrintOrderTipsWindowWaybill"));
        QCOMPARE(prints.at(0).senders.size(), 3);
        QVERIFY(!names(prints.at(0).senders).contains(QStringLiteral("旧地址")));
    }

    // A server that promises more than it sends must not keep the bar asking for ever.
    void emptyPageEndsTheChain()
    {
        FakeMarket &market = ApiServerFixture::get().market;
        c_TradeManagerFunctionWidget bar;
        listAccess(bar);
        QTRY_COMPARE(bar.startupSenders().size(), 3);
        // Leaves out the request of the start-up load, so the count below is the print's alone.
        market.clearRequests();
        // Two names arrive out of a promised 45, so the bar asks for more. The empty second page
        // has to end the asking, although 43 are still owed.
        market.queueReply(addressPath(),
                          addresses({QStringLiteral("甲"), QStringLiteral("乙")}, 45));
        market.queueReply(addressPath(), addresses({}, 45));
        QTest::mouseClick(button(bar, "functionButton_dispatch"), Qt::LeftButton);
        QTRY_COMPARE(prints.size(), 1);
        QCOMPARE(names(prints.at(0).senders),
                 QStringList({QStringLiteral("甲"), QStringLiteral("乙")}));
        // Gives a third request, if one were wrongly started, the chance to go out before the
        // count is taken.
        QApplication::processEvents();
        QCOMPARE(market.requestCount(addressPath()), 2);
    }

    void threeFailuresOpenWithTheStartupSenders()
    {
        FakeMarket &market = ApiServerFixture::get().market;
        c_TradeManagerFunctionWidget bar;
        listAccess(bar);
        QTRY_COMPARE(bar.startupSenders().size(), 3);
        market.clearRequests();
        // The error is queued three times, once for each try. After the third the print has to
        // open with the senders of the start-up load and not be lost.
        market.queueReply(
            addressPath(),
            FakeReply::contractError(QStringLiteral("sys.error"), QStringLiteral("系统繁忙")),
            3);
        QTest::mouseClick(button(bar, "functionButton_waybill"), Qt::LeftButton);
        QTRY_COMPARE(prints.size(), 1);
        QCOMPARE(market.requestCount(addressPath()), 3);
        QCOMPARE(prints.at(0).senders.size(), 3);
    }

    // A silent page is not asked again: the print opens after one limit, not three.
    void pageThatMetTheTimeLimitOpensWithTheStartupSenders()
    {
        FakeMarket &market = ApiServerFixture::get().market;
        c_TradeManagerFunctionWidget bar;
        listAccess(bar);
        QTRY_COMPARE(bar.startupSenders().size(), 3);
        market.clearRequests();
        market.queueReply(addressPath(), FakeReply::asUsual().withDelay(4000));
        // The limit of 300 ms ends the request long before the reply due after 4000 ms. An error
        // reply is asked for three times, but this case has to show one request only.
        ShortLimitFor limit(market, addressPath(), 300);
        QTest::mouseClick(button(bar, "functionButton_waybill"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(prints.size(), 1, 10000);
        QCOMPARE(market.requestCount(addressPath()), 1);
        QCOMPARE(prints.at(0).senders.size(), 3);
    }

    void downloadDisablesTheButtonsAndExplains()
    {
        c_TradeManagerFunctionWidget bar;
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        emit TransactioApi::getInstance()->dataFinished(0, 0);
        TradeManagerFuncButton *waybill = button(bar, "functionButton_waybill");
        QTRY_VERIFY(!waybill->isEnabled());
        // Qt passes no mouse events to a disabled widget, so the signal for the pointer coming in
        // is emitted by hand.
        emit waybill->moveIn();
        QVERIFY(bar.updatingNotice()->isVisible());
        // The notice stands 7 pixels left of the button's top left corner and 42 above it, in
        // screen coordinates.
        QCOMPARE(bar.updatingNotice()->pos(), waybill->mapToGlobal(QPoint(-7, -42)));
        bar.updatingNotice()->hide();
        // An ended download has to enable the button again by itself, with no new choice of
        // category.
        emit TransactioApi::getInstance()->dataFinished(1, 0);
        QTRY_VERIFY(waybill->isEnabled());
    }
};

TORAVI_TEST_CLASS(TradeFunctionBarTest)
#include "TradeFunctionBarTest.moc"
