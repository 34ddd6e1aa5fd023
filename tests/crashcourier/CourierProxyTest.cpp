/*
 * Checks from a table which proxy CourierProxy::forUrl() returns for an upload address, a login
 * and a set of environment variables. The proxy is turned into one line of text for the
 * comparison, and an empty expectation stands for the type DefaultProxy.
 */
#include "crashcourier/CourierProxy.h"
#include "tests/support/TestSupport.h"

#include <QNetworkProxy>
#include <QUrl>

using courier::CourierProxy;

// The proxy of the courier's upload: the address its environment names for the upload's scheme,
// with the user name and password handed over on standard input.
class CourierProxyTest : public QObject
{
    Q_OBJECT
private slots:
    void proxyOfTheUpload_data();
    void proxyOfTheUpload();
};

void CourierProxyTest::proxyOfTheUpload_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("given");
    QTest::addColumn<QStringList>("environment");
    // "" when Qt is left to the environment; else "host:port user:password".
    QTest::addColumn<QString>("expected");
    // The two addresses differ, so the result shows which variable was read. Both spellings of a
    // name agree, so their precedence does not matter.
    const QStringList ours {QStringLiteral("http_proxy=http://10.0.0.5:3128"),
                            QStringLiteral("https_proxy=http://10.0.0.6:3129"),
                            QStringLiteral("HTTP_PROXY=http://10.0.0.5:3128"),
                            QStringLiteral("HTTPS_PROXY=http://10.0.0.6:3129")};
    QTest::newRow("an https server: https_proxy")
        << "https://crash.toravi.example/r" << true << ours << "10.0.0.6:3129 shopuser:p@ss:w";
    QTest::newRow("a plain server: http_proxy")
        << "http://127.0.0.1:9/r" << true << ours << "10.0.0.5:3128 shopuser:p@ss:w";
    QTest::newRow("upper case alone")
        << "https://crash.toravi.example/r" << true
        << QStringList {QStringLiteral("HTTPS_PROXY=http://10.0.0.7:8000")}
        << "10.0.0.7:8000 shopuser:p@ss:w";
    // With no https_proxy the other variable serves, and its address is accepted without a scheme
    // in front.
    QTest::newRow("an https server, http_proxy alone")
        << "https://crash.toravi.example/r" << true
        << QStringList {QStringLiteral("http_proxy=10.0.0.8:8001")}
        << "10.0.0.8:8001 shopuser:p@ss:w";
    // The addresses are all there, but with no login handed over they are not used.
    QTest::newRow("no proxy of the merchant's: the desktop's as found")
        << "https://crash.toravi.example/r" << false << ours << "";
    QTest::newRow("handed over but no address")
        << "https://crash.toravi.example/r" << true << QStringList() << "";
    // A SOCKS address must not be turned into an HTTP proxy, so the result is the same as with no
    // address.
    QTest::newRow("not an http proxy")
        << "https://crash.toravi.example/r" << true
        << QStringList {QStringLiteral("https_proxy=socks5://10.0.0.9:1080")} << "";
}

void CourierProxyTest::proxyOfTheUpload()
{
    QFETCH(QString, url);
    QFETCH(bool, given);
    QFETCH(QStringList, environment);
    QFETCH(QString, expected);
    QProcessEnvironment variables;
    // Splits at the first equals sign only: the name is what stands before it, and the value keeps
    // any further ones.
    for (const QString &variable : qAsConst(environment))
        variables.insert(variable.section(QLatin1Char('='), 0, 0),
                         variable.section(QLatin1Char('='), 1));
    CrashHandover::ProxyLogin login;
    login.given = given;
    login.user = QStringLiteral("shopuser");
    // The characters @ and : separate the parts of a proxy address, so this password shows that
    // the login is passed on whole.
    login.password = QStringLiteral("p@ss:w");
    const QNetworkProxy proxy = CourierProxy::forUrl(QUrl(url), login, variables);
    if (expected.isEmpty()) {
        QCOMPARE(proxy.type(), QNetworkProxy::DefaultProxy);
        return;
    }
    QCOMPARE(proxy.type(), QNetworkProxy::HttpProxy);
    // Passing user and password in one arg() call keeps a percent sign in the first from being
    // read as a place marker for the second.
    QCOMPARE(QStringLiteral("%1:%2 %3:%4")
                 .arg(proxy.hostName())
                 .arg(proxy.port())
                 .arg(proxy.user(), proxy.password()),
             expected);
}

TORAVI_TEST_CLASS(CourierProxyTest)
#include "CourierProxyTest.moc"
