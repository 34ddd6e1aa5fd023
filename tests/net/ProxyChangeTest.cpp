/*
 * Puts one proxy in force, then another, and counts how often ProxyInForce reports a change: once
 * if the two differ in a way that matters, not at all otherwise. Each row gives the two proxies
 * and whether a change is expected. The proxy in force is shared state, so a default one is
 * applied after each row to keep the rows apart.
 */
#include "net/ProxyInForce.h"
#include "tests/support/TestSupport.h"

#include <QSignalSpy>

// Lets proxypara_t travel through the table's columns; addColumn and QFETCH would not compile for
// it otherwise.
Q_DECLARE_METATYPE(proxypara_t)

namespace {

proxypara_t http(const QString &ip, const QString &port, const QString &user, const QString &pass)
{
    proxypara_t proxy;
    proxy.type = 1;
    proxy.serverip = ip;
    proxy.serverport = port;
    proxy.username = user;
    proxy.password = pass;
    return proxy;
}

proxypara_t ofType(int type)
{
    proxypara_t proxy;
    proxy.type = type;
    return proxy;
}

} // namespace

// A connection kept open hears of a change of the proxy in force once, and of nothing else.
class ProxyChangeTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void toldOncePerRealChange_data();
    void toldOncePerRealChange();
};

void ProxyChangeTest::cleanup()
{
    ProxyInForce::apply(proxypara_t());
}

void ProxyChangeTest::toldOncePerRealChange_data()
{
    QTest::addColumn<proxypara_t>("before");
    QTest::addColumn<proxypara_t>("after");
    QTest::addColumn<bool>("told");
    const proxypara_t base = http("127.0.0.1", "3128", "shop", "old");
    QTest::newRow("the same again") << base << base << false;
    QTest::newRow("another password") << base << http("127.0.0.1", "3128", "shop", "new") << true;
    QTest::newRow("another user") << base << http("127.0.0.1", "3128", "other", "old") << true;
    QTest::newRow("another port") << base << http("127.0.0.1", "3129", "shop", "old") << true;
    QTest::newRow("another address") << base << http("127.0.0.2", "3128", "shop", "old") << true;
    QTest::newRow("no proxy now") << base << ofType(0) << true;
    QTest::newRow("the desktop's now") << ofType(0) << ofType(2) << true;
    QTest::newRow("an HTTP proxy now") << ofType(0) << base << true;
    // Differs from the proxy before it only in an address and a password, which count for nothing
    // when the type is 0.
    proxypara_t leftOver = ofType(0);
    leftOver.serverip = QStringLiteral("10.0.0.1");
    leftOver.password = QStringLiteral("kept in the page");
    QTest::newRow("no proxy with fields left in the page") << ofType(0) << leftOver << false;
    QTest::newRow("an unknown type is no proxy") << ofType(0) << ofType(7) << false;
}

void ProxyChangeTest::toldOncePerRealChange()
{
    QFETCH(proxypara_t, before);
    QFETCH(proxypara_t, after);
    QFETCH(bool, told);
    ProxyInForce::apply(before);
    // Connected after the first apply, so the change to the starting proxy itself is not counted.
    QSignalSpy changes(ProxyInForce::instance(), &ProxyInForce::changed);
    ProxyInForce::apply(after);
    QCOMPARE(changes.count(), told ? 1 : 0);
    // Put in force again, the same proxy tells nothing more.
    ProxyInForce::apply(after);
    QCOMPARE(changes.count(), told ? 1 : 0);
}

TORAVI_TEST_CLASS(ProxyChangeTest)
#include "ProxyChangeTest.moc"
