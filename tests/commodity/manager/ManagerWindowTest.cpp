/*
 * Runs the whole manager window against a local store and a fake market server, from the
 * navigation and tab counts to the list, the detail pane, uploads and downloads. A case stores
 * products, opens the window, waits until the navigation has reported its choice, and then acts
 * through real clicks and keys. The core, the page condition, the API and the download prompts are
 * shared by all cases, so init resets the state that would carry over, and scope guards undo what
 * a case changes. Texts and row counts are compared at once where the window answers within the
 * call, and waited for where the server, a writer or the event loop is involved.
 */
#include "GoodsRoadFixture.h"
#include "ManagerFixture.h"
#include "commodity/data/CMSaveLocalDate.h"
#include "commodity/data/CommidityDataStore.h"
#include "commodity/data/goodsApi.h"
#include "commodity/editor/CMBasicWidget.h"
#include "commodity/editor/CommodityInfoWidget.h"
#include "commodity/kit/CMIncrementUpdate.h"
#include "commodity/kit/GoodsPageState.h"
#include "commodity/manager/CommodityManagerCommodityTableModel.h"
#include "commodity/manager/CommodityManagerCommodityTableView.h"
#include "commodity/manager/CommodityManagerCommodityWidget.h"
#include "commodity/manager/CommodityManagerCore.h"
#include "commodity/manager/CommodityManagerFunctionButton.h"
#include "commodity/manager/CommodityManagerSearchLineEdit.h"
#include "commodity/manager/CommodityManagerWindow.h"
#include "commodity/manager/commodityLeftSet.h"
#include "commodity/upload/CMUploadDate.h"
#include "tests/support/ShortLimitFor.h"
#include "tests/support/TestSupport.h"
#include "widgets/tables/QLimitEdit.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSplitter>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace {
// What the full download's deletion warning saw when it was asked; it answers 是.
int g_warnings = 0;
// A QPointer, so that a list model deleted before the question comes up reads as null instead of
// being a dangling pointer.
QPointer<QAbstractItemModel> g_list;
// Returning 1 lets the download go on, while the prompt the class installs for its other cases
// returns 2. The count lives in a file-level variable because a plain function can capture
// nothing.
int warnAndGoOn()
{
    ++g_warnings;
    return 1;
}
} // namespace

class ManagerWindowTest : public QObject
{
    Q_OBJECT

private:
    // Answers the question dialogs that would otherwise block a case, and counts them. It is
    // shared by the cases, so one that changes its answer or sets a callback has to put it back
    // before it ends.
    ManagerFixture::PromptAnswerer answerer;

    // The caller owns the window, and leaving the scope destroys it. A window that is not exposed
    // in time only gives a warning, since QVERIFY returns without a value and cannot be used in a
    // function that returns one.
    std::unique_ptr<CommodityManagerWindow> openWindow()
    {
        auto window = std::make_unique<CommodityManagerWindow>();
        window->resize(1300, 800);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qWarning("window not exposed");
        return window;
    }

    // Looks among the application's top-level widgets, since a popup is not found as a child of
    // the page's layout. Gives nullptr while none has the name, which lets a caller poll for it.
    static QWidget *topLevel(const char *name)
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == QLatin1String(name))
                return widget;
        }
        return nullptr;
    }

    static CommodityManagerCore *core() { return CommodityManagerCore::getInstance(); }

    // Stored products whose title the merchant changed here: modified, not uploaded.
    static bool storeEditedProducts(const QStringList &codes)
    {
        for (const QString &code : codes)
            ManagerFixture::insertProduct(code);
        CMSaveLocalDate *saver = CMSaveLocalDate::getInstance();
        int saved = -1;
        // The connection ends with this object. Without it the saver, which outlives the call,
        // would later write through a reference to a local variable that is gone.
        QObject guard;
        connect(saver, &CMSaveLocalDate::savedNum, &guard, [&saved](int n) { saved = n; });
        // Each product gets a row with one value, matching the single field name cmTitle. For two
        // codes that is two rows holding the same new title.
        saver->saveMainProductDate(codes,
                                   QVector<QStringList>(codes.size(), {QStringLiteral("新标题")}),
                                   {QStringLiteral("cmTitle")});
        // The saver reports by signal when it has written, so the count starts at -1 and the wait
        // ends once it equals the number of codes. False after 15 seconds means the products
        // cannot be relied on.
        return TestSupport::waitUntil([&] { return saved == codes.size(); }, 15000);
    }

    // The navigation reports its first choice once the categories are in.
    static bool navigationReported()
    {
        // This works only because init sets the status to 0: a 1 left by an earlier case would end
        // the wait before this window's navigation has reported anything.
        return TestSupport::waitUntil(
            [] { return CommodityManagerCore::getInstance()->navigationSaleStatus == 1; }, 15000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(ManagerFixture::ready());
        // Applies to the whole class, so that no case meets a real warning dialog. A case that
        // needs another answer installs its own prompt and puts this one back.
        CommodityManagerCore::setFullDownloadPrompt([] { return 2; });
    }

    void init()
    {
        // The window of the case before refused its update check on an empty store; the full
        // download that asks for may start only now and would reload this case's list.
        QVERIFY(ManagerFixture::settle());
        ManagerFixture::clear();
        CommodityManagerCore::getInstance()->navigationSaleStatus = 0;
        // The condition is held by a singleton and outlives each window; a filter left in it would
        // narrow the next case's list.
        GoodsPageState::getInstance()->setCondition(queryConditionStr());
    }

    void windowHoldsItsPartsByName()
    {
        CommodityManagerWindow window;
        QCOMPARE(window.objectName(), QStringLiteral("CommodityManagerWindow"));
        QCOMPARE(window.size(), QSize(849, 659));
        QVERIFY(window.findChild<QWidget *>(QStringLiteral("topWidget")));
        QCOMPARE(window.findChild<QWidget *>(QStringLiteral("leftWidget"))->width(), 210);
        QVERIFY(window.findChild<commodityLeftSet *>(QStringLiteral("commodityLeftSet")));
        QVERIFY(window.findChild<QWidget *>(QStringLiteral("CommodityManagerFunctionWidget")));
        auto *splitter = window.findChild<QSplitter *>(QStringLiteral("CManagerWindowSplitterV"));
        QVERIFY(splitter);
        QCOMPARE(splitter->orientation(), Qt::Vertical);
        QCOMPARE(splitter->count(), 2);
        QCOMPARE(splitter->widget(0), window.commodityWidget());
        QCOMPARE(splitter->widget(1), window.detailWidget());
        QCOMPARE(window.uploadButton()->text(), QStringLiteral("上传"));
        QCOMPARE(window.uploadButton()->size(), QSize(90, 30));
        // The core keeps a pointer to the living window, which is set by building it; showing is
        // not needed.
        QCOMPARE(CommodityManagerCore::getInstance()->managerWindow, &window);

        // The detail panel takes the splitter's second place.
        auto *detail = new QWidget;
        // The new widget replaces the placeholder at index 1 instead of adding a third pane, so
        // the count stays 2. The splitter becomes its parent, and it goes with the window.
        window.setDetailWidget(detail);
        QCOMPARE(splitter->widget(1), detail);
        QCOMPARE(splitter->count(), 2);
        QCOMPARE(detail->minimumHeight(), 49);
    }

    void foldHandleTwiceRestoresTheMargin()
    {
        auto window = openWindow();
        auto *handle = window->findChild<QWidget *>(QStringLiteral("spliterLabel"));
        auto *left = window->findChild<QWidget *>(QStringLiteral("leftWidget"));
        auto *row = window->findChild<QHBoxLayout *>(QStringLiteral("horizontalLayout"));
        // The left margin is 15 with the navigation open and 5 with it folded. Two clicks must
        // come back to exactly 15, so the values are set for each state and not added up.
        QCOMPARE(row->contentsMargins().left(), 15);
        QTest::mouseClick(handle, Qt::LeftButton);
        QVERIFY(!left->isVisible());
        QCOMPARE(row->contentsMargins().left(), 5);
        QVERIFY(handle->styleSheet().contains(QStringLiteral("spliter-plus.png")));
        QTest::mouseClick(handle, Qt::LeftButton);
        QVERIFY(left->isVisible());
        QCOMPARE(row->contentsMargins().left(), 15);
        QVERIFY(handle->styleSheet().contains(QStringLiteral("spliter-minus.png")));
    }

    void tabsShowTheCountsOfTheNavigation()
    {
        ManagerFixture::insertProducts(QStringLiteral("ON"), 3);
        ManagerFixture::insertProduct(QStringLiteral("EMPTY"),
                                      {{QStringLiteral("invQty"), QStringLiteral("0")}});
        ManagerFixture::insertProduct(QStringLiteral("MOD"),
                                      {{QStringLiteral("isModified"), QStringLiteral("1")}});
        ManagerFixture::insertProduct(QStringLiteral("FAIL"),
                                      {{QStringLiteral("upLoadFail"), QStringLiteral("3")}});
        ManagerFixture::insertProducts(
            QStringLiteral("OFF"), 2, {{QStringLiteral("saleStatus"), QStringLiteral("0")}});
        ManagerFixture::insertProduct(QStringLiteral("BAD"),
                                      {{QStringLiteral("saleStatus"), QStringLiteral("4")}});
        auto window = openWindow();
        QVERIFY(navigationReported());
        CommodityManagerCommodityWidget *list = window->commodityWidget();
        // Six are on sale: three ON, and one each of EMPTY, MOD and FAIL. The last three are also
        // counted in their own tabs. Only the first tab is waited for, because the others have
        // their counts by then.
        QTRY_COMPARE(list->tabButton(0)->text(), QStringLiteral("全部(6)"));
        QCOMPARE(list->tabButton(1)->text(), QStringLiteral("已售空(1)"));
        QCOMPARE(list->tabButton(3)->text(), QStringLiteral("修改过(1)"));
        QCOMPARE(list->tabButton(4)->text(), QStringLiteral("上传失败(1)"));
        QVERIFY(!list->tabButton(2)->isVisible());
        QCOMPARE(list->table(0)->model()->rowCount(), 6);
        QCOMPARE(list->table(1)->model()->rowCount(), 1);

        // The for-sale navigation shows the violation tab with every product of status 4.
        auto *forSale
            = window->navigation()->findChild<QPushButton *>(QStringLiteral("btn_forSale"));
        // The for-sale side holds the two OFF products and the BAD one of status 4, which gives
        // 全部(3). BAD is counted a second time in the violation tab.
        QTest::mouseClick(forSale, Qt::LeftButton);
        QTRY_COMPARE(CommodityManagerCore::getInstance()->navigationSaleStatus, 2);
        QVERIFY(list->tabButton(2)->isVisible());
        QCOMPARE(list->tabButton(2)->text(), QStringLiteral("违规下架(1)"));
        QCOMPARE(list->tabButton(0)->text(), QStringLiteral("全部(3)"));
        QCOMPARE(CommodityManagerCore::getInstance()->navigationIndex(), 1);

        // Back to products on sale while the violation tab is shown: tab 0 comes back.
        QTest::mouseClick(list->tabButton(2), Qt::LeftButton);
        QCOMPARE(list->stack()->currentIndex(), 2);
        auto *onSale = window->navigation()->findChild<QPushButton *>(QStringLiteral("btn_onSale"));
        QTest::mouseClick(onSale, Qt::LeftButton);
        QTRY_COMPARE(CommodityManagerCore::getInstance()->navigationSaleStatus, 1);
        QVERIFY(!list->tabButton(2)->isVisible());
        // The violation tab is hidden for products on sale, so it cannot stay the current page;
        // both the stack and the checked button have to go back to tab 0.
        QCOMPARE(list->stack()->currentIndex(), 0);
        QVERIFY(list->tabButton(0)->isChecked());
    }

    // The stored goods are the page's data: a server away changes only the category tree.
    void openedWhileTheServerIsDownTheStoredGoodsStand()
    {
        ManagerFixture::insertProducts(QStringLiteral("ON"), 3);
        ManagerFixture::insertProducts(
            QStringLiteral("WAIT"), 5, {{QStringLiteral("saleStatus"), QStringLiteral("0")}});
        // A finished full run on record gives the window's update check a time to start from, so
        // it asks the server's list, which is dropped as well.
        ManagerFixture::sql(
            QStringLiteral("INSERT INTO updateRecordInfo (account, isFinished, stopTime, "
                           "pageNo, pageSize, upddateType, startTime, endTime) VALUES "
                           "(?, 1, '2026-01-01 10:00:00', 1, 20, 'all', '', "
                           "'2026-01-01 10:00:00')"),
            {ManagerFixture::account()});
        FakeMarket &fake = GoodsRoad::market();
        const QString categories = GoodsRoutes::shopCategoryPrefix + QStringLiteral("1_50");
        // These replies hold for every try until the scripts are cleared, unlike queueReply, which
        // answers a single request.
        fake.setAlwaysReply(categories, FakeReply::dropped());
        fake.setAlwaysReply(GoodsRoutes::listPath, FakeReply::dropped());
        const int retryDelay = commodityLeftSet::retryDelayMs;
        // The delay is a static of the navigation and applies to every instance. At 0 the tries
        // follow each other without a pause; the guard restores the old value and the server's
        // replies even when a check fails.
        commodityLeftSet::retryDelayMs = 0;
        const auto restore = qScopeGuard([&fake, retryDelay] {
            commodityLeftSet::retryDelayMs = retryDelay;
            fake.clearScriptedReplies();
        });

        auto window = openWindow();
        commodityLeftSet *navigation = window->navigation();
        CommodityManagerCommodityWidget *list = window->commodityWidget();
        // The navigation has to report its choice without any category from the server, because
        // the counts come from the store.
        QVERIFY(navigationReported());
        QCOMPARE(navigation->findChild<QPushButton *>(QStringLiteral("btn_onSale"))->text(),
                 QStringLiteral("出售(3)"));
        QCOMPARE(navigation->findChild<QPushButton *>(QStringLiteral("btn_forSale"))->text(),
                 QStringLiteral("待售(5)"));
        QCOMPARE(navigation->onSaleTree()->topLevelItem(0)->text(0),
                 QStringLiteral("所有商品（3）"));
        QTRY_COMPARE(list->tabButton(0)->text(), QStringLiteral("全部(3)"));
        QTRY_COMPARE(list->table(0)->model()->rowCount(), 3);

        // Every try fails: the stored goods stay as they are, and the server is asked again.
        QTRY_VERIFY_WITH_TIMEOUT(navigation->recoveryTimer()->isActive(), 20000);
        // The timer starts only after the quick tries have all failed, and then waits the longer
        // recovery delay before the next round.
        QCOMPARE(navigation->recoveryTimer()->interval(), commodityLeftSet::RecoveryDelayMs);
        QCOMPARE(list->tabButton(0)->text(), QStringLiteral("全部(3)"));
        QCOMPARE(core()->navigationSaleStatus, 1);

        // Back: its categories fill the tree without reopening, the list stays.
        fake.clearScriptedReplies();
        // Called directly instead of waiting for the timer to run out.
        navigation->retryCategories();
        QTRY_COMPARE(navigation->categories().size(), 5);
        QTreeWidgetItem *top = navigation->onSaleTree()->topLevelItem(0);
        QCOMPARE(top->childCount(), 5);
        QCOMPARE(top->text(0), QStringLiteral("所有商品（3）"));
        // Filling the tree adds the children under the existing top item; the selection, the sale
        // status and the list must not be disturbed by it.
        QVERIFY(top->isSelected());
        QCOMPARE(core()->navigationSaleStatus, 1);
        QCOMPARE(list->tabButton(0)->text(), QStringLiteral("全部(3)"));
        QCOMPARE(list->table(0)->model()->rowCount(), 3);
        QVERIFY(!navigation->recoveryTimer()->isActive());
    }

    // A silent server is not asked again at once: the stored categories show after one limit.
    void categoriesThatMetTheTimeLimitShowTheStoredOnesAtOnce()
    {
        ManagerFixture::insertProducts(QStringLiteral("ON"), 3);
        FakeMarket &fake = GoodsRoad::market();
        const QString categories = GoodsRoutes::shopCategoryPrefix + QStringLiteral("1_50");
        // Once silent; a second ask would be answered.
        fake.queueReply(categories, FakeReply::asUsual().withDelay(4000));
        const auto restore = qScopeGuard([&fake] { fake.clearScriptedReplies(); });
        // The limit for this route becomes 300 ms while the first reply takes 4000 ms, so the
        // request runs into the limit. The recovery timer must then start without a second
        // request, where a dropped connection is tried again at once.
        ShortLimitFor limit(fake, categories, 300);
        fake.clearRequests();

        auto window = openWindow();
        commodityLeftSet *navigation = window->navigation();
        QTRY_VERIFY_WITH_TIMEOUT(navigation->recoveryTimer()->isActive(), 10000);
        // The requests were cleared just before the window opened, so this count holds its own
        // requests only.
        QCOMPARE(fake.requestCount(categories), 1);
        QVERIFY(navigation->categories().isEmpty());
        QCOMPARE(navigation->onSaleTree()->topLevelItem(0)->text(0),
                 QStringLiteral("所有商品（3）"));
    }

    void aListWithoutRowsLeavesTheDetailPaneEmpty()
    {
        ManagerFixture::insertProducts(QStringLiteral("CUP"), 3);
        auto window = openWindow();
        QVERIFY(navigationReported());
        CommodityManagerCommodityWidget *list = window->commodityWidget();
        CommodityManagerCommodityTableView *table = list->table(0);
        QTRY_COMPARE(table->model()->rowCount(), 3);
        auto *pane = qobject_cast<CommodityInfoWidget *>(window->detailWidget());
        QVERIFY(pane);
        // Clicks the middle of column 5 in the given row, as a merchant would. Setting the
        // selection through the model would not test the path from the click to the pane.
        const auto choose = [table](int row) {
            const QRect cell = table->visualRect(table->model()->index(row, 5));
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        };
        choose(0);
        QTRY_VERIFY(!pane->productCode().isEmpty());
        QTRY_VERIFY(window->uploadButton()->isVisible());

        // A search that matches nothing: no row, no product below it, no upload of it.
        auto *box = list->searchBox()->findChild<QLineEdit *>();
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("NOSUCH"));
        QTest::keyClick(box, Qt::Key_Return);
        // The search runs inside the key press, so the list and the pane are compared without
        // waiting. A pane still holding the old product would offer an upload for something the
        // list no longer shows.
        QCOMPARE(table->model()->rowCount(), 0);
        QCOMPARE(pane->productCode(), QString());
        QVERIFY(pane->isPlaceholderMode());
        QVERIFY(!window->uploadButton()->isVisible());

        // The rows back, a choice shows it again; a tab without rows empties the pane too.
        QTest::mouseClick(list->searchBox()->button(), Qt::LeftButton);
        // The search box's button drops the keyword and brings all three rows back.
        QCOMPARE(table->model()->rowCount(), 3);
        choose(1);
        QTRY_VERIFY(!pane->productCode().isEmpty());
        QTRY_VERIFY(window->uploadButton()->isVisible());
        // None of the three products is modified, so tab 3 has no rows, and changing to it must
        // empty the pane just as the search did.
        QTest::mouseClick(list->tabButton(3), Qt::LeftButton);
        QCOMPARE(list->table(3)->model()->rowCount(), 0);
        QCOMPARE(pane->productCode(), QString());
        QVERIFY(!window->uploadButton()->isVisible());
    }

    // 下载全部商品 with an unsent edit in the detail pane: its question comes first, over the
    // list as it is, before the deletion warning and before any request of the download. 否
    // lets the edit go with the download, which asks nothing more; 是 uploads it, and nothing
    // is downloaded.
    void anUnsentEditIsAskedAboutBeforeTheFullDownload_data()
    {
        QTest::addColumn<bool>("upload");
        QTest::newRow("否") << false;
        QTest::newRow("是") << true;
    }
    void anUnsentEditIsAskedAboutBeforeTheFullDownload()
    {
        QFETCH(bool, upload);
        // These are codes the fake shop knows, so the pane can load the product and the server can
        // accept its upload.
        const QStringList codes = GoodsRoad::shopCodes(0, 2);
        for (const QString &code : codes)
            ManagerFixture::insertProduct(code);
        auto window = openWindow();
        QVERIFY(navigationReported());
        CommodityManagerCommodityTableView *table = window->commodityWidget()->table(0);
        QTRY_COMPARE(table->model()->rowCount(), 2);
        auto *pane = qobject_cast<CommodityInfoWidget *>(window->detailWidget());
        QVERIFY(pane);
        const QRect cell = table->visualRect(table->model()->index(0, 5));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QTRY_VERIFY(!pane->productCode().isEmpty());
        // The pane names its product before the editor is ready, and the title field can be looked
        // up only once the placeholder has gone.
        QTRY_VERIFY_WITH_TIMEOUT(!pane->isPlaceholderMode(), 10000);
        auto *title = pane->page(0)->findChild<QLimitEdit *>(QStringLiteral("cmTitle"));
        QVERIFY(title);
        title->setText(QStringLiteral("还未上传的标题"));

        FakeMarket &fake = GoodsRoad::market();
        // Opening the window and choosing a row may already have asked for the list, so later
        // counts are taken relative to this one.
        const int listAsked = fake.requestCount(GoodsRoutes::listPath);
        g_warnings = 0;
        g_list = table->model();
        CommodityManagerCore::setFullDownloadPrompt(warnAndGoOn);
        const auto restore
            = qScopeGuard([] { CommodityManagerCore::setFullDownloadPrompt([] { return 2; }); });
        const QString question = QStringLiteral("您修改的商品还未上传，为避免丢失，是否立即上传");
        int asked = 0;
        int rowsAtQuestion = -1;
        int warningsBefore = -1;
        int listAskedBefore = -1;
        answerer.setYes(upload);
        // The callback runs while the dialog is still open, which is what makes its readings a
        // picture of the moment of the question. Other dialogs also pass through here and are
        // skipped when none of their labels has the text.
        answerer.onAsked([&](QDialog *box) {
            bool ours = false;
            for (QLabel *label : box->findChildren<QLabel *>())
                ours = ours || label->text() == question;
            if (!ours)
                return;
            // The starting values of -1 cannot be mistaken for a reading: if the question never
            // came, the comparisons with 2 and 0 fail.
            ++asked;
            rowsAtQuestion = g_list ? g_list->rowCount() : -1;
            warningsBefore = g_warnings;
            listAskedBefore = fake.requestCount(GoodsRoutes::listPath) - listAsked;
        });
        // The callback refers to local variables of this case. This guard is declared after them
        // and so runs first, taking the callback away before they are gone.
        const auto quiet = qScopeGuard([this] {
            answerer.onAsked({});
            answerer.setYes(false);
        });
        // The question is asked and answered within this call, so the readings are compared right
        // after it.
        core()->onUpgradeAction();
        QCOMPARE(asked, 1);
        QCOMPARE(rowsAtQuestion, 2);
        QCOMPARE(warningsBefore, 0);
        QCOMPARE(listAskedBefore, 0);
        if (upload) {
            // With 是 the call returns before the deletion warning: the upload has to reach the
            // server first.
            QCOMPARE(g_warnings, 0);
            QTRY_COMPARE(fake.requestCount(GoodsRoutes::batchUpdatePath), 1);
            QTRY_VERIFY_WITH_TIMEOUT(!pane->isSaving(), 15000);
            // Once the server took the edit, the download goes on to its deletion question and
            // runs; the unsent question is not asked again.
            QTRY_COMPARE_WITH_TIMEOUT(g_warnings, 1, 15000);
            QTRY_VERIFY_WITH_TIMEOUT(fake.requestsTo(GoodsRoutes::listPath).size() > listAsked + 1,
                                     15000);
            bool fullAsked = false;
            // Requests naming a productCode ask for single products, such as those just uploaded.
            // One without it belongs to the full download. mid() skips the requests made before
            // the question.
            for (const FakeRequest &request : fake.requestsTo(GoodsRoutes::listPath).mid(listAsked))
                fullAsked
                    = fullAsked || request.queryValue(QStringLiteral("productCode")).isEmpty();
            QVERIFY(fullAsked);
            // The download is still running here; it has to end before the next case clears the
            // store.
            QVERIFY(ManagerFixture::settle());
            QCOMPARE(asked, 1);
            return;
        }
        // With 否 nothing has to be uploaded, so the warning has already been asked when the call
        // returns.
        QCOMPARE(g_warnings, 1);
        // The edit went with the answer: the emptied list has nothing left to ask about.
        QCOMPARE(pane->productCode(), QString());
        QTRY_VERIFY(fake.requestCount(GoodsRoutes::listPath) > listAsked);
        QVERIFY(ManagerFixture::settle());
        // The deletion emptied the list, and rows appear again as the downloaded pages are stored.
        QTRY_VERIFY_WITH_TIMEOUT(table->model()->rowCount() > 0, 15000);
        QCOMPARE(asked, 1);
    }

    void theFailedTabCountsTheUploadsFailures()
    {
        // Four changed products the server does not know: the check reads each as changed
        // online, and the upload fails them all.
        const QStringList codes {QStringLiteral("UP1"),
                                 QStringLiteral("UP2"),
                                 QStringLiteral("UP3"),
                                 QStringLiteral("UP4")};
        QVERIFY(storeEditedProducts(codes));

        // This page stands without a window, so there is no navigation to choose the products on
        // sale; the status is set by hand before the page counts them.
        core()->navigationSaleStatus = 1;
        CommodityManagerCommodityWidget page;
        page.resize(1000, 400);
        page.show();
        QTRY_COMPARE(page.tabButton(3)->text(), QStringLiteral("修改过(4)"));
        QCOMPARE(page.tabButton(4)->text(), QStringLiteral("上传失败(0)"));
        QList<mainCommidityStr> records;
        for (const QString &code : codes) {
            QVector<mainCommidityStr> found;
            CommidityDataStore::getInstance()->getSelectedGoodsData({code}, QStringList(), found);
            QVERIFY(!found.isEmpty());
            records << found.first();
        }
        // The engine deletes itself when it has finished, and the QPointer turning null is the
        // sign the case waits for. A plain pointer would dangle.
        QPointer<CMUploadDate> engine = CMUploadDate::getInstance();
        // As the upload dialog hands the failed records on to the list.
        connect(engine.data(),
                &CMUploadDate::sendUpdateDate,
                core(),
                &CommodityManagerCore::onItemsChanged);
        CMUploadDate::ChildChanges children;
        engine->setUploadData(records, children, false);
        QTRY_VERIFY_WITH_TIMEOUT(engine.isNull(), 30000);
        // The result is a list of rows of strings, so the count is the first cell of the first
        // row. The store is checked before the tab, which separates a missing write from a tab
        // that was not told.
        QTRY_COMPARE(ManagerFixture::sql(QStringLiteral("SELECT count(*) FROM mainProductInfo "
                                                        "WHERE upLoadFail = '3'"))
                         .first()
                         .first(),
                     QStringLiteral("4"));
        QTRY_COMPARE(page.tabButton(4)->text(), QStringLiteral("上传失败(4)"));
    }

    void theTabCountsFollowTheRefreshAfterAnUpload()
    {
        // The refresh after an upload writes the products that went up as unmodified itself,
        // not through the store's writer: the counts follow it too.
        const QStringList codes {QStringLiteral("UR1"), QStringLiteral("UR2")};
        QVERIFY(storeEditedProducts(codes));
        core()->navigationSaleStatus = 1;
        CommodityManagerCommodityWidget page;
        page.resize(1000, 400);
        page.show();
        QTRY_COMPARE(page.tabButton(3)->text(), QStringLiteral("修改过(2)"));

        // The updater is a singleton created on first use; removing it keeps its state out of the
        // next case, also when a check fails.
        const auto release = qScopeGuard([] { CMIncrementUpdate::deleteInstance(); });
        QList<QMap<QString, QVariant>> changes;
        for (const QString &code : codes) {
            changes << QMap<QString, QVariant> {
                {QStringLiteral("productCode"), code},
                {QStringLiteral("cmTitle"), QStringLiteral("新标题")}};
        }
        // The spy is connected before the update starts, so that the end signal cannot be missed.
        QSignalSpy over(CMIncrementUpdate::getInstance(), &CMIncrementUpdate::incrementUpdateOver);
        CMIncrementUpdate::getInstance()->setUpdateData(codes, changes);
        QVERIFY(over.wait(15000));
        // The store is already right when the signal comes, while the tab's text may follow later
        // and is waited for.
        QCOMPARE(ManagerFixture::sql(QStringLiteral("SELECT count(*) FROM mainProductInfo "
                                                    "WHERE isModified = '1'"))
                     .first()
                     .first(),
                 QStringLiteral("0"));
        QTRY_COMPARE(page.tabButton(3)->text(), QStringLiteral("修改过(0)"));
    }

    void oneScrollToTheEndAppendsOnce()
    {
        ManagerFixture::insertProducts(QStringLiteral("P"), 100);
        auto window = openWindow();
        QVERIFY(navigationReported());
        CommodityManagerCommodityTableView *table = window->commodityWidget()->table(0);
        QTRY_COMPARE(table->model()->rowCount(), 20);
        QScrollBar *bar = table->verticalScrollBar();
        const int firstEnd = bar->maximum();
        // Reaching the end appends ten rows, 20 to 30, and must do so once: the append itself
        // moves the scroll range and could set off another.
        bar->setValue(firstEnd);
        QCOMPARE(table->model()->rowCount(), 30);
        // The scroll range grows after the rows do. Setting the old maximum again would change
        // nothing, and no second append would follow.
        QTRY_VERIFY(bar->maximum() > firstEnd);
        bar->setValue(bar->maximum());
        QCOMPARE(table->model()->rowCount(), 40);
    }

    void reopenedManagerStartsWithoutTheOldFilter()
    {
        ManagerFixture::insertProducts(QStringLiteral("CUP"), 3);
        // The price sets the POT products outside the range of 5 to 20 used further down.
        ManagerFixture::insertProducts(
            QStringLiteral("POT"), 2, {{QStringLiteral("price"), QStringLiteral("200")}});
        CommodityManagerCore *core = CommodityManagerCore::getInstance();
        {
            auto window = openWindow();
            QVERIFY(navigationReported());
            QTRY_COMPARE(window->commodityWidget()->table(0)->model()->rowCount(), 5);
            auto *box = window->commodityWidget()->searchBox()->findChild<QLineEdit *>();
            box->setFocus();
            QTest::keyClicks(box, QStringLiteral("CUP"));
            QTest::keyClick(box, Qt::Key_Return);
            QCOMPARE(core->condition().keyword, QStringLiteral("CUP"));
            // Adds a price range to the keyword already in the condition, so that the check after
            // reopening covers more than the search text.
            queryConditionStr narrowed = core->condition();
            narrowed.price_lower_limit = QStringLiteral("5");
            narrowed.price_upper_limit = QStringLiteral("20");
            narrowed.priceText = QStringLiteral("5-20");
            core->freshTableView(narrowed);
            QCOMPARE(window->commodityWidget()->table(0)->model()->rowCount(), 3);
        }
        // The first window was destroyed at the end of the block, but the core and its condition
        // live on. Building the second one has to reset them, which shows as all 5 products and an
        // empty search box.
        auto window = openWindow();
        CommodityManagerCommodityWidget *list = window->commodityWidget();
        QCOMPARE(list->searchBox()->findChild<QLineEdit *>()->text(), QString());
        QCOMPARE(core->condition().keyword, QString());
        QCOMPARE(core->condition().price_lower_limit, QString());
        QCOMPARE(core->condition().priceText, QString());
        QCOMPARE(list->table(0)->model()->rowCount(), 5);
    }

    void newSearchStartsAtTheTop()
    {
        ManagerFixture::insertProducts(QStringLiteral("CUP"), 30);
        ManagerFixture::insertProducts(QStringLiteral("POT"), 30);
        auto window = openWindow();
        QVERIFY(navigationReported());
        CommodityManagerCommodityTableView *table = window->commodityWidget()->table(0);
        QTRY_COMPARE(table->model()->rowCount(), 20);
        QScrollBar *bar = table->verticalScrollBar();
        QVERIFY(bar->maximum() > 4);
        // Short of the maximum, so no rows are appended, and the position is one that the search
        // has to reset.
        bar->setValue(4);
        QCOMPARE(table->model()->rowCount(), 20);
        auto *box = window->commodityWidget()->searchBox()->findChild<QLineEdit *>();
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("POT"));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(core()->condition().keyword, QStringLiteral("POT"));
        // Thirty products match and the first 20 are loaded again. A position kept from the old
        // list would open the new one in the middle.
        QCOMPARE(table->model()->rowCount(), 20);
        QCOMPARE(bar->value(), 0);
        QCOMPARE(table->rowAt(0), 0);
    }

    void updateCheckAsksOnceAndNoSendsNothing()
    {
        // A finished download to update from, and products changed on the server since.
        ManagerFixture::sql(
            QStringLiteral("INSERT INTO updateRecordInfo (account, isFinished, stopTime, "
                           "pageNo, pageSize, upddateType, startTime, endTime) VALUES "
                           "(?, 1, '2026-01-01 10:00:00', 1, 20, 'all', '', "
                           "'2026-01-01 10:00:00')"),
            {ManagerFixture::account()});
        ManagerFixture::insertProduct(QStringLiteral("P1"));
        FakeMarket &fake = GoodsRoad::market();
        fake.clearRequests();
        // The answerer counts over all cases, so the one question expected here is measured
        // against its count so far.
        const int before = answerer.answered();
        auto window = openWindow();
        QTRY_COMPARE_WITH_TIMEOUT(answerer.answered(), before + 1, 15000);
        QVERIFY(TestSupport::waitUntil([] { return !goodsApi::getInstance()->getDownloadStatus(); },
                                       10000));
        // The single request is the check itself, limited by startTime to what changed since the
        // recorded run. After the answer no further request follows, and the store still holds its
        // one product.
        QCOMPARE(fake.requestCount(GoodsRoutes::listPath), 1);
        QVERIFY(fake.lastRequest(GoodsRoutes::listPath).hasQuery(QStringLiteral("startTime")));
        QCOMPARE(ManagerFixture::sql(QStringLiteral("SELECT count(*) FROM mainProductInfo"))
                     .first()
                     .first(),
                 QStringLiteral("1"));
    }

    void yesToTheUpdateGoesThroughTheOverwriteQuestion()
    {
        // A modified product is what makes the overwrite question necessary, since a download
        // could replace the merchant's edit.
        ManagerFixture::insertProduct(QStringLiteral("M1"),
                                      {{QStringLiteral("isModified"), QStringLiteral("1")}});
        static int asked = 0;
        // A static is initialised once per program run, so it is set to 0 again here. It is static
        // so that the lambda can count without capturing.
        asked = 0;
        CommodityManagerCore::setDownloadPrompt([] {
            ++asked;
            return 3;
        });
        CommodityManagerWindow window;
        // Opening the window may start an update check of its own; it has to be over before the
        // answer is changed to yes.
        QVERIFY(TestSupport::waitUntil([] { return !goodsApi::getInstance()->getDownloadStatus(); },
                                       10000));
        answerer.setYes(true);
        // The slot is called directly, as if the check had found changes. Yes applies to this call
        // only, and the overwrite prompt's 3 then starts no download.
        window.onCheckLastModifyTimeResult();
        answerer.setYes(false);
        QCOMPARE(asked, 1);
        QVERIFY(!goodsApi::getInstance()->getDownloadStatus());
        CommodityManagerCore::setDownloadPrompt(nullptr);
    }

    void searchBoxNarrowsOnANarrowPage()
    {
        CommodityManagerCommodityWidget page;
        page.setMinimumWidth(400);
        page.resize(849, 400);
        page.show();
        // The step lies between 849 and 850: the box is 170 wide below a page width of 850 and 280
        // from there on.
        QTRY_COMPARE(page.searchBox()->width(), 170);
        page.resize(850, 400);
        QTRY_COMPARE(page.searchBox()->width(), 280);
    }

    void columnChooserOpensByItsButtonAndClosesOnEscape_data()
    {
        QTest::addColumn<bool>("nearTheBottom");
        QTest::newRow("below the button") << false;
        QTest::newRow("above the button near the screen's bottom") << true;
    }
    void columnChooserOpensByItsButtonAndClosesOnEscape()
    {
        QFETCH(bool, nearTheBottom);
        const QRect area = QApplication::primaryScreen()->availableGeometry();
        CommodityManagerCommodityWidget page;
        // Without a frame the page stands exactly where it is moved to, whatever the window
        // system's decoration.
        page.setWindowFlags(Qt::FramelessWindowHint);
        page.resize(1200, 300);
        // In the second row the page starts 100 pixels above the bottom of the usable screen,
        // which leaves no room for the list below the button, so it has to open upwards.
        page.move(area.x() + 150, nearTheBottom ? area.bottom() - 100 : area.y() + 120);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        auto *button = page.findChild<QPushButton *>(QStringLiteral("btn_custom"));
        QCOMPARE(button->text(), QStringLiteral("自定义列表"));
        QTest::mouseClick(button, Qt::LeftButton);
        QPointer<QWidget> chooser;
        // The assignment inside the condition repeats the lookup at each try, until the chooser
        // exists and is visible.
        QTRY_VERIFY(!(chooser = topLevel("CommodityUserDefineList")).isNull()
                    && chooser->isVisible());
        const QRect shown = chooser->frameGeometry();
        const QRect at(button->mapToGlobal(QPoint(0, 0)), button->size());
        QVERIFY2(area.contains(shown),
                 qPrintable(QStringLiteral("%1,%2").arg(shown.x()).arg(shown.y())));
        // Its left edge under the button's, unless the screen ends first.
        QCOMPARE(shown.x(), qMin(at.x(), area.right() + 1 - shown.width()));
        // QRect's bottom() is the last row inside the rectangle, hence the + 1 for edges that
        // touch: a button with top 100 and height 30 has bottom 129, and the list starts at 130.
        if (nearTheBottom)
            QCOMPARE(shown.bottom() + 1, at.top());
        else
            QCOMPARE(shown.top(), at.bottom() + 1);
        chooser->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(chooser));
        QTest::keyClick(chooser, Qt::Key_Escape);
        // Closing may hide the chooser or delete it; the QPointer makes both count.
        QTRY_VERIFY(chooser.isNull() || !chooser->isVisible());
    }

    void functionButtonClicksOnLeftReleaseInsideOnly()
    {
        CommodityManagerFunctionButton button;
        button.resize(116, 46);
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        QSignalSpy clicks(&button, &CommodityManagerFunctionButton::clicked);
        QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(10, 10));
        // The button is 116 wide, so x = 300 lies outside it. Letting go there cancels the press
        // and must not give a click.
        QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(300, 10));
        QCOMPARE(clicks.count(), 0);
        QTest::mousePress(&button, Qt::RightButton, {}, QPoint(10, 10));
        QTest::mouseRelease(&button, Qt::RightButton, {}, QPoint(10, 10));
        QCOMPARE(clicks.count(), 0);
        // The same point as in the right-button try, so only the button pressed makes the
        // difference.
        QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(clicks.count(), 1);
    }
};

TORAVI_TEST_CLASS(ManagerWindowTest)
#include "ManagerWindowTest.moc"
