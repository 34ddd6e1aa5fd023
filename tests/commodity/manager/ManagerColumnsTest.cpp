/*
 * Checks how ticks in the column choosers become hidden table columns. A chooser fills a
 * per-account ini file with one key per box when it is built, and writes the changed states on
 * confirm; the head data manager reads that file and lists the columns to hide. The goods and the
 * order table each have their own chooser and file. Both files are removed before each test, so
 * that every test starts as on a first opening.
 */
#include "ManagerFixture.h"
#include "commodity/manager/CommodityUserDefineList.h"
#include "commodity/manager/TableWidgetHeadDataManager.h"
#include "tests/support/TestSupport.h"
#include "trade/kit/TradeManagerUserDefineList.h"
#include "trade/kit/TradeWidgetHeadDataManager.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

// The column chooser and its per-account files.
class ManagerColumnsTest : public QObject
{
    Q_OBJECT

private:
    // Reads the file through its own QSettings object, apart from the dialog's state. A missing
    // key gives an invalid variant, whose toInt() is 0, the same as an unticked box.
    static QVariant stored(const QString &file, const QString &key)
    {
        QSettings settings(file, QSettings::IniFormat);
        return settings.value(QStringLiteral("userdefinelist/") + key);
    }

private slots:
    void initTestCase() { QVERIFY(ManagerFixture::ready()); }

    void init()
    {
        QFile::remove(TableWidgetHeadDataManager::commodityFile());
        QFile::remove(TradeWidgetHeadDataManager::tradeFile());
    }

    void firstOpeningCheckesEverythingAndSavesNothing()
    {
        TableWidgetHeadDataManager *heads = TableWidgetHeadDataManager::getInstance();
        QVERIFY(heads->getCommodityManagerHideColumnList().isEmpty());
        CommodityUserDefineList dialog;
        // The key is already there although nothing has been confirmed.
        QCOMPARE(
            stored(TableWidgetHeadDataManager::commodityFile(), QStringLiteral("price")).toInt(),
            1);
        for (QCheckBox *box : dialog.checkBoxes())
            QVERIFY(box->isChecked());
        // Box 1 belongs to the title column and is disabled, so the user cannot hide it.
        QVERIFY(!dialog.checkBoxes().at(1)->isEnabled());
        QVERIFY(!dialog.confirmActive());
        QSignalSpy changed(&dialog, &CommodityUserDefineList::headDataChange);
        // With nothing changed the confirm button is inactive, and a click on it must not announce
        // new columns.
        QTest::mouseClick(dialog.confirmButton(), Qt::LeftButton);
        QCOMPARE(changed.count(), 0);
    }

    void uncheckingPriceHidesColumnEleven()
    {
        CommodityUserDefineList dialog;
        dialog.show();
        // A box's column number is its index plus one: price is box 10 and hides column 11, just
        // as brand is box 7 and hides column 8.
        QCheckBox *price = dialog.checkBoxes().at(10);
        QCOMPARE(price->text(), QStringLiteral("价格"));
        price->click();
        // Box 0 stands for all columns: it goes off as soon as one box is off and comes back when
        // the last one is ticked again. Confirm is active only while the boxes differ from the
        // saved state, so the second click turns it off.
        QVERIFY(!dialog.checkBoxes().at(0)->isChecked());
        QVERIFY(dialog.confirmActive());
        price->click();
        QVERIFY(dialog.checkBoxes().at(0)->isChecked());
        QVERIFY(!dialog.confirmActive());
        // The third click leaves price unticked, giving the confirm something to save.
        price->click();
        QSignalSpy changed(&dialog, &CommodityUserDefineList::headDataChange);
        QTest::mouseClick(dialog.confirmButton(), Qt::LeftButton);
        QCOMPARE(changed.count(), 1);
        const QString file = TableWidgetHeadDataManager::commodityFile();
        QCOMPARE(stored(file, QStringLiteral("price")).toInt(), 0);
        QCOMPARE(stored(file, QStringLiteral("all")).toInt(), 0);
        QCOMPARE(TableWidgetHeadDataManager::getInstance()->getCommodityManagerHideColumnList(),
                 QList<int> {11});
    }

    void uncheckingAllKeepsOnlyTheTitle()
    {
        CommodityUserDefineList dialog;
        dialog.show();
        dialog.checkBoxes().at(0)->click();
        for (int i = 0; i < dialog.checkBoxes().size(); ++i)
            QCOMPARE(dialog.checkBoxes().at(i)->isChecked(), i == 1);
        QTest::mouseClick(dialog.confirmButton(), Qt::LeftButton);
        // Boxes 2 to 14 map to columns 3 to 15. Column 2 is the title and stays, and box 0 adds no
        // column of its own.
        QCOMPARE(TableWidgetHeadDataManager::getInstance()->getCommodityManagerHideColumnList(),
                 (QList<int> {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    }

    void missingOrMisspelledKeysHide()
    {
        {
            // Building the dialog is enough to write the keys; it is destroyed at once so that the
            // file can be edited.
            CommodityUserDefineList dialog;
        }
        {
            // The inner scope matters: QSettings writes its changes out at the latest when it is
            // destroyed, before the manager reads the file.
            QSettings settings(TableWidgetHeadDataManager::commodityFile(), QSettings::IniFormat);
            settings.remove(QStringLiteral("userdefinelist/brand"));
        }
        QCOMPARE(TableWidgetHeadDataManager::getInstance()->getCommodityManagerHideColumnList(),
                 QList<int> {8});
        CommodityUserDefineList dialog;
        // Opening the chooser again does not restore the missing key to 1; the box shows up
        // unticked.
        QVERIFY(!dialog.checkBoxes().at(7)->isChecked());

        // The order key keeps its trailing blank.
        {
            TradeManagerUserDefineList trade;
        }
        {
            QSettings settings(TradeWidgetHeadDataManager::tradeFile(), QSettings::IniFormat);
            settings.remove(QStringLiteral("userdefinelist/logistics_company "));
            // The name without the blank is set to 1 and column 13 is still hidden, so the lookup
            // needs the exact key. Trimming the blank in the reader or the writer alone would hide
            // the column for everyone.
            settings.setValue(QStringLiteral("userdefinelist/logistics_company"), 1);
        }
        QCOMPARE(TradeWidgetHeadDataManager::getInstance()->getTrademanagerManagerHideColumnList(),
                 QList<int> {13});
    }

    void orderChooserKeepsItsFixedBoxes()
    {
        TradeManagerUserDefineList dialog;
        dialog.show();
        dialog.checkBoxes().at(0)->click();
        // These three boxes are disabled and stay ticked when box 0 clears the rest; box 3 below
        // shows that the others did go off.
        for (int fixed : {1, 2, 14}) {
            QVERIFY(dialog.checkBoxes().at(fixed)->isChecked());
            QVERIFY(!dialog.checkBoxes().at(fixed)->isEnabled());
        }
        QVERIFY(!dialog.checkBoxes().at(3)->isChecked());
        QSignalSpy changed(&dialog, &TradeManagerUserDefineList::TradeheadDataChange);
        QTest::mouseClick(dialog.confirmButton(), Qt::LeftButton);
        QCOMPARE(changed.count(), 1);
        // A fixed column keeps its 1 in the file even after everything else was switched off and
        // saved.
        QCOMPARE(stored(TradeWidgetHeadDataManager::tradeFile(), QStringLiteral("commodity_name"))
                     .toInt(),
                 1);
    }
};

TORAVI_TEST_CLASS(ManagerColumnsTest)
#include "ManagerColumnsTest.moc"
