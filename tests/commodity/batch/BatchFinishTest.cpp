/*
 * Checks three batch dialogs at their edges: a price that falls out of range, a freight template
 * some products already have, and a refused empty title. The tests insert products, operate the
 * dialog's controls by text or position and compare its messages with the stored rows. The freight
 * templates come from a fake marketplace, whose reply has to be queued before the dialog is
 * created. A scope guard deletes a dialog that is still there when a test ends, through a QPointer
 * that is null if the dialog has already gone.
 */
#include "BatchFixture.h"
#include "GoodsRoadFixture.h"
#include "commodity/batch/CMBusinessTittleTipsWindow.h"
#include "commodity/batch/CMPriceTipsWindow.h"
#include "commodity/batch/CMTemplateTipsWindow.h"
#include "commodity/kit/CMTableModel.h"
#include "commodity/kit/CMTableView.h"
#include "tests/support/TestSupport.h"

#include <QColor>
#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>

using namespace BatchFixture;
using namespace GoodsStoreFixture;

// Lets the product list travel in a QVariant, which is how a signal spy hands over the argument of
// sendUpdateDate.
Q_DECLARE_METATYPE(QList<mainCommidityStr>)

// What the price, freight-template and title dialogs tell and store at their edges.
class BatchFinishTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // QSignalSpy can record an argument only if its type is registered, so this comes before
        // any spy is made.
        qRegisterMetaType<QList<mainCommidityStr>>();
        QVERIFY(GoodsRoad::loggedIn());
        login();
    }
    // Scripted replies and counted requests outlive a test in the shared fake market, so they are
    // dropped together with the table rows.
    void init()
    {
        clearTables();
        GoodsRoad::market().clearScriptedReplies();
        GoodsRoad::market().clearRequests();
    }

    // 减 999 on a price of 5 and one of 1000: the preview itself names the row 保存 refuses.
    void thePriceRefusedIsToldWithThePreview()
    {
        insertProduct("P1", {{"cmmdtyType", "00"}, {"price", "5"}, {"isModified", "0"}});
        insertProduct("P2", {{"cmmdtyType", "00"}, {"price", "1000"}, {"isModified", "0"}});
        auto *dialog = new CMPriceTipsWindow(QStringLiteral("CommodityPriceTipsWindow"));
        QPointer<CMPriceTipsWindow> guard(dialog);
        // An assertion that fails returns from the test at once; the guard deletes the dialog on
        // that way out too. Deleting null does nothing.
        const auto close = qScopeGuard([&guard] { delete guard.data(); });
        dialog->setTableWidgetText(products({"P1", "P2"}));
        dialog->show();
        clickText(dialog, QStringLiteral("替换"));
        dialog->findChildren<QComboBox *>().at(0)->setCurrentIndex(1); // 减
        dialog->findChildren<QLineEdit *>().at(1)->setText(QStringLiteral("999"));
        // The label exists from the start and is merely hidden, so it can be looked up before any
        // price is refused.
        auto *warning = byText<QLabel>(dialog, QStringLiteral("商品价格超出适用范围，无法保存"));
        QVERIFY(warning);
        QVERIFY(!warning->isVisible());

        button(dialog, "previewBtn")->click();
        auto *table = dialog->findChild<CMTableView *>();
        // 5 - 999 = -994.00 is out of range, 1000 - 999 = 1.00 is accepted. One bad row is enough
        // to show the warning.
        QCOMPARE(table->getModifyValueDataLst().value(0).value(0), QStringLiteral("-994.00"));
        QCOMPARE(table->getModifyValueDataLst().value(1).value(0), QStringLiteral("1.00"));
        QVERIFY(warning->isVisible());
        const CMTableModel *model = table->tableModel();
        // Column 3 is coloured row by row: red for the refused price, black for the accepted one.
        QCOMPARE(model->data(model->index(0, 3), Qt::ForegroundRole).value<QColor>(),
                 QColor(255, 0, 0));
        QCOMPARE(model->data(model->index(1, 3), Qt::ForegroundRole).value<QColor>(),
                 QColor(Qt::black));

        // A sound operand takes the word and the colour away again.
        dialog->findChildren<QLineEdit *>().at(1)->setText(QStringLiteral("1"));
        // With 1 as the operand the results are 4 and 999, so the refused rows have to be worked
        // out anew and not added to those of the last preview.
        button(dialog, "previewBtn")->click();
        QVERIFY(!warning->isVisible());
        QVERIFY(model->refusedRows().isEmpty());

        // 保存 still refuses what the preview named, and stores nothing.
        dialog->findChildren<QLineEdit *>().at(1)->setText(QStringLiteral("999"));
        // No preview is run for the new operand; 保存 does the check itself. The good price of P2 is
        // not stored either: one refused row stops the whole save.
        button(dialog, "saveBtn")->click();
        QVERIFY(guard);
        QVERIFY(warning->isVisible());
        QCOMPARE(count("mainProductInfo", "isModified = '1'"), 0);
    }

    // The template chosen below is FT002. A product that holds it already must keep isModified at
    // "0" and stay out of the report.
    void aProductThatHasTheTemplateIsNotMarked_data()
    {
        QTest::addColumn<QStringList>("before"); // the template ids of F1 and F2
        QTest::addColumn<QStringList>("modified"); // saved and reported, in that order
        QTest::newRow("one of two has it") << QStringList {"FT002", "FT001"} << QStringList {"F2"};
        QTest::newRow("both have it") << QStringList {"FT002", "FT002"} << QStringList {};
        QTest::newRow("neither has it") << QStringList {"FT001", ""} << QStringList {"F1", "F2"};
    }
    // Walks from the template list through the choice and the save to the rows and the report,
    // which have to agree on which products changed.
    void aProductThatHasTheTemplateIsNotMarked()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, modified);
        const QStringList names {"满99包邮", "包邮"};
        for (int i = 0; i < 2; ++i) {
            // The name follows the id: FT002 gets 满99包邮, while FT001 and the empty id both get 包邮.
            insertProduct(
                QStringLiteral("F%1").arg(i + 1),
                {{"freightTemplateId", before.at(i)},
                 {"freightTemplateName", before.at(i) == "FT002" ? names.at(0) : names.at(1)},
                 {"isModified", "0"}});
        }
        const QJsonObject list {
            {"returnFlag", "Y"},
            {"params",
             QJsonArray {QJsonObject {{"templateid", "FT001"}, {"templatename", "包邮"}},
                         QJsonObject {{"templateid", "FT002"}, {"templatename", "满99包邮"}}}}};
        // Queued ahead of the dialog, so the reply is ready whenever the dialog asks for the list.
        GoodsRoad::market().queueReply(GoodsRoutes::freightPath, FakeReply::json(list));
        auto *dialog = new CMTemplateTipsWindow(QStringLiteral("CommodityTmplateTipsWindow"));
        QPointer<CMTemplateTipsWindow> guard(dialog);
        const auto close = qScopeGuard([&guard] { delete guard.data(); });
        dialog->setTableWidgetData(products({"F1", "F2"}));
        QSignalSpy reports(dialog, &CMBatchSaveTipsWindow::sendUpdateDate);
        dialog->show();
        auto *box = dialog->findChild<QComboBox *>();
        // The list arrives through the event loop. Index 1 is FT002, the second entry of the
        // reply, and can be chosen only once both are in the box.
        QTRY_COMPARE_WITH_TIMEOUT(box->count(), 2, 10000);
        box->setCurrentIndex(1);
        button(dialog, "saveBtn")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!guard, 10000);

        for (const QString &code : {QStringLiteral("F1"), QStringLiteral("F2")}) {
            // Both products end with FT002 whether or not they were written; isModified tells the
            // two cases apart.
            QCOMPARE(mainValue(code, "freightTemplateId"), QStringLiteral("FT002"));
            QCOMPARE(mainValue(code, "isModified") == "1", modified.contains(code));
        }
        // With nothing changed the dialog still closes, but sends no report at all. The return
        // below then keeps first() from being called on an empty spy.
        QCOMPARE(reports.count(), modified.isEmpty() ? 0 : 1);
        if (modified.isEmpty())
            return;
        QStringList reported;
        for (const mainCommidityStr &product :
             reports.first().first().value<QList<mainCommidityStr>>())
            reported << product.productCode;
        QCOMPARE(reported, modified);
    }

    // The refusal of an empty 覆盖 is about that mode: switching to another leaves it behind.
    void theEmptyTitleWordGoesWithItsMode()
    {
        insertProduct("T1", {{"cmTitle", "旧标题"}, {"cmmdtyType", "00"}, {"isModified", "0"}});
        auto *dialog
            = new CMBusinessTittleTipsWindow(QStringLiteral("CommodityBusinessTittleTipsWindow"));
        QPointer<CMBusinessTittleTipsWindow> guard(dialog);
        const auto close = qScopeGuard([&guard] { delete guard.data(); });
        dialog->setTableWidgetText(products({"T1"}));
        dialog->show();
        auto *footer = dialog->findChild<QLabel *>(QStringLiteral("msglabel"));
        // Kept from before the refusal, to compare with the text after the switch.
        const QString counted = footer->text();
        QCOMPARE(counted, QStringLiteral("已选中1个商品，当前进度"));
        clickText(dialog, QStringLiteral("覆盖"));
        // 覆盖 has been chosen but no title typed, which 保存 refuses in the footer, leaving the
        // product untouched.
        button(dialog, "saveBtn")->click();
        QCOMPARE(footer->text(), QStringLiteral("商品标题不能为空，无法保存"));
        clickText(dialog, QStringLiteral("替换"));
        QCOMPARE(footer->text(), counted);
        QCOMPARE(mainValue("T1", "isModified"), QStringLiteral("0"));
    }
};

TORAVI_TEST_CLASS(BatchFinishTest)
#include "BatchFinishTest.moc"
