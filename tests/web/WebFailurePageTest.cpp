/*
 * Drives a web tab through failed, refused, missing, silent and interrupted loads against a fake
 * server on loopback, and checks what text, title and address the tab ends up with. The port is
 * chosen and published in the environment before anything listens on it, so a test decides when
 * the server appears by calling the start helper, and can begin with a refused connection. Page
 * loads, text extraction and scripts are all asynchronous, so results are polled with timeouts,
 * not read straight after the action. Retries reuse the same port, which keeps the address that
 * failed valid once the server is up.
 */
#include "mainframe/CommonPageWidget.h"
#include "net/RequestTimeLimit.h"
#include "tests/fakemarket/FakeMarket.h"
#include "tests/support/TestSupport.h"
#include "web/WebEngineView.h"

#include <QAction>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTcpServer>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QtTest>

#include <csignal>
#include <memory>

namespace {
// The tests look for the title and the body text separately, so changing either string here means
// changing the expectations below.
const QByteArray kShopPage = QByteArrayLiteral(
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>店铺首页</title></head>"
    "<body>欢迎光临本店</body></html>");

// A port nothing listens on: the system hands one out and it is closed at once.
quint16 closedPort()
{
    QTcpServer server;
    // Zero stands for failure, and init() turns it into a failed test.
    if (!server.listen(QHostAddress::LocalHost, 0))
        return 0;
    // Read before close(), because a server that is not listening reports port 0.
    const quint16 port = server.serverPort();
    server.close();
    return port;
}

// Turns the callback-based toPlainText() into a blocking call. An empty string means either an
// empty page or no answer within 10 seconds.
QString plainText(QWebEnginePage *page)
{
    QString text;
    bool done = false;
    page->toPlainText([&](const QString &result) {
        text = result;
        done = true;
    });
    // qWaitFor keeps processing events, which the engine needs to deliver the callback; a plain
    // loop on done would never end.
    if (!QTest::qWaitFor([&] { return done; }, 10000))
        return QString();
    return text;
}

// A web tab of the page container, with its bridge for platform pages.
struct WebTab
{
    // Starts the load at once, so server replies and time limits have to be set up before a tab is
    // built. If the container returns no WebEngineView, view and page stay null, which is why each
    // test checks view first.
    explicit WebTab(const QUrl &url)
    {
        const auto made = pages.addWebWidget(url.toString(), false);
        view = qobject_cast<WebEngineView *>(made.second);
        if (view)
            page = view->page();
    }

    CommonPageWidget pages;
    WebEngineView *view = nullptr;
    QWebEnginePage *page = nullptr;
};
} // namespace

// QtTest runs init() and cleanup() around each test function, and around each data row, so every
// row gets its own port and server.
class WebFailurePageTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // An unset variable reads as empty, and cleanup() relies on that to choose between
        // unsetting it and writing the old value back.
        m_savedOverride = qgetenv("TORAVI_SERVER_OVERRIDE");
        m_port = closedPort();
        QVERIFY(m_port != 0);
        m_market = std::make_unique<FakeMarket>();
        m_market->setHandler("GET", QStringLiteral("/shop"), [](const FakeRequest &) {
            return FakeReply::raw(kShopPage, "text/html; charset=utf-8");
        });
        m_market->setHandler("GET", QStringLiteral("/slow"), [](const FakeRequest &) {
            FakeReply reply = FakeReply::raw(kShopPage, "text/html; charset=utf-8");
            // Three seconds keep this load pending long enough for a test to stop or replace it
            // midway.
            reply.delayMs = 3000;
            return reply;
        });
        FakeReply file = FakeReply::raw("a,b\n1,2\n", "application/octet-stream");
        // The attachment header makes the engine raise a download where it would otherwise show a
        // page, so the load ends without a new document.
        file.headers.append(qMakePair(QByteArrayLiteral("Content-Disposition"),
                                      QByteArrayLiteral("attachment; filename=\"goods.csv\"")));
        m_market->setAlwaysReply(QStringLiteral("/file"), file);
        // The fake stands for the platform: its pages are trusted with the bridge.
        qputenv("TORAVI_SERVER_OVERRIDE",
                QStringLiteral("http://127.0.0.1:%1").arg(m_port).toUtf8());
    }

    // Also runs after a failed check has left a test early, so the override does not reach later
    // tests.
    void cleanup()
    {
        m_market.reset();
        if (m_savedOverride.isEmpty())
            qunsetenv("TORAVI_SERVER_OVERRIDE");
        else
            qputenv("TORAVI_SERVER_OVERRIDE", m_savedOverride);
    }

    // The server goes away under a loaded tab: a Chinese failure page under the page's own
    // name, without the bridge, whose retry brings the real page back once the server is up.
    void goneServerShowsFailurePageAndRetryLoadsIt()
    {
        QVERIFY(startMarket());
        const QUrl shop(m_market->url(QStringLiteral("/shop")));
        WebTab tab(shop);
        QVERIFY(tab.view);
        QTRY_VERIFY_WITH_TIMEOUT(tab.view->title() == QStringLiteral("店铺首页"), 15000);
        // Kept to check after the retry that this same channel object is attached again, not
        // merely some channel.
        QWebChannel *bridge = tab.page->webChannel();
        QVERIFY(bridge);
        QSignalSpy finished(tab.page, &QWebEnginePage::loadFinished);

        m_market->stop();
        // Created after the first title has arrived, so it records only what the failing load and
        // its failure page report.
        QSignalSpy titles(tab.page, &QWebEnginePage::titleChanged);
        tab.view->load(shop);
        QTRY_VERIFY_WITH_TIMEOUT(plainText(tab.page).contains(QStringLiteral("网页加载失败")),
                                 15000);
        const QString text = plainText(tab.page);
        QVERIFY2(text.contains(QStringLiteral("重新加载")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("无法连接到服务器")), qPrintable(text));
        // Chromium's own error page carries codes such as ERR_CONNECTION_REFUSED, so their absence
        // shows that the text is not the engine's.
        QVERIFY2(!text.contains(QLatin1String("ERR_")), qPrintable(text));
        QCOMPARE(tab.view->failedUrl(), shop);
        QCOMPARE(tab.view->title(), QStringLiteral("店铺首页"));
        // The tab follows the last title the view reports.
        QVERIFY(!titles.isEmpty());
        QCOMPARE(titles.last().at(0).toString(), QStringLiteral("店铺首页"));
        // The address that failed is on the overridden platform host, yet the page shown in its
        // place must not count as a platform page.
        QVERIFY(!CommonPageWidget::isPlatformPage(tab.view->url()));
        QCOMPARE(tab.page->webChannel(), static_cast<QWebChannel *>(nullptr));

        QVERIFY(startMarket());
        finished.clear();
        // Depends on the failure page giving its retry button the id "retry"; the other retry
        // tests do the same.
        tab.page->runJavaScript(QStringLiteral("document.getElementById('retry').click();"));
        // The cheap conditions come first: plainText() runs a nested event loop and is reached
        // only once the address is back and the failure is cleared.
        QTRY_VERIFY_WITH_TIMEOUT(tab.view->url() == shop && tab.view->failedUrl().isEmpty()
                                     && plainText(tab.page).contains(QStringLiteral("欢迎光临")),
                                 15000);
        QCOMPARE(tab.view->title(), QStringLiteral("店铺首页"));
        QCOMPARE(tab.page->webChannel(), bridge);
    }

    // Nothing loaded yet: the failure page names itself as the tab does, never after the host;
    // "刷新" on it tries the failed address again.
    void firstLoadFailsUnderTabNameAndReloadRetries()
    {
        // Built from the port by hand, as the server has not been started and the connection is to
        // be refused.
        const QUrl shop(QStringLiteral("http://127.0.0.1:%1/shop").arg(m_port));
        WebTab tab(shop);
        QVERIFY(tab.view);
        QTRY_VERIFY_WITH_TIMEOUT(plainText(tab.page).contains(QStringLiteral("网页加载失败")),
                                 15000);
        QCOMPARE(tab.view->title(), QStringLiteral("网页"));

        QVERIFY(startMarket());
        // The action is triggered while the failure page is showing, so reloading the current
        // document would only bring that page back; it has to go to the failed address.
        tab.view->triggerPageAction(QWebEnginePage::Reload);
        QTRY_VERIFY_WITH_TIMEOUT(plainText(tab.page).contains(QStringLiteral("欢迎光临")), 15000);
        QCOMPARE(tab.view->url(), shop);
        QCOMPARE(tab.view->title(), QStringLiteral("店铺首页"));
    }

    // A page the server answers it does not have is named so, not as a lost connection; its
    // retry brings the page once it is there.
    void missingPageIsNamedSoAndRetried_data()
    {
        QTest::addColumn<FakeReply>("answer");
        QTest::newRow("404 without a body") << FakeReply::httpStatus(404);
        // With a body, the engine would normally display the server's own 404 page, so this row
        // checks that the status alone is enough to bring up the failure page.
        QTest::newRow("404 with the server's own page") << FakeReply::raw(
            "<html><body>Not Found</body></html>", "text/html; charset=utf-8", 404);
    }

    void missingPageIsNamedSoAndRetried()
    {
        QFETCH(FakeReply, answer);
        QVERIFY(startMarket());
        const QString path = QStringLiteral("/orders/older");
        const QUrl address(m_market->url(path));
        m_market->setAlwaysReply(path, answer);
        WebTab tab(address);
        QVERIFY(tab.view);
        QTRY_VERIFY_WITH_TIMEOUT(
            plainText(tab.page).contains(QStringLiteral("服务器上没有找到该页面")), 15000);
        const QString text = plainText(tab.page);
        QVERIFY2(text.contains(QStringLiteral("网页加载失败")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("重新加载")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("无法连接到服务器")), qPrintable(text));
        QCOMPARE(tab.view->failedUrl(), address);

        // Replaces the 404 for the same path, so the retry asks for an unchanged address and gets
        // a page.
        m_market->setAlwaysReply(path, FakeReply::raw(kShopPage, "text/html; charset=utf-8"));
        tab.page->runJavaScript(QStringLiteral("document.getElementById('retry').click();"));
        QTRY_VERIFY_WITH_TIMEOUT(tab.view->failedUrl().isEmpty()
                                     && plainText(tab.page).contains(QStringLiteral("欢迎光临")),
                                 15000);
    }

    // A server that takes the request and never answers: within the limit the tab shows the
    // program's failure page, whose retry brings the page once the server answers.
    void silentServerEndsWithTheFailurePage()
    {
        QVERIFY(startMarket());
        const QUrl shop(m_market->url(QStringLiteral("/shop")));
        // One held reply is queued for the first request; the retry is to be answered with the
        // shop page.
        m_market->queueReply(QStringLiteral("/shop"), FakeReply::held());
        RequestTimeLimit::setInterval(2000);
        // The limit is a process-wide setting, so it is restored even when a check returns early.
        // Being declared before the tab, the guard runs after the tab is destroyed.
        const auto restore = qScopeGuard([this] {
            RequestTimeLimit::setInterval(RequestTimeLimit::DefaultInterval);
            m_market->releaseHeld();
        });
        WebTab tab(shop);
        QVERIFY(tab.view);
        // Once the request has arrived, the failure that follows comes from the missing answer and
        // not from a failed connection.
        QVERIFY(m_market->waitForRequests(QStringLiteral("/shop"), 1, 15000));
        QTRY_VERIFY_WITH_TIMEOUT(
            plainText(tab.page).contains(QStringLiteral("服务器长时间没有响应")), 15000);
        QCOMPARE(tab.view->loadTimer()->interval(), 2000);
        const QString text = plainText(tab.page);
        QVERIFY2(text.contains(QStringLiteral("网页加载失败")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("重新加载")), qPrintable(text));
        QCOMPARE(tab.view->failedUrl(), shop);
        QVERIFY(!tab.view->loadTimer()->isActive());

        // Restored before the retry so that the new load runs under the default limit, not the two
        // seconds used to provoke the failure.
        RequestTimeLimit::setInterval(RequestTimeLimit::DefaultInterval);
        m_market->releaseHeld();
        tab.page->runJavaScript(QStringLiteral("document.getElementById('retry').click();"));
        QTRY_VERIFY_WITH_TIMEOUT(tab.view->failedUrl().isEmpty()
                                     && plainText(tab.page).contains(QStringLiteral("欢迎光临")),
                                 15000);
        QVERIFY(!tab.view->loadTimer()->isActive());
    }

    // A page whose renderer keeps ending is reloaded a few times, then says that it stopped,
    // not that the server could not be reached.
    void pageWhoseRendererKeepsEndingSaysItStopped()
    {
        QVERIFY(startMarket());
        const QUrl shop(m_market->url(QStringLiteral("/shop")));
        WebTab tab(shop);
        QVERIFY(tab.view);
        QTRY_VERIFY_WITH_TIMEOUT(plainText(tab.page).contains(QStringLiteral("欢迎光临")), 15000);
        QSignalSpy ended(tab.page, &QWebEnginePage::renderProcessTerminated);
        // One kill more than the reloads allowed: were MaxReloads 3, kill would run from 0 to 3,
        // with a reload awaited after the first three and the failure page after the fourth.
        for (int kill = 0; kill <= WebEngineView::MaxReloads; ++kill) {
            const qint64 pid = tab.page->renderProcessPid();
            // Must be positive before it reaches kill(): a pid of 0 would signal the test's own
            // process group.
            QVERIFY(pid > 0);
            // The leading :: is needed because the loop variable kill hides the function of that
            // name.
            QCOMPARE(::kill(pid_t(pid), SIGKILL), 0);
            QTRY_COMPARE_WITH_TIMEOUT(ended.count(), kill + 1, 15000);
            // A different pid proves that a new renderer has taken over, so the next round does
            // not aim at the dead process. The last round skips this wait, as no reload is
            // expected.
            if (kill < WebEngineView::MaxReloads)
                QTRY_VERIFY_WITH_TIMEOUT(
                    tab.page->renderProcessPid() > 0 && tab.page->renderProcessPid() != pid
                        && plainText(tab.page).contains(QStringLiteral("欢迎光临")),
                    15000);
        }
        // Read once it is there: the text of a page without a renderer never comes.
        QTRY_COMPARE_WITH_TIMEOUT(tab.view->failedUrl(), shop, 15000);
        QTRY_VERIFY_WITH_TIMEOUT(plainText(tab.page).contains(QStringLiteral("网页已停止运行")),
                                 15000);
        const QString text = plainText(tab.page);
        QVERIFY2(text.contains(QStringLiteral("重新加载")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("无法连接到服务器")), qPrintable(text));
        QCOMPARE(tab.view->failedUrl(), shop);
        QCOMPARE(tab.view->title(), QStringLiteral("店铺首页"));
    }

    // Loads that end without the server failing keep what the tab shows.
    void loadsEndedOtherwiseShowNoFailurePage_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("stopped") << QStringLiteral("stop");
        QTest::newRow("replaced by another") << QStringLiteral("replace");
        QTest::newRow("a download") << QStringLiteral("download");
    }

    void loadsEndedOtherwiseShowNoFailurePage()
    {
        QFETCH(QString, how);
        QVERIFY(startMarket());
        const QUrl shop(m_market->url(QStringLiteral("/shop")));
        WebTab tab(shop);
        QVERIFY(tab.view);
        QTRY_VERIFY_WITH_TIMEOUT(tab.view->title() == QStringLiteral("店铺首页"), 15000);
        int downloads = 0;
        connect(
            tab.page->profile(), &QWebEngineProfile::downloadRequested, this, [&] { ++downloads; });

        if (how == QLatin1String("stop")) {
            tab.view->load(QUrl(m_market->url(QStringLiteral("/slow"))));
            // The shop page already accounts for one request, so this waits for another before the
            // load is interrupted.
            QTRY_VERIFY(m_market->requests().size() >= 2);
            tab.view->stop();
        } else if (how == QLatin1String("replace")) {
            tab.view->load(QUrl(m_market->url(QStringLiteral("/slow"))));
            QTRY_VERIFY(m_market->requests().size() >= 2);
            tab.view->load(shop);
        } else {
            tab.view->load(QUrl(m_market->url(QStringLiteral("/file"))));
            QTRY_VERIFY_WITH_TIMEOUT(downloads > 0, 15000);
        }
        // Stop is disabled once nothing is loading. Checking failedUrl() sooner could pass merely
        // because the load had not ended yet.
        QTRY_VERIFY_WITH_TIMEOUT(!tab.page->action(QWebEnginePage::Stop)->isEnabled(), 15000);
        QVERIFY(tab.view->failedUrl().isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(plainText(tab.page).contains(QStringLiteral("欢迎光临")), 15000);
        QVERIFY(!plainText(tab.page).contains(QStringLiteral("网页加载失败")));
        QCOMPARE(tab.view->title(), QStringLiteral("店铺首页"));
    }

private:
    // Reports the result instead of checking it here, because QVERIFY leaves its function with a
    // plain return, which a bool function cannot do; callers wrap the call in QVERIFY.
    bool startMarket()
    {
        // Set before start() so that the server listens on the port already published in the
        // environment.
        m_market->setPort(m_port);
        return m_market->start();
    }

    QByteArray m_savedOverride;
    quint16 m_port = 0;
    std::unique_ptr<FakeMarket> m_market;
};

TORAVI_TEST_CLASS(WebFailurePageTest)
#include "WebFailurePageTest.moc"
