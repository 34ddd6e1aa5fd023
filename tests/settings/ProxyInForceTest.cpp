#include "net/ProxyInForce.h"
#include "app/QuilloDefaultConfig.h"
#include "app/SavedProxy.h"
#include "net/LimitedAccessManager.h"
#include "net/NetWorkProc.h"
#include "net/ProxyFailure.h"
#include "platform/CredentialStore.h"
#include "settings/ProxySetWidget.h"
#include "tests/support/ProxiedFetch.h"
#include "tests/support/TestSupport.h"
#include "tests/support/TunnelProxy.h"

#include <QComboBox>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include <functional>
#include <memory>

using namespace ProxiedFetch;

// The proxy the merchant confirms is the proxy of every connection from the next request on:
// the program's long-lived manager and the managers made for one lookup alike, whatever they
// sent through the proxy before. No test clears a cache of Qt's or of the program's.
class ProxyInForceTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void aConfirmedPasswordIsInForceFromTheNextRequest_data();
    void aConfirmedPasswordIsInForceFromTheNextRequest();
    void aProxyThatTurnsToRefusingMidRunIsToldAtOnce_data();
    void aProxyThatTurnsToRefusingMidRunIsToldAtOnce();
};

void ProxyInForceTest::init()
{
    // The keyring of the tests' own session keeps the password.
    CredentialStore::setProbe({});
    CredentialStore::forgetState();
}

void ProxyInForceTest::cleanup()
{
    SavedProxy::save(proxypara_t());
    ProxyInForce::apply(proxypara_t());
}

void ProxyInForceTest::aConfirmedPasswordIsInForceFromTheNextRequest_data()
{
    QTest::addColumn<bool>("main");
    QTest::newRow("the program's long-lived manager") << true;
    QTest::newRow("a manager of one lookup") << false;
}

void ProxyInForceTest::aConfirmedPasswordIsInForceFromTheNextRequest()
{
    QFETCH(bool, main);
    TunnelProxy proxy(TunnelProxy::ChecksPassword);
    proxy.setCredentials("shopuser:right");
    // A manager of one lookup lives for its request alone, as the program's lookups do.
    const auto manager = [main]() -> std::unique_ptr<QNetworkAccessManager, void (*)(QObject *)> {
        if (main)
            return {NetWorkProc::getInstance()->manager(), [](QObject *) {
                    }};
        return {new LimitedAccessManager, [](QObject *object) {
                    object->deleteLater();
                }};
    };
    struct Step
    {
        const char *password;
        bool through;
    };
    // Wrong, corrected, spoiled again, corrected again: each in force from the next request.
    for (const Step &step : {Step {"wrong", false},
                             Step {"right", true},
                             Step {"spoiled", false},
                             Step {"right", true}}) {
        const QString password = QString::fromLatin1(step.password);
        QVERIFY(confirmProxy(proxy.port(), QStringLiteral("shopuser"), password));
        // Nothing goes to a proxy before it said how it wants the password.
        QVERIFY(learnScheme());
        for (const QUrl &url : {kPlain, kTunnel}) {
            const auto through = manager();
            const Outcome outcome = fetch(through.get(), url);
            QVERIFY2(outcome.ended, qPrintable(url.toString()));
            const QString sent = proxy.authorizations().value(proxy.authorizations().size() - 1);
            QCOMPARE(sent, QStringLiteral("shopuser:") + password);
            // Refused, it is told so; through, the far side answered (the plain request) or
            // the tunnel was opened (the test's proxy speaks no TLS behind it).
            QCOMPARE(outcome.reason == QStringLiteral("代理服务器拒绝了用户名或密码"),
                     !step.through);
            if (url == kPlain)
                QCOMPARE(outcome.error == QNetworkReply::NoError, step.through);
        }
    }
}

// With a password saved, a proxy that starts refusing it (its password changed) is told at once
// with the refusal, as without one, not as a silence ended by the time limit.
void ProxyInForceTest::aProxyThatTurnsToRefusingMidRunIsToldAtOnce_data()
{
    QTest::addColumn<int>("refusal");
    QTest::newRow("407 with Connection: close") << int(TunnelProxy::AsksAlways);
    QTest::newRow("407 kept open, then closed") << int(TunnelProxy::AsksThenCloses);
}

void ProxyInForceTest::aProxyThatTurnsToRefusingMidRunIsToldAtOnce()
{
    QFETCH(int, refusal);
    TunnelProxy proxy(TunnelProxy::ChecksPassword);
    proxy.setRefusal(TunnelProxy::Kind(refusal));
    proxy.setCredentials("shopuser:right");
    QVERIFY(confirmProxy(proxy.port(), QStringLiteral("shopuser"), QStringLiteral("right")));
    QVERIFY(learnScheme());
    QNetworkAccessManager *manager = NetWorkProc::getInstance()->manager();
    for (const QUrl &url : {kTunnel, kPlain}) {
        const Outcome through = fetch(manager, url);
        QVERIFY(through.ended);
        QVERIFY(through.reason.isEmpty());
    }

    proxy.setCredentials("shopuser:changed");
    for (const QUrl &url : {kTunnel, kPlain}) {
        const Outcome refused = fetch(manager, url);
        QVERIFY2(refused.ended, qPrintable(url.toString()));
        QCOMPARE(refused.reason, QStringLiteral("代理服务器拒绝了用户名或密码"));
    }
}

TORAVI_TEST_CLASS(ProxyInForceTest)
#include "ProxyInForceTest.moc"
