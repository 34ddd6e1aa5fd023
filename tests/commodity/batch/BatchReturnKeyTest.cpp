/*
 * Opens the batch-edit dialogs on two stored products, presses Return in their fields and checks
 * that the store stays as it was. A table of kinds and modes drives the first test through
 * openBatch, which builds, fills and shows the dialog and then switches its mode. The second test
 * starts a save of 店铺分类 and presses Return in the question that follows. The tests share the local
 * product tables, which init empties and fills again before each data row, and the warehouse type,
 * which is set once for the class.
 */
#include "BatchFixture.h"
#include "commodity/batch/CMBusinessCodeTipsWindow.h"
#include "commodity/batch/CMBusinessTittleTipsWindow.h"
#include "commodity/batch/CMClassifyTipsWindow.h"
#include "commodity/batch/CMInventoryTipsWindow.h"
#include "commodity/batch/CMPriceTipsWindow.h"
#include "commodity/batch/CMSellingPointTipsWindow.h"
#include "commodity/data/goodsApi.h"
#include "commodity/kit/CMOverRangePromptWindow.h"
#include "tests/support/ReturnKeyProbe.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QTimer>
#include <QUrl>

using namespace BatchFixture;
using namespace GoodsStoreFixture;

namespace {
// The goods API learns the shop's warehouse type as from a reply: 库存 shows its fields for a
// shop of one warehouse.
void setWareType(int type)
{
    // The url and the reply text are handed to commodityProc directly, with no request sent from
    // here.
    QUrl url(QStringLiteral("http://127.0.0.1/zorpweb/contract/commodity/getParallelWareType"));
    // %1 stands without quotes, so the type arrives as a JSON number: 0 gives
    // {"returnFlag":"Y","parallelWareType":0}.
    QString body = QStringLiteral("{\"returnFlag\":\"Y\",\"parallelWareType\":%1}").arg(type);
    goodsApi::getInstance()->commodityProc(url, body);
}

// The batch edit of the kind, on products A and B, shown in the mode it is tried in.
QWidget *openBatch(const QString &kind, const QString &mode)
{
    // A and B are the codes that init stores, so this has to run after it.
    const QList<mainCommidityStr> items = products({"A", "B"});
    CMTipsBasicWindow *dialog = nullptr;
    // The fill method differs by dialog: the text and price dialogs take setTableWidgetText, 库存
    // and 店铺分类 take setTableWidgetData. Each branch therefore fills its own type before the
    // pointer becomes one to the base class. A kind that matches no branch opens the 店铺分类 dialog.
    if (kind == QStringLiteral("商品标题")) {
        auto *text
            = new CMBusinessTittleTipsWindow(QStringLiteral("CommodityBusinessTittleTipsWindow"));
        text->setTableWidgetText(items);
        dialog = text;
    } else if (kind == QStringLiteral("卖点")) {
        auto *text
            = new CMSellingPointTipsWindow(QStringLiteral("CommoditySellingPointTipsWindow"));
        text->setTableWidgetText(items);
        dialog = text;
    } else if (kind == QStringLiteral("商家编码")) {
        auto *text
            = new CMBusinessCodeTipsWindow(QStringLiteral("CommodityBusinessCodeTipsWindow"));
        text->setTableWidgetText(items);
        dialog = text;
    } else if (kind == QStringLiteral("价格")) {
        auto *price = new CMPriceTipsWindow(QStringLiteral("CommodityPriceTipsWindow"));
        price->setTableWidgetText(items);
        dialog = price;
    } else if (kind == QStringLiteral("库存")) {
        auto *stock = new CMInventoryTipsWindow(QStringLiteral("CommodityInventoryTipsWindow"));
        stock->setTableWidgetData(items);
        dialog = stock;
    } else {
        auto *classify = new CMClassifyTipsWindow(QStringLiteral("CommodityClassifyTipsWindow"));
        classify->setTableWidgetData(items);
        dialog = classify;
    }
    dialog->show();
    // An empty mode leaves the dialog in the mode it opens with.
    if (!mode.isEmpty())
        clickText(dialog, mode);
    // 增加 edits the prefix and the suffix once they are ticked.
    if (mode == QStringLiteral("增加")) {
        byText<QCheckBox>(dialog, QStringLiteral("前缀:"))->click();
        byText<QCheckBox>(dialog, QStringLiteral("后缀:"))->click();
    }
    // The dialog has no parent, so the caller has to delete it, as both tests do at their end.
    return dialog;
}
} // namespace

// Return typed in a field of a batch edit: it searches there or does nothing, and never saves
// over the ticked products, nor answers 是 to a question about them.
class BatchReturnKeyTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        login();
        // Stays for the whole class, as init resets the tables and not this type.
        setWareType(0);
    }
    void init()
    {
        clearTables();
        // The values differ between A and B, and the first test reads some from each: title and
        // price from A, category from B.
        insertProduct("A", {{"cmTitle", "衬衫"}, {"price", "10"}, {"assortCode", "12"}});
        insertProduct("B", {{"cmTitle", "外套"}, {"price", "20"}, {"assortCode", "13"}});
    }

    void returnInAFieldSavesNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("mode");
        // The mode is the text that openBatch clicks. For 增加 it also ticks both checkboxes, so the
        // prefix and suffix edits take part.
        QTest::newRow("商品标题 增加") << "商品标题"
                                       << "增加";
        QTest::newRow("商品标题 替换") << "商品标题"
                                       << "替换";
        QTest::newRow("商品标题 覆盖") << "商品标题"
                                       << "覆盖";
        QTest::newRow("卖点 覆盖") << "卖点"
                                   << "覆盖";
        QTest::newRow("商家编码 替换") << "商家编码"
                                       << "替换";
        QTest::newRow("价格 新的价格") << "价格"
                                       << "新的价格";
        QTest::newRow("价格 替换") << "价格"
                                   << "替换";
        QTest::newRow("库存 修改") << "库存"
                                   << "修改";
        QTest::newRow("库存 替换") << "库存"
                                   << "替换";
        QTest::newRow("店铺分类 查找") << "店铺分类"
                                       << "替换";
    }
    void returnInAFieldSavesNothing()
    {
        QFETCH(QString, kind);
        QFETCH(QString, mode);
        // Turns null if a Return closes and deletes the dialog; the delete at the end then does
        // nothing.
        QPointer<QWidget> dialog = openBatch(kind, mode);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // An empty list is the pass: no field had anything to report.
        QCOMPARE(ReturnKeyProbe::pressInEveryField(dialog), QStringList());
        QCOMPARE(mainValue("A", "cmTitle"), QStringLiteral("衬衫"));
        QCOMPARE(mainValue("A", "price"), QStringLiteral("10"));
        QCOMPARE(mainValue("B", "assortCode"), QStringLiteral("13"));
        // The three values above cover one column each. This count covers both products and
        // whatever column a save might write, since a save sets isModified to 1.
        QCOMPARE(count("mainProductInfo", "isModified = '1'"), 0);
        delete dialog.data();
    }

    // A Return pressed while the question about clearing every category shows answers 否.
    void returnAtTheClearingQuestionAnswersNo()
    {
        // Nothing is chosen in the dialog, so the save below would clear the categories, which is
        // what brings up the question.
        QPointer<QWidget> dialog = openBatch(QStringLiteral("店铺分类"), QStringLiteral("替换"));
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        bool asked = false;
        // The click on saveBtn does not return while the question is open, so the Return has to
        // come from a timer that fires in the meantime.
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, this, [&] {
            for (QWidget *top : QApplication::topLevelWidgets()) {
                auto *prompt = qobject_cast<CMOverRangePromptWindow *>(top);
                // The prompt may still be visible at the next tick, 10 ms later; asked keeps the
                // Return from being pressed twice.
                if (!prompt || !prompt->isVisible() || asked)
                    continue;
                asked = true;
                QApplication::setActiveWindow(prompt);
                // The key goes to the widget that holds the focus in the prompt, or to the prompt
                // itself if none does.
                QWidget *focus = prompt->focusWidget() ? prompt->focusWidget() : prompt;
                QTest::keyClick(focus, Qt::Key_Return);
            }
        });
        poll.start();
        button(dialog, "saveBtn")->click();
        poll.stop();
        // Without this the checks below would also pass if no question had come up.
        QVERIFY(asked);
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        // 是 would have started the save at once, its button off until it ends.
        QVERIFY(button(dialog, "saveBtn")->isEnabled());
        QCOMPARE(mainValue("A", "assortCode"), QStringLiteral("12"));
        QCOMPARE(count("mainProductInfo", "isModified = '1'"), 0);
        delete dialog.data();
    }
};

TORAVI_TEST_CLASS(BatchReturnKeyTest)
#include "BatchReturnKeyTest.moc"
