/*
 * Checks how the menu bar and its local-socket client talk to an instance hub, with a fake hub
 * listening on the same socket path. Messages are JSON documents with a msgType and a msgContent:
 * the hub sends account lists, which end up as entries of the user menu, and the client sends
 * renames and account switches, which the fake hub collects. Tests that need the hub create it
 * before the client, so there is something to connect to. The other tests cover cutting documents
 * from the byte stream, starting the hub program, enabling menus at login, and who owns the menu
 * bar widget. User info, the hub program path and the state file are shared by the whole process,
 * so a value set in one test stays until something resets it.
 */
#include "tests/support/TestSupport.h"

#include "app/AppPaths.h"
#include "app/CommonData.h"
#include "mainframe/MenuBar.h"
#include "services/ClientConnect.h"
#include "services/MenuFunction.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMenu>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <memory>

namespace {
QByteArray message(const QString &type, const QJsonValue &content)
{
    // toJson() without a format writes indented text with line breaks and a final newline, so the
    // client has to cope with blanks inside and between documents.
    return QJsonDocument(QJsonObject {{QStringLiteral("msgType"), type},
                                      {QStringLiteral("msgContent"), content}})
        .toJson();
}

// A stand-in instance server on the socket the program connects to.
class FakeHub
{
public:
    FakeHub()
    {
        // A socket file left behind by a crashed run would make listen() fail on Unix, so it is
        // removed first.
        QLocalServer::removeServer(ClientConnect::serverPath());
        // Access options only take effect when set before listen().
        server.setSocketOptions(QLocalServer::UserAccessOption);
        listening = server.listen(ClientConnect::serverPath());
        QObject::connect(&server, &QLocalServer::newConnection, &server, [this] {
            // One newConnection signal may stand for several waiting sockets, so the queue is
            // drained. The latest connection becomes peer, while bytes from every connection go
            // into the same buffer.
            while (QLocalSocket *socket = server.nextPendingConnection()) {
                peer = socket;
                QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
                    received.append(socket->readAll());
                });
            }
        });
    }
    ~FakeHub() { server.close(); }

    // What the program sent, as whole documents.
    QList<QJsonObject> messages()
    {
        // takeDocuments() removes what it cuts from the array it is given. Working on a copy keeps
        // received whole, so each call returns everything sent since the hub was created and tests
        // can index messages by order of arrival.
        QByteArray copy = received;
        QList<QJsonObject> objects;
        for (const QByteArray &document : ClientConnect::takeDocuments(copy))
            objects.append(QJsonDocument::fromJson(document).object());
        return objects;
    }

    QLocalServer server;
    // Becomes null by itself when the socket is deleted. Tests also wait on it to learn that a
    // client has connected.
    QPointer<QLocalSocket> peer;
    QByteArray received;
    bool listening = false;
};

QStringList texts(const QList<QAction *> &actions)
{
    // Separators have no useful text, so they show up as "-" and a comparison also checks where
    // they stand.
    QStringList result;
    for (QAction *action : actions)
        result << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return result;
}

void writeHubState(const QString &start)
{
    // QSettings needs a folder it can write to, and sync() puts the value on disk before a menu
    // bar is built.
    QDir().mkpath(AppPaths::userDataBaseDir());
    QSettings state(MenuBar::clientHubStateFile(), QSettings::IniFormat);
    state.setValue(QStringLiteral("ClientHub/start"), start);
    state.sync();
}
} // namespace

// The class is declared in a .cpp file, so the generated .moc has to be included at the end for
// Q_OBJECT to link.
class ClientHubTest : public QObject
{
    Q_OBJECT
private slots:
    void documentsAreCutFromTheStream_data();
    void documentsAreCutFromTheStream();
    void serverNameFollowsTheHomeFolder();
    void accountListFillsTheUserMenu();
    void mergedAndSplitMessagesAllArrive();
    void oversizedMessageIsDroppedAndTheStreamGoesOn();
    void loginRenamesAndChoosingAnotherAccountAsksForIt();
    void hubIsStartedUnlessItRuns_data();
    void hubIsStartedUnlessItRuns();
    void menusBeforeAndAfterLogin();
    void menusOutliveTheWindowShowingThem();
};

void ClientHubTest::documentsAreCutFromTheStream_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<int>("documents");
    QTest::addColumn<QByteArray>("rest");
    QTest::newRow("one") << QByteArray("{\"a\":1}") << 1 << QByteArray();
    QTest::newRow("two merged") << QByteArray("{\"a\":1}{\"b\":[1,{\"c\":2}]}") << 2
                                << QByteArray();
    // The newline after the last document must be consumed as well, since the expected rest is
    // empty.
    QTest::newRow("indented with blanks between")
        << QByteArray("{\n    \"a\": 1\n}\n  {\n \"b\": 2\n}\n") << 2 << QByteArray();
    // The first string holds }{ and an escaped quote. Counting braces without tracking strings and
    // escapes would cut this stream in the wrong places.
    QTest::newRow("braces inside strings")
        << QByteArray("{\"a\":\"}{\\\"\"}{\"b\":\"{\"}") << 2 << QByteArray();
    // An unfinished document stays in the stream unchanged, so that later bytes can complete it.
    QTest::newRow("split in the middle")
        << QByteArray("{\"a\":1}{\"b\":") << 1 << QByteArray("{\"b\":");
    QTest::newRow("noise before a document") << QByteArray("xx{\"a\":1}") << 1 << QByteArray();
}

void ClientHubTest::documentsAreCutFromTheStream()
{
    QFETCH(QByteArray, stream);
    QFETCH(int, documents);
    QFETCH(QByteArray, rest);
    const QList<QByteArray> cut = ClientConnect::takeDocuments(stream);
    QCOMPARE(cut.size(), documents);
    for (const QByteArray &document : cut)
        QVERIFY2(QJsonDocument::fromJson(document).isObject(), document.constData());
    // The stream is passed by reference and now holds only what was not cut.
    QCOMPARE(stream, rest);
}

void ClientHubTest::serverNameFollowsTheHomeFolder()
{
    // The name is the last part of the home path, with or without a trailing slash. The root
    // folder has no such part and gets the fixed fallback.
    QCOMPARE(ClientConnect::serverName(QStringLiteral("/home/merchant")),
             QStringLiteral("merchant"));
    QCOMPARE(ClientConnect::serverName(QStringLiteral("/home/merchant/")),
             QStringLiteral("merchant"));
    QCOMPARE(ClientConnect::serverName(QStringLiteral("/")), QStringLiteral("toraviPc"));
    QVERIFY(ClientConnect::serverPath().endsWith(QLatin1Char('/')
                                                 + ClientConnect::serverName(QDir::homePath())));
}

void ClientHubTest::accountListFillsTheUserMenu()
{
    FakeHub hub;
    QVERIFY(hub.listening);
    MenuBar bar;
    // The bar connects without being asked to, so the test only waits, with a longer limit than
    // the default five seconds.
    QTRY_VERIFY_WITH_TIMEOUT(hub.peer, 10000);
    hub.peer->write(
        message(QStringLiteral("freshList"),
                QJsonArray {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    QTRY_COMPARE(bar.accountActions().size(), 3);
    QCOMPARE(texts(bar.userMenu()->actions()),
             QStringList({QStringLiteral("a"),
                          QStringLiteral("b"),
                          QStringLiteral("c"),
                          QStringLiteral("-"),
                          QStringLiteral("切换账号"),
                          QStringLiteral("新建 Toravi助手")}));
    // The first account in the list is the one shown as checked.
    QVERIFY(bar.accountActions().at(0)->isChecked());
    QVERIFY(!bar.accountActions().at(1)->isChecked());
    // A list that is not an array leaves no entries; other kinds change nothing.
    hub.peer->write(message(QStringLiteral("whatever"), QJsonArray {QStringLiteral("x")}));
    hub.peer->write(message(QStringLiteral("freshList"), QStringLiteral("a")));
    QTRY_COMPARE(bar.accountActions().size(), 0);
    QCOMPARE(
        texts(bar.userMenu()->actions()),
        QStringList(
            {QStringLiteral("-"), QStringLiteral("切换账号"), QStringLiteral("新建 Toravi助手")}));
}

void ClientHubTest::mergedAndSplitMessagesAllArrive()
{
    FakeHub hub;
    ClientConnect link;
    QTRY_VERIFY(link.connectToServer() || hub.peer);
    QTRY_VERIFY(hub.peer);
    // The spy has to exist before the first write, or early signals would go uncounted.
    QSignalSpy lists(&link, &ClientConnect::signalFreshList);
    // Two messages in one write, then one message in three pieces.
    hub.peer->write(message(QStringLiteral("freshList"), QJsonArray {QStringLiteral("one")})
                    + message(QStringLiteral("freshList"), QJsonArray {QStringLiteral("two")}));
    hub.peer->flush();
    QTRY_COMPARE(lists.count(), 2);
    const QByteArray third
        = message(QStringLiteral("freshList"), QJsonArray {QStringLiteral("三"), 5});
    // The pause runs the event loop between pieces, so the client can read an incomplete document
    // and has to keep it until the rest arrives.
    for (int i = 0; i < 3; ++i) {
        hub.peer->write(third.mid(i * third.size() / 3, i == 2 ? -1 : third.size() / 3));
        hub.peer->flush();
        QTest::qWait(20);
    }
    QTRY_COMPARE(lists.count(), 3);
    QCOMPARE(lists.at(0).at(0).toStringList(), QStringList {QStringLiteral("one")});
    QCOMPARE(lists.at(1).at(0).toStringList(), QStringList {QStringLiteral("two")});
    // The number 5 is not a string, so it arrives as an empty entry instead of being skipped;
    // positions in the list are kept.
    QCOMPARE(lists.at(2).at(0).toStringList(), QStringList({QStringLiteral("三"), QString()}));
}

void ClientHubTest::oversizedMessageIsDroppedAndTheStreamGoesOn()
{
    FakeHub hub;
    ClientConnect link;
    QVERIFY(link.connectToServer());
    QTRY_VERIFY(hub.peer);
    QSignalSpy lists(&link, &ClientConnect::signalFreshList);
    // The content alone is ten characters over the limit, so the whole document is too large
    // whatever the JSON around it adds. Only the small list behind it may raise a signal, which
    // shows that dropping one message does not lose the next.
    const QString huge(ClientConnect::MaxMessageSize + 10, QLatin1Char('x'));
    hub.peer->write(message(QStringLiteral("freshList"), QJsonArray {huge}));
    hub.peer->write(message(QStringLiteral("freshList"), QJsonArray {QStringLiteral("ok")}));
    hub.peer->flush();
    QTRY_COMPARE(lists.count(), 1);
    QCOMPARE(lists.at(0).at(0).toStringList(), QStringList {QStringLiteral("ok")});
}

void ClientHubTest::loginRenamesAndChoosingAnotherAccountAsksForIt()
{
    FakeHub hub;
    userinfo_t info;
    info.userName = QStringLiteral("店主");
    info.shopName = QStringLiteral("好店");
    // The rename sent at login carries this user name, and the workbench entry checked at the end
    // carries the shop name, so both are set before the bar is built.
    CommonData::getInstance()->setUserInfo(info);
    MenuBar bar;
    QTRY_VERIFY_WITH_TIMEOUT(hub.peer, 10000);
    // The hub can see the connection before the client's own socket reports it, so both ends are
    // awaited before login sends its message.
    QTRY_VERIFY(bar.clientConnect()->socket()->state() == QLocalSocket::ConnectedState);
    bar.setLoginOn();
    QTRY_COMPARE(hub.messages().size(), 1);
    QCOMPARE(hub.messages().at(0).value("msgType").toString(), QStringLiteral("rename"));
    QCOMPARE(hub.messages().at(0).value("msgContent").toString(), QStringLiteral("店主"));

    hub.peer->write(message(QStringLiteral("freshList"),
                            QJsonArray {QStringLiteral("店主"), QStringLiteral("伙计")}));
    QTRY_COMPARE(bar.accountActions().size(), 2);
    // Triggering a checked action would normally uncheck it. Choosing the current account must
    // leave it checked and send nothing.
    bar.accountActions().at(0)->trigger();
    QVERIFY(bar.accountActions().at(0)->isChecked());
    // Nothing signals that a message was not sent, so a short wait gives an unwanted one time to
    // arrive before counting.
    QTest::qWait(50);
    QCOMPARE(hub.messages().size(), 1);
    bar.accountActions().at(1)->trigger();
    QTRY_COMPARE(hub.messages().size(), 2);
    QCOMPARE(hub.messages().at(1).value("msgType").toString(), QStringLiteral("changeClient"));
    QCOMPARE(hub.messages().at(1).value("msgContent").toString(), QStringLiteral("伙计"));
    // The window commands are on after login.
    QCOMPARE(bar.action(QStringLiteral("工作台:好店"))->isChecked(), true);
}

void ClientHubTest::hubIsStartedUnlessItRuns_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("started");
    QTest::newRow("running") << QStringLiteral("true") << false;
    QTest::newRow("other case counts as stopped") << QStringLiteral("True") << true;
    // A null string, as opposed to an empty one, tells the test to write no state file at all.
    QTest::newRow("no state file") << QString() << true;
}

void ClientHubTest::hubIsStartedUnlessItRuns()
{
    QFETCH(QString, start);
    QFETCH(bool, started);
    // Removed first so that a state left by an earlier row or run cannot decide the result.
    QFile::remove(MenuBar::clientHubStateFile());
    if (!start.isNull())
        writeHubState(start);
    QTemporaryDir dir;
    const QString marker = dir.filePath(QStringLiteral("started"));
    const QString program = dir.filePath(QStringLiteral("ClientHub"));
    QFile script(program);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\ntouch '" + QFile::encodeName(marker) + "'\n");
    // Closed before it is run, because Linux refuses to execute a file that is still open for
    // writing.
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Set before the bar is built, since nothing else in the test asks for the hub to be started.
    MenuBar::setClientHubProgram(program);
    {
        MenuBar bar;
        // A start can be polled for, but a missing start can only be checked after a fixed wait.
        if (started)
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(marker), 10000);
        else
            QTest::qWait(300);
        QCOMPARE(QFileInfo::exists(marker), started);
    }
    // The program path is static and would otherwise still point into the temporary folder in
    // later tests.
    MenuBar::setClientHubProgram(QString());
    QFile::remove(MenuBar::clientHubStateFile());
}

void ClientHubTest::menusBeforeAndAfterLogin()
{
    MenuBar bar;
    // The same entries are checked twice: disabled here, enabled after setLoginOn(). They are
    // looked up by their visible text, so renaming one in the menu means renaming it here.
    const QStringList offBefore {QStringLiteral("偏好设置"),
                                 QStringLiteral("切换账号"),
                                 QStringLiteral("我要反馈..."),
                                 QStringLiteral("复制"),
                                 QStringLiteral("工作台窗口"),
                                 QStringLiteral("缩放"),
                                 QStringLiteral("关闭标签页")};
    for (const QString &text : offBefore)
        QVERIFY2(!bar.action(text)->isEnabled(), qPrintable(text));
    QVERIFY(bar.action(QStringLiteral("最小化"))->isEnabled());
    QVERIFY(bar.action(QStringLiteral("关闭窗口"))->isEnabled());
    // Before login "关闭窗口" asks the login window to close; the window carries the shortcut.
    QWidget login;
    bar.attachTo(&login);
    QAction *closeWindow = bar.action(QStringLiteral("关闭窗口"));
    QVERIFY(login.actions().contains(closeWindow));
    QCOMPARE(closeWindow->shortcut(), QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_W));
    QSignalSpy closeLogin(MenuFunction::getInstance(), &MenuFunction::signalCloseLoginWindow);
    closeWindow->trigger();
    QCOMPARE(closeLogin.count(), 1);
    // Attaching to nothing must take the actions off the previous window, or its shortcuts would
    // stay active there.
    bar.attachTo(nullptr);
    QVERIFY(!login.actions().contains(closeWindow));

    bar.setLoginOn();
    for (const QString &text : offBefore)
        QVERIFY2(bar.action(text)->isEnabled(), qPrintable(text));
    // The full-screen notice renames the entry and locks minimising.
    emit MenuFunction::getInstance()->signalFullScreenChanged(true);
    // The lookup uses the current text, so finding this entry shows that the rename happened.
    // There is no wait, so the bar must react while the signal is being emitted.
    QVERIFY(bar.action(QStringLiteral("退出全屏幕")));
    QVERIFY(!bar.action(QStringLiteral("最小化"))->isEnabled());
    emit MenuFunction::getInstance()->signalFullScreenChanged(false);
    QVERIFY(bar.action(QStringLiteral("进入全屏幕")));
    QVERIFY(bar.action(QStringLiteral("最小化"))->isEnabled());
}

void ClientHubTest::menusOutliveTheWindowShowingThem()
{
    // main builds the menus before the main window, so the window (holding the bar in its
    // title row) goes first.
    auto bar = std::make_unique<MenuBar>();
    {
        QWidget window;
        // Reparenting hands the widget to the window, which deletes it at the end of this block
        // while the bar lives on.
        bar->menuBar()->setParent(&window);
        bar->attachTo(&window);
    }
    // The bar must notice that its widget is gone and return null. Destroying the bar afterwards
    // must not delete the widget a second time.
    QVERIFY(!bar->menuBar());
    bar.reset();
}

TORAVI_TEST_CLASS(ClientHubTest)
#include "ClientHubTest.moc"
