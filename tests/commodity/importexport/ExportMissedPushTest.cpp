#include "ExchangeFixture.h"

#include "commodity/importexport/CommodityExport.h"
#include "message/PushConnection.h"

#include <QSignalSpy>
#include <QTimer>

// An export whose end was pushed while the push socket was down: the service asks the server
// itself, when the socket is back and at its regular pace, so the export does not wait on a
// push that never comes.
class ExportMissedPushTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void exportEndedWhileThePushWasDownFinishesOnReconnect();
    void exportEndedWhileThePushWasDownFinishesAtThePoll();

private:
    // Requests an export into path and lets the fake finish it while no push can reach us.
    QString exportMissedByThePush(const QString &path);
    static bool pushReady()
    {
        return PushConnection::getInstance()->socketState() == QAbstractSocket::ConnectedState
            && GoodsRoad::market().pushAuthenticatedCount() >= 1;
    }
    QString m_chosen;
};

void ExportMissedPushTest::initTestCase()
{
    QVERIFY(GoodsRoad::loggedIn());
    CommodityExport::setFileChooser([this] { return m_chosen; });
}

void ExportMissedPushTest::cleanupTestCase()
{
    PushConnection::getInstance()->closeConnection();
    CommodityExport::setFileChooser(nullptr);
}

void ExportMissedPushTest::init()
{
    QTRY_VERIFY_WITH_TIMEOUT(!CommodityExport::getInstance()->noticeWouldWait(),
                             4 * CommodityExport::NoticeSpacingMs);
    QVERIFY(ExchangeFixture::reset());
    PushConnection::getInstance()->closeConnection();
    FakeMarket &fake = GoodsRoad::market();
    fake.exchange().setFinishByPush(true);
    fake.exchange().setNoticeDelay(200);
}

QString ExportMissedPushTest::exportMissedByThePush(const QString &path)
{
    m_chosen = path;
    CommodityExport *service = CommodityExport::getInstance();
    QSignalSpy rows(service, &CommodityExport::addNewExportRecord);
    service->exportApi(QStringLiteral("exportApply"), QMap<QString, QString>());
    if (!rows.wait(10000))
        return QString();
    const QString id = rows.first().first().value<QMap<QString, QString>>().value("reqID");
    // The fake ends the job and pushes its notice to nobody.
    FakeMarket &fake = GoodsRoad::market();
    if (!TestSupport::waitUntil([&fake, id] { return fake.exchange().exportState(id) == 3; },
                                10000))
        return QString();
    return id;
}

void ExportMissedPushTest::exportEndedWhileThePushWasDownFinishesOnReconnect()
{
    const QString path = ExchangeFixture::folder("missed-reconnect") + "/全部商品.csv";
    QSignalSpy messages(CommodityExport::getInstance(), &CommodityExport::pushMsg);
    const QString id = exportMissedByThePush(path);
    QVERIFY(!id.isEmpty());
    QCOMPARE(messages.count(), 0);
    QCOMPARE(ExchangeFixture::exportStatus(id), QStringLiteral("2"));
    FakeMarket &fake = GoodsRoad::market();
    const int asked = fake.requestCount(ExchangeRoutes::exportResultPath);
    PushConnection::getInstance()->restoreConnection();
    QVERIFY(TestSupport::waitUntil(&ExportMissedPushTest::pushReady, 15000));
    QVERIFY(messages.wait(10000));
    QCOMPARE(messages.last(), (QList<QVariant> {2, id, 5}));
    QVERIFY(fake.requestCount(ExchangeRoutes::exportResultPath) > asked);
    QVERIFY(ExchangeFixture::read(path).startsWith("商品编码,商品标题\n"));
    QCOMPARE(ExchangeFixture::exportStatus(id), QStringLiteral("5"));
    QTRY_COMPARE_WITH_TIMEOUT(ExchangeFixture::noticeText(), QStringLiteral("导出完成。"), 10000);
    QCOMPARE(fake.requestCount(ExchangeRoutes::exportFilePrefix + id + ".zip"), 1);
}

void ExportMissedPushTest::exportEndedWhileThePushWasDownFinishesAtThePoll()
{
    CommodityExport *service = CommodityExport::getInstance();
    QTimer *poll = service->inFlightPoll();
    QCOMPARE(poll->interval(), CommodityExport::InFlightPollMs);
    const QString path = ExchangeFixture::folder("missed-poll") + "/全部商品.csv";
    QSignalSpy messages(service, &CommodityExport::pushMsg);
    const QString id = exportMissedByThePush(path);
    QVERIFY(!id.isEmpty());
    // The socket stays down; the poll runs while the export is in preparation.
    QVERIFY(poll->isActive());
    QCOMPARE(messages.count(), 0);
    QMetaObject::invokeMethod(poll, "timeout");
    QVERIFY(messages.wait(10000));
    QCOMPARE(messages.last(), (QList<QVariant> {2, id, 5}));
    QVERIFY(ExchangeFixture::read(path).startsWith("商品编码,商品标题\n"));
    QCOMPARE(ExchangeFixture::exportStatus(id), QStringLiteral("5"));
    // Nothing left in preparation: the next round asks nothing and ends the poll.
    FakeMarket &fake = GoodsRoad::market();
    const int asked = fake.requestCount(ExchangeRoutes::exportResultPath);
    QMetaObject::invokeMethod(poll, "timeout");
    QTRY_VERIFY(!poll->isActive());
    QCOMPARE(fake.requestCount(ExchangeRoutes::exportResultPath), asked);
}

TORAVI_TEST_CLASS(ExportMissedPushTest)
#include "ExportMissedPushTest.moc"
