#include "message/MessageModule.h"
#include "FakeNotificationService.h"
#include "MessageFixture.h"
#include "tests/support/TestSupport.h"

#include <QSignalSpy>

// The main window's start of the message module: the first count with unread messages
// reminds once per login.
class MessageModuleTest : public QObject
{
    Q_OBJECT

private slots:
    void startCountsAndRemindsOnce();
};

void MessageModuleTest::startCountsAndRemindsOnce()
{
    messageMarket();
    FakeNotificationService service;
    QVERIFY(service.registered());
    MessageModule *module = MessageModule::getInstance();
    QSignalSpy counts(module, &MessageModule::unreadCountChanged);
    module->start(nullptr);
    QVERIFY(counts.wait(5000));
    QVERIFY(counts.first().first().toLongLong() > 0);
    QVERIFY(QTest::qWaitFor([&] { return service.shown().size() == 1; }, 5000));
    QCOMPARE(service.shown().first().summary, QStringLiteral("新消息提醒"));
    QCOMPARE(service.shown().first().body, QStringLiteral("您有未处理的消息"));
    // A second count in the same login reminds no more.
    module->start(nullptr);
    QVERIFY(counts.wait(5000));
    QTest::qWait(200);
    QCOMPARE(service.shown().size(), 1);
}

TORAVI_TEST_CLASS(MessageModuleTest)
#include "MessageModuleTest.moc"
