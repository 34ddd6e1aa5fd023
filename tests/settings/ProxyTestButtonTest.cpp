/*
 * Types a proxy into the settings dialog, presses its test button and compares the reported result
 * and the toast with the data row. A row chooses how the local proxy behaves, or a port where
 * nothing listens, and whether the request needs a tunnel. Tunnel rows drop the server override
 * from the environment and have the base path set again before the dialog exists; a guard puts
 * both back when the row ends.
 */
#include "app/QuilloDefaultConfig.h"
#include "tests/support/TestSupport.h"
#include "tests/support/TunnelProxy.h"

#include "SkinFixture.h"

#include "settings/ProxySetWidget.h"

#include <QComboBox>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

// 测试 in 代理设置 tells what the typed proxy did: any answer of the far side means it carried
// the request; a proxy at fault is named as the login names it.
class ProxyTestButtonTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void testTellsWhatTheProxyDid_data();
    void testTellsWhatTheProxyDid();
};

void ProxyTestButtonTest::initTestCase()
{
    skinMarket();
}

void ProxyTestButtonTest::cleanup()
{
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    QSettings settings(QuilloDefaultConfig::settingsFile(), QSettings::IniFormat);
    settings.remove(QStringLiteral("Net"));
    // The toast outlives the dialog's row unless it is cleared, and several rows expect the same
    // words.
    TestSupport::clearToast();
}

// Kinds travel as int so that -1 can stand for "no proxy at all". The 404 row expects success,
// since even an error status had to come back through the proxy.
void ProxyTestButtonTest::testTellsWhatTheProxyDid_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("tunnel");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QString>("toast");
    const int carries = int(TunnelProxy::Carries);
    QTest::newRow("the server answered") << carries << 200 << false << true << "连接成功";
    QTest::newRow("the server answered an error status")
        << carries << 404 << false << true << "连接成功";
    // The platform is an https host: the merchant's test goes through a CONNECT tunnel.
    QTest::newRow("asks for a password at every tunnel")
        << int(TunnelProxy::AsksAlways) << 0 << true << false << "代理服务器拒绝了用户名或密码";
    QTest::newRow("refuses the password with 401") << int(TunnelProxy::RefusesPassword) << 0 << true
                                                   << false << "代理服务器拒绝了用户名或密码";
    QTest::newRow("nothing listens") << -1 << 0 << true << false << "代理服务器连接失败";
}

void ProxyTestButtonTest::testTellsWhatTheProxyDid()
{
    QFETCH(int, kind);
    QFETCH(int, status);
    QFETCH(bool, tunnel);
    QFETCH(bool, connected);
    QFETCH(QString, toast);
    std::unique_ptr<TunnelProxy> proxy;
    quint16 port = 0;
    if (kind >= 0) {
        proxy = std::make_unique<TunnelProxy>(TunnelProxy::Kind(kind), status);
        port = proxy->port();
    } else {
        // Listening without naming a port lets the system pick a free one. The server is destroyed
        // at the end of this block, so the number is real but connections to it are refused.
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost);
        port = closed.serverPort();
    }
    const QByteArray override = qgetenv("TORAVI_SERVER_OVERRIDE");
    // Runs on an early return as well. The variable is restored first and the base path set after
    // it, the same order as in the tunnel branch below.
    const auto back = qScopeGuard([override] {
        qputenv("TORAVI_SERVER_OVERRIDE", override);
        CommonData::getInstance()->setBasePath();
    });
    if (tunnel) {
        qunsetenv("TORAVI_SERVER_OVERRIDE");
        CommonData::getInstance()->setBasePath();
    }

    ProxySetWidget dialog;
    dialog.show();
    dialog.findChild<QComboBox *>(QStringLiteral("proxystyleBox"))->setCurrentIndex(1);
    QTest::keyClicks(dialog.findChild<QLineEdit *>(QStringLiteral("addressEdit")),
                     QStringLiteral("127.0.0.1"));
    QTest::keyClicks(dialog.findChild<QLineEdit *>(QStringLiteral("portEdit")),
                     QString::number(port));
    QTest::keyClicks(dialog.findChild<QLineEdit *>(QStringLiteral("accountEdit")),
                     QStringLiteral("shopuser"));
    // The same password is typed in all rows; a proxy that merely carries requests ignores it, so
    // those rows still connect.
    QTest::keyClicks(dialog.findChild<QLineEdit *>(QStringLiteral("pedEdit")),
                     QStringLiteral("wrong"));
    QSignalSpy tested(&dialog, &ProxySetWidget::testFinished);
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("testbtn")), Qt::LeftButton);
    QVERIFY(tested.wait(5000));
    QCOMPARE(tested.first().at(0).toBool(), connected);
    QCOMPARE(TestSupport::shownToastText(), toast);
    // Shows that the result came from a request that reached the proxy. In the row where nothing
    // listens there is no proxy object to ask.
    if (proxy)
        QVERIFY(!proxy->requests().isEmpty());
}

TORAVI_TEST_CLASS(ProxyTestButtonTest)
#include "ProxyTestButtonTest.moc"
