#include "EditorFixture.h"
#include "tests/support/TestSupport.h"

#include "commodity/data/goodsApi.h"
#include "commodity/editor/CmBasicInfoWidget.h"
#include "commodity/editor/CommodityInfoWidget.h"
#include "commodity/manager/CommodityManagerCommodityTableView.h"
#include "commodity/manager/CommodityManagerCommodityWidget.h"
#include "commodity/manager/CommodityManagerCore.h"
#include "commodity/manager/CommodityManagerWindow.h"
#include "mainframe/CommonPageWidget.h"
#include "mainframe/CustomTabBar.h"
#include "mainframe/MacFrame.h"
#include "mainframe/TabWidget.h"
#include "services/MenuFunction.h"
#include "widgets/Question.h"
#include "widgets/controls/CSplitter.h"
#include "widgets/tables/QLimitEdit.h"

#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <memory>

class EditorWiringTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(EditorFixture::loggedIn());
        // The manager's first open offers a full download; this test declines it.
        CommodityManagerCore::setFullDownloadPrompt([] { return 2; });
    }
    void init() { EditorFixture::reset(); }

    void goodsManagerHoldsThePaneBelowItsList();
    void closingThePageOrEndingAsksAboutAnUnsentEdit();
    void aHeldCheckEndsWithTheProgram_data();
    void aHeldCheckEndsWithTheProgram();
};

void EditorWiringTest::goodsManagerHoldsThePaneBelowItsList()
{
    QVERIFY(TestSupport::waitUntil([] { return !goodsApi::getInstance()->getDownloadStatus(); },
                                   30000));
    CommodityManagerWindow window;
    window.resize(1300, 800);
    window.show();
    auto *pane = qobject_cast<CommodityInfoWidget *>(window.detailWidget());
    QVERIFY(pane);
    QCOMPARE(window.splitter()->widget(1), pane);
    // It starts folded: the upload bar is hidden until a product is chosen.
    QVERIFY(!window.uploadButton()->parentWidget()->isVisible());
    const QString code = EditorFixture::shopCode(false, 16);
    EditorFixture::storeShopProduct(code);
    // Chosen from the list's rows: a list without rows shows no product below it.
    EditorFixture::sql(
        QStringLiteral("UPDATE mainProductInfo SET saleStatus = '1', assortCode = ''"));
    CommodityManagerCore *core = CommodityManagerCore::getInstance();
    queryConditionStr onSale = core->condition();
    onSale.saleStatus = QStringLiteral("1");
    core->freshTableView(onSale);
    QCOMPARE(window.commodityWidget()->table(0)->model()->rowCount(), 1);
    const bool kept = emit window.commodityWidget()->productCodeTriggered(code, false);
    QVERIFY(kept);
    QVERIFY(window.uploadButton()->parentWidget()->isVisible());
    QVERIFY(TestSupport::waitUntil([pane] { return !pane->isPlaceholderMode(); }, 8000));
    QCOMPARE(pane->productCode(), code);
    CommodityManagerCore::getInstance()->setNavigationIndex(0);
}

// The goods page in the workbench, with an edit not uploaded yet: its tab's close and the end of
// the program ask as choosing another product does. "是" uploads it and keeps page and program;
// "否" lets the page go without it.
void EditorWiringTest::closingThePageOrEndingAsksAboutAnUnsentEdit()
{
    QVERIFY(TestSupport::waitUntil([] { return !goodsApi::getInstance()->getDownloadStatus(); },
                                   30000));
    FakeMarket &fake = EditorFixture::market();
    MacFrame frame;
    frame.setExitQuestion([](const QString &) { return 1; });
    frame.show();
    frame.addTabPage(PageCommodity, QStringLiteral("商品管理"));
    CustomTabBar *row = frame.tabWidget()->tabBar();
    QCOMPARE(row->count(), 1);
    QPointer<QWidget> page = frame.pageContainer()->pageAt(0);
    auto *window = qobject_cast<CommodityManagerWindow *>(page);
    QVERIFY(window);
    auto *pane = qobject_cast<CommodityInfoWidget *>(window->detailWidget());
    QVERIFY(pane);
    // Chosen from the list, its one row.
    const QString code = EditorFixture::shopCode(false, 17);
    EditorFixture::storeShopProduct(code);
    EditorFixture::sql(
        QStringLiteral("UPDATE mainProductInfo SET saleStatus = '1', assortCode = ''"));
    CommodityManagerCore *core = CommodityManagerCore::getInstance();
    queryConditionStr onSale = core->condition();
    onSale.saleStatus = QStringLiteral("1");
    core->freshTableView(onSale);
    QTRY_COMPARE(window->commodityWidget()->table(0)->model()->rowCount(), 1);
    QVERIFY(emit window->commodityWidget()->productCodeTriggered(code, false));
    const auto edit = [pane](const QString &text) {
        if (!TestSupport::waitUntil([pane] { return !pane->isPlaceholderMode(); }, 8000))
            return false;
        auto *title = pane->page(0)->findChild<QLimitEdit *>(QStringLiteral("cmTitle"));
        if (!title)
            return false;
        title->setText(text);
        return true;
    };
    const QString question = QStringLiteral("您修改的商品还未上传，为避免丢失，是否立即上传");
    const auto uploaded = [&fake, pane] {
        return fake.waitForRequests(GoodsRoutes::sensitivePath)
            && TestSupport::waitUntil([pane] { return !pane->isSaving(); }, 15000);
    };

    // 窗口 → 关闭标签页
    QVERIFY(edit(QStringLiteral("关页前改的标题")));
    fake.clearRequests();
    TestSupport::Answers answers({Question::Answer::Yes});
    emit MenuFunction::getInstance()->signalCloseTab();
    QVERIFY2(answers.shown().join(QLatin1Char('|')).contains(question),
             qPrintable(answers.shown().join(QLatin1Char('|'))));
    QCOMPARE(row->count(), 1);
    QCOMPARE(frame.pageContainer()->pageAt(0), page.data());
    QVERIFY(uploaded());

    // 切换账号, after its own question
    QVERIFY(edit(QStringLiteral("换账号前改的标题")));
    fake.clearRequests();
    answers.add({Question::Answer::Yes});
    emit MenuFunction::getInstance()->signalChangeAccount();
    QCOMPARE(answers.asked(), 2);
    QVERIFY(answers.texts(1).join(QLatin1Char('|')).contains(question));
    QCOMPARE(frame.exitCode(), 0);
    QVERIFY(uploaded());

    QVERIFY(edit(QStringLiteral("不要了的标题")));
    answers.add({Question::Answer::No});
    emit MenuFunction::getInstance()->signalCloseTab();
    QCOMPARE(answers.asked(), 3);
    QCOMPARE(row->count(), 0);
    QTRY_VERIFY(!page);
    core->setNavigationIndex(0);
}

void EditorWiringTest::aHeldCheckEndsWithTheProgram_data()
{
    QTest::addColumn<bool>("changeAccount");
    QTest::newRow("切换账号") << true;
    QTest::newRow("退出 Toravi助手") << false;
}

// The server holds the title's check of a save when the merchant ends the program or changes
// the account: the program's loop ends as the start-up runs it, the frame goes with its pages,
// and the late answer finds nobody: nothing is compared or uploaded.
void EditorWiringTest::aHeldCheckEndsWithTheProgram()
{
    QFETCH(bool, changeAccount);
    QVERIFY(TestSupport::waitUntil([] { return !goodsApi::getInstance()->getDownloadStatus(); },
                                   30000));
    FakeMarket &fake = EditorFixture::market();
    auto frame = std::make_unique<MacFrame>();
    frame->setExitQuestion([](const QString &) { return 1; });
    frame->show();
    frame->addTabPage(PageCommodity, QStringLiteral("商品管理"));
    auto *window = qobject_cast<CommodityManagerWindow *>(frame->pageContainer()->pageAt(0));
    QVERIFY(window);
    auto *pane = qobject_cast<CommodityInfoWidget *>(window->detailWidget());
    QVERIFY(pane);
    const QString code = EditorFixture::shopCode(false, changeAccount ? 23 : 24);
    EditorFixture::storeShopProduct(code);
    EditorFixture::sql(
        QStringLiteral("UPDATE mainProductInfo SET saleStatus = '1', assortCode = ''"));
    CommodityManagerCore *core = CommodityManagerCore::getInstance();
    const auto navigation = qScopeGuard([core] { core->setNavigationIndex(0); });
    queryConditionStr onSale = core->condition();
    onSale.saleStatus = QStringLiteral("1");
    onSale.keyword = code;
    core->freshTableView(onSale);
    // Its own product is listed (under load a late list of the row before may stand beside it).
    const auto listed = [window, code] {
        const QAbstractItemModel *model = window->commodityWidget()->table(0)->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            for (int column = 0; column < model->columnCount(); ++column) {
                if (model->index(row, column).data().toString() == code)
                    return true;
            }
        }
        return false;
    };
    QTRY_VERIFY(listed());
    QVERIFY(emit window->commodityWidget()->productCodeTriggered(code, false));
    QVERIFY(TestSupport::waitUntil([pane] { return !pane->isPlaceholderMode(); }, 8000));
    pane->page(0)
        ->findChild<QLimitEdit *>(QStringLiteral("cmTitle"))
        ->setText(QStringLiteral("来不及的标题"));
    fake.queueReply(GoodsRoutes::sensitivePath, FakeReply::held());
    const auto release = qScopeGuard([&fake] { fake.releaseHeld(); });
    fake.clearRequests();
    // Asked for as soon as the server holds the check, whatever the save does meanwhile.
    bool asked = false;
    QTimer watch;
    connect(&watch, &QTimer::timeout, &watch, [&] {
        if (asked || fake.heldCount() != 1 || !pane->isSaving())
            return;
        asked = true;
        if (changeAccount)
            emit MenuFunction::getInstance()->signalChangeAccount();
        else
            emit MenuFunction::getInstance()->signalQuitApplication();
    });
    watch.start(10);
    window->uploadButton()->click();
    // A program that would not end is ended here, and the test fails on its code.
    QTimer stuck;
    stuck.setSingleShot(true);
    connect(&stuck, &QTimer::timeout, qApp, [] { QCoreApplication::exit(-1); });
    stuck.start(20000);
    const int exitCode = QCoreApplication::exec();
    stuck.stop();
    watch.stop();
    QVERIFY(asked);
    QCOMPARE(exitCode, changeAccount ? 2 : 1);
    frame.reset();

    fake.releaseHeld();
    QTRY_COMPARE(fake.heldCount(), 0);
    QVERIFY(EditorFixture::twoLaterChecksAnswered());
    QCOMPARE(
        EditorFixture::requestOrder({GoodsRoutes::lastUpdatePrefix, GoodsRoutes::batchUpdatePath}),
        QStringList());
}

TORAVI_TEST_CLASS(EditorWiringTest)
#include "EditorWiringTest.moc"
