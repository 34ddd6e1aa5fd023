/*
 * Exercises the keyword box, the advanced search dialog and the marks that tell of an active
 * filter, from the typed text to the rows listed. The dialog and the box write one shared
 * condition, read back through the core, and the core reloads the table views entered in its
 * tabViews. That condition outlives a dialog, so a second dialog must be able to show what the
 * first one asked for. Because core and condition also outlive a test, init puts both back before
 * it inserts three goods, whose prices, stocks, titles and categories the expected lists are
 * worked out from.
 */
#include "GoodsRoadFixture.h"
#include "ManagerFixture.h"
#include "commodity/manager/CommodityManagerCommodityTableModel.h"
#include "commodity/manager/CommodityManagerCommodityTableView.h"
#include "commodity/manager/CommodityManagerCommodityWidget.h"
#include "commodity/kit/GoodsPageState.h"
#include "commodity/manager/CommodityManagerCore.h"
#include "commodity/manager/CommodityManagerSearchDialog.h"
#include "commodity/manager/CommodityManagerSearchLineEdit.h"
#include "tests/support/TestSupport.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QValidator>

#include <memory>

// The keyword box and the advanced search on a fixture database.
class ManagerSearchTest : public QObject
{
    Q_OBJECT

private:
    // Owned here, while the core holds a plain pointer to it in tabViews. The entry has to go
    // before the view does.
    std::unique_ptr<CommodityManagerCommodityTableView> view;
    // One instance for the whole program, so its entries and numbers carry over from test to test
    // unless they are put back.
    CommodityManagerCore *core = CommodityManagerCore::getInstance();

    // Counts loaded rows. The tests insert five goods at most, which fit into the first page, so
    // this equals the number of matches.
    int shown() { return view->model()->rowCount(); }

    template<typename T> static T *child(QWidget *parent, const char *name)
    {
        T *found = parent->findChild<T *>(QLatin1String(name));
        // Callers use the result straight away, so the name is logged here first.
        if (!found)
            qWarning("no child %s", name);
        return found;
    }

    static void choose(QComboBox *box, const QString &value)
    {
        // Looks for the item's data, the category code, and not for the text shown. A failed check
        // leaves just this helper and marks the test as failed; the caller goes on.
        const int at = box->findData(value);
        QVERIFY2(at >= 0, qPrintable(value));
        box->setCurrentIndex(at);
    }

private slots:
    void initTestCase() { QVERIFY(ManagerFixture::ready()); }

    void init()
    {
        ManagerFixture::clear();
        // Done before the assignment below destroys the previous test's view, so the core isn't
        // left with a pointer to it.
        for (auto &entry : core->tabViews)
            entry = nullptr;
        view = std::make_unique<CommodityManagerCommodityTableView>();
        core->tabViews[0] = view.get();
        queryConditionStr onSale;
        onSale.saleStatus = QStringLiteral("1");
        // Replaces the whole condition, so keyword, bounds and category of the test before are
        // gone.
        GoodsPageState::getInstance()->setCondition(onSale);
        core->setNavigationIndex(0);
        // The goods are picked to fall apart under each filter: C1 and C3 have 杯 in the title and
        // a stock of 5, C2 has neither; the prices are 100, 100.5 and 20.
        ManagerFixture::insertProduct(QStringLiteral("C1"),
                                      {{QStringLiteral("cmTitle"), QStringLiteral("保温杯")},
                                       {QStringLiteral("price"), QStringLiteral("100")},
                                       {QStringLiteral("invQty"), QStringLiteral("5")},
                                       {QStringLiteral("categoryCode"), QStringLiteral("L4A")}});
        ManagerFixture::insertProduct(QStringLiteral("C2"),
                                      {{QStringLiteral("cmTitle"), QStringLiteral("茶壶")},
                                       {QStringLiteral("price"), QStringLiteral("100.5")},
                                       {QStringLiteral("invQty"), QStringLiteral("7")},
                                       {QStringLiteral("categoryCode"), QStringLiteral("L4B")}});
        ManagerFixture::insertProduct(QStringLiteral("C3"),
                                      {{QStringLiteral("cmTitle"), QStringLiteral("杯垫")},
                                       {QStringLiteral("price"), QStringLiteral("20")},
                                       {QStringLiteral("invQty"), QStringLiteral("5")},
                                       {QStringLiteral("categoryCode"), QStringLiteral("L4C")}});
        // The tree these three calls make: L1 holds L2 and M2, L2 holds L3A and L3B, and M2 holds
        // M3. C1 and C2 lie under L2, C3 under M2.
        ManagerFixture::insertSupplyCategory(QStringLiteral("L1"),
                                             QStringLiteral("L2"),
                                             QStringLiteral("L3A"),
                                             QStringLiteral("L4A"));
        ManagerFixture::insertSupplyCategory(QStringLiteral("L1"),
                                             QStringLiteral("L2"),
                                             QStringLiteral("L3B"),
                                             QStringLiteral("L4B"));
        ManagerFixture::insertSupplyCategory(QStringLiteral("L1"),
                                             QStringLiteral("M2"),
                                             QStringLiteral("M3"),
                                             QStringLiteral("L4C"));
        // Last, since the view lists what the store and the condition hold at the time of this
        // call.
        core->freshTableView();
    }

    void keywordBoxSearchesAndClears()
    {
        CommodityManagerSearchLineEdit box;
        QCOMPARE(shown(), 3);
        box.lineEdit()->setText(QStringLiteral("杯"));
        QVERIFY(box.button()->styleSheet().contains(QStringLiteral("clear.png")));
        // setText doesn't emit editingFinished, so the signal that Enter or a loss of focus would
        // bring is sent by hand.
        emit box.lineEdit()->editingFinished();
        QCOMPARE(core->condition().keyword, QStringLiteral("杯"));
        QCOMPARE(shown(), 2);
        // With text in the box the button clears: it empties the keyword and lists the goods
        // again, so all three are back.
        QTest::mouseClick(box.button(), Qt::LeftButton);
        QCOMPARE(box.lineEdit()->text(), QString());
        QVERIFY(box.button()->styleSheet().contains(QStringLiteral("search.png")));
        QCOMPARE(shown(), 3);
        // With an empty box the button does nothing.
        queryConditionStr kept = core->condition();
        kept.keyword = QStringLiteral("留着");
        // Goes to the page state and not through core->setCondition, which would fill the box as
        // seen below. The box stays empty while a keyword is set, so a button that searched now
        // would wipe it.
        GoodsPageState::getInstance()->setCondition(kept);
        QTest::mouseClick(box.button(), Qt::LeftButton);
        QCOMPARE(core->condition().keyword, QStringLiteral("留着"));
        // A filter set elsewhere shows its keyword.
        queryConditionStr c = core->condition();
        c.keyword = QStringLiteral("茶");
        core->setCondition(c);
        QCOMPARE(box.lineEdit()->text(), QStringLiteral("茶"));
        // At most 60 characters.
        int pos = 0;
        // One character over the limit. validate takes its arguments by non-const reference, so
        // text and position must be variables.
        QString longText(61, QLatin1Char('x'));
        QCOMPARE(box.lineEdit()->validator()->validate(longText, pos), QValidator::Invalid);
    }

    void numberEditsTakeOnlyNumbers_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("zero") << "lineEdit_price_from"
                              << "0" << true;
        QTest::newRow("one decimal") << "lineEdit_price_from"
                                     << "12.5" << true;
        QTest::newRow("two decimals") << "lineEdit_price_to"
                                      << "12.50" << true;
        // Catches a pattern whose decimal point would match a character of any kind instead of a
        // point.
        QTest::newRow("any separator") << "lineEdit_price_from"
                                       << "12a5" << false;
        QTest::newRow("letter first") << "lineEdit_price_from"
                                      << "a1" << false;
        QTest::newRow("three decimals") << "lineEdit_price_from"
                                        << "1.234" << false;
        // Seven digits are the most a stock bound takes; the row below tries the eighth.
        QTest::newRow("seven digits") << "lineEdit_inventory_from"
                                      << "1234567" << true;
        QTest::newRow("eight digits") << "lineEdit_inventory_to"
                                      << "12345678" << false;
        QTest::newRow("sign") << "lineEdit_inventory_from"
                              << "-1" << false;
    }

    void numberEditsTakeOnlyNumbers()
    {
        QFETCH(QString, edit);
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        CommodityManagerSearchDialog dialog;
        auto *line = dialog.findChild<QLineEdit *>(edit);
        QVERIFY(line);
        int pos = 0;
        // Comparing with Acceptable counts Intermediate as a refusal too, so text that is merely a
        // possible beginning of a number doesn't pass.
        QCOMPARE(line->validator()->validate(text, pos) == QValidator::Acceptable, accepted);
    }

    // Goods at 20, 100 and 100.5: a bound alone is one-sided, both ends of 至 alone included,
    // and two equal bounds find that price, however it is written.
    void aPriceBoundAloneIsABound_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("rangeText");
        QTest::addColumn<QString>("summary"); // the filter's bounds as the list's mark says them
        // From 100 upwards, 100 included: C1 at 100 and C2 at 100.5.
        QTest::newRow("从 100") << "100"
                                << "" << QStringList {"C1", "C2"} << "100~"
                                << "100~";
        QTest::newRow("至 100") << ""
                                << "100" << QStringList {"C1", "C3"} << "~100"
                                << "~100";
        // One cent below C2's price. With the row below, at 100.5 itself, it shows that a bound
        // alone is exact to the cent and includes its own value.
        QTest::newRow("至 100.49") << ""
                                   << "100.49" << QStringList {"C1", "C3"} << "~100.49"
                                   << "~100.49";
        QTest::newRow("至 100.5") << ""
                                  << "100.5" << QStringList {"C1", "C2", "C3"} << "~100.5"
                                  << "~100.5";
        // Equal bounds ask for that one price. With an excluded upper end the range would be empty
        // and C1 would not be found.
        QTest::newRow("100 至 100") << "100"
                                    << "100" << QStringList {"C1"} << "100~100"
                                    << "100~100";
        // The range text keeps what was typed, the summary writes the bounds as plain numbers, and
        // the list is the same as for 100.
        QTest::newRow("100 至 100.00") << "100"
                                       << "100.00" << QStringList {"C1"} << "100~100.00"
                                       << "100~100";
        // With two different bounds the lower one is included and the upper one is not: C3 at 20
        // is in and C2 at 100.5 is out, unlike the row with 100.5 alone.
        QTest::newRow("20 至 100.5 keeps its upper bound out")
            << "20"
            << "100.5" << QStringList {"C1", "C3"} << "20~100.5"
            << "20~100.5";
    }
    void aPriceBoundAloneIsABound()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, listed);
        QFETCH(QString, rangeText);
        QFETCH(QString, summary);
        const auto codes = [this] {
            QStringList found;
            for (int row = 0; row < shown(); ++row)
                found << view->tableModel()->item(row).productCode;
            // Sorted because the test is about which goods are found; the expected lists are
            // written in code order.
            found.sort();
            return found;
        };
        CommodityManagerSearchDialog dialog;
        dialog.init();
        child<QLineEdit>(&dialog, "lineEdit_price_from")->setText(from);
        child<QLineEdit>(&dialog, "lineEdit_price_to")->setText(to);
        // Confirming writes the condition and reloads the view at once, so the list can be read in
        // the next line.
        QTest::mouseClick(child<QPushButton>(&dialog, "pushButton_confirm"), Qt::LeftButton);
        QCOMPARE(codes(), listed);
        QCOMPARE(core->condition().priceText, rangeText);
        QCOMPARE(CommodityManagerSearchDialog::filterSummary(core->condition()),
                 QStringLiteral("价格 ") + summary);

        // A new object, so what it shows must come from the stored condition and can't be left
        // over in the edits of the first.
        CommodityManagerSearchDialog again;
        again.init();
        QCOMPARE(child<QLineEdit>(&again, "lineEdit_price_from")->text(), from);
        QCOMPARE(child<QLineEdit>(&again, "lineEdit_price_to")->text(), to);
        // Confirming unchanged must give the same list. The bounds stored differ from the text
        // typed, so a dialog that showed the stored ones would move the range a little further
        // with each opening.
        QTest::mouseClick(child<QPushButton>(&again, "pushButton_confirm"), Qt::LeftButton);
        QCOMPARE(codes(), listed);
    }

    void emptiedBoundsKeepTheRangeText()
    {
        CommodityManagerSearchDialog dialog;
        dialog.init();
        child<QLineEdit>(&dialog, "lineEdit_price_from")->setText(QStringLiteral("100"));
        QTest::mouseClick(child<QPushButton>(&dialog, "pushButton_confirm"), Qt::LeftButton);
        QCOMPARE(core->condition().priceText, QStringLiteral("100~"));

        CommodityManagerSearchDialog second;
        second.init();
        // The reopened dialog shows the 100 asked for before, so it has to be emptied to drop the
        // bound.
        child<QLineEdit>(&second, "lineEdit_price_from")->clear();
        child<QLineEdit>(&second, "lineEdit_inventory_to")->setText(QStringLiteral("5"));
        QTest::mouseClick(child<QPushButton>(&second, "pushButton_confirm"), Qt::LeftButton);
        QCOMPARE(core->condition().invQtyText, QStringLiteral("~5"));
        QCOMPARE(core->condition().price_lower_limit, QString());
        QCOMPARE(core->condition().price_upper_limit, QString());
        // The range text outlasts the emptied bounds, so a priceText that isn't empty doesn't mean
        // that a price bound is set. The two limits decide what is listed.
        QCOMPARE(core->condition().priceText, QStringLiteral("100~"));
        // C1 and C3 with a stock of 5. Had the lower price of 100 still held, C3 at 20 would be
        // gone.
        QCOMPARE(shown(), 2);
    }

    void aStockBoundAloneIsABound_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("listed");
        // An upper bound alone has no hidden lower one, so the goods with 0 and 3 are listed
        // beside those with 5.
        QTest::newRow("至 5") << ""
                              << "5" << QStringList {"C1", "C3", "C4", "C5"};
        QTest::newRow("从 5") << "5"
                              << "" << QStringList {"C1", "C2", "C3"};
        // A typed 0 is a bound and must not be taken for an empty edit, which would list all five.
        QTest::newRow("至 0") << ""
                              << "0" << QStringList {"C4"};
        QTest::newRow("从 0 至 0") << "0"
                                   << "0" << QStringList {"C4"};
    }

    // Goods with 0 and 3 beside those with 5 and 7: an upper bound alone lets the fewer through,
    // and the reopened dialog shows what was asked and asks it again.
    void aStockBoundAloneIsABound()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, listed);
        // Inserted after init has loaded the view, so they first come in with the reload that
        // confirming brings.
        ManagerFixture::insertProduct(QStringLiteral("C4"),
                                      {{QStringLiteral("cmTitle"), QStringLiteral("茶叶")},
                                       {QStringLiteral("invQty"), QStringLiteral("0")}});
        ManagerFixture::insertProduct(QStringLiteral("C5"),
                                      {{QStringLiteral("cmTitle"), QStringLiteral("茶盘")},
                                       {QStringLiteral("invQty"), QStringLiteral("3")}});
        const auto codes = [this] {
            QStringList found;
            for (int row = 0; row < shown(); ++row)
                found << view->tableModel()->item(row).productCode;
            found.sort();
            return found;
        };
        CommodityManagerSearchDialog dialog;
        dialog.init();
        child<QLineEdit>(&dialog, "lineEdit_inventory_from")->setText(from);
        child<QLineEdit>(&dialog, "lineEdit_inventory_to")->setText(to);
        QTest::mouseClick(child<QPushButton>(&dialog, "pushButton_confirm"), Qt::LeftButton);
        QCOMPARE(codes(), listed);

        CommodityManagerSearchDialog again;
        again.init();
        QCOMPARE(child<QLineEdit>(&again, "lineEdit_inventory_from")->text(), from);
        QCOMPARE(child<QLineEdit>(&again, "lineEdit_inventory_to")->text(), to);
        // The condition holds an upper stock bound of 6 for a typed 5. Were the 6 shown here,
        // confirming would store 7, and a stock of 6 would slip in.
        QTest::mouseClick(child<QPushButton>(&again, "pushButton_confirm"), Qt::LeftButton);
        QCOMPARE(codes(), listed);
    }

    void theDeepestCategoryChosenFilters()
    {
        CommodityManagerSearchDialog dialog;
        dialog.init();
        auto *first = child<QComboBox>(&dialog, "comboBox_category_first");
        auto *second = child<QComboBox>(&dialog, "comboBox_category_second");
        auto *third = child<QComboBox>(&dialog, "comboBox_category_third");
        auto *fourth = child<QComboBox>(&dialog, "comboBox_category_fourth");
        // A box opens when the level above it has a choice, so a deeper category can't be picked
        // without its parents.
        QVERIFY(!second->isEnabled());
        choose(first, QStringLiteral("L1"));
        QVERIFY(second->isEnabled());
        // The prompt at index 0 plus L2 and M2. The third box below likewise has its prompt plus
        // L3A and L3B.
        QCOMPARE(second->count(), 3);
        QVERIFY(!third->isEnabled());
        choose(second, QStringLiteral("L2"));
        QCOMPARE(third->count(), 3);
        QTest::mouseClick(child<QPushButton>(&dialog, "pushButton_confirm"), Qt::LeftButton);
        QCOMPARE(core->condition().categoryCode, QStringLiteral("L2"));
        // L2 itself has no goods. It stands for what lies beneath it, here L4A and L4B, so C1 and
        // C2 match and C3 under M2 doesn't.
        QCOMPARE(shown(), 2);

        // Reopening shows the path: the box below the last choice filled, the next disabled.
        CommodityManagerSearchDialog again;
        again.init();
        QCOMPARE(child<QComboBox>(&again, "comboBox_category_first")->currentData().toString(),
                 QStringLiteral("L1"));
        QCOMPARE(child<QComboBox>(&again, "comboBox_category_second")->currentData().toString(),
                 QStringLiteral("L2"));
        auto *againThird = child<QComboBox>(&again, "comboBox_category_third");
        QVERIFY(againThird->isEnabled());
        // Index 0 is the prompt: this level can be chosen but hasn't been, so L2 remains the
        // filter until something is picked here.
        QCOMPARE(againThird->currentIndex(), 0);
        QVERIFY(!child<QComboBox>(&again, "comboBox_category_fourth")->isEnabled());
        choose(againThird, QStringLiteral("L3B"));
        auto *againFourth = child<QComboBox>(&again, "comboBox_category_fourth");
        choose(againFourth, QStringLiteral("L4B"));
        QTest::mouseClick(child<QPushButton>(&again, "pushButton_confirm"), Qt::LeftButton);
        // The path now ends at L4B, and the deepest choice takes the place of L2 as the filter,
        // which leaves C2.
        QCOMPARE(shown(), 1);
        QCOMPARE(view->tableModel()->item(0).productCode, QStringLiteral("C2"));
        Q_UNUSED(fourth)
    }

    void anInvertedRangeIsRefusedWithAHint_data()
    {
        QTest::addColumn<QString>("edits");
        QTest::addColumn<QString>("bounds");
        QTest::addColumn<QString>("hint");
        QTest::newRow("price") << "lineEdit_price"
                               << "500,100"
                               << "最低价格不能高于最高价格";
        // Both have the same whole part, so a comparison of whole numbers would see 100 and 100
        // and let the range pass.
        QTest::newRow("decimal price") << "lineEdit_price"
                                       << "100.5,100.25"
                                       << "最低价格不能高于最高价格";
        QTest::newRow("stock") << "lineEdit_inventory"
                               << "9,3"
                               << "最低库存不能高于最高库存";
    }

    void anInvertedRangeIsRefusedWithAHint()
    {
        QFETCH(QString, edits);
        QFETCH(QString, bounds);
        QFETCH(QString, hint);
        // A copy taken before the dialog, to compare with after the refusal.
        const queryConditionStr before = core->condition();
        CommodityManagerSearchDialog dialog;
        dialog.init();
        dialog.show();
        // The data gives the part that both names share; _from and _to make the pair, so one test
        // serves price and stock.
        auto *lower = dialog.findChild<QLineEdit *>(edits + QStringLiteral("_from"));
        auto *upper = dialog.findChild<QLineEdit *>(edits + QStringLiteral("_to"));
        // The bounds are one string split at the comma: "500,100" gives 500 as the lower and 100
        // as the upper.
        lower->setText(bounds.section(QLatin1Char(','), 0, 0));
        upper->setText(bounds.section(QLatin1Char(','), 1, 1));
        QTest::mouseClick(child<QPushButton>(&dialog, "pushButton_confirm"), Qt::LeftButton);
        // Refused: the dialog stays with the reason, the list and its filter are as they were.
        QVERIFY(dialog.isVisible());
        QCOMPARE(child<QLabel>(&dialog, "progresstext")->text(), hint);
        QCOMPARE(core->condition().price_lower_limit, before.price_lower_limit);
        QCOMPARE(core->condition().invQty_upper_limit, before.invQty_upper_limit);
        QCOMPARE(shown(), 3);
        // Changing a bound takes the hint away; a sound range goes through.
        lower->selectAll();
        // The typed 1 replaces the selected text and lies below the three upper bounds 100, 100.25
        // and 3, so the range is sound in each data row. Key events are used so that the edit
        // changes as it does under a user's hands.
        QTest::keyClicks(lower, QStringLiteral("1"));
        QCOMPARE(child<QLabel>(&dialog, "progresstext")->text(), QString());
        QTest::mouseClick(child<QPushButton>(&dialog, "pushButton_confirm"), Qt::LeftButton);
        // An accepted range closes the dialog, which tells it apart from the refusal above.
        QVERIFY(dialog.isHidden());
    }

    void reopeningShowsOnlyWhatWasTyped()
    {
        CommodityManagerSearchDialog dialog;
        dialog.init();
        child<QLineEdit>(&dialog, "lineEdit_inventory_to")->setText(QStringLiteral("5"));
        child<QLineEdit>(&dialog, "lineEdit_price_from")->setText(QStringLiteral("20"));
        QTest::mouseClick(child<QPushButton>(&dialog, "pushButton_confirm"), Qt::LeftButton);
        // A bound alone is that bound: the query's exclusive upper stock bound is one more.
        QCOMPARE(core->condition().invQty_lower_limit, QString());
        QCOMPARE(core->condition().invQty_upper_limit, QStringLiteral("6"));
        QCOMPARE(core->condition().price_lower_limit, QStringLiteral("20"));
        QCOMPARE(core->condition().price_upper_limit, QString());
        // A stock up to 5 leaves C1 and C3, and both cost 20 or more, with C3 exactly on the
        // bound.
        QCOMPARE(shown(), 2);

        CommodityManagerSearchDialog again;
        again.init();
        QCOMPARE(child<QLineEdit>(&again, "lineEdit_inventory_from")->text(), QString());
        QCOMPARE(child<QLineEdit>(&again, "lineEdit_inventory_to")->text(), QStringLiteral("5"));
        QCOMPARE(child<QLineEdit>(&again, "lineEdit_price_from")->text(), QStringLiteral("20"));
        QCOMPARE(child<QLineEdit>(&again, "lineEdit_price_to")->text(), QString());
        // Confirming what it shows keeps the same list.
        QTest::mouseClick(child<QPushButton>(&again, "pushButton_confirm"), Qt::LeftButton);
        QCOMPARE(shown(), 2);

        // Bounds set elsewhere, with nothing typed, show as they are.
        queryConditionStr c = core->condition();
        // These four hold the text as typed. Once they are empty the dialog has to work from the
        // bounds alone and turn the excluded 6 back into the 5 that was meant.
        c.spareText1.clear();
        c.spareText2.clear();
        c.spareText3.clear();
        c.spareText4.clear();
        core->setCondition(c);
        CommodityManagerSearchDialog third;
        third.init();
        QCOMPARE(child<QLineEdit>(&third, "lineEdit_inventory_from")->text(), QString());
        QCOMPARE(child<QLineEdit>(&third, "lineEdit_inventory_to")->text(), QStringLiteral("5"));
        QCOMPARE(child<QLineEdit>(&third, "lineEdit_price_from")->text(), QStringLiteral("20"));
        QCOMPARE(child<QLineEdit>(&third, "lineEdit_price_to")->text(), QString());
        // A price's upper bound alone set elsewhere shows as the most it lets through.
        c.price_lower_limit.clear();
        // The upper limit is exclusive and prices go by the cent, so 100.01 lets through 100 at
        // most, and that is shown.
        c.price_upper_limit = QStringLiteral("100.01");
        core->setCondition(c);
        CommodityManagerSearchDialog fourth;
        fourth.init();
        QCOMPARE(child<QLineEdit>(&fourth, "lineEdit_price_from")->text(), QString());
        QCOMPARE(child<QLineEdit>(&fourth, "lineEdit_price_to")->text(), QStringLiteral("100"));
    }

    void theFirstLevelIsAskedForWhenNoneIsStored()
    {
        // Removes the categories that init has just stored, so the dialog finds none and has to
        // ask the market.
        ManagerFixture::sql(QStringLiteral("DELETE FROM supplyCateInfo"));
        FakeMarket &fake = GoodsRoad::market();
        fake.clearRequests();
        CommodityManagerSearchDialog dialog;
        dialog.init();
        auto *first = child<QComboBox>(&dialog, "comboBox_category_first");
        // Just the prompt so far: init returns without waiting for the answer, which fills the box
        // later.
        QCOMPARE(first->count(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(first->count() > 1, 15000);
        QTRY_VERIFY(!fake.requestsTo(GoodsRoutes::supplyCatePrefix + "1").isEmpty());
        QCOMPARE(first->itemText(0), QStringLiteral("请选择一级类目"));
        // Filling the box late must not choose a category the user hasn't picked.
        QCOMPARE(first->currentIndex(), 0);
        // With categories stored, the next opening asks for none.
        fake.clearRequests();
        CommodityManagerSearchDialog again;
        again.init();
        QVERIFY(child<QComboBox>(&again, "comboBox_category_first")->count() > 1);
        // Gives a request that was merely posted the chance to go out; without it the check below
        // could pass too early.
        QCoreApplication::processEvents();
        QVERIFY(fake.requestsTo(GoodsRoutes::supplyCatePrefix + "1").isEmpty());
    }

    void theAdvancedButtonShowsAFilterIsOn()
    {
        CommodityManagerCommodityWidget page;
        page.resize(1000, 400);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        auto *advanced = child<QPushButton>(&page, "btn_advanced");
        // Takes a new picture at each call, so it can be asked again while the button is being
        // repainted. Grey and white pixels have no surplus of blue and don't count.
        const auto bluePixels = [advanced] {
            const QImage picture = advanced->grab().toImage();
            int blue = 0;
            for (int y = 0; y < picture.height(); ++y) {
                for (int x = 0; x < picture.width(); ++x) {
                    const QColor c = picture.pixelColor(x, y);
                    blue += c.blue() - c.red() > 80 ? 1 : 0;
                }
            }
            return blue;
        };
        // The button has no blue of its own, so the blue found later belongs to the mark alone.
        QCOMPARE(bluePixels(), 0);
        QVERIFY(advanced->toolTip().isEmpty());

        CommodityManagerSearchDialog dialog;
        dialog.init();
        child<QLineEdit>(&dialog, "lineEdit_inventory_to")->setText(QStringLiteral("5"));
        QTest::mouseClick(child<QPushButton>(&dialog, "pushButton_confirm"), Qt::LeftButton);
        // Polls because the mark may be painted after the confirming click has returned.
        QTRY_VERIFY(bluePixels() > 20);
        QCOMPARE(advanced->toolTip(), QStringLiteral("高级搜索已启用：库存 ~5"));

        // Emptied again: no mark.
        CommodityManagerSearchDialog again;
        again.init();
        // Emptying the one bound and confirming turns the filter off; there is no separate reset
        // to press.
        child<QLineEdit>(&again, "lineEdit_inventory_to")->clear();
        QTest::mouseClick(child<QPushButton>(&again, "pushButton_confirm"), Qt::LeftButton);
        QTRY_COMPARE(bluePixels(), 0);
        QVERIFY(advanced->toolTip().isEmpty());
    }

    // A search or filter that finds nothing says so over the rows, in every tab, and the line
    // goes with the next match; an empty tab that nobody searched says nothing.
    void aSearchWithoutMatchSaysSo()
    {
        // The entry goes before the view it points to. From here on the page's own tables are
        // searched, and shown() must not be used in this test, as view is null.
        core->tabViews[0] = nullptr;
        view.reset();
        // The page starts from the navigation's entry: the products here are on sale.
        const int status = core->navigationSaleStatus;
        core->navigationSaleStatus = 1;
        // Restores the number even when a failed check returns early, since the core lives on. It
        // is declared before the page, so it runs after the page is destroyed.
        const auto restore = qScopeGuard([this, status] { core->navigationSaleStatus = status; });
        CommodityManagerCommodityWidget page;
        page.resize(1000, 400);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        CommodityManagerCommodityTableView *table = page.table(0);
        auto *label = table->findChild<QLabel *>(QStringLiteral("label_noMatch"));
        QVERIFY(label);
        QVERIFY(table->model()->rowCount() > 0);
        QVERIFY(!label->isVisible());
        // 已售空 holds nothing here, without a search.
        QCOMPARE(page.table(1)->model()->rowCount(), 0);
        // isVisible would be false for a label in a tab that isn't in front. isVisibleTo tells
        // whether the label would show along with its table.
        QVERIFY(!page.table(1)->findChild<QLabel *>(QStringLiteral("label_noMatch"))->isVisibleTo(
            page.table(1)));

        core->onSearchTextChanged(QStringLiteral("没有这个商品"));
        QCOMPARE(table->model()->rowCount(), 0);
        QVERIFY(label->isVisible());
        QCOMPARE(label->text(), QStringLiteral("没有符合条件的商品"));
        QVERIFY(page.table(1)->findChild<QLabel *>(QStringLiteral("label_noMatch"))->isVisibleTo(
            page.table(1)));
        // Below the header, drawn over the frozen columns too.
        QVERIFY(label->geometry().top() >= table->horizontalHeader()->height());
        const QImage picture = table->grab().toImage();
        // A box of 120 by 20 around the label's middle, where its centred words must leave ink.
        const QRect ink(label->geometry().center().x() - 60,
                        label->geometry().center().y() - 10,
                        120,
                        20);
        int dark = 0;
        for (int y = ink.top(); y <= ink.bottom(); ++y) {
            for (int x = ink.left(); x <= ink.right(); ++x)
                dark += qGray(picture.pixel(x, y)) < 160 ? 1 : 0;
        }
        // The geometry would be right even if the frozen columns covered the label, so dark pixels
        // are counted in the picture to prove that the words really show.
        QVERIFY2(dark > 20, qPrintable(QString::number(dark)));

        // 杯 matches C1 and C3, so the line must go without the search being cleared.
        core->onSearchTextChanged(QStringLiteral("杯"));
        QVERIFY(table->model()->rowCount() > 0);
        QVERIFY(!label->isVisible());

        // The advanced search's filter counts as well.
        core->onSearchTextChanged(QString());
        CommodityManagerSearchDialog dialog;
        dialog.init();
        // The dearest product costs 100.5, so nothing reaches 500. The keyword was emptied just
        // before, so this filter alone must bring the line back.
        child<QLineEdit>(&dialog, "lineEdit_price_from")->setText(QStringLiteral("500"));
        QTest::mouseClick(child<QPushButton>(&dialog, "pushButton_confirm"), Qt::LeftButton);
        QTRY_COMPARE(table->model()->rowCount(), 0);
        QVERIFY(label->isVisible());
    }

    void cancelChangesNothing()
    {
        const queryConditionStr before = core->condition();
        CommodityManagerSearchDialog dialog;
        dialog.init();
        // This keyword would cut the list to two if it were applied, so the three rows at the end
        // show that cancelling left the list alone.
        child<QLineEdit>(&dialog, "lineEdit_key")->setText(QStringLiteral("杯"));
        QTest::mouseClick(child<QPushButton>(&dialog, "pushButton_cancel"), Qt::LeftButton);
        QVERIFY(dialog.isHidden());
        QCOMPARE(core->condition().keyword, before.keyword);
        QCOMPARE(shown(), 3);
    }
};

TORAVI_TEST_CLASS(ManagerSearchTest)
#include "ManagerSearchTest.moc"
