#include "app/SavedProxy.h"
#include "net/LimitedAccessManager.h"
#include "net/NetWorkProc.h"
#include "net/ProxyFailure.h"
#include "net/ProxyInForce.h"
#include "tests/support/ProxiedFetch.h"
#include "tests/support/TestSupport.h"
#include "tests/support/TunnelProxy.h"

#include <QElapsedTimer>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QTest>

#include <functional>
#include <memory>

using namespace ProxiedFetch;

namespace {

const QString kRefused = QStringLiteral("代理服务器拒绝了用户名或密码");
const QString kUnsupported = QStringLiteral("代理服务器要求的认证方式不受支持");

void putInForce(quint16 port, const QString &password)
{
    proxypara_t proxy;
    proxy.type = 1;
    proxy.serverip = QStringLiteral("127.0.0.1");
    proxy.serverport = QString::number(port);
    proxy.username = QStringLiteral("shopuser");
    proxy.password = password;
    ProxyInForce::apply(proxy);
}

// The schemes answered, and what a proxy does with its connection after a 407: keeps it, says it
// closes it, or closes it without saying so (which crashed Qt when it answered there).
const struct
{
    const char *name;
    TunnelProxy::Scheme scheme;
} kSchemes[] = {{"Digest", TunnelProxy::Digest}, {"Basic", TunnelProxy::Basic}};
const struct
{
    const char *name;
    TunnelProxy::Kind kind;
} kRefusals[] = {{"keeps the connection", TunnelProxy::AsksKeepingOpen},
                 {"says it closes", TunnelProxy::AsksAlways},
                 {"closes without saying so", TunnelProxy::AsksThenCloses}};

int headsWith(const TunnelProxy &proxy, const QByteArray &field)
{
    int count = 0;
    for (const QByteArray &head : proxy.allHeads())
        count += head.contains("\r\n" + field) ? 1 : 0;
    return count;
}

} // namespace

// A proxy's password goes as the proxy asks for it: Basic only to a proxy that asked for Basic,
// Digest answered, a refused password told as refused and a scheme nobody can answer told as
// such, whatever the proxy does with its connection after a 407 (keeps it, says it closes it,
// or closes it without saying so, which crashed Qt when it answered there). Through the
// program's long-lived manager and a manager of one lookup alike.
class ProxySchemeTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void aProxyIsAnsweredAsItAsks_data();
    void aProxyIsAnsweredAsItAsks();
    void theFirstRequestGoesWithTheProxysWay_data();
    void theFirstRequestGoesWithTheProxysWay();
    void aRefusalIsToldWithoutWaitingOnTheProxy();
    void aDigestProxyThatCannotReachTheFarSideIsNoRefusal();
    void aSchemeNobodyAnswersIsToldAsSuch_data();
    void aSchemeNobodyAnswersIsToldAsSuch();
};

void ProxySchemeTest::cleanup()
{
    ProxyInForce::apply(proxypara_t());
}

void ProxySchemeTest::aProxyIsAnsweredAsItAsks_data()
{
    QTest::addColumn<int>("scheme");
    QTest::addColumn<int>("refusal");
    QTest::addColumn<bool>("main");
    QTest::addColumn<bool>("right");
    for (const auto &scheme : kSchemes) {
        for (const auto &refusal : kRefusals) {
            for (const bool main : {true, false}) {
                for (const bool right : {true, false}) {
                    QTest::addRow("%s, %s, %s, %s",
                                  scheme.name,
                                  refusal.name,
                                  main ? "long-lived manager" : "one lookup",
                                  right ? "right password" : "wrong password")
                        << int(scheme.scheme) << int(refusal.kind) << main << right;
                }
            }
        }
    }
}

void ProxySchemeTest::aProxyIsAnsweredAsItAsks()
{
    QFETCH(int, scheme);
    QFETCH(int, refusal);
    QFETCH(bool, main);
    QFETCH(bool, right);
    TunnelProxy proxy(TunnelProxy::ChecksPassword);
    proxy.setScheme(TunnelProxy::Scheme(scheme));
    proxy.setRefusal(TunnelProxy::Kind(refusal));
    proxy.setCredentials("shopuser:right");
    putInForce(proxy.port(), right ? QStringLiteral("right") : QStringLiteral("wrong"));
    QVERIFY(learnScheme());

    std::unique_ptr<QNetworkAccessManager, std::function<void(QNetworkAccessManager *)>> manager(
        main ? NetWorkProc::getInstance()->manager() : new LimitedAccessManager,
        [main](QNetworkAccessManager *made) {
            if (!main)
                made->deleteLater();
        });
    for (const QUrl &url : {kPlain, kTunnel, kTunnel}) {
        const Outcome outcome = fetch(manager.get(), url);
        QVERIFY2(outcome.ended, qPrintable(url.toString()));
        // Through, the far side answered (the plain request) or the tunnel was opened (the
        // test's proxy speaks no TLS behind it).
        QCOMPARE(outcome.reason, right ? QString() : kRefused);
        if (url == kPlain)
            QCOMPARE(outcome.error == QNetworkReply::NoError, right);
    }

    const int basic = headsWith(proxy, "Proxy-Authorization: Basic");
    const int digest = headsWith(proxy, "Proxy-Authorization: Digest username=\"shopuser\"");
    if (scheme == TunnelProxy::Digest) {
        // Never the password in clear to a proxy that takes a digest of it.
        QCOMPARE(basic, 0);
        QVERIFY(digest > 0);
    } else {
        QCOMPARE(digest, 0);
        const QString pair
            = right ? QStringLiteral("shopuser:right") : QStringLiteral("shopuser:wrong");
        QVERIFY2(proxy.authorizations().contains(pair),
                 qPrintable(proxy.authorizations().join(QLatin1Char('|'))));
    }
}

// A proxy put in force is asked at once how it wants the password (it may take a digest of it),
// before any request: the merchant's first login behind it goes with the password and is not told
// of a refused one. The requests after it go through as well.
void ProxySchemeTest::theFirstRequestGoesWithTheProxysWay_data()
{
    QTest::addColumn<int>("scheme");
    QTest::addColumn<int>("refusal");
    QTest::addColumn<QUrl>("first");
    for (const auto &scheme : kSchemes) {
        for (const auto &refusal : kRefusals) {
            for (const QUrl &first : {kTunnel, kPlain}) {
                QTest::addRow("%s, %s, %s first",
                              scheme.name,
                              refusal.name,
                              first == kTunnel ? "a tunnel" : "a plain request")
                    << int(scheme.scheme) << int(refusal.kind) << first;
            }
        }
    }
}

void ProxySchemeTest::theFirstRequestGoesWithTheProxysWay()
{
    QFETCH(int, scheme);
    QFETCH(int, refusal);
    QFETCH(QUrl, first);
    TunnelProxy proxy(TunnelProxy::ChecksPassword);
    proxy.setScheme(TunnelProxy::Scheme(scheme));
    proxy.setRefusal(TunnelProxy::Kind(refusal));
    proxy.setCredentials("shopuser:right");
    // A slow proxy, and no request yet.
    proxy.setAnswerDelay(300);
    putInForce(proxy.port(), QStringLiteral("right"));
    QTRY_VERIFY_WITH_TIMEOUT(LimitedAccessManager::schemeKnown(QNetworkProxy::applicationProxy()),
                             5000);
    proxy.setAnswerDelay(0);
    QNetworkAccessManager *manager = NetWorkProc::getInstance()->manager();
    const Outcome outcome = fetch(manager, first);
    QVERIFY(outcome.ended);
    QCOMPARE(outcome.reason, QString());
    if (first == kPlain)
        QCOMPARE(outcome.error, QNetworkReply::NoError);
    const QList<QByteArray> heads = proxy.allHeads();
    QVERIFY(!heads.isEmpty());
    QVERIFY(heads.first().contains("ToraviAssist proxy check"));
    for (const QUrl &url : {kTunnel, kPlain, kTunnel}) {
        const Outcome next = fetch(manager, url);
        QVERIFY2(next.ended, qPrintable(url.toString()));
        QCOMPARE(next.reason, QString());
    }
    if (scheme == TunnelProxy::Digest)
        QCOMPARE(headsWith(proxy, "Proxy-Authorization: Basic"), 0);
}

// A proxy that answers a tunnel's password with a 401 gives Qt the code of a proxy that cannot
// be reached: the refusal is told from what Qt says, with no look at the proxy from the thread
// that sent the request (here a connection to it would wait: its queue is full by then).
void ProxySchemeTest::aRefusalIsToldWithoutWaitingOnTheProxy()
{
    TunnelProxy proxy(TunnelProxy::RefusesPassword);
    putInForce(proxy.port(), QStringLiteral("wrong"));
    QVERIFY(learnScheme());
    proxy.setFullAfterAnswer(true);
    QElapsedTimer clock;
    clock.start();
    const Outcome outcome = fetch(NetWorkProc::getInstance()->manager(), kTunnel);
    QVERIFY(outcome.ended);
    QCOMPARE(outcome.reason, kRefused);
    // A loopback answer takes milliseconds; a wait on the full proxy would take a second.
    QVERIFY2(clock.elapsed() < 600, qPrintable(QString::number(clock.elapsed())));
}

// A Digest proxy that takes the password and then cannot reach the far side (a 502 to the
// tunnel, which Qt words as it words a 401) is not told as refusing the password: a refused
// Digest answer comes back as a 407.
void ProxySchemeTest::aDigestProxyThatCannotReachTheFarSideIsNoRefusal()
{
    TunnelProxy proxy(TunnelProxy::ChecksPassword, 502);
    proxy.setScheme(TunnelProxy::Digest);
    proxy.setRefusal(TunnelProxy::AsksKeepingOpen);
    proxy.setCredentials("shopuser:right");
    putInForce(proxy.port(), QStringLiteral("right"));
    QVERIFY(learnScheme());
    const Outcome outcome = fetch(NetWorkProc::getInstance()->manager(), kTunnel);
    QVERIFY(outcome.ended);
    QVERIFY(outcome.error != QNetworkReply::NoError);
    QCOMPARE(outcome.reason, QStringLiteral("代理服务器连接失败"));
    QVERIFY(headsWith(proxy, "Proxy-Authorization: Digest username=\"shopuser\"") > 0);
}

void ProxySchemeTest::aSchemeNobodyAnswersIsToldAsSuch_data()
{
    QTest::addColumn<QString>("password");
    QTest::newRow("a password saved") << "right";
    QTest::newRow("no password saved") << QString();
}

void ProxySchemeTest::aSchemeNobodyAnswersIsToldAsSuch()
{
    QFETCH(QString, password);
    TunnelProxy proxy(TunnelProxy::AsksAlways);
    proxy.setScheme(TunnelProxy::Unsupported);
    putInForce(proxy.port(), password);
    QVERIFY(learnScheme());
    auto *oneLookup = new LimitedAccessManager;
    const QList<QNetworkAccessManager *> managers {NetWorkProc::getInstance()->manager(),
                                                   oneLookup};
    for (QNetworkAccessManager *manager : managers) {
        for (const QUrl &url : {kPlain, kTunnel}) {
            const Outcome outcome = fetch(manager, url);
            QVERIFY2(outcome.ended, qPrintable(url.toString()));
            QCOMPARE(outcome.reason, kUnsupported);
        }
    }
    oneLookup->deleteLater();
    QCOMPARE(headsWith(proxy, "Proxy-Authorization:"), 0);
}

TORAVI_TEST_CLASS(ProxySchemeTest)
#include "ProxySchemeTest.moc"
