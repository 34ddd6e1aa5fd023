/*
 * Drives the one MsgSubscription instance against the shared fake market and checks both what it
 * signals and what the fake was sent. A typical test sets a QSignalSpy, calls msgTypeSubReq with a
 * kind (0 for the first-level list, 1 for the list of one type, 2 for a change), waits for
 * msgSubResult and then reads the stored arrays. Scripted replies must be queued before the
 * request they answer. The instance and the fake outlive each test, so a test that changes a
 * subscription or a remind mode puts it back.
 */
#include "MessageFixture.h"
#include "MessageRoutes.h"
#include "message/MsgSubscription.h"
#include "tests/support/TestSupport.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

class SubscriptionTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void typeListsFromTheServer();
    void secondLevelWithoutListStoresEmpty();
    void firstLevelErrorEmptiesList();
    void noResultAnswers_data();
    void noResultAnswers();
    void changeIsSentOnlyForMatchingLists_data();
    void changeIsSentOnlyForMatchingLists();
    void unknownRequestDoesNothing();
    void remindModesKeptUnlessAnswerFails();
    void remindModeChangeAlwaysSent_data();
    void remindModeChangeAlwaysSent();
};

void SubscriptionTest::initTestCase()
{
    // The market is asked for first, so what the fixture sets up in that call is in place before
    // MsgSubscription is touched.
    messageMarket();
    MsgSubscription::instance();
}

void SubscriptionTest::init()
{
    // Clears the recorded requests, so that the counts below start at zero; subscriptions changed
    // on the fake stay changed.
    messageMarket().clearRequests();
}

void SubscriptionTest::typeListsFromTheServer()
{
    MsgSubscription *sub = MsgSubscription::instance();
    QSignalSpy result(sub, &MsgSubscription::msgSubResult);
    sub->msgTypeSubReq(0, {QStringLiteral("0")});
    QVERIFY(result.wait());
    // The arguments are 1 for an answer that came, the kind of request, and a text that depends on
    // the kind: empty here, the type's ID for kind 1, "Y" for a change.
    QCOMPARE(result.first(), (QVariantList {1, 0, QString()}));
    QJsonArray first;
    sub->getMsgTypeSub(first);
    QCOMPARE(first.size(), 2);
    QCOMPARE(first.at(0).toObject().value("name").toString(), QStringLiteral("交易消息"));
    QCOMPARE(messageMarket().requestCount(MessageRoutes::typeSubPath + "0"), 1);

    // Without this, first() below would still give the answer to the first-level request.
    result.clear();
    sub->msgTypeSubReq(1, {QStringLiteral("MF01")});
    QVERIFY(result.wait());
    QCOMPARE(result.first(), (QVariantList {1, 1, QStringLiteral("MF01")}));
    QJsonArray second;
    sub->getMsgListSub(QStringLiteral("MF01"), second);
    QCOMPARE(second.size(), 3);
    // "3" is how the fake marks a type that is not subscribed but may be; a subscribed one has
    // "1".
    QCOMPARE(second.at(2).toObject().value("isSubscribe").toString(), QStringLiteral("3"));
    // A first-level answer is never taken for a second-level one, though both say MessageType.
    sub->getMsgTypeSub(first);
    QCOMPARE(first.size(), 2);
    // No list was requested for MF09, so asking for it gives an empty array and not the list of
    // another type.
    QJsonArray none;
    sub->getMsgListSub(QStringLiteral("MF09"), none);
    QVERIFY(none.isEmpty());
}

void SubscriptionTest::secondLevelWithoutListStoresEmpty()
{
    MsgSubscription *sub = MsgSubscription::instance();
    const QString path = MessageRoutes::typeSetPath + "MF02";
    // The answer reports success but carries no list. It still counts as an answer (1 in the
    // signal), and an empty list is stored for MF02.
    messageMarket().queueReply(path, FakeReply::json(QJsonObject {{"successFlag", "Y"}}));
    QSignalSpy result(sub, &MsgSubscription::msgSubResult);
    sub->msgTypeSubReq(1, {QStringLiteral("MF02")});
    QVERIFY(result.wait());
    QCOMPARE(result.first(), (QVariantList {1, 1, QStringLiteral("MF02")}));
    // Starts with one element, so the empty result proves that getMsgListSub replaces what the
    // caller's array held.
    QJsonArray list {1};
    sub->getMsgListSub(QStringLiteral("MF02"), list);
    QVERIFY(list.isEmpty());
}

void SubscriptionTest::firstLevelErrorEmptiesList()
{
    MsgSubscription *sub = MsgSubscription::instance();
    QSignalSpy result(sub, &MsgSubscription::msgSubResult);
    // A good list is loaded first; otherwise the empty list at the end could just mean that none
    // was ever stored.
    sub->msgTypeSubReq(0, {QStringLiteral("0")});
    QVERIFY(result.wait());
    QJsonArray list;
    sub->getMsgTypeSub(list);
    QCOMPARE(list.size(), 2);
    // Queued only after the good load, because the reply goes to the next request for this path.
    messageMarket().queueReply(
        MessageRoutes::typeSubPath + "0",
        FakeReply::json(QJsonObject {
            {"result", QJsonObject {{"successFlag", "N"}, {"error_code", "shop.closed"}}}}));
    result.clear();
    sub->msgTypeSubReq(0, {QStringLiteral("0")});
    QVERIFY(result.wait());
    // An answer with successFlag "N" still signals 1: the first argument tells that a result came,
    // not that it was a good one. The error shows in the emptied list.
    QCOMPARE(result.first(), (QVariantList {1, 0, QString()}));
    sub->getMsgTypeSub(list);
    QVERIFY(list.isEmpty());
}

void SubscriptionTest::noResultAnswers_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QStringList>("flags");
    QTest::newRow("first level") << 0 << MessageRoutes::typeSubPath + "0" << QStringList {"0"}
                                 << QStringList();
    QTest::newRow("second level") << 1 << MessageRoutes::typeSetPath + "MF01"
                                  << QStringList {"MF01"} << QStringList();
    // A change's path ends in the IDs, an underscore and the flags, so setting MF0101 to 0 gives
    // "MF0101_0".
    QTest::newRow("change") << 2 << MessageRoutes::setTypePath + "MF0101_0"
                            << QStringList {"MF0101"} << QStringList {"0"};
}

void SubscriptionTest::noResultAnswers()
{
    QFETCH(int, kind);
    QFETCH(QString, path);
    QFETCH(QStringList, ids);
    QFETCH(QStringList, flags);
    MsgSubscription *sub = MsgSubscription::instance();
    // The reply comes without a result, which is what turns the first argument of the signal to 0
    // for all three kinds.
    messageMarket().queueReply(path, FakeReply::routerNoResult());
    QSignalSpy result(sub, &MsgSubscription::msgSubResult);
    sub->msgTypeSubReq(kind, ids, flags);
    QVERIFY(result.wait());
    QCOMPARE(result.first().at(0).toInt(), 0);
    QCOMPARE(result.first().at(1).toInt(), kind);
    // Stricter than an empty text: the string must be null, even for kind 1, which names its type
    // when it succeeds.
    QVERIFY(result.first().at(2).toString().isNull());
    // The change was not made on the server either.
    QCOMPARE(messageMarket().messages().subscription("MF0101"), QStringLiteral("1"));
}

void SubscriptionTest::changeIsSentOnlyForMatchingLists_data()
{
    // An empty sentPath means that nothing may be sent. IDs and flags belong together by index, so
    // two IDs with one flag are dropped as a whole, while MF0101, MF0103 with 0, 1 go out in one
    // request ending in "MF0101,MF0103_0,1".
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QStringList>("flags");
    QTest::addColumn<QString>("sentPath");
    QTest::newRow("no ids") << QStringList() << QStringList() << QString();
    QTest::newRow("lengths differ")
        << QStringList {"MF0101", "MF0103"} << QStringList {"0"} << QString();
    QTest::newRow("two changes") << QStringList {"MF0101", "MF0103"} << QStringList {"0", "1"}
                                 << MessageRoutes::setTypePath + "MF0101,MF0103_0,1";
}

void SubscriptionTest::changeIsSentOnlyForMatchingLists()
{
    QFETCH(QStringList, ids);
    QFETCH(QStringList, flags);
    QFETCH(QString, sentPath);
    FakeMarket &market = messageMarket();
    MsgSubscription *sub = MsgSubscription::instance();
    QSignalSpy result(sub, &MsgSubscription::msgSubResult);
    sub->msgTypeSubReq(2, ids, flags);
    if (sentPath.isEmpty()) {
        // Waits the full 300 ms, as silence can only be shown by letting time pass: neither a
        // signal nor a request may come of it.
        QVERIFY(!result.wait(300));
        int changes = 0;
        // Compares the start of the path, so a change sent with any IDs or flags would be counted.
        for (const FakeRequest &request : market.requests())
            changes += request.path.startsWith(MessageRoutes::setTypePath) ? 1 : 0;
        QCOMPARE(changes, 0);
        return;
    }
    QVERIFY(result.wait());
    QCOMPARE(result.first(), (QVariantList {1, 2, QStringLiteral("Y")}));
    QCOMPARE(market.requestCount(sentPath), 1);
    // The flag sent is not the code stored: 0 turns MF0101 into "3", and 1 turns MF0103 into "1".
    QCOMPARE(market.messages().subscription("MF0101"), QStringLiteral("3"));
    QCOMPARE(market.messages().subscription("MF0103"), QStringLiteral("1"));
    // Back as it was for the other tests.
    sub->msgTypeSubReq(2, ids, {"1", "0"});
    QVERIFY(result.wait());
    QCOMPARE(market.messages().subscription("MF0101"), QStringLiteral("1"));
}

void SubscriptionTest::unknownRequestDoesNothing()
{
    MsgSubscription *sub = MsgSubscription::instance();
    QSignalSpy result(sub, &MsgSubscription::msgSubResult);
    // Kind 5 is none of the three known ones; it must cause neither a signal nor a request for a
    // list.
    sub->msgTypeSubReq(5, {QStringLiteral("0")});
    QVERIFY(!result.wait(300));
    for (const FakeRequest &request : messageMarket().requests())
        QVERIFY(!request.path.contains(QLatin1String("MessageType")));
}

void SubscriptionTest::remindModesKeptUnlessAnswerFails()
{
    MsgSubscription *sub = MsgSubscription::instance();
    QSignalSpy answered(sub, &MsgSubscription::MsgRemindModeResult);
    sub->queryRemindMode();
    QVERIFY(answered.wait());
    QJsonArray modes;
    sub->getRemindModeJson(modes);
    QCOMPARE(modes.size(), 2);
    // The second answer fails. It is still signalled, which is why the wait below succeeds and the
    // count reaches 2, but the modes of the first answer must survive it.
    messageMarket().queueReply(MessageRoutes::remindQueryPath,
                               FakeReply::json(QJsonObject {{"returnFlag", "N"}}));
    sub->queryRemindMode();
    QVERIFY(answered.wait());
    QCOMPARE(answered.count(), 2);
    // A fresh array, so that it can equal the first one only if the stored modes were kept.
    QJsonArray after;
    sub->getRemindModeJson(after);
    QCOMPARE(after, modes);
}

void SubscriptionTest::remindModeChangeAlwaysSent_data()
{
    QTest::addColumn<QJsonArray>("modes");
    QTest::addColumn<QByteArray>("sent");
    // An empty list of changes is still sent, as "[]".
    QTest::newRow("none changed") << QJsonArray() << QByteArray("[]");
    // QJsonObject keeps its keys sorted, so remindMode comes before typeId in the text sent,
    // whatever order they are written in here.
    QTest::newRow("one changed") << QJsonArray {QJsonObject {{"typeId", "MF02"},
                                                             {"remindMode", "1"}}}
                                 << QByteArray(R"([{"remindMode":"1","typeId":"MF02"}])");
}

void SubscriptionTest::remindModeChangeAlwaysSent()
{
    QFETCH(QJsonArray, modes);
    QFETCH(QByteArray, sent);
    FakeMarket &market = messageMarket();
    MsgSubscription::instance()->setRemindMode(modes);
    // Nothing is spied on here; the request's arrival at the fake is the sign that the modes were
    // sent.
    QVERIFY(market.waitForRequests(MessageRoutes::remindSetPath));
    const FakeRequest request = market.lastRequest(MessageRoutes::remindSetPath);
    QVERIFY(request.rawQuery.startsWith("modes="));
    // Skips the six characters of "modes=" and undoes the percent encoding to get at the JSON
    // text.
    QCOMPARE(QByteArray::fromPercentEncoding(request.rawQuery.mid(6)), sent);
    if (!modes.isEmpty()) {
        // The fake records a request before it has handled it.
        const auto modeOf = [&market](const QString &type) {
            for (const QJsonValue &value : market.messages().remindModes()) {
                if (value.toObject().value("typeId").toString() == type)
                    return value.toObject().value("remindMode").toString();
            }
            // An empty text for a type not in the list, which makes the comparison below try again
            // until its time is up.
            return QString();
        };
        QTRY_COMPARE(modeOf("MF02"), QStringLiteral("1"));
        // Sets MF02 back to "0" and waits until the fake has it, so that later tests find the mode
        // as it was.
        MsgSubscription::instance()->setRemindMode(
            {QJsonObject {{"typeId", "MF02"}, {"remindMode", "0"}}});
        QTRY_COMPARE(modeOf("MF02"), QStringLiteral("0"));
    }
}

TORAVI_TEST_CLASS(SubscriptionTest)
#include "SubscriptionTest.moc"
