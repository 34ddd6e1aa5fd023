/*
 * Runs CMIncrementUpdate against the fake market and compares what it asked, signalled and wrote
 * into the local store. The usual path is download, local edit, then setUpdateData() with the
 * codes and the maps of what was uploaded, then a wait for incrementUpdateOver. init() leaves one
 * downloaded product in m_code and an empty request log; cases that need more products skip that
 * one and clear the log again. The refresh is a singleton that shares the goods API's download
 * slot, so cleanup() must see both released before the next case starts.
 */
#include "UploadFixture.h"

#include "commodity/kit/CMIncrementUpdate.h"
#include "commodity/kit/GoodsPageState.h"

#include <QDateTime>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTimer>

#include <memory>

// The refresh of uploaded commodities from the server's records into the local store.
class UploadRefreshTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void writeBackFollowsTheServersAge_data();
    void writeBackFollowsTheServersAge();
    void threeCodesAreAskedOneAfterTheOther();
    void nextCodeIsAskedWhileTheAnswerIsStillBeingReported();
    void failedQueryStillClearsTheMarks();
    void recordThatMetTheTimeLimitLeavesTheOthersUnasked();
    void singleModeEndsTheService();
    void runningDownloadTakesTheErrorPath();

private:
    // The first childless product of the fake shop, downloaded anew by init() before each test
    // function and each data row.
    QString m_code;
};

namespace {
// Whole seconds only, with MM for the month and mm for the minute. The texts are later compared as
// strings, so another format would break the equality checks on lastModifyTime.
QString timeText(const QDateTime &time)
{
    return time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}
} // namespace

// Runs once. If it fails, Qt Test runs none of the cases, which all need the logged-in account.
void UploadRefreshTest::initTestCase()
{
    QVERIFY(GoodsRoad::loggedIn());
}

void UploadRefreshTest::init()
{
    QVERIFY(UploadFixture::reset());
    m_code = UploadFixture::shopProducts(false, 1).first();
    QVERIFY(UploadFixture::download({m_code}));
    // Requests made by the download are dropped, so the counts on the list path cover the refresh
    // alone.
    GoodsRoad::market().clearRequests();
}

// Runs after a failed case too, where a QVERIFY has returned early and left the refresh alive.
void UploadRefreshTest::cleanup()
{
    CMIncrementUpdate::deleteInstance();
    // The goods API is back in its normal mode once the refresh is gone.
    QTRY_VERIFY_WITH_TIMEOUT(!GoodsRoad::api()->getDownloadStatus(), 40000);
}

// serverLaterSeconds is how far the server's lastModifyTime lies ahead of the local one. The rows
// stand on both sides of the point where the server's record starts to win: with a change map 200
// s keeps the local record and 3600 s takes the server's, without one 60 s and 3600 s do the same.
void UploadRefreshTest::writeBackFollowsTheServersAge_data()
{
    QTest::addColumn<int>("serverLaterSeconds");
    QTest::addColumn<bool>("hasChange");
    QTest::addColumn<bool>("takesServer");
    QTest::newRow("uploaded soon after the download") << 200 << true << false;
    QTest::newRow("downloaded long before") << 3600 << true << true;
    QTest::newRow("no change map, newer server") << 3600 << false << true;
    QTest::newRow("no change map, recent") << 60 << false << false;
}

// Three sources compete for each column: the local row, the server's record and the map of
// uploaded values. Each gets its own price or title, so the value found afterwards tells which
// source won.
void UploadRefreshTest::writeBackFollowsTheServersAge()
{
    QFETCH(int, serverLaterSeconds);
    QFETCH(bool, hasChange);
    QFETCH(bool, takesServer);
    // A local edit goes up with the upload; without a change map nothing was edited.
    if (hasChange)
        QVERIFY(
            UploadFixture::edit({m_code}, QStringLiteral("sellPoint"), QStringLiteral("本地卖点")));
    // A day back keeps even the server time 3600 s later in the past.
    const QDateTime localTime = QDateTime::currentDateTime().addDays(-1);
    // Set after the edit, so that nothing done by the saver can replace it. The local text ends in
    // ".0" and the server's does not, so the refresh has to compare times written in two forms.
    UploadFixture::setLocalTime(m_code, timeText(localTime) + QStringLiteral(".0"));
    const QString serverTime = timeText(localTime.addSecs(serverLaterSeconds));
    // The server's copy: the upload's price and, from someone else, a new title.
    GoodsRoad::market().goods().editGoods([&](GoodsData &goods) {
        // The price 88.5 differs from the uploaded 77.5, so the price check can tell the two
        // apart.
        goods.updateProduct(m_code,
                            {{QStringLiteral("price"), QStringLiteral("88.5")},
                             {QStringLiteral("cmTitle"), QStringLiteral("线上标题")},
                             {QStringLiteral("brandName"), QStringLiteral("线上品牌")},
                             {QStringLiteral("lastModifyTime"), serverTime}});
    });
    // Read after the local edit and before the refresh: these are the values that must survive
    // when the server's record is not taken.
    const QString titleBefore = UploadFixture::local(m_code, QStringLiteral("cmTitle"));
    const QString priceBefore = UploadFixture::local(m_code, QStringLiteral("price"));

    // Stays empty in the rows without a change map. The map's key mainPrice ends up in the local
    // column price.
    QList<QMap<QString, QVariant>> changes;
    if (hasChange)
        changes.append({{QStringLiteral("productCode"), m_code},
                        {QStringLiteral("mainPrice"), QStringLiteral("77.5")},
                        {QStringLiteral("sellPoint"), QStringLiteral("本地卖点")}});
    // The spies are connected before setUpdateData(), as a spy does not see signals sent before it
    // exists.
    CMIncrementUpdate *refresh = CMIncrementUpdate::getInstance();
    QSignalSpy records(refresh, &CMIncrementUpdate::sendUpdateDate);
    QSignalSpy over(refresh, &CMIncrementUpdate::incrementUpdateOver);
    // The goods manager hears the refreshed rows through the kit.
    QSignalSpy redrawn(GoodsPageState::getInstance(), &GoodsPageState::itemsChanged);
    refresh->setUpdateData({m_code}, changes);
    // wait() counts only signals that arrive while it runs, so this also requires the end to be
    // reported after setUpdateData() has returned.
    QVERIFY(over.wait(15000));
    QCOMPARE(GoodsRoad::market().requestsTo(GoodsRoutes::listPath).size(), 1);
    QCOMPARE(GoodsRoad::market()
                 .lastRequest(GoodsRoutes::listPath)
                 .queryValue(QStringLiteral("productCode")),
             m_code);

    using UploadFixture::local;
    // The marks are cleared in all four rows, whether or not the server's record is taken.
    QCOMPARE(local(m_code, "isModified"), QStringLiteral("0"));
    QCOMPARE(local(m_code, "upLoadFail"), QStringLiteral("0"));
    QCOMPARE(local(m_code, "upLoadFailReson"), QString());
    QVERIFY(!UploadFixture::hasCopy(m_code));
    // The uploaded value wins over the server's.
    QCOMPARE(local(m_code, "price"),
             hasChange ? QStringLiteral("77.5")
                       : (takesServer ? QStringLiteral("88.5") : priceBefore));
    // The title is not in the change map, so only the server's age decides. In the row "downloaded
    // long before" the product ends with the uploaded price 77.5 and the server's title.
    QCOMPARE(local(m_code, "cmTitle"), takesServer ? QStringLiteral("线上标题") : titleBefore);
    QCOMPARE(local(m_code, "brandName") == QStringLiteral("线上品牌"), takesServer);
    // A record that was kept still has the day-old time with ".0", which cannot equal the server's
    // text.
    QCOMPARE(local(m_code, "lastModifyTime") == serverTime, takesServer);
    QCOMPARE(records.size(), 1);
    // A value of another type would convert to an empty list, so the size is checked before
    // first() is used.
    const auto list = records.first().first().value<QList<mainCommidityStr>>();
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.first().productCode, m_code);
    QCOMPARE(list.first().isModified, QStringLiteral("0"));
    QCOMPARE(redrawn.size(), 1);
    QCOMPARE(redrawn.first().first().value<QList<mainCommidityStr>>().first().productCode, m_code);
}

// The skip of 1 passes over m_code, which init() has already downloaded.
void UploadRefreshTest::threeCodesAreAskedOneAfterTheOther()
{
    const QStringList codes = UploadFixture::shopProducts(false, 3, 1);
    QVERIFY(UploadFixture::download(codes));
    QVERIFY(UploadFixture::edit(codes, QStringLiteral("cmTitle"), QStringLiteral("改过的标题")));
    GoodsRoad::market().clearRequests();
    CMIncrementUpdate *refresh = CMIncrementUpdate::getInstance();
    QSignalSpy records(refresh, &CMIncrementUpdate::sendUpdateDate);
    QSignalSpy over(refresh, &CMIncrementUpdate::incrementUpdateOver);
    QList<QMap<QString, QVariant>> changes;
    for (const QString &code : codes)
        changes.append({{QStringLiteral("productCode"), code},
                        {QStringLiteral("cmTitle"), QStringLiteral("改过的标题")}});
    refresh->setUpdateData(codes, changes);
    QVERIFY(over.wait(20000));
    // The end is reported once for the whole list, while the records come in one signal per code.
    QCOMPARE(over.size(), 1);
    QCOMPARE(records.size(), 3);
    QStringList asked;
    for (const FakeRequest &request : GoodsRoad::market().requestsTo(GoodsRoutes::listPath))
        asked << request.queryValue(QStringLiteral("productCode"));
    // Equality of the lists proves the order and also that each request named a single code; one
    // joined request would give one entry.
    QCOMPARE(asked, codes);
    for (const QString &code : codes) {
        QCOMPARE(UploadFixture::local(code, "cmTitle"), QStringLiteral("改过的标题"));
        QCOMPARE(UploadFixture::local(code, "isModified"), QStringLiteral("0"));
    }
}

// Holds up the API's thread on each answer and checks that the ask for the second code still gets
// through.
void UploadRefreshTest::nextCodeIsAskedWhileTheAnswerIsStillBeingReported()
{
    // The goods API answers from its own thread; the refresh may take the answer and ask for
    // the next code while that thread is still busy. Here it always is.
    const QStringList codes = UploadFixture::shopProducts(false, 2, 1);
    QVERIFY(UploadFixture::download(codes));
    QVERIFY(UploadFixture::edit(codes, QStringLiteral("cmTitle"), QStringLiteral("改过的标题")));
    GoodsRoad::market().clearRequests();
    CMIncrementUpdate *refresh = CMIncrementUpdate::getInstance();
    // Shared: the last release may come after this function has returned.
    const auto handled = std::make_shared<QSemaphore>();
    // The API's thread waits from the moment the refresh has an answer until it has finished
    // with it (and asked again).
    const QMetaObject::Connection taken
        = connect(refresh, &CMIncrementUpdate::sendUpdateDate, this, [handled] {
              // The API object is the context, so the wait happens on its thread. The bound of
              // 5000 ms lets that thread go on even if no release comes.
              QMetaObject::invokeMethod(GoodsRoad::api(),
                                        [handled] { handled->tryAcquire(1, 5000); });
              // A zero timer fires only when control is back in this thread's event loop, hence
              // after the refresh has returned from sending the signal and from what it did in the
              // same call.
              QTimer::singleShot(0, [handled] { handled->release(); });
          });
    QSignalSpy over(refresh, &CMIncrementUpdate::incrementUpdateOver);
    QList<QMap<QString, QVariant>> changes;
    for (const QString &code : codes)
        changes.append({{QStringLiteral("productCode"), code},
                        {QStringLiteral("cmTitle"), QStringLiteral("改过的标题")}});
    refresh->setUpdateData(codes, changes);
    // Well inside the refresh's own time-out for an unanswered ask.
    const bool ended = over.wait(20000);
    // The context of the connection is the test object, which outlives this case, so the
    // connection is cut before QVERIFY can return.
    disconnect(taken);
    QVERIFY(ended);
    QStringList asked;
    for (const FakeRequest &request : GoodsRoad::market().requestsTo(GoodsRoutes::listPath))
        asked << request.queryValue(QStringLiteral("productCode"));
    // If the second ask were lost while the API's thread was held, the last code would not be in
    // this list.
    QCOMPARE(asked, codes);
}

// The server answers the product's query with an error, and the refresh has to finish the row from
// the change map alone.
void UploadRefreshTest::failedQueryStillClearsTheMarks()
{
    QVERIFY(UploadFixture::edit({m_code}, QStringLiteral("invQty"), QStringLiteral("5")));
    // A failure mark and a reason are planted first, so that the later "0" and empty text show a
    // real clearing.
    GoodsRoad::query(QStringLiteral("UPDATE mainProductInfo SET upLoadFail = '4', "
                                    "upLoadFailReson = 'x' WHERE productCode = ?"),
                     {m_code});
    GoodsRoad::market().goods().scriptProduct(m_code, GoodsRoutes::pageError());
    CMIncrementUpdate *refresh = CMIncrementUpdate::getInstance();
    QSignalSpy over(refresh, &CMIncrementUpdate::incrementUpdateOver);
    refresh->setUpdateData({m_code},
                           {{{QStringLiteral("productCode"), m_code},
                             {QStringLiteral("mainInv"), QStringLiteral("5")}}});
    QVERIFY(over.wait(15000));
    // The map calls the value mainInv, the local column is invQty; the edited 5 must still be
    // there after the failed read.
    QCOMPARE(UploadFixture::local(m_code, "invQty"), QStringLiteral("5"));
    QCOMPARE(UploadFixture::local(m_code, "isModified"), QStringLiteral("0"));
    QCOMPARE(UploadFixture::local(m_code, "upLoadFail"), QStringLiteral("0"));
    QCOMPARE(UploadFixture::local(m_code, "upLoadFailReson"), QString());
}

void UploadRefreshTest::recordThatMetTheTimeLimitLeavesTheOthersUnasked()
{
    const QStringList codes = UploadFixture::shopProducts(false, 3, 1);
    QVERIFY(UploadFixture::download(codes));
    QVERIFY(UploadFixture::edit(codes, QStringLiteral("cmTitle"), QStringLiteral("改过的标题")));
    FakeMarket &fake = GoodsRoad::market();
    fake.clearRequests();
    // Only the first product is slow: 4000 ms against the limit of 300 ms set below. The other two
    // would be answered normally if they were asked.
    fake.goods().scriptProduct(codes.first(), FakeReply::asUsual().withDelay(4000));
    CMIncrementUpdate *refresh = CMIncrementUpdate::getInstance();
    QSignalSpy over(refresh, &CMIncrementUpdate::incrementUpdateOver);
    QList<QMap<QString, QVariant>> changes;
    for (const QString &code : codes)
        changes.append({{QStringLiteral("productCode"), code},
                        {QStringLiteral("cmTitle"), QStringLiteral("改过的标题")}});
    {
        // The limit object stays alive across the ask and the wait, so a request for a later code
        // would fall under it too.
        UploadFixture::ShortLimitFor limit(GoodsRoutes::listPath, 300);
        refresh->setUpdateData(codes, changes);
        QVERIFY(over.wait(20000));
    }
    // One request for three codes: after the first has met the limit, the second and third are
    // finished without being asked.
    QCOMPARE(fake.requestCount(GoodsRoutes::listPath), 1);
    // Each is written from what went up, as a failed read is.
    for (const QString &code : codes) {
        QCOMPARE(UploadFixture::local(code, "cmTitle"), QStringLiteral("改过的标题"));
        QCOMPARE(UploadFixture::local(code, "isModified"), QStringLiteral("0"));
    }
}

// The overload that takes one map instead of a list ends with the record itself: no
// incrementUpdateOver follows and the instance removes itself.
void UploadRefreshTest::singleModeEndsTheService()
{
    QVERIFY(UploadFixture::edit({m_code}, QStringLiteral("cmTitle"), QStringLiteral("单品标题")));
    // A guarded pointer, because the object is deleted during the test and a plain one would
    // dangle.
    QPointer<CMIncrementUpdate> refresh = CMIncrementUpdate::getInstance();
    QSignalSpy records(refresh.data(), &CMIncrementUpdate::sendUpdateDate);
    QSignalSpy over(refresh.data(), &CMIncrementUpdate::incrementUpdateOver);
    refresh->setUpdateData(QMap<QString, QVariant> {{QStringLiteral("productCode"), m_code},
                                                    {QStringLiteral("cmTitle"), "单品标题"}});
    QVERIFY(records.wait(15000));
    // The instance is already unregistered when the record has arrived, though the object itself
    // may live a little longer, which is why its deletion is polled for.
    QVERIFY(!CMIncrementUpdate::exists());
    QTRY_VERIFY(refresh.isNull());
    // Checked after the object is gone, when no late signal can follow.
    QCOMPARE(over.size(), 0);
    QCOMPARE(GoodsRoad::market().requestsTo(GoodsRoutes::listPath).size(), 1);
    QCOMPARE(UploadFixture::local(m_code, "isModified"), QStringLiteral("0"));
    // The record left the download slot free.
    QTRY_VERIFY_WITH_TIMEOUT(!GoodsRoad::api()->getDownloadStatus(), 10000);
}

// A full download already holds the slot, so the refresh cannot query and must finish the product
// from the uploaded values.
void UploadRefreshTest::runningDownloadTakesTheErrorPath()
{
    QVERIFY(UploadFixture::edit({m_code}, QStringLiteral("cmTitle"), QStringLiteral("下载中改")));
    FakeMarket &fake = GoodsRoad::market();
    // A full download whose first page takes its time.
    fake.goods().scriptListPage(1, FakeReply::asUsual().withDelay(3000));
    fake.goods().scriptListPage(2, GoodsRoutes::pageError(), -1);
    GoodsRoad::api()->testApi(QStringLiteral("queryMainProductList"),
                              QMap<QString, QString> {{QStringLiteral("updateType"), "0"}});
    // Once the first page has been requested, its answer is still 3000 ms away, which keeps the
    // download running while the refresh starts.
    QVERIFY(fake.waitForRequests(GoodsRoutes::listPath, 1, 10000));
    QVERIFY(GoodsRoad::api()->getDownloadStatus());

    CMIncrementUpdate *refresh = CMIncrementUpdate::getInstance();
    QSignalSpy over(refresh, &CMIncrementUpdate::incrementUpdateOver);
    refresh->setUpdateData({m_code},
                           {{{QStringLiteral("productCode"), m_code},
                             {QStringLiteral("cmTitle"), QStringLiteral("下载中改")}}});
    QVERIFY(over.wait(5000));
    QCOMPARE(UploadFixture::local(m_code, "isModified"), QStringLiteral("0"));
    QCOMPARE(UploadFixture::local(m_code, "cmTitle"), QStringLiteral("下载中改"));
    // The download's own list requests are allowed here; a productCode in the query would mark one
    // made by the refresh.
    for (const FakeRequest &request : fake.requestsTo(GoodsRoutes::listPath))
        QVERIFY(!request.hasQuery(QStringLiteral("productCode")));
    CMIncrementUpdate::deleteInstance();
    // The download started above is ended within the case, with a longer wait than the one
    // cleanup() grants.
    GoodsRoad::api()->setLoaddownFlag(goodsApi::OpDownload, false);
    QTRY_VERIFY_WITH_TIMEOUT(!GoodsRoad::api()->getDownloadStatus(), 60000);
}

TORAVI_TEST_CLASS(UploadRefreshTest)
#include "UploadRefreshTest.moc"
