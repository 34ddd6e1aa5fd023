/*
 * Follows a pushed message to the desktop: MAC_PopMessageProcCenter turns the payload into a
 * notification and a sound, DesktopNotifier hands it to the D-Bus notification service, and a
 * click comes back as an opened tab or a request for the message center. FakeNotificationService
 * takes the service's name on the session bus, records what is shown and plays the user's clicks.
 * It is shared by the cases and its list keeps growing, so they compare with the size at their
 * start. Later cases cover a missing service, one that the bus starts on demand, and a missing
 * sound back end.
 */
#include "FakeNotificationService.h"
#include "MessageFixture.h"
#include "PushServer.h"
#include "app/CommonMethod.h"
#include "commodity/data/goodsApi.h"
#include "message/MAC_PopMessageProcCenter.h"
#include "message/PushConnection.h"
#include "message/playMediaManger.h"
#include "platform/DesktopNotifier.h"
#include "tests/support/SocketFolder.h"
#include "tests/support/TestSupport.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDir>
#include <QLabel>
#include <QMediaPlaylist>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

class NotificationTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void pushRaisesNotificationWithActions();
    void clickActsOnItsOwnNotification();
    void bodyClickAndUnsafeLinkOpenMessageCenter();
    void emptyTextShowsNothing();
    void soundFollowsSetting_data();
    void soundFollowsSetting();
    // Qt Test runs the slots in the order they are declared. This case takes the shared fake
    // service off the bus for good, so a case that needs m_service has to stand above it; the two
    // below use a bus or a process of their own.
    void noServiceFallsBackWithoutError();
    void activatableServiceStartsOnFirstNotify();
    void missingSoundBackEndIsLoggedOnce();

private:
    // Created in initTestCase, not with the test object, because it claims a name on the session
    // bus and the result must be checked there.
    FakeNotificationService *m_service = nullptr;
};

void NotificationTest::initTestCase()
{
    // The server address has to be set before the message objects below are first used.
    messageMarket();
    m_service = new FakeNotificationService;
    QVERIFY2(m_service->registered(), "no session bus: run under dbus-run-session");
    MAC_PopMessageProcCenter::getInstance()->init();
    MAC_PopMessageProcCenter::getInstance()->init(); // twice: still one notification per push
    // QSignalSpy can store only argument types known to Qt's meta-type system, so the type is
    // registered before a case spies on a signal that carries it.
    qRegisterMetaType<pageType>();
}

// Runs before every case and every data row. Without the settings file the sound is on, so no row
// sees the choice of the one before it.
void NotificationTest::init()
{
    QFile::remove(CommonData::getInstance()->getCurUserDir() + QStringLiteral("/voicefile.ini"));
}

void NotificationTest::pushRaisesNotificationWithActions()
{
    FakeMarket &market = messageMarket();
    // A push sent before the connection stands would reach nobody, so the case waits for it, up to
    // ten seconds.
    QVERIFY(TestSupport::waitUntil(
        [] {
            return PushConnection::getInstance()->socketState() == QAbstractSocket::ConnectedState;
        },
        10000));
    const int before = m_service->shown().size();
    market.sendPush(
        PushServer::payloadFrame(QJsonObject {{"firstLevelNametext", "交易消息"},
                                              {"messagetext", "您有一笔新订单"},
                                              {"typeId", 1001},
                                              {"linkUrl", market.url("/fakepage/order/1.htm")}}));
    QVERIFY(QTest::qWaitFor([&] { return m_service->shown().size() == before + 1; }, 5000));
    // Gives a second notification time to appear. One would come if the repeated init() had
    // connected the push signal twice.
    QTest::qWait(100);
    QCOMPARE(m_service->shown().size(), before + 1);
    const FakeNotificationService::Shown shown = m_service->shown().last();
    QCOMPARE(shown.summary, QStringLiteral("交易消息"));
    QCOMPARE(shown.body, QStringLiteral("您有一笔新订单"));
    // The D-Bus notification interface takes actions as a flat list of pairs, key first and label
    // second. "default" is the click on the body, so it has a label although no button shows it.
    QCOMPARE(shown.actions,
             (QStringList {"default", "查看详情", "view", "查看详情", "close", "关闭"}));
    // getUrl() holds the link of the latest payload. With several notifications on screen it is
    // not enough to tell which link a click means; the next case covers that.
    QCOMPARE(MAC_PopMessageProcCenter::getInstance()->getUrl(),
             market.url("/fakepage/order/1.htm"));
}

void NotificationTest::clickActsOnItsOwnNotification()
{
    FakeMarket &market = messageMarket();
    MAC_PopMessageProcCenter *center = MAC_PopMessageProcCenter::getInstance();
    const int before = m_service->shown().size();
    const QString firstLink = market.url("/fakepage/order/7.htm");
    // Hands the payload over directly, without the socket, so the two notifications are sent one
    // right after the other.
    center->onPushDataReady(2,
                            0,
                            QJsonObject {{"firstLevelNametext", "交易消息"},
                                         {"messagetext", "第一条"},
                                         {"linkUrl", firstLink},
                                         {"typeId", "MF01"}},
                            1);
    center->onPushDataReady(2,
                            0,
                            QJsonObject {{"firstLevelNametext", "商品消息"},
                                         {"messagetext", "第二条"},
                                         {"typeId", "MF02"}},
                            1);
    QVERIFY(QTest::qWaitFor([&] { return m_service->shown().size() == before + 2; }, 5000));
    // Notifications are recorded in the order they were sent, so the entry at "before" belongs to
    // the first payload and the next one to the second.
    const uint firstId = m_service->shown().at(before).id;
    const uint secondId = m_service->shown().at(before + 1).id;

    QSignalSpy tabs(CommonMethod::getInstance(), &CommonMethod::addTabPage);
    QSignalSpy centerOpened(center, &MAC_PopMessageProcCenter::messageCenterRequested);
    // "查看详情" of the first, still shown, opens the first one's link, not the last payload's.
    m_service->click(firstId, QStringLiteral("view"));
    QVERIFY(tabs.wait(5000));
    QCOMPARE(tabs.first().at(1).toString(), firstLink);
    QCOMPARE(centerOpened.count(), 0);
    // The second has no link: the message center on its own category.
    m_service->click(secondId, QStringLiteral("view"));
    QVERIFY(centerOpened.wait(5000));
    QCOMPARE(centerOpened.first().first().toString(), QStringLiteral("MF02"));
    QCOMPARE(tabs.count(), 1);
    // "关闭" closes that notification by its id and opens nothing.
    m_service->click(secondId, QStringLiteral("close"));
    QVERIFY(QTest::qWaitFor([&] { return m_service->closedIds().contains(secondId); }, 5000));
    QCOMPARE(centerOpened.count(), 1);
    QCOMPARE(tabs.count(), 1);
    // Another program's notification id is not ours.
    m_service->click(99999, QStringLiteral("view"));
    // Nothing is expected to happen, so there is no signal to wait for; the pause gives a wrong
    // reaction time to show.
    QTest::qWait(100);
    QCOMPARE(tabs.count(), 1);
}

void NotificationTest::bodyClickAndUnsafeLinkOpenMessageCenter()
{
    MAC_PopMessageProcCenter *center = MAC_PopMessageProcCenter::getInstance();
    const int before = m_service->shown().size();
    // The link points to a host outside the platform. The notification is shown all the same; only
    // its link is not followed.
    center->onPushDataReady(2,
                            0,
                            QJsonObject {{"firstLevelNametext", "交易消息"},
                                         {"messagetext", "外部链接"},
                                         {"linkUrl", "http://evil.example/x"},
                                         {"typeId", "MF01"}},
                            1);
    QVERIFY(QTest::qWaitFor([&] { return m_service->shown().size() == before + 1; }, 5000));
    const uint id = m_service->shown().last().id;
    QSignalSpy tabs(CommonMethod::getInstance(), &CommonMethod::addTabPage);
    QSignalSpy centerOpened(center, &MAC_PopMessageProcCenter::messageCenterRequested);
    m_service->click(id, QStringLiteral("view"));
    QVERIFY(centerOpened.wait(5000));
    // "查看详情" acts here as if there were no link: it asks for the message center, and no tab is
    // opened.
    QCOMPARE(tabs.count(), 0);
    m_service->click(id, QStringLiteral("default"));
    // wait() returns true only for a signal sent after it began, so the click on the body must
    // have made a request of its own, again with the category of this payload.
    QVERIFY(centerOpened.wait(5000));
    QCOMPARE(centerOpened.last().first().toString(), QStringLiteral("MF01"));
    QCOMPARE(tabs.count(), 0);
}

void NotificationTest::emptyTextShowsNothing()
{
    MAC_PopMessageProcCenter *center = MAC_PopMessageProcCenter::getInstance();
    const int before = m_service->shown().size();
    // A payload without text must stay silent as well as unseen, so the playlist's length is kept
    // for the comparison at the end.
    const int media = center->player()->playlist()->mediaCount();
    center->onPushDataReady(
        2,
        0,
        QJsonObject {{"firstLevelNametext", "交易消息"}, {"messagetext", ""}, {"typeId", "MF09"}},
        1);
    // 0 is the answer for "nothing shown"; a notification that was sent has a token above 0.
    QCOMPARE(center->showNotification(QStringLiteral("t"), QString()), 0);
    QTest::qWait(100);
    QCOMPARE(m_service->shown().size(), before);
    QCOMPARE(center->player()->playlist()->mediaCount(), media);
}

// The two kinds of "not set" differ: without a settings file the sound plays, but a file that
// lacks the key counts as switched off.
void NotificationTest::soundFollowsSetting_data()
{
    QTest::addColumn<QString>("value"); // "" : no file; "-": file without the key
    QTest::addColumn<bool>("plays");
    QTest::newRow("no file") << "" << true;
    QTest::newRow("switched on") << "true" << true;
    QTest::newRow("switched off") << "false" << false;
    QTest::newRow("key missing") << "-" << false;
}

void NotificationTest::soundFollowsSetting()
{
    QFETCH(QString, value);
    QFETCH(bool, plays);
    const QString folder = CommonData::getInstance()->getCurUserDir();
    QVERIFY(QDir().mkpath(folder));
    if (!value.isEmpty()) {
        // QSettings writes its file at the latest when it is destroyed. The block ends before the
        // sound is asked for, so the reader finds the finished file.
        QSettings settings(folder + QStringLiteral("/voicefile.ini"), QSettings::IniFormat);
        // An unrelated key makes sure that a file is written in the "-" row, too. Without it
        // nothing would be set, and the row would be the same as "no file".
        settings.setValue(QStringLiteral("other/x"), 1);
        if (value != QLatin1String("-"))
            settings.setValue(QStringLiteral("voice/PopMsgVoice"), value == QLatin1String("true"));
    }
    MAC_PopMessageProcCenter *center = MAC_PopMessageProcCenter::getInstance();
    // Sounds of earlier pushes may still be in the list. After the clearing the count is 1 if this
    // call added its file and 0 if it did not.
    center->player()->playlist()->clear();
    center->playPopMsgVideo();
    QCOMPARE(center->player()->playlist()->mediaCount(), plays ? 1 : 0);
    if (plays)
        QCOMPARE(center->player()->playlist()->media(0).request().url().toLocalFile(),
                 MAC_PopMessageProcCenter::soundFile());
}

void NotificationTest::noServiceFallsBackWithoutError()
{
    // Notify calls of earlier cases may still be on the bus. The bus keeps one sender's calls in
    // order, so once a call sent now is answered every earlier one has been recorded.
    QCoreApplication::processEvents();
    const QDBusPendingCall ping = QDBusConnection::sessionBus().asyncCall(
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.Notifications"),
                                       QStringLiteral("/org/freedesktop/Notifications"),
                                       QStringLiteral("org.freedesktop.Notifications"),
                                       QStringLiteral("GetServerInformation")));
    // The fake service lives in this process and needs the event loop to answer. The call is
    // therefore asynchronous, and qWaitFor keeps events running until the reply is in.
    QVERIFY(QTest::qWaitFor([&] { return ping.isFinished(); }, 5000));
    QVERIFY(!ping.isError());
    const int before = m_service->shown().size();
    m_service->unregister();
    DesktopNotifier notifier;
    // That the name has left the bus is learned through a message, so the notifier may need a
    // moment to notice.
    QVERIFY(QTest::qWaitFor([&] { return !notifier.serviceAvailable(); }, 5000));
    QSignalSpy actions(&notifier, &DesktopNotifier::actionInvoked);
    QSignalSpy closed(&notifier, &DesktopNotifier::notificationClosed);
    const int token = notifier.notify(QStringLiteral("标题"), QStringLiteral("<b>正文</b>"));
    // The caller gets a valid token although no service took the call. The fallback notice uses
    // the same token in its signals, so a caller need not know which way the text was shown.
    QVERIFY(token > 0);
    // The call failed and this desktop has no tray: the program's own notice shows the text.
    QWidget *popup = nullptr;
    // The notice is a window of its own without a pointer to it from outside, so it is looked for
    // by object name among the top-level widgets.
    QVERIFY(TestSupport::waitUntil([&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == QLatin1String("desktopNotificationPopup")
                && widget->isVisible())
                popup = widget;
        }
        return popup != nullptr;
    }));
    // The text went to the notice alone; the fake service, now off the bus, recorded nothing new.
    QCOMPARE(m_service->shown().size(), before);
    QCOMPARE(popup->findChild<QLabel *>(QStringLiteral("popupTitle"))->text(),
             QStringLiteral("标题"));
    // Plain text keeps the "<b>" of the message visible as typed instead of making it bold.
    QCOMPARE(popup->findChild<QLabel *>(QStringLiteral("popupBody"))->textFormat(), Qt::PlainText);
    QVERIFY(QApplication::primaryScreen()->availableGeometry().contains(popup->geometry()));
    // A click on its text is the body clicked; 查看详情 is the view action.
    QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(20, 10));
    QCOMPARE(actions.count(), 1);
    QCOMPARE(actions.first(), QVariantList({token, QStringLiteral("default")}));
    // A click also closes the notice, which is reported after the action, so the count is polled.
    QTRY_COMPARE(closed.count(), 1);
    const int second = notifier.notify(QStringLiteral("标题"), QStringLiteral("正文"));
    QPushButton *view = nullptr;
    QVERIFY(TestSupport::waitUntil([&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            // The visibility check matters here: the first notice may still exist after it was
            // closed, and its button must not be taken for the new one's.
            if (widget->objectName() == QLatin1String("desktopNotificationPopup")
                && widget->isVisible())
                view = widget->findChild<QPushButton *>(QStringLiteral("popupViewBtn"));
        }
        return view != nullptr;
    }));
    view->click();
    QCOMPARE(actions.last(), QVariantList({second, QStringLiteral("view")}));
    QTRY_COMPARE(closed.count(), 2);
    // Closing by token (as after its five seconds) closes the notice.
    const int third = notifier.notify(QStringLiteral("标题"), QStringLiteral("正文"));
    QVERIFY(TestSupport::waitUntil([&] {
        const QWidgetList widgets = QApplication::topLevelWidgets();
        return std::any_of(widgets.begin(), widgets.end(), [](QWidget *widget) {
            return widget->objectName() == QLatin1String("desktopNotificationPopup")
                && widget->isVisible();
        });
    }));
    notifier.closeNotification(third);
    QTRY_COMPARE(closed.count(), 3);
    // The argument of notificationClosed is the token that notify() returned, here the third one.
    QCOMPARE(closed.last().first().toInt(), third);
}

void NotificationTest::activatableServiceStartsOnFirstNotify()
{
    // A bus of this test's own, which knows the notification service only as one it can start.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    SocketFolder sockets;
    QVERIFY(sockets.isValid());
    const QString record = dir.filePath(QStringLiteral("notifications.txt"));
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("services"))));
    {
        // Both files are written inside this block, because QFile flushes and closes when it is
        // destroyed. The bus started below would otherwise read files that are still empty or cut
        // off.
        QFile service(
            dir.filePath(QStringLiteral("services/org.freedesktop.Notifications.service")));
        QVERIFY(service.open(QIODevice::WriteOnly));
        // A D-Bus service file ties a name to a program. When a call is sent to the name and
        // nobody owns it, the bus runs the Exec line, here the stub with the path of its record
        // file.
        service.write(QStringLiteral("[D-BUS Service]\nName=org.freedesktop.Notifications\n"
                                     "Exec=%1/notification_service_stub %2\n")
                          .arg(TestSupport::binDir(), record)
                          .toUtf8());
        QFile config(dir.filePath(QStringLiteral("bus.conf")));
        QVERIFY(config.open(QIODevice::WriteOnly));
        // The only service folder is the one made above, so the bus knows no other program to
        // start. The policy lets every client own names and send messages; without such rules the
        // stub could not take its name or be called.
        config.write(QStringLiteral(
                         "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration "
                         "1.0//EN\" \"http://www.freedesktop.org/standards/dbus/1.0/"
                         "busconfig.dtd\">\n<busconfig><type>session</type>"
                         "<listen>unix:tmpdir=%1</listen><servicedir>%2</servicedir>"
                         "<auth>EXTERNAL</auth><policy context=\"default\">"
                         "<allow send_destination=\"*\" eavesdrop=\"true\"/>"
                         "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n")
                         .arg(sockets.path(), dir.filePath(QStringLiteral("services")))
                         .toUtf8());
    }
    QProcess daemon;
    // With --nofork the daemon stays the process that QProcess started, so it can be killed at the
    // end. --print-address=1 writes the bus address to standard output, where the next lines read
    // it.
    daemon.start(QStringLiteral("dbus-daemon"),
                 {QStringLiteral("--config-file=") + dir.filePath(QStringLiteral("bus.conf")),
                  QStringLiteral("--nofork"),
                  QStringLiteral("--print-address=1")});
    QVERIFY(daemon.waitForStarted(5000));
    QVERIFY(TestSupport::waitUntil([&] { return daemon.canReadLine(); }, 10000));
    const QString address = QString::fromUtf8(daemon.readLine()).trimmed();
    // Runs on every way out, also when a QVERIFY below returns early. The order matters: the
    // shared notifier goes back to the session bus first, then the named connection is dropped,
    // and the daemon is stopped last, when nobody uses it any more.
    const auto cleanup = qScopeGuard([&] {
        MAC_PopMessageProcCenter::getInstance()->notifier()->setBus(QDBusConnection::sessionBus());
        QDBusConnection::disconnectFromBus(QStringLiteral("ownNotificationBus"));
        daemon.kill();
        daemon.waitForFinished(5000);
    });
    QDBusConnection bus
        = QDBusConnection::connectToBus(address, QStringLiteral("ownNotificationBus"));
    QVERIFY2(bus.isConnected(), qPrintable(address));
    const QString name = QStringLiteral("org.freedesktop.Notifications");
    // The starting point of the case: nobody owns the name yet, but the bus can start an owner. If
    // a service were already running, the first call would not show that one gets started.
    QVERIFY(!bus.interface()->isServiceRegistered(name).value());
    QVERIFY(bus.interface()->activatableServiceNames().value().contains(name));

    MAC_PopMessageProcCenter *center = MAC_PopMessageProcCenter::getInstance();
    center->notifier()->setBus(bus);
    // A service that can be started counts as available. Otherwise the notifier would choose its
    // own notice, and the call that starts the service would never be made.
    QVERIFY(center->notifier()->serviceAvailable());
    QSignalSpy tabs(CommonMethod::getInstance(), &CommonMethod::addTabPage);
    QSignalSpy centerOpened(center, &MAC_PopMessageProcCenter::messageCenterRequested);
    center->onPushDataReady(2,
                            0,
                            QJsonObject {{"firstLevelNametext", "商品消息"},
                                         {"messagetext", "按需启动的通知服务"},
                                         {"typeId", "MF05"}},
                            1);
    // The first call started the service; its body click ("default") opens the category.
    QVERIFY(centerOpened.wait(15000));
    QCOMPARE(centerOpened.first().first().toString(), QStringLiteral("MF05"));
    QCOMPARE(tabs.count(), 0);
    QVERIFY(bus.interface()->isServiceRegistered(name).value());
    const QStringList lines
        = TestSupport::readFile(record).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One line means one call: the notification was not sent again while the service was starting.
    // The stub writes summary, body and actions separated by "|", with the action pairs joined by
    // commas.
    QCOMPARE(
        lines,
        QStringList({"商品消息|按需启动的通知服务|default,查看详情,view,查看详情,close,关闭"}));
}

void NotificationTest::missingSoundBackEndIsLoggedOnce()
{
    QProcess probe;
    // The probe runs as a process of its own, so its log starts empty and can be read whole from
    // standard error.
    probe.start(TestSupport::binDir() + QStringLiteral("/sound_probe"), QStringList());
    QVERIFY(probe.waitForFinished(20000));
    // A missing back end must not bring the program down: the probe has to end by itself with code
    // 0, not by a crash.
    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    QCOMPARE(probe.exitCode(), 0);
    const QString log = QString::fromLocal8Bit(probe.readAllStandardError());
    // Three pushes' sounds, one line.
    QCOMPARE(log.count(QStringLiteral("playMediaManger: no sound")), 1);
    QVERIFY2(log.contains(QStringLiteral("ServiceMissingError")), qPrintable(log));
}

TORAVI_TEST_CLASS(NotificationTest)
#include "NotificationTest.moc"
