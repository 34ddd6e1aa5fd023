/*
 * Pastes text of several cells or lines into the first usable number field of the stock and price
 * dialogs, and expects the first cell alone, with a toast that says so. The login and the
 * warehouse type are set once for the class, while the product table is filled afresh before each
 * data row. A row's kind picks the dialog, and the rest of the test handles both through one
 * QWidget pointer.
 */
#include "BatchFixture.h"
#include "commodity/batch/CMInventoryTipsWindow.h"
#include "commodity/batch/CMPriceTipsWindow.h"
#include "commodity/data/goodsApi.h"
#include "tests/support/TestSupport.h"
#include "widgets/tables/SingleLinePaste.h"

#include <QPointer>
#include <QUrl>

using namespace BatchFixture;
using namespace GoodsStoreFixture;

namespace {
// The goods API learns the shop's warehouse type as from a reply: 库存 shows its fields for a
// shop of one warehouse.
void setWareType(int type)
{
    // The reply is handed straight to the handler, with no request sent from here. goodsApi is a
    // singleton, so the type stays set for the tests that follow.
    QUrl url(QStringLiteral("http://127.0.0.1/zorpweb/contract/commodity/getParallelWareType"));
    QString body = QStringLiteral("{\"returnFlag\":\"Y\",\"parallelWareType\":%1}").arg(type);
    goodsApi::getInstance()->commodityProc(url, body);
}
} // namespace

// A row of cells copied from a spreadsheet into a number of a batch edit: the first cell, told,
// never the cells run together into another number.
class BatchPasteTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        login();
        setWareType(0);
    }
    void init()
    {
        clearTables();
        insertProduct("A", {{"cmmdtyType", "00"}, {"price", "10"}});
    }
    void cleanup() { TestSupport::clearToast(); }

    void pastedCellsGiveTheFirstNumber_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("kept");
        QTest::newRow("库存 change") << "库存"
                                     << "100\t200"
                                     << "100";
        // A line break ends the first cell just as a tab does: 100, not 100200.
        QTest::newRow("库存 change, lines") << "库存"
                                            << "100\n200\n"
                                            << "100";
        QTest::newRow("新的价格") << "价格"
                                  << "12.5\t13"
                                  << "12.5";
    }
    void pastedCellsGiveTheFirstNumber()
    {
        QFETCH(QString, kind);
        QFETCH(QString, pasted);
        QFETCH(QString, kept);
        QPointer<QWidget> dialog;
        if (kind == QStringLiteral("库存")) {
            auto *stock = new CMInventoryTipsWindow(QStringLiteral("CommodityInventoryTipsWindow"));
            stock->setTableWidgetData(products({"A"}));
            dialog = stock;
        } else {
            auto *price = new CMPriceTipsWindow(QStringLiteral("CommodityPriceTipsWindow"));
            price->setTableWidgetText(products({"A"}));
            dialog = price;
        }
        // Shown before the search: isVisible is false for the children of a hidden window, and no
        // field would be found.
        dialog->show();
        QLineEdit *field = nullptr;
        for (QLineEdit *edit : dialog->findChildren<QLineEdit *>()) {
            if (edit->isVisible() && edit->isEnabled() && !field)
                field = edit;
        }
        QVERIFY(field);
        // A toast left from opening the dialog could otherwise be read as the paste's own.
        TestSupport::clearToast();
        SingleLinePaste::paste(field, pasted);
        QCOMPARE(field->text(), kept);
        QCOMPARE(TestSupport::shownToastText(), QStringLiteral("只粘贴了第一行"));
        delete dialog.data();
    }
};

TORAVI_TEST_CLASS(BatchPasteTest)
#include "BatchPasteTest.moc"
