/*
 * Logs in as the LP merchant, for whom the store starts without supply categories, and checks that
 * the import and the export dialog each fetch them when opened. Both tests first show that the
 * store is empty, then open the dialog and wait for its category box to fill and for the request
 * to turn up at the fake. The account is state of the whole process, so it is switched in
 * initTestCase and switched back in cleanupTestCase.
 */
#include "ExchangeFixture.h"

#include "app/CommonData.h"
#include "commodity/data/CommidityDataStore.h"
#include "commodity/importexport/CommodityExportWindow.h"
#include "commodity/importexport/CommodityImportWindow.h"
#include "login/LogDataProc.h"
#include "net/NetWorkProc.h"
#include "services/WindowManager.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>

// The LP merchant's start-up fetches no supply categories; "商品导入" still offers them.
class LpImportCategoriesTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void importWindowFetchesTheCategoriesAndATemplate();
    void exportDialogFetchesTheCategories();

private:
    static bool logIn(const QString &account, const QString &password);
};

// Runs the program's own login against the fake: it fetches the public key, sends the request and
// waits for the outcome. The result is true only if the wait ended in time and the user info now
// names the wanted account.
bool LpImportCategoriesTest::logIn(const QString &account, const QString &password)
{
    QWidget window;
    auto *proc = new LogDataProc(&window);
    QSignalSpy hints(proc, &LogDataProc::msgHint);
    NetWorkProc::getInstance()->setLogFlag(false);
    proc->getPublickey();
    // The key arrives asynchronously and the login request is sent only once it is there.
    if (!TestSupport::waitUntil([proc] { return !proc->publicKey().isEmpty(); }, 10000))
        return false;
    proc->uiRequest(1, {account, password, QString(), QStringLiteral("0"), QStringLiteral("0")});
    const bool ended = TestSupport::waitUntil(
        [&hints] {
            // Other hints may come before the awaited one, so the whole list is searched on each
            // poll and not just its last entry.
            for (const QVariantList &hint : hints) {
                if (hint.at(0).toInt() == 17)
                    return true;
            }
            return false;
        },
        20000);
    NetWorkProc::getInstance()->setLogFlag(true);
    return ended && CommonData::getInstance()->getUserInfo().userName == account;
}

void LpImportCategoriesTest::initTestCase()
{
    // The shared login comes first and the LP login replaces it. The supplier type is checked so
    // that the tests cannot pass by accident under an ordinary account.
    QVERIFY(GoodsRoad::loggedIn());
    FakeMarket &fake = GoodsRoad::market();
    QVERIFY(logIn(fake.lpAccount(), fake.lpPassword()));
    QCOMPARE(CommonData::getInstance()->getUserInfo().supplierType, QStringLiteral("LP"));
    QVERIFY(ExchangeFixture::reset());
}

void LpImportCategoriesTest::cleanupTestCase()
{
    FakeMarket &fake = GoodsRoad::market();
    QVERIFY(logIn(fake.demoAccount(), fake.demoPassword()));
    // The goods store does not follow a change of account by itself, so it is set again after the
    // login.
    CommidityDataStore::getInstance()->setDb();
}

void LpImportCategoriesTest::importWindowFetchesTheCategoriesAndATemplate()
{
    // What the LP merchant's start-up leaves: no supply categories, none asked for.
    goodsApi::getInstance()->getBasicData();
    QCOMPARE(GoodsRoad::count("SELECT count(*) FROM supplyCateInfo"), 0);
    // Checked before the dialog exists, so that the request found later can be put down to the
    // dialog.
    QVERIFY(GoodsRoad::market().requestsTo(GoodsRoutes::supplyCatePrefix + "1").isEmpty());
    QPointer<CommodityImportWindow> window
        = new CommodityImportWindow(QStringLiteral("CommodityImportWindow"));
    window->show();
    auto *box = window->findChild<QComboBox *>("categoryBox");
    // The fetch runs in the background, so the box is still filling after show(). It has no prompt
    // entry, so one entry is enough.
    QTRY_VERIFY_WITH_TIMEOUT(box->count() > 0, 10000);
    QVERIFY(!GoodsRoad::market().requestsTo(GoodsRoutes::supplyCatePrefix + "1").isEmpty());
    QCOMPARE(box->currentIndex(), -1);
    auto *button = window->findChild<QPushButton *>("templateBtn");
    QVERIFY(!button->isEnabled());
    box->setCurrentIndex(0);
    QVERIFY(button->isEnabled());
    button->click();
    QTRY_VERIFY_WITH_TIMEOUT(!window->savedTemplatePath().isEmpty(), 10000);
    QVERIFY(QFileInfo::exists(window->savedTemplatePath()));
    window->close();
    QTRY_VERIFY(window.isNull());
}

void LpImportCategoriesTest::exportDialogFetchesTheCategories()
{
    // As the LP merchant's start-up leaves the store: no supply categories. The goods store
    // of this process was opened for the account logged in first.
    CommidityDataStore::getInstance()->setDb();
    GoodsRoad::query("DELETE FROM supplyCateInfo");
    QCOMPARE(GoodsRoad::count("SELECT count(*) FROM supplyCateInfo"), 0);
    // The import test has already asked for the categories. Without clearing the record, the check
    // for a new request would pass on that old one.
    GoodsRoad::market().clearRequests();
    QWidget page;
    page.resize(900, 600);
    page.show();
    WindowManager::getInstance()->openCommodityExportWindow(&page);
    QPointer<CommodityExportWindow> window = page.findChild<CommodityExportWindow *>();
    QVERIFY(window);
    auto *first = window->findChild<QComboBox *>("comboBox_category_first");
    // Entry 0 is the prompt "请选择一级类目", so more than one entry is needed to show that real
    // categories have arrived.
    QTRY_VERIFY_WITH_TIMEOUT(first->count() > 1, 10000);
    QTRY_VERIFY(!GoodsRoad::market().requestsTo(GoodsRoutes::supplyCatePrefix + "1").isEmpty());
    QCOMPARE(first->itemText(0), QStringLiteral("请选择一级类目"));
    QCOMPARE(first->currentIndex(), 0);
    // Filled in, nothing chosen: the export still waits for a choice.
    QVERIFY(!window->findChild<QPushButton *>("pushButton_export")->isEnabled());
    window->close();
    QTRY_VERIFY(window.isNull());
}

TORAVI_TEST_CLASS(LpImportCategoriesTest)
#include "LpImportCategoriesTest.moc"
