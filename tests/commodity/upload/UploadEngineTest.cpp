/*
 * Runs uploads of locally edited goods through CMUploadDate against a fake market server and
 * compares three sides afterwards: the signals the engine emitted, the requests the fake recorded,
 * and the rows left in the local store. A typical test downloads goods, edits them locally,
 * scripts the fake's replies, calls upload() and then checks the three sides. An upload counts as
 * ended when the engine object is destroyed, which is what upload() waits for. The fake, the local
 * store and the engine singletons are shared by the tests, so init() resets the fixture and
 * cleanup() waits until background work has stopped.
 */
#include "UploadFixture.h"

#include "commodity/data/CommidityDataStore.h"
#include "commodity/kit/CMCheckTimeMatch.h"
#include "commodity/kit/CMIncrementUpdate.h"
#include "commodity/upload/CMUploadDate.h"
#include "net/RequestTimeLimit.h"

#include <QJsonDocument>
#include <QPointer>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>

// The upload engine against the fake: slices, the check, children, main fields, results.
class UploadEngineTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls these three by name: initTestCase once before the tests, init and cleanup
    // around each test function and each of its data rows.
    void initTestCase();
    void init();
    void cleanup();
    void emptyListEndsAtOnce();
    void changedGoodsGoUpInSlicesOfTwoAndReadUnmodified();
    // Qt Test pairs a slot ending in _data with the test of the same name and runs that test once
    // per row.
    void nothingToUploadReadsNoData_data();
    void nothingToUploadReadsNoData();
    void childrenGoFirstInTensThenTheMain();
    void childrenOnlyNeedNoMainAndMoveTheBaseline();
    void refusalKeepsTheCommodityModifiedWithTheReason_data();
    void refusalKeepsTheCommodityModifiedWithTheReason();
    void refusedChildFailsItsCommodity();
    void valuesTheEditorRefusesAreNotSent_data();
    void valuesTheEditorRefusesAreNotSent();
    void conflictOnlineSendsNothing();
    void anUnreadableCheckAnswerSaysSoAndSendsNothing();
    void forceSkipsTheCheck();
    void mainRequestIsResentOncePerStreak();
    void aChildBatchLeftUnansweredIsAskedBeforeItIsShownFailed_data();
    void aChildBatchLeftUnansweredIsAskedBeforeItIsShownFailed();
    void aMainRecordLeftUnansweredIsAskedAndNotSentAgain_data();
    void aMainRecordLeftUnansweredIsAskedAndNotSentAgain();
    void aMainRecordWhoseConnectionDroppedIsAskedAndNotSentAgain_data();
    void aMainRecordWhoseConnectionDroppedIsAskedAndNotSentAgain();
    void silenceFailsTheRestOfTheRunAtOnce_data();
    void silenceFailsTheRestOfTheRunAtOnce();
    void cancelAsksAndEndsAndLateAnswersDriveNothing();
    void runningDownloadRefusesTheUpload();
    void readOnlyStoreSaysTheLocalCopyWasNotUpdated();

private:
    // Collects what one engine emits, so that a test can look at it after the engine is gone.
    struct Run
    {
        // One map per uploadResult signal. The keys are positions in the list of codes handed to
        // upload(), the values the texts shown for those rows.
        QList<QMap<int, QString>> results;
        // One list per sendUpdateDate signal, holding the records that did not go through. It
        // stays empty when the whole upload succeeds.
        QList<QList<mainCommidityStr>> failed;
    };
    // Starts a fresh engine on the local records of the codes and waits until it is gone.
    bool upload(const QStringList &codes,
                CMUploadDate::ChildChanges children,
                bool force,
                Run *run,
                int timeoutMs = 30000);
    // Merges the maps of all signals into one. A row reported twice keeps its later text, so a
    // test that cares how many signals came, or how they were split, must look at run.results
    // itself.
    QMap<int, QString> allRows(const Run &run) const
    {
        QMap<int, QString> rows;
        for (const QMap<int, QString> &result : run.results)
            for (auto it = result.constBegin(); it != result.constEnd(); ++it)
                rows.insert(it.key(), it.value());
        return rows;
    }
};

// Connects run to the engine, hands over the records and returns true once the engine has
// destroyed itself, or false after timeoutMs. The lambdas keep the run pointer, so the Run must
// outlive the engine.
bool UploadEngineTest::upload(const QStringList &codes,
                              CMUploadDate::ChildChanges children,
                              bool force,
                              Run *run,
                              int timeoutMs)
{
    // QPointer turns null when the engine deletes itself, which is the end condition below; a
    // plain pointer would dangle instead.
    QPointer<CMUploadDate> engine = CMUploadDate::getInstance();
    // Both connections are made before the data is handed over, so that a result emitted early is
    // not missed. The engine is also the context object, so the connections disappear with it.
    connect(engine.data(), &CMUploadDate::uploadResult, engine.data(), [run](QMap<int, QString> r) {
        run->results << r;
    });
    connect(engine.data(),
            &CMUploadDate::sendUpdateDate,
            engine.data(),
            [run](QList<mainCommidityStr> r) { run->failed << r; });
    engine->setUploadData(UploadFixture::records(codes), children, force);
    return TestSupport::waitUntil([&] { return engine.isNull(); }, timeoutMs);
}

void UploadEngineTest::initTestCase()
{
    // One login serves the whole class. If it fails here, Qt Test skips the tests instead of
    // letting them fail one by one.
    QVERIFY(GoodsRoad::loggedIn());
}

void UploadEngineTest::init()
{
    // A failed reset skips the test function, so no test runs on records that an earlier one left
    // behind.
    QVERIFY(UploadFixture::reset());
}

void UploadEngineTest::cleanup()
{
    // These waits keep the event loop turning, so replies still under way can arrive and end the
    // engine, the refresh, the time check and the download in turn. Work left running would touch
    // the records and request counts of the next test. Qt Test calls this after a failed test too.
    QTRY_VERIFY_WITH_TIMEOUT(!CMUploadDate::exists(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!CMIncrementUpdate::exists(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!CMCheckTimeMatch::getInstance()->isChecking(), 40000);
    QTRY_VERIFY_WITH_TIMEOUT(!GoodsRoad::api()->getDownloadStatus(), 40000);
}

void UploadEngineTest::emptyListEndsAtOnce()
{
    Run run;
    // One second instead of the usual thirty: with no commodity there is nothing to wait for, yet
    // the engine must still destroy itself or this returns false.
    QVERIFY(upload({}, {}, false, &run, 1000));
    QVERIFY(run.results.isEmpty());
    QVERIFY(run.failed.isEmpty());
    QCOMPARE(GoodsRoad::market().requests().size(), 0);
}

void UploadEngineTest::changedGoodsGoUpInSlicesOfTwoAndReadUnmodified()
{
    // The first argument chooses between products with child goods and products without; false
    // gives plain ones. Three of them make one full slice of two and one slice of a single
    // commodity.
    const QStringList codes = UploadFixture::shopProducts(false, 3);
    QVERIFY(UploadFixture::download(codes));
    QVERIFY(UploadFixture::edit(codes, QStringLiteral("cmTitle"), QStringLiteral("批量新标题")));
    // Only the middle product gets a second changed field, so the lists sent must differ from
    // product to product within the same slice.
    QVERIFY(UploadFixture::edit(
        codes.mid(1, 1), QStringLiteral("sellPoint"), QStringLiteral("新卖点")));
    FakeMarket &fake = GoodsRoad::market();
    // Drops the requests of the download, so that the counts below cover the upload alone.
    fake.clearRequests();

    Run run;
    QVERIFY(upload(codes, {}, false, &run));
    // One signal per slice. The keys run on across slices: codes 0 and 1 come first, then code 2
    // under key 2, not under 0 again.
    QCOMPARE(run.results.size(), 2);
    QCOMPARE(run.results.at(0).keys(), (QList<int> {0, 1}));
    QCOMPARE(run.results.at(1).keys(), (QList<int> {2}));
    for (const QString &text : allRows(run))
        QCOMPARE(text, QStringLiteral("上传成功"));
    QVERIFY(run.failed.isEmpty());

    // One check and one main request per slice, with only what changed.
    QCOMPARE(fake.requestCount(GoodsRoutes::lastUpdatePrefix + codes.mid(0, 2).join(',')), 1);
    QCOMPARE(fake.requestCount(GoodsRoutes::lastUpdatePrefix + codes.at(2)), 1);
    const QList<QJsonArray> sent
        = UploadFixture::sentLists(GoodsRoutes::batchUpdatePath, "queryInfo");
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent.at(0).size(), 2);
    // Whole objects are compared, so an unchanged field that slipped into the request fails the
    // test just as a missing one does.
    QCOMPARE(sent.at(0).at(0).toObject(),
             (QJsonObject {{"productCode", codes.at(0)}, {"cmTitle", "批量新标题"}}));
    QCOMPARE(sent.at(0).at(1).toObject(),
             (QJsonObject {{"productCode", codes.at(1)},
                           {"cmTitle", "批量新标题"},
                           {"sellPoint", "新卖点"}}));
    QCOMPARE(fake.requestCount(GoodsRoutes::batchModifyChildPath), 0);

    for (const QString &code : codes) {
        QCOMPARE(UploadFixture::serverProduct(code).value("cmTitle").toString(),
                 QStringLiteral("批量新标题"));
        QCOMPARE(UploadFixture::local(code, "isModified"), QStringLiteral("0"));
        QCOMPARE(UploadFixture::local(code, "cmTitle"), QStringLiteral("批量新标题"));
        // The copy that goes with a modified commodity is dropped once the upload is through;
        // after a refusal it stays.
        QVERIFY(!UploadFixture::hasCopy(code));
        // The refresh took the server's new change time: the next check finds no conflict.
        QCOMPARE(UploadFixture::local(code, "lastModifyTime"),
                 UploadFixture::serverProduct(code).value("lastModifyTime").toString());
    }
}

void UploadEngineTest::nothingToUploadReadsNoData_data()
{
    // Whether the record is edited before the upload. The edit writes the title it already has, so
    // there is a mark but no difference.
    QTest::addColumn<bool>("modified");
    // Whether the commodity has an entry among the child changes. The entry holds an empty list,
    // so there is still nothing to send.
    QTest::addColumn<bool>("childEntry");
    QTest::addColumn<QString>("row");
    QTest::newRow("not modified") << false << false << "无更新数据";
    // The mere presence of a child entry changes the text from "no data to update" to success,
    // although no request goes out in either case.
    QTest::newRow("not modified, with a child entry") << false << true << "上传成功";
    QTest::newRow("modified back to its old value") << true << false << "无更新数据";
}

void UploadEngineTest::nothingToUploadReadsNoData()
{
    QFETCH(bool, modified);
    QFETCH(bool, childEntry);
    QFETCH(QString, row);
    const QString code = UploadFixture::shopProducts(true, 1).first();
    QVERIFY(UploadFixture::download({code}));
    if (modified)
        QVERIFY(UploadFixture::edit({code}, "cmTitle", UploadFixture::local(code, "cmTitle")));
    CMUploadDate::ChildChanges children;
    // The key exists but no child is listed under it, which the engine treats differently from
    // having no key at all.
    if (childEntry)
        children.insert(code, {});
    GoodsRoad::market().clearRequests();
    Run run;
    QVERIFY(upload({code}, children, false, &run));
    QCOMPARE(allRows(run), (QMap<int, QString> {{0, row}}));
    // Nothing went out: no upload request, and no read of the server either; a product
    // edited back to its old values is no longer marked modified.
    QCOMPARE(GoodsRoad::market().requestsTo(GoodsRoutes::listPath).size(), 0);
    // Polled instead of compared once, so the flag may also be written shortly after the engine is
    // gone.
    QTRY_COMPARE(UploadFixture::local(code, "isModified"), QStringLiteral("0"));
    QCOMPARE(GoodsRoad::market().requestCount(GoodsRoutes::batchUpdatePath), 0);
    QCOMPARE(GoodsRoad::market().requestCount(GoodsRoutes::batchModifyChildPath), 0);
}

void UploadEngineTest::childrenGoFirstInTensThenTheMain()
{
    const QString code = UploadFixture::shopProducts(true, 1).first();
    QVERIFY(UploadFixture::download({code}));
    QVERIFY(UploadFixture::edit({code}, "cmTitle", "规格新标题"));
    QList<QMap<QString, QVariant>> entries;
    // Makes 25 children with codes ending in -0 to -24, which split into batches of 10, 10 and 5.
    // The codes are invented, so the fake refuses them, but the order and size of the batches can
    // still be checked.
    for (int i = 0; i < 25; ++i)
        entries.append({{"productCode", QStringLiteral("%1-%2").arg(code).arg(i)}, {"price", "2"}});
    GoodsRoad::market().clearRequests();
    Run run;
    QVERIFY(upload({code}, {{code, entries}}, false, &run));
    QList<int> sizes;
    for (const QJsonArray &list :
         UploadFixture::sentLists(GoodsRoutes::batchModifyChildPath, "inList"))
        sizes << list.size();
    QCOMPARE(sizes, (QList<int> {10, 10, 5}));
    const QList<FakeRequest> requests = GoodsRoad::market().requests();
    // Both start at -1, so the check below also fails when no main request was sent: -1 is not
    // greater than any index, nor than -1.
    int lastChild = -1;
    int main = -1;
    for (int i = 0; i < requests.size(); ++i) {
        if (requests.at(i).path == GoodsRoutes::batchModifyChildPath)
            lastChild = i;
        if (requests.at(i).path == GoodsRoutes::batchUpdatePath)
            main = i;
    }
    QVERIFY(main > lastChild);
    // The fake does not know these children: the commodity fails on them.
    QCOMPARE(allRows(run), (QMap<int, QString> {{0, "上传失败-参数错误"}}));
    // The row shows the general kind of failure, while the stored reason says that the children
    // caused it.
    QCOMPARE(UploadFixture::local(code, "upLoadFailReson"), QStringLiteral("子商品参数错误"));
}

void UploadEngineTest::childrenOnlyNeedNoMainAndMoveTheBaseline()
{
    const QString code = UploadFixture::shopProducts(true, 1).first();
    QVERIFY(UploadFixture::download({code}));
    // Marks the commodity modified through a column that leads to no main request, as the zero
    // count below confirms. That leaves the child entry as the only thing to send.
    QVERIFY(UploadFixture::edit({code}, "cmmdtyType", "01"));
    const QJsonArray children = UploadFixture::serverChildren(code);
    // The server calls a child's code subCmCode, while an upload entry carries the same value as
    // productCode.
    const QString child = children.first().toObject().value("subCmCode").toString();
    GoodsRoad::market().clearRequests();
    Run run;
    QVERIFY(upload({code},
                   {{code, {{{"productCode", child}, {"price", "55.5"}, {"stock", "9"}}}}},
                   false,
                   &run));
    QCOMPARE(allRows(run), (QMap<int, QString> {{0, "上传成功"}}));
    QCOMPARE(GoodsRoad::market().requestCount(GoodsRoutes::batchUpdatePath), 0);
    QCOMPARE(GoodsRoad::market().requestCount(GoodsRoutes::batchModifyChildPath), 1);
    // Shows that the fake really applied the batch, so the success text does not rest on the reply
    // alone.
    QCOMPARE(UploadFixture::serverChildren(code).first().toObject().value("subPrice").toString(),
             QStringLiteral("55.5"));
    QTRY_COMPARE(UploadFixture::localChild(child, "upLoadFail"), QStringLiteral("0"));
    // The child's baseline now holds what went up, so later comparisons see no change.
    const QJsonObject baseline
        = QJsonDocument::fromJson(UploadFixture::localChild(child, "spare1").toUtf8()).object();
    QCOMPARE(baseline.value("subPrice").toString(), QStringLiteral("55.5"));
    QCOMPARE(baseline.value("subStock").toString(), QStringLiteral("9"));
    // The name was not part of the entry. Finding it unchanged shows that price and stock were
    // merged into the baseline and did not replace it.
    QCOMPARE(baseline.value("subCmName"), children.first().toObject().value("subCmName"));
}

void UploadEngineTest::refusalKeepsTheCommodityModifiedWithTheReason_data()
{
    QTest::addColumn<int>("kind"); // 0 refused, 1 left out of the reply
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("reason");
    // Expected upLoadFail value. In these tests "0" goes with success, "2" with a refused value,
    // "3" with a conflict, "4" with a network or server fault and "5" with an unknown result.
    QTest::addColumn<QString>("code");
    QTest::newRow("refused") << 0 << "上传失败-参数错误"
                             << "价格超出限制"
                             << "2";
    // The server answers the batch but does not mention this commodity. Silence about one
    // commodity is not taken as success; it is reported like a network fault.
    QTest::newRow("missing from the reply") << 1 << "上传失败-网络异常"
                                            << "网络异常，请重试"
                                            << "4";
}

void UploadEngineTest::refusalKeepsTheCommodityModifiedWithTheReason()
{
    QFETCH(int, kind);
    QFETCH(QString, row);
    QFETCH(QString, reason);
    QFETCH(QString, code);
    const QStringList codes = UploadFixture::shopProducts(false, 2);
    QVERIFY(UploadFixture::download(codes));
    QVERIFY(UploadFixture::edit(codes, "price", "12.5"));
    UploadRoutes &uploads = GoodsRoad::market().uploads();
    // Only the second commodity is scripted, and both share one slice, so a single reply carries a
    // success and a failure and the engine has to tell them apart.
    uploads.scriptProduct(codes.at(1),
                          kind == 0 ? UploadRoutes::Outcome::refused(reason)
                                    : UploadRoutes::Outcome::omitted());
    Run run;
    QVERIFY(upload(codes, {}, false, &run));
    QCOMPARE(allRows(run), (QMap<int, QString> {{0, "上传成功"}, {1, row}}));
    // One signal with one record: the commodity that went through must not appear among the failed
    // ones.
    QCOMPARE(run.failed.size(), 1);
    QCOMPARE(run.failed.first().size(), 1);
    QCOMPARE(run.failed.first().first().productCode, codes.at(1));
    QCOMPARE(run.failed.first().first().upLoadFailReson, reason);
    QCOMPARE(run.failed.first().first().upLoadFail, code);
    QTRY_COMPARE(UploadFixture::local(codes.at(1), "upLoadFailReson"), reason);
    QCOMPARE(UploadFixture::local(codes.at(1), "upLoadFail"), code);
    // The mark and the copy both stay with the refused commodity, while its neighbour in the same
    // slice is cleared. The state is kept per commodity, not per slice.
    QCOMPARE(UploadFixture::local(codes.at(1), "isModified"), QStringLiteral("1"));
    QVERIFY(UploadFixture::hasCopy(codes.at(1)));
    QCOMPARE(UploadFixture::local(codes.at(0), "isModified"), QStringLiteral("0"));
    // Only the commodity that went through was refreshed.
    QCOMPARE(GoodsRoad::market().requestsTo(GoodsRoutes::listPath).last().queryValue("productCode"),
             codes.at(0));
}

void UploadEngineTest::refusedChildFailsItsCommodity()
{
    const QString code = UploadFixture::shopProducts(true, 1).first();
    QVERIFY(UploadFixture::download({code}));
    QVERIFY(UploadFixture::edit({code}, "cmTitle", "有规格"));
    const QJsonArray children = UploadFixture::serverChildren(code);
    const QString bad = children.at(0).toObject().value("subCmCode").toString();
    const QString good = children.at(1).toObject().value("subCmCode").toString();
    // One child of two is refused. Both fit into one batch, so the outcome has to be recorded
    // child by child.
    GoodsRoad::market().uploads().scriptChild(bad, UploadRoutes::Outcome::refusedChild(7));
    Run run;
    QVERIFY(upload(
        {code},
        {{code, {{{"productCode", bad}, {"price", "x"}}, {{"productCode", good}, {"price", "3"}}}}},
        false,
        &run));
    // The main fields went up, the commodity still fails on its child.
    QCOMPARE(allRows(run), (QMap<int, QString> {{0, "上传失败-参数错误"}}));
    // A refused child neither holds back the main fields nor undoes them: the new title is online
    // although the row reads as failed.
    QCOMPARE(UploadFixture::serverProduct(code).value("cmTitle").toString(),
             QStringLiteral("有规格"));
    QTRY_COMPARE(UploadFixture::local(code, "upLoadFailReson"), QStringLiteral("子商品参数错误"));
    // The commodity stays modified because of its child, even though its own title has gone up.
    QCOMPARE(UploadFixture::local(code, "isModified"), QStringLiteral("1"));
    QTRY_COMPARE(UploadFixture::localChild(bad, "upLoadFailReson"), QStringLiteral("价格格式异常"));
    QCOMPARE(UploadFixture::localChild(bad, "upLoadFail"), QStringLiteral("2"));
    // The sibling from the same batch is stored as uploaded, so only the refused child carries a
    // failure.
    QCOMPARE(UploadFixture::localChild(good, "upLoadFail"), QStringLiteral("0"));
}

void UploadEngineTest::valuesTheEditorRefusesAreNotSent_data()
{
    // Decides which of two rules applies. With children, the product's own price or stock is left
    // out and the rest goes up; without children, a bad value stops the whole commodity.
    QTest::addColumn<bool>("withChildren");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("reason"); // empty: the rest goes up
    // The SKUs carry the prices and stocks of a product with specifications.
    QTest::newRow("own price of a general-code product") << true << "price"
                                                         << ""
                                                         << "";
    QTest::newRow("own stock of a general-code product") << true << "invQty"
                                                         << ""
                                                         << "";
    // 8.8 would be a valid price and is still not sent, so the column is skipped because of the
    // kind of product and not because of its value.
    QTest::newRow("own price of a general-code product, even a good one") << true << "price"
                                                                          << "8.8"
                                                                          << "";
    QTest::newRow("blank price") << false << "price"
                                 << ""
                                 << "价格格式异常";
    // Zero is a readable number but is refused as a price with the same reason as a blank one.
    QTest::newRow("zero price") << false << "price"
                                << "0"
                                << "价格格式异常";
    QTest::newRow("blank stock") << false << "invQty"
                                 << ""
                                 << "库存格式异常";
}

void UploadEngineTest::valuesTheEditorRefusesAreNotSent()
{
    QFETCH(bool, withChildren);
    QFETCH(QString, column);
    QFETCH(QString, value);
    QFETCH(QString, reason);
    const QString code = UploadFixture::shopProducts(withChildren, 1).first();
    QVERIFY(UploadFixture::download({code}));
    // Remembers the server's value before the edit. It must not be blank, or the final comparison
    // could not tell an untouched value from one overwritten with a blank.
    const QVariant online = UploadFixture::serverProduct(code).value(column).toVariant();
    QVERIFY(!online.toString().isEmpty());
    // A second, valid change beside the doubtful one. Whether the title arrives shows if the rest
    // of the commodity was sent or held back.
    QVERIFY(UploadFixture::edit({code}, "cmTitle", "新标题"));
    QVERIFY(UploadFixture::edit({code}, column, value));
    GoodsRoad::market().clearRequests();
    Run run;
    QVERIFY(upload({code}, {}, false, &run));
    const QList<QJsonArray> sent
        = UploadFixture::sentLists(GoodsRoutes::batchUpdatePath, "queryInfo");
    if (reason.isEmpty()) {
        QCOMPARE(allRows(run), (QMap<int, QString> {{0, "上传成功"}}));
        QCOMPARE(sent.size(), 1);
        // The skipped column must be absent from the request altogether, not sent as a blank that
        // would wipe the server's value.
        QCOMPARE(sent.first().at(0).toObject(),
                 (QJsonObject {{"productCode", code}, {"cmTitle", "新标题"}}));
    } else {
        // Refused here: nothing of the commodity goes up, and it keeps its edit and the reason.
        QCOMPARE(allRows(run), (QMap<int, QString> {{0, "上传失败-参数错误"}}));
        QVERIFY(sent.isEmpty());
        QCOMPARE(GoodsRoad::market().requestCount(GoodsRoutes::batchModifyChildPath), 0);
        QTRY_COMPARE(UploadFixture::local(code, "upLoadFailReson"), reason);
        QCOMPARE(UploadFixture::local(code, "upLoadFail"), QStringLiteral("2"));
        QCOMPARE(UploadFixture::local(code, "isModified"), QStringLiteral("1"));
        QVERIFY(UploadFixture::serverProduct(code).value("cmTitle").toString() != "新标题");
    }
    // Holds for both outcomes: whether the column was skipped or the commodity refused, the server
    // keeps its price or stock.
    QCOMPARE(UploadFixture::serverProduct(code).value(column).toVariant(), online);
}

void UploadEngineTest::conflictOnlineSendsNothing()
{
    const QStringList codes = UploadFixture::shopProducts(false, 2);
    QVERIFY(UploadFixture::download(codes));
    QVERIFY(UploadFixture::edit(codes, "cmTitle", "冲突"));
    // The server's products change after the download, so their change time no longer matches the
    // lastModifyTime stored locally, and the check before the upload must notice it.
    for (const QString &code : codes)
        QVERIFY(GoodsRoad::market().goods().touchProduct(code, "别人改过", "2026-12-26 09:00:00"));
    Run run;
    QVERIFY(upload(codes, {}, false, &run));
    QCOMPARE(allRows(run),
             (QMap<int, QString> {{0, "上传失败-数据冲突"}, {1, "上传失败-数据冲突"}}));
    QCOMPARE(GoodsRoad::market().requestCount(GoodsRoutes::batchUpdatePath), 0);
    QTRY_COMPARE(UploadFixture::local(codes.at(0), "upLoadFailReson"),
                 QStringLiteral("与线上商品库冲突，请更新本地商品信息后重新修改上传"));
    QCOMPARE(UploadFixture::local(codes.at(0), "upLoadFail"), QStringLiteral("3"));
}

void UploadEngineTest::anUnreadableCheckAnswerSaysSoAndSendsNothing()
{
    const QStringList codes = UploadFixture::shopProducts(false, 2);
    QVERIFY(UploadFixture::download(codes));
    QVERIFY(UploadFixture::edit(codes, "cmTitle", "无从比较"));
    FakeMarket &fake = GoodsRoad::market();
    // Every try of the check is answered "Y" without the list of edit times.
    fake.queueReply(
        GoodsRoutes::lastUpdatePrefix + codes.join(','), FakeReply::json({{"ret", "Y"}}), 5);
    // Clears the recorded requests but leaves the replies queued above in place, as the five tries
    // counted below show.
    fake.clearRequests();
    Run run;
    QVERIFY(upload(codes, {}, false, &run));
    QCOMPARE(allRows(run),
             (QMap<int, QString> {{0, "上传失败-服务器返回数据异常"},
                                  {1, "上传失败-服务器返回数据异常"}}));
    // Five replies are queued and five requests counted: the check is tried five times and then
    // given up. With fewer replies queued, a later try would get a normal answer and the upload
    // would go ahead.
    QCOMPARE(fake.requestCount(GoodsRoutes::lastUpdatePrefix + codes.join(',')), 5);
    QCOMPARE(fake.requestCount(GoodsRoutes::batchUpdatePath), 0);
    // Kept as a failed upload of a server fault, with what happened, and still modified.
    QTRY_COMPARE(UploadFixture::local(codes.at(1), "upLoadFailReson"),
                 QStringLiteral("服务器返回数据异常，请稍后重试"));
    QCOMPARE(UploadFixture::local(codes.at(1), "upLoadFail"), QStringLiteral("4"));
    QCOMPARE(UploadFixture::local(codes.at(1), "isModified"), QStringLiteral("1"));
}

void UploadEngineTest::forceSkipsTheCheck()
{
    const QStringList codes = UploadFixture::shopProducts(false, 1);
    QVERIFY(UploadFixture::download(codes));
    QVERIFY(UploadFixture::edit(codes, "cmTitle", "强制"));
    // The same change online that stops the upload in conflictOnlineSendsNothing, so success here
    // can only come from the force flag.
    QVERIFY(
        GoodsRoad::market().goods().touchProduct(codes.first(), "别人改过", "2026-12-26 09:00:00"));
    GoodsRoad::market().clearRequests();
    Run run;
    QVERIFY(upload(codes, {}, true, &run));
    QCOMPARE(allRows(run), (QMap<int, QString> {{0, "上传成功"}}));
    // The check's path ends in the codes it asks about. Comparing the prefix catches a check
    // whatever codes it names.
    for (const FakeRequest &request : GoodsRoad::market().requests())
        QVERIFY(!request.path.startsWith(GoodsRoutes::lastUpdatePrefix));
    QCOMPARE(UploadFixture::serverProduct(codes.first()).value("cmTitle").toString(),
             QStringLiteral("强制"));
}

void UploadEngineTest::mainRequestIsResentOncePerStreak()
{
    const QStringList codes = UploadFixture::shopProducts(false, 3);
    QVERIFY(UploadFixture::download(codes));
    QVERIFY(UploadFixture::edit(codes, "sellPoint", "重发"));
    FakeMarket &fake = GoodsRoad::market();
    // First slice: an error, then the resend goes through. Second slice: an error that is
    // not sent again, since the resend of this upload was used.
    fake.queueReply(GoodsRoutes::batchUpdatePath, FakeReply::httpStatus(500));
    // Holds the place of the resend in the queue. Replies are used up in order, so without it the
    // second error would hit the resend of the first slice and not the second slice.
    fake.queueReply(GoodsRoutes::batchUpdatePath, FakeReply::asUsual());
    fake.queueReply(GoodsRoutes::batchUpdatePath, FakeReply::httpStatus(500));
    Run run;
    QVERIFY(upload(codes, {}, false, &run));
    // Two requests for the first slice, the error and its resend, plus one for the second slice
    // make three. A fourth would mean that the second slice was sent again.
    QCOMPARE(fake.requestCount(GoodsRoutes::batchUpdatePath), 3);
    QCOMPARE(allRows(run),
             (QMap<int, QString> {{0, "上传成功"}, {1, "上传成功"}, {2, "上传失败-网络异常"}}));
}

void UploadEngineTest::aChildBatchLeftUnansweredIsAskedBeforeItIsShownFailed_data()
{
    // Adds the four shared columns how, detailFails, applied and asked. It must come before the
    // columns below, because the values of a row are matched to columns in order.
    UploadFixture::lostAnswerColumns();
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("childFlag");
    QTest::addColumn<QString>("childReason");
    const QString unknown = QStringLiteral("上传结果未知，请刷新商品后确认");
    // Read in order: the server takes the batch and drops the connection, the detail can be read,
    // the change is applied, and one question is asked. The detail shows the new price, so the
    // lost answer ends as a success.
    QTest::newRow("taken, connection dropped")
        << "taken, dropped" << false << true << 1 << "上传成功"
        << "0"
        << "上传成功";
    // Not held yet is not refused: the batch may still be applied, and is stored as unknown.
    QTest::newRow("dropped before it was taken")
        << "dropped" << false << false << 1 << unknown << "5" << unknown;
    // The server did take the batch, but the question about it fails as well. Without proof either
    // way the result stays unknown, even though the change is online.
    QTest::newRow("cannot tell") << "taken, dropped" << true << true << 1 << unknown << "5"
                                 << unknown;
    // A server silent past the limit is waited on once: it is not asked again.
    QTest::newRow("silent, taken at once")
        << "late" << false << true << 0 << unknown << "5" << unknown;
    QTest::newRow("silent, taken later")
        << "applied late" << false << true << 0 << unknown << "5" << unknown;
}

void UploadEngineTest::aChildBatchLeftUnansweredIsAskedBeforeItIsShownFailed()
{
    QFETCH(QString, how);
    QFETCH(bool, detailFails);
    QFETCH(bool, applied);
    QFETCH(int, asked);
    QFETCH(QString, row);
    QFETCH(QString, childFlag);
    QFETCH(QString, childReason);
    const QString code = UploadFixture::shopProducts(true, 1).first();
    QVERIFY(UploadFixture::download({code}));
    // As in childrenOnlyNeedNoMainAndMoveTheBaseline, this marks the commodity modified without
    // causing a main request, so the child batch alone decides the result.
    QVERIFY(UploadFixture::edit({code}, "cmmdtyType", "01"));
    const QString child
        = UploadFixture::serverChildren(code).first().toObject().value("subCmCode").toString();
    // A price of its own in each row: what an earlier row left on the server never matches.
    const QString price = QString::number(45.5 + qHash(QByteArray(QTest::currentDataTag())) % 1000);
    FakeMarket &fake = GoodsRoad::market();
    fake.clearRequests();
    // The usual limit must be in force at this point. A shortened one left over from elsewhere
    // could also cut off the question that follows the lost answer.
    QCOMPARE(RequestTimeLimit::interval(), 30000);
    // Replaces the 30 seconds for one path, so a silent server costs the test half a second.
    const int limitMs = 500;
    UploadFixture::loseAnswer(GoodsRoutes::batchModifyChildPath, code, how, detailFails, limitMs);
    Run run;
    // Kept outside the block so that the result can be checked after the shortened limit has
    // ended.
    bool ended = false;
    {
        // The check after the silence has the usual limit.
        UploadFixture::ShortLimitFor limit(GoodsRoutes::batchModifyChildPath, limitMs);
        ended = upload({code}, {{code, {{{"productCode", child}, {"price", price}}}}}, false, &run);
    }
    QVERIFY(ended);
    QCOMPARE(allRows(run), (QMap<int, QString> {{0, row}}));
    QTRY_COMPARE(UploadFixture::localChild(child, "upLoadFail"), childFlag);
    QCOMPARE(UploadFixture::localChild(child, "upLoadFailReson"), childReason);
    // The commodity follows its child: it is cleared only when the child is known to be up, and an
    // unknown child keeps it modified for another try.
    QTRY_COMPARE(UploadFixture::local(code, "isModified"),
                 childFlag == QLatin1String("0") ? QStringLiteral("0") : QStringLiteral("1"));
    // Asked at most once after the answer was lost, and not sent again.
    QCOMPARE(fake.requestCount(GoodsRoutes::batchModifyChildPath), 1);
    QCOMPARE(fake.requestCount(GoodsRoutes::detailPrefix + code), asked);
    fake.clearScriptedReplies(GoodsRoutes::detailPrefix + code);
    // Rows in which the server never takes the batch have nothing to wait for and end here.
    if (!applied)
        return;
    // The server applies it (late); nothing is sent again meanwhile.
    QTRY_COMPARE_WITH_TIMEOUT(
        UploadFixture::serverChildren(code).first().toObject().value("subPrice").toString(),
        price,
        16 * limitMs);
    // Counted again after a wait of up to 16 * 500 = 8000 ms, so a resend during that time would
    // show.
    QCOMPARE(fake.requestCount(GoodsRoutes::batchModifyChildPath), 1);
}

void UploadEngineTest::aMainRecordLeftUnansweredIsAskedAndNotSentAgain_data()
{
    // Must come first here too, since the rows list the shared values before the two columns added
    // below.
    UploadFixture::lostAnswerColumns();
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("modified");
    const QString unknown = QStringLiteral("上传结果未知，请刷新商品后确认");
    QTest::newRow("cannot tell") << "taken, dropped" << true << true << 1 << unknown << "1";
    // A server silent past the limit is waited on once: it is not asked again, and the record,
    // not held yet, may still be applied.
    QTest::newRow("silent, taken at once") << "late" << false << true << 0 << unknown << "1";
    QTest::newRow("silent, taken later") << "applied late" << false << true << 0 << unknown << "1";
}

// The counterpart of the child batch test for the main fields: the answer to the batch is lost,
// the server's detail is asked at most once, and what cannot be proved is stored as unknown with
// the edit kept.
void UploadEngineTest::aMainRecordLeftUnansweredIsAskedAndNotSentAgain()
{
    QFETCH(QString, how);
    QFETCH(bool, detailFails);
    QFETCH(bool, applied);
    QFETCH(int, asked);
    QFETCH(QString, row);
    QFETCH(QString, modified);
    const QString code = UploadFixture::shopProducts(false, 1).first();
    QVERIFY(UploadFixture::download({code}));
    // A text of its own in each row: what an earlier row left on the server never matches.
    const QString sellPoint = QStringLiteral("没有回音") + QLatin1String(QTest::currentDataTag());
    QVERIFY(UploadFixture::edit({code}, "sellPoint", sellPoint));
    FakeMarket &fake = GoodsRoad::market();
    fake.clearRequests();
    QCOMPARE(RequestTimeLimit::interval(), 30000);
    const int limitMs = 500;
    UploadFixture::loseAnswer(GoodsRoutes::batchUpdatePath, code, how, detailFails, limitMs);
    Run run;
    bool ended = false;
    {
        // Shortens the limit for the main batch alone and only within this block; a question about
        // the detail keeps the usual one.
        UploadFixture::ShortLimitFor limit(GoodsRoutes::batchUpdatePath, limitMs);
        ended = upload({code}, {}, false, &run);
    }
    QVERIFY(ended);
    QCOMPARE(allRows(run), (QMap<int, QString> {{0, row}}));
    QTRY_COMPARE(UploadFixture::local(code, "isModified"), modified);
    // An unknown outcome is stored as such: the list names it, and 上传失败 does not count it.
    if (modified == QLatin1String("1"))
        QTRY_COMPARE(UploadFixture::local(code, "upLoadFail"), QStringLiteral("5"));
    // Asked at most once after the answer was lost, and not sent again.
    QCOMPARE(fake.requestCount(GoodsRoutes::batchUpdatePath), 1);
    QCOMPARE(fake.requestCount(GoodsRoutes::detailPrefix + code), asked);
    fake.clearScriptedReplies(GoodsRoutes::detailPrefix + code);
    if (!applied)
        return;
    // The server applies it (late); nothing is sent again meanwhile.
    QTRY_COMPARE_WITH_TIMEOUT(
        UploadFixture::serverProduct(code).value("sellPoint").toString(), sellPoint, 16 * limitMs);
    // The server has the text by now, and it got there through the single request sent before the
    // silence.
    QCOMPARE(fake.requestCount(GoodsRoutes::batchUpdatePath), 1);
}

void UploadEngineTest::aMainRecordWhoseConnectionDroppedIsAskedAndNotSentAgain_data()
{
    QTest::addColumn<bool>("taken"); // the server applied it before the connection closed
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("modified");
    QTest::newRow("taken, then dropped") << true << "上传成功"
                                         << "0";
    // Not held when asked is no refusal: the server may still be applying it.
    QTest::newRow("dropped before it was taken") << false << "上传结果未知，请刷新商品后确认"
                                                 << "1";
}

// The connection closes before the upload's answer: the HTTP layer does not send it again
// (the copy would be taken as the answer), and the server's detail tells what became of it.
void UploadEngineTest::aMainRecordWhoseConnectionDroppedIsAskedAndNotSentAgain()
{
    QFETCH(bool, taken);
    QFETCH(QString, row);
    QFETCH(QString, modified);
    const QString code = UploadFixture::shopProducts(false, 1).first();
    QVERIFY(UploadFixture::download({code}));
    // Gives 断开1 for the taken row and 断开0 for the other, so text left on the server by one row
    // cannot pass for the result of the other.
    const QString sellPoint = QStringLiteral("断开%1").arg(int(taken));
    QVERIFY(UploadFixture::edit({code}, "sellPoint", sellPoint));
    FakeMarket &fake = GoodsRoad::market();
    fake.clearRequests();
    fake.queueReply(GoodsRoutes::batchUpdatePath,
                    taken ? FakeReply::appliedThenDropped() : FakeReply::dropped());
    Run run;
    QVERIFY(upload({code}, {}, false, &run));
    QCOMPARE(allRows(run), (QMap<int, QString> {{0, row}}));
    QTRY_COMPARE(UploadFixture::local(code, "isModified"), modified);
    QCOMPARE(fake.requestCount(GoodsRoutes::batchUpdatePath), 1);
    // One question is asked in both rows. If the detail holds the new text the upload counts as
    // done; if not, the result stays unknown.
    QCOMPARE(fake.requestCount(GoodsRoutes::detailPrefix + code), 1);
    // Compares two truth values, so one line covers both rows: the text is online when the server
    // took it and absent when it did not.
    QCOMPARE(UploadFixture::serverProduct(code).value("sellPoint").toString() == sellPoint, taken);
}

void UploadEngineTest::silenceFailsTheRestOfTheRunAtOnce_data()
{
    QTest::addColumn<bool>("atTheCheck"); // else at the main records
    QTest::newRow("the check met the limit") << true;
    QTest::newRow("the main records met the limit") << false;
}

void UploadEngineTest::silenceFailsTheRestOfTheRunAtOnce()
{
    QFETCH(bool, atTheCheck);
    // Four codes make two slices, 0 with 1 and 2 with 3. The first meets the silence, and the
    // second shows what happens to the rest of the run.
    const QStringList codes = UploadFixture::shopProducts(false, 4);
    QVERIFY(UploadFixture::download(codes));
    const QString title = QStringLiteral("静默%1").arg(int(atTheCheck));
    QVERIFY(UploadFixture::edit(codes, "cmTitle", title));
    FakeMarket &fake = GoodsRoad::market();
    fake.clearRequests();
    // The scripted answer comes after 8 * 500 = 4000 ms, well past this limit, so the request is
    // given up long before its answer exists.
    const int limitMs = 500;
    // The check's path names the codes, so only the first pair's check is silenced. The main path
    // is the same for every slice.
    const QString silentPath = atTheCheck
        ? GoodsRoutes::lastUpdatePrefix + codes.mid(0, 2).join(',')
        : GoodsRoutes::batchUpdatePath;
    // Not applied before its late answer: the read after the silence finds nothing taken.
    fake.queueReply(silentPath, FakeReply::appliedAfter(8 * limitMs));
    Run run;
    bool ended = false;
    {
        UploadFixture::ShortLimitFor limit(silentPath, limitMs);
        // Twenty seconds is less than the usual limit of thirty, so a run that sat out one more
        // silence at the usual limit would fail here.
        ended = upload(codes, {}, false, &run, 20000);
    }
    QVERIFY(ended);
    const QString failed = QStringLiteral("上传失败-网络异常");
    // The pair whose main records went out and met the silence is of unknown result; the pairs
    // after it fail at once without being sent.
    const QString first = atTheCheck ? failed : QStringLiteral("上传结果未知，请刷新商品后确认");
    QCOMPARE(allRows(run), (QMap<int, QString> {{0, first}, {1, first}, {2, failed}, {3, failed}}));
    // The second pair is neither checked nor sent.
    QCOMPARE(fake.requestCount(GoodsRoutes::lastUpdatePrefix + codes.mid(2, 2).join(',')), 0);
    // A silent check means that nothing was sent at all; a silent main batch means that exactly
    // the first pair's batch went out.
    QCOMPARE(fake.requestCount(GoodsRoutes::batchUpdatePath), atTheCheck ? 0 : 1);
    for (const QString &code : codes) {
        // Only commodities whose batch was really sent can be in doubt: the first two codes, and
        // only in the main records row. The others are known not to have gone up and get the plain
        // network failure "4".
        const bool unknown = !atTheCheck && codes.indexOf(code) < 2;
        QTRY_COMPARE(UploadFixture::local(code, "upLoadFail"),
                     unknown ? QStringLiteral("5") : QStringLiteral("4"));
        QCOMPARE(UploadFixture::local(code, "isModified"), QStringLiteral("1"));
        // The edit survives the failure, so the user's title is still there to be uploaded later.
        QCOMPARE(UploadFixture::local(code, "cmTitle"), title);
    }
}

void UploadEngineTest::cancelAsksAndEndsAndLateAnswersDriveNothing()
{
    const QStringList codes = UploadFixture::shopProducts(false, 2);
    QVERIFY(UploadFixture::download(codes));
    QVERIFY(UploadFixture::edit(codes, "cmTitle", "取消前"));
    FakeMarket &fake = GoodsRoad::market();
    // Holds the answer back for 2.5 seconds, which leaves time to cancel while the main request is
    // under way.
    fake.uploads().scriptProduct(codes.at(0), UploadRoutes::Outcome::slow(2500), 1);
    // Driven by hand and not through upload(), because the test has to act while the engine is
    // still running.
    QPointer<CMUploadDate> engine = CMUploadDate::getInstance();
    QSignalSpy results(engine.data(), &CMUploadDate::uploadResult);
    CMUploadDate::ChildChanges noChildren;
    engine->setUploadData(UploadFixture::records(codes), noChildren, false);
    // Cancelling earlier would only stop an upload that had sent nothing. The point is a request
    // whose answer is still to come.
    QVERIFY(fake.waitForRequests(GoodsRoutes::batchUpdatePath, 1, 10000));

    // Stands in for the user at the confirmation question. With No, cancelUpload() returns false
    // and the engine carries on as before.
    TestSupport::Answers answers({Question::Answer::No});
    QVERIFY(!engine->cancelUpload());
    QVERIFY(!engine.isNull());
    QVERIFY(engine->isUploading());

    answers.add({Question::Answer::Yes});
    // With Yes it returns true and the engine goes away without waiting for the slow answer.
    QVERIFY(engine->cancelUpload());
    QCOMPARE(answers.asked(), 2);
    QTRY_VERIFY(engine.isNull());
    // A cancelled upload must not start the refresh that follows a successful one, and it reports
    // no rows either.
    QVERIFY(!CMIncrementUpdate::exists());
    QCOMPARE(results.size(), 0);

    // A new upload starts at once; the late answer of the cancelled one reaches it.
    const QStringList next = UploadFixture::shopProducts(false, 1, 5);
    QVERIFY(UploadFixture::download(next));
    QVERIFY(UploadFixture::edit(next, "cmTitle", "新的上传"));
    // Three seconds from now is later than the 2.5 seconds counted from the cancelled request, so
    // the old answer arrives while the new upload is still waiting for its own.
    fake.uploads().scriptProduct(next.first(), UploadRoutes::Outcome::slow(3000), 1);
    Run run;
    QVERIFY(upload(next, {}, false, &run));
    QCOMPARE(allRows(run), (QMap<int, QString> {{0, "上传成功"}}));
    QCOMPARE(UploadFixture::local(next.first(), "cmTitle"), QStringLiteral("新的上传"));
    // The cancelled commodities stay modified: nothing of their late answer was written.
    QCOMPARE(UploadFixture::local(codes.at(0), "isModified"), QStringLiteral("1"));
}

void UploadEngineTest::runningDownloadRefusesTheUpload()
{
    const QStringList codes = UploadFixture::shopProducts(false, 1);
    QVERIFY(UploadFixture::download(codes));
    QVERIFY(UploadFixture::edit(codes, "cmTitle", "下载中"));
    FakeMarket &fake = GoodsRoad::market();
    // Delays the first page by two seconds, which keeps the download running while the upload is
    // tried.
    fake.goods().scriptListPage(1, FakeReply::asUsual().withDelay(2000));
    fake.goods().scriptListPage(2, GoodsRoutes::pageError(), -1);
    GoodsRoad::api()->testApi(QStringLiteral("queryMainProductList"),
                              QMap<QString, QString> {{QStringLiteral("updateType"), "0"}});
    // Waits until the download has really sent its first request; only then is it certain to be
    // under way. Its requests are cleared afterwards so they do not mix with the upload's.
    QVERIFY(fake.waitForRequests(GoodsRoutes::listPath, 1, 10000));
    fake.clearRequests();
    Run run;
    // The upload has to be refused within two seconds, not queued until the download ends.
    QVERIFY(upload(codes, {}, false, &run, 2000));
    QCOMPARE(allRows(run), (QMap<int, QString> {{0, "上传失败-网络异常"}}));
    for (const FakeRequest &request : fake.requests()) {
        QVERIFY(request.path != GoodsRoutes::batchUpdatePath);
        QVERIFY(!request.path.startsWith(GoodsRoutes::lastUpdatePrefix));
    }
    // Stops the download and waits until it is over, because an upload in a later test would be
    // refused as long as it runs.
    GoodsRoad::api()->setLoaddownFlag(goodsApi::OpDownload, false);
    QTRY_VERIFY_WITH_TIMEOUT(!GoodsRoad::api()->getDownloadStatus(), 60000);
}

void UploadEngineTest::readOnlyStoreSaysTheLocalCopyWasNotUpdated()
{
    const QStringList codes = UploadFixture::shopProducts(false, 1);
    QVERIFY(UploadFixture::download(codes));
    QVERIFY(UploadFixture::edit(codes, QStringLiteral("cmTitle"), QStringLiteral("只读新标题")));
    // The store refuses every write on the connection that writes uploaded values back (the
    // reader's own, on this thread): "PRAGMA query_only" stops writes for root too.
    QVector<QStringList> rows;
    // The rows read are not used. The read makes sure that the reader's connection exists and is
    // open, since the lookup below passes false and so would not open it.
    CommidityDataStore::getInstance()->getSelectedGoodsData(
        codes, {QStringLiteral("isModified")}, rows, 0);
    QSqlDatabase reader = QSqlDatabase::database(QStringLiteral("commidity"), false);
    QVERIFY(reader.isOpen());
    QVERIFY(QSqlQuery(reader).exec(QStringLiteral("PRAGMA query_only = 1")));
    Run run;
    // The result is kept in a variable and checked only after writing is allowed again. A failing
    // QVERIFY returns at once and would leave the connection read-only for the tests that follow.
    const bool done = upload(codes, {}, false, &run);
    QSqlQuery(reader).exec(QStringLiteral("PRAGMA query_only = 0"));
    QVERIFY(done);
    // It went up, and the row says that the local copy is not its new state.
    QCOMPARE(UploadFixture::serverProduct(codes.first()).value("cmTitle").toString(),
             QStringLiteral("只读新标题"));
    QCOMPARE(run.results.last().value(0), QStringLiteral("上传成功，但本地商品信息未能更新"));
    // The write that would clear the mark and drop the copy was refused, so the store still shows
    // the commodity as modified although the server has the new title.
    QCOMPARE(UploadFixture::local(codes.first(), "isModified"), QStringLiteral("1"));
    QVERIFY(UploadFixture::hasCopy(codes.first()));
}

// The class is declared in a .cpp file with Q_OBJECT, so its generated moc code has to be included
// here, after the full definition.
TORAVI_TEST_CLASS(UploadEngineTest)
#include "UploadEngineTest.moc"
