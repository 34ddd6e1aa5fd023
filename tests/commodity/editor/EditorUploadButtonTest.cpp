/*
 * Drives a CommodityInfoWidget and a separate button through one upload whose follow-up reload
 * fails, checking the button's enabled state at each stage. The window is put together by hand,
 * and setUploadBtn is what ties the button to the pane. The stages build on one another: nothing
 * shown, detail shown, uploaded, reload failed, retry succeeded.
 */
#include "EditorFixture.h"
#include "tests/support/TestSupport.h"

#include "commodity/editor/CMBasicWidget.h"
#include "commodity/editor/CommodityInfoWidget.h"
#include "message/MsgCenterLoadStatus.h"
#include "widgets/tables/QLimitEdit.h"

#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTest>
#include <QVBoxLayout>

// The page's 上传 under the detail pane: it offers an upload only while a detail is shown.
class EditorUploadButtonTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(EditorFixture::loggedIn()); }
    void init() { EditorFixture::reset(); }

    // An upload whose reload failed leaves "加载失败，请点击刷新": nothing is loaded to upload,
    // so 上传 is greyed until the retry brings the detail back.
    void uploadIsGreyedWhileNoDetailIsShown()
    {
        FakeMarket &fake = EditorFixture::market();
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *splitter = new QSplitter(Qt::Vertical, &window);
        splitter->addWidget(new QWidget(splitter));
        auto *pane = new CommodityInfoWidget(splitter);
        splitter->addWidget(pane);
        auto *upload = new QPushButton(QStringLiteral("上传"), &window);
        layout->addWidget(splitter);
        layout->addWidget(upload);
        pane->setUploadBtn(upload);
        window.resize(1200, 900);
        window.show();
        // A QPushButton starts out enabled, so this passes only if the pane has already greyed it,
        // before any product was triggered.
        QVERIFY(!upload->isEnabled());

        const QString code = EditorFixture::shopCode(false, 21);
        EditorFixture::storeShopProduct(code);
        pane->onProductCodeTriggered(code, false);
        QVERIFY(TestSupport::waitUntil([pane] { return !pane->isPlaceholderMode(); }, 8000));
        QVERIFY(upload->isEnabled());

        auto *title = pane->page(0)->findChild<QLimitEdit *>(QStringLiteral("cmTitle"));
        QVERIFY(title);
        // A text of its own, so the last check can tell that the retry shows the uploaded title.
        title->setText(QStringLiteral("重新读取失败前的标题"));
        upload->click();
        // The 500 below is queued only once saving has ended, so that it is left for the detail
        // request that follows the upload.
        QVERIFY(TestSupport::waitUntil([pane] { return !pane->isSaving(); }, 15000));
        QCOMPARE(EditorFixture::toastText(), QStringLiteral("上传成功"));
        // The reload after the upload fails.
        fake.queueReply(GoodsRoutes::detailPrefix + code, FakeReply::httpStatus(500));
        QLabel *failed = nullptr;
        QVERIFY(TestSupport::waitUntil(
            [&] {
                // Searched again on each poll, since the message appears only after the failure
                // arrives. first() needs a non-empty list of placeholders.
                for (QLabel *label : pane->placeholders().first()->findChildren<QLabel *>()) {
                    if (label->text().contains(QStringLiteral("加载失败")))
                        failed = label;
                }
                return failed && pane->isPlaceholderMode();
            },
            10000));
        QVERIFY(!upload->isEnabled());
        QCOMPARE(upload->text(), QStringLiteral("上传"));

        // 点击刷新 brings the detail, and 上传 with it.
        emit failed->linkActivated(QStringLiteral("#"));
        QVERIFY(TestSupport::waitUntil([pane] { return !pane->isPlaceholderMode(); }, 8000));
        QVERIFY(upload->isEnabled());
        // The field is looked up afresh, not through the earlier pointer, so the check does not
        // rely on the page keeping its widgets across the reload.
        QCOMPARE(pane->page(0)->findChild<QLimitEdit *>(QStringLiteral("cmTitle"))->text(),
                 QStringLiteral("重新读取失败前的标题"));
    }
};

TORAVI_TEST_CLASS(EditorUploadButtonTest)
#include "EditorUploadButtonTest.moc"
