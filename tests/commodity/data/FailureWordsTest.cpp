#include "GoodsRoadFixture.h"

#include "net/RequestTimeLimit.h"

#include <memory>

// A failure is told by its kind, carried with the answer, never by its words: a server whose
// answer reads like the time limit's text is a wrong answer, not a time-out.
class FailureWordsTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(GoodsRoad::loggedIn());
        m_recorder = std::make_unique<GoodsRecorder>(GoodsRoad::api());
    }
    void init()
    {
        QVERIFY(GoodsRoad::reset());
        m_recorder->clear();
    }

    // A page that met the time limit is not asked again; this one came, wrong, and is asked
    // again like any failed page: the download ends whole.
    void aPageThatReadsLikeTheTimeOutIsAskedAgain()
    {
        FakeMarket &fake = GoodsRoad::market();
        fake.goods().scriptListPage(3, FakeReply::raw(timeOutWords(), "text/plain"));
        goodsApi *api = GoodsRoad::api();
        QMetaObject::invokeMethod(
            api, [api] { api->getFirstData(); }, Qt::QueuedConnection);
        QVERIFY(m_recorder->waitFinish());
        QCOMPARE(GoodsRoad::requestedPages().count(3), 2);
        QCOMPARE(m_recorder->stops, QList<int>());
        QCOMPARE(m_recorder->finishes.first().status, 1);
        QCOMPARE(GoodsRoad::storedCodes(), GoodsRoad::shopCodes());
    }

    // A record call that met the time limit is of unknown result; one answered with these
    // words failed.
    void aRecordThatReadsLikeTheTimeOutHasFailed()
    {
        goodsApi *api = GoodsRoad::api();
        const QString code = GoodsRoad::shopCodes(4, 1).first();
        GoodsRoad::market().goods().scriptProduct(code,
                                                  FakeReply::raw(timeOutWords(), "text/plain"));
        QObject context;
        int heard = 0;
        int err = -1;
        api->call(goodsApi::OpMainProductList,
                  {{QStringLiteral("productCode"), code}, {QStringLiteral("updateType"), "2"}},
                  &context,
                  [&](int code, const QJsonObject &) {
                      ++heard;
                      err = code;
                  });
        QTRY_COMPARE_WITH_TIMEOUT(heard, 1, 10000);
        QCOMPARE(err, 1);
    }

private:
    static QByteArray timeOutWords() { return RequestTimeLimit::failureText().toUtf8(); }

    std::unique_ptr<GoodsRecorder> m_recorder;
};

TORAVI_TEST_CLASS(FailureWordsTest)
#include "FailureWordsTest.moc"
