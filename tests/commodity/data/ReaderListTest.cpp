/*
 * Checks what the goods store's read calls return: filtered pages, tab and category counts,
 * brands, download records, category trees and price texts. Every test starts from the same six
 * products plus one of another account, written by fillShop() after the tables are cleared, so the
 * expected codes and counts can be worked out from that table. Rows are written through the
 * fixture's connection and read through the store's, which also shows that the store notices
 * changes it didn't make itself. Small helpers turn a page into its list of codes and a tab count
 * into a number.
 */
#include "GoodsStoreFixture.h"

#include "commodity/data/CommidityDataStore.h"
#include "commodity/data/GoodsConnection.h"
#include "tests/support/TestSupport.h"

#include <QElapsedTimer>
#include <QLocale>

using namespace GoodsStoreFixture;

namespace {

CommidityDataStore *store()
{
    return CommidityDataStore::getInstance();
}

// Keeps the order of the rows, so comparing codes also checks sorting.
QStringList codesOf(const QVector<mainCommidityStr> &rows)
{
    QStringList codes;
    for (const mainCommidityStr &row : rows)
        codes.append(row.productCode);
    return codes;
}

// A failed read returns a marker that equals no expected list, so it can't pass for an empty page.
QStringList page(const queryConditionStr &condition)
{
    QVector<mainCommidityStr> rows;
    if (store()->getDataPage(rows, condition, {}) != 0)
        return {QStringLiteral("<failed>")};
    return codesOf(rows);
}

int tabCount(const queryConditionStr &condition)
{
    // A start value no count can have: a result of -7 means the store left the variable untouched.
    int count = -7;
    store()->getTabletTabNum(count, condition);
    return count;
}

// A small shop whose codes run against the id order.
void fillShop()
{
    // Everything is a text, as insertProduct() binds it; a null pointer in sale or assort means
    // the column is left out.
    struct Row
    {
        const char *code;
        const char *type;
        const char *sale;
        const char *inv;
        const char *price;
        const char *assort;
        const char *title;
        const char *modified;
        const char *fail;
    };
    // Each row carries an edge case: codes fall while ids rise, Y8 has type "1" instead of "01",
    // 112 and 77 contain the codes 12 and 7, and the titles hold a quote, a percent sign and an
    // underscore. V5 has neither status nor category.
    const Row rows[] = {
        {"Z9", "01", "1", "0", "10", "112,300", "红色 T恤", "0", "0"},
        {"Y8", "1", "1", "4", "20.5", "12", "it's blue", "1", "0"},
        {"X7", "00", "2", "5", "30", "7", "100% cotton", "0", "2"},
        {"W6", "01", "4", "0", "40", "300,12", "plain", "0", "3"},
        {"V5", "02", nullptr, "9", "50", nullptr, "no status", "1", "4"},
        {"U4", "01", "0", "0", "60", "77", "a_b", "0", "0"},
    };
    for (const Row &row : rows) {
        QMap<QString, QString> columns {{"cmmdtyType", row.type},
                                        {"invQty", row.inv},
                                        {"price", row.price},
                                        {"cmTitle", QString::fromUtf8(row.title)},
                                        {"isModified", row.modified},
                                        {"upLoadFail", row.fail}};
        // Leaving the column out keeps it NULL, which an empty text would not.
        if (row.sale)
            columns.insert(QStringLiteral("saleStatus"), row.sale);
        if (row.assort)
            columns.insert(QStringLiteral("assortCode"), row.assort);
        insertProduct(QLatin1String(row.code), columns);
    }
    // The merchant's own code of one product, as the list shows it.
    sql(QStringLiteral("UPDATE mainProductInfo SET supplierCmCode = 'HX-Mine-07' WHERE "
                       "productCode = 'V5'"));
    // The same codes in the pre-edit table never show in the list.
    sql(QStringLiteral("INSERT INTO mainProductInfo (account, supplierCode, productCode, "
                       "createTime, saleStatus) VALUES ('other_shop', 'S', 'O1', 't', '1')"));
}

} // namespace

class ReaderListTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { login(); }
    void init()
    {
        // Clearing also resets the id counters, so the six products are inserted afresh in the
        // order of the table above.
        clearTables();
        fillShop();
    }

    void defaultFilterListsTheAccountInIdOrder()
    {
        // Sorting by code would give the reverse, U4 first. The product of other_shop must not
        // appear.
        QCOMPARE(page(queryConditionStr()), (QStringList {"Z9", "Y8", "X7", "W6", "V5", "U4"}));
        for (int i = 0; i < 12; ++i)
            insertProduct(QStringLiteral("N%1").arg(i, 2, 10, QLatin1Char('0')));
        // Eighteen products match now, but a condition without a page size returns ten.
        QCOMPARE(page(queryConditionStr()).size(), 10);
    }

    void filterSelectsProducts_data()
    {
        QTest::addColumn<queryConditionStr>("condition");
        QTest::addColumn<QStringList>("codes");
        queryConditionStr c;
        // The filter value 1 stands for the stored "01". Y8, stored with a plain "1", is not
        // found.
        c.cmmdtyType = QStringLiteral("1");
        QTest::newRow("type 1 is 01") << c << QStringList {"Z9", "W6", "U4"};
        c = {};
        c.cmmdtyType = QStringLiteral("01");
        QTest::newRow("type 01") << c << QStringList {"Z9", "W6", "U4"};
        c = {};
        // Filter value 2 covers more than the stored 2: X7 has 2, W6 has 4 and U4 has 0. V5 has no
        // status and stays out.
        c.saleStatus = QStringLiteral("2");
        QTest::newRow("not on sale, NULL excluded") << c << QStringList {"X7", "W6", "U4"};
        c = {};
        c.saleStatus = QStringLiteral("4");
        QTest::newRow("violation") << c << QStringList {"W6"};
        c = {};
        // Equal limits mean exactly that quantity, here zero.
        c.invQty_lower_limit = QStringLiteral("0");
        c.invQty_upper_limit = QStringLiteral("0");
        QTest::newRow("sold out") << c << QStringList {"Z9", "W6", "U4"};
        // With different limits the upper one is exclusive: Y8 with 4 is listed, X7 with 5 is not.
        c.invQty_upper_limit = QStringLiteral("5");
        QTest::newRow("inventory 0 to 4") << c << QStringList {"Z9", "Y8", "W6", "U4"};
        c = {};
        // Codes are compared as whole entries of the comma-separated list, and one match is
        // enough. W6 with "300,12" is found through 12; Z9 with "112,300" and U4 with "77" are
        // not.
        c.assortCodes = QStringList {"12", "7"};
        QTest::newRow("whole category codes") << c << QStringList {"Y8", "X7", "W6"};
        // A single null code asks for products that have some category, so only V5 is missing.
        c.assortCodes = QStringList {QString()};
        QTest::newRow("any category") << c << QStringList {"Z9", "Y8", "X7", "W6", "U4"};
        c = {};
        c.keyword = QStringLiteral("it's");
        QTest::newRow("quote searched literally") << c << QStringList {"Y8"};
        // A LIKE pattern with an unescaped percent sign would return all six products.
        c.keyword = QStringLiteral("%");
        QTest::newRow("percent is no wildcard") << c << QStringList {"X7"};
        // Unescaped, an underscore would match any single character; only the title "a_b" really
        // contains one.
        c.keyword = QStringLiteral("_");
        QTest::newRow("underscore is no wildcard") << c << QStringList {"U4"};
        c.keyword = QStringLiteral("x7");
        QTest::newRow("code without case") << c << QStringList {"X7"};
        // Finds part of 'HX-Mine-07' regardless of case, so the keyword also searches
        // supplierCmCode.
        c.keyword = QStringLiteral("mine-0");
        QTest::newRow("merchant's own code") << c << QStringList {"V5"};
        c = {};
        // The lower limit is inclusive and the upper one exclusive: Y8 at 20.5 is listed, V5 at 50
        // is not.
        c.price_lower_limit = QStringLiteral("20.5");
        c.price_upper_limit = QStringLiteral("50");
        QTest::newRow("price as numbers") << c << QStringList {"Y8", "X7", "W6"};
        c = {};
        // Several failure states combine as alternatives; Y8 and the others with "0" stay out.
        c.upLoadFails = QStringList {"2", "3", "4"};
        QTest::newRow("upload failed") << c << QStringList {"X7", "W6", "V5"};
        c = {};
        c.isModified = QStringLiteral("1");
        QTest::newRow("modified") << c << QStringList {"Y8", "V5"};
        c = {};
        // fillShop() sets no lastModifyTime, so all six tie and the id decides.
        c.sortByModifyTime = 1;
        QTest::newRow("sorted by change, ties by id")
            << c << QStringList {"Z9", "Y8", "X7", "W6", "V5", "U4"};
    }

    void filterSelectsProducts()
    {
        QFETCH(queryConditionStr, condition);
        QFETCH(QStringList, codes);
        // Works for these rows because none matches more than ten products, the default page size.
        QCOMPARE(page(condition), codes);
        // The tab count of the same filter agrees with the list.
        QCOMPARE(tabCount(condition), codes.size());
    }

    void pageRecordsCarryEveryField()
    {
        clearTables();
        QMap<QString, QString> columns;
        // Starts from a distinct text per field, so a value read into the wrong member can't go
        // unnoticed.
        for (const ProductFields::Field &field : ProductFields::all())
            columns.insert(QLatin1String(field.name),
                           QString::fromLatin1(field.name) + QStringLiteral("-v"));
        // Numbers come back in their shortest form, texts as stored, a NULL as no text.
        columns.insert(QStringLiteral("price"), QStringLiteral("12.50"));
        // The same "007" goes into a number column and a text column: the quantity comes back as
        // "7", the merchant's code unchanged.
        columns.insert(QStringLiteral("invQty"), QStringLiteral("007"));
        columns.insert(QStringLiteral("supplierCmCode"), QStringLiteral("007"));
        columns.insert(QStringLiteral("cmTitle"), QStringLiteral("红色 T恤"));
        // QString("") is empty but not null, so an empty text is stored here, while the column
        // removed on the next line becomes NULL.
        columns.insert(QStringLiteral("effectiveDate"), QString(""));
        columns.remove(QStringLiteral("upLoadFailReson"));
        insertProduct(QStringLiteral("productCode-v"), columns);
        // Written as an SQL number instead of a bound text; it must still read back as "1".
        sql(QStringLiteral("UPDATE mainProductInfo SET isModified = 1"));

        QVector<mainCommidityStr> rows;
        queryConditionStr condition;
        QCOMPARE(store()->getDataPage(rows, condition, {}), 0);
        QCOMPARE(rows.size(), 1);
        const mainCommidityStr &record = rows.first();
        for (const ProductFields::Field &field : ProductFields::all()) {
            const QString name = QLatin1String(field.name);
            // For the removed column this gives a null string, which compares equal to an empty
            // one.
            QString want = columns.value(name);
            if (name == QLatin1String("price"))
                want = QStringLiteral("12.5");
            else if (name == QLatin1String("invQty"))
                want = QStringLiteral("7");
            else if (name == QLatin1String("isModified"))
                want = QStringLiteral("1");
            QVERIFY2(record.*field.member == want, qPrintable(name + ": " + record.*field.member));
        }
        // The comparison in the loop treats null and empty alike, so these two checks are what
        // tells NULL from a stored empty text.
        QVERIFY(record.upLoadFailReson.isNull());
        QVERIFY(!record.effectiveDate.isNull());
    }

    void pricesReadAsTheirShortestText_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("trailing zero") << "12.50"
                                       << "12.5";
        QTest::newRow("cents") << "19.99"
                               << "19.99";
        QTest::newRow("below one") << "0.05"
                                   << "0.05";
        QTest::newRow("negative") << "-3.10"
                                  << "-3.1";
        QTest::newRow("whole") << "100000"
                               << "100000";
        // Too large for a 64-bit integer, so it stays a floating-point number and is shown with an
        // exponent.
        QTest::newRow("whole as real") << "1.5e20"
                                       << "1.5e+20";
        QTest::newRow("large with cents") << "9999999999999.99"
                                          << "9999999999999.99";
        QTest::newRow("three decimals") << "12.345"
                                        << "12.345";
        // Fourteen digits before the point and one after: the half must be neither rounded away
        // nor padded to two decimals.
        QTest::newRow("past two decimals' range") << "12345678901234.5"
                                                  << "12345678901234.5";
    }

    void pricesReadAsTheirShortestText()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        clearTables();
        // The price is bound as text, so the test also covers its conversion to a number on the
        // way into the table.
        insertProduct(QStringLiteral("P1"), {{"price", stored}});
        QVector<mainCommidityStr> rows;
        QCOMPARE(store()->getDataPage(rows, queryConditionStr(), {}), 0);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().price, shown);
    }

    // The written-out cents agree with the general shortest form for every price.
    void realTextMatchesTheGeneralShortestForm()
    {
        // The reference: the fewest digits that still read back as the same double.
        auto general = [](double v) {
            return QString::number(v, 'g', QLocale::FloatingPointShortest);
        };
        // Covers every cent from -3000.00 to 3000.00. Counting in whole cents and dividing gives
        // the double nearest to each price, where adding 0.01 repeatedly would drift.
        for (qint64 cents = -300000; cents <= 300000; ++cents) {
            const double value = double(cents) / 100.0;
            // On a mismatch the failure message is the cent amount, so 1999 would mean 19.99.
            if (GoodsConnection::realText(value) != general(value))
                QFAIL(qPrintable(QString::number(cents)));
        }
        // Values that are no plain cent amounts or lie at the edge of being ones: 0.1 + 0.2 needs
        // 17 digits, 2.675 and 1.005 have three decimals, 1e13 - 0.01 is a very large price with
        // cents, -0.0 has only its sign, and 5e-324 is the smallest double.
        for (double value : {0.1 + 0.2,
                             1e13 - 0.01,
                             1e13 + 0.5,
                             123456789012.35,
                             -0.0,
                             1e-7,
                             5e-324,
                             1e300,
                             2.675,
                             1.005})
            QCOMPARE(GoodsConnection::realText(value), general(value));
    }

    void pageWindowsFollowTheFilteredRows()
    {
        // Together with the six products of the shop this makes 50 rows.
        for (int i = 0; i < 44; ++i)
            insertProduct(QStringLiteral("M%1").arg(i, 2, 10, QLatin1Char('0')));
        queryConditionStr all;
        all.pageCount = 100;
        // One read large enough for the whole list serves as the reference that every window below
        // is cut from.
        const QStringList everything = page(all);
        QCOMPARE(everything.size(), 50);
        queryConditionStr c;
        c.pageOffset = 20;
        c.pageCount = 10;
        QCOMPARE(page(c), everything.mid(20, 10));
        // A page size of 0 falls back to the first ten rows, although the offset is still 20.
        c.pageCount = 0;
        QCOMPARE(page(c), everything.mid(0, 10));
        // A negative offset reads from the start.
        c.pageOffset = -1;
        c.pageCount = 10;
        QCOMPARE(page(c), everything.mid(0, 10));

        // A list that scrolls page by page reads the same rows as one read.
        QStringList scrolled;
        c.pageOffset = 0;
        c.pageCount = 20;
        scrolled += page(c);
        // The first read took 20 rows, so these start at 20, 30 and 40 with ten each and complete
        // the 50 without gap or overlap.
        for (c.pageOffset = 20, c.pageCount = 10; c.pageOffset < 50; c.pageOffset += 10)
            scrolled += page(c);
        QCOMPARE(scrolled, everything);
        // A page size far beyond the end returns just the remaining 20 rows.
        c.pageOffset = 30;
        c.pageCount = 9999999;
        QCOMPARE(page(c), everything.mid(30));

        // A change by another connection moves the windows.
        sql(QStringLiteral("DELETE FROM mainProductInfo WHERE productCode = ?"),
            {everything.at(3)});
        c.pageOffset = 20;
        c.pageCount = 10;
        // With the row at index 3 gone, later rows move up by one: offset 20 now starts at the
        // former index 21.
        QCOMPARE(page(c), everything.mid(21, 10));
        // So does one of the store's own writes.
        store()->runQuery(QStringLiteral("DELETE FROM mainProductInfo WHERE productCode = ?"),
                          {everything.at(4)});
        // The second deletion, at former index 4, moves the same window one row further, to 22. A
        // window remembered from before either change would fail here.
        QCOMPARE(page(c), everything.mid(22, 10));
    }

    void tabCountsFollowChanges()
    {
        queryConditionStr onSale;
        onSale.saleStatus = QStringLiteral("1");
        // Z9 and Y8 are on sale; of these only Z9 has no stock.
        QCOMPARE(tabCount(onSale), 2);
        queryConditionStr soldOut = onSale;
        soldOut.invQty_lower_limit = QStringLiteral("0");
        soldOut.invQty_upper_limit = QStringLiteral("0");
        QCOMPARE(tabCount(soldOut), 1);
        // T1 is on sale, sold out and modified, so it raises every count below. It arrives through
        // the fixture's connection after the store has already counted once, so an old result must
        // not be reused.
        insertProduct(QStringLiteral("T1"),
                      {{"saleStatus", "1"}, {"invQty", "0"}, {"isModified", "1"}});
        QCOMPARE(tabCount(onSale), 3);
        QCOMPARE(tabCount(soldOut), 2);
        queryConditionStr modified = onSale;
        modified.isModified = QStringLiteral("1");
        // Y8 and T1; V5 is modified too but has no sale status.
        QCOMPARE(tabCount(modified), 2);
        // A window past the single count row leaves the caller's value.
        queryConditionStr skipped = onSale;
        skipped.pageOffset = 1;
        QCOMPARE(tabCount(skipped), -7);
        // Filters the one-pass counts cannot answer are counted directly.
        queryConditionStr both = soldOut;
        both.isModified = QStringLiteral("1");
        // Only T1 is on sale, sold out and modified at once.
        QCOMPARE(tabCount(both), 1);
    }

    void categoryCountsMatchWholeCodes()
    {
        // Entry 0 is the all-products entry; then a first level with two second levels.
        const QVector<QStringList> codes {{QString()}, {"300", "12", "7"}, {"112"}};
        QVector<QStringList> onSale(3);
        QVector<QStringList> forSale(3);
        // The second argument gives a sale flag for each code, in the same shape as the codes: "1"
        // counts products on sale, "2" those that are not.
        QCOMPARE(store()->getAssortCode(codes, {{"1"}, {"1", "1", "1"}, {"1"}}, onSale), 0);
        // other_shop's product in this file counts for nobody here.
        QCOMPARE(onSale, (QVector<QStringList> {{"2", "2"}, {"1", "1", "0"}, {"1"}}));
        // The first number of a level with children covers the children's products only. Off sale,
        // W6 has 12 and X7 has 7, which gives 2. In the on-sale result above, Z9 has 300 itself
        // but neither child code, so that first number is 1, from Y8 alone.
        QCOMPARE(store()->getAssortCode(codes, {{"2"}, {"2", "2", "2"}, {"2"}}, forSale), 0);
        QCOMPARE(forSale, (QVector<QStringList> {{"3", "3"}, {"2", "1", "1"}, {"0"}}));

        // An unknown flag leaves its entry; a short result table grows instead of overflowing.
        QVector<QStringList> out {{"kept"}};
        // The flag "x" is unknown, so "kept" survives. The second entry is added to the table,
        // with 0 because X7, the one product with code 7, is not on sale.
        QCOMPARE(store()->getAssortCode({{"12"}, {"7"}}, {{"x"}, {"1"}}, out), 0);
        QCOMPARE(out, (QVector<QStringList> {{"kept"}, {"0"}}));
    }

    void targetReads()
    {
        for (int i = 0; i < 12; ++i)
            insertProduct(QStringLiteral("B%1").arg(i),
                          {{"brandCode", QStringLiteral("b%1").arg(i)},
                           {"brandName", QStringLiteral("brand %1").arg(i)}});
        QVector<QStringList> brands;
        QCOMPARE(store()->getTargetInfo(0, brands, queryConditionStr()), 0);
        // Every brand, not only the first ten; the products above without one give one entry.
        QCOMPARE(brands.size(), 13);
        // The entry without a brand comes first, so b0 is at index 1.
        QCOMPARE(brands.at(1), (QStringList {"b0", "brand 0"}));

        // An unsupported kind returns -1 and must leave the caller's rows alone.
        QVector<QStringList> untouched {{"x"}};
        QCOMPARE(store()->getTargetInfo(1, untouched, queryConditionStr()), -1);
        QCOMPARE(untouched.size(), 1);

        // One finished record for page 3, then two unfinished ones for pages 5 and 7.
        sql(QStringLiteral("INSERT INTO updateRecordInfo (account, pageNo, pageSize, upddateType, "
                           "endTime, isFinished) VALUES (?, 3, 20, 'all', 'e1', 1), "
                           "(?, 5, 20, 'sub', 'e2', 0), (?, 7, 20, 'sub', 'e3', 0)"),
            {QLatin1String(kAccount), QLatin1String(kAccount), QLatin1String(kAccount)});
        QVector<QStringList> records;
        QCOMPARE(store()->getTargetInfo(3, records, queryConditionStr()), 0);
        // Only the unfinished records are returned, the latest first: page 7 leads, and the one
        // ending at 'e2' closes the list.
        QCOMPARE(records.size(), 2);
        QCOMPARE(records.first().value(2), QStringLiteral("7"));
        QCOMPARE(records.last().value(6), QStringLiteral("e2"));
        QVector<QStringList> last;
        store()->getTargetInfo(2, last, queryConditionStr());
        QCOMPARE(last, (QVector<QStringList> {{"0", "0"}}));
    }

    void supplyCategoriesByLevel()
    {
        // F1 appears in two rows and F2 in one, so a first level listed without removing
        // duplicates would show F1 twice.
        sql(QStringLiteral("INSERT INTO supplyCateInfo (account, firstCategoryCode, "
                           "firstCategoryName, secondyCategoryCode, secondyCategoryName, "
                           "thirdCategoryCode, thirdCategoryName, fourCategoryCode, "
                           "fourCategoryName, salesChannels) VALUES "
                           "(?, 'F1', '服装', 'S1', '女装', 'T1', '上衣', 'V1', '衬衫', '1'), "
                           "(?, 'F1', '服装', 'S2', '男装', 'T2', '裤子', 'V2', '长裤', '1'), "
                           "(?, 'F2', '鞋', 'S3', '运动鞋', 'T3', '跑鞋', 'V3', '慢跑', '2')"),
            {QLatin1String(kAccount), QLatin1String(kAccount), QLatin1String(kAccount)});
        QVector<QStringList> rows;
        QCOMPARE(store()->getSupplyCateInfo(0, QString(), rows), 0);
        QCOMPARE(rows, (QVector<QStringList> {{"F1", "服装"}, {"F2", "鞋"}}));
        rows.clear();
        // An empty parent code means no restriction, so the second levels of both F1 and F2 come
        // back.
        store()->getSupplyCateInfo(1, QString(), rows);
        QCOMPARE(rows.size(), 3);
        rows.clear();
        store()->getSupplyCateInfo(1, QStringLiteral("F1"), rows);
        QCOMPARE(rows, (QVector<QStringList> {{"S1", "女装"}, {"S2", "男装"}}));
        // The levels run from 0 to 3, matching the four code columns of the table; 4 is refused
        // with -1.
        QCOMPARE(store()->getSupplyCateInfo(4, QString(), rows), -1);
    }

    void shopCategoryTree()
    {
        // Rows are inserted against their sort values, 新品 with 2 before 热卖 with 1, so the
        // insertion order can't pass for the sorted one. 热卖 is spread over three rows, one per
        // second level.
        sql(QStringLiteral("INSERT INTO shopCategoryInfo (account, firstCategoryName, "
                           "firstCategoryCode, firstCategorySort, categorySet, "
                           "secondCategoryName, secondCategoryCode, secondCategorySort) VALUES "
                           "(?, '新品', 20, 2, 1, '', '', ''), "
                           "(?, '热卖', 10, 1, 0, '夏季', '11', 2), "
                           "(?, '热卖', 10, 1, 0, '春季', '12', 1), "
                           "(?, '热卖', 10, 1, 0, '秋季', '13', 1)"),
            {QLatin1String(kAccount),
             QLatin1String(kAccount),
             QLatin1String(kAccount),
             QLatin1String(kAccount)});
        // Starts with one blank entry: the size of 2 below shows that old content is replaced, not
        // appended to.
        QVector<shopCategoryListStr> tree {shopCategoryListStr()};
        QCOMPARE(store()->getshopCategory({}, tree), 0);
        QCOMPARE(tree.size(), 2);
        QCOMPARE(tree.at(0).firstCategoryName, QStringLiteral("热卖"));
        // Two second levels with one sort value both stay.
        QCOMPARE(tree.at(0).secondCategory.size(), 3);
        // 夏季 was inserted first of the three but has sort value 2, so it ends up behind the two
        // with 1.
        QCOMPARE(tree.at(0).secondCategory.last().secondCategoryName, QStringLiteral("夏季"));
        QCOMPARE(tree.at(1).firstCategoryCode, QStringLiteral("20"));
        // A row whose second-level fields are empty gives a first level without children, not one
        // blank child.
        QVERIFY(tree.at(1).secondCategory.isEmpty());
        QCOMPARE(tree.at(1).categorySet, QStringLiteral("1"));
    }

    void readsSeeCommittedRowsWithoutWaiting()
    {
        // A writer in the middle of a batch holds its transaction open.
        sql(QStringLiteral("BEGIN IMMEDIATE"));
        // Runs in the transaction opened just above, since sql() keeps its connection, and stays
        // invisible to others until the COMMIT.
        sql(QStringLiteral("DELETE FROM mainProductInfo"));
        QElapsedTimer timer;
        timer.start();
        // The store still sees the six committed products, not the pending deletion.
        QCOMPARE(page(queryConditionStr()).size(), 6);
        queryConditionStr onSale;
        onSale.saleStatus = QStringLiteral("1");
        QCOMPARE(tabCount(onSale), 2);
        // Correct rows alone are not enough: a read that waits for the lock and then succeeds
        // would pass the checks above, so the time is limited too.
        QVERIFY2(timer.elapsed() < 2000, "the reads waited for the writer");
        sql(QStringLiteral("COMMIT"));
        // After the commit the same calls must return the new state, so nothing read during the
        // transaction may be kept.
        QCOMPARE(page(queryConditionStr()).size(), 0);
        QCOMPARE(tabCount(onSale), 0);
    }

    void statusCounts()
    {
        QVERIFY(!store()->isManiProductInfoEmpty());
        // Y8 and V5 are the modified products of the shop.
        QCOMPARE(store()->getModfiedInfoNum(true), 2);
        clearTables();
        QVERIFY(store()->isManiProductInfoEmpty());
        QCOMPARE(store()->getModfiedInfoNum(true), 0);
        // A count over an empty table still returns one row, and its value 0 is the result.
        QCOMPARE(store()->isExisted(QStringLiteral("SELECT count(id) FROM mainProductInfo")), 0);
        // Without any row the answer is -1, the same as for a statement that can't run, as the
        // next line checks.
        QCOMPARE(store()->isExisted(QStringLiteral("SELECT id FROM mainProductInfo")), -1);
        QCOMPARE(store()->isExisted(QStringLiteral("SELECT nonsense FROM nowhere")), -1);
    }
};

TORAVI_TEST_CLASS(ReaderListTest)
#include "ReaderListTest.moc"
