/*
 * Runs the price dialog on a product whose SKUs the fake shop knows and the local store does not.
 * storeGeneralProduct sets up that gap, the dialog closes it with a request to the marketplace,
 * and the test saves a new price and reads it back from the store for each SKU. The local rows
 * carry the name of the current account, so initTestCase settles the account before it opens the
 * store.
 */
#include "BatchFixture.h"
#include "GoodsRoadFixture.h"
#include "commodity/batch/CMInventoryTipsWindow.h"
#include "commodity/batch/CMPriceTipsWindow.h"
#include "commodity/kit/CMTableView.h"
#include "tests/support/TestSupport.h"

#include <QPointer>
#include <QSignalSpy>

using namespace BatchFixture;

Q_DECLARE_METATYPE(QList<mainCommidityStr>)

namespace {
// Read on each call and not kept, because initTestCase may change the user name.
QString account()
{
    return CommonData::getInstance()->getUserInfo().userName;
}

// One product of the fake shop that has child products, stored locally without them.
QJsonObject storeGeneralProduct()
{
    const GoodsData goods = GoodsRoad::market().goods().goods();
    for (const QJsonObject &product : goods.products()) {
        const QString code = product.value(QStringLiteral("productCode")).toString();
        // A product with fewer than two children is passed over, so the saved price has more than
        // one SKU to reach.
        if (goods.children(code).size() < 2)
            continue;
        GoodsStoreFixture::sql(QStringLiteral("DELETE FROM mainProductInfo WHERE productCode = ?"),
                               {code});
        // A child row left in the store would give the dialog SKUs that it is meant to fetch.
        GoodsStoreFixture::sql(QStringLiteral("DELETE FROM childProductInfo WHERE productCode = ?"),
                               {code});
        // Type 01 is the one used for products with SKUs. isModified starts at 0, so the 1 at the
        // end of the test comes from the save.
        GoodsStoreFixture::sql(
            QStringLiteral("INSERT INTO mainProductInfo (account, supplierCode, productCode, "
                           "cmTitle, cmmdtyType, createTime, isModified) VALUES (?,?,?,?,?,?,?)"),
            {account(),
             goods.supplierCode(),
             code,
             QStringLiteral("服务器商品"),
             QStringLiteral("01"),
             QStringLiteral("2026-11-01 08:00:00"),
             QStringLiteral("0")});
        return product;
    }
    // No product fits. The caller then reads an empty code and stops at its first check.
    return QJsonObject();
}
} // namespace

// The dialogs on the real road: requests to the fake marketplace, answers through the goods API.
class BatchServerTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        qRegisterMetaType<QList<mainCommidityStr>>();
        QVERIFY(GoodsRoad::loggedIn());
        // Other test classes of this program work on an account of their own.
        userinfo_t info = CommonData::getInstance()->getUserInfo();
        if (info.userName != GoodsRoad::market().demoAccount()) {
            info.userName = GoodsRoad::market().demoAccount();
            CommonData::getInstance()->setUserInfo(info);
        }
        // Comes last, when the user name is already that of the fake marketplace.
        CommidityDataStore::getInstance()->setDb();
    }

    void priceDialogFetchesMissingSkusAndSavesThem()
    {
        const QJsonObject product = storeGeneralProduct();
        const QString code = product.value(QStringLiteral("productCode")).toString();
        QVERIFY(!code.isEmpty());
        const QJsonArray children = GoodsRoad::market().goods().goods().children(code);
        auto *dialog = new CMPriceTipsWindow(QStringLiteral("CommodityPriceTipsWindow"));
        QPointer<CMPriceTipsWindow> guard(dialog);
        dialog->setTableWidgetText(products({code}));
        dialog->show();
        auto *table = dialog->findChild<CMTableView *>();
        // One line for the product and one for each SKU, so two children give three. The SKU lines
        // come with the answer, hence the wait.
        QTRY_COMPARE_WITH_TIMEOUT(table->getTitleDataLst().size(), 1 + children.size(), 10000);
        // A click on a disabled button does nothing, so the test waits until saving is possible.
        QTRY_VERIFY(button(dialog, "saveBtn")->isEnabled());
        const QList<FakeRequest> asked
            = GoodsRoad::market().requestsTo(GoodsRoutes::childListPrefix + code);
        // All SKUs of the product come with a single request.
        QCOMPARE(asked.size(), 1);
        // The first edit of the dialog takes the new price.
        dialog->findChildren<QLineEdit *>().at(0)->setText(QStringLiteral("66.6"));
        button(dialog, "saveBtn")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!guard, 10000);
        for (const QJsonValue &child : children) {
            const QString subCode = child.toObject().value(QStringLiteral("subCmCode")).toString();
            // Compared as a number, so 66.6 and 66.60 count as the same price.
            QCOMPARE(childValue(subCode, "subPrice").toDouble(), 66.6);
        }
        QCOMPARE(mainValue(code, "isModified"), QStringLiteral("1"));
    }
};

TORAVI_TEST_CLASS(BatchServerTest)
#include "BatchServerTest.moc"
