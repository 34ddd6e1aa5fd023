#include "UploadFixture.h"

#include "commodity/kit/CMCheckTimeMatch.h"
#include "commodity/kit/CMIncrementUpdate.h"
#include "commodity/kit/CMUploadDetail.h"
#include "commodity/upload/CMUploadDate.h"
#include "net/RequestTimeLimit.h"

#include <QDateTime>
#include <QPointer>

#include <functional>

// A slow answer on each request of the goods uploads: the request layer ends a request, the
// road waits for that end. An answer that comes late within the layer's limits (as a trickle
// the layer still allows) is the server's answer, not called failed or unknown.
class UploadSlowAnswerTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(GoodsRoad::loggedIn()); }
    void init()
    {
        QVERIFY(UploadFixture::reset());
        m_checked.clear();
        m_checkEnded = false;
        m_detailOutcomes.clear();
        m_rows.clear();
        m_refreshOver = false;
    }
    void cleanup()
    {
        GoodsRoad::market().releaseHeld();
        CMUploadDetail::deleteInstance();
        QTRY_VERIFY_WITH_TIMEOUT(!CMUploadDate::exists(), 20000);
        // The refresh asked here alone stays until it is let go.
        CMIncrementUpdate::deleteInstance();
        QTRY_VERIFY_WITH_TIMEOUT(!CMCheckTimeMatch::getInstance()->isChecking(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!GoodsRoad::api()->getDownloadStatus(), 40000);
    }

    void aSlowAnswerIsTheRoadsAnswer_data();
    void aSlowAnswerIsTheRoadsAnswer();

private:
    // A road under test: started, it says once it ended and what it made of the answer.
    struct Road
    {
        bool ready = true; // the local copies it needs were made
        QString heldPath;
        std::function<void()> start;
        std::function<bool()> ended;
        std::function<QString()> outcome;
    };
    Road checkRoad();
    Road detailRoad(bool children);
    Road batchRoad(bool children);
    Road refreshRoad();

    // What the roads report, kept by the test.
    QMap<QString, int> m_checked;
    bool m_checkEnded = false;
    QList<CMUploadOutcome> m_detailOutcomes;
    QMap<int, QString> m_rows;
    QPointer<CMUploadDate> m_engine;
    bool m_refreshOver = false;
    QString m_price;
    QString m_code;
    QString m_child;
};

namespace {
// Held this long, an answer outlasts a road timer of its own shortened as the tests shorten the
// layer's limits, while the request layer's 30 s of silence are far off.
constexpr int HoldMs = 1500;
} // namespace

UploadSlowAnswerTest::Road UploadSlowAnswerTest::checkRoad()
{
    const QStringList codes = GoodsRoad::shopCodes(20, 2);
    QStringList times;
    for (const QString &code : codes)
        times << UploadFixture::serverProduct(code)
                     .value(QStringLiteral("lastModifyTime"))
                     .toString();
    Road road;
    road.heldPath = GoodsRoutes::lastUpdatePrefix + codes.join(',');
    road.start = [this, codes, times] {
        CMCheckTimeMatch *check = CMCheckTimeMatch::getInstance();
        connect(
            check, &CMCheckTimeMatch::checkTimeResultLst, this, [this](QMap<QString, int> results) {
                m_checked = results;
                m_checkEnded = true;
            });
        check->checkTimeMatch(codes, times, 2);
    };
    road.ended = [this] {
        return m_checkEnded;
    };
    road.outcome = [this] {
        QStringList results;
        for (const int result : qAsConst(m_checked))
            results << QString::number(result);
        return results.join(',');
    };
    return road;
}

UploadSlowAnswerTest::Road UploadSlowAnswerTest::detailRoad(bool children)
{
    m_code = UploadFixture::shopProducts(true, 1).first();
    m_child
        = UploadFixture::serverChildren(m_code).first().toObject().value("subCmCode").toString();
    Road road;
    road.heldPath = children ? GoodsRoutes::batchModifyChildPath : GoodsRoutes::batchUpdatePath;
    QJsonObject record {{"productCode", m_code}, {"cmmdtyType", "01"}};
    if (children)
        record.insert("inList",
                      QJsonArray {QJsonObject {{"productCode", m_child}, {"price", m_price}}});
    else
        record.insert("sellPoint", m_price);
    road.start = [this, record]() mutable {
        CMUploadDetail *detail = CMUploadDetail::getInstance();
        connect(detail,
                &CMUploadDetail::uploadResult,
                this,
                [this](QString, CMUploadOutcome outcome, QMap<QString, QString>) {
                    m_detailOutcomes << outcome;
                });
        detail->setUploadData(record);
    };
    road.ended = [this] {
        return !m_detailOutcomes.isEmpty();
    };
    road.outcome = [this] {
        return m_detailOutcomes.first().second;
    };
    return road;
}

UploadSlowAnswerTest::Road UploadSlowAnswerTest::batchRoad(bool children)
{
    m_code = UploadFixture::shopProducts(true, 1, 1).first();
    m_child
        = UploadFixture::serverChildren(m_code).first().toObject().value("subCmCode").toString();
    Road road;
    road.heldPath = children ? GoodsRoutes::batchModifyChildPath : GoodsRoutes::batchUpdatePath;
    road.ready = UploadFixture::download({m_code})
        && UploadFixture::edit({m_code},
                               children ? "cmmdtyType" : "sellPoint",
                               children ? QStringLiteral("01") : m_price);
    road.start = [this, children] {
        CMUploadDate::ChildChanges changes;
        if (children)
            changes.insert(m_code, {{{"productCode", m_child}, {"price", m_price}}});
        m_engine = CMUploadDate::getInstance();
        connect(m_engine.data(),
                &CMUploadDate::uploadResult,
                this,
                [this](QMap<int, QString> rows) { m_rows.insert(rows); });
        m_engine->setUploadData(UploadFixture::records({m_code}), changes, false);
    };
    road.ended = [this] {
        return m_engine.isNull();
    };
    road.outcome = [this] {
        return m_rows.value(0);
    };
    return road;
}

UploadSlowAnswerTest::Road UploadSlowAnswerTest::refreshRoad()
{
    m_code = UploadFixture::shopProducts(false, 1, 2).first();
    Road road;
    road.heldPath = GoodsRoutes::listPath;
    road.ready = UploadFixture::download({m_code});
    // The server's copy is newer by far: its other fields are taken once its record came.
    const QDateTime local = QDateTime::currentDateTime().addDays(-1);
    UploadFixture::setLocalTime(m_code, local.toString("yyyy-MM-dd hh:mm:ss") + ".0");
    GoodsRoad::market().goods().editGoods([this, local](GoodsData &goods) {
        goods.updateProduct(
            m_code,
            {{"cmTitle", m_price},
             {"lastModifyTime", local.addSecs(3600).toString("yyyy-MM-dd hh:mm:ss")}});
    });
    road.start = [this] {
        CMIncrementUpdate *refresh = CMIncrementUpdate::getInstance();
        connect(refresh, &CMIncrementUpdate::incrementUpdateOver, this, [this] {
            m_refreshOver = true;
        });
        refresh->setUpdateData({m_code}, {{{"productCode", m_code}, {"sellPoint", "上传的卖点"}}});
    };
    road.ended = [this] {
        return m_refreshOver;
    };
    road.outcome = [this] {
        return UploadFixture::local(m_code, "cmTitle");
    };
    return road;
}

void UploadSlowAnswerTest::aSlowAnswerIsTheRoadsAnswer_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<QString>("outcome"); // what the road made of the answer; %1 the value sent
    QTest::newRow("the change-time check") << "check"
                                           << "0,0";
    QTest::newRow("the editor's children") << "detail children"
                                           << "上传成功";
    QTest::newRow("the editor's main record") << "detail main"
                                              << "上传成功";
    QTest::newRow("the batch upload's children") << "batch children"
                                                 << "上传成功";
    QTest::newRow("the batch upload's main records") << "batch main"
                                                     << "上传成功";
    // The server's title, which only its record brings.
    QTest::newRow("the refresh's record") << "refresh"
                                          << "%1";
}

void UploadSlowAnswerTest::aSlowAnswerIsTheRoadsAnswer()
{
    QFETCH(QString, road);
    QFETCH(QString, outcome);
    // A value of its own in each row: what an earlier row left on the server never matches.
    m_price = QString::number(12.5 + qHash(QByteArray(QTest::currentDataTag())) % 1000);
    QCOMPARE(RequestTimeLimit::interval(), RequestTimeLimit::DefaultInterval);
    const Road under = road == QLatin1String("check") ? checkRoad()
        : road.startsWith(QLatin1String("detail"))
        ? detailRoad(road.endsWith(QLatin1String("children")))
        : road.startsWith(QLatin1String("batch"))
        ? batchRoad(road.endsWith(QLatin1String("children")))
        : refreshRoad();
    QVERIFY(under.ready);
    FakeMarket &fake = GoodsRoad::market();
    fake.clearRequests();
    fake.queueReply(under.heldPath, FakeReply::held());
    under.start();
    QTRY_VERIFY(fake.heldCount() > 0);
    // Nothing ends the road while its request is under way: no timer calls it failed.
    QVERIFY(!TestSupport::waitUntil(under.ended, HoldMs));
    fake.releaseHeld();
    QVERIFY(TestSupport::waitUntil(under.ended, 20000));
    QCOMPARE(under.outcome(), outcome.replace(QLatin1String("%1"), m_price));
    QCOMPARE(fake.requestCount(under.heldPath), 1);
    if (road.endsWith(QLatin1String("children")))
        QTRY_COMPARE(
            UploadFixture::serverChildren(m_code).first().toObject().value("subPrice").toString(),
            m_price);
    else if (road.endsWith(QLatin1String("main")))
        QCOMPARE(UploadFixture::serverProduct(m_code).value("sellPoint").toString(), m_price);
}

TORAVI_TEST_CLASS(UploadSlowAnswerTest)
#include "UploadSlowAnswerTest.moc"
