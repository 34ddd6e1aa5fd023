/*
 * Works the full-download dialog and the automatic-update window like a user, with clicks and
 * keys, and checks what reaches the fake server or the store. Download tests open the overlay over
 * a plain widget through openOver, press the save button and read the request the market received.
 * Settings tests type into the window, save or cancel, and read the setting back with
 * readOrWriteConf, whose second argument selects writing or reading. The order API and the store
 * are shared between tests, so cleanup waits for a running download before the next init empties
 * the store.
 */
#include "ApiServerFixture.h"
#include "OrderFixture.h"
#include "TradePageFixture.h"
#include "services/WindowManager.h"
#include "settings/SettingsSaveNotice.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TestSupport.h"
#include "trade/data/TransactioApi.h"
#include "trade/data/TransactionAcess.h"
#include "trade/manager/TradeAutoSetWindow.h"
#include "trade/manager/TradeFullDownLoadWindow.h"
#include "trade/manager/fullDownloadBackgroudWidget.h"
#include "widgets/pickers/QCalendarTimeEdit.h"
#include "widgets/pickers/TimeSelectWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

using namespace TradePageFixture;

namespace {
// The order list's path in the form the fake market records requests under.
QString listPath()
{
    return OrderRoutes::received(OrderRoutes::listPath);
}

// Opens the overlay the way the program does and then looks it up by name, since the opening
// call's result is not used. The lookup gives whatever overlay holds the name, so it relies on
// cleanup having closed earlier ones.
fullDownloadBackgroudWidget *openOver(QWidget *page, bool hideCancel = false)
{
    WindowManager::getInstance()->openTradeManagerFullDownloadWindow(page, hideCancel);
    return qobject_cast<fullDownloadBackgroudWidget *>(WindowManager::getInstance()->findWindowName(
        QLatin1String(fullDownloadBackgroudWidget::windowName)));
}

// Null when the dialog has no check box of that object name, so the names in the tables must match
// the form exactly.
QCheckBox *box(QWidget *dialog, const char *name)
{
    return dialog->findChild<QCheckBox *>(QLatin1String(name));
}

// Text that does not fit the format, an empty field included, gives an invalid QDateTime.
QDateTime timeOf(const QString &text)
{
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

void waitForEnd()
{
    // The run ends about a second after its last page; the next test needs it over.
    TestSupport::waitUntil([] { return !TransactioApi::getInstance()->isDownloading(); }, 30000);
}
} // namespace

// The full-download dialog in its overlay, and the automatic-update settings.
class TradeSyncDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { freshStore(); }
    void cleanup()
    {
        // The run has to be over before the next test replaces the store, or its last pages could
        // still be written into the new one.
        waitForEnd();
        closeLeftovers();
    }

    // Each ticked box adds its codes in a fixed order. The rows with 交易关闭 share "0,40", which
    // leaves 5 for 未付款 and "20,30" for 已发货 and 交易成功 together; 未发货 gives "10,21".
    void statusBoxesChooseOrderstatus_data()
    {
        QTest::addColumn<QStringList>("untick"); // clicked to unticked, in order
        QTest::addColumn<QString>("sent"); // empty: no "orderstatus"
        QTest::newRow("all ticked") << QStringList() << QString();
        // One click on the ticked "all" box clears the others as well. Choosing nothing then asks
        // for the same as choosing everything: no status filter.
        QTest::newRow("none ticked") << QStringList({"checkBox_AllState"}) << QString();
        QTest::newRow("only 未发货") << QStringList(
            {"checkBox_UnPaid", "checkBox_Delivered", "checkBox_TradeSuc", "checkBox_TradeCancel"})
                                     << QStringLiteral("10,21");
        QTest::newRow("未付款 and 交易关闭")
            << QStringList({"checkBox_UnDelivery", "checkBox_Delivered", "checkBox_TradeSuc"})
            << QStringLiteral("5,0,40");
        QTest::newRow("已发货 交易成功 交易关闭")
            << QStringList({"checkBox_UnPaid", "checkBox_UnDelivery"})
            << QStringLiteral("20,30,0,40");
    }
    void statusBoxesChooseOrderstatus()
    {
        QFETCH(QStringList, untick);
        QFETCH(QString, sent);
        useOrders({});
        QWidget page;
        page.resize(900, 600);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        fullDownloadBackgroudWidget *overlay = openOver(&page);
        QVERIFY(overlay);
        // Lets the overlay lay out its dialog, so that the clicks below land on boxes in their
        // final places.
        QApplication::processEvents();
        TradeFullDownLoadWindow *dialog = overlay->dialog();
        // Clicks near the left edge, on the tick mark: a check box ignores clicks beyond its text,
        // and the middle of a wide box may lie there.
        for (const QString &name : untick)
            QTest::mouseClick(
                box(dialog, name.toLatin1().constData()), Qt::LeftButton, {}, QPoint(4, 4));
        QPointer<fullDownloadBackgroudWidget> guard(overlay);
        QTest::mouseClick(dialog->getSaveBtnPointer(), Qt::LeftButton);
        // Saving closes and deletes the overlay; the wait ends when the guarded pointer turns
        // null.
        QTRY_VERIFY(!guard);
        FakeMarket &market = ApiServerFixture::get().market;
        QVERIFY(market.waitForRequests(listPath()));
        const FakeRequest request = market.lastRequest(listPath());
        QCOMPARE(request.queryValue(QStringLiteral("orderstatus")), sent);
        // An empty value and a missing parameter look alike in the comparison above. This one
        // insists that "orderstatus" is left out altogether when there is nothing to filter by.
        QCOMPARE(request.query.contains(QStringLiteral("orderstatus")), !sent.isEmpty());
        QCOMPARE(request.queryValue(QStringLiteral("pageNo")), QStringLiteral("1"));
        QCOMPARE(request.queryValue(QStringLiteral("pageSize")), QStringLiteral("50"));
        QVERIFY(!WindowManager::getInstance()->findWindowName(
            QLatin1String(fullDownloadBackgroudWidget::windowName)));
    }

    // The link between "all" and the single boxes is not symmetrical. Unticking one box unticks
    // "all", but ticking it again does not bring "all" back, even with the five boxes ticked; that
    // takes a click on "all" itself.
    void allStateFollowsTheOthers()
    {
        QWidget page;
        page.resize(900, 600);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        TradeFullDownLoadWindow *dialog = openOver(&page)->dialog();
        QApplication::processEvents();
        QCheckBox *all = box(dialog, "checkBox_AllState");
        QCheckBox *delivered = box(dialog, "checkBox_Delivered");
        QTest::mouseClick(delivered, Qt::LeftButton, {}, QPoint(4, 4));
        QVERIFY(!all->isChecked());
        QTest::mouseClick(delivered, Qt::LeftButton, {}, QPoint(4, 4));
        QVERIFY(delivered->isChecked());
        QVERIFY(!all->isChecked());
        QTest::mouseClick(all, Qt::LeftButton, {}, QPoint(4, 4));
        QVERIFY(all->isChecked());
        // The boxes were ticked before the click on "all", so this shows that the click does not
        // clear them.
        for (const char *name : {"checkBox_UnPaid",
                                 "checkBox_UnDelivery",
                                 "checkBox_Delivered",
                                 "checkBox_TradeSuc",
                                 "checkBox_TradeCancel"})
            QVERIFY(box(dialog, name)->isChecked());
    }

    void presetsSetTheRange()
    {
        QWidget page;
        TradeFullDownLoadWindow *dialog = openOver(&page)->dialog();
        auto *presets = dialog->findChild<QComboBox *>(QStringLiteral("comboBox_time"));
        auto *times = dialog->findChild<TimeSelectWidget *>(QStringLiteral("widget_TimeSelect"));
        QCOMPARE(presets->currentText(), QStringLiteral("三个月"));
        QCOMPARE(dialog->getSaveBtnPointer()->text(), QStringLiteral("下载"));
        QCOMPARE(dialog->getCancelBtnPointer()->text(), QStringLiteral("关闭"));
        const QDateTime now = QDateTime::currentDateTime();
        // Three calendar months, not 90 days: addMonths keeps the day of the month where it can,
        // so 31 May goes back to the last day of February. Two seconds are allowed because the
        // dialog read the clock a little earlier than the test.
        QVERIFY(qAbs(timeOf(times->getStartTime()).secsTo(now.addMonths(-3))) <= 2);
        presets->setCurrentIndex(1);
        const QDateTime end = timeOf(times->getEndTime());
        // Compared without tolerance, since start and end must come from the same moment: an end
        // of 15 March 10:00:00 needs a start of 8 March 10:00:00. Only the end is measured against
        // the clock.
        QCOMPARE(timeOf(times->getStartTime()), end.addDays(-7));
        QVERIFY(qAbs(end.secsTo(QDateTime::currentDateTime())) <= 2);
    }

    // A cleared time field would ask the server for an open range.
    void emptiedTimeIsRefused()
    {
        QWidget page;
        fullDownloadBackgroudWidget *overlay = openOver(&page);
        auto *times
            = overlay->dialog()->findChild<TimeSelectWidget *>(QStringLiteral("widget_TimeSelect"));
        times->getLineEditEndtimePointer()->clear();
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // Set up before the click so that a run that ended at once would be caught. The refusal
        // must show the toast, finish no run and leave the overlay open for another try.
        QSignalSpy finished(TransactioApi::getInstance(), &TransactioApi::dataFinished);
        QTest::mouseClick(overlay->dialog()->getSaveBtnPointer(), Qt::LeftButton);
        QCOMPARE(toastText(), QStringLiteral("请选择下单时间段"));
        QCOMPARE(finished.size(), 0);
        QVERIFY(WindowManager::getInstance()->findWindowName(
            QLatin1String(fullDownloadBackgroudWidget::windowName)));
    }

    void dialogSitsInTheMiddleOfThePage()
    {
        QWidget window;
        window.resize(1300, 900);
        auto *page = new QWidget(&window);
        // The page lies away from the window's corner, so an overlay placed in window coordinates
        // would not match the page's rectangle.
        page->setGeometry(200, 120, 1000, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        fullDownloadBackgroudWidget *overlay = openOver(page);
        QApplication::processEvents();
        QCOMPARE(overlay->geometry(), page->rect());
        const QRect dialog = overlay->dialog()->geometry();
        QCOMPARE(dialog.size(), QSize(650, 330));
        // In a page of 1000 by 700 a dialog of 650 by 330 starts at about 175,185. One pixel is
        // allowed because centres are rounded to whole numbers.
        QVERIFY2(qAbs(dialog.center().x() - overlay->rect().center().x()) <= 1
                     && qAbs(dialog.center().y() - overlay->rect().center().y()) <= 1,
                 qPrintable(QStringLiteral("%1,%2").arg(dialog.x()).arg(dialog.y())));
        // The overlay must follow the page when it is resized: at a width of 800 the dialog's
        // centre moves to about 400.
        page->resize(800, 600);
        QApplication::processEvents();
        QCOMPARE(overlay->geometry(), page->rect());
        QVERIFY(qAbs(overlay->dialog()->geometry().center().x() - 400) <= 1);
    }

    void statusBoxesShowTheirWholeTexts()
    {
        // The program's own font, as its start-up sets it.
        const QFont before = QApplication::font();
        QApplication::setFont(QFont(QStringLiteral("微软雅黑"), 10));
        // The font belongs to the whole application, so it is put back even when a check below
        // returns early; otherwise later tests would be measured with it.
        const auto restore = qScopeGuard([before] { QApplication::setFont(before); });
        QWidget page;
        page.resize(1000, 700);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        fullDownloadBackgroudWidget *overlay = openOver(&page);
        QApplication::processEvents();
        for (const char *name : {"checkBox_AllState",
                                 "checkBox_UnPaid",
                                 "checkBox_UnDelivery",
                                 "checkBox_Delivered",
                                 "checkBox_TradeSuc",
                                 "checkBox_TradeCancel"}) {
            QCheckBox *check = box(overlay->dialog(), name);
            // A box narrower than its size hint would cut off its text.
            QVERIFY2(check->width() >= check->sizeHint().width(), name);
            // right() is the last pixel inside the box, hence the strict comparison: a box at 10
            // with a width of 90 ends at 99 and still fits a parent 100 wide.
            QVERIFY2(check->geometry().right() < check->parentWidget()->width(), name);
        }
    }

    void escapeClosesTheOverlayWithoutDownloading()
    {
        QWidget page;
        page.resize(900, 600);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // Opened with the cancel button hidden, as at the page's start: Escape must still close
        // the overlay, and no list request may follow.
        QPointer<fullDownloadBackgroudWidget> overlay = openOver(&page, true);
        QVERIFY(overlay->dialog()->getCancelBtnPointer()->isHidden());
        QTest::keyClick(overlay->dialog(), Qt::Key_Escape);
        QTRY_VERIFY(!overlay);
        QCOMPARE(ApiServerFixture::get().market.requestCount(listPath()), 0);
    }

    // With nothing stored the window proposes updating every 15 minutes. A setting stored as off,
    // with -1 for the minutes, must show an empty field and not the -1.
    void autoSetOpensWithTheStoredSetting_data()
    {
        QTest::addColumn<int>("minutes"); // 0: nothing stored
        QTest::addColumn<int>("on");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("field");
        QTest::newRow("fresh store") << 0 << 0 << true << QStringLiteral("15");
        QTest::newRow("stored off") << -1 << 0 << false << QString();
        QTest::newRow("stored 30") << 30 << 1 << true << QStringLiteral("30");
    }
    void autoSetOpensWithTheStoredSetting()
    {
        QFETCH(int, minutes);
        QFETCH(int, on);
        QFETCH(bool, ticked);
        QFETCH(QString, field);
        // Skipping the write is what makes the "fresh store" row: the window then has no stored
        // setting to read.
        if (minutes != 0) {
            transUpdateConf conf;
            conf.sectionSize = minutes;
            conf.isAutoUpdate = on;
            TransactionAcess::getInstance()->readOrWriteConf(conf, true);
        }
        TradeAutoSetWindow window(QStringLiteral("TradeAutoSetWindow"));
        // The window lives on the stack here, so it must not delete itself when closed.
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        QCOMPARE(window.findChild<QCheckBox *>(QStringLiteral("updateCheck"))->isChecked(), ticked);
        // isHidden() tells whether the widget was hidden explicitly, which works although the
        // window is never shown.
        QCOMPARE(window.findChild<QWidget *>(QStringLiteral("timesetWidget"))->isHidden(), !ticked);
        QCOMPARE(window.findChild<QLineEdit *>(QStringLiteral("timeEdit"))->text(), field);
    }

    // "Off" is stored as -1 minutes with the switch at 0, whichever way it comes about: unticked,
    // ticked with an empty field, or letters that give no number. The field is read as a number,
    // so "05" is stored as 5.
    void autoSetStores_data()
    {
        QTest::addColumn<bool>("tick");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("on");
        QTest::newRow("45 minutes") << true << QStringLiteral("45") << 45 << 1;
        QTest::newRow("7 minutes") << true << QStringLiteral("7") << 7 << 1;
        QTest::newRow("ticked but empty") << true << QString() << -1 << 0;
        QTest::newRow("leading zero") << true << QStringLiteral("05") << 5 << 1;
        QTest::newRow("letters") << true << QStringLiteral("ab") << -1 << 0;
        QTest::newRow("unticked after 30") << false << QStringLiteral("30") << -1 << 0;
    }
    void autoSetStores()
    {
        QFETCH(bool, tick);
        QFETCH(QString, typed);
        QFETCH(int, minutes);
        QFETCH(int, on);
        // Allocated with new because a successful save closes and deletes the window, which the
        // guarded pointer shows.
        auto *window = new TradeAutoSetWindow(QStringLiteral("TradeAutoSetWindow"));
        QPointer<TradeAutoSetWindow> guard(window);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto *edit = window->findChild<QLineEdit *>(QStringLiteral("timeEdit"));
        auto *check = window->findChild<QCheckBox *>(QStringLiteral("updateCheck"));
        // A fresh store fills the field with 15; typing 45 without clearing it first would not
        // leave 45 alone.
        edit->clear();
        QTest::keyClicks(edit, typed);
        // The box starts ticked on a fresh store, so a single click is enough for the unticked
        // row.
        if (!tick)
            QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(4, 4));
        QCOMPARE(check->isChecked(), tick);
        QTest::mouseClick(window->getSaveBtnPointer(), Qt::LeftButton);
        QTRY_VERIFY(!guard);
        transUpdateConf stored;
        TransactionAcess::getInstance()->readOrWriteConf(stored, false);
        QCOMPARE(stored.sectionSize, minutes);
        QCOMPARE(stored.isAutoUpdate, on);
    }

    // A save that fails for lack of room must lose nothing: the window stays open with the typed
    // 45, the stored 20 survives and no change is announced. The same click succeeds once there is
    // room.
    void autoSetOnAFullDiskStaysOpenAndSaysWhy()
    {
        TORAVI_SMALL_DISK(disk, 512);
        const QString path = disk.path() + QStringLiteral("/trans.db");
        QVERIFY(OrderFixture::write(path, {}));
        QVERIFY(OrderFixture::use(path));
        transUpdateConf conf;
        conf.sectionSize = 20;
        conf.isAutoUpdate = 1;
        QCOMPARE(TransactionAcess::getInstance()->readOrWriteConf(conf, true), 0);
        // Created after the first write, so that it counts only what the window's own saves
        // announce.
        QSignalSpy applied(TransactionAcess::getInstance(), &TransactionAcess::newSetings);
        auto *window = new TradeAutoSetWindow(QStringLiteral("TradeAutoSetWindow"));
        QPointer<TradeAutoSetWindow> guard(window);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto *edit = window->findChild<QLineEdit *>(QStringLiteral("timeEdit"));
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("45"));
        // Filled only after the store holds its first setting and the window is open, so the save
        // is the step that runs out of room.
        QVERIFY(disk.fillUp());
        QTest::mouseClick(window->getSaveBtnPointer(), Qt::LeftButton);
        QTRY_COMPARE(TestSupport::shownToastText(), SettingsSaveNotice::diskFullText());
        // Still open with the typed minutes; the store and the page keep the saved setting.
        QVERIFY(guard);
        QVERIFY(window->isVisible());
        QCOMPARE(edit->text(), QStringLiteral("45"));
        QCOMPARE(applied.count(), 0);
        // Room is made before the store is read back, so the full disk cannot disturb the reading.
        disk.freeUp();
        transUpdateConf stored;
        TransactionAcess::getInstance()->readOrWriteConf(stored, false);
        QCOMPARE(stored.sectionSize, 20);
        // With room again the same 保存 stores it and closes.
        QTest::mouseClick(window->getSaveBtnPointer(), Qt::LeftButton);
        QTRY_VERIFY(!guard);
        TransactionAcess::getInstance()->readOrWriteConf(stored, false);
        QCOMPARE(stored.sectionSize, 45);
        // One announcement in all: the failed save added none and the successful one added exactly
        // one.
        QCOMPARE(applied.count(), 1);
    }

    // Unticks the box and then cancels. Saving in that state would have stored -1 and 0, so
    // finding 20 and 1 again shows that the change was dropped.
    void autoSetCancelKeepsTheSetting()
    {
        transUpdateConf conf;
        conf.sectionSize = 20;
        conf.isAutoUpdate = 1;
        TransactionAcess::getInstance()->readOrWriteConf(conf, true);
        auto *window = new TradeAutoSetWindow(QStringLiteral("TradeAutoSetWindow"));
        QPointer<TradeAutoSetWindow> guard(window);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTest::mouseClick(window->findChild<QCheckBox *>(QStringLiteral("updateCheck")),
                          Qt::LeftButton,
                          {},
                          QPoint(4, 4));
        QTest::mouseClick(window->getCancelBtnPointer(), Qt::LeftButton);
        QTRY_VERIFY(!guard);
        transUpdateConf stored;
        TransactionAcess::getInstance()->readOrWriteConf(stored, false);
        QCOMPARE(stored.sectionSize, 20);
        QCOMPARE(stored.isAutoUpdate, 1);
    }
};

TORAVI_TEST_CLASS(TradeSyncDialogsTest)
#include "TradeSyncDialogsTest.moc"
