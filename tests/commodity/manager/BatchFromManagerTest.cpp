/*
 * Follows batch edits from ticked rows in the goods manager, through the dialogs, to the
 * mainProductInfo table. Three products are seeded and two are ticked; title, price and sale
 * status are then changed in turn through the core's actions. Each action returns only after its
 * dialog is finished, so whenOpen() has to queue the dialog's input before the action is called.
 * The database is read straight afterwards, while the visible list is given time to catch up.
 */
#include "ManagerFixture.h"
#include "commodity/batch/CMBatchOpeners.h"
#include "commodity/batch/CMBusinessTittleTipsWindow.h"
#include "commodity/batch/CMPriceTipsWindow.h"
#include "commodity/batch/CMSaleStatusTipsWindow.h"
#include "commodity/data/goodsApi.h"
#include "commodity/manager/CommodityManagerCommodityTableModel.h"
#include "commodity/manager/CommodityManagerCommodityTableView.h"
#include "commodity/manager/CommodityManagerCommodityWidget.h"
#include "commodity/manager/CommodityManagerCore.h"
#include "commodity/manager/CommodityManagerWindow.h"
#include "tests/support/TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {
// Works the first visible dialog of the type once the action has opened it.
template<typename Dialog> void whenOpen(const std::function<void(Dialog *)> &work)
{
    // Looks again on each pass of the event loop until a visible dialog of the type appears, works
    // it once and stops. Queuing a new shot instead of looping here leaves the event loop free to
    // open the dialog.
    QTimer::singleShot(0, [work] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<Dialog *>(top)) {
                // A dialog that exists but is not on screen, such as one already closed and not
                // yet destroyed, is passed over.
                if (dialog->isVisible()) {
                    work(dialog);
                    return;
                }
            }
        }
        whenOpen<Dialog>(work);
    });
}

void click(QWidget *dialog, const QString &text)
{
    // Buttons are matched by their visible text and the first match is clicked, so a changed
    // caption ends in the failure below, with the missing text as its message.
    for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
        if (button->text() == text) {
            button->click();
            return;
        }
    }
    QFAIL(qPrintable(text));
}

QString stored(const QString &code, const QString &column)
{
    // A column name cannot be a bound parameter, so it is put into the SQL text, while the product
    // code is bound. An unknown code gives an empty string.
    const QVector<QStringList> rows = ManagerFixture::sql(
        QStringLiteral("SELECT %1 FROM mainProductInfo WHERE productCode = ?").arg(column), {code});
    return rows.isEmpty() ? QString() : rows.first().value(0);
}

bool listShows(CommodityManagerCommodityTableModel *model, int row, const QString &text)
{
    // Every column is searched, so the check does not depend on where the title column stands.
    for (int column = 0; column < model->columnCount(); ++column) {
        if (model->data(model->index(row, column)).toString() == text)
            return true;
    }
    return false;
}
} // namespace

// A merchant ticks goods in the goods manager and runs batch edits on them.
class BatchFromManagerTest : public QObject
{
    Q_OBJECT
private:
    ManagerFixture::PromptAnswerer answerer;

private slots:
    void initTestCase()
    {
        QVERIFY(ManagerFixture::ready());
        // Answers with 2, the code the full-download prompt gives for No, without opening a window
        // that would wait for input.
        CommodityManagerCore::setFullDownloadPrompt([] { return 2; });
        CMBatchOpeners::install();
    }

    void tickedGoodsChangeThroughTheBatchDialogs()
    {
        // A download still running could change the product table, so it must end before the table
        // is cleared and seeded.
        QVERIFY(TestSupport::waitUntil([] { return !goodsApi::getInstance()->getDownloadStatus(); },
                                       30000));
        ManagerFixture::clear();
        ManagerFixture::insertProducts(QStringLiteral("ON"), 3);
        auto window = std::make_unique<CommodityManagerWindow>();
        window->resize(1300, 800);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        CommodityManagerCommodityTableView *table = window->commodityWidget()->table(0);
        // The list fills some time after the window is shown; ticking rows before then would find
        // nothing to tick.
        QTRY_COMPARE_WITH_TIMEOUT(table->tableModel()->rowCount(), 3, 15000);
        CommodityManagerCore *core = CommodityManagerCore::getInstance();
        QTRY_VERIFY(core->currentView);
        core->currentView->tableModel()->setChecked({0, 1}, true);
        // The codes are read from the ticked items instead of assuming which products the list
        // puts in its first two rows.
        const QList<mainCommidityStr> ticked = core->currentView->checkedItems();
        QCOMPARE(ticked.size(), 2);
        const QString first = ticked.at(0).productCode;
        const QString second = ticked.at(1).productCode;

        whenOpen<CMBusinessTittleTipsWindow>([](CMBusinessTittleTipsWindow *dialog) {
            click(dialog, QStringLiteral("覆盖"));
            // Index 4 relies on the order in which the dialog creates its line edits; adding one
            // before it would send the text to another field.
            dialog->findChildren<QLineEdit *>().at(4)->setText(QStringLiteral("新标题"));
            click(dialog, QStringLiteral("保存"));
        });
        core->onSellerHeaderAction();
        QCOMPARE(stored(first, "cmTitle"), QStringLiteral("新标题"));
        QCOMPARE(stored(second, "isModified"), QStringLiteral("1"));
        for (const QString &code :
             {QStringLiteral("ON1"), QStringLiteral("ON2"), QStringLiteral("ON3")}) {
            // Whichever product was not ticked must keep isModified at 0, which shows that the
            // edit reached the ticked goods alone.
            if (code != first && code != second)
                QCOMPARE(stored(code, "isModified"), QStringLiteral("0"));
        }
        QTRY_VERIFY(listShows(core->currentView->tableModel(), 0, QStringLiteral("新标题")));

        whenOpen<CMPriceTipsWindow>([](CMPriceTipsWindow *dialog) {
            dialog->findChildren<QLineEdit *>().at(0)->setText(QStringLiteral("19.9"));
            click(dialog, QStringLiteral("保存"));
        });
        core->onPriceAction();
        // Compared as a number, so the way the price is written as text does not matter.
        QCOMPARE(stored(first, "price").toDouble(), 19.9);
        QCOMPARE(stored(second, "price").toDouble(), 19.9);

        // Cancel before saving changes nothing.
        whenOpen<CMSaleStatusTipsWindow>([](CMSaleStatusTipsWindow *dialog) {
            click(dialog, QStringLiteral("放入仓库"));
            click(dialog, QStringLiteral("取消"));
        });
        core->onSaleStateAction();
        // The same choice was made and then cancelled, so the status stays 1. The run below saves
        // it and gets 2, which ties the change to the save button.
        QCOMPARE(stored(first, "saleStatus"), QStringLiteral("1"));
        whenOpen<CMSaleStatusTipsWindow>([](CMSaleStatusTipsWindow *dialog) {
            click(dialog, QStringLiteral("放入仓库"));
            click(dialog, QStringLiteral("保存"));
        });
        core->onSaleStateAction();
        QCOMPARE(stored(first, "saleStatus"), QStringLiteral("2"));
        QCOMPARE(stored(second, "saleStatus"), QStringLiteral("2"));
    }
};

TORAVI_TEST_CLASS(BatchFromManagerTest)
#include "BatchFromManagerTest.moc"
