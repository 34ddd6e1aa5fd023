/*
 * Runs the log of failed calls against a fake server: what an entry records, when it is dropped,
 * and the usage ping. An entry made from a URL and its request data is turned into an upload body,
 * posted, and removed once the reply comes back through the dispatcher and acknowledges its msgID.
 * The log, the network classes and the override variable are shared by the whole process, so the
 * log is emptied before each row and the login flag and the variable are reset at the end.
 */
#include "net/OnlineLog.h"
#include "FakeMarket.h"
#include "app/CommonData.h"
#include "app/CommonMethod.h"
#include "net/DataDistribute.h"
#include "net/NetWorkProc.h"
#include "tests/support/TestSupport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimer>

namespace {

const QString kUploadPath = QStringLiteral("/zorpweb/contract/pc/exception/upload.action");

// Deletion works from a snapshot: entries is a copy of its own, so removing from the log does not
// disturb the loop. The ids are passed in braces, as QUuid::toString() writes them by default.
void clearLog()
{
    OnlineLog *log = OnlineLog::getInstance();
    const QVector<logDataStr> entries = log->entries();
    for (const logDataStr &entry : entries) {
        QString id = entry.msgID.toString();
        log->deleteData(id);
    }
}

// Hands back the last entry in the log, which is the new one only if the call was recorded. A URL
// whose query is already held adds nothing, so callers that use the result must pass a fresh
// query.
logDataStr addEntry(const QString &url, const QString &data = QStringLiteral("{\"a\":1}"))
{
    QString u = url;
    QString d = data;
    OnlineLog::getInstance()->addData(u, d);
    return OnlineLog::getInstance()->entries().constLast();
}

} // namespace

class OnlineLogTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void timerTicksEveryTenSecondsAndStopsWhenEmpty();
    void failedCallIsSplitIntoPathAndRequest_data();
    void failedCallIsSplitIntoPathAndRequest();
    void sameQueryIsRecordedOnce();
    void failedCallsFromApiClassesAreNotRecorded();
    void uploadBodyKeepsItsKeyOrder();
    void acknowledgementFromThePlatform_data();
    void acknowledgementFromThePlatform();
    void overfullLogIsEmptiedByAnAcknowledgement();
    void usagePingCarriesEncodedValues_data();
    void usagePingCarriesEncodedValues();

private:
    FakeMarket m_market;
};

void OnlineLogTest::initTestCase()
{
    CommonData::getInstance();
    qRegisterMetaType<QNetworkRequest>();
    QVERIFY(m_market.start());
    // Requests are built on the production https base and then pointed at the fake; an earlier
    // test may have left the base of another server behind.
    qunsetenv("TORAVI_SERVER_OVERRIDE");
    CommonData::getInstance()->setBasePath();
    QVERIFY(CommonData::getInstance()->getBasepath(true).startsWith(QLatin1String("https://")));
    qputenv("TORAVI_SERVER_OVERRIDE", m_market.baseUrl().toUtf8());
    CommonMethod::getInstance();
    OnlineLog::getInstance();
    // Past the login every 200 reply goes to the dispatcher.
    NetWorkProc::getInstance()->setLogFlag(true);
}

// Runs before each row, so that lastRequest and the entry counts speak of the current row alone
// and no scripted reply carries over from the one before.
void OnlineLogTest::init()
{
    m_market.clearRequests();
    m_market.clearScriptedReplies();
    clearLog();
}

void OnlineLogTest::cleanupTestCase()
{
    NetWorkProc::getInstance()->setLogFlag(false);
    clearLog();
    m_market.stop();
    qunsetenv("TORAVI_SERVER_OVERRIDE");
}

void OnlineLogTest::timerTicksEveryTenSecondsAndStopsWhenEmpty()
{
    OnlineLog *log = OnlineLog::getInstance();
    QCOMPARE(OnlineLog::getInstance(), log);
    QTimer *timer = log->uploadTimer();
    QCOMPARE(timer->interval(), 10000);
    QVERIFY(!timer->isSingleShot());

    log->initData();
    QVERIFY(timer->isActive());
    addEntry(QStringLiteral("https://mer.toravi.example/a/b.action?x=1"));
    // The tick is emitted by hand through the meta-object, which spares the ten-second wait. With
    // an entry still held the timer goes on; after the log is emptied the next tick stops it.
    QMetaObject::invokeMethod(timer, "timeout");
    QVERIFY(timer->isActive());

    clearLog();
    QMetaObject::invokeMethod(timer, "timeout");
    QVERIFY(!timer->isActive());
    // Restarting connects the tick once only: one tick still stops it.
    log->initData();
    log->initData();
    QMetaObject::invokeMethod(timer, "timeout");
    QVERIFY(!timer->isActive());
}

void OnlineLogTest::failedCallIsSplitIntoPathAndRequest_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("request");
    QTest::newRow("router call with query")
        << "https://mer.toravi.example/zorpweb/router/goods.query?bizParams=abc"
        << "/zorpweb/router/goods.query"
        << "bizParams=abc";
    // Without a query the path is cut after its last slash: /zorpweb/contract/pc/list.action gives
    // the path /zorpweb/contract/pc/ and the request list.action. With a query, as in the row
    // above, the path stays whole and the query is the request.
    QTest::newRow("contract call without query")
        << "https://mer.toravi.example/zorpweb/contract/pc/list.action"
        << "/zorpweb/contract/pc/"
        << "list.action";
    QTest::newRow("encoded path is decoded") << "https://mer.toravi.example/zorp%20web/get.action"
                                             << "/zorp web/"
                                             << "get.action";
}

void OnlineLogTest::failedCallIsSplitIntoPathAndRequest()
{
    QFETCH(QString, url);
    QFETCH(QString, path);
    QFETCH(QString, request);
    const logDataStr entry = addEntry(url, QStringLiteral("{\"page\":2}"));
    QCOMPARE(entry.apiUrl, url);
    QCOMPARE(entry.apiPath, path);
    QCOMPARE(entry.apiRequest, request);
    QCOMPARE(entry.exceptionLog, QJsonValue(QStringLiteral("{\"page\":2}")));
    QVERIFY(!entry.msgID.isNull());
    const QDateTime recorded
        = QDateTime::fromString(entry.recordingTime, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    QVERIFY(recorded.isValid());
    // The time is written in whole seconds without a zone and read back as local time; the
    // minute's margin allows for a slow run.
    QVERIFY(qAbs(recorded.secsTo(QDateTime::currentDateTime())) < 60);
}

// Entries are told apart by the query alone: /one/a.action?x=1 and /two/b.action?x=1 count as one,
// while x=2 on the first path makes a second. Tests that need several entries therefore vary the
// query.
void OnlineLogTest::sameQueryIsRecordedOnce()
{
    addEntry(QStringLiteral("https://mer.toravi.example/one/a.action?x=1"));
    addEntry(QStringLiteral("https://mer.toravi.example/two/b.action?x=1"));
    QCOMPARE(OnlineLog::getInstance()->entryCount(), 1);
    addEntry(QStringLiteral("https://mer.toravi.example/one/a.action?x=2"));
    QCOMPARE(OnlineLog::getInstance()->entryCount(), 2);
    const QVector<logDataStr> entries = OnlineLog::getInstance()->entries();
    QVERIFY(entries.at(0).msgID != entries.at(1).msgID);
}

void OnlineLogTest::failedCallsFromApiClassesAreNotRecorded()
{
    OnlineLog::getInstance()->addNewData(QStringLiteral("https://mer.toravi.example/a?x=1"),
                                         QStringLiteral("{}"));
    QCOMPARE(OnlineLog::getInstance()->entryCount(), 0);
}

// The body is compared as text, since comparing parsed objects would not show the order of the
// keys. The split-off path is not part of the body, the msgID goes without braces, and the request
// data is an escaped string inside the JSON.
void OnlineLogTest::uploadBodyKeepsItsKeyOrder()
{
    const logDataStr entry
        = addEntry(QStringLiteral("https://mer.toravi.example/zorpweb/router/x.query?y=1"),
                   QStringLiteral("{\"q\":\"v\"}"));
    QByteArray body;
    const QString url = OnlineLog::getInstance()->createLogData(body, entry);
    QCOMPARE(url, CommonData::getInstance()->getBasepath(true) + kUploadPath.mid(1));
    // All three values go in with one arg() call, so a percent sign inside a value cannot be taken
    // for the place marker of a later one.
    const QString expected
        = QStringLiteral("{\"apiRequest\":\"y=1\",\"apiUrl\":\"%1\",\"exceptionLog\":\"{\\\"q\\\":"
                         "\\\"v\\\"}\","
                         "\"msgID\":\"%2\",\"recordingTime\":\"%3\"}")
              .arg(entry.apiUrl, entry.msgID.toString(QUuid::WithoutBraces), entry.recordingTime);
    QCOMPARE(QString::fromUtf8(body), expected);
}

// The reply column picks the branch in the test body. Only "script" and "fail" rows use the
// scripted column; for the others it is a filler. In these rows an entry goes only when the result
// is the string "1" and the msgID is one that is held, with or without braces.
void OnlineLogTest::acknowledgementFromThePlatform_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<FakeReply>("scripted");
    QTest::addColumn<bool>("removed");
    // "usual": the fake acknowledges the msgID of the uploaded body.
    QTest::newRow("acknowledged") << "usual" << FakeReply() << true;
    QTest::newRow("msgID in braces") << "braces" << FakeReply() << true;
    QTest::newRow("result as a number") << "number" << FakeReply() << false;
    QTest::newRow("other result") << "zero" << FakeReply() << false;
    QTest::newRow("unknown msgID") << "unknown" << FakeReply() << false;
    QTest::newRow("malformed body") << "script" << FakeReply::malformed() << false;
    QTest::newRow("server error") << "fail" << FakeReply::httpStatus(500, "oops") << false;
    QTest::newRow("dropped connection") << "fail" << FakeReply::dropped() << false;
    QTest::newRow("slow acknowledgement")
        << "script" << FakeReply::asUsual().withDelay(400) << true;
}

void OnlineLogTest::acknowledgementFromThePlatform()
{
    QFETCH(QString, reply);
    QFETCH(FakeReply, scripted);
    QFETCH(bool, removed);

    const logDataStr entry
        = addEntry(QStringLiteral("https://mer.toravi.example/zorpweb/router/ack.query?n=1"));
    // The second entry shows that an acknowledgement takes away the matching entry alone: one is
    // left when removed is true, two otherwise.
    addEntry(QStringLiteral("https://mer.toravi.example/zorpweb/router/other.query?n=2"));
    QCOMPARE(OnlineLog::getInstance()->entryCount(), 2);
    const QString id = entry.msgID.toString(QUuid::WithoutBraces);
    auto ack = [](const QJsonValue &result, const QString &msgId) {
        return FakeReply::json(
            QJsonObject {{QStringLiteral("result"), result}, {QStringLiteral("msgID"), msgId}});
    };
    if (reply == QLatin1String("braces"))
        m_market.queueReply(kUploadPath, ack(QStringLiteral("1"), entry.msgID.toString()));
    else if (reply == QLatin1String("number"))
        m_market.queueReply(kUploadPath, ack(1, id));
    else if (reply == QLatin1String("zero"))
        m_market.queueReply(kUploadPath, ack(QStringLiteral("0"), id));
    else if (reply == QLatin1String("unknown"))
        m_market.queueReply(kUploadPath, ack(QStringLiteral("1"), QUuid::createUuid().toString()));
    else if (reply != QLatin1String("usual"))
        m_market.setAlwaysReply(kUploadPath, scripted);

    QSignalSpy delivered(DataDistribute::getInstance(), &DataDistribute::logDataProc);
    QSignalSpy failed(NetWorkProc::getInstance(), &NetWorkProc::netErrWithUrl);
    QByteArray body;
    const QString url = OnlineLog::getInstance()->createLogData(body, entry);
    CommonMethod::getInstance()->postData(url, body);

    // Whatever comes back, the answer is handed on once and nobody is left waiting.
    if (reply == QLatin1String("fail")) {
        // A server error and a dropped connection end in netErrWithUrl and do not reach the
        // dispatcher, so the entry stays.
        QTRY_VERIFY_WITH_TIMEOUT(!failed.isEmpty(), 8000);
        QCOMPARE(delivered.count(), 0);
    } else {
        // A malformed body is delivered too; the entry stays because the log finds no
        // acknowledgement in it.
        QTRY_VERIFY_WITH_TIMEOUT(delivered.count() == 1, 8000);
        QVERIFY(delivered.first().at(0).toUrl().path().endsWith(kUploadPath));
    }
    m_market.clearScriptedReplies();
    QCOMPARE(OnlineLog::getInstance()->entryCount(), removed ? 1 : 2);
    int index = -1;
    QString wanted = id;
    QCOMPARE(OnlineLog::getInstance()->isDataExisted(wanted, index), !removed);
    const FakeRequest request = m_market.lastRequest(kUploadPath);
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.jsonBody().value(QStringLiteral("msgID")).toString(), id);
}

// Shows the limit of the log by calling logDataProc directly, with no network. At 1000 entries an
// acknowledgement of an unknown msgID removes nothing; at 1001 the same text empties the whole
// log, although the id still matches no entry.
void OnlineLogTest::overfullLogIsEmptiedByAnAcknowledgement()
{
    OnlineLog *log = OnlineLog::getInstance();
    // Quiet: a thousand entries write a line each.
    const QtMessageHandler previous
        = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    for (int i = 0; i < 1000; ++i)
        addEntry(QStringLiteral("https://mer.toravi.example/a.action?i=%1").arg(i));
    // Put back before the first check, because a failing QCOMPARE returns from the function and
    // would leave the silent handler installed.
    qInstallMessageHandler(previous);
    QCOMPARE(log->entryCount(), 1000);
    const QString unknown = QStringLiteral("{\"result\":\"1\",\"msgID\":\"%1\"}")
                                .arg(QUuid::createUuid().toString(QUuid::WithoutBraces));
    log->logDataProc(QUrl(m_market.url(kUploadPath)), unknown);
    QCOMPARE(log->entryCount(), 1000);

    addEntry(QStringLiteral("https://mer.toravi.example/a.action?i=1000"));
    QCOMPARE(log->entryCount(), 1001);
    log->logDataProc(QUrl(m_market.url(kUploadPath)), unknown);
    QCOMPARE(log->entryCount(), 0);
}

void OnlineLogTest::usagePingCarriesEncodedValues_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::newRow("pixel") << FakeReply::asUsual();
    QTest::newRow("server error") << FakeReply::httpStatus(500);
    QTest::newRow("dropped connection") << FakeReply::dropped();
    QTest::newRow("slow reply") << FakeReply::asUsual().withDelay(400);
}

void OnlineLogTest::usagePingCarriesEncodedValues()
{
    QFETCH(FakeReply, reply);
    const QString pingPath = QStringLiteral("/js.gif");
    m_market.setAlwaysReply(pingPath, reply);

    CommonData *data = CommonData::getInstance();
    userinfo_t info = data->getUserInfo();
    info.userName = QStringLiteral("ping_test");
    // The value holds characters that mean something in a query: left bare, &x=1 would become an
    // eighth item, and a + might be read back as a space. The checks below expect exactly seven
    // items and the uid unchanged.
    info.custNum = QStringLiteral("70+01&x=1 号");
    data->setUserInfo(info);

    QSignalSpy sent(CommonMethod::getInstance(), &CommonMethod::HttpGet);
    // The return value and the signal are checked before the event loop runs again, so the GET has
    // to be handed over within the call itself, whatever the reply will be.
    QCOMPARE(OnlineLog::getInstance()->sendLocalInfo(), 0);
    QCOMPARE(sent.count(), 1);
    QVERIFY(m_market.waitForRequests(pingPath, 1));
    const FakeRequest request = m_market.lastRequest(pingPath);
    m_market.clearScriptedReplies();

    QCOMPARE(request.method, QByteArray("GET"));
    QCOMPARE(request.queryItems.size(), 7);
    const QStringList keys {"sid", "t", "ct", "uid", "v", "OS", "id"};
    for (int i = 0; i < keys.size(); ++i)
        QCOMPARE(request.queryItems.at(i).first, keys.at(i));
    QCOMPARE(request.queryValue("sid"), data->getSessionID());
    QCOMPARE(request.queryValue("t"), QStringLiteral("13"));
    QVERIFY(QDateTime::fromString(request.queryValue("ct"), "yyyy-MM-dd hh:mm:ss").isValid());
    QCOMPARE(request.queryValue("uid"), QStringLiteral("70+01&x=1 号"));
    QCOMPARE(request.queryValue("v"), data->getSystermInfo());
    QCOMPARE(request.queryValue("OS"), data->pcSystemVersion());
    QVERIFY(QRegularExpression(
                QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"))
                .match(request.queryValue("id"))
                .hasMatch());
}

TORAVI_TEST_CLASS(OnlineLogTest)
#include "OnlineLogTest.moc"
