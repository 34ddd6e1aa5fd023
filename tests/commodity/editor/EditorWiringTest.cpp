#include "EditorFixture.h"
#include "tests/support/TestSupport.h"

#include "commodity/data/goodsApi.h"
#include "commodity/editor/CmBasicInfoWidget.h"
#include "commodity/editor/CommodityInfoWidget.h"
#include "commodity/manager/CommodityManagerCommodityTableView.h"
#include "commodity/manager/CommodityManagerCommodityWidget.h"
#include "commodity/manager/CommodityManagerCore.h"
#include "commodity/manager/CommodityManagerWindow.h"
#include "widgets/controls/CSplitter.h"
#include "widgets/tables/QLimitEdit.h"

#include <QPushButton>
#include <QTest>

class EditorWiringTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(EditorFixture::loggedIn());
        // The manager's first open offers a full download; this test declines it.
        CommodityManagerCore::setFullDownloadPrompt([] { return 2; });
    }
    void init() { EditorFixture::reset(); }

    void goodsManagerHoldsThePaneBelowItsList();
};

void EditorWiringTest::goodsManagerHoldsThePaneBelowItsList()
{
    QVERIFY(TestSupport::waitUntil([] { return !goodsApi::getInstance()->getDownloadStatus(); },
                                   30000));
    CommodityManagerWindow window;
    window.resize(1300, 800);
    window.show();
    auto *pane = qobject_cast<CommodityInfoWidget *>(window.detailWidget());
    QVERIFY(pane);
    QCOMPARE(window.splitter()->widget(1), pane);
    // It starts folded: the upload bar is hidden until a product is chosen.
    QVERIFY(!window.uploadButton()->parentWidget()->isVisible());
    const QString code = EditorFixture::shopCode(false, 16);
    EditorFixture::storeShopProduct(code);
    // Chosen from the list's rows: a list without rows shows no product below it.
    EditorFixture::sql(
        QStringLiteral("UPDATE mainProductInfo SET saleStatus = '1', assortCode = ''"));
    CommodityManagerCore *core = CommodityManagerCore::getInstance();
    queryConditionStr onSale = core->condition();
    onSale.saleStatus = QStringLiteral("1");
    core->freshTableView(onSale);
    QCOMPARE(window.commodityWidget()->table(0)->model()->rowCount(), 1);
    const bool kept = emit window.commodityWidget()->productCodeTriggered(code, false);
    QVERIFY(kept);
    QVERIFY(window.uploadButton()->parentWidget()->isVisible());
    QVERIFY(TestSupport::waitUntil([pane] { return !pane->isPlaceholderMode(); }, 8000));
    QCOMPARE(pane->productCode(), code);
    CommodityManagerCore::getInstance()->setNavigationIndex(0);
}

TORAVI_TEST_CLASS(EditorWiringTest)
#include "EditorWiringTest.moc"
