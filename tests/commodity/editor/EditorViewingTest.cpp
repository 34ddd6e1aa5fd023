/*
 * Opens a product, visits its 其它信息 tab and moves on to a second product, checking that the move
 * raises no question. Each data row changes the category or sale values in the detail the fake
 * market serves, or whether the shop's categories are in the local table. The altered detail must
 * be in place before the product is opened, and the tab must be set up and filled before the move,
 * or the page's handling of those values would not be tested.
 */
#include "EditorFixture.h"
#include "tests/support/TestSupport.h"

#include "commodity/editor/CMOtherInfoWidget.h"
#include "commodity/editor/CommodityInfoWidget.h"
#include "commodity/kit/CustomComboBox.h"

#include <QJsonObject>
#include <QLabel>
#include <QTabWidget>
#include <QTest>

namespace {
// Answers "否" to every question box while it lives, and keeps their texts.
struct QuestionWatch
{
    // The member declared below is constructed before this body runs, so it can be used here.
    QuestionWatch() { answers.every(Question::Answer::No); }
    QStringList asked() const { return answers.shown(); }
    TestSupport::Answers answers {};
};

// Gives the index of the first tab whose title matches exactly, or -1 if there is none.
int tabNamed(QTabWidget *tabs, const QString &title)
{
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->tabText(i) == title)
            return i;
    }
    return -1;
}
} // namespace

// Looking at a product is never an edit: the pane asks about unsaved changes only after one.
class EditorViewingTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(EditorFixture::loggedIn()); }
    void init()
    {
        EditorFixture::reset();
        // QTest runs init() before each data row, so categories inserted by one row cannot reach
        // the next. The row without downloaded categories depends on this.
        EditorFixture::sql(QStringLiteral("DELETE FROM shopCategoryInfo"));
    }

    void viewingOtherInfoAsksNothing_data()
    {
        // An empty "changes" serves the detail as the market made it; "localCategory" false leaves
        // shopCategoryInfo empty.
        QTest::addColumn<QJsonObject>("changes");
        QTest::addColumn<bool>("localCategory");
        QTest::newRow("as the shop serves it") << QJsonObject() << true;
        // Both codes match inserted rows: 10 is the first category, 12 a second one under it.
        QTest::newRow("category paths with the trailing separator")
            << QJsonObject {{QStringLiteral("assortCode"), QStringLiteral("10>12;")}} << true;
        QTest::newRow("two categories by their codes")
            << QJsonObject {{QStringLiteral("assortCode"), QStringLiteral("12,13")}} << true;
        // Neither 90 nor 91 is ever inserted, so the path finds no local row even though the table
        // is filled.
        QTest::newRow("a category the shop no longer has")
            << QJsonObject {{QStringLiteral("assortCode"), QStringLiteral("90>91;")}} << true;
        // The same path as in the trailing separator row, but with no local rows to look it up in.
        QTest::newRow("categories not downloaded")
            << QJsonObject {{QStringLiteral("assortCode"), QStringLiteral("10>12;")}} << false;
        QTest::newRow("no category")
            << QJsonObject {{QStringLiteral("assortCode"), QString()}} << true;
        QTest::newRow("scheduled without a date")
            << QJsonObject {{QStringLiteral("saleStatus"), QStringLiteral("0")},
                            {QStringLiteral("saleDate"), QString()}}
            << true;
        // Counted from today, so the date stays in the future whenever the test runs.
        QTest::newRow("scheduled with a date")
            << QJsonObject {{QStringLiteral("saleStatus"), QStringLiteral("0")},
                            {QStringLiteral("saleDate"),
                             QDate::currentDate().addDays(9).toString(Qt::ISODate)}}
            << true;
    }
    void viewingOtherInfoAsksNothing()
    {
        QFETCH(QJsonObject, changes);
        QFETCH(bool, localCategory);
        if (localCategory) {
            // Gives two second categories under the same first one: 分类12 with code and sort 12,
            // and 分类13 with code and sort 13.
            for (const char *second : {"12", "13"}) {
                EditorFixture::sql(
                    QStringLiteral("INSERT INTO shopCategoryInfo (account, firstCategoryName, "
                                   "firstCategoryCode, firstCategorySort, secondCategoryName, "
                                   "secondCategoryCode, secondCategorySort) "
                                   "VALUES (?,?,?,?,?,?,?)"),
                    {EditorFixture::account(),
                     QStringLiteral("服装"),
                     QStringLiteral("10"),
                     1,
                     QStringLiteral("分类") + QLatin1String(second),
                     QLatin1String(second),
                     QString::fromLatin1(second).toInt()});
            }
        }
        FakeMarket &fake = EditorFixture::market();
        // A product of the shop with a shop category, a freight template and the other sections.
        QString code;
        // Tries up to 50 products and stops at the first whose made detail has a non-empty
        // assortCode. If none has one, code stays empty and the check after the loop fails the
        // test.
        for (int skip = 0; code.isEmpty() && skip < 50; ++skip) {
            const QString candidate = EditorFixture::shopCode(false, skip);
            if (!fake.editor()
                     .madeDetail(candidate)
                     .value(QStringLiteral("assortCode"))
                     .toString()
                     .isEmpty())
                code = candidate;
        }
        QVERIFY(!code.isEmpty());
        const QString other = EditorFixture::shopCode(true);
        QJsonObject detail = fake.editor().madeDetail(code);
        // insert() replaces a key that is already there, so a row's assortCode takes the place of
        // the one the product was chosen for.
        for (auto it = changes.begin(); it != changes.end(); ++it)
            detail.insert(it.key(), it.value());
        fake.editor().setDetail(code, detail);
        EditorFixture::storeShopProduct(code);
        EditorFixture::storeShopProduct(other);

        QWidget window;
        auto *pane = new CommodityInfoWidget(&window);
        window.resize(1200, 700);
        pane->resize(window.size());
        window.show();
        QVERIFY(pane->onProductCodeTriggered(code, false));
        QVERIFY(TestSupport::waitUntil([pane] { return !pane->isPlaceholderMode(); }, 8000));
        auto *tabs = pane->findChild<QTabWidget *>(QStringLiteral("commodityTabWidget"));
        const int otherTab = tabNamed(tabs, QStringLiteral("其它信息"));
        QVERIFY(otherTab >= 0);
        tabs->setCurrentIndex(otherTab);
        auto *page = pane->findChild<CMOtherInfoWidget *>();
        QVERIFY(page && page->isSetUp());
        // The shop's template list has come and is shown.
        QTRY_VERIFY(page->freightComboBox() && page->freightComboBox()->count() > 0);

        // Created only now, so it covers the move to the other product and not the first opening.
        QuestionWatch watch;
        QVERIFY(pane->onProductCodeTriggered(other, false));
        QCOMPARE(watch.asked(), QStringList());
        // Shows that the move really took place; without it, an empty list of questions could also
        // mean that the pane had stayed on the first product.
        QCOMPARE(pane->productCode(), other);
    }
};

TORAVI_TEST_CLASS(EditorViewingTest)
#include "EditorViewingTest.moc"
