#include "EditorRoutes.h"
#include "GoodsRoadFixture.h"
#include "ManagerFixture.h"
#include "commodity/data/CommidityDataStore.h"
#include "commodity/data/goodsApi.h"
#include "commodity/editor/CMBasicWidget.h"
#include "commodity/editor/CommodityInfoWidget.h"
#include "commodity/kit/GoodsPageState.h"
#include "commodity/manager/CommodityManagerCommodityTableModel.h"
#include "commodity/manager/CommodityManagerCommodityTableView.h"
#include "commodity/manager/CommodityManagerCommodityWidget.h"
#include "commodity/manager/CommodityManagerCore.h"
#include "commodity/manager/CommodityManagerWindow.h"
#include "tests/support/TestSupport.h"
#include "widgets/tables/QLimitEdit.h"

#include <QDateTime>
#include <QDialog>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace {
const char kUnsent[] = "您修改的商品还未上传，为避免丢失，是否立即上传";
const char kConflict[] = "数据冲突，是否继续上传？";

QString timeText(qint64 secondsFromNow)
{
    return QDateTime::currentDateTime()
        .addSecs(secondsFromNow)
        .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QString storedTitle(const QString &code)
{
    return ManagerFixture::sql(
               QStringLiteral("SELECT cmTitle FROM mainProductInfo WHERE productCode = ?"), {code})
        .value(0)
        .value(0);
}

// Answers each question by the start of its text (是 or 否), and notes what was asked with the
// number of list requests the fake had received by then.
class Asker
{
public:
    Asker()
    {
        m_answers.onAsked([this](QDialog *box) {
            QString text;
            for (QLabel *label : box->findChildren<QLabel *>())
                text += label->text();
            asked << text;
            listRequestsAt << GoodsRoad::market().requestCount(GoodsRoutes::listPath);
            Question::Answer answer = Question::Answer::No;
            for (auto it = yesTo.constBegin(); it != yesTo.constEnd(); ++it) {
                if (text.contains(it.key()))
                    answer = it.value() ? Question::Answer::Yes : Question::Answer::No;
            }
            Question::answerNext({answer});
        });
    }
    int count(const QString &text) const
    {
        int n = 0;
        for (const QString &one : asked)
            n += one.contains(text) ? 1 : 0;
        return n;
    }
    int listRequestsWhenAsked(const QString &text) const
    {
        for (int i = 0; i < asked.size(); ++i) {
            if (asked.at(i).contains(text))
                return listRequestsAt.at(i);
        }
        return -1;
    }

    QMap<QString, bool> yesTo; // a part of a question's text, and whether it gets 是
    QStringList asked;
    QList<int> listRequestsAt;

private:
    TestSupport::Answers m_answers;
};
} // namespace

// The goods downloads around the detail editor's uploads and its unsent edit, in the real
// manager window over the real goods store and the fake marketplace.
class ManagerGoodsRunsTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<GoodsRecorder> recorder;
    std::unique_ptr<CommodityManagerWindow> window;

    static CommodityManagerCore *core() { return CommodityManagerCore::getInstance(); }
    CommodityInfoWidget *pane() const
    {
        return qobject_cast<CommodityInfoWidget *>(window->detailWidget());
    }
    QPushButton *uploadButton() const
    {
        return window->findChild<QPushButton *>(QStringLiteral("commodityUploadButton"));
    }

    // The whole shop as a full download stores it, and the manager open over it.
    void openOverTheShop()
    {
        goodsApi::getInstance()->queryMainProductList(
            {{QStringLiteral("updateType"), QStringLiteral("0")}});
        QVERIFY(recorder->waitFinish());
        QVERIFY(ManagerFixture::settle());
        QCOMPARE(GoodsRoad::storedCodes(), GoodsRoad::shopCodes());
        window = std::make_unique<CommodityManagerWindow>();
        window->resize(1300, 800);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTRY_VERIFY_WITH_TIMEOUT(core()->navigationSaleStatus == 1, 15000);
        QVERIFY(pane());
        // The window's update check finds nothing newer; let it end.
        QVERIFY(ManagerFixture::settle());
        recorder->clear();
    }

    void openInPane(const QString &code)
    {
        pane()->onProductCodeTriggered(code, false);
        QTRY_VERIFY_WITH_TIMEOUT(pane()->productCode() == code && !pane()->isPlaceholderMode(),
                                 10000);
    }

    QLimitEdit *title() const
    {
        return pane()->page(0)->findChild<QLimitEdit *>(QStringLiteral("cmTitle"));
    }

    // A product of the shop with SKUs, and another one, both on sale (the list's first tab).
    static QStringList productWithSkusAndAnother()
    {
        QString withSkus;
        QString other;
        const GoodsData goods = GoodsRoad::market().goods().goods();
        for (const auto &product : goods.products()) {
            const QString code = product.value(QStringLiteral("productCode")).toString();
            if (product.value(QStringLiteral("saleStatus")).toString() != QLatin1String("1"))
                continue;
            if (withSkus.isEmpty() && !goods.children(code).isEmpty())
                withSkus = code;
            else if (other.isEmpty())
                other = code;
        }
        return {withSkus, other};
    }

    // Changes the price of the first SKU on the sales page; false when no cell shows it.
    bool editFirstSkuPrice(const QString &code)
    {
        const QJsonObject first = GoodsRoad::market()
                                      .editor()
                                      .madeDetail(code)
                                      .value(QStringLiteral("childList"))
                                      .toArray()
                                      .first()
                                      .toObject();
        const QString sku = first.value(QStringLiteral("subCmCode")).toString();
        const QString price = first.value(QStringLiteral("subPrice")).toString();
        pane()->findChild<QTabWidget *>(QStringLiteral("commodityTabWidget"))->setCurrentIndex(1);
        for (QTableWidget *table : pane()->page(1)->findChildren<QTableWidget *>()) {
            for (int r = 0; r < table->rowCount(); ++r) {
                for (int c = 0; c < table->columnCount(); ++c) {
                    QTableWidgetItem *item = table->item(r, c);
                    if (item && item->data(Qt::UserRole + 1).toString() == sku
                        && item->text() == price) {
                        item->setText(QString::number(price.toDouble() + 3, 'f', 2));
                        return true;
                    }
                }
            }
        }
        return false;
    }

    void checkRowOf(const QString &code)
    {
        CommodityManagerCommodityTableModel *model
            = window->commodityWidget()->table(0)->tableModel();
        QTRY_VERIFY(model->rowCount() > 0);
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->item(row).productCode == code) {
                model->setChecked({row}, true);
                return;
            }
        }
        QFAIL("the product has no row");
    }

    // Starts the download of the row's name as its button does.
    void startDownload(const QString &which, const QString &checkedCode)
    {
        if (which == QStringLiteral("下载增量商品")) {
            core()->onUpdateAction();
        } else if (which == QStringLiteral("更新勾选商品")) {
            checkRowOf(checkedCode);
            core()->onBtnpdateSelectedAction();
        } else {
            core()->onUpgradeAction();
        }
    }

    static void addDownloads()
    {
        QTest::addColumn<QString>("download");
        QTest::newRow("下载增量商品") << QStringLiteral("下载增量商品");
        QTest::newRow("更新勾选商品") << QStringLiteral("更新勾选商品");
        QTest::newRow("下载全部商品") << QStringLiteral("下载全部商品");
    }

private slots:
    void initTestCase()
    {
        QVERIFY(ManagerFixture::ready());
        recorder = std::make_unique<GoodsRecorder>(goodsApi::getInstance());
    }

    void init()
    {
        QVERIFY(ManagerFixture::settle());
        QVERIFY(GoodsRoad::reset());
        ManagerFixture::clear();
        recorder->clear();
        core()->navigationSaleStatus = 0;
        GoodsPageState::getInstance()->setCondition(queryConditionStr());
        // The deletion warning of 下载全部商品 answers 是.
        CommodityManagerCore::setFullDownloadPrompt([] { return 1; });
    }

    void cleanup()
    {
        window.reset();
        CommodityManagerCore::setFullDownloadPrompt([] { return 2; });
        QVERIFY(ManagerFixture::settle());
    }

    // An upload that sends SKU values alone has no refresh of the main record: nothing of it
    // may keep the goods API from storing the downloads that follow.
    void afterAnUploadOfSkusAloneEveryDownloadStores_data() { addDownloads(); }
    void afterAnUploadOfSkusAloneEveryDownloadStores()
    {
        QFETCH(QString, download);
        openOverTheShop();
        if (QTest::currentTestFailed())
            return;
        const QStringList codes = productWithSkusAndAnother();
        QVERIFY(!codes.contains(QString()));
        openInPane(codes.at(0));
        QVERIFY(editFirstSkuPrice(codes.at(0)));
        FakeMarket &fake = GoodsRoad::market();
        fake.clearRequests();
        Asker asker;
        uploadButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!pane()->isSaving(), 15000);
        QCOMPARE(fake.requestCount(GoodsRoutes::batchModifyChildPath), 1);
        QCOMPARE(fake.requestCount(GoodsRoutes::batchUpdatePath), 0);
        QVERIFY(ManagerFixture::settle());

        const QString changed = QStringLiteral("别处改过的标题");
        QVERIFY(fake.goods().touchProduct(codes.at(1), changed, timeText(-2)));
        fake.clearRequests();
        startDownload(download, codes.at(1));
        QVERIFY(recorder->waitFinish());
        QVERIFY(ManagerFixture::settle());
        QCOMPARE(recorder->finishes.last().status, 1);
        QVERIFY(fake.requestCount(GoodsRoutes::listPath) > 0);
        QCOMPARE(storedTitle(codes.at(1)), changed);
    }

    // An unsent edit of the open product, the same product changed on the server, then a
    // download that keeps the list: the question comes before anything is read, and with 否
    // the edit stays and its 上传 still meets the change made elsewhere.
    void anUnsentEditIsAskedAboutBeforeADownloadAndKeptOnNo_data()
    {
        QTest::addColumn<QString>("download");
        QTest::newRow("下载增量商品") << QStringLiteral("下载增量商品");
        QTest::newRow("更新勾选商品") << QStringLiteral("更新勾选商品");
    }
    void anUnsentEditIsAskedAboutBeforeADownloadAndKeptOnNo()
    {
        QFETCH(QString, download);
        openOverTheShop();
        if (QTest::currentTestFailed())
            return;
        const QString code = productWithSkusAndAnother().at(1);
        openInPane(code);
        title()->setText(QStringLiteral("还未上传的标题"));
        FakeMarket &fake = GoodsRoad::market();
        const QString elsewhere = QStringLiteral("别处改过的标题");
        QVERIFY(fake.goods().touchProduct(code, elsewhere, timeText(-2)));
        fake.clearRequests();
        Asker asker;
        startDownload(download, code);
        QCOMPARE(asker.count(QString::fromUtf8(kUnsent)), 1);
        QCOMPARE(asker.listRequestsWhenAsked(QString::fromUtf8(kUnsent)), 0);
        QVERIFY(recorder->waitFinish());
        QVERIFY(ManagerFixture::settle());
        // The list has the server's copy; the pane keeps the edit and asks nothing more.
        QCOMPARE(storedTitle(code), elsewhere);
        QCOMPARE(pane()->productCode(), code);
        QCOMPARE(title()->text(), QStringLiteral("还未上传的标题"));
        QCOMPARE(asker.asked.size(), 1);

        uploadButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!pane()->isSaving(), 15000);
        QCOMPARE(asker.count(QString::fromUtf8(kConflict)), 1);
        QCOMPARE(fake.requestCount(GoodsRoutes::batchUpdatePath), 0);
        QCOMPARE(storedTitle(code), elsewhere);
    }

    // 是 uploads the edit first; the download the merchant asked for follows once the server
    // took it, and a full one asks its deletion question first.
    void yesUploadsTheEditThenTheDownloadGoesOn_data() { addDownloads(); }
    void yesUploadsTheEditThenTheDownloadGoesOn()
    {
        QFETCH(QString, download);
        openOverTheShop();
        if (QTest::currentTestFailed())
            return;
        const QStringList codes = productWithSkusAndAnother();
        openInPane(codes.at(1));
        title()->setText(QStringLiteral("先上传的标题"));
        FakeMarket &fake = GoodsRoad::market();
        const QString changed = QStringLiteral("另一件别处改过");
        QVERIFY(fake.goods().touchProduct(codes.at(0), changed, timeText(-2)));
        fake.clearRequests();
        int warnings = 0;
        int uploadsAtWarning = -1;
        static std::function<void()> onWarning;
        onWarning = [&] {
            ++warnings;
            uploadsAtWarning = fake.requestCount(GoodsRoutes::batchUpdatePath);
        };
        CommodityManagerCore::setFullDownloadPrompt([] {
            onWarning();
            return 1;
        });
        const auto forget = qScopeGuard([] { onWarning = nullptr; });
        Asker asker;
        asker.yesTo.insert(QString::fromUtf8(kUnsent), true);
        startDownload(download, codes.at(0));
        QCOMPARE(asker.count(QString::fromUtf8(kUnsent)), 1);
        QTRY_COMPARE_WITH_TIMEOUT(fake.requestCount(GoodsRoutes::batchUpdatePath), 1, 15000);
        QVERIFY(recorder->waitFinish());
        QVERIFY(ManagerFixture::settle());
        QCOMPARE(asker.count(QString::fromUtf8(kUnsent)), 1);
        QCOMPARE(warnings, download == QStringLiteral("下载全部商品") ? 1 : 0);
        if (warnings)
            QCOMPARE(uploadsAtWarning, 1);
        QCOMPARE(storedTitle(codes.at(1)), QStringLiteral("先上传的标题"));
        QCOMPARE(storedTitle(codes.at(0)), changed);
    }
};

TORAVI_TEST_CLASS(ManagerGoodsRunsTest)
#include "ManagerGoodsRunsTest.moc"
