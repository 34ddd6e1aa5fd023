#include "mainframe/CommonPageWidget.h"
#include "net/ProxyInForce.h"
#include "tests/support/TestSupport.h"
#include "tests/support/TunnelProxy.h"
#include "web/WebEngineView.h"
#include "web/WebProxyFollow.h"

#include <QSignalSpy>
#include <QWebEnginePage>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

proxypara_t httpProxy(quint16 port)
{
    proxypara_t proxy;
    proxy.type = 1;
    proxy.serverip = QStringLiteral("127.0.0.1");
    proxy.serverport = QString::number(port);
    return proxy;
}

// One tab of the program's page container, loading url.
struct WebTab
{
    explicit WebTab(const QUrl &url)
    {
        pages.resize(800, 600);
        pages.show();
        view = qobject_cast<WebEngineView *>(pages.addWebWidget(url.toString(), false).second);
    }
    CommonPageWidget pages;
    WebEngineView *view = nullptr;
};

bool asked(const TunnelProxy &proxy, const QString &line)
{
    const QStringList requests = proxy.requests();
    return std::any_of(requests.cbegin(), requests.cend(), [&line](const QString &request) {
        return request.startsWith(line);
    });
}

} // namespace

// The web engine reads the program's proxy only when a request makes it look, and that request
// still goes the old way: a page opened right after 确认 goes through the new proxy.
class WebProxyChangeTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void aPageRightAfterAChangeGoesThroughTheNewProxy_data();
    void aPageRightAfterAChangeGoesThroughTheNewProxy();
};

void WebProxyChangeTest::cleanup()
{
    ProxyInForce::apply(proxypara_t());
}

void WebProxyChangeTest::aPageRightAfterAChangeGoesThroughTheNewProxy_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QString>("request"); // how the proxy sees the second page
    // Loopback addresses never go through a proxy: names of the platform's, only the proxies
    // answer them.
    QTest::newRow("a plain page") << "http"
                                  << "GET http://second.toravi.example/";
    QTest::newRow("a tunnelled page") << "https"
                                      << "CONNECT second.toravi.example:443";
}

void WebProxyChangeTest::aPageRightAfterAChangeGoesThroughTheNewProxy()
{
    QFETCH(QString, scheme);
    QFETCH(QString, request);
    TunnelProxy before(TunnelProxy::Carries);
    TunnelProxy after(TunnelProxy::Carries);
    ProxyInForce::apply(httpProxy(before.port()));
    {
        // The engine has used the proxy before the change.
        WebTab first(QUrl(QStringLiteral("http://first.toravi.example/")));
        QVERIFY(first.view);
        QTRY_VERIFY_WITH_TIMEOUT(asked(before, QStringLiteral("GET http://first.toravi.example/")),
                                 15000);
    }

    // 确认 puts the new proxy in force; the engine looks at it at once, and the page asked for
    // right after goes the new way.
    QSignalSpy looked(WebProxyFollow::instance(), &WebProxyFollow::looked);
    ProxyInForce::apply(httpProxy(after.port()));
    QVERIFY(looked.wait(15000));
    WebTab second(QUrl(scheme + QStringLiteral("://second.toravi.example/")));
    QVERIFY(second.view);
    QTRY_VERIFY_WITH_TIMEOUT(asked(after, request), 15000);
    QVERIFY2(!asked(before, request), qPrintable(before.requests().join(QLatin1Char('\n'))));
}

TORAVI_TEST_CLASS(WebProxyChangeTest)
#include "WebProxyChangeTest.moc"
