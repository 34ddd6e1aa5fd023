#include "ImMarket.h"
#include "ImRoutes.h"
#include "app/CommonData.h"
#include "im/MireloManagement.h"
#include "im/MireloPlungin.h"
#include "im/MireloServiceProcess.h"
#include "im/TradeManagerInfoConnect.h"
#include "im/mireloSession.h"
#include "net/NetWorkProc.h"
#include "tests/support/TestSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSharedMemory>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QtEndian>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray frameOf(const QByteArray &body)
{
    QByteArray out(4, '\0');
    qToBigEndian<qint32>(qint32(body.size()), out.data());
    return out + body;
}

QByteArray lengthOnly(qint32 length)
{
    QByteArray out(4, '\0');
    qToBigEndian<qint32>(length, out.data());
    return out;
}

QByteArray inform(const QString &msgId, const QString &count = QStringLiteral("12"))
{
    const QJsonObject inner {{"Version", "1.0.0"},
                             {"uuid", "u-1"},
                             {"MsgID", msgId},
                             {"MsgNumber", count},
                             {"TrayIconFlashing", "Y"},
                             {"NotificationTone", "1"},
                             {"Extra", "kept"}};
    return QJsonDocument(QJsonObject {{"mirelo_inform_request", inner}}).toJson();
}

// The client side of a connection: whole frames as they come.
class Client
{
public:
    bool connectTo(quint16 port)
    {
        socket.connectToHost(QStringLiteral("127.0.0.1"), port);
        return socket.waitForConnected(5000);
    }
    void send(const QByteArray &bytes)
    {
        socket.write(bytes);
        socket.flush();
    }
    // Waits for the next frame, the event loop running; an empty object when none came.
    QJsonObject next(int timeoutMs = 5000)
    {
        QElapsedTimer clock;
        clock.start();
        while (true) {
            buffer += socket.readAll();
            if (buffer.size() >= 4) {
                const qint32 n = qFromBigEndian<qint32>(buffer.constData());
                if (buffer.size() >= n + 4) {
                    const QJsonObject object = QJsonDocument::fromJson(buffer.mid(4, n)).object();
                    buffer.remove(0, n + 4);
                    return object;
                }
            }
            const int left = timeoutMs - int(clock.elapsed());
            if (left <= 0)
                return QJsonObject();
            QSignalSpy more(&socket, &QIODevice::readyRead);
            more.wait(left);
        }
    }
    QTcpSocket socket;
    QByteArray buffer;
};

} // namespace

class LinkTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void firstFrameActivatesWithEmptyUuid();
    void mergedFramesAreAnsweredInOrder();
    void splitFrameIsTakenWhenWhole();
    void framesAreTimedFromTheirOwnFirstBytes();
    void staleFramePartIsDropped();
    void badLengthEndsTheSession_data();
    void badLengthEndsTheSession();
    void secondClientIsTurnedAway();
    void commandsFollowTheStoredChat();
    void processorAnswers_data();
    void processorAnswers();
    void exitStatusIsCaseSensitive_data();
    void exitStatusIsCaseSensitive();
    void chatParameterKeepsOnlyTheOrderKeys_data();
    void chatParameterKeepsOnlyTheOrderKeys();
    void tradeInfoIsAnnouncedOnEverySave();
    void launchedClientReadsTheLoginData();
    void ticketErrorStartsNothing();
    void clientWithAnotherIdIsRejected();
    void clientOfAnotherUserIsRefused();
    void missingClientStartsNothing();
    void takenSegmentKeyIsReplaced();

private:
    FakeMarket *m_market = nullptr;
    MireloPlungin *link() { return MireloPlungin::instance(); }
    // A session with a client of ours, its first frame (the activation) read.
    bool openSession(Client &client);
};

void LinkTest::initTestCase()
{
    m_market = &imMarket();
    setMerchantType(QStringLiteral("C"));
    // The link reads the user name once, when it is made.
    QCOMPARE(link()->getStatus(), 6);
}

void LinkTest::init()
{
    imMarket().clearRequests();
    imMarket().clearScriptedReplies();
    QVERIFY(!link()->session());
}

void LinkTest::cleanup()
{
    link()->closeMirelo();
    link()->server()->close();
    QTRY_VERIFY_WITH_TIMEOUT(!link()->launcherRunning(), 10000);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool LinkTest::openSession(Client &client)
{
    if (!link()->startServer() || !client.connectTo(link()->serverPort()))
        return false;
    const QJsonObject first = client.next();
    return link()->session() && first.contains("toravi_command");
}

void LinkTest::firstFrameActivatesWithEmptyUuid()
{
    QVERIFY(link()->startServer());
    Client client;
    QVERIFY(client.connectTo(link()->serverPort()));
    const QJsonObject command = client.next().value("toravi_command").toObject();
    QCOMPARE(command.value("ControlCommand").toString(), QStringLiteral("0"));
    QCOMPARE(command.value("uuid").toString(), QString());
    QCOMPARE(command.value("Version").toString(), QStringLiteral("1.0.0"));
    QCOMPARE(link()->getStatus(), 1);
    // The port is closed to others while the client is there.
    QVERIFY(!link()->server()->isListening());
}

void LinkTest::mergedFramesAreAnsweredInOrder()
{
    Client client;
    QVERIFY(openSession(client));
    QSignalSpy informs(link(), &MireloPlungin::mireloInform);
    client.send(frameOf(inform("a", "3")) + frameOf(inform("b", "4")));
    QCOMPARE(client.next().value("mirelo_inform_response").toObject().value("MsgID").toString(),
             QStringLiteral("a"));
    QCOMPARE(client.next().value("mirelo_inform_response").toObject().value("MsgID").toString(),
             QStringLiteral("b"));
    QCOMPARE(informs.count(), 2);
    QCOMPARE(informs.at(0).at(1).toInt(), 3);
    QCOMPARE(informs.at(1).at(1).toInt(), 4);
}

void LinkTest::splitFrameIsTakenWhenWhole()
{
    Client client;
    QVERIFY(openSession(client));
    QSignalSpy informs(link(), &MireloPlungin::mireloInform);
    const QByteArray whole = frameOf(inform("split"));
    // Two bytes of the length, then all but the last body byte, then the rest.
    client.send(whole.left(2));
    QTRY_VERIFY(link()->session()->socket()->bytesAvailable() == 0);
    client.send(whole.mid(2, whole.size() - 3));
    QVERIFY(client.next(300).isEmpty());
    QCOMPARE(informs.count(), 0);
    client.send(whole.right(1));
    const QJsonObject answer = client.next().value("mirelo_inform_response").toObject();
    QCOMPARE(answer.value("MsgID").toString(), QStringLiteral("split"));
    QCOMPARE(answer.value("Extra").toString(), QStringLiteral("kept"));
    QVERIFY(!answer.contains("NotificationTone"));
    QCOMPARE(informs.count(), 1);
}

void LinkTest::framesAreTimedFromTheirOwnFirstBytes()
{
    Client client;
    QVERIFY(openSession(client));
    link()->session()->setFrameWindowMs(400);
    QElapsedTimer sinceFirst;
    client.send(frameOf(inform("one")));
    sinceFirst.start();
    QVERIFY(!client.next().isEmpty());
    // The second frame begins late in the first one's window and ends after it.
    QTRY_VERIFY(sinceFirst.elapsed() > 300);
    const QByteArray second = frameOf(inform("two"));
    client.send(second.left(10));
    QElapsedTimer sinceSecond;
    sinceSecond.start();
    QTRY_VERIFY(sinceFirst.elapsed() > 450);
    client.send(second.mid(10));
    QVERIFY2(sinceSecond.elapsed() < 400, "the machine is too slow for this window");
    QCOMPARE(client.next().value("mirelo_inform_response").toObject().value("MsgID").toString(),
             QStringLiteral("two"));
}

void LinkTest::staleFramePartIsDropped()
{
    Client client;
    QVERIFY(openSession(client));
    link()->session()->setFrameWindowMs(50);
    client.send(frameOf(inform("lost")).left(20));
    QElapsedTimer clock;
    clock.start();
    QTRY_VERIFY(clock.elapsed() > 120);
    client.send(frameOf(inform("fresh")));
    QCOMPARE(client.next().value("mirelo_inform_response").toObject().value("MsgID").toString(),
             QStringLiteral("fresh"));
    QVERIFY(client.next(200).isEmpty());
}

void LinkTest::badLengthEndsTheSession_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::newRow("zero") << lengthOnly(0);
    QTest::newRow("negative") << lengthOnly(-5);
    QTest::newRow("over 1 MiB") << lengthOnly(1024 * 1024 + 1);
    QTest::newRow("largest") << lengthOnly(0x7fffffff);
}

void LinkTest::badLengthEndsTheSession()
{
    QFETCH(QByteArray, header);
    Client client;
    QVERIFY(openSession(client));
    client.send(header + "{}");
    QTRY_COMPARE(link()->getStatus(), 6);
    QVERIFY(!link()->session());
    QTRY_COMPARE(client.socket.state(), QAbstractSocket::UnconnectedState);
}

void LinkTest::secondClientIsTurnedAway()
{
    Client first;
    QVERIFY(openSession(first));
    Client second;
    const bool connected = second.connectTo(link()->serverPort());
    if (connected)
        QTRY_COMPARE(second.socket.state(), QAbstractSocket::UnconnectedState);
    first.send(frameOf(inform("still")));
    QCOMPARE(first.next().value("mirelo_inform_response").toObject().value("MsgID").toString(),
             QStringLiteral("still"));
    QCOMPARE(link()->getStatus(), 1);
}

void LinkTest::commandsFollowTheStoredChat()
{
    Client client;
    QVERIFY(openSession(client));
    link()->setDialgParam(QStringLiteral("web://orderid=88"));
    link()->receivCmd(3, QStringLiteral("open chat"));
    QJsonObject command = client.next().value("toravi_command").toObject();
    QCOMPARE(command.value("ControlCommand").toString(), QStringLiteral("3"));
    QCOMPARE(command.value("CreateNewChat").toString(),
             QStringLiteral("ToraviAssist://controllerCmd=createNewChat&orderid=88"));
    link()->receivCmd(3, QStringLiteral("open chat"));
    command = client.next().value("toravi_command").toObject();
    QCOMPARE(command.value("ControlCommand").toString(), QStringLiteral("0"));
    QVERIFY(!command.contains("CreateNewChat"));
    link()->receivCmd(5, QStringLiteral("nothing"));
    link()->receivCmd(-1, QStringLiteral("nothing"));
    QVERIFY(client.next(200).isEmpty());
    link()->receivCmd(1, QStringLiteral("can_close_mirelo"));
    QCOMPARE(client.next().value("toravi_command").toObject().value("ControlCommand").toString(),
             QStringLiteral("1"));
    QCOMPARE(link()->getCloseStatus(), 2);
    link()->closeMirelo();
    link()->receivCmd(1, QStringLiteral("no session"));
    QCOMPARE(link()->getCloseStatus(), 0);
}

void LinkTest::processorAnswers_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QString>("answerKey"); // empty: no answer
    QTest::addColumn<QStringList>("absent");
    QTest::newRow("status") << QByteArray(
        R"({"mirelo_status_request":{"Version":"1","uuid":"u","MsgID":"7",)"
        R"("Status":"2","MireloLogo":"logo"}})")
                            << "mirelo_status_response" << QStringList {"Status"};
    QTest::newRow("status and inform: inform wins")
        << QByteArray(R"({"mirelo_status_request":{"Version":"1","uuid":"u","MsgID":"7",)"
                      R"("Status":"2","MireloLogo":"l"},"mirelo_inform_request":{"Version":"1",)"
                      R"("uuid":"u","MsgID":"8","MsgNumber":"1","TrayIconFlashing":"N"}})")
        << "mirelo_inform_response" << QStringList();
    QTest::newRow("missing field")
        << QByteArray(R"({"mirelo_status_request":{"Version":"1"}})") << "" << QStringList();
    QTest::newRow("unknown kind") << QByteArray(R"({"hello":{}})") << "" << QStringList();
    QTest::newRow("not JSON") << QByteArray("not json at all") << "" << QStringList();
}

void LinkTest::processorAnswers()
{
    QFETCH(QByteArray, message);
    QFETCH(QString, answerKey);
    QFETCH(QStringList, absent);
    Client client;
    QVERIFY(openSession(client));
    client.send(frameOf(message));
    const QJsonObject answer = client.next(answerKey.isEmpty() ? 300 : 5000);
    if (answerKey.isEmpty()) {
        QVERIFY(answer.isEmpty());
        // The session stays and answers the next message.
        client.send(frameOf(inform("after")));
        QVERIFY(client.next().contains("mirelo_inform_response"));
        return;
    }
    QVERIFY(answer.contains(answerKey));
    for (const QString &key : absent)
        QVERIFY(!answer.value(answerKey).toObject().contains(key));
}

void LinkTest::exitStatusIsCaseSensitive_data()
{
    QTest::addColumn<QString>("exitStatus"); // JSON text of the value
    QTest::addColumn<bool>("reported");
    QTest::addColumn<QString>("given");
    QTest::newRow("True") << R"("True")" << true << "True";
    QTest::newRow("false") << R"("false")" << true << "false";
    QTest::newRow("true") << R"("true")" << false << "";
    QTest::newRow("False") << R"("False")" << false << "";
    QTest::newRow("boolean true") << "true" << false << "";
    QTest::newRow("boolean false") << "false" << true << "";
}

void LinkTest::exitStatusIsCaseSensitive()
{
    QFETCH(QString, exitStatus);
    QFETCH(bool, reported);
    QFETCH(QString, given);
    Client client;
    QVERIFY(openSession(client));
    QSignalSpy answers(link(), &MireloPlungin::mqReponse);
    const QByteArray message = QStringLiteral(R"({"toravi_command_response":{"Version":"1",)"
                                              R"("uuid":"u","MsgID":"1","ExitStatus":%1,)"
                                              R"("OperationHint":"hint"}})")
                                   .arg(exitStatus)
                                   .toUtf8();
    client.send(frameOf(message) + frameOf(inform("marker")));
    QVERIFY(client.next().contains("mirelo_inform_response"));
    QCOMPARE(answers.count(), reported ? 1 : 0);
    if (reported) {
        QCOMPARE(answers.first().at(0).toString(), given);
        QCOMPARE(link()->getCloseStatus(), 1);
    }
}

void LinkTest::chatParameterKeepsOnlyTheOrderKeys_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("stored");
    const QString prefix = QStringLiteral("ToraviAssist://controllerCmd=createNewChat&");
    QTest::newRow("empty") << "" << prefix;
    QTest::newRow("backslashes go")
        << R"(app://orderid=1\2&year=2024)" << prefix + "orderid=12&year=2024";
    QTest::newRow("foreign keys go")
        << "app://orderid=5&controllerCmd=quit&port=1" << prefix + "orderid=5";
    QTest::newRow("values are encoded")
        << "app://rowno=a%26port%3D9" << prefix + "rowno=a%26port%3D9";
}

void LinkTest::chatParameterKeepsOnlyTheOrderKeys()
{
    QFETCH(QString, given);
    QFETCH(QString, stored);
    QSignalSpy wished(MireloManagement::getInstance(), &MireloManagement::startMirelo);
    MireloManagement::getInstance()->runMirelo(given);
    QCOMPARE(link()->dialogParam(), stored);
    QCOMPARE(wished.count(), 1);

    runMQDialogParamStr order {"O1", "2", "S&3", "M 4", "2024"};
    MireloManagement::getInstance()->runMirelo(order);
    QCOMPARE(link()->dialogParam(),
             QStringLiteral("ToraviAssist://controllerCmd=createNewChat&orderid=O1&rowno=2&"
                            "shopCode=S%263&memInCardNo=M%204&year=2024"));
    link()->setDialgParam(QStringLiteral("x://"));
}

void LinkTest::tradeInfoIsAnnouncedOnEverySave()
{
    TradeManagerInfoConnect *holder = TradeManagerInfoConnect::getInstance();
    QSignalSpy announced(holder, &TradeManagerInfoConnect::TradeInfoMQParameter);
    holder->saveCurObj(QJsonObject {{"orderid", "9"}});
    holder->saveCurObj(holder->getCurObj());
    QCOMPARE(announced.count(), 2);
    QCOMPARE(announced.at(1).first().toJsonObject().value("orderid").toString(),
             QStringLiteral("9"));
}

void LinkTest::launchedClientReadsTheLoginData()
{
    link()->setDialgParam(QStringLiteral("web://orderid=77"));
    QSignalSpy status(link(), &MireloPlungin::mireloStatusNotify);
    // The start asks for the ticket; its reply opens the port and starts the client.
    link()->startMirelo();
    QCOMPARE(link()->getStatus(), 5);
    QVERIFY(status.wait(10000));
    QCOMPARE(m_market->requestCount(QStringLiteral("/router/") + ImRoutes::ticketMethod), 1);
    const QRegularExpressionMatch argument
        = QRegularExpression(QStringLiteral("^ToraviAssist://port=([1-9]\\d*)&controllerCmd="
                                            "createNewChat&ToraviAssist://controllerCmd="
                                            "createNewChat&orderid=77$"))
              .match(link()->launcherArgument());
    QVERIFY2(argument.hasMatch(), qPrintable(link()->launcherArgument()));
    QCOMPARE(link()->dialogParam(), QString());
    // The stand-in reports what it read from the segment: user, ticket and the empty password.
    QCOMPARE(status.first().at(2).toString(),
             QStringLiteral("link_shop|%1|").arg(ImRoutes::ticket));
    QCOMPARE(link()->getStatus(), 1);
    // The segment is our user's alone.
    QFile table(QStringLiteral("/proc/sysvipc/shm"));
    QVERIFY(table.open(QIODevice::ReadOnly));
    int ours = 0;
    const QList<QByteArray> lines = table.readAll().split('\n');
    for (const QByteArray &line : lines) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 8
            || fields.at(4) != QByteArray::number(QCoreApplication::applicationPid()))
            continue;
        ++ours;
        QCOMPARE(fields.at(2).toInt(nullptr, 8) & 0077, 0);
    }
    QVERIFY(ours >= 1);
    // A close request is answered by the client; "quit now" ends it.
    QSignalSpy answered(link(), &MireloPlungin::mqReponse);
    link()->receivCmd(1, QStringLiteral("just_close_mirelo"));
    QVERIFY(answered.wait());
    QCOMPARE(answered.first().at(0).toString(), QStringLiteral("True"));
    link()->receivCmd(2, QStringLiteral("just quit mirelo"));
    QTRY_COMPARE(link()->getStatus(), 6);
    QTRY_VERIFY_WITH_TIMEOUT(!link()->launcherRunning(), 10000);
}

void LinkTest::ticketErrorStartsNothing()
{
    m_market->queueReply(QStringLiteral("/router/") + ImRoutes::ticketMethod,
                         FakeReply::routerError(QStringLiteral("E1"), QStringLiteral("no")));
    link()->startMirelo();
    QVERIFY(m_market->waitForRequests(QStringLiteral("/router/") + ImRoutes::ticketMethod));
    QTRY_VERIFY(
        !m_market->requestsTo(QStringLiteral("/router/") + ImRoutes::ticketMethod).isEmpty());
    QCoreApplication::processEvents();
    QCOMPARE(link()->getStatus(), 5);
    QVERIFY(!link()->server()->isListening());
    QVERIFY(!link()->launcherRunning());
}

void LinkTest::clientWithAnotherIdIsRejected()
{
    qputenv("MIRELO_STANDIN_APPID", "1");
    QVERIFY(link()->startServer());
    QSignalSpy restart(link(), &MireloPlungin::reStartMirelo);
    QSignalSpy status(link(), &MireloPlungin::mireloStatusNotify);
    link()->openMQWindows();
    qunsetenv("MIRELO_STANDIN_APPID");
    QVERIFY(restart.wait(10000));
    QCOMPARE(link()->getStatus(), 6);
    QVERIFY(!link()->session());
    QCOMPARE(status.count(), 0);
}

void LinkTest::clientOfAnotherUserIsRefused()
{
    if (::geteuid() != 0)
        QSKIP("needs root to connect as another user");
    QVERIFY(link()->startServer());
    const quint16 port = link()->serverPort();
    // The child only makes system calls: it connects as "nobody" and writes to the pipe
    // whether the link closed on it ('0') or talked to it ('2'). A pipe, not the exit code:
    // the program's own child handling may reap the child first.
    int result[2];
    QVERIFY(::pipe(result) == 0);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        const auto tell = [&result](char code) {
            (void)!::write(result[1], &code, 1);
            ::_exit(0);
        };
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            tell('3');
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in to {};
        to.sin_family = AF_INET;
        to.sin_port = htons(port);
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr *>(&to), sizeof to) != 0)
            tell('4');
        pollfd wait {fd, POLLIN, 0};
        if (::poll(&wait, 1, 10000) <= 0)
            tell('5');
        char byte = 0;
        const ssize_t n = ::read(fd, &byte, 1);
        tell(n == 0 ? '0' : (n > 0 ? '2' : '6'));
    }
    ::close(result[1]);
    pollfd answer {result[0], POLLIN, 0};
    QTRY_VERIFY_WITH_TIMEOUT(::poll(&answer, 1, 0) == 1, 15000);
    char code = 0;
    QCOMPARE(::read(result[0], &code, 1), ssize_t(1));
    ::close(result[0]);
    ::waitpid(child, nullptr, WNOHANG);
    QCOMPARE(code, '0');
    QVERIFY(!link()->session());
    // A client of our own is still taken afterwards.
    Client own;
    QVERIFY(openSession(own));
}

void LinkTest::missingClientStartsNothing()
{
    const QString launcher = TestSupport::binDir() + QStringLiteral("/MireloRelease/mqlauncher");
    const QString aside = launcher + QStringLiteral(".aside");
    QVERIFY(QFile::rename(launcher, aside));
    QVERIFY(link()->startServer());
    link()->openMQWindows();
    const bool rest = QFile::rename(aside, launcher);
    QVERIFY(rest);
    QVERIFY(!link()->server()->isListening());
    QVERIFY(!link()->session());
}

void LinkTest::takenSegmentKeyIsReplaced()
{
    QVERIFY(link()->initSharedMemKey());
    const QString first = link()->sharedMemKey();
    // Someone else holds a segment under that key while ours is made again.
    QSharedMemory other(first);
    QVERIFY(other.attach(QSharedMemory::ReadOnly));
    other.lock();
    const QByteArray before(static_cast<const char *>(other.constData()), other.size());
    other.unlock();
    // At once: the client may ask for the segment before any timer runs.
    QVERIFY(link()->createSharedMemory());
    QVERIFY(link()->isCreateSharedMem());
    QVERIFY(link()->sharedMemKey() != first);
    // The other segment is left as it was.
    other.lock();
    QCOMPARE(QByteArray(static_cast<const char *>(other.constData()), other.size()), before);
    other.unlock();
}

TORAVI_TEST_CLASS(LinkTest)
#include "LinkTest.moc"
