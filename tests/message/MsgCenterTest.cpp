/*
 * Drives MsgCenterProc, the process-wide holder of message counts, cached pages and read reports,
 * against the fake market. A count query sends two requests, one for the message types and one for
 * the unread announcements, and joins their answers into one msgNumResult. That answer also fills
 * the category list, which page queries and read reports need to turn a shown name into its code.
 * Since the object lives on between cases, each case that needs categories queries the counts
 * itself, and spies are created before the call they watch.
 */
#include "MessageFixture.h"
#include "MessageRoutes.h"
#include "PushServer.h"
#include "app/CommonMethod.h"
#include "message/MsgCenterProc.h"
#include "message/PopMsgProc.h"
#include "message/PushConnection.h"
#include "tests/support/TestSupport.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QUrlQuery>

class MsgCenterTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void countsJoinOnceInEitherOrder_data();
    void countsJoinOnceInEitherOrder();
    void overlappingQueriesGiveOneTotal();
    void noDataAnswer();
    void pushedCountsUpdateBadge();
    void pagesAreCachedAndRead();
    void pageCounts_data();
    void pageCounts();
    void readReports();
    void detailLinks_data();
    void detailLinks();
};

namespace {
// The router path of the type counts. Cases use it both to queue a special reply and to count the
// requests that arrived.
QString typeQueryPath()
{
    return FakeMarket::routerPath(QStringLiteral("vesmor.custom.messagetype.query"));
}
} // namespace

void MsgCenterTest::init()
{
    // Read reports and pushes of earlier cases change the fake's counts.
    messageMarket().messages().resetMessages();
}

void MsgCenterTest::initTestCase()
{
    // The market has to come first: it sets the server address, and the message center's data
    // keeps the address it first saw.
    messageMarket();
    MsgCenterProc::getInstance();
}

// Delays are in milliseconds. The 300 ms gap decides which of the two answers arrives last and so
// completes the total.
void MsgCenterTest::countsJoinOnceInEitherOrder_data()
{
    QTest::addColumn<int>("typeDelay");
    QTest::addColumn<int>("countDelay");
    QTest::newRow("types first") << 0 << 300;
    QTest::newRow("announcements first") << 300 << 0;
}

void MsgCenterTest::countsJoinOnceInEitherOrder()
{
    QFETCH(int, typeDelay);
    QFETCH(int, countDelay);
    FakeMarket &market = messageMarket();
    market.messages().setUnreadAnnouncements(4);
    // A queued reply is used for the next request to its path. asUsual() keeps the normal content,
    // so only the time of arrival changes.
    market.queueReply(typeQueryPath(), FakeReply::asUsual().withDelay(typeDelay));
    market.queueReply(MessageRoutes::unreadCountPath, FakeReply::asUsual().withDelay(countDelay));
    MsgCenterProc *proc = MsgCenterProc::getInstance();
    QSignalSpy result(proc, &MsgCenterProc::msgNumResult);
    proc->queryMsgNum();
    QVERIFY(result.wait(5000));
    // Waits longer than the 300 ms delay, so that a second result, sent when the later answer
    // comes in, would show up in the count.
    QTest::qWait(400);
    QCOMPARE(result.count(), 1);
    QCOMPARE(result.first().at(0).toInt(), 1);
    QCOMPARE(result.first().at(1).toInt(), 1);
    // The fake's types: 交易消息 3 unread, 商品消息 2, and the announcements 4.
    QCOMPARE(result.first().at(2).toLongLong(), 9);
    QVector<MsgNameType> categories;
    QCOMPARE(proc->getCategory(categories), 0);
    QCOMPARE(categories.size(), 3);
    // The announcements are no type of the router's answer; they are added as the last entry, with
    // their unread number as text and the code MF05.
    QCOMPARE(categories.last().type_name, QStringLiteral("Toravi公告"));
    QCOMPARE(categories.last().type_data.value("unReadNum").toString(), QStringLiteral("4"));
    QCOMPARE(proc->getAllSecName(), QStringLiteral("MF01,MF02,MF05"));
}

void MsgCenterTest::overlappingQueriesGiveOneTotal()
{
    FakeMarket &market = messageMarket();
    market.messages().setUnreadAnnouncements(1);
    // The first query's type counts come last: they belong to no open query any more.
    market.queueReply(typeQueryPath(), FakeReply::asUsual().withDelay(600));
    MsgCenterProc *proc = MsgCenterProc::getInstance();
    QSignalSpy result(proc, &MsgCenterProc::msgNumResult);
    proc->queryMsgNum();
    // The second call replaces the first while its answers are still under way. Both ask the
    // server, but only the second may give a total.
    proc->queryMsgNum();
    QVERIFY(result.wait(5000));
    QVERIFY(market.waitForRequests(typeQueryPath(), 2));
    // By now the answer delayed by 600 ms has arrived too. If it were still taken, there would be
    // a second result or a second announcement entry.
    QTest::qWait(900);
    QCOMPARE(result.count(), 1);
    // 3 and 2 unread from the two types plus 1 announcement make 6.
    QCOMPARE(result.first().at(2).toLongLong(), 6);
    QVector<MsgNameType> categories;
    proc->getCategory(categories);
    QCOMPARE(categories.size(), 3); // the announcement entry once
}

void MsgCenterTest::noDataAnswer()
{
    FakeMarket &market = messageMarket();
    // The router's "no-result" error stands for an empty answer. The query still has to end with a
    // signal, now with 0 as its first argument instead of 1, so that a waiting window is not left
    // without a reply.
    market.queueReply(typeQueryPath(),
                      FakeReply::routerError(QStringLiteral("biz.handler.data-get:no-result"),
                                             QStringLiteral("无数据")));
    MsgCenterProc *proc = MsgCenterProc::getInstance();
    QSignalSpy result(proc, &MsgCenterProc::msgNumResult);
    proc->queryMsgNum();
    QVERIFY(result.wait(5000));
    QCOMPARE(result.first().at(0).toInt(), 0);
    // The announcement count is answered separately; this wait shows that it does not lead to
    // another result.
    QTest::qWait(300);
    QCOMPARE(result.count(), 1);
}

void MsgCenterTest::pushedCountsUpdateBadge()
{
    FakeMarket &market = messageMarket();
    QVERIFY(TestSupport::waitUntil(
        [] {
            return PushConnection::getInstance()->socketState() == QAbstractSocket::ConnectedState;
        },
        10000));
    MsgCenterProc *proc = MsgCenterProc::getInstance();
    QSignalSpy badge(proc, &MsgCenterProc::signalUpdateUnreadNum);
    // A push of another type must not touch the badge. It is sent first, so if its 50 were used,
    // the first signal below would not carry 8.
    market.sendPush(
        PushServer::payloadFrame(QJsonObject {{"type", "other"}, {"unReadNoticeNum", 50}}));
    market.sendPush(PushServer::payloadFrame(
        QJsonObject {{"type", "pc_msgcenter_msgnum"},
                     {"unReadNoticeNum", "2"},
                     {"cateList",
                      QJsonArray {QJsonObject {{"categoryCode", "MF01"}, {"unReadNum", 5}},
                                  QJsonObject {{"categoryCode", "MF02"}, {"unReadNum", "1"}}}}}));
    QVERIFY(badge.wait(5000));
    QCOMPARE(badge.count(), 1);
    // 2 announcements, 5 for MF01 and 1 for MF02 make 8. Numbers may come as JSON numbers or as
    // text, and both are mixed here on purpose to cover the two forms.
    QCOMPARE(badge.first().at(2).toLongLong(), 8);
    QCOMPARE(badge.first().at(3).toBool(), true);
    // Codes the next push leaves out keep their counts.
    market.sendPush(PushServer::payloadFrame(
        QJsonObject {{"type", "pc_msgcenter_msgnum"}, {"unReadNoticeNum", 0}}));
    QVERIFY(badge.wait(5000));
    // The announcements fall to 0 while MF01 keeps 5 and MF02 keeps 1, which gives 6.
    QCOMPARE(badge.last().at(2).toLongLong(), 6);
}

void MsgCenterTest::pagesAreCachedAndRead()
{
    FakeMarket &market = messageMarket();
    MsgCenterProc *proc = MsgCenterProc::getInstance();
    QSignalSpy counted(proc, &MsgCenterProc::msgNumResult);
    // The page query below is made by category name, and the code MF01 for it comes from this
    // answer.
    proc->queryMsgNum();
    QVERIFY(counted.wait(5000));

    QSignalSpy pages(proc, &MsgCenterProc::msgsCenList);
    proc->queryMsgList(QStringLiteral("交易消息"), 2);
    QVERIFY(pages.wait(5000));
    // The arguments are 1 for the list type, the category name, the page asked for and the number
    // of pages.
    QCOMPARE(pages.first(), (QVariantList {1, QStringLiteral("交易消息"), 2, 2}));
    const FakeRequest request = market.lastRequest(MessageRoutes::popMessagePath);
    QCOMPARE(request.queryValue("msgBigTypeId"), QStringLiteral("MF01"));
    QCOMPARE(request.queryValue("templateTypeCode"), QStringLiteral("PCmessageCenter"));
    QJsonArray list;
    int listType = -1;
    QCOMPARE(proc->getMsgList(list, QStringLiteral("交易消息"), 2, listType), 0);
    QCOMPARE(listType, 1);
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.first().toObject().value("id").toInt(), 1011);
    // getMsgList reads only what has been fetched: a page that was never queried and an unknown
    // category both give -1, without a request to wait for.
    QCOMPARE(proc->getMsgList(list, QStringLiteral("交易消息"), 9, listType), -1);
    QCOMPARE(proc->getMsgList(list, QStringLiteral("未知"), 1, listType), -1);

    // A category without messages: no data.
    QSignalSpy none(proc, &MsgCenterProc::msgNumResult);
    // With no code for the name there is no list to announce. The answer comes as msgNumResult
    // with 0 first, the signal that also reports missing data for the counts.
    proc->queryMsgList(QStringLiteral("未知"), 1);
    QVERIFY(none.wait(5000));
    QCOMPARE(none.first(), (QVariantList {0, 1, 0}));

    // Announcements come from the router query, under the announcement category.
    pages.clear();
    proc->queryMsgList(QStringLiteral("Toravi公告"), 1);
    QVERIFY(pages.wait(5000));
    QCOMPARE(pages.first().at(1).toString(), QStringLiteral("Toravi公告"));
    QCOMPARE(proc->getMsgList(list, QStringLiteral("Toravi公告"), 1, listType), 0);
    // List type 0 marks announcements and 1 the other messages, so the caller can tell how to read
    // the entries.
    QCOMPARE(listType, 0);
    QCOMPARE(list.size(), 10);
}

// The page count is rounded up: 25 records by 10 need 3 pages, 20 by 10 exactly 2. A page size of
// 0 gives 1 page instead of a division by zero, and numbers sent as text count like numbers.
void MsgCenterTest::pageCounts_data()
{
    QTest::addColumn<QJsonValue>("total");
    QTest::addColumn<QJsonValue>("size");
    QTest::addColumn<int>("pages");
    QTest::newRow("25 by 10") << QJsonValue(25) << QJsonValue(10) << 3;
    QTest::newRow("20 by 10") << QJsonValue(20) << QJsonValue(10) << 2;
    QTest::newRow("size 0") << QJsonValue(5) << QJsonValue(0) << 1;
    QTest::newRow("text numbers") << QJsonValue("11") << QJsonValue("10") << 2;
}

void MsgCenterTest::pageCounts()
{
    QFETCH(QJsonValue, total);
    QFETCH(QJsonValue, size);
    QFETCH(int, pages);
    MsgCenterProc *proc = MsgCenterProc::getInstance();
    QSignalSpy spy(proc, &MsgCenterProc::msgsCenList);
    // Calls the reply handler directly with a made-up answer. The signal is sent before the call
    // returns, so the spy can be read without waiting. The page number is text here, too.
    proc->newMsgCenterListProc(
        QString(),
        QUrl(),
        QJsonObject {{"page", "2"},
                     {"pageSize", size},
                     {"totalRecords", total},
                     {"list", QJsonArray {QJsonObject {{"typeId", "MF02"}}}}});
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().at(2).toInt(), 2);
    QCOMPARE(spy.first().at(3).toInt(), pages);
}

void MsgCenterTest::readReports()
{
    FakeMarket &market = messageMarket();
    MsgCenterProc *proc = MsgCenterProc::getInstance();
    // A category is known by the counts' answer: read them here, not from the cases before.
    QSignalSpy counted(proc, &MsgCenterProc::msgNumResult);
    proc->queryMsgNum();
    QVERIFY(counted.wait(5000));
    // The ids are joined with a comma and a space and then encoded: the comma stays, the space
    // becomes %20, and the "&" inside an id becomes %26, so it cannot end the parameter.
    QCOMPARE(MsgCenterProc::anounceReadUrl("R/", {"a", "b&c", "d"}),
             QStringLiteral("R/contract/announce/readAnnounce?noticeId=a,%20b%26c,%20d"));
    QCOMPARE(MsgCenterProc::anounceReadUrl("R/", {}),
             QStringLiteral("R/contract/announce/readAnnounce?noticeId="));

    const QString update = FakeMarket::routerPath("vesmor.custom.message.update");
    // Request counts run on across cases, so the expected numbers below are relative to this one.
    const int updates = market.requestCount(update);
    // An unknown category is refused with -1, while a report that is sent returns 0.
    QCOMPARE(proc->updateMsgState(1, QStringLiteral("未知"), QStringLiteral("X")), -1);
    QCOMPARE(proc->updateMsgState(1, QStringLiteral("交易消息"), QStringLiteral("MF01-001")), 0);
    QVERIFY(market.waitForRequests(update, updates + 1));
    const FakeRequest one = market.lastRequest(update);
    QVERIFY(one.queryValue("bizParams").contains("\"messageId\":\"MF01-001\""));
    QVERIFY(one.queryValue("bizParams").contains("\"operType\":\"R\""));

    // All read: the announcements first, then every category.
    const int reads = market.requestCount(MessageRoutes::readAnnouncePath);
    // Puts a number on the announcements by hand, so that its fall to 0 at the end can be seen.
    proc->push_unread_map[QStringLiteral("Toravi公告")] = 3;
    QCOMPARE(proc->updateMsgState(0), 0);
    QVERIFY(market.waitForRequests(MessageRoutes::readAnnouncePath, reads + 1));
    QVERIFY(market.waitForRequests(update, updates + 2));
    // One report covers the categories together: their codes are joined by commas, in the same
    // form getAllSecName() gives.
    QVERIFY(market.lastRequest(update)
                .queryValue("bizParams")
                .contains("\"messageTypeCode\":\"MF01,MF02,MF05\""));
    // The entry is cleared some time after the call, so the value is polled.
    QTRY_COMPARE_WITH_TIMEOUT(proc->push_unread_map.value(QStringLiteral("Toravi公告")), 0.0, 5000);
}

// An empty "opened" means that no page may be opened. Pages on the market's own address and on the
// platform's https host are accepted; an empty link, another host, a script address and a notice
// whose signature does not match give -1.
void MsgCenterTest::detailLinks_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("opened");
    const QString local = messageMarket().url("/fakepage/message/1.htm");
    QTest::newRow("empty") << QString() << -1 << QString();
    QTest::newRow("platform page") << local << 0 << local;
    QTest::newRow("https platform host")
        << "https://mer.toravi.example/a" << 0 << "https://mer.toravi.example/a";
    QTest::newRow("foreign host") << "https://evil.example/a" << -1 << QString();
    QTest::newRow("script") << "javascript:alert(1)" << -1 << QString();
    QTest::newRow("unsigned notice")
        << local + "?showNotice=1&url=x&signature=bad" << -1 << QString();
}

void MsgCenterTest::detailLinks()
{
    QFETCH(QString, link);
    QFETCH(int, result);
    QFETCH(QString, opened);
    MsgCenterProc *proc = MsgCenterProc::getInstance();
    QSignalSpy tabs(proc, &MsgCenterProc::addpage);
    QCOMPARE(proc->getMsgDetail(QString(), link), result);
    // The return value alone is not enough: a refused link must also leave addpage unsent, and an
    // accepted one must send it once with the address unchanged.
    QCOMPARE(tabs.count(), opened.isEmpty() ? 0 : 1);
    if (!opened.isEmpty())
        QCOMPARE(tabs.first().at(1).toString(), opened);
}

TORAVI_TEST_CLASS(MsgCenterTest)
#include "MsgCenterTest.moc"
