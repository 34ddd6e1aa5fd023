#include "DripServer.h"
#include "mainframe/CommonPageWidget.h"
#include "net/RequestTimeLimit.h"
#include "tests/support/TestSupport.h"
#include "web/WebEngineView.h"
#include "web/WebLoadNotice.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QWebEnginePage>
#include <QtTest>

namespace {
QString plainText(QWebEnginePage *page)
{
    QString text;
    bool done = false;
    page->toPlainText([&](const QString &result) {
        text = result;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 10000))
        return QString();
    return text;
}

QString noticeText(WebEngineView *view)
{
    auto *label = view->findChild<QLabel *>(QStringLiteral("label_loadNotice"));
    auto *notice = view->findChild<QWidget *>(QStringLiteral("webLoadNotice"));
    return label && notice && notice->isVisible() ? label->text() : QString();
}

const QByteArray kFirstBytes = QByteArrayLiteral(
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>长页面</title></head><body>"
    "<h1>开头的内容</h1>");

const QByteArray kShop = QByteArrayLiteral(
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>店铺首页</title></head>"
    "<body><p>欢迎光临本店</p><a id=\"plain\" href=\"/held\">报表</a></body></html>");

struct WebTab
{
    explicit WebTab(const QUrl &url)
    {
        pages.resize(1000, 700);
        pages.show();
        view = qobject_cast<WebEngineView *>(pages.addWebWidget(url.toString(), false).second);
        if (view)
            page = view->page();
    }
    CommonPageWidget pages;
    WebEngineView *view = nullptr;
    QWebEnginePage *page = nullptr;
};
} // namespace

// Loads of web pages against a server that never ends its answer or never gives one.
class WebPageLimitTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        WebEngineView::setPageTimeLimit(WebEngineView::DefaultPageTimeLimit);
        RequestTimeLimit::setInterval(RequestTimeLimit::DefaultInterval);
    }

    // A page whose answer has no end, at full speed or as a trickle after its first bytes: the
    // tab says that it loads, and at the whole-answer limit the load stops, the part that came
    // stays, the connection is closed and the tab says the page did not finish, with 重新加载.
    void endlessPageStopsAtTheLimitAndKeepsWhatCame_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("full speed without end") << int(DripServer::Mode::Flood);
        QTest::newRow("a trickle after the first bytes") << int(DripServer::Mode::Drip);
    }

    void endlessPageStopsAtTheLimitAndKeepsWhatCame()
    {
        QFETCH(int, mode);
        DripServer server;
        QVERIFY(server.start());
        DripServer::Answer endless;
        endless.mode = DripServer::Mode(mode);
        endless.head = DripServer::htmlHead();
        endless.body = kFirstBytes;
        server.setAnswer("/endless", endless);
        WebEngineView::setPageTimeLimit(4000);

        WebTab tab(server.url(QStringLiteral("/endless")));
        QVERIFY(tab.view);
        QTRY_COMPARE_WITH_TIMEOUT(server.requests("/endless"), 1, 15000);
        QCOMPARE(tab.view->pageTimer()->interval(), 4000);
        QCOMPARE(noticeText(tab.view), QStringLiteral("网页加载中…"));
        QVERIFY(tab.page->action(QWebEnginePage::Stop)->isEnabled());

        QTRY_COMPARE_WITH_TIMEOUT(
            noticeText(tab.view), QStringLiteral("网页未能加载完成，已停止加载"), 15000);
        // Nothing more is read.
        QTRY_COMPARE_WITH_TIMEOUT(server.open("/endless"), 0, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!tab.page->action(QWebEnginePage::Stop)->isEnabled(), 10000);
        QVERIFY(plainText(tab.page).contains(QStringLiteral("开头的内容")));
        QVERIFY(tab.view->failedUrl().isEmpty());
        QCOMPARE(server.requests("/endless"), 1);
        auto *reload = tab.view->findChild<QPushButton *>(QStringLiteral("pushButton_reload"));
        QVERIFY(reload && reload->isVisible());

        // 重新加载 asks again and says that it loads.
        QTest::mouseClick(reload, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(server.requests("/endless"), 2, 15000);
        QTRY_COMPARE_WITH_TIMEOUT(noticeText(tab.view), QStringLiteral("网页加载中…"), 10000);
        tab.view->stop();
    }

    // A page that ends in time leaves no word over it.
    void finishedPageLeavesNoNotice()
    {
        DripServer server;
        QVERIFY(server.start());
        server.setAnswer("/shop", DripServer::page(kShop));
        WebTab tab(server.url(QStringLiteral("/shop")));
        QVERIFY(tab.view);
        QTRY_VERIFY_WITH_TIMEOUT(plainText(tab.page).contains(QStringLiteral("欢迎光临")), 15000);
        QTRY_VERIFY(!tab.page->action(QWebEnginePage::Stop)->isEnabled());
        QCOMPARE(noticeText(tab.view), QString());
        QVERIFY(!tab.view->pageTimer()->isActive());
    }

    // A link followed from a page already shown meets a silent server: the page stays as it
    // was, and the tab tells that the link's page did not open.
    void linkToASilentServerKeepsThePageShown()
    {
        DripServer server;
        QVERIFY(server.start());
        server.setAnswer("/shop", DripServer::page(kShop));
        DripServer::Answer silent;
        silent.mode = DripServer::Mode::Hold;
        server.setAnswer("/held", silent);
        const QUrl shop = server.url(QStringLiteral("/shop"));
        WebTab tab(shop);
        QVERIFY(tab.view);
        QTRY_VERIFY_WITH_TIMEOUT(plainText(tab.page).contains(QStringLiteral("欢迎光临")), 15000);
        QTRY_VERIFY(!tab.page->action(QWebEnginePage::Stop)->isEnabled());

        RequestTimeLimit::setInterval(1500);
        tab.page->runJavaScript(QStringLiteral("document.getElementById('plain').click();"));
        QTRY_COMPARE_WITH_TIMEOUT(server.requests("/held"), 1, 15000);
        QTRY_COMPARE_WITH_TIMEOUT(noticeText(tab.view),
                                  QStringLiteral("服务器长时间没有响应，页面未能打开，请稍后重试"),
                                  15000);
        QTRY_VERIFY_WITH_TIMEOUT(!tab.page->action(QWebEnginePage::Stop)->isEnabled(), 10000);
        QCOMPARE(tab.view->url(), shop);
        QVERIFY(tab.view->failedUrl().isEmpty());
        const QString text = plainText(tab.page);
        QVERIFY2(text.contains(QStringLiteral("欢迎光临")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("网页加载失败")), qPrintable(text));
        QCOMPARE(tab.view->title(), QStringLiteral("店铺首页"));
    }
};

TORAVI_TEST_CLASS(WebPageLimitTest)
#include "WebPageLimitTest.moc"
