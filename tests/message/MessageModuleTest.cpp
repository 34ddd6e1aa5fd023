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
    // Only the reminders count: a push of an earlier test may still pop up its own notice.
    const auto reminders = [&service] {
        int count = 0;
        for (const auto &shown : service.shown())
            count += shown.summary == QStringLiteral("新消息提醒") ? 1 : 0;
        return count;
    };
    QVERIFY(QTest::qWaitFor([&] { return reminders() == 1; }, 5000));
    for (const auto &shown : service.shown()) {
        if (shown.summary == QStringLiteral("新消息提醒"))
            QCOMPARE(shown.body, QStringLiteral("您有未处理的消息"));
    }
    // A second count in the same login reminds no more.
    module->start(nullptr);
    QVERIFY(counts.wait(5000));
    QTest::qWait(200);
    QCOMPARE(reminders(), 1);
}

TORAVI_TEST_CLASS(MessageModuleTest)
#include "MessageModuleTest.moc"
