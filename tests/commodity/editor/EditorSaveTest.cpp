/*
 * Drives the editor's upload button against a fake market and checks the whole save: sensitive
 * words first, then the server's edit time, then the upload. A typical test opens a product,
 * changes its title, clears the recorded requests, clicks and waits until the pane no longer
 * saves. The result is read from the toast, from the order and number of requests and, where it
 * matters, from the local tables. Replies are scripted before the click, because the save runs on
 * through the event loop and answers decide each next step.
 */
#include "EditorFixture.h"
#include "UploadRoutes.h"
#include "tests/support/ShortLimitFor.h"
#include "tests/support/TestSupport.h"

#include "commodity/data/CommidityDataStore.h"
#include "commodity/data/goodsApi.h"
#include "commodity/editor/CMBasicWidget.h"
#include "commodity/editor/CMProductFailedInfoWidget.h"
#include "commodity/editor/CommodityInfoWidget.h"
#include "commodity/kit/CMTableView.h"
#include "commodity/kit/CMUploadCheck.h"
#include "commodity/kit/CMUploadDetail.h"
#include "commodity/kit/GoodsPageState.h"
#include "commodity/manager/CommodityManagerCommodityTableModel.h"
#include "net/RequestTimeLimit.h"
#include "widgets/dialogs/CommonMaskWidget.h"
#include "widgets/tables/QLimitEdit.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <memory>

namespace {

// The editor as a merchant has it: the pane in the lower half of a splitter and an upload button
// outside the pane, handed over by setUploadBtn. The splitter, pane and button belong to the
// window by parentage, so destroying this object closes the editor, even in the middle of a save.
struct SaveWindow
{
    SaveWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        splitter = new QSplitter(Qt::Vertical, &window);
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
    // Opens a product of the fake shop that is also stored locally, as the list has it.
    bool open(const QString &code)
    {
        // The stored row supplies the local edit time that the save compares with the server's.
        // openWithoutLocalRow() leaves this step out.
        EditorFixture::storeShopProduct(code);
        pane->onProductCodeTriggered(code, false);
        return TestSupport::waitUntil([this] { return !pane->isPlaceholderMode(); }, 8000);
    }
    // Looked up afresh on each call, since a reload can replace the pages and a kept pointer would
    // dangle.
    QLimitEdit *title() const
    {
        return pane->page(0)->findChild<QLimitEdit *>(QStringLiteral("cmTitle"));
    }
    // Waits for the end of the save, whatever its result; false means it was still running at the
    // timeout. The toast and the requests tell how it ended.
    bool waitSaved(int timeoutMs = 15000) const
    {
        return TestSupport::waitUntil([this] { return !pane->isSaving(); }, timeoutMs);
    }
    // Declared first and held by value; the pointers below it are valid as long as it lives.
    QWidget window;
    QSplitter *splitter = nullptr;
    CommodityInfoWidget *pane = nullptr;
    QPushButton *upload = nullptr;
};

// A prefix: the product code follows it in the real path. requestOrder() is given the prefix and
// reports it as such, while scripted replies need the prefix with the code.
#define kLastUpdate GoodsRoutes::lastUpdatePrefix

} // namespace

class EditorSaveTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void uploadChecksWordsThenTimeThenUploads();
    void conflictIsAskedBeforeOverwriting();
    void theMerchantsOwnUploadIsNoConflictBeforeTheLocalCopyIsRefreshed();
    void refusalOpensTheFailurePageOnce();
    void anUploadLeftUnansweredIsCheckedBeforeItIsShownFailed_data();
    void anUploadLeftUnansweredIsCheckedBeforeItIsShownFailed();
    void failedTimeCheckUploadsNothing_data();
    void failedTimeCheckUploadsNothing();
    void theConflictQuestionKeepsEachLineWhole();
    void sensitiveWordStopsTheSave();
    void aSensitiveCheckThatFailedUploadsNothing_data();
    void aSensitiveCheckThatFailedUploadsNothing();
    void aHeldCheckGoesOnFromItsAnswer();
    void aHeldCheckEndsWithTheEditor();
    void missingValueStopsTheSave();
    void nothingChangedSendsNothing();
    void saveBlocksSwitchesAndASecondClick();
    void withoutALocalRowTheDetailsTimeIsCompared_data();
    void withoutALocalRowTheDetailsTimeIsCompared();
    void withoutAnyTimeNothingIsSent();
    void refreshDuringASaveRunsAfterIt_data();
    void refreshDuringASaveRunsAfterIt();
};

void EditorSaveTest::initTestCase()
{
    QVERIFY(EditorFixture::loggedIn());
}

void EditorSaveTest::init()
{
    EditorFixture::reset();
    // A scripted refusal of one test must not answer the upload of the next.
    EditorFixture::market().uploads().clearScripts();
}

void EditorSaveTest::uploadChecksWordsThenTimeThenUploads()
{
    FakeMarket &fake = EditorFixture::market();
    SaveWindow w;
    const QString code = EditorFixture::shopCode(false, 7);
    QVERIFY(w.open(code));
    w.title()->setText(QStringLiteral("新的标题"));
    // Opening the product made requests of its own; from here on the record holds the save's.
    fake.clearRequests();
    w.upload->click();
    // The click has returned while the save is still under way, so the steps below must wait for
    // its end.
    QVERIFY(w.pane->isSaving());
    QVERIFY(w.waitSaved());
    QCOMPARE(EditorFixture::toastText(), QStringLiteral("上传成功"));
    QCOMPARE(EditorFixture::requestOrder(
                 {GoodsRoutes::sensitivePath, kLastUpdate, GoodsRoutes::batchUpdatePath}),
             (QStringList {GoodsRoutes::sensitivePath, kLastUpdate, GoodsRoutes::batchUpdatePath}));
    const QJsonObject body = fake.lastRequest(GoodsRoutes::batchUpdatePath).jsonBody();
    // The upload carries a list of products; the editor's one product is its first entry.
    const QJsonObject sent = body.value(QStringLiteral("queryInfo")).toArray().first().toObject();
    QCOMPARE(sent.value(QStringLiteral("productCode")).toString(), code);
    QCOMPARE(sent.value(QStringLiteral("cmTitle")).toString(), QStringLiteral("新的标题"));
    QVERIFY(!w.pane->maskWidget()->isVisible());
    // The product is read again after the toast.
    QVERIFY(fake.waitForRequests(GoodsRoutes::detailPrefix + code, 1, 5000));
    // The reload passes through the placeholders again, and its title shows that the server kept
    // the new one.
    QVERIFY(TestSupport::waitUntil([&] { return !w.pane->isPlaceholderMode(); }, 8000));
    QCOMPARE(w.title()->text(), QStringLiteral("新的标题"));
}

void EditorSaveTest::conflictIsAskedBeforeOverwriting()
{
    FakeMarket &fake = EditorFixture::market();
    SaveWindow w;
    const QString code = EditorFixture::shopCode(false, 8);
    QVERIFY(w.open(code));
    // Someone changed the product on the server since it was stored here.
    QVERIFY(fake.goods().touchProduct(
        code, QStringLiteral("别处改过"), QStringLiteral("2026-12-26 09:00:00")));
    w.title()->setText(QStringLiteral("我的标题"));
    fake.clearRequests();
    TestSupport::Answers answers({Question::Answer::No});
    w.upload->click();
    QVERIFY(w.waitSaved());
    const QString question = answers.texts().join(QLatin1Char('|'));
    QVERIFY(question.contains(QStringLiteral("数据冲突，是否继续上传？")));
    QVERIFY(question.contains(QStringLiteral("如选择继续上传，将会强制覆盖您线上的商品数据")));
    // Answering no ends the save after the time check, and the record since clearRequests() holds
    // no upload.
    QCOMPARE(fake.requestCount(GoodsRoutes::batchUpdatePath), 0);
    QVERIFY(!w.pane->maskWidget()->isVisible());

    // The edit is still in the pane, so the same click asks again, and yes lets it through. The
    // count of 1 covers both clicks.
    answers.add({Question::Answer::Yes});
    w.upload->click();
    QVERIFY(w.waitSaved());
    QCOMPARE(fake.requestCount(GoodsRoutes::batchUpdatePath), 1);
    QCOMPARE(EditorFixture::toastText(), QStringLiteral("上传成功"));
}

// An upload the server took moves its edit time; the local copy learns it only from the refresh
// that follows. A second upload before that refresh lands is no conflict, someone else's change
// still is.
void EditorSaveTest::theMerchantsOwnUploadIsNoConflictBeforeTheLocalCopyIsRefreshed()
{
    FakeMarket &fake = EditorFixture::market();
    SaveWindow w;
    const QString code = EditorFixture::shopCode(false, 19);
    QVERIFY(w.open(code));
    // Holding the list's answer keeps the local row at its old edit time, which is the state the
    // second upload has to cope with.
    fake.queueReply(GoodsRoutes::listPath, FakeReply::held());
    // A failed check returns early from the test; the guard frees the held request on that way out
    // too.
    const auto release = qScopeGuard([&fake] { fake.releaseHeld(); });
    // One answer is prepared and must still be unused after the second upload; the third one uses
    // it up.
    TestSupport::Answers answers {Question::Answer::No};
    w.title()->setText(QStringLiteral("第一次的标题"));
    w.upload->click();
    QVERIFY(w.waitSaved());
    QCOMPARE(EditorFixture::toastText(), QStringLiteral("上传成功"));
    // Makes sure the refresh is really waiting at the server before the second upload starts.
    QVERIFY(fake.waitForRequests(GoodsRoutes::listPath));

    w.title()->setText(QStringLiteral("第二次的标题"));
    w.upload->click();
    QVERIFY(w.waitSaved());
    QCOMPARE(answers.asked(), 0);
    // Both uploads reached the server, although the local copy still had the time from before the
    // first.
    QCOMPARE(fake.requestCount(GoodsRoutes::batchUpdatePath), 2);
    QCOMPARE(EditorFixture::toastText(), QStringLiteral("上传成功"));

    // This change is not the merchant's own, so the server's time no longer matches what the last
    // upload left, and the question returns.
    QVERIFY(fake.goods().touchProduct(
        code, QStringLiteral("别处改过"), QStringLiteral("2026-12-26 09:00:00")));
    w.title()->setText(QStringLiteral("第三次的标题"));
    w.upload->click();
    QVERIFY(w.waitSaved());
    QCOMPARE(answers.asked(), 1);
    QVERIFY(answers.texts().join(QLatin1Char('|')).contains(QStringLiteral("数据冲突")));
    // Still the two earlier uploads: the third save stopped at the answer no.
    QCOMPARE(fake.requestCount(GoodsRoutes::batchUpdatePath), 2);
}

void EditorSaveTest::anUploadLeftUnansweredIsCheckedBeforeItIsShownFailed_data()
{
    QTest::addColumn<QString>("server"); // what the server makes of the main record
    QTest::addColumn<QString>("toast");
    // A dropped connection is a quick failure: the edit time is asked at once and tells.
    QTest::newRow("applied, connection dropped") << "dropped" << QStringLiteral("上传成功");
    // A server fallen silent is waited on once: the edit time is not asked of it again.
    QTest::newRow("applied, answer too late") << "late" << CMUploadCheck::unknownText();
    QTest::newRow("not applied yet") << "applied later" << CMUploadCheck::unknownText();
}

void EditorSaveTest::anUploadLeftUnansweredIsCheckedBeforeItIsShownFailed()
{
    QFETCH(QString, server);
    QFETCH(QString, toast);
    FakeMarket &fake = EditorFixture::market();
    SaveWindow w;
    // Each case takes its own product of the fake shop, so the stored result of one cannot colour
    // another.
    const int row = server == QLatin1String("dropped") ? 11
        : server == QLatin1String("late")              ? 12
                                                       : 13;
    const QString code = EditorFixture::shopCode(false, row);
    QVERIFY(w.open(code));
    const QString oldTitle = w.title()->text();
    // Confirms that no earlier test has left a shorter limit behind before this one sets its own.
    QCOMPARE(RequestTimeLimit::interval(), 30000);
    const int limitMs = 1000;
    // The delay of 8 times the limit, 8000 ms against 1000, lets the limit run out long before an
    // answer. The cases differ in when the server applies the change: in the late one the usual
    // answer is delayed, in the last one the change itself comes later.
    fake.queueReply(GoodsRoutes::batchUpdatePath,
                    server == QLatin1String("dropped") ? FakeReply::appliedThenDropped()
                        : server == QLatin1String("late")
                        ? FakeReply::asUsual().withDelay(8 * limitMs)
                        : FakeReply::appliedAfter(8 * limitMs));
    // A server fallen silent answers the check before the upload, and nothing after it.
    const QString timeCheck = kLastUpdate + code;
    const bool silent = server != QLatin1String("dropped");
    if (silent) {
        fake.queueReply(timeCheck, FakeReply::asUsual());
        fake.queueReply(timeCheck, FakeReply::held());
    }
    // Takes the scripted time checks away before releasing, so that nothing stays held for this
    // product after the test.
    const auto release = qScopeGuard([&fake, timeCheck] {
        fake.clearScriptedReplies(timeCheck);
        fake.releaseHeld();
    });
    const QString title = QStringLiteral("没有回音的标题");
    w.title()->setText(title);
    fake.clearRequests();
    QList<mainCommidityStr> told;
    // Context of the connection below. It is declared after told and so destroyed before it, which
    // cuts the connection while the list still exists.
    QObject listening;
    connect(GoodsPageState::getInstance(),
            &GoodsPageState::itemsChanged,
            &listening,
            [&told](QList<mainCommidityStr> items) { told = items; });
    // Shortened after the product is open, so loading it ran under the normal limit.
    RequestTimeLimit::setInterval(limitMs);
    QElapsedTimer clock;
    clock.start();
    w.upload->click();
    QVERIFY(!w.upload->isEnabled());
    QCOMPARE(w.upload->text(), QStringLiteral("保存中…"));
    QVERIFY(w.waitSaved(10 * limitMs));
    const qint64 waited = clock.elapsed();
    // Put back as soon as the save is over, ahead of the comparisons, which return on failure.
    RequestTimeLimit::setInterval(RequestTimeLimit::DefaultInterval);
    QCOMPARE(EditorFixture::toastText(), toast);
    QVERIFY(w.upload->isEnabled());
    QCOMPARE(w.upload->text(), QStringLiteral("上传"));
    QCOMPARE(fake.requestCount(GoodsRoutes::batchUpdatePath), 1);
    // Nothing is called failed: no failure page.
    auto *tabWidget = w.pane->findChild<QTabWidget *>(QStringLiteral("commodityTabWidget"));
    // Five tabs are the editor's own; a failure page would be the sixth.
    QCOMPARE(tabWidget->count(), 5);
    // Reads the row anew at each call, so QTRY_COMPARE can poll it: title, modified flag and
    // upload result. A missing row gives an empty list.
    const auto stored = [&code] {
        return EditorFixture::sql(QStringLiteral("SELECT cmTitle, isModified, upLoadFail FROM "
                                                 "mainProductInfo WHERE productCode = ?"),
                                  {code})
            .value(0);
    };
    if (server == QLatin1String("dropped")) {
        // Asked again after the drop: the edit time, not a second upload.
        QCOMPARE(
            EditorFixture::requestOrder({kLastUpdate, GoodsRoutes::batchUpdatePath, kLastUpdate}),
            (QStringList {kLastUpdate, GoodsRoutes::batchUpdatePath, kLastUpdate}));
        // Polled, because the local row may settle a little after the save has ended.
        QTRY_COMPARE(stored().value(1), QStringLiteral("0"));
        QVERIFY(stored().value(2) != QLatin1String("5"));
        // The rest concerns the silent server, where the result stays unknown.
        return;
    }
    // One wait of the limit for the whole save, not a second one for the check after it.
    QVERIFY2(waited < 2 * limitMs - 200, qPrintable(QString::number(waited)));
    // The time check stands once in the record, before the upload, unlike the dropped case, where
    // it appears on both sides.
    QCOMPARE(EditorFixture::requestOrder({kLastUpdate, GoodsRoutes::batchUpdatePath, kLastUpdate}),
             (QStringList {kLastUpdate, GoodsRoutes::batchUpdatePath}));
    // The edit stays for another upload, in the pane and in the store, where the list reads
    // the product as modified and of unknown result, as after the batch upload.
    QCOMPARE(w.title()->text(), title);
    QTRY_COMPARE(stored(), (QStringList {title, "1", "5"}));
    // The title from before the edit must survive in the second table: without it a later refresh
    // could not tell which columns were edited.
    const QVector<QStringList> before = EditorFixture::sql(
        QStringLiteral("SELECT cmTitle FROM mainProductInfoModify WHERE productCode = ?"), {code});
    QCOMPARE(before.value(0).value(0), oldTitle);
    // The list is told through the same signal that carries changed items, and the entry it gets
    // must read as unknown, not as failed.
    QTRY_COMPARE(told.size(), 1);
    QCOMPARE(CommodityManagerCommodityTableModel::opStatusText(told.first(), 0),
             QStringLiteral("  上传结果未知"));
    if (server == QLatin1String("late"))
        return;

    // The server answers again and applies it late. Its edit time moved by the merchant's own
    // change: the next
    // upload asks about no conflict, and its success settles the stored state.
    fake.clearScriptedReplies(timeCheck);
    // Polls for up to 16 seconds, twice the 8 after which the server applies the change.
    QTRY_COMPARE_WITH_TIMEOUT(
        fake.editor().madeDetail(code).value("cmTitle").toString(), title, 16 * limitMs);
    TestSupport::Answers answers {Question::Answer::No};
    w.upload->click();
    QVERIFY(w.waitSaved());
    // The server's time has moved since the local copy was taken, yet the prepared no stays
    // unused, as the change was the merchant's own.
    QCOMPARE(answers.asked(), 0);
    QCOMPARE(EditorFixture::toastText(), QStringLiteral("上传成功"));
    QCOMPARE(fake.requestCount(GoodsRoutes::batchUpdatePath), 2);
    // A known success clears both marks: no longer modified, and no upload result left open.
    QTRY_COMPARE(stored(), (QStringList {title, "0", "0"}));
}

void EditorSaveTest::refusalOpensTheFailurePageOnce()
{
    FakeMarket &fake = EditorFixture::market();
    SaveWindow w;
    const QString code = EditorFixture::shopCode(false, 9);
    QVERIFY(w.open(code));
    // The server answers this product's upload with a refusal and a reason, so the save fails
    // after its checks have passed.
    fake.uploads().scriptProduct(code,
                                 UploadRoutes::Outcome::refused(QStringLiteral("标题不合规")));
    w.title()->setText(QStringLiteral("第一次"));
    w.upload->click();
    QVERIFY(w.waitSaved());
    QCOMPARE(EditorFixture::toastText(), QStringLiteral("上传失败"));
    auto *tabs = w.pane->findChild<QTabWidget *>(QStringLiteral("commodityTabWidget"));
    // The failure page is added behind the five ordinary tabs and therefore gets index 5.
    QCOMPARE(tabs->count(), 6);
    QCOMPARE(tabs->tabText(5), QStringLiteral("上传失败原因"));
    CMProductFailedInfoWidget *failed = w.pane->failedPage();
    QVERIFY(failed->table());
    // The server's own words must reach the merchant, in the fifth column of the first row.
    QVERIFY(failed->table()->model()->index(0, 4).data().toString().contains(
        QStringLiteral("标题不合规")));
    // The edits stay for a new try; a second refusal keeps one failure tab.
    QCOMPARE(w.title()->text(), QStringLiteral("第一次"));
    w.upload->click();
    QVERIFY(w.waitSaved());
    // The second refusal finds the page already open and reuses it, so the count stays at 6.
    QCOMPARE(tabs->count(), 6);
    QCOMPARE(failed->table()->height(), 84);
}

void EditorSaveTest::failedTimeCheckUploadsNothing_data()
{
    QTest::addColumn<bool>("answered");
    QTest::addColumn<QString>("toast");
    QTest::newRow("server error") << false << QStringLiteral("网络异常，请稍后重试");
    // The server answered, without the edit times: no conflict to ask about either.
    QTest::newRow("answer without its list")
        << true << QStringLiteral("服务器返回数据异常，请稍后重试");
}

void EditorSaveTest::failedTimeCheckUploadsNothing()
{
    QFETCH(bool, answered);
    QFETCH(QString, toast);
    FakeMarket &fake = EditorFixture::market();
    SaveWindow w;
    const QString code = EditorFixture::shopCode(false, answered ? 30 : 10);
    QVERIFY(w.open(code));
    fake.queueReply(kLastUpdate + code,
                    answered ? FakeReply::json({{QStringLiteral("ret"), QStringLiteral("Y")}})
                             : FakeReply::httpStatus(500),
                    6);
    w.title()->setText(QStringLiteral("网络不好"));
    fake.clearRequests();
    TestSupport::Answers answers({});
    // Any question that did appear would be answered and counted, instead of blocking the test
    // until it times out.
    answers.every(Question::Answer::No);
    w.upload->click();
    QVERIFY(w.waitSaved(45000));
    // A check that failed says nothing about a conflict, so the merchant sees a message and no
    // question.
    QCOMPARE(answers.asked(), 0);
    QCOMPARE(fake.requestCount(GoodsRoutes::batchUpdatePath), 0);
    QCOMPARE(EditorFixture::toastText(), toast);
    QVERIFY(!w.pane->maskWidget()->isVisible());
    // Drops the replies that were not used up, so that later requests for this product are
    // answered as usual.
    fake.clearScriptedReplies(kLastUpdate + code);
}

void EditorSaveTest::theConflictQuestionKeepsEachLineWhole()
{
    FakeMarket &fake = EditorFixture::market();
    SaveWindow w;
    const QString code = EditorFixture::shopCode(false, 31);
    QVERIFY(w.open(code));
    QVERIFY(fake.goods().touchProduct(
        code, QStringLiteral("别处改过"), QStringLiteral("2026-12-26 09:01:00")));
    w.title()->setText(QStringLiteral("我的标题"));
    // Each line of the question as the box lays it out: one line each, no word split.
    QStringList layouts;
    TestSupport::Answers no({Question::Answer::No});
    // Runs for the question box before it is answered, while its label can still be measured.
    Question::setHook([&layouts](QDialog *box) {
        // Laid out as the merchant sees it.
        box->show();
        // Sizes are final once the window is on screen. If it never gets there, the hook returns
        // with layouts empty and the size check below fails the test.
        if (!TestSupport::loopUntil(
                [box] { return box->windowHandle() && box->windowHandle()->isExposed(); }))
            return;
        auto *label = box->findChild<QLabel *>(QStringLiteral("messageLabel"));
        const int width = label->contentsRect().width();
        for (const QString &line : label->text().split(QLatin1Char('\n'))) {
            // Repeats the wrapping with the label's own font and width. A line that fits gives one
            // valid createLine() and then an invalid one, so lines ends at 1; a line too wide
            // gives 2 or more.
            QTextLayout layout(line, label->font());
            layout.beginLayout();
            int lines = 0;
            while (layout.createLine().isValid()) {
                layout.lineAt(lines).setLineWidth(width);
                ++lines;
            }
            layout.endLayout();
            layouts << QStringLiteral("%1 line(s) at %2 px: %3").arg(lines).arg(width).arg(line);
        }
        // Wholly inside the box.
        const QRect inBox(label->mapTo(box, QPoint(0, 0)), label->size());
        if (!box->rect().contains(inBox))
            layouts << QStringLiteral("label outside the box");
    });
    w.upload->click();
    QVERIFY(w.waitSaved());
    // The question has two lines of text. Zero entries would mean the box was not measured, three
    // that the label was not inside it.
    QCOMPARE(layouts.size(), 2);
    for (const QString &layout : qAsConst(layouts))
        QVERIFY2(layout.startsWith(QStringLiteral("1 line(s)")), qPrintable(layout));
}

void EditorSaveTest::sensitiveWordStopsTheSave()
{
    FakeMarket &fake = EditorFixture::market();
    SaveWindow w;
    const QString code = EditorFixture::shopCode(false, 11);
    QVERIFY(w.open(code));
    w.title()->setText(QStringLiteral("全网最好"));
    fake.clearRequests();
    w.upload->click();
    QVERIFY(w.waitSaved());
    QCOMPARE(EditorFixture::toastText(), QStringLiteral("商品标题中含有敏感词"));
    // The title's check finds the word, and that one request is where the save ends.
    QCOMPARE(fake.requestCount(GoodsRoutes::sensitivePath), 1);
    // Neither the time nor the upload was asked for, so the server's copy stays untouched.
    QCOMPARE(EditorFixture::requestOrder({kLastUpdate, GoodsRoutes::batchUpdatePath}),
             QStringList());
    QVERIFY(!w.pane->maskWidget()->isVisible());
}

void EditorSaveTest::aSensitiveCheckThatFailedUploadsNothing_data()
{
    // A fake reply is itself a test column, so one test body covers an error status, silence and a
    // refusal.
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<bool>("shortLimit");
    QTest::addColumn<QString>("said");
    const QString network = QStringLiteral("网络异常，请稍后重试");
    QTest::newRow("HTTP 500") << FakeReply::httpStatus(500, "broken") << false << network;
    QTest::newRow("silent until the time limit") << FakeReply::held() << true << network;
    // The server did answer here, so the message speaks of the check and not of the network.
    QTest::newRow("refused by the server")
        << FakeReply::contractError(QStringLiteral("E1"), QStringLiteral("系统繁忙")) << false
        << QStringLiteral("敏感词检查失败，请稍后重试");
}

void EditorSaveTest::aSensitiveCheckThatFailedUploadsNothing()
{
    QFETCH(FakeReply, reply);
    QFETCH(bool, shortLimit);
    QFETCH(QString, said);
    FakeMarket &fake = EditorFixture::market();
    SaveWindow w;
    const QString code = EditorFixture::shopCode(false, 11);
    QVERIFY(w.open(code));
    // Two fields are changed, so two texts are waiting to be checked. A save that went on after
    // the first failure would show up as a second request.
    w.title()->setText(QStringLiteral("新的标题"));
    w.pane->page(0)
        ->findChild<QLimitEdit *>(QStringLiteral("sellPoint"))
        ->setText(QStringLiteral("新的卖点"));
    // The reply stands for each request to this path, so a second check would fail in the same way
    // and still be counted.
    fake.setAlwaysReply(GoodsRoutes::sensitivePath, reply);
    const auto release = qScopeGuard([&fake] { fake.releaseHeld(); });
    // Empty unless the case needs the short limit; where it is set, the limit ends with the test.
    std::unique_ptr<ShortLimitFor> limit;
    if (shortLimit)
        limit = std::make_unique<ShortLimitFor>(fake, GoodsRoutes::sensitivePath, 400);
    fake.clearRequests();
    w.upload->click();
    QVERIFY(w.waitSaved());
    QCOMPARE(EditorFixture::toastText(), said);
    // The first check that failed ends the collection: no further check, nothing sent.
    QCOMPARE(fake.requestCount(GoodsRoutes::sensitivePath), 1);
    QCOMPARE(EditorFixture::requestOrder({kLastUpdate, GoodsRoutes::batchUpdatePath}),
             QStringList());
    // The edit must outlive the failed check, so the merchant can try again without typing it
    // anew.
    QCOMPARE(w.title()->text(), QStringLiteral("新的标题"));
    QVERIFY(!w.pane->maskWidget()->isVisible());
}

// The server holds the title's check: the press has returned and the save shows that it waits;
// the answer, when it comes, carries the save on to its upload.
void EditorSaveTest::aHeldCheckGoesOnFromItsAnswer()
{
    FakeMarket &fake = EditorFixture::market();
    SaveWindow w;
    const QString code = EditorFixture::shopCode(false, 21);
    QVERIFY(w.open(code));
    w.title()->setText(QStringLiteral("等来的标题"));
    // Holds one reply, and the title's check is the first request on this path after the product
    // is open.
    fake.queueReply(GoodsRoutes::sensitivePath, FakeReply::held());
    const auto release = qScopeGuard([&fake] { fake.releaseHeld(); });
    fake.clearRequests();
    w.upload->click();
    // Waits until the check has really arrived at the server; the states below are those of a save
    // halted in the middle.
    QTRY_COMPARE_WITH_TIMEOUT(fake.heldCount(), 1, 10000);
    QVERIFY(w.pane->isSaving());
    QVERIFY(w.pane->page(0)->isWaiting());
    QCOMPARE(w.upload->text(), QStringLiteral("保存中…"));
    // A disabled button ignores click(), which is why the second press below has no effect.
    QVERIFY(!w.upload->isEnabled());
    QVERIFY(w.pane->maskWidget()->isVisible());
    // A second press meanwhile sends nothing new.
    w.upload->click();
    fake.releaseHeld();
    QVERIFY(w.waitSaved());
    QCOMPARE(EditorFixture::toastText(), QStringLiteral("上传成功"));
    // One entry of each kind: the save went on from where it waited and did not start again.
    QCOMPARE(EditorFixture::requestOrder(
                 {GoodsRoutes::sensitivePath, kLastUpdate, GoodsRoutes::batchUpdatePath}),
             (QStringList {GoodsRoutes::sensitivePath, kLastUpdate, GoodsRoutes::batchUpdatePath}));
    const QJsonObject body = fake.lastRequest(GoodsRoutes::batchUpdatePath).jsonBody();
    const QJsonObject sent = body.value(QStringLiteral("queryInfo")).toArray().first().toObject();
    QCOMPARE(sent.value(QStringLiteral("cmTitle")).toString(), QStringLiteral("等来的标题"));
}

// The editor goes while the server holds the title's check: the late answer finds nobody, and
// nothing is checked further, compared or uploaded.
void EditorSaveTest::aHeldCheckEndsWithTheEditor()
{
    FakeMarket &fake = EditorFixture::market();
    // Held by pointer, so the timer below can destroy the whole editor while its save is waiting.
    auto w = std::make_unique<SaveWindow>();
    const QString code = EditorFixture::shopCode(false, 22);
    QVERIFY(w->open(code));
    w->title()->setText(QStringLiteral("没等到的标题"));
    fake.queueReply(GoodsRoutes::sensitivePath, FakeReply::held());
    const auto release = qScopeGuard([&fake] { fake.releaseHeld(); });
    fake.clearRequests();
    // Closed as soon as the server holds the check, whatever the save does meanwhile.
    QTimer watch;
    connect(&watch, &QTimer::timeout, &watch, [&] {
        // The timer goes on ticking after the window is gone, so w is tested first. The other two
        // conditions make sure the request is at the server and the page is waiting for it.
        if (w && fake.heldCount() == 1 && w->pane->page(0)->isWaiting())
            w.reset();
    });
    // Started ahead of the click, so it can fire even if the click should run an event loop of its
    // own.
    watch.start(10);
    w->upload->click();
    QTRY_VERIFY_WITH_TIMEOUT(!w, 10000);
    watch.stop();
    // Sends the late answer to an editor that no longer exists; it must neither crash nor carry
    // the save on.
    fake.releaseHeld();
    QTRY_COMPARE(fake.heldCount(), 0);
    // Gives a wrongly continued save time to show itself before the requests are counted.
    QVERIFY(EditorFixture::twoLaterChecksAnswered());
    QCOMPARE(EditorFixture::requestOrder({kLastUpdate, GoodsRoutes::batchUpdatePath}),
             QStringList());
    // The title's held check and the two later ones just above make 3; a fourth would have come
    // from the closed editor.
    QCOMPARE(fake.requestCount(GoodsRoutes::sensitivePath), 3);
}

void EditorSaveTest::missingValueStopsTheSave()
{
    FakeMarket &fake = EditorFixture::market();
    SaveWindow w;
    const QString code = EditorFixture::shopCode(false, 12);
    QVERIFY(w.open(code));
    auto *tabs = w.pane->findChild<QTabWidget *>(QStringLiteral("commodityTabWidget"));
    // Starts on the last tab, away from the title, so the test can see whether the save brings the
    // right page forward.
    tabs->setCurrentIndex(4);
    w.title()->clear();
    fake.clearRequests();
    w.upload->click();
    QVERIFY(w.waitSaved());
    QCOMPARE(EditorFixture::toastText(), QStringLiteral("请填写必填参数"));
    // The page with the empty field is in front again, where the merchant can fill it in.
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(EditorFixture::requestOrder(
                 {GoodsRoutes::sensitivePath, kLastUpdate, GoodsRoutes::batchUpdatePath}),
             QStringList());
}

void EditorSaveTest::nothingChangedSendsNothing()
{
    FakeMarket &fake = EditorFixture::market();
    SaveWindow w;
    // While the pane shows placeholders there is nothing to collect and no mask.
    w.upload->click();
    // The mask does not exist before the first real save. The click with a product open creates
    // it, and it is hidden again at the end.
    QVERIFY(!w.pane->maskWidget());
    const QString code = EditorFixture::shopCode(false, 13);
    QVERIFY(w.open(code));
    fake.clearRequests();
    w.upload->click();
    QVERIFY(w.waitSaved());
    QVERIFY(w.pane->maskWidget());
    QVERIFY(!w.pane->maskWidget()->isVisible());
    // Without a changed value not even the word check is sent, and the save ends by itself.
    QCOMPARE(EditorFixture::requestOrder(
                 {GoodsRoutes::sensitivePath, kLastUpdate, GoodsRoutes::batchUpdatePath}),
             QStringList());
}

void EditorSaveTest::saveBlocksSwitchesAndASecondClick()
{
    FakeMarket &fake = EditorFixture::market();
    SaveWindow w;
    const QString code = EditorFixture::shopCode(false, 14);
    const QString other = EditorFixture::shopCode(false, 15);
    QVERIFY(w.open(code));
    // The changed time forces the conflict question, which is the moment in the save that the hook
    // needs.
    QVERIFY(fake.goods().touchProduct(
        code, QStringLiteral("别处"), QStringLiteral("2026-12-26 10:00:00")));
    w.title()->setText(QStringLiteral("保存中"));
    fake.clearRequests();
    // Starts as true, so the check below also fails when the hook was not called at all.
    bool switched = true;
    TestSupport::Answers yes({Question::Answer::Yes});
    Question::setHook([&](QDialog *) {
        // Inside the conflict question: the list may not switch, a click starts nothing.
        switched = w.pane->onProductCodeTriggered(other, false);
        w.upload->click();
    });
    w.upload->click();
    QVERIFY(w.waitSaved());
    QVERIFY(!switched);
    QCOMPARE(w.pane->productCode(), code);
    // One word check and one upload in total: the click inside the question started no second
    // save, and yes finished the first.
    QCOMPARE(fake.requestCount(GoodsRoutes::sensitivePath), 1);
    QCOMPARE(fake.requestCount(GoodsRoutes::batchUpdatePath), 1);
}

namespace {
// Answers every conflict question of its lifetime with "否" and keeps what it asked.
struct QuestionWatch
{
    QuestionWatch() { answers.every(Question::Answer::No); }
    // The texts of the questions so far; an empty list proves that none was shown.
    QStringList asked() const { return answers.shown(); }
    TestSupport::Answers answers {};
};

// A product of the fake shop opened straight from the list, with no local row of its own.
bool openWithoutLocalRow(SaveWindow &w, const QString &code)
{
    w.pane->onProductCodeTriggered(code, false);
    if (!TestSupport::waitUntil([&w] { return !w.pane->isPlaceholderMode(); }, 8000))
        return false;
    // True when opening the product has not created a local row either, which the tests using this
    // depend on.
    return EditorFixture::sql(
               QStringLiteral("SELECT productCode FROM mainProductInfo WHERE productCode = ?"),
               {code})
        .isEmpty();
}
} // namespace

void EditorSaveTest::withoutALocalRowTheDetailsTimeIsCompared_data()
{
    QTest::addColumn<bool>("changedOnServer");
    QTest::newRow("server as read") << false;
    QTest::newRow("server changed since") << true;
}

void EditorSaveTest::withoutALocalRowTheDetailsTimeIsCompared()
{
    QFETCH(bool, changedOnServer);
    FakeMarket &fake = EditorFixture::market();
    SaveWindow w;
    // Separate products, because the first case really uploads and so changes its product.
    const QString code = EditorFixture::shopCode(false, changedOnServer ? 17 : 16);
    QVERIFY(openWithoutLocalRow(w, code));
    if (changedOnServer) {
        // Changed after the detail was read, so the time in the editor is older than the server's.
        QVERIFY(fake.goods().touchProduct(
            code, QStringLiteral("别处改过"), QStringLiteral("2026-12-26 11:00:00")));
    }
    w.title()->setText(QStringLiteral("无本地行"));
    fake.clearRequests();
    QuestionWatch questions;
    w.upload->click();
    QVERIFY(w.waitSaved());
    // The time the detail was read stands in for the local one: an empty time would read as a
    // conflict even when nobody changed the product.
    const QStringList sent = EditorFixture::requestOrder(
        {GoodsRoutes::sensitivePath, kLastUpdate, GoodsRoutes::batchUpdatePath});
    if (changedOnServer) {
        QVERIFY(
            questions.asked().join(QString()).contains(QStringLiteral("数据冲突，是否继续上传？")));
        // QuestionWatch answers no, so the save ends after the time check and no upload follows.
        QCOMPARE(sent, (QStringList {GoodsRoutes::sensitivePath, kLastUpdate}));
    } else {
        QCOMPARE(questions.asked(), QStringList());
        QCOMPARE(
            sent,
            (QStringList {GoodsRoutes::sensitivePath, kLastUpdate, GoodsRoutes::batchUpdatePath}));
        QCOMPARE(EditorFixture::toastText(), QStringLiteral("上传成功"));
    }
}

void EditorSaveTest::withoutAnyTimeNothingIsSent()
{
    FakeMarket &fake = EditorFixture::market();
    const QString code = EditorFixture::shopCode(false, 18);
    QJsonObject detail = fake.editor().madeDetail(code);
    // With no local row and no time in the detail, both sources of a time to compare are gone.
    detail.remove(QStringLiteral("lastModifyTime"));
    fake.editor().setDetail(code, detail);
    SaveWindow w;
    QVERIFY(openWithoutLocalRow(w, code));
    w.title()->setText(QStringLiteral("没有时间"));
    fake.clearRequests();
    QuestionWatch questions;
    w.upload->click();
    QVERIFY(w.waitSaved());
    QCOMPARE(questions.asked(), QStringList());
    // Without a time of its own the save cannot recognise a conflict, so it stops with a message
    // instead of asking or overwriting.
    QCOMPARE(EditorFixture::toastText(), QStringLiteral("商品数据异常，请刷新后重试"));
    QCOMPARE(EditorFixture::requestOrder({kLastUpdate, GoodsRoutes::batchUpdatePath}),
             QStringList());
    QVERIFY(!w.pane->maskWidget()->isVisible());
}

void EditorSaveTest::refreshDuringASaveRunsAfterIt_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("uploaded");
    // The two cases end the same waiting save differently: the word stops it with edits unsent,
    // the ordinary title goes through.
    QTest::newRow("save stopped by a word") << QStringLiteral("全网最好") << false;
    QTest::newRow("save uploaded") << QStringLiteral("平常的标题") << true;
}

void EditorSaveTest::refreshDuringASaveRunsAfterIt()
{
    QFETCH(QString, title);
    QFETCH(bool, uploaded);
    FakeMarket &fake = EditorFixture::market();
    SaveWindow w;
    const QString code = EditorFixture::shopCode(false, uploaded ? 20 : 19);
    QVERIFY(w.open(code));
    // The field is expected to show at most the first 60 characters of the server's title.
    const QString serverTitle
        = fake.editor().madeDetail(code).value(QStringLiteral("cmTitle")).toString().left(60);
    w.title()->setText(title);
    // A delay of 800 ms against a timer of 10 ms leaves many ticks in which the page is seen
    // waiting.
    fake.queueReply(GoodsRoutes::sensitivePath, FakeReply::asUsual().withDelay(800));
    fake.clearRequests();
    // While the title's check waits, the product is refreshed in the local goods.
    QPointer<CMBasicWidget> basic = w.pane->page(0);
    bool refreshed = false;
    bool pagesStood = true;
    QTimer watch;
    connect(&watch, &QTimer::timeout, &watch, [&] {
        // Ticks before and after the wait are ignored; they say nothing about the pages during the
        // save.
        if (!basic || !basic->isWaiting())
            return;
        // Combined over the ticks: one tick with placeholders or another page makes it false for
        // good. The first tick looks before it sends the refresh, the later ones see its effect.
        pagesStood = pagesStood && !w.pane->isPlaceholderMode() && w.pane->page(0) == basic;
        if (!refreshed) {
            refreshed = true;
            // Emits the store's signal by hand, as if a refresh of the local goods had just
            // finished with this product in it.
            emit CommidityDataStore::getInstance()->mainProductListFinshed(
                QStringList {code}, QString(), 0);
        }
    });
    watch.start(10);
    QuestionWatch questions;
    w.upload->click();
    QVERIFY(w.waitSaved());
    // Guards against an empty success: if the page was not seen waiting, no refresh was sent and
    // the test proved nothing.
    QVERIFY(refreshed);
    QVERIFY(pagesStood);
    const QString unsaved = QStringLiteral("您修改的商品还未上传");
    if (!uploaded) {
        // The reload comes after the save and still asks about the edits it did not send;
        // answered "否", it shows the server's copy.
        QCOMPARE(EditorFixture::toastText(), QStringLiteral("商品标题中含有敏感词"));
        QVERIFY(questions.asked().join(QString()).contains(unsaved));
        // Leaving the placeholders is not enough, as the old page had left them as well; a
        // different first page shows that the reload has happened.
        QVERIFY(TestSupport::waitUntil(
            [&] { return !w.pane->isPlaceholderMode() && w.pane->page(0) != basic; }, 8000));
        // title() finds the field on the new page, where the unsent text has given way to the
        // server's.
        QCOMPARE(w.title()->text(), serverTitle);
        return;
    }
    // Sent: nothing to ask, and the one reload after the toast shows the upload.
    QCOMPARE(EditorFixture::toastText(), QStringLiteral("上传成功"));
    QVERIFY(fake.waitForRequests(GoodsRoutes::detailPrefix + code, 1, 5000));
    QVERIFY(TestSupport::waitUntil([&] { return !w.pane->isPlaceholderMode(); }, 8000));
    QCOMPARE(w.title()->text(), title);
    QCOMPARE(questions.asked(), QStringList());
    // The refresh that waited and the reload after the upload come to a single request. The detail
    // read at opening is not counted, since the record was cleared afterwards.
    QCOMPARE(fake.requestCount(GoodsRoutes::detailPrefix + code), 1);
}

TORAVI_TEST_CLASS(EditorSaveTest)
#include "EditorSaveTest.moc"
