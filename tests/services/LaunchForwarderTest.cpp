#include "tests/support/TestSupport.h"

#include "services/LaunchForwarder.h"
#include "services/MenuFunction.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QWidget>

#include <atomic>
#include <memory>

#include <unistd.h>

namespace {
// A second start runs in a process of its own; here a thread stands in, so the running
// instance's event loop can answer meanwhile.
bool forwardFromAnotherThread()
{
    std::atomic<int> result {-1};
    std::unique_ptr<QThread> start(
        QThread::create([&result] { result = LaunchForwarder::forwardToRunning() ? 1 : 0; }));
    start->start();
    TestSupport::waitUntil([&result] { return result >= 0; }, 10000);
    start->wait();
    return result == 1;
}

// HOME set to another folder for as long as it lives.
class HomeAs
{
public:
    explicit HomeAs(const QString &home)
        : m_saved(qgetenv("HOME"))
    {
        qputenv("HOME", home.toLocal8Bit());
    }
    ~HomeAs() { qputenv("HOME", m_saved); }

private:
    QByteArray m_saved;
};
} // namespace

class LaunchForwarderTest : public QObject
{
    Q_OBJECT
private slots:
    void onlyPlainStartsAreHandedOver_data();
    void onlyPlainStartsAreHandedOver();
    void secondStartBringsTheRunningWindowForward();
    void oneInstanceListensAndALeftoverSocketIsReplaced();
    void foreignRequestBringsNothingForward();
    void onlyTheSameHomeAndUserMeet();
};

void LaunchForwarderTest::onlyPlainStartsAreHandedOver_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("forwarded");
    QTest::newRow("plain start") << QStringList {"ToraviAssist"} << true;
    QTest::newRow("restart after an account change")
        << QStringList {"ToraviAssist", "relogon"} << false;
    QTest::newRow("further instance")
        << QStringList {"ToraviAssist", LaunchForwarder::newInstanceArgument()} << false;
    QTest::newRow("launch address") << QStringList {"ToraviAssist", "toraviassist://x"} << false;
}

void LaunchForwarderTest::onlyPlainStartsAreHandedOver()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, forwarded);
    QCOMPARE(LaunchForwarder::forwardsLaunch(arguments), forwarded);
}

void LaunchForwarderTest::secondStartBringsTheRunningWindowForward()
{
    // Nobody runs yet: the start goes on by itself.
    QVERIFY(!LaunchForwarder::forwardToRunning(500));

    LaunchForwarder running;
    QVERIFY(running.listen());
    QWidget login;
    login.setWindowTitle(QStringLiteral("Toravi助手-登录"));
    MenuFunction::getInstance()->setActiveWindowObject(MenuFunction::TypeLogin, &login);
    login.showMinimized();
    QSignalSpy forwarded(&running, &LaunchForwarder::launchForwarded);

    QVERIFY(forwardFromAnotherThread());
    QTRY_COMPARE(forwarded.count(), 1);
    QVERIFY(login.isVisible());
    QVERIFY(!login.isMinimized());

    // Every later start is handed over too.
    login.hide();
    QVERIFY(forwardFromAnotherThread());
    QTRY_COMPARE(forwarded.count(), 2);
    QVERIFY(login.isVisible());
}

void LaunchForwarderTest::oneInstanceListensAndALeftoverSocketIsReplaced()
{
    {
        LaunchForwarder first;
        QVERIFY(first.listen());
        LaunchForwarder second;
        QVERIFY(!second.listen());
        QVERIFY(!second.isListening());
    }
    // An instance that was killed leaves its socket behind; the next one takes its place.
    QFile leftover(LaunchForwarder::serverPath());
    QVERIFY(leftover.open(QIODevice::WriteOnly));
    leftover.close();
    LaunchForwarder next;
    QVERIFY(next.listen());
    QVERIFY(forwardFromAnotherThread());
}

void LaunchForwarderTest::foreignRequestBringsNothingForward()
{
    LaunchForwarder running;
    QVERIFY(running.listen());
    QSignalSpy forwarded(&running, &LaunchForwarder::launchForwarded);
    QLocalSocket other;
    other.connectToServer(LaunchForwarder::serverPath());
    QVERIFY(other.waitForConnected(2000));
    other.write(QByteArray(64, 'x'));
    other.flush();
    QTRY_COMPARE(other.state(), QLocalSocket::UnconnectedState);
    QCOMPARE(forwarded.count(), 0);
}

void LaunchForwarderTest::onlyTheSameHomeAndUserMeet()
{
    QTemporaryDir top;
    QVERIFY(top.isValid());
    const QString first = top.filePath(QStringLiteral("a/merchant"));
    const QString second = top.filePath(QStringLiteral("b/merchant"));
    QVERIFY(QDir().mkpath(first) && QDir().mkpath(second));
    const QString linked = top.filePath(QStringLiteral("link"));
    QVERIFY(QFile::link(first, linked));

    const uint user = ::getuid();
    QCOMPARE(LaunchForwarder::serverName(first, user),
             LaunchForwarder::serverName(first + QLatin1Char('/'), user));
    QVERIFY(LaunchForwarder::serverName(first, user) != LaunchForwarder::serverName(second, user));
    QVERIFY(LaunchForwarder::serverName(first, user)
            != LaunchForwarder::serverName(first, user + 1));

    HomeAs home(first);
    LaunchForwarder running;
    QVERIFY(running.listen());
    QSignalSpy forwarded(&running, &LaunchForwarder::launchForwarded);
    {
        // Another HOME of the same last name starts a program of its own: asked from another
        // thread, so that the running one could answer if it were reached.
        HomeAs other(second);
        QVERIFY(!forwardFromAnotherThread());
        QCoreApplication::processEvents();
        QCOMPARE(forwarded.count(), 0);
        LaunchForwarder own;
        QVERIFY(own.listen());
    }
    {
        // The same HOME reached through a link is the same HOME.
        HomeAs same(linked);
        QVERIFY(forwardFromAnotherThread());
    }
    QTRY_COMPARE(forwarded.count(), 1);
}

TORAVI_TEST_CLASS(LaunchForwarderTest)
#include "LaunchForwarderTest.moc"
