/*
 * Drives a commodity detail pane inside a small window with a list above it and an upload bar
 * below, against a fake market server. A product code handed to the pane makes it fetch the
 * detail, and until the answer arrives its tabs show placeholders. The tests therefore follow one
 * pattern: prepare local rows or queued replies, trigger a code, wait for placeholder mode to end,
 * then look at tabs, splitter sizes or recorded requests. The fake market and the local store are
 * shared between tests, so the fixture is reset before each one. Replies have to be queued before
 * the code is triggered, since the request goes out as a result of that call.
 */
#include "EditorFixture.h"
#include "tests/commodity/data/GoodsRoadFixture.h"
#include "tests/support/ShortLimitFor.h"
#include "tests/support/TestSupport.h"

#include "app/ControlManagerClass.h"
#include "commodity/data/goodsApi.h"
#include "commodity/editor/CMProductFailedInfoWidget.h"
#include "commodity/editor/CMSpecIndoWidget.h"
#include "commodity/editor/CmBasicInfoWidget.h"
#include "commodity/editor/CommodityInfoWidget.h"
#include "commodity/kit/CMTableView.h"
#include "widgets/controls/CSplitter.h"
#include "widgets/tables/QCustomTableWidget.h"
#include "widgets/tables/QLimitEdit.h"

#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace {

// The pane below a list in its splitter, with the upload bar below, as the goods manager has it.
struct PaneWindow
{
    // Builds the window and leaves it in the folded state the tests start from. The upload button
    // is handed over before the fold, and the window is shown before it too, because a splitter
    // has no real sizes and no child counts as visible until then.
    PaneWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        splitter = new CSplitter(Qt::Vertical, &window);
        splitter->setHandleWidth(6);
        // Keeps the splitter from squeezing a child to nothing, so the smallest the list can get
        // is its minimum height of 1, which the maximise check relies on.
        splitter->setChildrenCollapsible(false);
        list = new QListWidget(splitter);
        list->setMinimumHeight(1);
        pane = new CommodityInfoWidget(splitter);
        // This height is what the folded pane shrinks to: a handle of 6 plus 43 gives 49.
        pane->setMinimumHeight(splitter->handleWidth() + 43);
        splitter->addWidget(list);
        splitter->addWidget(pane);
        bar = new QWidget(&window);
        auto *barLayout = new QHBoxLayout(bar);
        upload = new QPushButton(QStringLiteral("上传"), bar);
        barLayout->addWidget(upload);
        layout->addWidget(splitter);
        layout->addWidget(bar);
        // The pane is given only the button, yet the tests expect the whole bar around it to hide
        // on folding and to appear when the pane opens.
        pane->setUploadBtn(upload);
        window.resize(1200, 900);
        window.show();
        pane->trigMinBtnClicked();
    }
    // Held by value and parent, directly or indirectly, of everything below, so the raw pointers
    // stay valid as long as the struct and need no deleting.
    QWidget window;
    CSplitter *splitter = nullptr;
    QListWidget *list = nullptr;
    CommodityInfoWidget *pane = nullptr;
    QWidget *bar = nullptr;
    QPushButton *upload = nullptr;
};

// Looks the tab widget up by object name, so renaming it in the pane breaks this helper and
// tabsOf() alike.
QStringList tabTitles(CommodityInfoWidget *pane)
{
    auto *tabs = pane->findChild<QTabWidget *>(QStringLiteral("commodityTabWidget"));
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i)
        titles << tabs->tabText(i);
    return titles;
}

QTabWidget *tabsOf(CommodityInfoWidget *pane)
{
    return pane->findChild<QTabWidget *>(QStringLiteral("commodityTabWidget"));
}

// Reads the label of the first placeholder only. A missing label gives an empty string, so a
// comparison fails with a readable message instead of a crash.
QString placeholderText(CommodityInfoWidget *pane)
{
    auto *label
        = pane->placeholders().first()->findChild<QLabel *>(QStringLiteral("laodLabelText"));
    return label ? label->text() : QString();
}

// A failed load stays in placeholder mode, so it shows up here as a timeout and a false result,
// not as a separate outcome.
bool waitPages(CommodityInfoWidget *pane, int timeoutMs = 8000)
{
    return TestSupport::waitUntil([pane] { return !pane->isPlaceholderMode(); }, timeoutMs);
}

} // namespace

// Qt Test runs the private slots in declaration order, and the slot ending in _data supplies the
// rows for its namesake. Because Q_OBJECT stands in a .cpp file, the generated .moc has to be
// included at the end.
class EditorPaneTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void newPaneIsFoldedWithNoData();
    void choosingAProductShowsItsDetail();
    void staleReplyLeavesTheWaitRunning();
    void failedDetailOffersRetry_data();
    void failedDetailOffersRetry();
    void failedProductGetsTheFailureTab();
    void unsavedEditsAreAskedAbout();
    void foldMaximiseRestore();
    void batchNoticeReloadsOnlyItsPage();
    void unsafeCodeIsNeverSent();
};

// Runs once before the tests; if the login check fails here, Qt Test skips the rest of the class.
void EditorPaneTest::initTestCase()
{
    QVERIFY(EditorFixture::loggedIn());
}

// Runs before each test and before each data row, so stored products and queued replies of one
// case don't reach the next.
void EditorPaneTest::init()
{
    EditorFixture::reset();
}

void EditorPaneTest::newPaneIsFoldedWithNoData()
{
    PaneWindow w;
    QCOMPARE(tabTitles(w.pane),
             (QStringList {
                 "基本信息", "销售信息", "商品详情（电脑端）", "商品详情（手机端）", "其它信息"}));
    QVERIFY(w.pane->isPlaceholderMode());
    QCOMPARE(placeholderText(w.pane), QStringLiteral("暂无数据"));
    QVERIFY(w.pane->productCode().isEmpty());
    QVERIFY(!w.bar->isVisible());
    // An empty code changes nothing but the flag.
    QCOMPARE(w.pane->onProductCodeTriggered(QString(), true), true);
    // The flag was passed as true, which for a real failed product adds a sixth tab; with an empty
    // code the count has to stay at five.
    QCOMPARE(tabTitles(w.pane).size(), 5);
}

// Follows a first choice from the folded pane and then a second one from the open pane, since only
// the first may move the splitter and scroll the list.
void EditorPaneTest::choosingAProductShowsItsDetail()
{
    PaneWindow w;
    const QString code = EditorFixture::shopCode(false);
    EditorFixture::storeShopProduct(code);
    QSignalSpy scrolls(w.pane, &CommodityInfoWidget::signalScrolltoItem);
    QVERIFY(w.pane->onProductCodeTriggered(code, false));
    QCOMPARE(scrolls.count(), 1);
    QVERIFY(w.bar->isVisible());
    const QList<int> sizes = w.splitter->sizes();
    // Opening from the fold shares the height about equally; the 20 pixels of slack absorb
    // rounding and the handle.
    QVERIFY2(qAbs(sizes.at(0) - sizes.at(1)) < 20, qPrintable(QString::number(sizes.at(0))));
    QVERIFY(waitPages(w.pane));
    const QJsonObject detail = EditorFixture::market().editor().madeDetail(code);
    auto *basic = qobject_cast<CmBasicInfoWidget *>(w.pane->page(0));
    QVERIFY(basic);
    // The title edit holds at most 60 characters, so the expected text is cut the same way before
    // comparing.
    QCOMPARE(basic->findChild<QLimitEdit *>(QStringLiteral("cmTitle"))->text(),
             detail.value(QStringLiteral("cmTitle")).toString().left(60));
    // Only the current page is built; the sales page the first time its tab is chosen.
    auto *sales = qobject_cast<CMSpecIndoWidget *>(w.pane->page(1));
    QVERIFY(!sales->isSetUp());
    tabsOf(w.pane)->setCurrentIndex(1);
    QVERIFY(sales->isSetUp());
    QVERIFY(sales->productTable());
    // A second choice keeps the tab and neither restores nor scrolls again.
    const QString other = EditorFixture::shopCode(false, 1);
    EditorFixture::storeShopProduct(other);
    QVERIFY(w.pane->onProductCodeTriggered(other, false));
    QVERIFY(waitPages(w.pane));
    QCOMPARE(scrolls.count(), 1);
    QCOMPARE(tabsOf(w.pane)->currentIndex(), 1);
    QCOMPARE(w.pane->detailObject().value(QStringLiteral("productCode")).toString(), other);
}

// Opens two products in quick succession and lets the first one's answer arrive while the second
// is still pending.
void EditorPaneTest::staleReplyLeavesTheWaitRunning()
{
    FakeMarket &fake = EditorFixture::market();
    PaneWindow w;
    const QString first = EditorFixture::shopCode(false, 2);
    const QString second = EditorFixture::shopCode(false, 3);
    // The first answer comes after 300 ms, by which time the second code is already open; the
    // second is held until released, so the order of arrival is fixed.
    fake.queueReply(GoodsRoutes::detailPrefix + first, FakeReply::asUsual().withDelay(300));
    fake.queueReply(GoodsRoutes::detailPrefix + second, FakeReply::held());
    // A failing QVERIFY returns at once, so the guard frees the held reply on that path too. Being
    // declared after the window, it runs before the pane is destroyed.
    const auto release = qScopeGuard([&fake] { fake.releaseHeld(); });
    ReplyWatch replies;
    QVERIFY(w.pane->onProductCodeTriggered(first, false));
    QVERIFY(w.pane->onProductCodeTriggered(second, false));
    QVERIFY(replies.waitFor(GoodsRoutes::detailPrefix + first, 5000));
    QVERIFY(fake.waitForRequests(GoodsRoutes::detailPrefix + second, 1, 5000));
    // Lets the pane handle the delivered first answer before its state is checked.
    QCoreApplication::processEvents();
    // The earlier product's answer neither shows its pages nor ends the wait for the open one;
    // nor does any timer of the pane's own: it waits for its request, however slow.
    for (QTimer *timer : w.pane->findChildren<QTimer *>()) {
        // Restarting with 0 makes long timers fire on the next pass of the event loop, so a hidden
        // time limit of a second or more would show itself now without a real wait.
        if (timer->isActive() && timer->interval() >= 1000)
            timer->start(0);
    }
    QCoreApplication::processEvents();
    // The second pass runs work that the fired timers may have posted during the first.
    QCoreApplication::processEvents();
    QVERIFY(w.pane->isPlaceholderMode());
    QCOMPARE(placeholderText(w.pane), QStringLiteral("请稍等，正在加载中..."));
    // The fake records a request before it holds it: released once it is held.
    QTRY_VERIFY(fake.heldCount() > 0);
    fake.releaseHeld();
    QVERIFY(waitPages(w.pane));
    QCOMPARE(w.pane->detailObject().value(QStringLiteral("productCode")).toString(), second);
}

// Three ways for the detail to fail: an HTTP error, a well-formed answer that lacks the product,
// and no answer at all. The second has status trouble nowhere, so only its content can tell the
// pane that it failed.
void EditorPaneTest::failedDetailOffersRetry_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<bool>("silent"); // held until the request layer's time limit ends it
    QTest::newRow("server error") << FakeReply::httpStatus(500) << false;
    QTest::newRow("answer without the product") << FakeReply::json({{"returnFlag", "Y"}}) << false;
    QTest::newRow("silent server") << FakeReply::held() << true;
}

// The pane says 加载失败 once the detail's request has ended so, and its link asks again.
void EditorPaneTest::failedDetailOffersRetry()
{
    QFETCH(FakeReply, reply);
    QFETCH(bool, silent);
    FakeMarket &fake = EditorFixture::market();
    PaneWindow w;
    const QString code = EditorFixture::shopCode(false, 4);
    EditorFixture::storeShopProduct(code);
    const QString path = GoodsRoutes::detailPrefix + code;
    fake.queueReply(path, reply);
    const auto release = qScopeGuard([&fake] { fake.releaseHeld(); });
    // Only the silent row needs the request limit cut to 1000 ms, well inside the 10000 ms wait
    // below. The pointer keeps the short limit in force until the test ends.
    std::unique_ptr<ShortLimitFor> limit;
    if (silent)
        limit = std::make_unique<ShortLimitFor>(fake, path, 1000);
    QVERIFY(w.pane->onProductCodeTriggered(code, false));
    QVERIFY(TestSupport::waitUntil(
        [&] { return placeholderText(w.pane).contains(QStringLiteral("加载失败")); }, 10000));
    QVERIFY(w.pane->isPlaceholderMode());
    // The retry link asks again, and the answer brings the pages.
    fake.releaseHeld();
    // Forgets the failed request, so the wait for one request below can be met only by the retry.
    fake.clearRequests();
    // Emitting the signal stands in for a click. The third placeholder is used although the text
    // was read from the first, so the link is checked on a tab other than the one showing.
    emit w.pane->placeholders()
        .at(2)
        ->findChild<QLabel *>(QStringLiteral("laodLabelText"))
        ->linkActivated(QStringLiteral("#"));
    QVERIFY(fake.waitForRequests(path, 1, 5000));
    QVERIFY(waitPages(w.pane));
    QCOMPARE(w.pane->detailObject().value(QStringLiteral("productCode")).toString(), code);
}

// The product and its first child carry upLoadFail "2", the second child "0". That should give two
// failure rows, with the child's own reason in the second.
void EditorPaneTest::failedProductGetsTheFailureTab()
{
    PaneWindow w;
    const QString code = EditorFixture::shopCode(true);
    EditorFixture::insertProduct(code,
                                 {{QStringLiteral("cmmdtyType"), QStringLiteral("01")},
                                  {QStringLiteral("upLoadFail"), QStringLiteral("2")},
                                  {QStringLiteral("upLoadFailReson"), QStringLiteral("参数错误")}});
    EditorFixture::insertChild(code,
                               {{QStringLiteral("subCmCode"), code + QStringLiteral("01")},
                                {QStringLiteral("subCmName"), QStringLiteral("红色")},
                                {QStringLiteral("upLoadFail"), QStringLiteral("2")},
                                {QStringLiteral("upLoadFailReson"), QStringLiteral("价格错误")}});
    EditorFixture::insertChild(code,
                               {{QStringLiteral("subCmCode"), code + QStringLiteral("02")},
                                {QStringLiteral("subCmName"), QStringLiteral("蓝色")},
                                {QStringLiteral("upLoadFail"), QStringLiteral("0")}});
    // The true flag is what adds the sixth tab, at index 5.
    QVERIFY(w.pane->onProductCodeTriggered(code, true));
    QCOMPARE(tabTitles(w.pane).size(), 6);
    QCOMPARE(tabTitles(w.pane).last(), QStringLiteral("上传失败原因"));
    QVERIFY(waitPages(w.pane));
    tabsOf(w.pane)->setCurrentIndex(5);
    CMProductFailedInfoWidget *failed = w.pane->failedPage();
    QVERIFY(failed->table());
    QCOMPARE(failed->table()->model()->rowCount(), 2);
    // The table is sized to its content: two rows of 42 plus another 42 make 126, so a change in
    // row count changes the height.
    QCOMPARE(failed->table()->height(), 42 * 2 + 42);
    QCOMPARE(failed->table()->model()->index(1, 4).data().toString(), QStringLiteral("价格错误"));
    // A later product without the flag: the remembered failure tab falls back to the first.
    const QString other = EditorFixture::shopCode(false);
    QVERIFY(w.pane->onProductCodeTriggered(other, false));
    QVERIFY(waitPages(w.pane));
    QCOMPARE(tabTitles(w.pane).size(), 5);
    // Index 5 no longer exists with five tabs, so the remembered position can't be kept and the
    // first tab is chosen.
    QCOMPARE(tabsOf(w.pane)->currentIndex(), 0);
}

// Checks both answers to the question about unsaved edits: with No the new product opens, with Yes
// the call returns false and the open product stays.
void EditorPaneTest::unsavedEditsAreAskedAbout()
{
    FakeMarket &fake = EditorFixture::market();
    PaneWindow w;
    const QString code = EditorFixture::shopCode(false, 4);
    const QString other = EditorFixture::shopCode(false, 5);
    EditorFixture::storeShopProduct(code);
    EditorFixture::storeShopProduct(other);
    QVERIFY(w.pane->onProductCodeTriggered(code, false));
    QVERIFY(waitPages(w.pane));
    auto *title = w.pane->page(0)->findChild<QLimitEdit *>(QStringLiteral("cmTitle"));
    title->setText(QStringLiteral("改过的标题"));
    // The scripted answer has to be in place before the trigger, because the question comes up
    // inside that call.
    TestSupport::Answers answers({Question::Answer::No});
    QVERIFY(w.pane->onProductCodeTriggered(other, false));
    const QString question = answers.texts().join(QLatin1Char('|'));
    QVERIFY(question.contains(QStringLiteral("您修改的商品还未上传，为避免丢失，是否立即上传")));
    QVERIFY(waitPages(w.pane));
    QCOMPARE(w.pane->productCode(), other);

    w.pane->page(0)
        ->findChild<QLimitEdit *>(QStringLiteral("cmTitle"))
        ->setText(QStringLiteral("又改了"));
    fake.clearRequests();
    answers.add({Question::Answer::Yes});
    // "是": the open product is uploaded and the list goes back to its row.
    QVERIFY(!w.pane->onProductCodeTriggered(code, false));
    QCOMPARE(w.pane->productCode(), other);
    QVERIFY(fake.waitForRequests(GoodsRoutes::sensitivePath));
    // The upload goes on after the call returns, so it is waited out before the window and its
    // pane are destroyed.
    QTRY_VERIFY_WITH_TIMEOUT(!w.pane->isSaving(), 15000);
}

// Walks through fold, maximise, restore and fold again. The expected sizes are the pane's minimum
// of 49 when folded, the list's minimum of 1 when maximised, and near halves when restored.
void EditorPaneTest::foldMaximiseRestore()
{
    PaneWindow w;
    QVERIFY(!w.bar->isVisible());
    QList<int> sizes = w.splitter->sizes();
    QCOMPARE(sizes.at(1), w.pane->minimumHeight());
    w.pane->onMaxBtnClicked();
    QVERIFY(w.bar->isVisible());
    sizes = w.splitter->sizes();
    QCOMPARE(sizes.at(0), w.list->minimumHeight());
    w.pane->trigRestoreBtnClicked();
    sizes = w.splitter->sizes();
    QVERIFY(qAbs(sizes.at(0) - sizes.at(1)) < 20);
    w.pane->trigMinBtnClicked();
    QVERIFY(!w.bar->isVisible());
}

// Stores a changed price and a changed title together, then sends notices for other fields. The
// price has to appear on the sales page while the title on the first page stays as it was, which
// shows that the pane did not reload everything.
void EditorPaneTest::batchNoticeReloadsOnlyItsPage()
{
    PaneWindow w;
    const QString code = EditorFixture::shopCode(false, 6);
    const QJsonObject detail = EditorFixture::market().editor().madeDetail(code);
    ControlManagerClass *hub = ControlManagerClass::getInstance();
    // In placeholder mode no notice reaches a page.
    hub->NotifyRefreashCommodityDetailData(QStringLiteral("mainPrice"));
    QVERIFY(w.pane->onProductCodeTriggered(code, false));
    QVERIFY(waitPages(w.pane));
    // The sales page is built the first time its tab is chosen, so this has to come before its
    // table is read.
    tabsOf(w.pane)->setCurrentIndex(1);
    auto *sales = qobject_cast<CMSpecIndoWidget *>(w.pane->page(1));
    // A batch edit stores a new price locally, with the pre-edit copy.
    EditorFixture::insertEditedProduct(
        code,
        {{QStringLiteral("price"), QStringLiteral("77.75")},
         {QStringLiteral("cmTitle"), QStringLiteral("批量标题")}},
        {{QStringLiteral("price"), detail.value(QStringLiteral("price")).toString()},
         {QStringLiteral("cmTitle"), QStringLiteral("旧")}});
    auto *titleEdit = w.pane->page(0)->findChild<QLimitEdit *>(QStringLiteral("cmTitle"));
    // Taken after the store has changed but before the notices, so it is the text a wider reload
    // would replace.
    const QString shownTitle = titleEdit->text();
    hub->NotifyRefreashCommodityDetailData(QStringLiteral("brandCode"));
    hub->NotifyRefreashCommodityDetailData(QStringLiteral("mainPrice"));
    QCustomTableWidget *table = sales->productTable();
    bool found = false;
    // Searches the whole first row, so the check doesn't depend on which column holds the price.
    for (int c = 0; c < table->columnCount(); ++c)
        found = found || table->item(0, c)->text() == QLatin1String("77.75");
    QVERIFY(found);
    QCOMPARE(titleEdit->text(), shownTitle);
    QJsonObject scratch;
    QCOMPARE(sales->getSaveDataJsonOnject(scratch, true), 0);
}

// The code contains slashes and dots that would become path segments if it were appended to the
// detail prefix. The pane has to end in its failure text without such a request.
void EditorPaneTest::unsafeCodeIsNeverSent()
{
    FakeMarket &fake = EditorFixture::market();
    PaneWindow w;
    QVERIFY(w.pane->onProductCodeTriggered(QStringLiteral("60001/../x"), false));
    QVERIFY(TestSupport::waitUntil(
        [&] { return placeholderText(w.pane).contains(QStringLiteral("加载失败")); }, 5000));
    // Looked at only after the failure text has appeared, when the pane has already settled the
    // outcome for this code.
    for (const FakeRequest &request : fake.requests())
        QVERIFY2(!request.path.startsWith(GoodsRoutes::detailPrefix), qPrintable(request.path));
}

TORAVI_TEST_CLASS(EditorPaneTest)
#include "EditorPaneTest.moc"
