/*
 * One long slot drives a CommodityManagerWindow and checks its labels and rows, mostly against SQL
 * counts over the local mainProductInfo table. The steps depend on their order: the download fills
 * the table, scrolling extends the first 20 rows, the keyword comes from a loaded row, and the
 * brand and category filters then go through the advanced dialog. Download state and search
 * condition live in the singletons goodsApi and CommodityManagerCore, so what one step sets is
 * still there for the next.
 */
#include "GoodsRoadFixture.h"
#include "ManagerFixture.h"
#include "commodity/data/CommidityDataStore.h"
#include "commodity/data/goodsApi.h"
#include "commodity/manager/CommidityInitBottomWidget.h"
#include "commodity/manager/CommodityManagerCommodityTableModel.h"
#include "commodity/manager/CommodityManagerCommodityTableView.h"
#include "commodity/manager/CommodityManagerCommodityWidget.h"
#include "commodity/manager/CommodityManagerCore.h"
#include "commodity/manager/CommodityManagerSearchDialog.h"
#include "commodity/manager/CommodityManagerSearchLineEdit.h"
#include "commodity/manager/CommodityManagerWindow.h"
#include "commodity/manager/commodityLeftSet.h"
#include "tests/support/TestSupport.h"
#include "widgets/controls/CircleProgressLabel.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QElapsedTimer>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

// The goods manager as a merchant meets it: the demo shop downloaded from the fake
// marketplace, then the tab browsed, searched and filtered.
class ManagerShopRoadTest : public QObject
{
    Q_OBJECT

private:
    ManagerFixture::PromptAnswerer answerer;

    // Takes the first digits found between half-width parentheses, so "x(128)" gives 128. Without
    // a match it returns -1, which no SQL count can equal, so a label lacking its number fails a
    // comparison instead of passing as 0.
    static int countIn(const QString &text)
    {
        const QRegularExpressionMatch match
            = QRegularExpression(QStringLiteral("\\((\\d+)\\)")).match(text);
        return match.hasMatch() ? match.captured(1).toInt() : -1;
    }

    // Does nothing unless TORAVI_SHOT_DIR is set. A failed save does not fail the test.
    static void shot(QWidget *widget, const QString &name)
    {
        const QString dir = qEnvironmentVariable("TORAVI_SHOT_DIR");
        if (!dir.isEmpty())
            widget->grab().save(QDir(dir).filePath(name));
    }

private slots:
    // The callback returns 1 at once, so the full download started later needs nobody to answer a
    // prompt.
    void initTestCase()
    {
        QVERIFY(ManagerFixture::ready());
        ManagerFixture::clear();
        CommodityManagerCore::setFullDownloadPrompt([] { return 1; });
    }

    // The callback is static state and would otherwise outlive this class.
    void cleanupTestCase() { CommodityManagerCore::setFullDownloadPrompt(nullptr); }

    void downloadedGoodsAreBrowsedSearchedAndFiltered()
    {
        // A separate top-level widget, not part of the window. It must be shown itself, because
        // isVisible() on its progress label stays false while its parent is hidden.
        CommidityInitBottomWidget status;
        status.show();
        auto window = std::make_unique<CommodityManagerWindow>();
        window->resize(1400, 860);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));

        // The full download from the function bar, with its progress in the bottom bar.
        QVERIFY(TestSupport::waitUntil([] { return !goodsApi::getInstance()->getDownloadStatus(); },
                                       30000));
        CommodityManagerCore::getInstance()->onUpgradeAction();
        // Seeing the progress first proves that the download began; the idle check below could
        // otherwise pass before it had started.
        QTRY_VERIFY_WITH_TIMEOUT(status.progress()->isVisible(), 10000);
        QVERIFY(status.messageLabel()->text() == QStringLiteral("正在更新商品")
                || status.messageLabel()->text() == QStringLiteral("初始化商品管理"));
        QTRY_VERIFY_WITH_TIMEOUT(!goodsApi::getInstance()->getDownloadStatus(), 120000);
        QTRY_VERIFY_WITH_TIMEOUT(
            status.messageLabel()->text().startsWith(QStringLiteral("最近商品更新时间：")), 10000);
        QVERIFY(status.progress()->isHidden());

        const int stored = GoodsRoad::count(QStringLiteral("SELECT count(*) FROM mainProductInfo"));
        const int onSale
            = GoodsRoad::count(QStringLiteral("SELECT count(*) FROM mainProductInfo WHERE "
                                              "saleStatus = '1' AND assortCode IS NOT NULL"));
        QCOMPARE(stored, GoodsRoad::GoodsCount);
        // More goods than the first 20 rows are needed, or scrolling would have nothing to add.
        QVERIFY(onSale > 20);

        // Counts per tab and the category trees with their counts.
        CommodityManagerCommodityWidget *list = window->commodityWidget();
        QTRY_COMPARE_WITH_TIMEOUT(countIn(list->tabButton(0)->text()), onSale, 15000);
        // Unlike the first tab's count, this one has no assortCode condition.
        QCOMPARE(countIn(list->tabButton(1)->text()),
                 GoodsRoad::count(QStringLiteral("SELECT count(*) FROM mainProductInfo WHERE "
                                                 "saleStatus = '1' AND invQty = 0")));
        QTreeWidget *tree = window->navigation()->onSaleTree();
        QTRY_VERIFY(tree->topLevelItemCount() == 1);
        QTreeWidgetItem *all = tree->topLevelItem(0);
        auto *onSaleButton
            = window->navigation()->findChild<QPushButton *>(QStringLiteral("btn_onSale"));
        // The tree writes its count in full-width parentheses, which countIn does not read, so the
        // expected text is built from the button's number and searched for.
        QVERIFY(all->text(0).contains(QStringLiteral("（%1）").arg(countIn(onSaleButton->text()))));
        QVERIFY(countIn(onSaleButton->text()) > 0);
        QVERIFY(all->childCount() > 0);
        CommodityManagerCommodityTableView *table = list->table(0);
        QTRY_COMPARE(table->model()->rowCount(), 20);
        shot(window.get(), QStringLiteral("goods-manager.png"));

        // Paging on scroll.
        QScrollBar *bar = table->verticalScrollBar();
        // With a maximum of 0, setValue would change nothing and no scroll signal would be sent.
        QTRY_VERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        // Compared without waiting: the rows must grow from 20 to 30 within the setValue call.
        QCOMPARE(table->model()->rowCount(), 30);

        // A keyword.
        auto *box = list->searchBox();
        // Taking the word from a loaded row means that at least this row should match.
        const QString title = table->tableModel()->item(3).cmTitle;
        const QString word = title.left(2);
        box->lineEdit()->setText(word);
        // setText does not send editingFinished, so it is emitted by hand, as Enter would do.
        emit box->lineEdit()->editingFinished();
        const int matching = GoodsRoad::count(
            QStringLiteral("SELECT count(*) FROM mainProductInfo WHERE saleStatus = '1' AND "
                           "assortCode IS NOT NULL AND (cmTitle LIKE ? OR productCode LIKE ? OR "
                           "supplierCode LIKE ?)"),
            {QStringLiteral("%") + word + QStringLiteral("%"),
             QStringLiteral("%") + word + QStringLiteral("%"),
             QStringLiteral("%") + word + QStringLiteral("%")});
        // A new search starts again at the first page: 7 matches show 7 rows, 45 show 20.
        QCOMPARE(table->model()->rowCount(), qMin(20, matching));
        for (int row = 0; row < table->model()->rowCount(); ++row)
            QVERIFY(table->tableModel()->item(row).cmTitle.contains(word)
                    || table->tableModel()->item(row).productCode.contains(word));
        // The counts ignore the keyword.
        QCOMPARE(countIn(list->tabButton(0)->text()), onSale);
        shot(window.get(), QStringLiteral("goods-manager-keyword.png"));

        // The advanced dialog: one brand.
        QTimer::singleShot(0, [] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                auto *dialog = qobject_cast<CommodityManagerSearchDialog *>(widget);
                if (!dialog || !dialog->isVisible())
                    continue;
                // Drops the earlier keyword so that the brand filters alone; the search box is
                // expected to be empty afterwards.
                dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit_key"))->clear();
                auto *brand = dialog->findChild<QComboBox *>(QStringLiteral("comboBox_brand"));
                brand->setCurrentIndex(1);
                QTest::mouseClick(
                    dialog->findChild<QPushButton *>(QStringLiteral("pushButton_confirm")),
                    Qt::LeftButton);
            }
        });
        QTest::mouseClick(list->findChild<QPushButton *>(QStringLiteral("btn_advanced")),
                          Qt::LeftButton);
        const QString brand = CommodityManagerCore::getInstance()->condition().brandCode;
        QVERIFY(!brand.isEmpty());
        QCOMPARE(box->lineEdit()->text(), QString());
        // Without this check an empty table would pass the loop below.
        QVERIFY(table->model()->rowCount() > 0);
        for (int row = 0; row < table->model()->rowCount(); ++row)
            QCOMPARE(table->tableModel()->item(row).brandCode, brand);
        shot(window.get(), QStringLiteral("goods-manager-brand.png"));

        // The advanced dialog: the first category level with which the shop's goods are filed.
        // The platform categories arrive with the basic data the workbench asks for at login.
        // A late answer of the class before may already have stored another channel, and the
        // writer stores this one only after the downloads queued before it: wait for R1 itself.
        goodsApi::getInstance()->getBasicData();
        QVERIFY(TestSupport::waitUntil(
            [] {
                QVector<QStringList> rows;
                CommidityDataStore::getInstance()->getSupplyCateInfo(0, QString(), rows);
                for (const QStringList &row : qAsConst(rows)) {
                    // value(0) gives an empty string for an empty row instead of asserting.
                    if (row.value(0) == QLatin1String("R1"))
                        return true;
                }
                return false;
            },
            60000));
        QString chosen;
        // The dialog is answered once it is up with its first level filled, whenever that is.
        QTimer answer;
        // Repeats, unlike the single shot above, since the first level may be filled only after
        // the dialog appears.
        answer.setInterval(20);
        QElapsedTimer waited;
        waited.start();
        connect(&answer, &QTimer::timeout, &answer, [&chosen, &answer, &waited] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                auto *dialog = qobject_cast<CommodityManagerSearchDialog *>(widget);
                if (!dialog || !dialog->isVisible())
                    continue;
                auto *first
                    = dialog->findChild<QComboBox *>(QStringLiteral("comboBox_category_first"));
                if (first->findData(QStringLiteral("R1")) < 0) {
                    // Never filled: closed unanswered, and the check below says so.
                    if (waited.elapsed() > 10000) {
                        // Rejecting ends the dialog's event loop, which would otherwise block the
                        // click forever. chosen stays empty, so the comparison after the click
                        // fails.
                        answer.stop();
                        dialog->reject();
                    }
                    continue;
                }
                // Stopped before confirming, so that a later tick cannot answer the dialog twice.
                answer.stop();
                // Index 0 removes the brand picked earlier, which would otherwise narrow the
                // category result.
                dialog->findChild<QComboBox *>(QStringLiteral("comboBox_brand"))->setCurrentIndex(0);
                first->setCurrentIndex(first->findData(QStringLiteral("R1")));
                chosen = first->currentData().toString();
                QTest::mouseClick(
                    dialog->findChild<QPushButton *>(QStringLiteral("pushButton_confirm")),
                    Qt::LeftButton);
                return;
            }
        });
        answer.start();
        QTest::mouseClick(list->findChild<QPushButton *>(QStringLiteral("btn_advanced")),
                          Qt::LeftButton);
        QCOMPARE(chosen, QStringLiteral("R1"));
        QTRY_VERIFY(table->model()->rowCount() > 0);
        // Goods may be filed at a deeper level, so a code that begins with R1 is enough.
        for (int row = 0; row < table->model()->rowCount(); ++row)
            QVERIFY(table->tableModel()->item(row).categoryCode.startsWith(chosen));
    }
};

// The .moc include below is needed because a Q_OBJECT class is defined in a .cpp file.
TORAVI_TEST_CLASS(ManagerShopRoadTest)
#include "ManagerShopRoadTest.moc"
