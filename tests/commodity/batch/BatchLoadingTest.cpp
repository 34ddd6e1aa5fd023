/*
 * Covers what batch dialogs do when something goes wrong on the way: a SKU query that fails while
 * loading, and a selling point the merchant declines to save. The SKU replies are scripted per
 * product in the fake marketplace before the dialog gets its products, as handing them over starts
 * the loading. The stock dialog gives up at the first failure, while the merchant code dialog
 * carries on with the next product.
 */
#include "BatchFixture.h"
#include "GoodsRoadFixture.h"
#include "commodity/batch/CMBusinessCodeTipsWindow.h"
#include "commodity/batch/CMInventoryTipsWindow.h"
#include "commodity/batch/CMSellingPointTipsWindow.h"
#include "commodity/data/goodsApi.h"
#include "commodity/kit/CMOverRangePromptWindow.h"
#include "commodity/kit/CMTableView.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>

using namespace BatchFixture;
using namespace GoodsStoreFixture;

namespace {
QString bottomText(QWidget *dialog)
{
    return dialog->findChild<QLabel *>(QStringLiteral("msglabel"))->text();
}

// A reply that does arrive but says no: the failure is in returnFlag, not in the connection.
QJsonObject failed(const QString &product)
{
    return QJsonObject {{"returnFlag", "N"}, {"productCode", product}};
}
} // namespace

class BatchLoadingTest : public QObject
{
    Q_OBJECT
private slots:
    // Two logins: the first for the fake marketplace, the second for the account that owns the
    // product rows.
    void initTestCase()
    {
        // The SKU queries go to the fake marketplace; the products are the fixture account's.
        QVERIFY(GoodsRoad::loggedIn());
        login();
    }
    // Scripts are kept per product code, and the tests reuse G1 and G2, so a leftover script would
    // answer the wrong test. The request count has to start from zero as well.
    void init()
    {
        clearTables();
        GoodsRoad::market().goods().clearScripts();
        GoodsRoad::market().clearRequests();
    }

    void failedSkuQueryEndsTheStockDialogsLoading()
    {
        QUrl url(QStringLiteral("http://127.0.0.1/zorpweb/contract/commodity/getParallelWareType"));
        QString body = QStringLiteral("{\"returnFlag\":\"Y\",\"parallelWareType\":0}");
        // Hands goodsApi the warehouse reply directly, without a request, so the answer is known
        // before the dialog is created.
        goodsApi::getInstance()->commodityProc(url, body);
        insertProduct("G1", {{"cmmdtyType", "01"}});
        insertProduct("G2", {{"cmmdtyType", "01"}});
        FakeMarket &fake = GoodsRoad::market();
        // Only G1 is scripted; G2 should never be asked for.
        fake.goods().scriptChildren("G1", FakeReply::json(failed("G1")));
        auto *dialog = new CMInventoryTipsWindow(QStringLiteral("CommodityInventoryTipsWindow"));
        dialog->setTableWidgetData(products({"G1", "G2"}));
        // Can be checked right away, because the reply is handled only when the event loop runs,
        // which happens in the wait below.
        QCOMPARE(bottomText(dialog), QStringLiteral("加载中"));
        QTRY_COMPARE_WITH_TIMEOUT(bottomText(dialog), QStringLiteral("加载失败"), 10000);
        QVERIFY(!button(dialog, "saveBtn")->isEnabled());
        QVERIFY(!button(dialog, "previewBtn")->isEnabled());
        // The loading ended: the second product is not asked for.
        QCOMPARE(fake.requestCount(GoodsRoutes::childListPrefix + "G2"), 0);
        delete dialog;
    }

    // Same failure for G1 as in the stock dialog, but here G1 just stays without SKU rows and G2
    // is still read.
    void failedSkuQueryLeavesTheMerchantCodeDialogGoingOn()
    {
        insertProduct("G1", {{"cmmdtyType", "01"}, {"supplierCmCode", "A"}});
        insertProduct("G2", {{"cmmdtyType", "01"}, {"supplierCmCode", "B"}});
        QJsonObject second {
            {"returnFlag", "Y"},
            {"productCode", "G2"},
            {"outList",
             QJsonArray {QJsonObject {
                 {"subCmName", "红"}, {"subCmCode", "R1"}, {"subSupplierCmCode", "B-R"}}}}};
        FakeMarket &fake = GoodsRoad::market();
        fake.goods().scriptChildren("G1", FakeReply::json(failed("G1")));
        fake.goods().scriptChildren("G2", FakeReply::json(second));
        auto *dialog
            = new CMBusinessCodeTipsWindow(QStringLiteral("CommodityBusinessCodeTipsWindow"));
        dialog->setTableWidgetText(products({"G1", "G2"}));
        // 保存 becoming enabled is the sign that the loading is over, the failed query included.
        QTRY_VERIFY_WITH_TIMEOUT(button(dialog, "saveBtn")->isEnabled(), 10000);
        auto *table = dialog->findChild<CMTableView *>();
        // Three rows: G1 by itself, then G2 followed by its SKU R1. The footer below counts the 2
        // products, not the 3 rows.
        QCOMPARE(table->getCurValueDataLst(), (QList<QStringList> {{"A"}, {"B"}, {"B-R"}}));
        QCOMPARE(bottomText(dialog), QStringLiteral("已选中2个商品，当前进度"));
        delete dialog;
    }

    // Answering No here closes the dialog, unlike the question about clearing shop categories,
    // where No keeps it open.
    void sellingPointRefusedOverLengthClosesWithoutSaving()
    {
        insertProduct("S1", {{"sellPoint", "包邮"}, {"isModified", "0"}});
        auto *dialog
            = new CMSellingPointTipsWindow(QStringLiteral("CommoditySellingPointTipsWindow"));
        QPointer<CMSellingPointTipsWindow> guard(dialog);
        dialog->setTableWidgetText(products({"S1"}));
        dialog->show();
        clickText(dialog, QStringLiteral("覆盖"));
        // 46 times the same character, long enough to bring up the question. The field is found by
        // its position among the line edits, so a new field ahead of it would shift the index.
        dialog->findChildren<QLineEdit *>().at(4)->setText(QString(46, QChar(0x5356)));
        // Must exist before the click, since the question is put while 保存 is being handled.
        TestSupport::Answers no({Question::Answer::No});
        button(dialog, "saveBtn")->click();
        // The dialog going away proves nothing about saving, so the row is read back afterwards:
        // text and mark are both as inserted.
        QTRY_VERIFY_WITH_TIMEOUT(!guard, 5000);
        QCOMPARE(mainValue("S1", "sellPoint"), QStringLiteral("包邮"));
        QCOMPARE(mainValue("S1", "isModified"), QStringLiteral("0"));
    }
};

TORAVI_TEST_CLASS(BatchLoadingTest)
#include "BatchLoadingTest.moc"
