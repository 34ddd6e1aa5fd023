/*
 * Drives the login window's proxy page the way a user would and compares what it shows, what it
 * saves and which QNetworkProxy is in force. The tests share state that outlives a page: the
 * settings file, the stored password, the last chosen kind, the application proxy and a fake
 * server. init() therefore resets most of it first, and writeSettings() fills the file afterwards.
 * The page must be built after that, since its constructor reads the file. Widgets are then
 * reached by object name, clicked, and the result is read back from the screen, from a freshly
 * opened QSettings and from QNetworkProxy.
 */
#include "legacyui/login/LogonAgentSettins.h"
#include "LegacyLoginFixture.h"
#include "app/CommonData.h"
#include "app/ProxyPasswordStore.h"
#include "app/QuilloDefaultConfig.h"
#include "legacyui/login/HintDlg.h"
#include "tests/support/SettingsOnDisk.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TestSupport.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTimer>

#include <memory>

// Qt Test runs the private slots in declared order. A slot with the suffix _data fills the table
// for its namesake, which runs once per row with init() and cleanup() around it. The names and
// types in QFETCH must match those given to addColumn.
class LogonAgentSettinsTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void opensWithTheSavedKind_data();
    void opensWithTheSavedKind();
    void damagedKindOpensAsNoProxyAndKeepsRunning_data();
    void damagedKindOpensAsNoProxyAndKeepsRunning();
    void switchingBackShowsTheFormTextsAgain();
    void passwordComesFromTheCredentialStore();
    void connectionTestShowsItsResult_data();
    void connectionTestShowsItsResult();
    void testTakesOnlyItsOwnReply();
    void savingDuringATestDropsItsAnswer();
    void proxyInForceBeforeTheTestComesBack();
    void savingHttpProxyWritesAndAppliesIt();
    void savingOnAFullDiskIsToldAndKeepsThePage();
    void savingNoProxyOrSystemSettingsLeavesNoHttpProxy_data();
    void savingNoProxyOrSystemSettingsLeavesNoHttpProxy();

private:
    static FakeMarket &market();
    static void writeSettings(int kind);
    static QString testPath();
    // Searches the whole tree below the page, so a widget is found inside nested containers too.
    // The names are those set in the page's form: a name that matches nothing gives null, so both
    // sides have to be renamed together.
    template<typename T> static T *child(QWidget &page, const char *name)
    {
        return page.findChild<T *>(QLatin1String(name));
    }
    // A port nothing listens on, for a proxy that refuses the connection.
    static quint16 closedPort();
};

// One server serves the whole run, which is why init() empties its replies and its request log.
// Without that, a count of exactly 1 could not hold for the second row of
// connectionTestShowsItsResult.
FakeMarket &LogonAgentSettinsTest::market()
{
    return legacyMarket();
}

// Gives the path under which the fake server sees the page's test request. A base address without
// a path yields an empty string here, while an HTTP request for it asks for "/", so "/" is
// returned to make scripted replies and request counts match.
QString LogonAgentSettinsTest::testPath()
{
    const QString path = QUrl(CommonData::getInstance()->getBasepath(true)).path();
    return path.isEmpty() ? QStringLiteral("/") : path;
}

// Listening without a port number lets the system pick a free one. The port is read while the
// server is still listening; its destructor then closes the socket, and the number is left without
// a listener.
quint16 LogonAgentSettinsTest::closedPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

// Writes a complete settings file whose one variable is the kind. clear() removes keys left by an
// earlier test, and the QSettings destructor flushes to disk on return, so a page built next reads
// these values. No password goes in here; that is kept by ProxyPasswordStore.
void LogonAgentSettinsTest::writeSettings(int kind)
{
    const QString file = QuilloDefaultConfig::settingsFile();
    QDir().mkpath(QFileInfo(file).path());
    QSettings settings(file, QSettings::IniFormat);
    settings.clear();
    settings.setValue(QStringLiteral("Net/proxy"), QString::number(kind));
    settings.setValue(QStringLiteral("Net/serverip"), QStringLiteral("10.1.2.3"));
    settings.setValue(QStringLiteral("Net/serverport"), QStringLiteral("8080"));
    settings.setValue(QStringLiteral("Net/username"), QStringLiteral("shopuser"));
    settings.setValue(QStringLiteral("Net/domain"), QStringLiteral("corp"));
    // Names under .invalid are reserved and do not resolve, so a page that used this key for its
    // test could not produce the success text.
    settings.setValue(QStringLiteral("Net/testurl"), QStringLiteral("http://elsewhere.invalid/"));
}

// When a check fails here, Qt Test runs none of the test functions, so a server or keyring that is
// not available shows up as one failure instead of many misleading ones.
void LogonAgentSettinsTest::initTestCase()
{
    QVERIFY(market().isRunning());
    QVERIFY(TestSupport::keyringAvailable());
}

// Runs before each row as well as each plain test. The last chosen kind is static and would carry
// over from the previous page, and the password has to be overwritten because
// passwordComesFromTheCredentialStore leaves one behind.
void LogonAgentSettinsTest::init()
{
    LogonAgentSettins::resetLastChosenKind();
    ProxyPasswordStore::write(QuilloDefaultConfig::settingsFile(), QString());
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    market().clearScriptedReplies();
    market().clearRequests();
}

// Runs even when a comparison has ended the test early, so a proxy put in force by a save does not
// outlast the test that set it.
void LogonAgentSettinsTest::cleanup()
{
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
}

void LogonAgentSettinsTest::opensWithTheSavedKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("address");
    QTest::newRow("http proxy") << 1 << "使用http代理" << true << "10.1.2.3";
    QTest::newRow("no proxy") << 0 << "不使用代理" << false << "10.1.2.3";
    QTest::newRow("browser") << 2 << "使用浏览器设置" << false << "";
}

void LogonAgentSettinsTest::opensWithTheSavedKind()
{
    QFETCH(int, kind);
    QFETCH(QString, shown);
    QFETCH(bool, enabled);
    QFETCH(QString, address);
    writeSettings(kind);
    LogonAgentSettins page;
    QCOMPARE(child<QComboBox>(page, "comboBox")->currentText(), shown);
    for (const char *name : {"addr_ldt", "name_ldt", "pw_ldt", "port_ldt", "domain_ldt"})
        QCOMPARE(child<QLineEdit>(page, name)->isEnabled(), enabled);
    QCOMPARE(child<QLabel>(page, "addr_lbl")->isEnabled(), enabled);
    QCOMPARE(child<QLineEdit>(page, "addr_ldt")->text(), address);
    // The port follows the address: a row that expects no address expects no port either,
    // otherwise the 8080 from writeSettings().
    QCOMPARE(child<QLineEdit>(page, "port_ldt")->text(), address.isEmpty() ? "" : "8080");
    QVERIFY(child<QPushButton>(page, "one_key_test_pb")->isHidden());
    // Opening the page puts no proxy in force.
    QCOMPARE(QNetworkProxy::applicationProxy().type(), QNetworkProxy::NoProxy);
    // init() has reset this static value, so what is read here was set by building this page.
    QCOMPARE(LogonAgentSettins::lastChosenKind(), kind);
}

// The first three rows are stored as they stand. The empty one is a marker: the test removes the
// key instead of storing an empty value.
void LogonAgentSettinsTest::damagedKindOpensAsNoProxyAndKeepsRunning_data()
{
    QTest::addColumn<QString>("stored");
    QTest::newRow("unknown kind") << "7";
    QTest::newRow("negative") << "-1";
    QTest::newRow("not a number") << "http";
    QTest::newRow("absent") << "";
}

void LogonAgentSettinsTest::damagedKindOpensAsNoProxyAndKeepsRunning()
{
    QFETCH(QString, stored);
    writeSettings(1);
    {
        // Damages one key of an otherwise valid file. The inner scope matters: its end destroys
        // the QSettings and flushes the file before the page reads it.
        QSettings settings(QuilloDefaultConfig::settingsFile(), QSettings::IniFormat);
        if (stored.isEmpty())
            settings.remove(QStringLiteral("Net/proxy"));
        else
            settings.setValue(QStringLiteral("Net/proxy"), stored);
    }
    // The page is built inside a running event loop, as in the program, so that a request to
    // end the program would end this loop with its code. A message box would be answered.
    bool boxShown = false;
    // A modal box opened by the constructor would run its own event loop and hold the test there.
    // The timer still fires in that loop, clicks OK within about 20 ms and records it, so the test
    // fails on boxShown instead of hanging.
    QTimer answer;
    answer.setInterval(20);
    connect(&answer, &QTimer::timeout, this, [&boxShown] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            boxShown = true;
            box->button(QMessageBox::Ok)->click();
        }
    });
    answer.start();
    // Has to be announced before the page is built. Qt Test also fails the test if an announced
    // message does not come, so it is announced for stored values and not for the removed key.
    if (!stored.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, "SavedProxy: unknown Net/proxy, read as no proxy");
    std::unique_ptr<LogonAgentSettins> page;
    QEventLoop loop;
    // The exit is posted from inside the step that builds the page, so it is handled after the
    // constructor has returned and page is set.
    QTimer::singleShot(0, &loop, [&] {
        page = std::make_unique<LogonAgentSettins>();
        QTimer::singleShot(0, &loop, [&loop] { loop.exit(0); });
    });
    QCOMPARE(loop.exec(), 0);
    QVERIFY(!boxShown);
    QVERIFY(page);

    auto *kind = child<QComboBox>(*page, "comboBox");
    QCOMPARE(kind->currentIndex(), 0);
    QCOMPARE(kind->currentText(), QStringLiteral("不使用代理"));
    QVERIFY(!child<QLineEdit>(*page, "addr_ldt")->isEnabled());
    QCOMPARE(QNetworkProxy::applicationProxy().type(), QNetworkProxy::NoProxy);
    // Saving writes a kind every reader knows.
    QTest::mouseClick(child<QPushButton>(*page, "enter_pb"), Qt::LeftButton);
    // Opened after the click so that it reads the saved file. For the row "7" the page opened on
    // index 0, and saving replaces the 7 with 0.
    QSettings settings(QuilloDefaultConfig::settingsFile(), QSettings::IniFormat);
    QCOMPARE(settings.value(QStringLiteral("Net/proxy")).toString(), QStringLiteral("0"));
    QCOMPARE(QNetworkProxy::applicationProxy().type(), QNetworkProxy::NoProxy);
}

void LogonAgentSettinsTest::switchingBackShowsTheFormTextsAgain()
{
    writeSettings(1);
    LogonAgentSettins page;
    auto *kind = child<QComboBox>(page, "comboBox");
    auto *address = child<QLineEdit>(page, "addr_ldt");
    address->setText(QStringLiteral("192.168.0.9"));
    page.getUIData();
    kind->setCurrentIndex(0);
    QVERIFY(address->text().isEmpty());
    QVERIFY(!address->isEnabled());
    kind->setCurrentIndex(1);
    QCOMPARE(address->text(), QStringLiteral("192.168.0.9"));
    QVERIFY(address->isEnabled());
    QCOMPARE(child<QLineEdit>(page, "name_ldt")->text(), QStringLiteral("shopuser"));
}

// The password is stored before the page is built, because the constructor fills the field from
// the store. Saving must then keep it out of the settings file.
void LogonAgentSettinsTest::passwordComesFromTheCredentialStore()
{
    writeSettings(1);
    QVERIFY(ProxyPasswordStore::write(QuilloDefaultConfig::settingsFile(),
                                      QStringLiteral("proxy-secret")));
    LogonAgentSettins page;
    auto *password = child<QLineEdit>(page, "pw_ldt");
    QCOMPARE(password->text(), QStringLiteral("proxy-secret"));
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    QTest::mouseClick(child<QPushButton>(page, "enter_pb"), Qt::LeftButton);
    QSettings settings(QuilloDefaultConfig::settingsFile(), QSettings::IniFormat);
    QVERIFY(settings.value(QStringLiteral("Net/password")).toString().isEmpty());
    // The lookup above sees one key. Searching the raw file also finds the password if it was
    // written in plain text under a different key.
    QVERIFY(!TestSupport::readFile(QuilloDefaultConfig::settingsFile()).contains("proxy-secret"));
}

// An answer alone is not enough: status 500 reaches the page as a reply but has to show the
// failure text.
void LogonAgentSettinsTest::connectionTestShowsItsResult_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    QTest::newRow("answered") << 200 << "成功连接到代理服务器！";
    QTest::newRow("server error") << 500 << "无法连接到代理服务器！";
}

void LogonAgentSettinsTest::connectionTestShowsItsResult()
{
    QFETCH(int, status);
    QFETCH(QString, text);
    writeSettings(0);
    // Scripted before the click, since the request may reach the server as soon as events are
    // processed.
    market().setAlwaysReply(testPath(), FakeReply::httpStatus(status, "ok"));
    LogonAgentSettins page;
    page.show();
    auto *test = child<QPushButton>(page, "test_agent_pb");
    QTest::mouseClick(test, Qt::LeftButton);
    // Waiting for the answer, which alone ends the test.
    QVERIFY(!test->isEnabled());
    // QTRY_VERIFY keeps processing events while it waits, which is what lets the reply arrive and
    // the dialog open.
    QTRY_VERIFY(page.resultDialog()->isVisible());
    QCOMPARE(page.resultDialog()->findChild<QLabel *>(QStringLiteral("hint_text_lbl"))->text(),
             text);
    QVERIFY(test->isEnabled());
    // The platform was asked, not the address in the settings file.
    QCOMPARE(market().requestCount(testPath()), 1);
}

// Two requests overlap: the page's own is answered after 1500 ms, the other is dropped at once. A
// page that reacted to any finished request would show the failure text early; this one has to
// stay silent and later show success.
void LogonAgentSettinsTest::testTakesOnlyItsOwnReply()
{
    writeSettings(0);
    market().setAlwaysReply(testPath(), FakeReply::httpStatus(200, "ok").withDelay(1500));
    market().setAlwaysReply(QStringLiteral("/other/fails"), FakeReply::dropped());
    LogonAgentSettins page;
    page.show();
    QTest::mouseClick(child<QPushButton>(page, "test_agent_pb"), Qt::LeftButton);
    // The foreign request goes through the shared NetWorkProc instance, where a handler that does
    // not check which reply finished would pick it up.
    NetWorkProc *net = NetWorkProc::getInstance();
    QNetworkRequest other;
    net->InitHttpRequest(other, QUrl(market().url(QStringLiteral("/other/fails"))));
    QNetworkReply *reply = net->HttpGetR(other);
    QSignalSpy done(reply, &QNetworkReply::finished);
    QVERIFY(done.wait());
    // Delivers whatever the failed reply has queued, so a wrong reaction would be visible before
    // the next check.
    QCoreApplication::processEvents();
    QVERIFY(!page.resultDialog()->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(page.resultDialog()->isVisible(), 5000);
    QCOMPARE(page.resultDialog()->findChild<QLabel *>(QStringLiteral("hint_text_lbl"))->text(),
             QStringLiteral("成功连接到代理服务器！"));
}

// 确定 while a test waits ends the test: its late answer shows nothing, and the page, kept for
// the next visit, offers 测试 again.
void LogonAgentSettinsTest::savingDuringATestDropsItsAnswer()
{
    writeSettings(0);
    market().setAlwaysReply(testPath(), FakeReply::httpStatus(200, "ok").withDelay(600));
    LogonAgentSettins page;
    page.show();
    auto *test = child<QPushButton>(page, "test_agent_pb");
    QTest::mouseClick(test, Qt::LeftButton);
    // Clicking 确定 before the request had reached the server would not prove anything about a late
    // answer, so the test waits until it has arrived there.
    QVERIFY(market().waitForRequests(testPath(), 1));
    QVERIFY(!test->isEnabled());
    QSignalSpy left(&page, &LogonAgentSettins::backLog);
    QTest::mouseClick(child<QPushButton>(page, "enter_pb"), Qt::LeftButton);
    QCOMPARE(left.count(), 1);
    QVERIFY(test->isEnabled());
    // A second request to the same slow address ends after the abandoned one would have.
    QNetworkAccessManager manager;
    // Both requests are delayed by 600 ms and this one starts later, so its end marks a moment
    // when the first answer is due. It uses its own manager to stay apart from the page's
    // requests.
    QNetworkReply *later = manager.get(QNetworkRequest(QUrl(market().url(testPath()))));
    QSignalSpy done(later, &QNetworkReply::finished);
    QVERIFY(done.wait());
    QCoreApplication::processEvents();
    QVERIFY(!page.resultDialog()->isVisible());
    later->deleteLater();
}

void LogonAgentSettinsTest::proxyInForceBeforeTheTestComesBack()
{
    writeSettings(0);
    const QNetworkProxy before(QNetworkProxy::NoProxy);
    QNetworkProxy::setApplicationProxy(before);
    LogonAgentSettins page;
    page.show();
    child<QComboBox>(page, "comboBox")->setCurrentIndex(1);
    child<QLineEdit>(page, "addr_ldt")->setText(QStringLiteral("127.0.0.1"));
    child<QLineEdit>(page, "port_ldt")->setText(QString::number(closedPort()));
    QTest::mouseClick(child<QPushButton>(page, "test_agent_pb"), Qt::LeftButton);
    QTRY_VERIFY(page.resultDialog()->isVisible());
    QCOMPARE(page.resultDialog()->findChild<QLabel *>(QStringLiteral("hint_text_lbl"))->text(),
             QStringLiteral("无法连接到代理服务器！"));
    QCOMPARE(QNetworkProxy::applicationProxy().type(), QNetworkProxy::NoProxy);
}

// Follows one save through its three results: the signals, the file and the proxy in force. The
// page starts from kind 0, so each value checked below except the user name comes from the form.
void LogonAgentSettinsTest::savingHttpProxyWritesAndAppliesIt()
{
    writeSettings(0);
    LogonAgentSettins page;
    child<QComboBox>(page, "comboBox")->setCurrentIndex(1);
    child<QLineEdit>(page, "addr_ldt")->setText(QStringLiteral("10.9.8.7"));
    child<QLineEdit>(page, "port_ldt")->setText(QStringLiteral("3128"));
    child<QLineEdit>(page, "name_ldt")->setText(QStringLiteral("proxyuser"));
    child<QLineEdit>(page, "pw_ldt")->setText(QStringLiteral("pw"));
    child<QLineEdit>(page, "domain_ldt")->setText(QStringLiteral("office"));
    // One list shared by the three handlers records the order between different signals, which
    // separate spies would not show. The handlers run directly during the click, so the list is
    // complete when it returns.
    QStringList order;
    connect(&page, &LogonAgentSettins::windowCmd, this, [&](int cmd) {
        order << QStringLiteral("windowCmd %1").arg(cmd);
    });
    connect(
        &page, &LogonAgentSettins::clearAccessCache, this, [&] { order << "clearAccessCache"; });
    connect(&page, &LogonAgentSettins::backLog, this, [&] { order << "backLog"; });
    QTest::mouseClick(child<QPushButton>(page, "enter_pb"), Qt::LeftButton);
    QCOMPARE(order, (QStringList {"windowCmd 2", "clearAccessCache", "backLog"}));

    QSettings settings(QuilloDefaultConfig::settingsFile(), QSettings::IniFormat);
    QCOMPARE(settings.value(QStringLiteral("Net/proxy")).toString(), QStringLiteral("1"));
    QCOMPARE(settings.value(QStringLiteral("Net/serverip")).toString(), QStringLiteral("10.9.8.7"));
    QCOMPARE(settings.value(QStringLiteral("Net/serverport")).toString(), QStringLiteral("3128"));
    QCOMPARE(settings.value(QStringLiteral("Net/domain")).toString(), QStringLiteral("office"));
    // The page does not write the account of the proxy.
    QCOMPARE(settings.value(QStringLiteral("Net/username")).toString(), QStringLiteral("shopuser"));

    // The typed account is used here although the file keeps the old one: proxyuser is in force
    // while Net/username still reads shopuser.
    const QNetworkProxy proxy = QNetworkProxy::applicationProxy();
    QCOMPARE(proxy.type(), QNetworkProxy::HttpProxy);
    QCOMPARE(proxy.hostName(), QStringLiteral("10.9.8.7"));
    // QCOMPARE needs the same type on both sides, and port() returns quint16.
    QCOMPARE(proxy.port(), quint16(3128));
    QCOMPARE(proxy.user(), QStringLiteral("proxyuser"));
    QCOMPARE(proxy.password(), QStringLiteral("pw"));
}

// Told saved only once on the disk: on a full disk the page stays, says why, and nothing is put
// in force; with room again, 确认 saves and leaves.
void LogonAgentSettinsTest::savingOnAFullDiskIsToldAndKeepsThePage()
{
    TORAVI_SMALL_DISK(disk, 256);
    writeSettings(0);
    SettingsOnDisk settings(disk.path());
    QVERIFY(settings.ready());
    // Fixes the starting point, so that a 0 read after the failed save means the old content is
    // still there.
    QCOMPARE(SettingsOnDisk::fileProxyType(), QByteArray("0"));
    LogonAgentSettins page;
    page.show();
    child<QComboBox>(page, "comboBox")->setCurrentIndex(1);
    child<QLineEdit>(page, "addr_ldt")->setText(QStringLiteral("10.9.8.7"));
    child<QLineEdit>(page, "port_ldt")->setText(QStringLiteral("3128"));
    QStringList left;
    connect(&page, &LogonAgentSettins::backLog, this, [&left] { left << "backLog"; });

    // The disk is filled after the page is built and the form typed in, so the save is the step
    // that meets the lack of space.
    QVERIFY(disk.fillUp(4096));
    QTest::mouseClick(child<QPushButton>(page, "enter_pb"), Qt::LeftButton);
    const QString full = QStringLiteral("磁盘空间不足，设置未能保存");
    QCOMPARE(page.failure(), full);
    QCOMPARE(TestSupport::shownToastText(), full);
    QVERIFY(left.isEmpty());
    // The failed save must leave the previous file readable: an emptied or half-written one would
    // no longer give 0.
    QCOMPARE(SettingsOnDisk::fileProxyType(), QByteArray("0"));
    QCOMPARE(QNetworkProxy::applicationProxy().type(), QNetworkProxy::NoProxy);

    disk.freeUp();
    // Nothing is typed again: the page has kept the address and port from before the failure, and
    // the same click now succeeds.
    QTest::mouseClick(child<QPushButton>(page, "enter_pb"), Qt::LeftButton);
    // The list has collected since before the first click, so a single entry shows that the page
    // was left once, by the second save.
    QCOMPARE(left, QStringList {"backLog"});
    QCOMPARE(SettingsOnDisk::fileProxyType(), QByteArray("1"));
    QCOMPARE(QNetworkProxy::applicationProxy().type(), QNetworkProxy::HttpProxy);
}

void LogonAgentSettinsTest::savingNoProxyOrSystemSettingsLeavesNoHttpProxy_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("system");
    QTest::newRow("no proxy") << 0 << false;
    QTest::newRow("browser settings") << 2 << true;
}

// Starts with an HTTP proxy both saved and in force, so one that the page failed to remove would
// show up in the checks.
void LogonAgentSettinsTest::savingNoProxyOrSystemSettingsLeavesNoHttpProxy()
{
    QFETCH(int, kind);
    QFETCH(bool, system);
    writeSettings(1);
    QNetworkProxy::setApplicationProxy(
        QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("10.1.2.3"), 8080));
    LogonAgentSettins page;
    child<QComboBox>(page, "comboBox")->setCurrentIndex(kind);
    QTest::mouseClick(child<QPushButton>(page, "enter_pb"), Qt::LeftButton);
    QCOMPARE(QNetworkProxyFactory::usesSystemConfiguration(), system);
    // With the system configuration on, the type of the application proxy is not pinned down; the
    // test rules out just the old HTTP proxy.
    if (!system)
        QCOMPARE(QNetworkProxy::applicationProxy().type(), QNetworkProxy::NoProxy);
    else
        QVERIFY(QNetworkProxy::applicationProxy().type() != QNetworkProxy::HttpProxy);
    QSettings settings(QuilloDefaultConfig::settingsFile(), QSettings::IniFormat);
    QCOMPARE(settings.value(QStringLiteral("Net/proxy")).toInt(), kind);
    // This switch holds for the whole process, so it is turned off again before other tests make
    // requests.
    QNetworkProxyFactory::setUseSystemConfiguration(false);
}

// The .moc include after this line is needed because the Q_OBJECT class is defined in a .cpp file;
// without it the class has no meta-object code to link.
TORAVI_TEST_CLASS(LogonAgentSettinsTest)
#include "LogonAgentSettinsTest.moc"
