#include "EditorRoutes.h"
#include "GoodsRoutes.h"
#include "MediaFixture.h"
#include "commodity/editor/CMProductDetailMobileWidget.h"
#include "commodity/editor/CMProductDetailPCWidget.h"
#include "commodity/editor/CommodityChoosePhoto.h"
#include "commodity/editor/CommodityInfoWidget.h"
#include "commodity/editor/CommodityMediaPickers.h"
#include "commodity/editor/JsContext.h"
#include "commodity/editor/PhotoDisplay.h"
#include "commodity/editor/QRichTextEdit.h"
#include "tests/support/TestSupport.h"
#include "widgets/QCusToolTip.h"
#include "widgets/controls/QNetWorkLabel.h"

#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

// The goods manager's lower half: the list's place above, the detail pane and its upload button.
struct PaneWindow
{
    PaneWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        auto *splitter = new QSplitter(Qt::Vertical, &window);
        splitter->addWidget(new QWidget(splitter));
        pane = new CommodityInfoWidget(splitter);
        splitter->addWidget(pane);
        upload = new QPushButton(QStringLiteral("上传"), &window);
        layout->addWidget(splitter);
        layout->addWidget(upload);
        pane->setUploadBtn(upload);
        window.resize(1200, 900);
        window.show();
    }
    bool open(const QString &code)
    {
        pane->onProductCodeTriggered(code, false);
        return TestSupport::waitUntil([this] { return !pane->isPlaceholderMode(); }, 8000);
    }
    void showTab(int index) { pane->findChild<QTabWidget *>()->setCurrentIndex(index); }
    CMProductDetailPCWidget *pcPage() const
    {
        return qobject_cast<CMProductDetailPCWidget *>(pane->page(2));
    }
    CMProductDetailMobileWidget *mobilePage() const
    {
        return qobject_cast<CMProductDetailMobileWidget *>(pane->page(3));
    }
    bool editorReady() const
    {
        return TestSupport::waitUntil(
            [this] {
                return pcPage() && pcPage()->richTextEdit()
                    && pcPage()->richTextEdit()->jsContext()->isReady();
            },
            60000);
    }
    bool waitSaved() const
    {
        return TestSupport::waitUntil([this] { return !pane->isSaving(); }, 15000);
    }
    QWidget window;
    CommodityInfoWidget *pane = nullptr;
    QPushButton *upload = nullptr;
};

QVariant runScript(QRichTextEdit *editor, const QString &script)
{
    QVariant result;
    bool done = false;
    editor->webView()->page()->runJavaScript(script, [&](const QVariant &value) {
        result = value;
        done = true;
    });
    TestSupport::waitUntil([&] { return done; }, 10000);
    return result;
}

// A product of the fake shop without child SKUs, kept locally as the goods list stores it.
QString storedShopProduct(int skip)
{
    FakeMarket &fake = MediaFixture::market();
    const GoodsData goods = fake.goods().goods();
    for (const QJsonObject &product : goods.products()) {
        const QString code = product.value(QStringLiteral("productCode")).toString();
        if (!goods.children(code).isEmpty() || skip-- > 0)
            continue;
        const QJsonObject detail = fake.editor().madeDetail(code);
        GoodsRoad::query(QStringLiteral("INSERT INTO mainProductInfo (account, productCode, "
                                        "supplierCode, cmTitle, lastModifyTime, isModified, "
                                        "upLoadFail) VALUES (?, ?, 'S1', ?, ?, '0', '0')"),
                         {CommonData::getInstance()->getUserInfo().userName,
                          code,
                          detail.value(QStringLiteral("cmTitle")).toString(),
                          detail.value(QStringLiteral("lastModifyTime")).toString()});
        return code;
    }
    return QString();
}

QJsonObject uploaded(const FakeMarket &fake)
{
    return fake.lastRequest(GoodsRoutes::batchUpdatePath)
        .jsonBody()
        .value(QStringLiteral("queryInfo"))
        .toArray()
        .first()
        .toObject();
}

QString toastText()
{
    auto *label = QCusToolTip::getInstance()->findChild<QLabel *>(QStringLiteral("msgLabel"));
    return label ? label->text() : QString();
}

// Chooses the given tile of the next picture picker once its page has arrived.
void pickNextPicture(int tile)
{
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, tile] {
        auto *picker = MediaFixture::visibleWindow<CommodityChoosePhoto>();
        if (!picker || picker->tiles().size() <= tile)
            return;
        poll->deleteLater();
        emit picker->tiles().at(tile)->listItemClicked(tile);
        picker->onSaveBtnClicked();
    });
    poll->start(20);
}

} // namespace

// The descriptions of a product of the fake shop, edited in the detail pane and uploaded.
class DescriptionUploadTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(MediaFixture::ready());
        QVERIFY(GoodsRoad::loggedIn());
        CommodityMediaPickers::install();
    }
    void init()
    {
        GoodsRoad::query(QStringLiteral("DELETE FROM mainProductInfo"));
        MediaFixture::market().editor().reset();
        MediaFixture::market().clearRequests();
    }

    void pcDescriptionEditUploadsAsBase64()
    {
        FakeMarket &fake = MediaFixture::market();
        const QString code = storedShopProduct(3);
        QVERIFY(!code.isEmpty());
        PaneWindow w;
        QVERIFY(w.open(code));
        QVERIFY(!w.pcPage()->richTextEdit()); // nothing built before the tab is opened
        w.showTab(2);
        QVERIFY(w.editorReady());
        QRichTextEdit *editor = w.pcPage()->richTextEdit();
        const QString title
            = fake.editor().madeDetail(code).value(QStringLiteral("cmTitle")).toString();
        QTRY_VERIFY_WITH_TIMEOUT(
            runScript(editor, QStringLiteral("document.getElementById('editor').innerText"))
                .toString()
                .contains(title),
            10000);
        const QString pcPicture = fake.url(QStringLiteral("/fakeimg/detail/%1-pc.png").arg(code));
        QVERIFY(editor->getHtmlContent().contains(pcPicture));

        // The merchant types a line and inserts a picture of the picture space from the toolbar.
        runScript(editor,
                  QStringLiteral("var p=document.createElement('p');p.textContent='新增一行说明';"
                                 "document.getElementById('editor').appendChild(p);"));
        pickNextPicture(1);
        runScript(editor, QStringLiteral("document.getElementById('imageBtn').click()"));
        QTRY_VERIFY_WITH_TIMEOUT(editor->getHtmlContent().contains(QStringLiteral("<img src=\"")
                                                                   + fake.url("/fakeimg/")),
                                 10000);
        const QString edited = editor->getHtmlContent();
        QVERIFY(edited.contains(QStringLiteral("新增一行说明")));
        QVERIFY(edited.contains(pcPicture));

        fake.clearRequests();
        w.upload->click();
        QVERIFY(w.waitSaved());
        QVERIFY(fake.requestCount(GoodsRoutes::batchUpdatePath) == 1);
        const QJsonObject sent = uploaded(fake);
        QCOMPARE(sent.value(QStringLiteral("productCode")).toString(), code);
        QCOMPARE(QString::fromUtf8(QByteArray::fromBase64(
                     sent.value(QStringLiteral("introduction")).toString().toLatin1())),
                 edited);
        // Nothing else of the product was touched.
        QVERIFY(!sent.contains(QStringLiteral("mobileNew")));
        QVERIFY(!sent.contains(QStringLiteral("cmTitle")));

        // After the upload the product is read again and its PC page shows what was sent.
        QVERIFY(fake.waitForRequests(GoodsRoutes::detailPrefix + code, 1, 5000));
        QVERIFY(TestSupport::waitUntil(
            [&] {
                return !w.pane->isPlaceholderMode() && w.pcPage() && w.pcPage()->richTextEdit();
            },
            8000));
        QVERIFY(w.editorReady());
        QTRY_COMPARE_WITH_TIMEOUT(w.pcPage()->richTextEdit()->getHtmlContent(), edited, 10000);
    }

    void pcSensitiveWordStopsTheUploadNamingThePage()
    {
        FakeMarket &fake = MediaFixture::market();
        const QString code = storedShopProduct(8);
        QVERIFY(!code.isEmpty());
        PaneWindow w;
        QVERIFY(w.open(code));
        w.showTab(2);
        QVERIFY(w.editorReady());
        w.pcPage()->richTextEdit()->setHtmlContent(QStringLiteral("<p>全网最好的茶</p>"));
        w.showTab(0);
        fake.clearRequests();
        w.upload->click();
        QVERIFY(w.waitSaved());
        QCOMPARE(toastText(), QStringLiteral("商品详情（电脑端）中含有敏感词"));
        QCOMPARE(w.pane->findChild<QTabWidget *>()->currentIndex(), 2);
        QCOMPARE(fake.requestCount(GoodsRoutes::batchUpdatePath), 0);
    }

    void unreadableEditorStopsTheUploadWithAMessage()
    {
        FakeMarket &fake = MediaFixture::market();
        const QString code = storedShopProduct(9);
        QVERIFY(!code.isEmpty());
        PaneWindow w;
        QVERIFY(w.open(code));
        w.showTab(2);
        QVERIFY(w.editorReady());
        // The page stops answering: nothing may go up in place of the description.
        QObject::disconnect(
            w.pcPage()->richTextEdit()->jsContext(), &JsContext::sendMsg, nullptr, nullptr);
        fake.clearRequests();
        w.upload->click();
        QVERIFY(w.waitSaved());
        QCOMPARE(toastText(), CMProductDetailPCWidget::unreadMessage);
        QCOMPARE(fake.requestCount(GoodsRoutes::batchUpdatePath), 0);
    }

    void pcWebViewIsReusedForTheNextProducts()
    {
        FakeMarket &fake = MediaFixture::market();
        const QString first = storedShopProduct(5);
        const QString second = storedShopProduct(6);
        const QString third = storedShopProduct(7);
        // The second product's description is a module list without modules: nothing to show.
        QJsonObject modules = fake.editor().madeDetail(second);
        modules.insert(QStringLiteral("cmIntroduce"),
                       QJsonObject {{QStringLiteral("isMultiModule"), QStringLiteral("Y")}});
        fake.editor().setDetail(second, modules);
        PaneWindow w;
        QVERIFY(w.open(first));
        w.showTab(2);
        QVERIFY(w.editorReady());
        const QPointer<QRichTextEdit> view = w.pcPage()->richTextEdit();

        QVERIFY(w.open(second));
        QCOMPARE(w.pcPage()->richTextEdit(), view.data());
        QVERIFY(view->isVisible());
        bool answered = false;
        QCOMPARE(view->getHtmlContent(&answered), QString()); // not the first product's text
        QVERIFY(answered);

        QVERIFY(w.open(third));
        QCOMPARE(w.pcPage()->richTextEdit(), view.data());
        const QString title
            = fake.editor().madeDetail(third).value(QStringLiteral("cmTitle")).toString();
        QVERIFY(view->getHtmlContent().contains(title.toHtmlEscaped()));
    }

    void mobilePictureFromThePictureSpaceIsUploaded()
    {
        FakeMarket &fake = MediaFixture::market();
        const QString code = storedShopProduct(4);
        QVERIFY(!code.isEmpty());
        PaneWindow w;
        QVERIFY(w.open(code));
        w.showTab(3);
        CMProductDetailMobileWidget *mobile = w.mobilePage();
        QCOMPARE(mobile->headNames(), QStringList({"商品图片", "优惠券", "店铺推荐", "售后说明"}));
        const QList<QNetWorkLabel *> before = mobile->moduleLabels(QStringLiteral("0002"));
        QCOMPARE(before.size(), 2);

        // A click on the free area adds a slot; a click on the slot opens the picture picker.
        QTest::mouseClick(
            mobile->moduleWidget(QStringLiteral("0002")), Qt::LeftButton, {}, QPoint(600, 5));
        const QList<QNetWorkLabel *> after = mobile->moduleLabels(QStringLiteral("0002"));
        QCOMPARE(after.size(), 3);
        pickNextPicture(2);
        QTest::mouseClick(after.last(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(after.last()->getImageloadUrl().startsWith(fake.url("/fakeimg/")),
                                 10000);
        const QString picked = after.last()->getImageloadUrl();

        fake.clearRequests();
        w.upload->click();
        QVERIFY(w.waitSaved());
        const QJsonArray modules = uploaded(fake)
                                       .value(QStringLiteral("mobileNew"))
                                       .toObject()
                                       .value(QStringLiteral("module"))
                                       .toArray();
        QCOMPARE(modules.size(), 4);
        const QStringList urls
            = modules.at(0).toObject().value(QStringLiteral("imgUrl")).toString().split(';');
        QCOMPARE(urls.size(), 3);
        QCOMPARE(urls.last(), picked);
        QCOMPARE(modules.at(1).toObject().value(QStringLiteral("couponId")).toString(),
                 QStringLiteral("101"));
    }
};

TORAVI_TEST_CLASS(DescriptionUploadTest)
#include "DescriptionUploadTest.moc"
