/*
 * Sends requests through the program's HTTP client to a scripted local market and checks where the
 * dispatcher delivers each reply. A reply to a plain request is sorted by its body or its URL onto
 * one routed signal or none, while a reply to a keyed request goes to the DataMatch relay
 * registered under that key. Tests script a reply for a path, attach spies, send the request
 * through the shared fixture and then compare what the spies recorded. The dispatcher and the
 * session state are singletons that outlive a single test, so init() resets the fixture and the
 * state before every row.
 */
#include "ReplyRoadFixture.h"
#include "app/CommonData.h"
#include "net/DataMatch.h"
#include "tests/support/TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaMethod>
#include <QThread>

#include <memory>

namespace {

// Keeps just the body bytes of the envelope, so that a row can hold them in a QByteArray column
// and the test wraps them again with FakeReply::raw().
QByteArray router(const QString &member, const QJsonValue &data = QJsonObject())
{
    return FakeReply::routerResult(member, data).body;
}

// The message text is fixed because the rows that use this are about the error code.
QByteArray routerError(const QString &code)
{
    return FakeReply::routerError(code, QStringLiteral("msg")).body;
}

// The code expected back from an empty result: as error_code inside a JSON object for
// updateVersionInfo, and as plain text in the second argument of msgSubProc.
const QString kNoResult = QStringLiteral("biz.handler.data-get:no-result");

// One spy on every routed signal of the dispatcher, so a row can tell which one fired.
class RouteSpies
{
public:
    // Finds the signals through the meta-object instead of a list, so a signal added to the
    // dispatcher is watched without a change here. The spies record from this moment on, so the
    // object has to be built before the request is sent.
    RouteSpies()
    {
        const QMetaObject *meta = &DataDistribute::staticMetaObject;
        // Starting at methodOffset() leaves out what QObject itself declares, such as destroyed().
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() != QMetaMethod::Signal)
                continue;
            const QString name = QString::fromLatin1(method.name());
            // The three named signals are not counted as routes, so their firing does not show in
            // fired(). The contains() test keeps one spy per name: a signal with default arguments
            // is listed once for each shorter form, and a second spy would have nowhere to go in a
            // map keyed by name.
            if (name == QLatin1String("netErrWithUrl") || name == QLatin1String("logState")
                || name == QLatin1String("connectErr") || m_spies.contains(name))
                continue;
            // QSignalSpy takes the SIGNAL() form of the signature.
            const QByteArray signal = "2" + method.methodSignature();
            // QSignalSpy is a QObject and cannot be copied, so the map holds shared pointers to
            // the spies.
            m_spies.insert(
                name,
                std::make_shared<QSignalSpy>(DataDistribute::getInstance(), signal.constData()));
        }
    }

    // The names of the signals that fired, and how often.
    QStringList fired() const
    {
        // A name is repeated for each firing, so a signal sent twice gives two entries and fails a
        // comparison with a list of one. The order is that of the map, alphabetical, and not the
        // order of firing.
        QStringList names;
        for (auto it = m_spies.cbegin(); it != m_spies.cend(); ++it) {
            for (int i = 0; i < it.value()->count(); ++i)
                names << it.key();
        }
        return names;
    }

    // Gives the arguments of the first firing, or an empty list when the signal did not fire or is
    // unknown. Callers take first() or at(1) of the result, which needs a filled list, so they
    // compare fired() beforehand.
    QList<QVariant> arguments(const QString &name) const
    {
        // value() gives a null pointer for a name without a spy, which is why the pointer is
        // tested before it is used.
        const auto spy = m_spies.value(name);
        return spy && !spy->isEmpty() ? spy->first() : QList<QVariant>();
    }

private:
    QMap<QString, std::shared_ptr<QSignalSpy>> m_spies;
};

} // namespace

// Qt Test calls init() before each row of a _data function as well as before each plain test, so
// rows do not inherit the session state of the row before them.
class DataDistributeTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void routesRepliesWithoutError_data();
    void routesRepliesWithoutError();
    void routesEmptyResults_data();
    void routesEmptyResults();
    void routedArgumentsCarryTheReply();

    void keyedReplyReachesOnlyItsRelay();
    void everyKeyedRequestHearsExactlyOneAnswer_data();
    void everyKeyedRequestHearsExactlyOneAnswer();
    void keyedRequestsInFlightAreToldApart();
    void keyHeldByAnotherRelayKeepsTheFirst();
    void destroyedRelayHearsNothing();

    void expiredLoginPageIsDetected_data();
    void expiredLoginPageIsDetected();
    void loginPageTwiceSignalsOnce();
    void expiredLoginOnTheFakeMarket();
    void dispatcherIsUsedOnItsOwnThread();

private:
    // One fixture for the whole run: its market is started once in initTestCase() and its state is
    // renewed by reset().
    ReplyRoadFixture road;
};

// When this check fails, Qt Test runs none of the test functions, so they may take a running
// market for granted.
void DataDistributeTest::initTestCase()
{
    QVERIFY(road.start());
}

void DataDistributeTest::init()
{
    road.reset();
    // Tests that count logState firings rely on starting from 0. A 1 left behind by an
    // expired-login row would hide the change they wait for.
    CommonData::getInstance()->sessionState = 0;
}

// An empty signal means that no routed signal may fire. An empty kind means that the first
// argument is not checked, not that it must be empty.
void DataDistributeTest::routesRepliesWithoutError_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QString>("kind");

    const QJsonObject contract {{"returnFlag", "Y"}};
    // This body has no router envelope, so in the rows that use it the URL alone decides the
    // route.
    const QByteArray contractBody = QJsonDocument(contract).toJson(QJsonDocument::Compact);
    // The path contains commodity, which by URL leads to commodityProc as the commodity row below
    // shows, yet the updateVersion member in the body decides.
    QTest::newRow("body key beats the URL")
        << "/zorpweb/contract/commodity/version" << router("updateVersion") << "updateVersionInfo"
        << "";
    QTest::newRow("message types") << "/zorpweb/router/vesmor.custom.messagetype.query"
                                   << router("queryMessageType") << "msgCenterProc"
                                   << "queryMessageType";
    // The list of messages has a signal of its own when it carries data; the same method with an
    // empty result goes to msgCenterProc, as routesEmptyResults_data() shows.
    QTest::newRow("message list") << "/zorpweb/router/vesmor.custom.messagepc.query"
                                  << router("queryMessage") << "msgCenterListProc"
                                  << "queryMessage";
    QTest::newRow("message update") << "/zorpweb/router/vesmor.custom.message.update"
                                    << router("updateMessage") << "msgCenterProc"
                                    << "updateMessage";
    QTest::newRow("announcements") << "/zorpweb/router/vesmor.custom.announcement.query"
                                   << router("queryAnnouncement") << "msgCenterProc"
                                   << "queryAnnouncement";
    QTest::newRow("app authorisation")
        << "/zorpweb/contract/authConfirm.action" << contractBody << "authProc"
        << "authConfirm";
    QTest::newRow("unread count") << "/zorpweb/contract/message/unReadCount.action" << contractBody
                                  << "msgCenterProc"
                                  << "unReadCount";
    QTest::newRow("announcement read")
        << "/zorpweb/contract/announce/readAnnounce.action" << contractBody << "msgCenterProc"
        << "announce/readAnnounce";
    // The path holds both commodity and query.action, so this row fixes which of the two is tried
    // first.
    QTest::newRow("pop-up query beats commodity")
        << "/zorpweb/contract/commodity/query.action" << contractBody << "popMsgProc"
        << "query.action";
    QTest::newRow("exception log")
        << "/zorpweb/contract/exception/upload.action" << contractBody << "logDataProc"
        << "";
    QTest::newRow("commodity") << "/zorpweb/contract/commodity/list.action" << contractBody
                               << "commodityProc"
                               << "";
    QTest::newRow("main product") << "/zorpweb/contract/mainProduct/list" << contractBody
                                  << "commodityProc"
                                  << "";
    QTest::newRow("child product")
        << "/zorpweb/contract/childProduct/list" << contractBody << "commodityProc"
        << "";
    QTest::newRow("dictionary") << "/zorpweb/contract/dict/querydict.action" << contractBody
                                << "commodityProc"
                                << "";
    QTest::newRow("sensitive words")
        << "/zorpweb/contract/product/sensitive" << contractBody << "commodityProc"
        << "";
    QTest::newRow("transaction") << "/zorpweb/contract/transaction/list.action" << contractBody
                                 << "transProc"
                                 << "";
    QTest::newRow("trading") << "/zorpweb/contract/trading/x" << contractBody << "transProc"
                             << "";
    QTest::newRow("areas") << "/zorpweb/contract/queryAreas.action" << contractBody << "transProc"
                           << "";
    QTest::newRow("push config") << "/zorpweb/contract/config/appConfig.action" << contractBody
                                 << "pushProc"
                                 << "";
    // The member name other has no route, so the method name in the URL settles it.
    QTest::newRow("subscriptions")
        << "/zorpweb/router/vesmor.custom.queryMessageTypeSub" << router("other") << "msgSubProc"
        << "";
    QTest::newRow("nothing matches") << "/zorpweb/contract/shop/info" << contractBody << ""
                                     << "";
    // User text in a query must not steer a reply to another subsystem.
    QTest::newRow("routing word in a query value")
        << "/zorpweb/contract/shop/info?kw=commodity" << contractBody << ""
        << "";
    QTest::newRow("query value never outranks the path")
        << "/zorpweb/contract/trading/x?kw=commodity" << contractBody << "transProc"
        << "";
    QTest::newRow("malformed body goes by URL")
        << "/zorpweb/contract/commodity/broken" << FakeReply::malformed().body << "commodityProc"
        << "";
    // An error envelope stops the routing, while a body that cannot be parsed does not: both this
    // path and that of the malformed row contain commodity, and only the malformed one reaches
    // commodityProc.
    QTest::newRow("other router error reaches nobody")
        << "/zorpweb/contract/commodity/err" << routerError("biz.other:failed") << ""
        << "";
    // The presence of the vm_error key is what counts, whatever its value; the path would
    // otherwise lead to commodityProc.
    QTest::newRow("null vm_error counts as an error")
        << "/zorpweb/contract/commodity/null"
        << QByteArray("{\"vm_responseContent\":{\"vm_error\":null,\"vm_body\":{}}}") << ""
        << "";
}

void DataDistributeTest::routesRepliesWithoutError()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    QFETCH(QString, signal);
    QFETCH(QString, kind);
    // The market is scripted by path alone, so the query is cut off here:
    // /zorpweb/contract/shop/info?kw=commodity is scripted as /zorpweb/contract/shop/info. The
    // request below still carries the query.
    road.market.setAlwaysReply(QUrl(path).path(), FakeReply::raw(body, "application/json"));
    RouteSpies spies;
    QVERIFY(road.get(path));
    // Comparing the whole list catches a reply that reaches the right signal and a second one too.
    QCOMPARE(spies.fired(), signal.isEmpty() ? QStringList() : QStringList {signal});
    if (!kind.isEmpty())
        QCOMPARE(spies.arguments(signal).first().toString(), kind);
}

// An empty result is a router error that still has to reach its subsystem, so that a waiting view
// hears of it. All rows get the same body, so the method name in the URL is what tells them apart.
void DataDistributeTest::routesEmptyResults_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QString>("kind");
    QTest::newRow("message list") << "vesmor.custom.messagepc.query"
                                  << "msgCenterProc"
                                  << "queryMessage";
    QTest::newRow("message update") << "vesmor.custom.message.update"
                                    << "msgCenterProc"
                                    << "updateMessage";
    QTest::newRow("subscriptions") << "vesmor.custom.queryMessageTypeSet"
                                   << "msgSubProc"
                                   << "";
    QTest::newRow("announcements") << "vesmor.custom.announcement.query"
                                   << "msgCenterProc"
                                   << "queryAnnouncement";
    // Has no route for an empty result, so the error reaches no routed signal.
    QTest::newRow("shop info") << "vesmor.custom.getShopInfo"
                               << ""
                               << "";
    QTest::newRow("authorisation") << "vesmor.custom.authConfirm"
                                   << "authProc"
                                   << "authConfirm";
    QTest::newRow("version") << "vesmor.custom.workbench.versionupdate"
                             << "updateVersionInfo"
                             << "";
    QTest::newRow("commodity") << "vesmor.custom.commodity.query"
                               << "commodityProc"
                               << "";
    QTest::newRow("trade") << "vesmor.custom.trading.query"
                           << "transProc"
                           << "";
    QTest::newRow("anything else") << "vesmor.custom.todo.get"
                                   << ""
                                   << "";
    // The authorisation row routes on authConfirm in the method name; the same word after the
    // question mark must not.
    QTest::newRow("routing word in a query value") << "vesmor.custom.todo.get?kw=authConfirm"
                                                   << ""
                                                   << "";
}

void DataDistributeTest::routesEmptyResults()
{
    QFETCH(QString, method);
    QFETCH(QString, signal);
    QFETCH(QString, kind);
    const QString path = FakeMarket::routerPath(method);
    road.market.setAlwaysReply(QUrl(path).path(), FakeReply::routerNoResult());
    RouteSpies spies;
    QVERIFY(road.get(path));
    QCOMPARE(spies.fired(), signal.isEmpty() ? QStringList() : QStringList {signal});
    if (!kind.isEmpty())
        QCOMPARE(spies.arguments(signal).first().toString(), kind);
    // The version signal takes JSON, so the error arrives as an object and the code has to be
    // looked up in it.
    if (signal == QLatin1String("updateVersionInfo")) {
        const QJsonObject error = spies.arguments(signal).first().toJsonValue().toObject();
        QCOMPARE(error.value(QLatin1String("error_code")).toString(), kNoResult);
    }
    // Here the code is the second argument itself, as text.
    if (signal == QLatin1String("msgSubProc"))
        QCOMPARE(spies.arguments(signal).at(1).toString(), kNoResult);
}

void DataDistributeTest::routedArgumentsCarryTheReply()
{
    const QString trade = QStringLiteral("/zorpweb/contract/transaction/detail.action");
    // Compared as text further down, so the dispatcher has to pass the body on byte for byte and
    // not write it out again from parsed JSON.
    const QByteArray contract = "{\"returnFlag\":\"Y\",\"orders\":[1,2]}";
    road.market.setAlwaysReply(trade, FakeReply::raw(contract, "application/json"));
    const QString notice
        = FakeMarket::routerPath(QStringLiteral("vesmor.custom.announcement.query"));
    // Page 1 of 3: paging sits in the head, beside the data, and would be lost if only the data
    // were handed on.
    const QJsonObject head {{"pageNo", "1"}, {"pageTotal", "3"}};
    road.market.setAlwaysReply(
        notice, FakeReply::routerResult(QStringLiteral("queryAnnouncement"), QJsonArray {1}, head));
    QSignalSpy transProc(road.dispatcher(), &DataDistribute::transProc);
    QSignalSpy msgCenter(road.dispatcher(), &DataDistribute::msgCenterProc);
    QVERIFY(road.get(trade));
    QVERIFY(road.get(notice));
    QCOMPARE(transProc.count(), 1);
    QCOMPARE(transProc.first().at(0).toUrl().path(), trade);
    QCOMPARE(transProc.first().at(1).toString(), QString::fromUtf8(contract));
    QCOMPARE(msgCenter.count(), 1);
    // The announcements get the whole envelope, paging included; the header is always null.
    const QJsonObject envelope = msgCenter.first().at(2).toJsonValue().toObject();
    QCOMPARE(envelope.value(QLatin1String("vm_head")).toObject(), head);
    QVERIFY(msgCenter.first().at(3).toJsonValue().isNull());
}

// The path contains commodity, so without a key this reply would fire commodityProc. The zero
// count for that signal shows that the key takes the reply out of the normal routing.
void DataDistributeTest::keyedReplyReachesOnlyItsRelay()
{
    const QString path = QStringLiteral("/zorpweb/contract/commodity/export.action");
    const QByteArray file("col1,col2\n1,2\n");
    road.market.setAlwaysReply(path,
                               FakeReply::raw(file, "text/csv")
                                   .withHeader("Content-Disposition", "attachment;filename=a.csv"));
    DataMatch relay;
    QSignalSpy data(&relay, &DataMatch::dataBlock);
    QSignalSpy routed(road.dispatcher(), &DataDistribute::commodityProc);
    const QString key = road.getKeyed(path);
    // The key exists only once the request has been sent, so the relay is registered afterwards.
    // That is in time because the reply is handled in the event loop, which does not run before
    // waitFor().
    QCOMPARE(road.dispatcher()->addNewMatch(key, &relay), 0);
    QVERIFY(road.waitFor(data));
    QCOMPARE(data.first().at(0).toUrl().path(), path);
    QCOMPARE(data.first().at(1).toByteArray(), file);
    // The relay gets the header along with the bytes, so a receiver can learn the file name.
    QCOMPARE(data.first().at(2).toString(), QStringLiteral("attachment;filename=a.csv"));
    QCOMPARE(data.first().at(3).toString(), key);
    QCOMPARE(routed.count(), 0);
    // Delivery releases the key by itself; a later removal finds nothing and still returns 0.
    QVERIFY(!road.dispatcher()->hasMatch(key));
    QCOMPARE(road.dispatcher()->removeOldMatch(key), 0);
}

// logged is the login state before the request. data tells whether the relay hears dataBlock
// (true) or netErrWithUrl (false). replies is how many finished signals of the network manager the
// test waits for.
void DataDistributeTest::everyKeyedRequestHearsExactlyOneAnswer_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<bool>("logged");
    QTest::addColumn<bool>("data");
    QTest::addColumn<int>("replies");
    QTest::newRow("data") << "ok" << true << true << 1;
    // A router error comes over a working connection, so the relay gets it as data and has to read
    // the error from the body itself.
    QTest::newRow("router error") << "router error" << true << true << 1;
    QTest::newRow("empty result") << "no result" << true << true << 1;
    QTest::newRow("malformed body") << "malformed" << true << true << 1;
    // Two replies: the redirect and the target it leads to. The relay still hears one answer.
    QTest::newRow("redirected") << "redirect" << true << true << 2;
    // The path redirects to itself. 21 replies are the first one and 20 followed redirects, after
    // which the relay is told of a failure.
    QTest::newRow("redirect loop") << "loop" << true << false << 21;
    QTest::newRow("302 without Location") << "no location" << true << false << 1;
    // A reply without a body is still an answer, not a failure.
    QTest::newRow("204 no content") << "204" << true << true << 1;
    QTest::newRow("HTTP 500") << "500" << true << false << 1;
    QTest::newRow("HTTP 404") << "404" << true << false << 1;
    QTest::newRow("dropped connection") << "dropped" << true << false << 1;
    QTest::newRow("slow reply") << "slow" << true << true << 1;
    QTest::newRow("before login, data") << "ok" << false << true << 1;
    QTest::newRow("before login, dropped") << "dropped" << false << false << 1;
}

void DataDistributeTest::everyKeyedRequestHearsExactlyOneAnswer()
{
    QFETCH(QString, scenario);
    QFETCH(bool, logged);
    QFETCH(bool, data);
    QFETCH(int, replies);
    // Replaces the reset done in init(), because the login state differs from row to row.
    road.reset(logged);
    const QString path = QStringLiteral("/zorpweb/contract/commodity/keyed");
    const QString target = QStringLiteral("/zorpweb/contract/commodity/moved-here");
    if (scenario == QLatin1String("router error"))
        road.market.setAlwaysReply(path, FakeReply::routerError("biz.x:failed", "bad"));
    else if (scenario == QLatin1String("no result"))
        road.market.setAlwaysReply(path, FakeReply::routerNoResult());
    else if (scenario == QLatin1String("redirect"))
        road.market.setAlwaysReply(path, FakeReply::redirect(road.market.url(target)));
    else if (scenario == QLatin1String("loop"))
        road.market.setAlwaysReply(path, FakeReply::redirect(road.market.url(path)));
    else if (scenario == QLatin1String("slow"))
        road.market.setAlwaysReply(path, FakeReply::contractOk().withDelay(300));
    else
        road.market.setAlwaysReply(path, road.scripted(scenario));
    // Scripted for every scenario, though only the redirect one leads there.
    road.market.setAlwaysReply(target, FakeReply::contractOk({{"at", "target"}}));

    DataMatch relay;
    QSignalSpy answers(&relay, &DataMatch::dataBlock);
    QSignalSpy errors(&relay, &DataMatch::netErrWithUrl);
    QSignalSpy routed(road.dispatcher(), &DataDistribute::commodityProc);
    QSignalSpy toLogin(road.net(), &NetWorkProc::finished);
    // The wait is on the manager and not on the relay, so that it ends after the last expected
    // reply. Waiting for the first answer would miss a second one sent for a later reply of a
    // redirect chain.
    QSignalSpy finished(road.net()->manager(), &QNetworkAccessManager::finished);
    const QString key = road.getKeyed(path);
    QCOMPARE(road.dispatcher()->addNewMatch(key, &relay), 0);
    QVERIFY(road.waitFor(finished, replies));

    // The sum rules out silence as well as an answer followed by an error; the next line then
    // tells which of the two it was.
    QCOMPARE(answers.count() + errors.count(), 1);
    QCOMPARE(answers.count(), data ? 1 : 0);
    // The key follows the body of an answer, and comes before the kind of a failure.
    QCOMPARE((data ? answers.first().at(3) : errors.first().at(2)).toString(), key);
    if (scenario == QLatin1String("redirect")) {
        // The relay is told the address that finally answered, not the one that was asked for.
        QCOMPARE(answers.first().at(0).toUrl().path(), target);
        QVERIFY(answers.first().at(1).toByteArray().contains("target"));
    }
    if (scenario == QLatin1String("router error"))
        QVERIFY(answers.first().at(1).toByteArray().contains("biz.x:failed"));
    QVERIFY(!road.dispatcher()->hasMatch(key));
    QCOMPARE(routed.count(), 0);
    // Keyed replies stay away from NetWorkProc::finished even in the rows that run before login.
    QCOMPARE(toLogin.count(), 0);
    // A later request that happens to get the same address registers afresh.
    DataMatch later;
    // A key still held by the first relay would make this return -1, so 0 shows that it was
    // released.
    QCOMPARE(road.dispatcher()->addNewMatch(key, &later), 0);
    // The second relay ends with this function, and no reply will come to release its key.
    road.dispatcher()->removeOldMatch(key);
}

void DataDistributeTest::keyedRequestsInFlightAreToldApart()
{
    const QString a = QStringLiteral("/t/keyed-a");
    const QString b = QStringLiteral("/t/keyed-b");
    // The delay keeps A in flight while B is requested and answered, so the two keys have to exist
    // side by side.
    road.market.setAlwaysReply(a, FakeReply::raw("A", "text/plain").withDelay(200));
    road.market.setAlwaysReply(b, FakeReply::raw("B", "text/plain"));
    DataMatch relay;
    QSignalSpy answers(&relay, &DataMatch::dataBlock);
    const QString keyA = road.getKeyed(a);
    const QString keyB = road.getKeyed(b);
    QVERIFY(keyA != keyB);
    QCOMPARE(road.dispatcher()->addNewMatch(keyA, &relay), 0);
    QCOMPARE(road.dispatcher()->addNewMatch(keyB, &relay), 0);
    QVERIFY(road.waitFor(answers, 2));
    // Sorted by key, so the check does not depend on which answer came first.
    QMap<QString, QByteArray> byKey;
    for (const QList<QVariant> &args : qAsConst(answers))
        byKey.insert(args.at(3).toString(), args.at(1).toByteArray());
    QCOMPARE(byKey.value(keyA), QByteArray("A"));
    QCOMPARE(byKey.value(keyB), QByteArray("B"));
}

void DataDistributeTest::keyHeldByAnotherRelayKeepsTheFirst()
{
    const QString path = QStringLiteral("/t/held");
    road.market.setAlwaysReply(path, FakeReply::raw("first", "text/plain"));
    DataMatch first;
    DataMatch second;
    QSignalSpy firstData(&first, &DataMatch::dataBlock);
    QSignalSpy secondData(&second, &DataMatch::dataBlock);
    const QString key = road.getKeyed(path);
    QCOMPARE(road.dispatcher()->addNewMatch(key, &first), 0);
    // The same relay again is no conflict; another relay is refused.
    QCOMPARE(road.dispatcher()->addNewMatch(key, &first), 0);
    // The refusal must leave the first registration as it was, which the counts below confirm.
    QCOMPARE(road.dispatcher()->addNewMatch(key, &second), -1);
    QVERIFY(road.waitFor(firstData));
    QCOMPARE(firstData.count(), 1);
    QCOMPARE(secondData.count(), 0);
    QVERIFY(!road.dispatcher()->hasMatch(key));
    // Releasing a key that is gone is harmless.
    QCOMPARE(road.dispatcher()->removeOldMatch(key), 0);
}

void DataDistributeTest::destroyedRelayHearsNothing()
{
    const QString path = QStringLiteral("/t/gone");
    road.market.setAlwaysReply(path, FakeReply::raw("x", "text/plain"));
    auto relay = std::make_unique<DataMatch>();
    const QString key = road.getKeyed(path);
    road.dispatcher()->addNewMatch(key, relay.get());
    // Destroyed after registration but before the event loop runs, so the reply arrives for a
    // relay that no longer exists.
    relay.reset();
    // Attaching the spy after sending loses nothing, since the reply cannot finish until waitFor()
    // lets events through.
    QSignalSpy finished(road.net()->manager(), &QNetworkAccessManager::finished);
    QVERIFY(road.waitFor(finished));
    // The key must not outlive its relay, or a later request with the same key would be refused.
    QVERIFY(!road.dispatcher()->hasMatch(key));
}

// A page counts as an expired login when it has more than 1024 characters and the marker in small
// letters. state is both the expected session state and the expected number of logState firings.
void DataDistributeTest::expiredLoginPageIsDetected_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QByteArray>("marker");
    QTest::addColumn<int>("state");
    QTest::newRow("1024 characters") << 1024 << QByteArray("<!doctype html>") << 0;
    QTest::newRow("1025 characters") << 1025 << QByteArray("<!doctype html>") << 1;
    QTest::newRow("capitals never count") << 4000 << QByteArray("<!DOCTYPE html>") << 0;
    QTest::newRow("short page") << 200 << QByteArray("<!doctype html>") << 0;
}

void DataDistributeTest::expiredLoginPageIsDetected()
{
    QFETCH(int, length);
    QFETCH(QByteArray, marker);
    QFETCH(int, state);
    const QString path = QStringLiteral("/zorpweb/contract/commodity/page");
    // Characters, not bytes: the padding is Chinese text.
    QString page = QString::fromLatin1(marker) + QStringLiteral("<p>");
    // The marker and the tag take 18 characters, so 1024 needs 1006 of padding. At three UTF-8
    // bytes each that makes 3036 bytes, and a check that counted bytes would wrongly take this
    // page for a login page.
    while (page.size() < length)
        page += QStringLiteral("登");
    road.market.setAlwaysReply(path, FakeReply::raw(page.toUtf8(), "text/html;charset=UTF-8"));
    QSignalSpy logState(road.dispatcher(), &DataDistribute::logState);
    QSignalSpy routed(road.dispatcher(), &DataDistribute::commodityProc);
    QVERIFY(road.get(path));
    QCOMPARE(CommonData::getInstance()->sessionState, state);
    QCOMPARE(logState.count(), state);
    // Routing goes on either way.
    QCOMPARE(routed.count(), 1);
}

// logState reports a change of state, not each page: the second login page changes nothing, and
// the next good reply fires it again with 0.
void DataDistributeTest::loginPageTwiceSignalsOnce()
{
    const QString path = QStringLiteral("/t/expired");
    const QString data = QStringLiteral("/t/fresh");
    road.market.setAlwaysReply(path, FakeReply::loginPage());
    road.market.setAlwaysReply(data, FakeReply::contractOk());
    QSignalSpy logState(road.dispatcher(), &DataDistribute::logState);
    QVERIFY(road.get(path));
    QVERIFY(road.get(path));
    QCOMPARE(logState.count(), 1);
    QVERIFY(road.get(data));
    QCOMPARE(logState.count(), 2);
    QCOMPARE(logState.last().first().toInt(), 0);
}

void DataDistributeTest::expiredLoginOnTheFakeMarket()
{
    const QString path = FakeMarket::routerPath(QStringLiteral("vesmor.custom.shopinfo.get"));
    // Uses the market's own expired state instead of a scripted page, so the detection is also
    // tried on what the market sends by itself.
    road.market.setLoginExpired(true);
    QSignalSpy logState(road.dispatcher(), &DataDistribute::logState);
    QVERIFY(road.get(path));
    QCOMPARE(logState.count(), 1);
    QCOMPARE(CommonData::getInstance()->sessionState, 1);
}

void DataDistributeTest::dispatcherIsUsedOnItsOwnThread()
{
    // The HTTP client calls the dispatcher directly, so both live on the GUI thread.
    QCOMPARE(road.dispatcher()->thread(), road.net()->thread());
    QCOMPARE(road.dispatcher()->thread(), QCoreApplication::instance()->thread());

    // Qt Test fails the test if this message does not appear, so this line is the actual check
    // that a call from another thread is reported.
    QTest::ignoreMessage(QtCriticalMsg,
                         "DataDistribute::hasMatch called on a thread it does not live on");
    std::unique_ptr<QThread> worker(
        QThread::create([this] { road.dispatcher()->hasMatch(QStringLiteral("1")); }));
    worker->start();
    // The worker has to end before its QThread object is destroyed and before the test returns, or
    // the message could come too late to be counted.
    QVERIFY(worker->wait(5000));
}

TORAVI_TEST_CLASS(DataDistributeTest)
#include "DataDistributeTest.moc"
