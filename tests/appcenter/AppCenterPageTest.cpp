/*
 * Drives the app-center page with simulated clicks, keys and drag events against the fake
 * marketplace, and checks both what the page shows and which save requests it sends. A test
 * usually loads the catalogue and the shortcut list, opens the page, acts on its cards (the bought
 * apps) or its tiles (the shortcut row), and hides the page to trigger the save. The catalogue,
 * the shortcut cache and the fake are shared by the whole process, so a test has to put them in
 * the state it needs before it opens a page; init() resets only the fake.
 */
#include "tests/support/TestSupport.h"

#include "AppCenterMarket.h"
#include "app/CommonMethod.h"
#include "appcenter/AppCenterRecommandItem.h"
#include "appcenter/AppCenterWidget.h"
#include "appcenter/AppFullTipsDialog.h"
#include "appcenter/AppItemWidget.h"
#include "appcenter/CommonAppData.h"
#include "appcenter/DragHBoxLayout.h"
#include "appcenter/EmptyOrderWidget.h"
#include "appcenter/buyMoreAPPWidget.h"
#include "appcenter/commonApp.h"
#include "appcenter/itemOperateWidget.h"
#include "net/RequestTimeLimit.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// On a card the icon adds the app to the shortcut row, on a tile it removes it. The holder must
// not be null, so the app has to be in the open tab or in the row.
void pressIcon(itemOperateWidget *holder)
{
    QTest::mouseClick(holder->operateIcon(), Qt::LeftButton);
}

// Looks only among the cards the page has built for the open tab: 880003, which is expired, is not
// found while the in-use tab is open. Returns null then.
itemOperateWidget *card(AppCenterWidget &page, const QString &orderId)
{
    for (itemOperateWidget *holder : page.cards()) {
        if (holder->orderId() == orderId)
            return holder;
    }
    return nullptr;
}

// The shortcut row's counterpart of card(); null when the app is not in the row.
itemOperateWidget *tile(AppCenterWidget &page, const QString &orderId)
{
    auto *row = page.findChild<DragHBoxLayout *>(QStringLiteral("widget_commonApp"));
    for (itemOperateWidget *holder : row->findChildren<itemOperateWidget *>()) {
        // Being a child of the row is not enough: a holder already taken out of the layout can
        // still be a child until it is deleted. The layout index tells which ones still count.
        if (holder->orderId() == orderId && row->boxLayout()->indexOf(holder) >= 0)
            return holder;
    }
    return nullptr;
}

// Walks the layout instead of using findChildren(), so that the names come in the order shown. The
// cast skips what is not a recommendation, including layout items without a widget, for which
// widget() is null.
QStringList recommendedNames(AppCenterWidget &page)
{
    QStringList names;
    auto *column = page.findChild<QWidget *>(QStringLiteral("appRecommand"));
    QLayout *layout = column->layout();
    for (int i = 0; i < layout->count(); ++i) {
        if (auto *item = qobject_cast<AppCenterRecommandItem *>(layout->itemAt(i)->widget()))
            names << item->text();
    }
    return names;
}

// The bought apps of the page come from catalogue.
void installOrdersOf(PluginSet &catalogue)
{
    // The hooks keep a reference to the catalogue, so it must outlive them. Callers declare the
    // catalogue first and the scope guard that reinstalls the usual hooks after it; the guard then
    // runs before the catalogue is destroyed.
    PluginOpener::installOrders(
        [&catalogue](const QString &category, int status, const QString &text) {
            return catalogue.getOrderList(category, status, text);
        },
        [&catalogue] { return catalogue.orderIsReady(); },
        [&catalogue] { return catalogue.orderFailureText(); });
}

// isHidden() asks about the label itself, so a label still counts when merely an ancestor is out
// of view.
QStringList shownTexts(const QWidget *widget)
{
    QStringList texts;
    for (QLabel *label : widget->findChildren<QLabel *>()) {
        if (!label->isHidden())
            texts << label->text();
    }
    return texts;
}

} // namespace

// Qt Test calls init() before and cleanup() after each test function, and once more for each row
// that a _data slot supplies to the slot of the same name.
class AppCenterPageTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void listsTheShopsBoughtAppsByState();
    void failedBoughtAppQueryIsShown();
    void unansweredBoughtAppQueryShowsThatItLoadsThenItsFailure();
    void searchMatchesNamePinyinAndInitials_data();
    void searchMatchesNamePinyinAndInitials();
    void pastedLinesSearchAsWords_data();
    void pastedLinesSearchAsWords();
    void shortcutEditsAreSavedAndSurviveARestart();
    void draggedOrderIsSavedOnHide();
    void anEmptyCacheWaitsForTheServersRow();
    void deletedTileReenablesItsCardOnlyInTheUsingTab();
    void eighthShortcutShowsTheTipAndAddsNothing();
    void recommendationsPageByFour();
    void recommendationsShowThatTheyLoad();
    void recommendedDetailOpensOneTab_data();
    void recommendedDetailOpensOneTab();
    void largeListIsBuiltLazily();

private:
    // A page shown in a window, its first list read.
    std::unique_ptr<AppCenterWidget> openPage(bool waitForRow = true);
    void useFakeApps();
};

void AppCenterPageTest::initTestCase()
{
    // Starts the fake up front, so that the redirect and the hooks are there before the first
    // init().
    appMarket();
}

void AppCenterPageTest::init()
{
    // Drops replies that a test queued but did not use, so that they cannot answer a request of
    // the next one.
    appMarket().clearScriptedReplies();
    QNetworkAccessManager manager;
    QSignalSpy reset(&manager, &QNetworkAccessManager::finished);
    // Goes through a manager of its own instead of the application's request layer. The reset is
    // needed because a shortcut order saved by one test would otherwise be the server's row in the
    // next. The reply belongs to the manager and goes with it.
    manager.get(QNetworkRequest(QUrl(appMarket().url(AppCenterRoutes::controlPath + "?reset=1"))));
    QVERIFY(reset.wait());
    // Cleared last, so that nothing sent up to here counts in a test's requestCount() or
    // waitForRequests().
    appMarket().clearRequests();
}

void AppCenterPageTest::cleanup()
{
    // A tip left open by a test that failed halfway would stay modal over the next page.
    // topLevelWidgets() returns a list of its own, so deleting a window does not disturb the loop.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (qobject_cast<AppFullTipsDialog *>(window))
            delete window;
    }
}

// Fills the catalogue and then the shortcut list, both from the fake, so that a page opened next
// finds its data ready.
void AppCenterPageTest::useFakeApps()
{
    QVERIFY(loadBoughtApps());
    // The spy is connected before the refresh, so the signal cannot be missed.
    QSignalSpy lists(CommonAppData::getInstance(), &CommonAppData::signalCommonAppList);
    CommonAppData::getInstance()->refreshCommonAppList();
    QVERIFY(lists.wait());
}

// Returns null on a timeout, because QVERIFY expands to a plain return and cannot be used in a
// function with a result; callers check the pointer. Pass false for waitForRow when the shortcut
// row is expected to stay empty or to arrive late.
std::unique_ptr<AppCenterWidget> AppCenterPageTest::openPage(bool waitForRow)
{
    auto page = std::make_unique<AppCenterWidget>();
    page->resize(1200, 800);
    page->show();
    if (!QTest::qWaitForWindowExposed(page.get()))
        return nullptr;
    // The first read waits for the catalogue; it is ready, so the next tick reads.
    if (!QTest::qWaitFor([&] { return !page->firstLoadTimer()->isActive(); }))
        return nullptr;
    // A filled row is the sign that the shortcuts are in. With an empty row this wait would run
    // into its timeout and the page would be thrown away.
    if (waitForRow && !QTest::qWaitFor([&] { return !page->currentShortcutOrder().isEmpty(); }))
        return nullptr;
    return page;
}

void AppCenterPageTest::listsTheShopsBoughtAppsByState()
{
    useFakeApps();
    auto page = openPage();
    QVERIFY(page);
    auto *using_ = page->findChild<QPushButton *>(QStringLiteral("btn_using"));
    auto *expired = page->findChild<QPushButton *>(QStringLiteral("btn_expired"));
    // The fake's usual data has three orders: 880001 and 880002 in use and 880003 expired. The
    // captions carry the counts of both tabs, whichever is open.
    QCOMPARE(using_->text(), QStringLiteral("使用中(2)"));
    QCOMPARE(expired->text(), QStringLiteral("已过期(1)"));
    QCOMPARE(page->currentShortcutOrder(), AppCenterRoutes::initialShortcuts);
    QCOMPARE(page->cards().size(), 2);
    // The tile for buying more belongs to the in-use tab; after the switch to the expired tab
    // below there is none.
    QCOMPARE(page->findChildren<buyMoreAPPWidget *>().size(), 1);
    // 880001 is a shortcut already; 880002 can be added.
    QVERIFY(!card(*page, "880001")->operateIcon()->isEnabled());
    QVERIFY(card(*page, "880002")->operateIcon()->isEnabled());
    auto *first = qobject_cast<AppItemWidget *>(card(*page, "880001")->contentWidget());
    // The title and the date are read from the card's labels, so the formatting of the expiry time
    // into 2099/12/31 is checked too.
    QCOMPARE(first->findChild<QLabel *>(QStringLiteral("label_title"))->text(),
             QStringLiteral("快递助手"));
    QCOMPARE(first->findChild<QLabel *>(QStringLiteral("label_time"))->text(),
             QStringLiteral("2099/12/31到期"));

    QTest::mouseClick(expired, Qt::LeftButton);
    QCOMPARE(page->cards().size(), 1);
    QCOMPARE(page->cards().first()->orderId(), QStringLiteral("880003"));
    // 880003 is in the shortcut row as well, but being expired is enough to disable the icon:
    // deletedTileReenablesItsCardOnlyInTheUsingTab() takes it out of the row and finds it still
    // disabled.
    QVERIFY(!page->cards().first()->operateIcon()->isEnabled());
    QCOMPARE(page->findChildren<buyMoreAPPWidget *>().size(), 0);
    auto *buy = page->cards().first()->contentWidget()->findChild<QLabel *>("label_buy");
    QTRY_VERIFY(buy->isVisible());
}

void AppCenterPageTest::failedBoughtAppQueryIsShown()
{
    // The catalogue of a login whose query of the bought apps failed.
    PluginSet catalogue;
    // A catalogue of its own keeps the failure out of the shared one, which other tests rely on.
    // The guard below puts the usual hooks back on every way out.
    installOrdersOf(catalogue);
    const auto restore = qScopeGuard([] { FrameHooks::install(); });
    const QString path = QStringLiteral("/zorpweb/contract/market/queryOrderRelation/_");
    // Queued three times, so that a repeated attempt meets the failure too. What is left over is
    // dropped by the next init().
    appMarket().queueReply(path, FakeReply::httpStatus(500), 3);
    APIHepler::queryOrderRelationAndCategory();
    QVERIFY(QTest::qWaitFor([&] { return catalogue.orderQueryFailed(); }));

    // The bought apps are what is tested here, so the shortcut row is not waited for.
    auto page = openPage(false);
    QVERIFY(page);
    auto *stack = page->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    // Index 0 of the stack is the list of cards, index 1 the page with the placeholder.
    QCOMPARE(stack->currentIndex(), 1);
    const auto empties = stack->widget(1)->findChildren<EmptyOrderWidget *>();
    QCOMPARE(empties.size(), 1);
    // The kinds used in these tests are 2 for a search without a match, 4 for a failed query and 5
    // for one still loading.
    QCOMPARE(empties.first()->kind(), 4);
    const QStringList texts = shownTexts(empties.first());
    QVERIFY2(texts.contains(QStringLiteral("已购应用查询失败，请稍后重试")),
             qPrintable(texts.join(QLatin1Char('|'))));
}

void AppCenterPageTest::unansweredBoughtAppQueryShowsThatItLoadsThenItsFailure()
{
    PluginSet catalogue;
    installOrdersOf(catalogue);
    // The guard below restores the default rather than a remembered value, so the default must be
    // the one in force here.
    QCOMPARE(RequestTimeLimit::interval(), RequestTimeLimit::DefaultInterval);
    // Four seconds leave room for the one-second check of the loading text and still end the query
    // well within the eight seconds allowed for the failure.
    RequestTimeLimit::setInterval(4000);
    // Also lets go of the held request, so that the fake does not carry it into the next test. The
    // guard is declared after the catalogue and so runs before the catalogue is destroyed.
    const auto restore = qScopeGuard([] {
        RequestTimeLimit::setInterval(RequestTimeLimit::DefaultInterval);
        appMarket().releaseHeld();
        FrameHooks::install();
    });
    const QString path = QStringLiteral("/zorpweb/contract/market/queryOrderRelation/_");
    // A held reply is not sent until releaseHeld(), which leaves the time limit as the thing that
    // ends this query.
    appMarket().queueReply(path, FakeReply::held());
    APIHepler::queryOrderRelationAndCategory();
    // The page must open while the query is really on its way.
    QVERIFY(appMarket().waitForRequests(path));

    // Built by hand because openPage() waits for the first-load timer to stop, and by then the
    // loading state could already be over.
    AppCenterWidget page;
    page.resize(1200, 800);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *stack = page.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    // Gives -1 while the list is shown or while there is not exactly one placeholder, so the
    // polling comparisons below simply go on through a change of placeholders.
    const auto shownKind = [stack] {
        const auto empties = stack->widget(1)->findChildren<EmptyOrderWidget *>();
        return stack->currentIndex() == 1 && empties.size() == 1 ? empties.first()->kind() : -1;
    };
    // The page says at once that the bought apps load, never that the shop has none, and the
    // failure once the request layer has ended the query.
    QTRY_COMPARE_WITH_TIMEOUT(shownKind(), 5, 1000);
    QVERIFY2(
        shownTexts(stack->widget(1)->findChild<EmptyOrderWidget *>())
            .contains(QStringLiteral("正在加载已购应用…")),
        qPrintable(
            shownTexts(stack->widget(1)->findChild<EmptyOrderWidget *>()).join(QLatin1Char('|'))));
    // Loading must not count as failed: the catalogue tells the two apart, and the page picks its
    // text by that.
    QVERIFY(!catalogue.orderQueryFailed());
    QTRY_COMPARE_WITH_TIMEOUT(shownKind(), 4, 8000);
    QVERIFY(catalogue.orderQueryFailed());
    // With the outcome known there is nothing left to wait for, so the timer must have stopped.
    QVERIFY(!page.firstLoadTimer()->isActive());
    const QStringList texts = shownTexts(stack->widget(1)->findChild<EmptyOrderWidget *>());
    QVERIFY2(texts.contains(QStringLiteral("已购应用查询失败，请稍后重试")),
             qPrintable(texts.join(QLatin1Char('|'))));
}

// Tab 0 is the in-use tab and tab 1 the expired one. An empty list of orders goes with a
// placeholder, a match with -1.
void AppCenterPageTest::searchMatchesNamePinyinAndInitials_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("orders");
    QTest::addColumn<int>("placeholder"); // -1 none
    QTest::newRow("name") << QStringLiteral("快递") << 0 << QStringList {"880001"} << -1;
    // The two letters are the initials of 满减, the start of the name 满减工具.
    QTest::newRow("initials") << QStringLiteral("mj") << 0 << QStringList {"880002"} << -1;
    QTest::newRow("full pinyin") << QStringLiteral("mian") << 1 << QStringList {"880003"} << -1;
    QTest::newRow("no match") << QStringLiteral("不存在") << 0 << QStringList() << 2;
    // 快递 does match 880001, but that app is in use: a search looks only at the open tab.
    QTest::newRow("no match, expired tab") << QStringLiteral("快递") << 1 << QStringList() << 2;
    // An empty text filters nothing, so the whole tab is back.
    QTest::newRow("cleared") << QString() << 1 << QStringList {"880003"} << -1;
}

void AppCenterPageTest::searchMatchesNamePinyinAndInitials()
{
    QFETCH(QString, text);
    QFETCH(int, tab);
    QFETCH(QStringList, orders);
    QFETCH(int, placeholder);
    useFakeApps();
    auto page = openPage();
    QVERIFY(page);
    // The tab is chosen before the search, since the search applies to the tab that is open.
    QTest::mouseClick(page->findChild<QPushButton *>(tab ? "btn_expired" : "btn_using"),
                      Qt::LeftButton);
    auto *edit = page->findChild<QLineEdit *>(QStringLiteral("lineEdit"));
    edit->setText(text);
    QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("btn_search")), Qt::LeftButton);
    QStringList shown;
    for (itemOperateWidget *holder : page->cards())
        shown << holder->orderId();
    // Compares the whole list, so an extra card fails as surely as a missing one.
    QCOMPARE(shown, orders);
    auto *stack = page->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    QCOMPARE(stack->currentIndex(), placeholder < 0 ? 0 : 1);
    if (placeholder >= 0) {
        const auto empties = stack->widget(1)->findChildren<EmptyOrderWidget *>();
        QCOMPARE(empties.size(), 1);
        QCOMPARE(empties.first()->kind(), placeholder);
    }
}

// Line breaks and tabs separate words, and an app has to match each word.
void AppCenterPageTest::pastedLinesSearchAsWords_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QStringList>("orders");
    // Both words are in 满减工具. The break at the end must not add an empty word that spoils the
    // match.
    QTest::newRow("two words of one name")
        << QStringLiteral("满减\n工具\n") << QStringList {"880002"};
    // One word matches 快递助手 by its name and the other by its initials, so each word may match in
    // its own way.
    QTest::newRow("a name and its initials")
        << QStringLiteral("快递\tkd") << QStringList {"880001"};
    // 满减 alone would find 880002; the second word, which matches nothing, rules it out.
    QTest::newRow("one word matches nothing") << QStringLiteral("满减\n不存在") << QStringList();
}

// A name pasted from two lines finds the app by its words; when nothing matches, the page
// says so with the way to the service market.
void AppCenterPageTest::pastedLinesSearchAsWords()
{
    QFETCH(QString, pasted);
    QFETCH(QStringList, orders);
    useFakeApps();
    auto page = openPage();
    QVERIFY(page);
    // Focus takes effect only in the active window.
    QApplication::setActiveWindow(page.get());
    auto *edit = page->findChild<QLineEdit *>(QStringLiteral("lineEdit"));
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(pasted);
    // The clipboard goes through the platform and may not hold the text at once. Pasting too early
    // would insert whatever was there before.
    QVERIFY(QTest::qWaitFor([&] { return clipboard->text() == pasted; }));
    edit->setFocus();
    // A real paste instead of setText(), so that the field's own handling of line breaks is part
    // of the test.
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(!edit->text().contains(QLatin1Char('\n')));
    QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("btn_search")), Qt::LeftButton);
    QStringList shown;
    for (itemOperateWidget *holder : page->cards())
        shown << holder->orderId();
    QCOMPARE(shown, orders);
    auto *stack = page->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    QCOMPARE(stack->currentIndex(), orders.isEmpty() ? 1 : 0);
    // What follows concerns the placeholder, which is there only when nothing matched.
    if (!orders.isEmpty())
        return;
    const auto empties = stack->widget(1)->findChildren<EmptyOrderWidget *>();
    QCOMPARE(empties.size(), 1);
    const QStringList texts = shownTexts(empties.first());
    QVERIFY2(texts.contains(QStringLiteral("没有相关应用")), qPrintable(texts.join('|')));
}

void AppCenterPageTest::shortcutEditsAreSavedAndSurviveARestart()
{
    useFakeApps();
    {
        // The inner block destroys the first page before the data is read again, as a restart
        // would.
        auto page = openPage();
        QVERIFY(page);
        pressIcon(card(*page, "880002"));
        // A new shortcut goes to the end of the row: 880001, 880003 and then 880002.
        QCOMPARE(page->currentShortcutOrder(), (QStringList {"880001", "880003", "880002"}));
        QVERIFY(!card(*page, "880002")->operateIcon()->isEnabled());
        itemOperateWidget *first = tile(*page, "880001");
        // A tile shows its icon only under the pointer, so the pointer has to get there before the
        // click.
        QTest::mouseMove(first);
        QTRY_VERIFY(first->operateIcon()->isVisible());
        pressIcon(first);
        QCOMPARE(page->currentShortcutOrder(), (QStringList {"880003", "880002"}));
        // Once out of the row, the app can be added again from its card.
        QVERIFY(card(*page, "880001")->operateIcon()->isEnabled());
        QSignalSpy refreshed(CommonAppData::getInstance(),
                             &CommonAppData::signalRefreshCommonAppWidget);
        // Hiding the page is what saves the row; the order is sent as it stands then, in a single
        // request for both edits.
        page->hide();
        QVERIFY(appMarket().waitForRequests(AppCenterRoutes::savePath, 1));
        QCOMPARE(appMarket().lastRequest(AppCenterRoutes::savePath).rawQuery,
                 QByteArray("orderIds=880003,880002"));
        // Other views of the shortcuts hear of the change through this signal, once per saved
        // change.
        QCOMPARE(refreshed.size(), 1);
        // Hidden again without a change: nothing more is sent.
        page->show();
        page->hide();
        QCOMPARE(refreshed.size(), 1);
    }
    // A new start reads the row from the server.
    useFakeApps();
    auto again = openPage();
    QVERIFY(again);
    QCOMPARE(again->currentShortcutOrder(), (QStringList {"880003", "880002"}));
    auto *name = qobject_cast<commonApp *>(tile(*again, "880002")->contentWidget())->nameLabel();
    QCOMPARE(name->text(), QStringLiteral("满减工具"));
    // Counted over both pages: neither the second hide of the first page nor opening the new one
    // has sent a save.
    QCOMPARE(appMarket().requestCount(AppCenterRoutes::savePath), 1);
}

void AppCenterPageTest::draggedOrderIsSavedOnHide()
{
    useFakeApps();
    auto page = openPage();
    QVERIFY(page);
    auto *row = page->findChild<DragHBoxLayout *>(QStringLiteral("widget_commonApp"));
    QWidget *second = tile(*page, "880003");
    // Both points are read before the press, because the tiles change places during the drag.
    const QPoint from = second->geometry().center();
    const QPoint to = tile(*page, "880001")->geometry().center();
    // Inside the running drag the row hears the pointer reach the first tile and drop there.
    QTimer::singleShot(0, row, [row, from, to] {
        // The timer is set before the press, because the press does not return until the drag is
        // over. Its callback runs in the event loop of the drag.
        QMimeData data;
        // The payload stays empty; the type is what marks the data as the row's own.
        data.setData(row->mimeType(), QByteArray());
        QDragEnterEvent enter(from, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(row, &enter);
        QDragMoveEvent move(to, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(row, &move);
        QDropEvent drop(to, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(row, &drop);
        // Escape ends the platform's drag, which lets the mouse press below return.
        QTest::keyClick(row, Qt::Key_Escape);
    });
    // The pointer stays off the page, so the platform's own drag sends the row nothing.
    QCursor::setPos(QGuiApplication::primaryScreen()->availableGeometry().bottomRight()
                    - QPoint(2, 2));
    // The press lands on the tile's name and goes on to the row, which starts the drag.
    auto *name = qobject_cast<commonApp *>(tile(*page, "880003")->contentWidget())->nameLabel();
    QTest::mousePress(name, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    // The press has returned, so the drag is over: 880003, dropped on the first tile, now comes
    // before 880001.
    QCOMPARE(page->currentShortcutOrder(), (QStringList {"880003", "880001"}));
    page->hide();
    QVERIFY(appMarket().waitForRequests(AppCenterRoutes::savePath, 1));
    QCOMPARE(appMarket().lastRequest(AppCenterRoutes::savePath).rawQuery,
             QByteArray("orderIds=880003,880001"));
}

void AppCenterPageTest::anEmptyCacheWaitsForTheServersRow()
{
    // Only the catalogue is loaded here. useFakeApps() would fill the shortcut cache as well, and
    // this test needs it empty.
    QVERIFY(loadBoughtApps());
    // The cache holds an empty list; the server holds two shortcut apps.
    QSignalSpy lists(CommonAppData::getInstance(), &CommonAppData::signalCommonAppList);
    // A successful reply without apps, so the cache is filled but empty, not merely unset.
    appMarket().queueReply(AppCenterRoutes::commonAppsPath, commonApps({}));
    CommonAppData::getInstance()->refreshCommonAppList();
    QVERIFY(lists.wait());
    QVERIFY(CommonAppData::getInstance()->getServiceMarketAppList().isEmpty());

    // The usual reply, half a second late, which gives the test time to edit the row before the
    // server's list is known.
    FakeReply slow = FakeReply::asUsual();
    slow.delayMs = 500;
    appMarket().queueReply(AppCenterRoutes::commonAppsPath, slow);
    // The row cannot be filled yet, so openPage() must not wait for it.
    auto page = openPage(false);
    QVERIFY(page);
    // Added and hidden before the server's row is in: nothing may overwrite the server's list.
    pressIcon(card(*page, "880002"));
    // A save at this point would send 880002 alone and wipe the two shortcuts the server holds.
    page->hide();
    page->show();
    // The early addition is not lost: it is put behind the two apps from the server once they
    // arrive.
    QTRY_COMPARE(page->currentShortcutOrder(), (QStringList {"880001", "880003", "880002"}));
    // Shows that the early hide sent nothing. It is checked after the row has come in, when a
    // wrong save would have had its time to arrive.
    QCOMPARE(appMarket().requestCount(AppCenterRoutes::savePath), 0);
    page->hide();
    QVERIFY(appMarket().waitForRequests(AppCenterRoutes::savePath, 1));
    QCOMPARE(appMarket().lastRequest(AppCenterRoutes::savePath).rawQuery,
             QByteArray("orderIds=880001,880003,880002"));
}

void AppCenterPageTest::deletedTileReenablesItsCardOnlyInTheUsingTab()
{
    useFakeApps();
    auto page = openPage();
    QVERIFY(page);
    QTest::mouseClick(page->findChild<QPushButton *>("btn_expired"), Qt::LeftButton);
    // The shortcut row is the same in both tabs, so the tile of the expired app can be reached
    // here.
    itemOperateWidget *expiredTile = tile(*page, "880003");
    QTest::mouseMove(expiredTile);
    QTRY_VERIFY(expiredTile->operateIcon()->isVisible());
    pressIcon(expiredTile);
    QCOMPARE(page->currentShortcutOrder(), QStringList {"880001"});
    // Leaving the row frees a card only if the app is in use; an expired one cannot be added
    // again.
    QVERIFY(!card(*page, "880003")->operateIcon()->isEnabled());
}

void AppCenterPageTest::eighthShortcutShowsTheTipAndAddsNothing()
{
    appMarket();
    // Nine apps in use, orders 1000 to 1008, go straight into the shared catalogue without a
    // request.
    QVERIFY(PluginSet::getInstance()->setOrderRelationAndCategory(orderRelation(9), categories()));
    QSignalSpy lists(CommonAppData::getInstance(), &CommonAppData::signalCommonAppList);
    appMarket().queueReply(AppCenterRoutes::commonAppsPath,
                           commonApps({1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007}));
    CommonAppData::getInstance()->refreshCommonAppList();
    QVERIFY(lists.wait());
    auto page = openPage();
    QVERIFY(page);
    // Eight on the server, seven in the row.
    QCOMPARE(page->currentShortcutOrder().size(), 7);
    // 1007 is the eighth on the server and did not fit in the row, so its card counts as not
    // added.
    QVERIFY(card(*page, "1007")->operateIcon()->isEnabled());
    // 1008 would be the eighth in a row that holds seven.
    pressIcon(card(*page, "1008"));
    AppFullTipsDialog *tip = nullptr;
    // Polled for after the click has returned, since the tip need not be up at once.
    QTRY_VERIFY((tip = qobject_cast<AppFullTipsDialog *>(QApplication::activeModalWidget())));
    QCOMPARE(tip->findChild<QLabel *>("label_2")->text(),
             QStringLiteral("已添加7个快捷应用,无法继续添加!"));
    QCOMPARE(page->currentShortcutOrder().size(), 7);
    QVERIFY(!page->currentShortcutOrder().contains("1008"));
    // Turns null when the dialog is deleted, so the check below shows that the button not only
    // closes the tip but frees it.
    QPointer<AppFullTipsDialog> guard(tip);
    QTest::mouseClick(tip->findChild<QPushButton *>("pushButton"), Qt::LeftButton);
    QTRY_VERIFY(!guard);
    // The first hide sends the seven shown, not the eight the server held.
    page->hide();
    QVERIFY(appMarket().waitForRequests(AppCenterRoutes::savePath, 1));
    QCOMPARE(appMarket().lastRequest(AppCenterRoutes::savePath).rawQuery,
             QByteArray("orderIds=1000,1001,1002,1003,1004,1005,1006"));
}

void AppCenterPageTest::recommendationsPageByFour()
{
    useFakeApps();
    auto page = openPage();
    QVERIFY(page);
    // The recommendations come with a request of their own and may arrive after the page is up.
    QTRY_COMPARE(recommendedNames(*page).size(), 4);
    const QStringList first = recommendedNames(*page);
    QCOMPARE(first.first(), QStringLiteral("营销推广工具"));
    auto *next = page->findChild<QPushButton *>(QStringLiteral("pushButton"));
    QVERIFY(next->isVisible());
    QTest::mouseClick(next, Qt::LeftButton);
    // There are six recommendations, so the second page holds the remaining two.
    QCOMPARE(recommendedNames(*page), (QStringList {"评价管家", "库存预警"}));
    QTest::mouseClick(next, Qt::LeftButton);
    // After the last page the button starts again with the first.
    QCOMPARE(recommendedNames(*page), first);
}

// A slow answer: the column says that it loads until the request ends, then lists.
void AppCenterPageTest::recommendationsShowThatTheyLoad()
{
    useFakeApps();
    // Queued before the page opens, because opening it sends the query.
    appMarket().queueReply(AppCenterRoutes::recommendAppsPath, FakeReply::held());
    // Releases the request also when a check fails early, so that it does not hang on into the
    // next test.
    const auto release = qScopeGuard([] { appMarket().releaseHeld(); });
    auto page = openPage();
    QVERIFY(page);
    QVERIFY(appMarket().waitForRequests(AppCenterRoutes::recommendAppsPath));
    auto *column = page->findChild<QWidget *>(QStringLiteral("appRecommand"));
    // Hides the helper of the same name. This one looks only inside the column, wants labels that
    // are really visible and leaves out empty ones.
    const auto shownTexts = [column] {
        QStringList texts;
        for (QLabel *label : column->findChildren<QLabel *>()) {
            if (label->isVisible() && !label->text().isEmpty())
                texts << label->text();
        }
        return texts;
    };
    // The loading text must be the only one in the column, with no leftover item beside it.
    QCOMPARE(shownTexts(), QStringList {QStringLiteral("正在加载推荐应用…")});
    QVERIFY(recommendedNames(*page).isEmpty());
    // The fake records a request before it holds it: released once it is held.
    QTRY_VERIFY(appMarket().heldCount() > 0);
    appMarket().releaseHeld();
    QTRY_COMPARE(recommendedNames(*page).size(), 4);
    QVERIFY(!shownTexts().contains(QStringLiteral("正在加载推荐应用…")));
}

// An empty detail makes the test use the fake's own buy page; an empty opened means that no tab
// may open.
void AppCenterPageTest::recommendedDetailOpensOneTab_data()
{
    QTest::addColumn<QString>("appId");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QString>("opened");
    QTest::newRow("known to the catalogue")
        << QStringLiteral("R2001") << QString() << QStringLiteral("/fakeapp/R2001/buy.htm");
    QTest::newRow("unknown: the item opens it")
        << QStringLiteral("X9") << QStringLiteral("https://m.toravi.example/x")
        << QStringLiteral("https://m.toravi.example/x");
    // The item opens web addresses only, so a file address must not lead to a tab.
    QTest::newRow("unknown and no web address")
        << QStringLiteral("X9") << QStringLiteral("file:///etc/passwd") << QString();
}

void AppCenterPageTest::recommendedDetailOpensOneTab()
{
    QFETCH(QString, appId);
    QFETCH(QString, detail);
    QFETCH(QString, opened);
    useFakeApps();
    // The recommendations are loaded first, so that R2001 is known when the item is clicked and X9
    // is not.
    QSignalSpy lists(CommonAppData::getInstance(), &CommonAppData::signalRecommendAppList);
    CommonAppData::getInstance()->refreshRecommendAppList();
    QVERIFY(lists.wait());
    // The item stands alone, without a page, so that a tab can come only from this one click.
    AppCenterRecommandItem item;
    item.setItemAppId(appId);
    item.setItemDetailUrl(detail.isEmpty() ? appMarket().url("/fakeapp/R2001/buy.htm") : detail);
    item.show();
    QSignalSpy tabs(CommonMethod::getInstance(), &CommonMethod::addTabPage);
    QTest::mouseClick(item.findChild<QPushButton *>(QStringLiteral("pushButton")), Qt::LeftButton);
    // Exactly one: the item and the catalogue must not both open the page.
    QCOMPARE(tabs.size(), opened.isEmpty() ? 0 : 1);
    // The second argument of the signal carries the address. Only its end is compared, since the
    // start depends on where the fake runs.
    if (!opened.isEmpty())
        QVERIFY(tabs.first().at(1).toString().endsWith(opened));
}

void AppCenterPageTest::largeListIsBuiltLazily()
{
    appMarket();
    // Orders 1000 to 2999, all in use and put into the catalogue directly.
    QVERIFY(
        PluginSet::getInstance()->setOrderRelationAndCategory(orderRelation(2000), categories()));
    QSignalSpy lists(CommonAppData::getInstance(), &CommonAppData::signalCommonAppList);
    // A single shortcut is enough for openPage() to see a filled row.
    appMarket().queueReply(AppCenterRoutes::commonAppsPath, commonApps({1000}));
    CommonAppData::getInstance()->refreshCommonAppList();
    QVERIFY(lists.wait());
    auto page = openPage();
    QVERIFY(page);
    QCOMPARE(page->orderCount(), 2000);
    const int first = page->shownCount();
    // The exact size of the first batch is left open; 200 is just a bound far below the 2000
    // orders.
    QVERIFY(first > 0 && first < 200);
    auto *scroll = page->findChild<QScrollArea *>(QStringLiteral("scrollArea"));
    QScrollBar *bar = scroll->verticalScrollBar();
    // The scroll range is there only after the layout has run. Before that maximum() is 0 and the
    // scroll below would do nothing.
    QTRY_VERIFY(bar->maximum() > 0);
    // Reaching the end of the list is what makes the page build more cards.
    bar->setValue(bar->maximum());
    QTRY_VERIFY(page->shownCount() > first);
    QVERIFY(page->shownCount() < 2000);
    // The tile for buying more comes after the last card, so it must be missing while cards are
    // still to be built.
    QCOMPARE(page->findChildren<buyMoreAPPWidget *>().size(), 0);
}

// The class is defined in a source file, so its moc output has to be included below, after the
// definition.
TORAVI_TEST_CLASS(AppCenterPageTest)
#include "AppCenterPageTest.moc"
