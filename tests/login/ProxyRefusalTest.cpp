#include "LoginRoadFixture.h"
#include "app/CommonMethod.h"
#include "app/ProxyPasswordStore.h"
#include "app/QuilloDefaultConfig.h"
#include "login/LoginHint.h"
#include "net/LimitedAccessManager.h"
#include "net/ServerHosts.h"
#include "platform/ChildEnvironment.h"
#include "platform/CredentialStore.h"
#include "tests/support/TunnelProxy.h"

#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QScopeGuard>

namespace {

// 代理设置 as the merchant saved it; the password as an older version left it in the file (the
// program reads it all the same, whatever the keyring does).
void saveProxy(int type, quint16 port, const QString &user, const QString &password)
{
    const QString file = QuilloDefaultConfig::settingsFile();
    CommonMethod::setConfig(file, QStringLiteral("Net/proxy"), QString::number(type));
    CommonMethod::setConfig(file, QStringLiteral("Net/serverip"), QStringLiteral("127.0.0.1"));
    CommonMethod::setConfig(file, QStringLiteral("Net/serverport"), QString::number(port));
    CommonMethod::setConfig(file, QStringLiteral("Net/username"), user);
    CommonMethod::setConfig(file, QStringLiteral("Net/password"), password);
}

QString loginProxyHint(const QString &reason)
{
    return reason + QStringLiteral("，请点击上方的设置按钮，在“代理设置...”中检查");
}

} // namespace

// The start of the login behind a proxy of the merchant's: the start's own lookups go to the
// platform's https hosts through a CONNECT tunnel, as they do for every merchant (Qt sends
// loopback addresses past any proxy, so the loopback override is off here).
class ProxyRefusalTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void startBehindARefusingProxyLivesAndNamesTheRefusal_data();
    void startBehindARefusingProxyLivesAndNamesTheRefusal();
    void noProxySavedSendsPastTheDesktopsProxy();

private:
    QByteArray m_override;
};

void ProxyRefusalTest::init()
{
    LoginRoad::freshStart();
    CredentialStore::setTimeout(CredentialStore::DefaultTimeout);
    CredentialStore::forgetState();
    m_override = qgetenv("TORAVI_SERVER_OVERRIDE");
}

void ProxyRefusalTest::cleanup()
{
    qputenv("TORAVI_SERVER_OVERRIDE", m_override);
    CommonData::getInstance()->setBasePath();
    CredentialStore::setProbe({});
    CredentialStore::forgetState();
    saveProxy(0, 0, QString(), QString());
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    NetWorkProc::getInstance()->clearAccessCache();
}

void ProxyRefusalTest::startBehindARefusingProxyLivesAndNamesTheRefusal_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("keyring");
    QTest::addColumn<QString>("hint");
    const QString refused = loginProxyHint(QStringLiteral("代理服务器拒绝了用户名或密码"));
    const int none = int(CredentialStore::State::Absent);
    QTest::newRow("407 to every tunnel, no user name")
        << int(TunnelProxy::AsksAlways) << QString() << QString() << none << refused;
    QTest::newRow("407 to every tunnel, a wrong password")
        << int(TunnelProxy::AsksAlways) << "shopuser"
        << "wrong" << none << refused;
    QTest::newRow("401 to a wrong password") << int(TunnelProxy::RefusesPassword) << "shopuser"
                                             << "wrong" << none << refused;
    // The proxy keeps the connection after its 407 and closes it then, as HTTP/1.1 lets it.
    QTest::newRow("407 kept open then closed, a wrong password")
        << int(TunnelProxy::AsksThenCloses) << "shopuser"
        << "wrong" << none << refused;
    QTest::newRow("407 kept open then closed, no user name")
        << int(TunnelProxy::AsksThenCloses) << QString() << QString() << none << refused;
    QTest::newRow("keyring absent, 401 to the password")
        << int(TunnelProxy::RefusesPassword) << "shopuser" << QString()
        << int(CredentialStore::State::Absent) << ProxyPasswordTexts::notRead();
    QTest::newRow("keyring locked, 401 to the password")
        << int(TunnelProxy::RefusesPassword) << "shopuser" << QString()
        << int(CredentialStore::State::Locked) << ProxyPasswordTexts::notRead();
    QTest::newRow("keyring locked, 407 to every tunnel")
        << int(TunnelProxy::AsksAlways) << "shopuser" << QString()
        << int(CredentialStore::State::Locked) << ProxyPasswordTexts::notRead();
}

void ProxyRefusalTest::startBehindARefusingProxyLivesAndNamesTheRefusal()
{
    QFETCH(int, kind);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(int, keyring);
    QFETCH(QString, hint);
    TunnelProxy proxy {TunnelProxy::Kind(kind)};
    CredentialStore::setProbe({});
    CredentialStore::forgetState();
    saveProxy(1, proxy.port(), user, password);
    // Whatever an earlier test left, the desktop's keyring is as the row says.
    const auto state = CredentialStore::State(keyring);
    CredentialStore::setProbe([state] { return state; });
    CredentialStore::forgetState();
    qunsetenv("TORAVI_SERVER_OVERRIDE");
    CommonData::getInstance()->setBasePath();

    // The start is busy building its windows while its first lookup goes out: the proxy has
    // the tunnel's request before the thread that sent it comes back to its events.
    auto *manager = qobject_cast<LimitedAccessManager *>(NetWorkProc::getInstance()->manager());
    QVERIFY(manager);
    bool held = false;
    const QMetaObject::Connection busy
        = connect(manager, &LimitedAccessManager::sent, this, [&proxy, &held] {
              if (!held)
                  held = proxy.heads.tryAcquire(1, 5000);
          });
    LoginRoad road;
    disconnect(busy);
    QVERIFY(held);

    const int index = road.waitHint(HintNetworkHiccup, 10000);
    QVERIFY(index >= 0);
    QCOMPARE(road.hintText(index), hint);
    const QString platform
        = QUrl(ServerHosts::productionOrigin(ServerHosts::MerchantPlatform)).host();
    QVERIFY2(proxy.requests().contains(QStringLiteral("CONNECT %1:443 HTTP/1.1").arg(platform)),
             qPrintable(proxy.requests().join(QLatin1Char('|'))));
    // A saved password goes with the CONNECT itself once the proxy said it takes Basic: the
    // start's first lookups may have gone before it said so, without it (and a proxy that
    // closes after its 407 is not answered on the connections made then).
    if (!password.isEmpty()) {
        QTRY_VERIFY(LimitedAccessManager::schemeKnown(QNetworkProxy::applicationProxy()));
        LimitedAccessManager fresh;
        QNetworkReply *again = fresh.get(
            QNetworkRequest(QUrl(ServerHosts::productionOrigin(ServerHosts::MerchantPlatform))));
        QTRY_VERIFY(again->isFinished());
        const QString pair = user + QLatin1Char(':') + password;
        QVERIFY2(proxy.authorizations().contains(pair),
                 qPrintable(proxy.authorizations().join(QLatin1Char('|'))));
    }
}

// The desktop's proxy variables (a SOCKS one too) are no choice of the merchant's: with
// 不使用代理 saved, the start sends past them, and the helper programs it starts get none.
void ProxyRefusalTest::noProxySavedSendsPastTheDesktopsProxy()
{
    TunnelProxy desktop(TunnelProxy::Carries);
    const QByteArray address = "http://127.0.0.1:" + QByteArray::number(desktop.port());
    const QList<QByteArray> names = {"http_proxy", "https_proxy", "all_proxy", "HTTPS_PROXY"};
    for (const QByteArray &name : names)
        qputenv(name.constData(), name == "all_proxy" ? "socks5://127.0.0.1:1" : address);
    const auto unset = qScopeGuard([&names] {
        for (const QByteArray &name : names)
            qunsetenv(name.constData());
    });
    // Qt's own default on this desktop.
    QNetworkProxyFactory::setUseSystemConfiguration(true);
    saveProxy(0, 0, QString(), QString());
    qunsetenv("TORAVI_SERVER_OVERRIDE");
    CommonData::getInstance()->setBasePath();

    LoginRoad road;
    // Qt never proxies loopback addresses: the platform's own name shows where requests go.
    QNetworkAccessManager manager;
    QNetworkReply *reply
        = manager.get(QNetworkRequest(QUrl(QStringLiteral("http://proxied.toravi.example/"))));
    QVERIFY(TestSupport::waitUntil([reply] { return reply->isFinished(); }, 10000));
    delete reply;
    QCOMPARE(desktop.requests(), QStringList());
    QCOMPARE(QNetworkProxyFactory::proxyForQuery(
                 QNetworkProxyQuery(QUrl(QStringLiteral("https://mer.toravi.example/"))))
                 .value(0)
                 .type(),
             QNetworkProxy::NoProxy);

    // The program's own environment keeps them for the desktop's programs; its own helper
    // programs go without them.
    for (const QByteArray &name : names) {
        QVERIFY2(qEnvironmentVariableIsSet(name.constData()), name.constData());
        QVERIFY2(!ChildEnvironment::ownPrograms().contains(QString::fromLatin1(name)),
                 name.constData());
    }
}

TORAVI_TEST_CLASS(ProxyRefusalTest)
#include "ProxyRefusalTest.moc"
