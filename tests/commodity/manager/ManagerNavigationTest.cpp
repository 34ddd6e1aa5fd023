/*
 * Drives the category navigation against a fake marketplace: what it shows when requests fail, how
 * it orders categories, what its two trees count and emit, and how a selected row is painted.
 * Categories come from two places, the local store at first and the server's answer later, so the
 * tests wait on signals or poll instead of reading at once. The fake keeps scripted replies and a
 * request log, which a test has to clear around its own use. Clicks are sent to the real widgets,
 * and the signals cateSelected and cmItemCurrentChanged tell what they chose.
 */
#include "GoodsRoadFixture.h"
#include "ManagerFixture.h"
#include "commodity/manager/commodityLeftSet.h"
#include "tests/support/TestSupport.h"

#include <QImage>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>

// The category navigation against the fake marketplace's shop categories.
class ManagerNavigationTest : public QObject
{
    Q_OBJECT

private:
    // Builds one category whose name equals its code. Sub-category codes are the parent's code
    // plus their position, so A with sorts {2, 1} gets A0 with sort 2 and A1 with sort 1. Without
    // sorts it has no sub-categories.
    static shopCategoryListStr category(const QString &code, int sort, QList<int> secondSorts = {})
    {
        shopCategoryListStr c;
        c.firstCategoryCode = code;
        c.firstCategoryName = code;
        c.firstCategorySort = sort;
        for (int i = 0; i < secondSorts.size(); ++i) {
            shopCategoryListStr::secondCategoryStr s;
            s.secondCategoryCode = code + QString::number(i);
            s.secondCategorySort = secondSorts.at(i);
            c.secondCategory.append(s);
        }
        return c;
    }

    // One joined string compares order, loss and repetition at once, and a failure prints the
    // whole sequence.
    static QString order(const QVector<shopCategoryListStr> &list)
    {
        QStringList codes;
        for (const shopCategoryListStr &c : list)
            codes << c.firstCategoryCode;
        return codes.join(QLatin1Char(','));
    }

    static void pressItem(QTreeWidget *tree, QTreeWidgetItem *item)
    {
        // visualItemRect is reckoned in the viewport's coordinates, so the item is scrolled into
        // view first and both mouse events go to the viewport, not to the tree.
        tree->scrollToItem(item);
        const QRect rect = tree->visualItemRect(item);
        QTest::mousePress(tree->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, rect.center());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(ManagerFixture::ready());
        // Set on the class, so it holds for the navigations created in all tests here, and failed
        // requests are repeated without a pause.
        commodityLeftSet::retryDelayMs = 0;
    }

    void init() { ManagerFixture::clear(); }

    // First: no other navigation has requests of its own on the way yet.
    void failuresFallBackToTheStoredCategoriesAndEveryLoadStartsOver()
    {
        FakeMarket &fake = GoodsRoad::market();
        // One stored category, as against the server's five, so the size of the list tells where
        // it came from.
        ManagerFixture::sql(
            QStringLiteral("INSERT INTO shopCategoryInfo (account, firstCategoryCode, "
                           "firstCategoryName, firstCategorySort, categorySet) "
                           "VALUES (?, '9', '本地分类', 1, '1')"),
            {ManagerFixture::account()});
        const QString page = GoodsRoutes::shopCategoryPrefix + QStringLiteral("1_50");
        // Cleared before the navigation exists, so the five requests counted below are its own.
        fake.clearRequests();
        // As many failures as the navigation asks in a row: after the fifth it stops, starts its
        // recovery timer and has its failure count back at 0.
        fake.queueReply(page, FakeReply::httpStatus(500), 5);
        commodityLeftSet set;
        QSignalSpy chosen(&set, &commodityLeftSet::cateSelected);
        // The stored categories stand from the start, whatever the server does.
        QVERIFY(chosen.wait(10000));
        QCOMPARE(set.categories().size(), 1);
        QCOMPARE(set.categories().first().firstCategoryName, QStringLiteral("本地分类"));
        QTRY_VERIFY(set.recoveryTimer()->isActive());
        QCOMPARE(set.categories().size(), 1);
        QCOMPARE(set.failureCount(), 0);
        QCOMPARE(fake.requestCount(page), 5);
        // The server answers the next ask: its list replaces the stored one and the choice
        // made stays.
        set.retryCategories();
        QTRY_COMPARE(set.categories().size(), 5);
        QVERIFY(!set.recoveryTimer()->isActive());
        QCOMPARE(chosen.count(), 1);

        // A failure, then a new load: its count starts at 0 again and the server's list comes.
        fake.clearScriptedReplies();
        // Two failures are fewer than the five that end a round, so the load gets over them by its
        // own repeats.
        fake.queueReply(page, FakeReply::httpStatus(500), 2);
        set.mainProductListFinshed({}, QString(), 1, 0);
        QTRY_COMPARE(set.categories().size(), 5);
        // At most the two failures queued above; none from the first round may be carried along.
        QVERIFY(set.failureCount() <= 2);
        set.mainProductListFinshed({}, QString(), 1, 0);
        // Read straight after the call, with no event loop in between: a load resets its count and
        // its page before the first answer can arrive.
        QCOMPARE(set.failureCount(), 0);
        QCOMPARE(set.pageNumber(), 1);
        // Replies still queued would otherwise meet the requests of the next test's navigation.
        fake.clearScriptedReplies();
    }

    void sortingIsStableAndLosesNothing_data()
    {
        QTest::addColumn<QList<int>>("sorts");
        QTest::addColumn<QString>("expected");
        // The sorts belong to A, B and C in that order: B has 1, A has 2 and C has 3, hence B,A,C.
        QTest::newRow("plain") << QList<int> {2, 1, 3} << "B,A,C";
        // 5 is more than there are categories. It must serve as a key to compare, not as a
        // position in the list, or B would have no place.
        QTest::newRow("out of range") << QList<int> {1, 5, 2} << "A,C,B";
        // A and B share the 1 and stay in the order given; a map keyed by the sort would lose one
        // of them.
        QTest::newRow("duplicates") << QList<int> {1, 1, 2} << "A,B,C";
    }

    void sortingIsStableAndLosesNothing()
    {
        QFETCH(QList<int>, sorts);
        QFETCH(QString, expected);
        commodityLeftSet set;
        set.setCateInfoSort({category(QStringLiteral("A"), sorts.at(0), {2, 1}),
                             category(QStringLiteral("B"), sorts.at(1)),
                             category(QStringLiteral("C"), sorts.at(2))});
        QCOMPARE(order(set.categories()), expected);
        // A's place differs between the data rows, so it is looked up by code. Its sub-categories
        // have sorts 2 and 1, so A1 must come before A0.
        for (const shopCategoryListStr &c : set.categories()) {
            if (c.firstCategoryCode == QLatin1String("A")) {
                QCOMPARE(c.secondCategory.at(0).secondCategoryCode, QStringLiteral("A1"));
                QCOMPARE(c.secondCategory.at(1).secondCategoryCode, QStringLiteral("A0"));
            }
        }
    }

    void treesShowTheShopCategoriesWithCounts()
    {
        // Three products on sale under 101 and two of status 0 under 201, so each tree and each
        // button has a number of its own.
        ManagerFixture::insertProducts(
            QStringLiteral("A"), 3, {{QStringLiteral("assortCode"), QStringLiteral("101")}});
        ManagerFixture::insertProducts(QStringLiteral("B"),
                                       2,
                                       {{QStringLiteral("assortCode"), QStringLiteral("201")},
                                        {QStringLiteral("saleStatus"), QStringLiteral("0")}});
        commodityLeftSet set;
        QSignalSpy chosen(&set, &commodityLeftSet::cateSelected);
        set.resize(210, 600);
        set.show();
        QVERIFY(chosen.wait(10000));
        // The first argument names the tree: 1 here for the goods on sale, 2 after the switch
        // further down.
        QCOMPARE(chosen.first().at(0).toInt(), 1);
        QCOMPARE(chosen.first().at(1).toStringList(), QStringList {QString()});
        // The stored goods first, then the server's categories around them.
        QTRY_COMPARE(set.categories().size(), 5);
        // The server's categories rebuild the tree under the user, which must not announce the
        // choice a second time.
        QCOMPARE(chosen.count(), 1);
        QTreeWidget *tree = set.onSaleTree();
        QTreeWidgetItem *top = tree->topLevelItem(0);
        QCOMPARE(top->text(0), QStringLiteral("所有商品（3）"));
        QVERIFY(top->isSelected());
        QCOMPARE(top->childCount(), 5);
        // A group's number sums up its sub-categories: its three products all hang on 101. Just
        // the ending is compared, as the group's name isn't the point.
        QVERIFY(top->child(0)->text(0).endsWith(QStringLiteral("（3）")));
        QCOMPARE(top->child(0)->child(0)->text(0), QStringLiteral("分类1-1（3）"));
        QCOMPARE(set.findChild<QPushButton *>(QStringLiteral("btn_onSale"))->text(),
                 QStringLiteral("出售(3)"));
        QCOMPARE(set.findChild<QPushButton *>(QStringLiteral("btn_forSale"))->text(),
                 QStringLiteral("待售(2)"));
        // Odd categories start expanded.
        QVERIFY(top->child(0)->isExpanded());
        // Children count from 0, so child 0 is the first category and child 1 the second.
        QVERIFY(!top->child(1)->isExpanded());

        chosen.clear();
        pressItem(tree, top->child(0));
        QCOMPARE(chosen.count(), 1);
        const QStringList group = chosen.first().at(1).toStringList();
        QCOMPARE(group.first(), QStringLiteral("1"));
        // A pressed group sends its own code first and then one for each child; a pressed
        // sub-category, below, sends its code alone.
        QCOMPARE(group.size(), 1 + top->child(0)->childCount());
        chosen.clear();
        pressItem(tree, top->child(0)->child(0));
        QCOMPARE(chosen.first().at(1).toStringList(), QStringList {QStringLiteral("101")});

        // The other tree: its all-products choice, then the item change.
        QSignalSpy items(&set, &commodityLeftSet::cmItemCurrentChanged);
        chosen.clear();
        QTest::mouseClick(set.findChild<QPushButton *>(QStringLiteral("btn_forSale")),
                          Qt::LeftButton);
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.first().at(0).toInt(), 2);
        QCOMPARE(items.count(), 1);
        // The two signals number the trees differently: the tree that is 2 in cateSelected is 1 in
        // cmItemCurrentChanged, so one can't be passed on as the other.
        QCOMPARE(items.first().at(0).toInt(), 1);
        QCOMPARE(set.forSaleTree()->topLevelItem(0)->text(0), QStringLiteral("所有商品（2）"));
        // The button of the tree already shown changes nothing.
        QTest::mouseClick(set.findChild<QPushButton *>(QStringLiteral("btn_forSale")),
                          Qt::LeftButton);
        QCOMPARE(chosen.count(), 1);

        // Emptied tables: every number reads 0.
        set.clearData();
        // The products are still in the fixture's database, so the zeros come from clearData
        // itself and not from counting again. It reaches the tree on show as well as the other
        // tree's button.
        QCOMPARE(set.forSaleTree()->topLevelItem(0)->text(0), QStringLiteral("所有商品（0）"));
        QCOMPARE(set.findChild<QPushButton *>(QStringLiteral("btn_onSale"))->text(),
                 QStringLiteral("出售(0)"));
    }

    void aChosenSubCategoryLeavesItsIndentWhite()
    {
        ManagerFixture::insertProducts(
            QStringLiteral("A"), 2, {{QStringLiteral("assortCode"), QStringLiteral("101")}});
        commodityLeftSet set;
        set.resize(210, 600);
        set.show();
        QVERIFY(QTest::qWaitForWindowExposed(&set));
        QTreeWidget *tree = set.onSaleTree();
        // The three levels arrive with the server's answer. The conditions go from the top down,
        // so a child is asked for its own children just when it exists.
        QTRY_VERIFY_WITH_TIMEOUT(tree->topLevelItemCount() > 0
                                     && tree->topLevelItem(0)->childCount() > 0
                                     && tree->topLevelItem(0)->child(0)->childCount() > 0,
                                 10000);
        QTreeWidgetItem *top = tree->topLevelItem(0);
        top->child(0)->setExpanded(true);
        // A group and its sub-category have indents of different width, and both must stay free of
        // the selection's colour.
        for (QTreeWidgetItem *item : {top->child(0), top->child(0)->child(0)}) {
            pressItem(tree, item);
            QVERIFY(item->isSelected());
            const QRect row = tree->visualItemRect(item);
            const QImage picture = tree->viewport()->grab().toImage();
            // The picture is in device pixels while the row is in logical ones: at a ratio of 2, x
            // 10 is read at pixel 20.
            const qreal ratio = picture.devicePixelRatio();
            // Left of the item's own box: the indent and the branch mark, nothing selected.
            int blue = 0;
            for (int y = row.top(); y <= row.bottom(); ++y) {
                for (int x = 0; x < row.left(); ++x) {
                    const QColor c = picture.pixelColor(int(x * ratio), int(y * ratio));
                    // White, black and grey have equal blue and red and give 0, so the branch mark
                    // doesn't count, but a clearly blue pixel does.
                    blue += c.blue() - c.red() > 60 ? 1 : 0;
                }
            }
            QVERIFY2(blue == 0,
                     qPrintable(QStringLiteral("%1 blue pixels in an indent of %2 px")
                                    .arg(blue)
                                    .arg(row.left())));
        }
    }
};

TORAVI_TEST_CLASS(ManagerNavigationTest)
#include "ManagerNavigationTest.moc"
