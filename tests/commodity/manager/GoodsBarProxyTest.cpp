#include "ManagerFixture.h"
#include "app/CommonData.h"
#include "commodity/data/goodsApi.h"
#include "commodity/manager/CommidityInitBottomWidget.h"
#include "net/NetWorkProc.h"
#include "net/ProxyFailure.h"
#include "tests/support/ProxyOnManager.h"
#include "tests/support/TestSupport.h"

#include <QLabel>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>

// A goods download lost at the proxy names it in the status bar, as the order bar does, until
// a request gets through again.
class GoodsBarProxyTest : public QObject
{
    Q_OBJECT

private:
    // One request of the shared client, as the download's pages go.
    static bool fetch()
    {
        QNetworkRequest request;
        NetWorkProc::getInstance()->InitHttpRequest(
            request,
            QUrl(CommonData::getInstance()->getBasepath(true)
                 + QStringLiteral("zorpweb/secretKey.htm")));
        QNetworkReply *reply = NetWorkProc::getInstance()->HttpGetR(request);
        return TestSupport::waitUntil([reply] { return reply->isFinished(); }, 10000);
    }

private slots:
    void initTestCase() { QVERIFY(ManagerFixture::ready()); }
    void init()
    {
        QVERIFY(ManagerFixture::settle());
        ManagerFixture::clear();
    }

    void aDownloadLostAtTheProxyNamesIt()
    {
        CommidityInitBottomWidget bar;
        bar.show();
        {
            ProxyOnManager proxy(NetWorkProc::getInstance()->manager(), ProxyOnManager::Refusing);
            QVERIFY(fetch());
        }
        QCOMPARE(ProxyFailure::lastReason(), QStringLiteral("代理服务器连接失败"));
        emit goodsApi::getInstance()->downloadStopped(goodsApi::StopPageFailed);
        QTRY_VERIFY(bar.messageLabel()->text().startsWith(
            QStringLiteral("商品下载未完成：代理服务器连接失败，请在“代理设置”中检查，"
                           "将在下次启动或点击“下载商品”时继续，最近商品更新时间：")));

        // Through again: the bar says only what the next stop was.
        QVERIFY(fetch());
        QVERIFY(ProxyFailure::lastReason().isEmpty());
        emit goodsApi::getInstance()->downloadStopped(goodsApi::StopPageFailed);
        QTRY_VERIFY(bar.messageLabel()->text().startsWith(
            QStringLiteral("商品下载未完成，将在下次启动或点击“下载商品”时继续，")));
    }
};

TORAVI_TEST_CLASS(GoodsBarProxyTest)
#include "GoodsBarProxyTest.moc"
