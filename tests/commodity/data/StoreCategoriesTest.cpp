/*
 * Feeds hand-built server replies to the store's writer and counts or reads the rows that arrive
 * in the category tables. Both kinds of category follow one pattern: a certain reply starts the
 * list afresh and the others add to it. For shop categories the page argument decides this, for
 * supply categories the sales channel. The order of replies therefore matters, and each test sends
 * them in sequence to one writer after init has emptied the tables.
 */
#include "GoodsStoreFixture.h"

#include "commodity/data/StoreCommidityData.h"
#include "tests/support/TestSupport.h"

using namespace GoodsStoreFixture;

namespace {

QJsonObject shopPage(const QJsonArray &list)
{
    return QJsonObject {{QStringLiteral("ret"), QStringLiteral("Y")},
                        {QStringLiteral("list"), list}};
}

// The secondCategory key is left out altogether when there are no second levels, so the writer
// also meets a reply without that key.
QJsonObject firstLevel(int code, const QString &name, const QJsonArray &seconds = {})
{
    QJsonObject first {{QStringLiteral("firstCategoryCode"), code},
                       {QStringLiteral("firstCategoryName"), name},
                       {QStringLiteral("firstCategorySort"), 1},
                       {QStringLiteral("categorySet"), 0}};
    if (!seconds.isEmpty())
        first.insert(QStringLiteral("secondCategory"), seconds);
    return first;
}

// The prefix and the running number make each fourth-level code distinct within a call, while the
// upper levels repeat. A count of 0 still names the channel but carries an empty list.
QJsonObject supply(const QString &channel, int count, const QString &prefix)
{
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(
            QJsonObject {{QStringLiteral("firstCategoryCode"), prefix + QStringLiteral("1")},
                         {QStringLiteral("firstCategoryName"), QStringLiteral("一级")},
                         {QStringLiteral("secondyCategoryCode"), QStringLiteral("2")},
                         {QStringLiteral("secondyCategoryName"), QStringLiteral("二级")},
                         {QStringLiteral("fourCategoryCode"), prefix + QString::number(i)}});
    return QJsonObject {{QStringLiteral("salesChannels"), channel},
                        {QStringLiteral("operatCategoryInfo"), list}};
}

} // namespace

class StoreCategoriesTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { login(); }
    void init() { clearTables(); }

    void shopCategoryPagesReplaceThenAdd()
    {
        Writer writer;
        // Puts in a category that the next first page has to remove.
        writer->dataReady(0, 0, shopPage({firstLevel(1, "旧")}), -1);
        const QJsonArray seconds {QJsonObject {{"secondCategoryCode", "11"},
                                               {"secondCategoryName", "夏"},
                                               {"secondCategorySort", 2}},
                                  QJsonObject {{"secondCategoryCode", "12"},
                                               {"secondCategoryName", "春"},
                                               {"secondCategorySort", 1}}};
        // The page argument -1 stands for a first page, which replaces the table. Category 10
        // gives one row for each of its two second levels, and 20 gives a single row with an empty
        // second code. Rows are stored in the order of the reply: 11 comes before 12 although its
        // sort number is higher.
        writer->dataReady(
            0, 0, shopPage({firstLevel(10, "热卖", seconds), firstLevel(20, "新")}), -1);
        QCOMPARE(sql(QStringLiteral("SELECT firstCategoryCode, secondCategoryCode, account FROM "
                                    "shopCategoryInfo ORDER BY id")),
                 (QVector<QStringList> {
                     {"10", "11", kAccount}, {"10", "12", kAccount}, {"20", "", kAccount}}));
        // A later page adds; a first page without categories or a failed reply keeps the table.
        writer->dataReady(0, 0, shopPage({firstLevel(30, "更多")}), 2);
        // Three rows plus the one added by page 2 make 4. The empty first page must not wipe them,
        // and the reply with 1 as its second argument is dropped although its body looks valid.
        writer->dataReady(0, 0, shopPage({}), -1);
        writer->dataReady(0, 1, shopPage({firstLevel(40, "失败")}), -1);
        QCOMPARE(count(QStringLiteral("shopCategoryInfo")), 4);
    }

    void supplyCategoriesByChannel()
    {
        Writer writer;
        writer->supplyCateInfo(supply("1", 101, "a"), 0);
        QCOMPARE(count(QStringLiteral("supplyCateInfo")), 101);
        // Channel "2" adds to the list: the 101 rows of channel "1" stay, and 101 + 100 gives 201,
        // all under the signed-in account.
        writer->supplyCateInfo(supply("2", 100, "b"), 0);
        QCOMPARE(count(QStringLiteral("supplyCateInfo"), QStringLiteral("salesChannels = '1'")),
                 101);
        QCOMPARE(count(QStringLiteral("supplyCateInfo"),
                       QStringLiteral("account = ?"),
                       {QLatin1String(kAccount)}),
                 201);
        // Channel "1" starts a fresh list.
        writer->supplyCateInfo(supply("1", 0, "c"), 0);
        QCOMPARE(count(QStringLiteral("supplyCateInfo")), 0);
    }
};

TORAVI_TEST_CLASS(StoreCategoriesTest)
#include "StoreCategoriesTest.moc"
