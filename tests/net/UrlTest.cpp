/*
 * Checks the page addresses that Url builds and the rule by which ServerHosts::isPlatformPage()
 * accepts an address; nothing is sent over the network. Both depend on the server override in the
 * environment, so init() saves and removes it before each row and cleanup() puts it back. QtTest
 * calls a _data function before init(), so text built there may still carry an override, while
 * text built in a test body does not unless the test sets one.
 */
#include "net/ServerHosts.h"
#include "net/Url.h"
#include "tests/support/TestSupport.h"

#include <QUrl>
#include <QUrlQuery>

#include <functional>

using Entry = std::function<QString()>;
// QTest::addColumn() needs the type registered. Rows hold the function instead of its text, so the
// address is built in the test body, after init() has removed the override.
Q_DECLARE_METATYPE(Entry)

class UrlTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void entriesAreHttpsPages_data();
    void entriesAreHttpsPages();
    void argumentsFillThePatterns_data();
    void argumentsFillThePatterns();
    void argumentsCannotAddQueryItems();
    void pagesFollowTheOverride();
    void platformPagesAreOurHostsOrTheOverride_data();
    void platformPagesAreOurHostsOrTheOverride();

private:
    QByteArray m_override;
};

void UrlTest::init()
{
    m_override = qgetenv("TORAVI_SERVER_OVERRIDE");
    qunsetenv("TORAVI_SERVER_OVERRIDE");
}

void UrlTest::cleanup()
{
    // qgetenv() gives an empty array for a variable that is not set, so empty is restored as
    // unset.
    if (m_override.isEmpty())
        qunsetenv("TORAVI_SERVER_OVERRIDE");
    else
        qputenv("TORAVI_SERVER_OVERRIDE", m_override);
}

void UrlTest::entriesAreHttpsPages_data()
{
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<QString>("path");
    QTest::newRow("help center") << Entry(&Url::helpCenter) << "/sel/help/toMain.htm";
    // An empty path means that the address ends with the host; the next row's "/" means that a
    // slash follows it.
    QTest::newRow("service market") << Entry(&Url::serviceMarket) << "";
    QTest::newRow("more apps") << Entry(&Url::moreApp) << "/";
    QTest::newRow("online report")
        << Entry(&Url::contactUsOnlineReport) << "/vmjc-web/giftsReport/reportIndex.htm";
    QTest::newRow("excel upload") << Entry(&Url::uploadExcelUrl)
                                  << "/zorpweb/contract/pcupload/uploadExcel";
    QTest::newRow("photo upload") << Entry(&Url::uploadPhotoUrl)
                                  << "/zorpweb/contract/uploadsps/uploadimg";
    QTest::newRow("check info is check num")
        << Entry(&Url::checkNum) << "/wux/medicalExamCenterNew/index.action";
    QTest::newRow("recommend is coupon")
        << Entry(&Url::setRecommendTemp) << "/kemb/mobileCmMgmt/gotoPage.htm";
    QTest::newRow("notice") << Entry(&Url::infoAnnoucement) << "/ruq/noticeMsg/index.action";
}

void UrlTest::entriesAreHttpsPages()
{
    QFETCH(Entry, entry);
    QFETCH(QString, path);
    const QString text = entry();
    QVERIFY2(text.startsWith(QLatin1String("https://")), qPrintable(text));
    const QUrl url(text);
    QVERIFY(url.isValid());
    // path() leaves out the query and the fragment, so a row says nothing about those.
    QCOMPARE(url.path(), path);
    if (path.isEmpty())
        QVERIFY(!text.endsWith(QLatin1Char('/')));
}

void UrlTest::argumentsFillThePatterns_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tail");
    // The two zeros are a fixed prefix, not padding to a width: "123" becomes "00123", and the
    // longer "../x" further down still gets both.
    QTest::newRow("item page") << Url::itemInfo("123", "456") << "/00123/456.html";
    // A null argument leaves an empty value behind the equals sign, not an unfilled placeholder.
    QTest::newRow("order without number")
        << Url::orderInfo(QString()) << "/vrak/delivery/orderdetails.action?b2corderno=";
    QTest::newRow("item edit") << Url::itemEdit("P9") << "queryCmInfo.htm?productCode=P9";
    QTest::newRow("privilege order")
        << Url::PrivilegeOrderDetail("O1") << "toPrivilegeOrderDetail.action?b2corderno=O1";
    // This function and the next take no argument and return the pattern itself, with its
    // placeholders still in the text.
    QTest::newRow("advanced editing keeps its placeholder")
        << Url::advancedEditingUrl() << "?productCode=%1";
    QTest::newRow("template download keeps both")
        << Url::CommonityTmpalteDownloadUrl() << "?categoryCode=%1&cache=%2";
    // The text ends with the closing quote and bracket of an HTML tag plus the link's caption, so
    // it is not a bare address.
    QTest::newRow("health article is an anchor tail") << Url::healthCenter() << "\">查看详细规则。";
}

void UrlTest::argumentsFillThePatterns()
{
    QFETCH(QString, text);
    QFETCH(QString, tail);
    // Only the end is compared, since the host part can depend on an override that was still set
    // when the rows were built.
    QVERIFY2(text.endsWith(tail), qPrintable(text));
}

void UrlTest::argumentsCannotAddQueryItems()
{
    // Unescaped, this number would give a second item, tabtype=9, and a fragment x. Escaped, it
    // stays the value of b2corderno, and decoding returns it unchanged.
    const QUrl order(Url::orderInfo(QStringLiteral("1&tabtype=9#x")));
    const QUrlQuery query(order);
    QCOMPARE(query.queryItems().size(), 1);
    QCOMPARE(query.queryItemValue(QStringLiteral("b2corderno"), QUrl::FullyDecoded),
             QStringLiteral("1&tabtype=9#x"));
    // The slashes inside the arguments become %2F, so the path keeps its two segments and "../"
    // cannot climb out of them. The encoded form is compared because decoding would hide the
    // difference.
    QCOMPARE(
        QUrl(Url::itemInfo(QStringLiteral("../x"), QStringLiteral("a/b"))).path(QUrl::FullyEncoded),
        QStringLiteral("/00..%2Fx/a%2Fb.html"));
}

void UrlTest::pagesFollowTheOverride()
{
    // Url has to read the variable on each call; an address remembered from an earlier test would
    // fail here.
    qputenv("TORAVI_SERVER_OVERRIDE", "http://127.0.0.1:4567");
    QVERIFY(Url::helpCenter().startsWith(QLatin1String("http://127.0.0.1:4567/sel/")));
    QCOMPARE(Url::serviceMarket(), QStringLiteral("http://127.0.0.1:4567"));
    QVERIFY(Url::uploadPhotoUrl().startsWith(QLatin1String("http://127.0.0.1:4567/zorpweb/")));
}

void UrlTest::platformPagesAreOurHostsOrTheOverride_data()
{
    QTest::addColumn<QByteArray>("override");
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("platform");
    // An empty value stands for no override and makes the test unset the variable.
    const QByteArray none;
    const QByteArray loopback("http://127.0.0.1:4567");
    QTest::newRow("https host") << none << "https://mer.toravi.example/a" << true;
    QTest::newRow("parent domain") << none << "https://toravi.example/" << true;
    QTest::newRow("plain http host") << none << "http://mer.toravi.example/a" << false;
    // Ends in the same letters as the parent domain but without a dot before them, so a plain
    // suffix comparison would wrongly accept it.
    QTest::newRow("look-alike suffix") << none << "https://eviltoravi.example/" << false;
    QTest::newRow("host in the path") << none << "https://evil.test/mer.toravi.example" << false;
    QTest::newRow("no host") << none << "https:///x" << false;
    QTest::newRow("loopback without override") << none << "http://127.0.0.1:4567/" << false;
    QTest::newRow("override origin") << loopback << "http://127.0.0.1:4567/p?q=1" << true;
    // Scheme, host and port all have to equal the override: this row differs only in the port, the
    // next only in the scheme.
    QTest::newRow("override, other port") << loopback << "http://127.0.0.1:4568/" << false;
    QTest::newRow("override, other scheme") << loopback << "https://127.0.0.1:4567/" << false;
    // An override adds its own origin and does not shut out the regular hosts.
    QTest::newRow("https host under override") << loopback << "https://mer.toravi.example/" << true;
}

void UrlTest::platformPagesAreOurHostsOrTheOverride()
{
    QFETCH(QByteArray, override);
    QFETCH(QString, url);
    QFETCH(bool, platform);
    if (override.isEmpty())
        qunsetenv("TORAVI_SERVER_OVERRIDE");
    else
        qputenv("TORAVI_SERVER_OVERRIDE", override);
    QCOMPARE(ServerHosts::isPlatformPage(QUrl(url)), platform);
}

TORAVI_TEST_CLASS(UrlTest)
#include "UrlTest.moc"
