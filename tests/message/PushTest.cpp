#include "MessageFixture.h"
#include "PushServer.h"
#include "PushThroughProxy.h"
#include "app/CommonData.h"
#include "app/SavedProxy.h"
#include "mainframe/TrayManagement.h"
#include "message/PushConnection.h"
#include "message/PushEncodApi.h"
#include "message/PushMessageFormat.h"
#include "net/DataDistribute.h"
#include "net/KeyedAnswer.h"
#include "net/ProxyInForce.h"
#include "net/RequestTimeLimit.h"
#include "platform/CredentialStore.h"
#include "settings/ProxySetWidget.h"
#include "tests/support/ProxiedFetch.h"
#include "tests/support/ShortLimitFor.h"
#include "tests/support/TestSupport.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {
// A push server on 127.0.0.1 that takes the connection and then says nothing: not a word to the
// upgrade, or the upgrade and then not a byte more (no pong, no answer to the authentication).
class SilentPushServer
{
public:
    explicit SilentPushServer(bool answersUpgrade)
    {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this, answersUpgrade] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                QObject::connect(
                    socket, &QTcpSocket::readyRead, socket, [this, socket, answersUpgrade] {
                        if (socket->property("upgraded").toBool())
                            return; // left unread
                        QByteArray &head = m_heads[socket];
                        head += socket->readAll();
                        if (!head.contains("\r\n\r\n"))
                            return;
                        socket->setProperty("upgraded", true);
                        ++m_upgrades;
                        if (answersUpgrade)
                            socket->write(switchingProtocols(head));
                    });
            }
        });
    }
    QString url() const
    {
        return QStringLiteral("ws://127.0.0.1:%1/websocket").arg(m_server.serverPort());
    }
    // The upgrade requests received whole.
    int upgrades() const { return m_upgrades; }

private:
    static QByteArray switchingProtocols(const QByteArray &head)
    {
        QByteArray key;
        for (const QByteArray &line : head.split('\n')) {
            if (line.toLower().startsWith("sec-websocket-key:"))
                key = line.mid(line.indexOf(':') + 1).trimmed();
        }
        const QByteArray accept
            = QCryptographicHash::hash(key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11",
                                       QCryptographicHash::Sha1)
                  .toBase64();
        return "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: "
               "Upgrade\r\nSec-WebSocket-Accept: "
            + accept + "\r\n\r\n";
    }

    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_heads;
    int m_upgrades = 0;
};
using ProxiedFetch::confirmProxy;

const QString kProxiedPush = QStringLiteral("wss://push.toravi.example/websocket");

// A message pushed now reaches the program.
bool pushedMessageArrives(const QString &type)
{
    PushConnection *push = PushConnection::getInstance();
    QSignalSpy delivered(push, &PushConnection::pushDataReady);
    messageMarket().sendPush(PushServer::payloadFrame(QJsonObject {{"type", type}}));
    return TestSupport::waitUntil(
        [&delivered, &type] {
            return std::any_of(
                delivered.cbegin(), delivered.cend(), [&type](const QList<QVariant> &args) {
                    return args.at(2).toJsonObject().value("type").toString() == type;
                });
        },
        10000);
}

QImage iconImage(const QIcon &icon)
{
    return icon.pixmap(32, 32).toImage();
}

} // namespace

class PushTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void authFrameFields();
    void serverFrames_data();
    void serverFrames();
    void ackEchoesMessage();
    void connectsAuthenticatesAndDelivers();
    void retryDoublesUpToCapAndResets();
    void httpFailureWhileConnectedKeepsSocket();
    void failureNoticeWhileOpeningEndsWithTheConnection();
    void closeStopsPendingRetry();
    void failedKeyFetchSchedulesRetry();
    void unansweredPingsDropTheSocket();
    void silentServerIsGivenUpAndAskedAgainOnTheLadder_data();
    void silentServerIsGivenUpAndAskedAgainOnTheLadder();
    void retryThatFindsTheSocketOpenRestartsItsHeartbeat();
    void aConfirmedProxyCarriesThePushAtOnce();
    void pushMessagesBringTheOnlineStateBackAfterAHeldServer();

private:
    static QTimer *retryTimer();
    static void fireRetry();
    static bool waitConnected();
};

QTimer *PushTest::retryTimer()
{
    return PushConnection::getInstance()->findChild<QTimer *>(QStringLiteral("pushRetryTimer"));
}

void PushTest::fireRetry()
{
    QTimer *timer = retryTimer();
    QVERIFY(timer->isActive());
    timer->stop();
    QMetaObject::invokeMethod(timer, "timeout");
}

bool PushTest::waitConnected()
{
    return TestSupport::waitUntil(
        [] {
            return PushConnection::getInstance()->socketState() == QAbstractSocket::ConnectedState
                && messageMarket().pushAuthenticatedCount() == 1;
        },
        10000);
}

void PushTest::initTestCase()
{
    messageMarket();
}

void PushTest::authFrameFields()
{
    PushAuthHeader header;
    header.setHeaderStr(QMap<int, QString>());
    pushMsgBody body;
    body.setBody(QMap<int, QString>());
    const QJsonObject frame {{QStringLiteral("head"), header.getHeaderObj()},
                             {QStringLiteral("body"), body.getBodyObj()}};
    const QJsonObject head = frame.value("head").toObject();
    QCOMPARE(head.keys(),
             (QStringList {"appName",
                           "biz",
                           "custNo",
                           "date",
                           "deviceId",
                           "deviceType",
                           "errorCode",
                           "idsRMe",
                           "mobileType",
                           "msgVer",
                           "operSys",
                           "type"}));
    for (const QString &key : head.keys())
        QVERIFY2(head.value(key).isString(), qPrintable(key));
    QCOMPARE(head.value("appName").toString(), QStringLiteral("zorp"));
    QCOMPARE(head.value("biz").toString(), QStringLiteral("0001"));
    QCOMPARE(head.value("type").toString(), QStringLiteral("1"));
    QCOMPARE(head.value("msgVer").toString(), QStringLiteral("1"));
    QCOMPARE(head.value("mobileType").toString(), QStringLiteral("2"));
    QCOMPARE(head.value("operSys").toString(), QStringLiteral("2"));
    QCOMPARE(head.value("custNo").toString(), QStringLiteral("C0001234"));
    QCOMPARE(head.value("date").toString().size(), 19);
    QVERIFY(head.value("deviceType").toString().isEmpty());
    QVERIFY(head.value("errorCode").toString().isEmpty());
    const QJsonObject b = frame.value("body").toObject();
    QCOMPARE(b.keys(), (QStringList {"isAck", "msg", "msgId", "time"}));
    QVERIFY(b.value("isAck").toString().isEmpty());
    QVERIFY(QRegularExpression(QStringLiteral("^\\d{13}$"))
                .match(b.value("time").toString())
                .hasMatch());
    // On the wire the members come sorted: "body" before "head".
    const QByteArray wire = QJsonDocument(frame).toJson();
    QVERIFY(wire.indexOf("\"body\"") < wire.indexOf("\"head\""));
}

void PushTest::serverFrames_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("emitted");
    QTest::addColumn<QString>("type");
    const QString counts = PushServer::payloadFrame(QJsonObject {{"type", "pc_msgcenter_msgnum"}});
    QTest::newRow("payload text") << counts << 0 << 1 << "pc_msgcenter_msgnum";
    QTest::newRow("error code") << QStringLiteral(
        "{\"head\":{\"errorCode\":\"E1\"},\"body\":{\"msg\":\"{\\\"type\\\":\\\"x\\\"}\"}}")
                                << -1 << 0 << "";
    QTest::newRow("no head") << QStringLiteral("{\"body\":{\"msg\":\"{\\\"type\\\":\\\"y\\\"}\"}}")
                             << 0 << 1 << "y";
    QTest::newRow("msg as object")
        << QStringLiteral("{\"head\":{},\"body\":{\"msg\":{\"type\":\"z\"}}}") << 0 << 1 << "";
    QTest::newRow("not json") << QStringLiteral("hello") << 0 << 1 << "";
}

void PushTest::serverFrames()
{
    QFETCH(QString, text);
    QFETCH(int, result);
    QFETCH(int, emitted);
    QFETCH(QString, type);
    PushMsgProc parser;
    QSignalSpy spy(&parser, &PushMsgProc::pushDataReady);
    QCOMPARE(parser.setMsg(text), result);
    QCOMPARE(spy.count(), emitted);
    if (emitted) {
        QCOMPARE(spy.at(0).at(0).toInt(), 2);
        QCOMPARE(spy.at(0).at(1).toInt(), 0);
        QCOMPARE(spy.at(0).at(2).toJsonObject().value("type").toString(), type);
        QCOMPARE(spy.at(0).at(3).toInt(), 1);
    }
}

void PushTest::ackEchoesMessage()
{
    PushMsgProc parser;
    QVERIFY(parser.getMsg().isEmpty());
    parser.setMsg(QStringLiteral("{\"head\":{},\"body\":{\"isAck\":\"1\",\"msgId\":77,\"time\":"
                                 "\"1700000000000\",\"msg\":\"{}\"}}"));
    const QJsonObject body
        = QJsonDocument::fromJson(parser.getMsg()).object().value("body").toObject();
    QCOMPARE(body.value("msgId").toString(), QStringLiteral("77"));
    QCOMPARE(body.value("time").toString(), QStringLiteral("1700000000000"));
    QVERIFY(body.value("isAck").toString().isEmpty());
    QVERIFY(body.value("msg").toString().isEmpty());
}

void PushTest::connectsAuthenticatesAndDelivers()
{
    FakeMarket &market = messageMarket();
    PushConnection *push = PushConnection::getInstance();
    QSignalSpy delivered(push, &PushConnection::pushDataReady);
    QCOMPARE(push->pushUrl(), market.pushUrl() + QStringLiteral("/websocket"));
    QVERIFY(waitConnected());
    QCOMPARE(market.pushClientCount(), 1);
    const QList<QJsonObject> frames = market.pushAuthFrames();
    QCOMPARE(frames.size(), 1);
    QCOMPARE(frames.first().value("head").toObject().value("custNo").toString(),
             QStringLiteral("C0001234"));
    // The heartbeat runs from the connection on.
    QTimer *ping = push->findChild<QTimer *>(QStringLiteral("pushPingTimer"));
    QVERIFY(ping->isActive());
    QCOMPARE(ping->interval(), 30000);

    // Delivered after the server's welcome frame, which goes out as a message too.
    const auto typesDelivered = [&delivered] {
        QStringList types;
        for (const QList<QVariant> &args : qAsConst(delivered))
            types << args.at(2).toJsonObject().value("type").toString();
        return types;
    };
    market.sendPush(PushServer::payloadFrame(
        QJsonObject {{"type", "pc_msgcenter_msgnum"}, {"unReadNoticeNum", 1}}));
    QTRY_VERIFY(typesDelivered().contains(QStringLiteral("pc_msgcenter_msgnum")));
}

void PushTest::retryDoublesUpToCapAndResets()
{
    FakeMarket &market = messageMarket();
    PushConnection *push = PushConnection::getInstance();
    QVERIFY(waitConnected());
    QVERIFY(!push->isRetryPending());

    market.setAlwaysReply(QStringLiteral("/websocket"), FakeReply::httpStatus(403));
    market.closePushClients();
    QVERIFY(QTest::qWaitFor([&] { return push->isRetryPending(); }, 5000));
    QCOMPARE(retryTimer()->interval(), 2000);
    // A second failure notice while a retry waits is the same retry, not a longer one.
    push->connectRetry();
    QCOMPARE(retryTimer()->interval(), 2000);

    // Each refused reconnection doubles the wait.
    for (const int expected : {4000, 8000}) {
        const int upgrades = market.requestCount(QStringLiteral("/websocket"));
        fireRetry();
        QVERIFY(market.waitForRequests(QStringLiteral("/websocket"), upgrades + 1, 10000));
        QVERIFY(QTest::qWaitFor([&] { return push->isRetryPending(); }, 10000));
        QCOMPARE(retryTimer()->interval(), expected);
    }

    market.clearScriptedReplies(QStringLiteral("/websocket"));
    fireRetry();
    QVERIFY(waitConnected());
    // The welcome frame of the new connection starts the schedule over.
    QVERIFY(QTest::qWaitFor([&] { return push->nextRetryDelay() == 2; }, 5000));

    // The wait never grows past the cap.
    for (int i = 0; i < 12; ++i) {
        retryTimer()->stop();
        push->connectRetry();
    }
    QCOMPARE(retryTimer()->interval(), PushConnection::MaxRetryDelaySeconds * 1000);
    // Restoring cancels the pending retry and leaves the open socket alone.
    push->restoreConnection();
    QVERIFY(!push->isRetryPending());
    QCOMPARE(push->socketState(), QAbstractSocket::ConnectedState);
    QVERIFY(waitConnected());
}

void PushTest::httpFailureWhileConnectedKeepsSocket()
{
    PushConnection *push = PushConnection::getInstance();
    QVERIFY(waitConnected());
    const int delay = push->nextRetryDelay();
    emit DataDistribute::getInstance()->connectErr(1);
    QTest::qWait(50);
    QCoreApplication::processEvents();
    QVERIFY(!push->isRetryPending());
    QCOMPARE(push->nextRetryDelay(), delay);
    QCOMPARE(push->socketState(), QAbstractSocket::ConnectedState);
}

// A failed HTTP request while the socket is still being opened schedules a retry; the
// connection that then comes up leaves nothing of it waiting.
void PushTest::failureNoticeWhileOpeningEndsWithTheConnection()
{
    PushConnection *push = PushConnection::getInstance();
    QVERIFY(waitConnected());
    push->closeConnection();
    QTRY_COMPARE(push->socketState(), QAbstractSocket::UnconnectedState);
    QTRY_COMPARE(messageMarket().pushClientCount(), 0);
    push->restoreConnection();
    // Queued: it arrives before the key does, with the socket not open yet.
    emit DataDistribute::getInstance()->connectErr(1);
    QVERIFY(QTest::qWaitFor([push] { return push->isRetryPending(); }, 1000));
    QVERIFY(waitConnected());
    QVERIFY(!push->isRetryPending());
    QVERIFY(push->findChild<QTimer *>(QStringLiteral("pushPingTimer"))->isActive());
}

void PushTest::closeStopsPendingRetry()
{
    FakeMarket &market = messageMarket();
    PushConnection *push = PushConnection::getInstance();
    QVERIFY(waitConnected());
    market.closePushClients();
    QVERIFY(QTest::qWaitFor([&] { return push->isRetryPending(); }, 5000));
    push->closeConnection();
    QVERIFY(!push->isRetryPending());
    QVERIFY(push->isClosedByUser());
    // Neither a failure notice nor a key reply reopens it.
    push->connectRetry();
    QVERIFY(!push->isRetryPending());
    const int keyRequests
        = market.requestCount(QStringLiteral("/o2oweb/contract/config/appConfig"));
    PushEncodApi::getInstance()->getEncodeKey();
    QVERIFY(market.waitForRequests(QStringLiteral("/o2oweb/contract/config/appConfig"),
                                   keyRequests + 1));
    QTest::qWait(200);
    QCOMPARE(push->socketState(), QAbstractSocket::UnconnectedState);
    QCOMPARE(market.pushClientCount(), 0);

    push->restoreConnection();
    QVERIFY(!push->isClosedByUser());
    QVERIFY(waitConnected());
}

void PushTest::failedKeyFetchSchedulesRetry()
{
    FakeMarket &market = messageMarket();
    PushConnection *push = PushConnection::getInstance();
    QVERIFY(waitConnected());
    QSignalSpy failed(PushEncodApi::getInstance(), &PushEncodApi::failGetKey);
    market.queueReply(QStringLiteral("/o2oweb/contract/config/appConfig"),
                      FakeReply::json(QJsonObject {{"returnFlag", "N"}}));
    push->closeConnection();
    push->restoreConnection();
    QVERIFY(failed.wait(5000));
    QVERIFY(push->isRetryPending());
    fireRetry();
    QVERIFY(waitConnected());
}

void PushTest::unansweredPingsDropTheSocket()
{
    FakeMarket &market = messageMarket();
    PushConnection *push = PushConnection::getInstance();
    // Whatever an earlier test left: a silent fake, a short upgrade limit, another address, a
    // closed or dropped connection. Each is put back, and the socket opened anew if need be.
    market.setPushSilent(false);
    RequestTimeLimit::setInterval(RequestTimeLimit::DefaultInterval);
    const QString url = market.pushUrl() + QStringLiteral("/websocket");
    if (push->isClosedByUser() || push->pushUrl() != url
        || push->socketState() != QAbstractSocket::ConnectedState
        || market.pushAuthenticatedCount() != 1) {
        push->closeConnection();
        QTRY_COMPARE(push->socketState(), QAbstractSocket::UnconnectedState);
        QTRY_COMPARE(market.pushClientCount(), 0);
        push->setConnectionInfo(url);
        push->restoreConnection();
    }
    QVERIFY(waitConnected());
    // A retry left pending (a key fetch that failed with the socket open) is run now, its key
    // answer awaited, so that it cannot reopen the socket once the test has dropped it.
    if (push->isRetryPending()) {
        QSignalSpy key(PushEncodApi::getInstance(), &PushEncodApi::hasGetKey);
        fireRetry();
        QVERIFY(key.wait(5000));
    }
    QTimer *ping = push->findChild<QTimer *>(QStringLiteral("pushPingTimer"));
    QVERIFY(QTest::qWaitFor([&] { return ping->isActive(); }, 5000));
    QCOMPARE(ping->interval(), PushConnection::PingIntervalMs);
    // A ping of the timer's own still out is answered first.
    QTRY_COMPARE(push->unansweredPings(), 0);
    QVERIFY(!push->isRetryPending());
    // The timer is fired here, not waited out.
    auto firePing = [ping] {
        QMetaObject::invokeMethod(ping, "timeout");
    };

    // Answered pings keep the socket, however many.
    for (int i = 0; i < 4; ++i) {
        firePing();
        QCOMPARE(push->unansweredPings(), 1);
        QTRY_COMPARE(push->unansweredPings(), 0);
    }
    QCOMPARE(push->socketState(), QAbstractSocket::ConnectedState);

    // A line gone dead: two pings without a pong, and the next round drops the socket.
    market.setPushSilent(true);
    QSignalSpy status(push, &PushConnection::connectStatus);
    firePing();
    firePing();
    QCOMPARE(push->unansweredPings(), 2);
    QCOMPARE(push->socketState(), QAbstractSocket::ConnectedState);
    QVERIFY(!push->isRetryPending());
    firePing();
    QTRY_COMPARE(push->socketState(), QAbstractSocket::UnconnectedState);
    QVERIFY(push->isRetryPending());
    QVERIFY(!ping->isActive());
    QTRY_VERIFY(!status.isEmpty());
    QCOMPARE(status.last().first().toBool(), false);

    // The usual retry brings it back.
    market.setPushSilent(false);
    fireRetry();
    QVERIFY(waitConnected());
}

void PushTest::silentServerIsGivenUpAndAskedAgainOnTheLadder_data()
{
    QTest::addColumn<bool>("answersUpgrade");
    QTest::newRow("the upgrade never answered") << false;
    QTest::newRow("upgraded, then not a byte") << true;
}

void PushTest::silentServerIsGivenUpAndAskedAgainOnTheLadder()
{
    QFETCH(bool, answersUpgrade);
    FakeMarket &market = messageMarket();
    PushConnection *push = PushConnection::getInstance();
    QVERIFY(waitConnected());
    push->closeConnection();
    QTRY_COMPARE(push->socketState(), QAbstractSocket::UnconnectedState);

    SilentPushServer server(answersUpgrade);
    RequestTimeLimit::setInterval(300);
    const auto restore = qScopeGuard([push, &market] {
        RequestTimeLimit::setInterval(RequestTimeLimit::DefaultInterval);
        push->closeConnection();
        const auto closed = [push] {
            return push->socketState() == QAbstractSocket::UnconnectedState;
        };
        if (!QTest::qWaitFor(closed, 5000))
            qWarning("the push socket did not close");
        push->setConnectionInfo(market.pushUrl() + QStringLiteral("/websocket"));
        push->restoreConnection();
    });
    push->setConnectionInfo(server.url());
    QSignalSpy status(push, &PushConnection::connectStatus);
    push->restoreConnection();
    QTRY_COMPARE_WITH_TIMEOUT(server.upgrades(), 1, 10000);

    if (answersUpgrade) {
        // Upgraded: the heartbeat runs at once, and its pings go unanswered.
        QTRY_COMPARE(push->socketState(), QAbstractSocket::ConnectedState);
        QTimer *ping = push->findChild<QTimer *>(QStringLiteral("pushPingTimer"));
        QVERIFY(ping->isActive());
        QCOMPARE(ping->interval(), PushConnection::PingIntervalMs);
        for (int i = 0; i <= PushConnection::MaxUnansweredPings; ++i)
            QMetaObject::invokeMethod(ping, "timeout");
    }
    // Given up within the limit, with the online state down, and asked again on the ladder.
    QTRY_VERIFY_WITH_TIMEOUT(push->isRetryPending(), 5000);
    QTRY_COMPARE(push->socketState(), QAbstractSocket::UnconnectedState);
    if (answersUpgrade) {
        QVERIFY(!status.isEmpty());
        QCOMPARE(status.last().first().toBool(), false);
    }
    QCOMPARE(server.upgrades(), 1);
    fireRetry();
    QTRY_COMPARE_WITH_TIMEOUT(server.upgrades(), 2, 10000);
}

void PushTest::retryThatFindsTheSocketOpenRestartsItsHeartbeat()
{
    PushConnection *push = PushConnection::getInstance();
    QVERIFY(waitConnected());
    QTimer *ping = push->findChild<QTimer *>(QStringLiteral("pushPingTimer"));
    // Once a message sent now is in, no frame of the server's is still on its way.
    QSignalSpy delivered(push, &PushConnection::pushDataReady);
    messageMarket().sendPush(PushServer::payloadFrame(QJsonObject {{"type", "marker"}}));
    QTRY_VERIFY(std::any_of(delivered.cbegin(), delivered.cend(), [](const QList<QVariant> &args) {
        return args.at(2).toJsonObject().value("type").toString() == QLatin1String("marker");
    }));
    QVERIFY(ping->isActive());
    // A failed key fetch while the socket is open stops the heartbeat until the retry.
    emit PushEncodApi::getInstance()->failGetKey();
    QVERIFY(push->isRetryPending());
    QVERIFY(!ping->isActive());
    fireRetry();
    QTRY_VERIFY(ping->isActive());
    QCOMPARE(push->socketState(), QAbstractSocket::ConnectedState);
}

// The push socket follows the proxy the merchant confirms in 代理设置, at once, as every request
// does: a password corrected after the proxy changed it, another proxy.
void PushTest::aConfirmedProxyCarriesThePushAtOnce()
{
    FakeMarket &market = messageMarket();
    PushConnection *push = PushConnection::getInstance();
    TrustedIdentity identity("push.toravi.example");
    TlsEnd tls(identity, quint16(QUrl(market.pushUrl()).port()));
    CheckingTunnel proxy(tls.serverPort());
    proxy.setCredentials("shopuser:old");
    // The keyring of the tests' own session keeps the password.
    CredentialStore::setProbe({});
    CredentialStore::forgetState();
    // No proxy and the usual address again, the socket open, for the tests after this one.
    const auto restore = qScopeGuard([push, &market] {
        push->closeConnection();
        SavedProxy::save(proxypara_t());
        ProxyInForce::apply(proxypara_t());
        const auto closed = [push, &market] {
            return push->socketState() == QAbstractSocket::UnconnectedState
                && market.pushClientCount() == 0;
        };
        if (!TestSupport::waitUntil(closed, 5000))
            qWarning("the push socket did not close");
        push->setConnectionInfo(market.pushUrl() + QStringLiteral("/websocket"));
        push->restoreConnection();
        if (!waitConnected())
            qWarning("the push socket did not open again");
    });
    const auto connected = [push] {
        return TestSupport::waitUntil(
            [push] { return push->socketState() == QAbstractSocket::ConnectedState; }, 10000);
    };

    // The push goes through the merchant's proxy, with its password.
    push->closeConnection();
    QTRY_COMPARE(push->socketState(), QAbstractSocket::UnconnectedState);
    QVERIFY(confirmProxy(proxy.serverPort(), QStringLiteral("shopuser"), QStringLiteral("old")));
    push->setConnectionInfo(kProxiedPush);
    push->restoreConnection();
    QVERIFY(connected());
    QCOMPARE(proxy.connects(), QStringList {"shopuser:old"});
    QVERIFY(pushedMessageArrives(QStringLiteral("through the proxy")));

    // The proxy takes another password and drops its tunnels: the retries with the old one are
    // refused, and their wait grows.
    proxy.setCredentials("shopuser:new");
    proxy.dropTunnels();
    QTRY_VERIFY(push->isRetryPending());
    for (int refused = 2; refused <= 3; ++refused) {
        fireRetry();
        QTRY_COMPARE(proxy.connects().size(), refused);
        QTRY_VERIFY(push->isRetryPending());
    }
    QCOMPARE(proxy.connects().value(2), QStringLiteral("shopuser:old"));
    QVERIFY(push->nextRetryDelay() > 8);

    // The merchant types the new one and confirms: the socket goes through at once with it,
    // no retry left to wait out, and the next failure would wait the first step again.
    QVERIFY(confirmProxy(proxy.serverPort(), QStringLiteral("shopuser"), QStringLiteral("new")));
    QCOMPARE(push->nextRetryDelay(), 2);
    QVERIFY(!push->isRetryPending());
    QTRY_COMPARE(proxy.connects().size(), 4);
    QCOMPARE(proxy.connects().value(3), QStringLiteral("shopuser:new"));
    QVERIFY(connected());
    QVERIFY(pushedMessageArrives(QStringLiteral("after the new password")));

    // Another proxy: the socket leaves the tunnel of the one before.
    CheckingTunnel other(tls.serverPort());
    other.setCredentials("shopuser:new");
    QVERIFY(confirmProxy(other.serverPort(), QStringLiteral("shopuser"), QStringLiteral("new")));
    QTRY_COMPARE(other.connects(), QStringList {"shopuser:new"});
    QVERIFY(connected());
    QTRY_COMPARE(proxy.tunnels(), 0);
    QCOMPARE(proxy.connects().size(), 4);
    QVERIFY(pushedMessageArrives(QStringLiteral("through the other proxy")));
    QCOMPARE(other.tunnels(), 1);
}

// The online state (the tray icon, and the avatar's dot through netStatus) hears the push
// channel as it hears the requests: a server that speaks on it is there.
void PushTest::pushMessagesBringTheOnlineStateBackAfterAHeldServer()
{
    FakeMarket &market = messageMarket();
    PushConnection *push = PushConnection::getInstance();
    QVERIFY(TestSupport::waitUntil(
        [push] { return push->socketState() == QAbstractSocket::ConnectedState; }, 10000));
    QObject owner;
    auto *tray = new TrayManagement(&owner);
    QSignalSpy status(tray, &TrayManagement::netStatus);
    const QImage grey = iconImage(QIcon(QStringLiteral(":/res_login/toravi_outline.ico")));

    // A request the server holds past the time limit: offline.
    const QString path = QStringLiteral("/t/held");
    market.queueReply(path, FakeReply::held());
    const auto release = qScopeGuard([&market] { market.releaseHeld(); });
    {
        ShortLimitFor limit(market, path, 500);
        QObject context;
        bool ended = false;
        KeyedAnswer::get(market.baseUrl() + path, &context, [&ended](const KeyedAnswer::Reply &) {
            ended = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(ended, 10000);
    }
    QTRY_VERIFY(!status.isEmpty());
    QCOMPARE(status.last().first().toBool(), false);
    QCOMPARE(iconImage(tray->trayIcon()->icon()), grey);

    // The server is back, and speaks on the push channel alone: online again, at once.
    market.releaseHeld();
    status.clear();
    market.sendPush(PushServer::payloadFrame(QJsonObject {{"type", "back"}}));
    QTRY_VERIFY_WITH_TIMEOUT(!status.isEmpty(), 5000);
    QCOMPARE(status.last().first().toBool(), true);
    QCOMPARE(CommonData::getInstance()->netErrState, 0);
    QVERIFY(iconImage(tray->trayIcon()->icon()) != grey);
    QVERIFY(tray->trayIcon()->toolTip().endsWith(QStringLiteral("状态：在线")));
}

TORAVI_TEST_CLASS(PushTest)
#include "PushTest.moc"
