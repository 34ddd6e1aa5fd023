/*
 * Pins the column lists that goods statements are built from, and checks that each product field
 * is read from the column of the same name. The first test compares the lists, order included,
 * with names written out here. The second stores a different text in each column, reads the
 * product back through two store calls and compares every member listed in members(). Both run on
 * the fixture's account, with the tables emptied beforehand.
 */
#include "GoodsStoreFixture.h"
#include "commodity/data/CommidityDataStore.h"
#include "commodity/data/GoodsTables.h"
#include "commodity/data/mainCommidityStr.h"
#include "commodity/data/queryConditionStr.h"
#include "tests/support/TestSupport.h"

#include <QVector>

using namespace GoodsStoreFixture;

namespace {
// The product texts in the record's order, with the member each one fills.
struct Member
{
    // Pairs a column name with a pointer to the member it should fill, so one loop can write the
    // columns and later check the fields.
    const char *column;
    QString mainCommidityStr::*member;
};

const QVector<Member> &members()
{
    // The three edit and upload marks sit before supplierCmCode here, while the column lists below
    // put them after assortName. The second test works by name, so the difference doesn't affect
    // it.
    static const QVector<Member> all {
        {"supplierCode", &mainCommidityStr::supplierCode},
        {"productCode", &mainCommidityStr::productCode},
        {"cmTitle", &mainCommidityStr::cmTitle},
        {"cmmdtyType", &mainCommidityStr::cmmdtyType},
        {"categoryCode", &mainCommidityStr::categoryCode},
        {"categoryName", &mainCommidityStr::categoryName},
        {"brandCode", &mainCommidityStr::brandCode},
        {"brandName", &mainCommidityStr::brandName},
        {"price", &mainCommidityStr::price},
        {"invQty", &mainCommidityStr::invQty},
        {"assortCode", &mainCommidityStr::assortCode},
        {"sellPoint", &mainCommidityStr::sellPoint},
        {"freightTemplateId", &mainCommidityStr::freightTemplateId},
        {"saleStatus", &mainCommidityStr::saleStatus},
        {"lastModifyTime", &mainCommidityStr::lastModifyTime},
        {"createTime", &mainCommidityStr::createTime},
        {"isModified", &mainCommidityStr::isModified},
        {"upLoadFail", &mainCommidityStr::upLoadFail},
        {"upLoadFailReson", &mainCommidityStr::upLoadFailReson},
        {"supplierCmCode", &mainCommidityStr::supplierCmCode},
        {"effectiveDate", &mainCommidityStr::effectiveDate},
        {"freightTemplateName", &mainCommidityStr::freightTemplateName},
        {"assortName", &mainCommidityStr::assortName}};
    return all;
}
} // namespace

// The column lists the store's statements are written from, and the record every product
// read fills by column name.
class ProductColumnsTest : public QObject
{
    Q_OBJECT
private slots:
    // Runs once, before init(), which needs the account's path to reach the right file.
    void initTestCase() { login(); }
    // Qt Test calls this before every test function and again before every data row.
    void init() { clearTables(); }

    // Statements and readers by position depend on these orders.
    void columnListsKeepTheirOrder_data()
    {
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QStringList>("expected");
        // The run of columns shared by the download, edited, stored and table lists; they differ
        // in what stands before and after it.
        const QStringList described {"cmTitle",
                                     "cmmdtyType",
                                     "categoryCode",
                                     "categoryName",
                                     "brandCode",
                                     "brandName",
                                     "price",
                                     "invQty",
                                     "assortCode",
                                     "sellPoint",
                                     "freightTemplateId",
                                     "saleStatus",
                                     "lastModifyTime",
                                     "createTime",
                                     "supplierCmCode",
                                     "effectiveDate",
                                     "freightTemplateName",
                                     "assortName"};
        const QStringList marks {"isModified", "upLoadFail", "upLoadFailReson"};
        // The product table ends with ten spare columns, spare0 to spare9.
        QStringList spares;
        for (int i = 0; i <= 9; ++i)
            spares << QStringLiteral("spare%1").arg(i);
        QTest::newRow("download") << GoodsTables::downloadColumns()
                                  << QStringList {"account", "supplierCode", "productCode"}
                + described;
        // This list starts with productCode, the others with account, so values bound by position
        // for one don't fit the other.
        QTest::newRow("edited") << GoodsTables::editedProductColumns()
                                << QStringList {"productCode", "account", "supplierCode"}
                + described + marks;
        QTest::newRow("stored") << GoodsTables::storedProductColumns()
                                << QStringList {"account", "supplierCode", "productCode"}
                + described + marks;
        QTest::newRow("product table")
            << GoodsTables::columnsOf(QLatin1String(GoodsTables::kMainProduct))
            << QStringList {"id", "account", "supplierCode", "productCode"} + described + marks
                + spares;
        // These last two rows compare against the product table's list instead of literals. They
        // rely on the row above, which pins that list name by name; a column added to only one of
        // the tables fails here.
        QTest::newRow("pre-edit copies")
            << GoodsTables::columnsOf(QLatin1String(GoodsTables::kMainProductModify))
            << GoodsTables::columnsOf(QLatin1String(GoodsTables::kMainProduct));
        QTest::newRow("product copies")
            << GoodsTables::productCopyColumns()
            << GoodsTables::columnsOf(QLatin1String(GoodsTables::kMainProduct));
    }
    void columnListsKeepTheirOrder()
    {
        QFETCH(QStringList, list);
        QFETCH(QStringList, expected);
        QCOMPARE(list, expected);
    }

    // Both readers of the store, the selection's and the list page's, and the record's own
    // lookup by name.
    void everyFieldReadsItsOwnColumn()
    {
        QMap<QString, QString> columns;
        // Each column gets its own name plus "-v", such as "brandCode-v", so a swapped pair of
        // fields shows up as a wrong text. Even "price-v" survives, since SQLite keeps a text it
        // can't convert to a number.
        for (const Member &m : members())
            columns.insert(QLatin1String(m.column), QLatin1String(m.column) + QStringLiteral("-v"));
        // The map overrides the code passed to insertProduct(), so without this line the row would
        // be stored as "productCode-v" and the selection by P1 would find nothing.
        columns.insert(QStringLiteral("productCode"), QStringLiteral("P1"));
        insertProduct(QStringLiteral("P1"), columns);

        QVector<mainCommidityStr> selected;
        CommidityDataStore::getInstance()->getSelectedGoodsData({"P1"}, QStringList(), selected);
        QCOMPARE(selected.size(), 1);
        QVector<mainCommidityStr> page;
        QCOMPARE(CommidityDataStore::getInstance()->getDataPage(
                     page, queryConditionStr(), QStringList()),
                 0);
        QCOMPARE(page.size(), 1);
        for (const Member &m : members()) {
            const QString column = QLatin1String(m.column);
            const QString want = columns.value(column);
            QCOMPARE(selected.first().*m.member, want);
            QCOMPARE(page.first().*m.member, want);
            // field() returns a pointer, so it is checked before the next line dereferences it.
            QVERIFY2(selected.first().field(column), qPrintable(column));
            QCOMPARE(*selected.first().field(column), want);
        }
        // The table has an account column but the record has no such field; an unknown name has to
        // give a null pointer, not an empty text.
        QVERIFY(!selected.first().field(QStringLiteral("account")));
    }
};

TORAVI_TEST_CLASS(ProductColumnsTest)
#include "ProductColumnsTest.moc"
