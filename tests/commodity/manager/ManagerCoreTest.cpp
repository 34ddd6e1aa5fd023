/*
 * Checks how the commodity manager controller turns filter, navigation, export and download
 * actions into table contents and outgoing requests. Before a test runs, five fresh table views
 * are plugged into the singleton controller and its shared filter state is reset, so tests don't
 * inherit each other's condition. Actions are called directly on the controller, and results are
 * read from the table models, the shared page state, the recorded export request or the fake
 * marketplace's request log. Stubbed export and prompt hooks write to file-level globals, so no
 * dialog has to be answered.
 */
#include "GoodsRoadFixture.h"
#include "ManagerFixture.h"
#include "commodity/data/CommidityDataStore.h"
#include "commodity/kit/GoodsPageHooks.h"
#include "commodity/kit/GoodsPageState.h"
#include "commodity/manager/CommodityManagerCommodityTableModel.h"
#include "commodity/manager/CommodityManagerCommodityTableView.h"
#include "commodity/manager/CommodityManagerCore.h"
#include "tests/support/TestSupport.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
// The last recorded export. init() zeroes the counters but not these two values, so a test must
// trigger its own export before reading them.
QMap<QString, QString> g_exportConditions;
QStringList g_exportCodes;
int g_exports = 0;
int g_prompts = 0;
// What the stubbed download prompt returns. init() does not reset it, so a test that depends on
// the answer sets it first.
int g_promptAnswer = 3;
int g_fullPrompts = 0;

} // namespace

// The controller over five real tables on a fixture database.
class ManagerCoreTest : public QObject
{
    Q_OBJECT

private:
    // The test owns the views, while the controller's tabViews get plain pointers to them. Index 0
    // to 4 is the tab number.
    std::unique_ptr<CommodityManagerCommodityTableView> views[5];
    CommodityManagerCore *core = CommodityManagerCore::getInstance();

    queryConditionStr viewCondition(int tab)
    {
        // Reads the condition the tab's model holds, which includes the tab's own additions,
        // unlike core->condition().
        return views[tab]->tableModel()->currentCondition();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(ManagerFixture::ready());
        // Records the request, so the tests can compare conditions and codes directly.
        GoodsPageHooks::setExportRequest(
            [](const QMap<QString, QString> &conditions, const QStringList &codes) {
                ++g_exports;
                g_exportConditions = conditions;
                g_exportCodes = codes;
            });
        CommodityManagerCore::setDownloadPrompt([] {
            ++g_prompts;
            return g_promptAnswer;
        });
        // A late request for a full download must not open the real modal question.
        CommodityManagerCore::setFullDownloadPrompt([] {
            ++g_fullPrompts;
            return 2;
        });
    }

    void cleanupTestCase()
    {
        // The hooks are static and outlive this object. A null hook brings the real behaviour back
        // for test classes that run later in the same process.
        GoodsPageHooks::setExportRequest(nullptr);
        CommodityManagerCore::setDownloadPrompt(nullptr);
        CommodityManagerCore::setFullDownloadPrompt(nullptr);
    }

    void init()
    {
        // Work started by the previous test must end before the tables are emptied, or it could
        // still write rows into the next test.
        QVERIFY(ManagerFixture::settle());
        ManagerFixture::clear();
        for (int tab = 0; tab < 5; ++tab) {
            views[tab] = std::make_unique<CommodityManagerCommodityTableView>();
            // View types count from 1 and tabs from 0, so tab 3 gets type 4.
            views[tab]->setType(tab + 1);
            core->tabViews[tab] = views[tab].get();
        }
        // The controller and the page state are singletons, so condition, navigation index and
        // sale class survive from test to test unless reset here.
        GoodsPageState::getInstance()->setCondition(queryConditionStr());
        core->setNavigationIndex(0);
        // With the sale class back at 0, a test's first choice of class 1 counts as a change.
        core->navigationSaleStatus = 0;
        core->setCurrentTableView(0);
        // Zeroed last, so nothing the setup above sets off is counted.
        g_exports = 0;
        g_prompts = 0;
        g_fullPrompts = 0;
    }

    void everyTabGetsItsConditionOnTopOfTheFilter()
    {
        queryConditionStr c;
        c.keyword = QStringLiteral("杯");
        core->freshTableView(c);
        for (int tab = 0; tab < 5; ++tab)
            QCOMPARE(viewCondition(tab).keyword, QStringLiteral("杯"));
        // The first tab adds no stock limit. The second sets both bounds to 0, which leaves
        // products with a stock of exactly 0.
        QCOMPARE(viewCondition(0).invQty_upper_limit, QString());
        QCOMPARE(viewCondition(1).invQty_lower_limit, QStringLiteral("0"));
        QCOMPARE(viewCondition(1).invQty_upper_limit, QStringLiteral("0"));
        QCOMPARE(viewCondition(2).saleStatus, QStringLiteral("4"));
        QCOMPARE(viewCondition(3).isModified, QStringLiteral("1"));
        QCOMPARE(viewCondition(4).upLoadFails,
                 (QStringList {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}));
        // A destroyed tab is skipped.
        views[4].reset();
        c.keyword = QStringLiteral("壶");
        core->freshTableView(c);
        QCOMPARE(viewCondition(3).keyword, QStringLiteral("壶"));
    }

    void navigationChoiceReloadsAndAnnouncesANewSaleClass()
    {
        // Two categories under the same sale class make the row count show which filter was
        // applied: 1 row for category 7, 2 rows without a category.
        ManagerFixture::insertProduct(QStringLiteral("A1"),
                                      {{QStringLiteral("assortCode"), QStringLiteral("7")}});
        ManagerFixture::insertProduct(QStringLiteral("B1"),
                                      {{QStringLiteral("assortCode"), QStringLiteral("8")}});
        QSignalSpy changed(core, &CommodityManagerCore::navigationSaleStatusChanged);
        core->onShopCategoryChanged(1, {QStringLiteral("7")});
        QCOMPARE(changed.count(), 1);
        QCOMPARE(views[0]->model()->rowCount(), 1);
        // A list holding one empty code means no category filter. The sale class stays 1, so the
        // table reloads without a second signal.
        core->onShopCategoryChanged(1, {QString()});
        QCOMPARE(changed.count(), 1);
        QCOMPARE(views[0]->model()->rowCount(), 2);
        // Going from class 1 to 2 signals again, and neither product belongs to class 2, so the
        // table is empty.
        core->onShopCategoryChanged(2, {QString()});
        QCOMPARE(changed.count(), 2);
        QCOMPARE(views[0]->model()->rowCount(), 0);
    }

    void tabSwitchKeepsKeywordAndCategories()
    {
        core->onShopCategoryChanged(1, {QStringLiteral("7")});
        // Starts from the current condition, because freshTableView() takes the whole filter; a
        // blank one would drop category 7 and the sale class.
        queryConditionStr c = core->condition();
        c.keyword = QStringLiteral("杯");
        core->freshTableView(c);
        core->setCurrentTableView(3);
        QCOMPARE(core->currentView.data(), views[3].get());
        QCOMPARE(core->condition().keyword, QStringLiteral("杯"));
        QCOMPARE(core->condition().assortCodes, QStringList {QStringLiteral("7")});
        QCOMPARE(core->condition().saleStatus, QStringLiteral("1"));
        // A later navigation click still filters by the keyword the box shows.
        core->onShopCategoryChanged(1, {QString()});
        QCOMPARE(viewCondition(0).keyword, QStringLiteral("杯"));
    }

    void editedRecordsUpdateInPlaceOrReload()
    {
        ManagerFixture::insertProducts(QStringLiteral("P"), 2);
        core->onShopCategoryChanged(1, {QString()});
        // Marks both rows in the database behind the models' backs, so the modified tab can show
        // them only by reloading.
        ManagerFixture::sql(QStringLiteral("UPDATE mainProductInfo SET isModified = '1'"));
        mainCommidityStr record = views[0]->tableModel()->item(0);
        record.cmTitle = QStringLiteral("改过");
        record.isModified = QStringLiteral("1");
        // One record is reported. The first tab takes the new title from it, since the database
        // never got that title, while the modified tab ends up with 2 rows.
        core->onItemsChanged({record});
        QCOMPARE(views[0]->tableModel()->item(0).cmTitle, QStringLiteral("改过"));
        QCOMPARE(views[3]->model()->rowCount(), 2);
    }

    void otherPagesShareTheStateTheControllerWrites()
    {
        GoodsPageState *state = GoodsPageState::getInstance();
        // An upload's refresh reports its rows through the kit, as they were edited.
        ManagerFixture::insertProducts(QStringLiteral("P"), 1);
        core->onShopCategoryChanged(1, {QString()});
        mainCommidityStr record = views[0]->tableModel()->item(0);
        record.cmTitle = QStringLiteral("刷新后");
        // The title exists only in this record, so seeing it in the table proves that the
        // controller listens to the state's signal.
        emit state->itemsChanged({record});
        QCOMPARE(views[0]->tableModel()->item(0).cmTitle, QStringLiteral("刷新后"));

        // What the batch dialogs, the editor and the export dialog read.
        core->setNavigationIndex(1);
        queryConditionStr c = core->condition();
        c.keyword = QStringLiteral("杯");
        core->freshTableView(c);
        QCOMPARE(state->navigationIndex(), 1);
        QCOMPARE(state->condition().keyword, QStringLiteral("杯"));
        // The navigation index does not touch the condition: it is 1 here, yet the sale class is
        // still the "1" chosen through the category.
        QCOMPARE(state->condition().saleStatus, QStringLiteral("1"));

        // They hear each change, and only a change.
        QSignalSpy changed(state, &GoodsPageState::changed);
        core->setNavigationIndex(0);
        QCOMPARE(changed.count(), 1);
        core->setNavigationIndex(0);
        QCOMPARE(changed.count(), 1);
        core->onSearchTextChanged(QStringLiteral("壶"));
        QCOMPARE(changed.count(), 2);
        QCOMPARE(state->condition().keyword, QStringLiteral("壶"));
        QCOMPARE(state->navigationIndex(), 0);
    }

    void exportsCarryTheirConditions()
    {
        core->setNavigationIndex(1);
        core->onExportCurGroupAction();
        // The exported sale status is the navigation index plus one: index 1 gives "2", index 0
        // gives "1".
        QCOMPARE(g_exportConditions.value(QStringLiteral("saleStatus")), QStringLiteral("2"));
        core->setNavigationIndex(0);
        core->onExportCurGroupAction();
        QCOMPARE(g_exportConditions.value(QStringLiteral("saleStatus")), QStringLiteral("1"));
        core->onExportAllAction();
        QVERIFY(g_exportConditions.isEmpty());

        // The checked products by code; with none checked nothing is asked.
        ManagerFixture::insertProducts(QStringLiteral("P"), 3);
        core->onShopCategoryChanged(1, {QString()});
        // Exports made earlier in this test are already counted, so the check compares against
        // this value and not against 0.
        const int before = g_exports;
        core->onExportChoosedAction(QPoint(10, 10));
        QCOMPARE(g_exports, before);
        views[0]->tableModel()->setChecked({0, 2}, true);
        core->onExportChoosedAction(QPoint(10, 10));
        // Rows 0 and 2 of P1, P2, P3 are checked, so the unchecked P2 must be missing.
        QCOMPARE(g_exportCodes, (QStringList {QStringLiteral("P1"), QStringLiteral("P3")}));
    }

    void updateDownloadAsksOnlyWithModifiedProducts()
    {
        FakeMarket &fake = GoodsRoad::market();
        fake.clearRequests();
        ManagerFixture::insertProduct(QStringLiteral("M1"),
                                      {{QStringLiteral("isModified"), QStringLiteral("1")}});
        g_promptAnswer = 3;
        // One modified product is enough to raise the prompt, and with answer 3 no list request
        // goes out.
        core->onUpdateAction();
        QCOMPARE(g_prompts, 1);
        QVERIFY(!goodsApi::getInstance()->getDownloadStatus());
        QCOMPARE(fake.requestCount(GoodsRoutes::listPath), 0);

        ManagerFixture::clear();
        // The same action on an empty store leaves the prompt count at 1.
        core->onUpdateAction();
        QCOMPARE(g_prompts, 1);
    }

    void selectedProductsAreReDownloadedByCode()
    {
        FakeMarket &fake = GoodsRoad::market();
        ManagerFixture::insertProducts(QStringLiteral("P"), 3);
        core->onShopCategoryChanged(1, {QString()});
        fake.clearRequests();
        // With no row checked, the action must not send a request.
        core->onUpdateSelectedAction();
        QCOMPARE(fake.requestCount(GoodsRoutes::listPath), 0);
        views[0]->tableModel()->setChecked({1}, true);
        core->onBtnpdateSelectedAction();
        // The request goes out after the call returns, so it has to be waited for before its query
        // is read. Row 1 holds P2.
        QVERIFY(fake.waitForRequests(GoodsRoutes::listPath, 1));
        QCOMPARE(fake.lastRequest(GoodsRoutes::listPath).queryValue(QStringLiteral("productCode")),
                 QStringLiteral("P2"));
        QCOMPARE(g_fullPrompts, 0);
    }
};

TORAVI_TEST_CLASS(ManagerCoreTest)
#include "ManagerCoreTest.moc"
