/*
 * Runs batch uploads against a fake that holds or delays its answers, then checks the time waited,
 * the requests received and the status shown and stored. The upload engine is a singleton that
 * deletes itself when it is done, so a guarded pointer turning null marks the end of an upload.
 * The time limit set through RequestTimeLimit is shared by the whole process: the cases shorten it
 * only after their downloads and edits, and put it back before checking results. cleanup() repeats
 * that and waits for all background work, since a failed check leaves a case early.
 */
#include "UploadFixture.h"

#include "commodity/data/CommidityDataStore.h"
#include "commodity/kit/CMCheckTimeMatch.h"
#include "commodity/kit/CMIncrementUpdate.h"
#include "commodity/kit/CMTableModel.h"
#include "commodity/kit/CMTableView.h"
#include "commodity/kit/CMUploadCheck.h"
#include "commodity/manager/CommodityManagerCommodityTableModel.h"
#include "commodity/upload/CMUploadDate.h"
#include "commodity/upload/CMUploadTipsWindow.h"
#include "net/RequestTimeLimit.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>

// A batch upload on a server that does not answer: how long the merchant waits, what the rows
// say meanwhile, and what the goods list makes of an answer that never came.
class UploadSilenceTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(GoodsRoad::loggedIn()); }
    void init() { QVERIFY(UploadFixture::reset()); }
    void cleanup()
    {
        RequestTimeLimit::setInterval(RequestTimeLimit::DefaultInterval);
        // Held answers are let go first, so that work still waiting for them can end within the
        // waits below.
        GoodsRoad::market().releaseHeld();
        // Only the case that opens the upload window sets this; in the others it is null.
        if (m_window) {
            // The answer is in place before reject(), for a question that closing during an upload
            // may raise.
            TestSupport::Answers yes({Question::Answer::Yes});
            m_window->reject();
        }
        QTRY_VERIFY_WITH_TIMEOUT(m_window.isNull(), 10000);
        // The next case calls getInstance() again and would be handed an engine or refresh that is
        // still running, so each must be gone or idle first.
        QTRY_VERIFY_WITH_TIMEOUT(!CMUploadDate::exists(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!CMIncrementUpdate::exists(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!CMCheckTimeMatch::getInstance()->isChecking(), 40000);
        QTRY_VERIFY_WITH_TIMEOUT(!GoodsRoad::api()->getDownloadStatus(), 40000);
    }

    // Four products, the first pair with nothing to send: the second pair's check meets the
    // silence once, and nothing reads the first pair back from the server.
    void aSilentServerIsWaitedOnOnce()
    {
        const QStringList codes = UploadFixture::shopProducts(false, 4);
        QVERIFY(UploadFixture::download(codes));
        // Only the third and fourth product are edited; the first two stay unmodified and so have
        // nothing to send.
        QVERIFY(UploadFixture::edit(codes.mid(2), "cmTitle", QStringLiteral("无人应答")));
        FakeMarket &fake = GoodsRoad::market();
        fake.clearRequests();
        // Every read and check is held; whatever is asked meets the limit.
        fake.queueReply(GoodsRoutes::listPath, FakeReply::held(), 4);
        // The check of a pair asks for both codes in one path, joined by a comma. Two replies are
        // held, so a repeated check would meet silence as well and show up in the time.
        fake.queueReply(
            GoodsRoutes::lastUpdatePrefix + codes.mid(2).join(','), FakeReply::held(), 2);
        const int limitMs = 2000;
        RequestTimeLimit::setInterval(limitMs);

        QPointer<CMUploadDate> engine = CMUploadDate::getInstance();
        // Row index to result text, merged over several signals, as the pairs report separately.
        QMap<int, QString> rows;
        connect(engine.data(),
                &CMUploadDate::uploadResult,
                engine.data(),
                [&rows](QMap<int, QString> r) {
                    for (auto it = r.constBegin(); it != r.constEnd(); ++it)
                        rows.insert(it.key(), it.value());
                });
        QElapsedTimer clock;
        clock.start();
        CMUploadDate::ChildChanges none;
        engine->setUploadData(UploadFixture::records(codes), none, false);
        // The bound is 8 * 2000 = 16000 ms, far above the expected single wait, so a slow upload
        // fails on the time check below and not here.
        QVERIFY(TestSupport::waitUntil([&] { return engine.isNull(); }, 8 * limitMs));
        const qint64 waited = clock.elapsed();
        RequestTimeLimit::setInterval(RequestTimeLimit::DefaultInterval);

        const QString failed = QStringLiteral("上传失败-网络异常");
        QCOMPARE(
            rows,
            (QMap<int, QString> {{0, "无更新数据"}, {1, "无更新数据"}, {2, failed}, {3, failed}}));
        // One wait of the limit, not two.
        QVERIFY2(waited >= limitMs, qPrintable(QString::number(waited)));
        // The bound is 2 * 2000 - 200 = 3800 ms; two waits in a row would take at least 4000.
        QVERIFY2(waited < 2 * limitMs - 200, qPrintable(QString::number(waited)));
        // Any read back of the unchanged pair would have asked the list path.
        QCOMPARE(fake.requestsTo(GoodsRoutes::listPath).size(), 0);
        QCOMPARE(fake.requestCount(GoodsRoutes::lastUpdatePrefix + codes.mid(2).join(',')), 1);
    }

    // The server falls silent once the main record reached it: the upload waits once, reads
    // nothing back from the silent server, and the product is stored of unknown result.
    void aSilenceAfterTheChangeIsWaitedOnOnce()
    {
        const QString code = UploadFixture::shopProducts(false, 1, 6).first();
        QVERIFY(UploadFixture::download({code}));
        const QString title = QStringLiteral("沉默之后的标题");
        QVERIFY(UploadFixture::edit({code}, "cmTitle", title));
        FakeMarket &fake = GoodsRoad::market();
        const int limitMs = 1000;
        // The answer comes after 8 * 1000 = 8000 ms, long past the limit, so the upload has to
        // give up on it.
        fake.queueReply(GoodsRoutes::batchUpdatePath, FakeReply::asUsual().withDelay(8 * limitMs));
        // A read of the detail would hang for a second full limit, which the time check would
        // notice.
        fake.queueReply(GoodsRoutes::detailPrefix + code, FakeReply::held());
        // Clears the log of received requests; the replies queued just above stay in force.
        fake.clearRequests();
        RequestTimeLimit::setInterval(limitMs);
        QPointer<CMUploadDate> engine = CMUploadDate::getInstance();
        QMap<int, QString> rows;
        connect(engine.data(),
                &CMUploadDate::uploadResult,
                engine.data(),
                [&rows](QMap<int, QString> r) { rows.insert(r); });
        QElapsedTimer clock;
        clock.start();
        CMUploadDate::ChildChanges none;
        engine->setUploadData(UploadFixture::records({code}), none, false);
        QVERIFY(TestSupport::waitUntil([&] { return engine.isNull(); }, 8 * limitMs));
        const qint64 waited = clock.elapsed();
        RequestTimeLimit::setInterval(RequestTimeLimit::DefaultInterval);

        QCOMPARE(rows, (QMap<int, QString> {{0, CMUploadCheck::unknownText()}}));
        // One wait of 1000 ms passes under the bound of 1800, two would not.
        QVERIFY2(waited < 2 * limitMs - 200, qPrintable(QString::number(waited)));
        QCOMPARE(fake.requestCount(GoodsRoutes::detailPrefix + code), 0);
        // The mark can reach the store after the engine is gone, so it is polled for.
        QTRY_COMPARE(UploadFixture::local(code, "upLoadFail"), QStringLiteral("5"));
        // Without a confirmed result the product stays modified, and the edit is kept for another
        // upload.
        QCOMPARE(UploadFixture::local(code, "isModified"), QStringLiteral("1"));
        QCOMPARE(UploadFixture::local(code, "cmTitle"), title);
        // The held reply was never used and would otherwise remain queued for this path.
        fake.clearScriptedReplies(GoodsRoutes::detailPrefix + code);
    }

    // Main records sent without an answer, and a server that cannot tell afterwards: the list
    // names the product's result unknown, not failed, and 上传失败 does not count it.
    void anUnknownResultIsNoFailureInTheList()
    {
        const QString code = UploadFixture::shopProducts(false, 1, 3).first();
        QVERIFY(UploadFixture::download({code}));
        QVERIFY(UploadFixture::edit({code}, "sellPoint", QStringLiteral("结果未知的卖点")));
        const int limitMs = 500;
        // "late" applies the change at once but answers after 8 * 500 = 4000 ms, so the server has
        // the change while the client cannot know it.
        UploadFixture::loseAnswer(GoodsRoutes::batchUpdatePath, code, "late", false, limitMs);
        QPointer<CMUploadDate> engine = CMUploadDate::getInstance();
        QList<mainCommidityStr> told;
        connect(engine.data(),
                &CMUploadDate::sendUpdateDate,
                engine.data(),
                [&told](QList<mainCommidityStr> records) { told << records; });
        {
            UploadFixture::ShortLimitFor limit(GoodsRoutes::batchUpdatePath, limitMs);
            CMUploadDate::ChildChanges none;
            engine->setUploadData(UploadFixture::records({code}), none, false);
            QVERIFY(TestSupport::waitUntil([&] { return engine.isNull(); }, 20000));
        }
        QCOMPARE(told.size(), 1);
        QCOMPARE(told.first().upLoadFail, QStringLiteral("5"));
        // The second argument selects the list's tab: the same record reads as result unknown for
        // 0 and as modified for 4 below.
        QCOMPARE(CommodityManagerCommodityTableModel::opStatusText(told.first(), 0),
                 QStringLiteral("  上传结果未知"));

        QTRY_COMPARE(UploadFixture::local(code, "upLoadFail"), QStringLiteral("5"));
        const mainCommidityStr stored = UploadFixture::records({code}).first();
        QCOMPARE(CommodityManagerCommodityTableModel::opStatusText(stored, 0),
                 QStringLiteral("  上传结果未知"));
        // 修改过 names it modified, as it still is.
        QCOMPARE(CommodityManagerCommodityTableModel::opStatusText(stored, 4),
                 QStringLiteral("  修改"));
        queryConditionStr failedTab;
        // The failure tab selects the marks 2, 3 and 4; the unknown result is stored as 5 and
        // falls outside.
        failedTab.upLoadFails = QStringList {"2", "3", "4"};
        // Starts at -1, so that a count never filled in cannot pass for the expected 0.
        int count = -1;
        CommidityDataStore::getInstance()->getTabletTabNum(count, failedTab);
        QCOMPARE(count, 0);
        queryConditionStr modifiedTab;
        modifiedTab.isModified = QStringLiteral("1");
        CommidityDataStore::getInstance()->getTabletTabNum(count, modifiedTab);
        // Exactly one, as this case edits a single product.
        QCOMPARE(count, 1);
    }

    // While a pair's check is unanswered its rows say that they are being sent; the pair
    // after it still waits its turn.
    void rowsUnderWaySayTheyAreBeingSent()
    {
        // Three products make one full pair, rows 0 and 1, and a second pair with row 2 alone.
        const QStringList codes = UploadFixture::shopProducts(false, 3, 5);
        QVERIFY(UploadFixture::download(codes));
        QVERIFY(UploadFixture::edit(codes, "cmTitle", QStringLiteral("正在上传的标题")));
        FakeMarket &fake = GoodsRoad::market();
        const QString firstCheck = GoodsRoutes::lastUpdatePrefix + codes.mid(0, 2).join(',');
        fake.queueReply(firstCheck, FakeReply::held());
        auto *window = new CMUploadTipsWindow(QStringLiteral("CommodityUploadTipsWindow"));
        // Remembered at once, so that cleanup() can close the window if a check below returns
        // early.
        m_window = window;
        window->setTableWidgetText(UploadFixture::records(codes));
        window->show();
        // Reads the status column, 3, from the model on each call, so the polling below sees later
        // changes.
        const auto cell = [window](int row) {
            CMTableModel *model = window->table()->tableModel();
            return model->data(model->index(row, 3), Qt::DisplayRole).toString();
        };
        window->findChild<QPushButton *>(QStringLiteral("saveBtn"))->click();
        // The request has arrived and its answer is held, so the three states compared next cannot
        // move on meanwhile.
        QVERIFY(fake.waitForRequests(firstCheck, 1, 10000));
        QCOMPARE(cell(0), QStringLiteral("上传中…"));
        QCOMPARE(cell(1), QStringLiteral("上传中…"));
        QCOMPARE(cell(2), QStringLiteral("未上传"));

        fake.releaseHeld();
        // Row 2 belongs to the last pair; once it has succeeded, the first pair is finished too
        // and can be compared without waiting.
        QTRY_COMPARE_WITH_TIMEOUT(cell(2), QStringLiteral("上传成功"), 20000);
        QCOMPARE(cell(0), QStringLiteral("上传成功"));
        QCOMPARE(cell(1), QStringLiteral("上传成功"));
    }

private:
    // Turns null when the window is deleted, which is what cleanup() waits for.
    QPointer<CMUploadTipsWindow> m_window;
};

TORAVI_TEST_CLASS(UploadSilenceTest)
#include "UploadSilenceTest.moc"
