#include "message/MessageModule.h"
#include "FakeNotificationService.h"
#include "MessageFixture.h"
#include "tests/support/TestSupport.h"

#include "MessageRoutes.h"
#include "message/MsgCenterProc.h"
#include "message/PushConnection.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>

// The main window's start of the message module: the first count with unread messages
// reminds once per login.
class MessageModuleTest : public QObject
{
    Q_OBJECT

private slots:
    void startCountsAndRemindsOnce();
    void nothingUnreadAtLoginGivesNoReminderLater();
};

namespace {
int reminders(const FakeNotificationService &service)
{
    int count = 0;
    for (const auto &shown : service.shown())
        count += shown.summary == QStringLiteral("新消息提醒") ? 1 : 0;
    return count;
}

int noticesOf(const FakeNotificationService &service, const QString &summary)
{
    int count = 0;
    for (const auto &shown : service.shown())
        count += shown.summary == summary ? 1 : 0;
    return count;
}

// A new message as the marketplace pushes it: its notice, then the new counts.
void pushNewMessage(FakeMarket &market)
{
    QNetworkAccessManager manager;
    QNetworkReply *reply = manager.get(QNetworkRequest(
        QUrl(market.url(MessageRoutes::pushControlPath + QStringLiteral("?typeId=MF02")))));
    QSignalSpy finished(reply, &QNetworkReply::finished);
    QVERIFY(finished.wait(5000));
    reply->deleteLater();
}
} // namespace

void MessageModuleTest::startCountsAndRemindsOnce()
{
    messageMarket();
    FakeNotificationService service;
    QVERIFY(service.registered());
    MessageModule *module = MessageModule::getInstance();
    module->forgetLogin();
    QSignalSpy counts(module, &MessageModule::unreadCountChanged);
    module->start(nullptr);
    QVERIFY(counts.wait(5000));
    QVERIFY(counts.first().first().toLongLong() > 0);
    // Only the reminders count: a push of an earlier test may still pop up its own notice.
    QVERIFY(QTest::qWaitFor([&] { return reminders(service) == 1; }, 5000));
    for (const auto &shown : service.shown()) {
        if (shown.summary == QStringLiteral("新消息提醒"))
            QCOMPARE(shown.body, QStringLiteral("您有未处理的消息"));
    }
    // A second count in the same login reminds no more.
    module->start(nullptr);
    QVERIFY(counts.wait(5000));
    QTest::qWait(200);
    QCOMPARE(reminders(service), 1);
}

void MessageModuleTest::nothingUnreadAtLoginGivesNoReminderLater()
{
    FakeMarket &market = messageMarket();
    market.messages().resetMessages();
    market.messages().markShopRead();
    FakeNotificationService service;
    QVERIFY(service.registered());
    MessageModule *module = MessageModule::getInstance();
    module->forgetLogin();
    QSignalSpy counts(module, &MessageModule::unreadCountChanged);
    module->start(nullptr);
    QVERIFY(counts.wait(5000));
    QCOMPARE(counts.last().first().toLongLong(), 0);
    QVERIFY(TestSupport::waitUntil(
        [] {
            return PushConnection::getInstance()->socketState() == QAbstractSocket::ConnectedState;
        },
        10000));

    // The first message is announced by its own notice...
    pushNewMessage(market);
    QVERIFY(
        QTest::qWaitFor([&] { return noticesOf(service, QStringLiteral("商品消息")) == 1; }, 5000));
    // ...and a count that finds it (the message center counts when it opens) adds none.
    counts.clear();
    MsgCenterProc::getInstance()->queryMsgNum();
    QVERIFY(QTest::qWaitFor(
        [&] { return !counts.isEmpty() && counts.last().first().toLongLong() == 1; }, 5000));
    // Notices reach the service in the order they were sent: one after the count shows
    // that the count sent none.
    pushNewMessage(market);
    QVERIFY(
        QTest::qWaitFor([&] { return noticesOf(service, QStringLiteral("商品消息")) == 2; }, 5000));
    QCOMPARE(reminders(service), 0);

    market.messages().resetMessages();
    market.messages().setUnreadAnnouncements(2);
}

TORAVI_TEST_CLASS(MessageModuleTest)
#include "MessageModuleTest.moc"
