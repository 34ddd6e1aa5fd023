#include "net/NetworkCookie.h"
#include "tests/support/TestSupport.h"

#include <QObject>

using CookieList = QList<QNetworkCookie>;

namespace {

CookieList cookies(std::initializer_list<std::pair<const char *, const char *>> pairs)
{
    CookieList list;
    for (const auto &pair : pairs)
        list << QNetworkCookie(pair.first, pair.second);
    return list;
}

QStringList describe(const CookieList &list)
{
    QStringList texts;
    for (const QNetworkCookie &cookie : list)
        texts << QString::fromUtf8(cookie.name() + '=' + cookie.value());
    return texts;
}

} // namespace

class NetworkCookieTest : public QObject
{
    Q_OBJECT
private slots:
    void addCookiesMergesByName_data();
    void addCookiesMergesByName();
    void setCookiesReplacesTheJar();
};

void NetworkCookieTest::addCookiesMergesByName_data()
{
    QTest::addColumn<CookieList>("held");
    QTest::addColumn<CookieList>("added");
    QTest::addColumn<QStringList>("result");
    QTest::newRow("replaces in place")
        << cookies({{"a", "0"}, {"b", "2"}}) << cookies({{"a", "1"}}) << QStringList {"a=1", "b=2"};
    QTest::newRow("into an empty jar")
        << CookieList() << cookies({{"c", "3"}}) << QStringList {"c=3"};
    QTest::newRow("same name twice keeps the last")
        << cookies({{"x", "9"}}) << cookies({{"a", "1"}, {"a", "2"}}) << QStringList {"x=9", "a=2"};
    QTest::newRow("only the first of a name is replaced")
        << cookies({{"a", "0"}, {"a", "5"}}) << cookies({{"a", "1"}}) << QStringList {"a=1", "a=5"};
}

void NetworkCookieTest::addCookiesMergesByName()
{
    QFETCH(CookieList, held);
    QFETCH(CookieList, added);
    QFETCH(QStringList, result);
    NetworkCookie jar;
    jar.setCookies(held);
    // Domain and path play no part in the match.
    for (QNetworkCookie cookie : added) {
        cookie.setDomain(QStringLiteral("other.example"));
        jar.addCookies({cookie});
    }
    QCOMPARE(describe(jar.getCookies()), result);
}

void NetworkCookieTest::setCookiesReplacesTheJar()
{
    NetworkCookie jar;
    // Unchecked: a cookie the standard rules would refuse is kept as given.
    QNetworkCookie foreign("f", "1");
    foreign.setDomain(QStringLiteral(".elsewhere.example"));
    jar.setCookies({foreign});
    QCOMPARE(jar.getCookies().size(), 1);
    QCOMPARE(jar.getCookies().first().domain(), QStringLiteral(".elsewhere.example"));
    jar.setCookies({});
    QVERIFY(jar.getCookies().isEmpty());
}

TORAVI_TEST_CLASS(NetworkCookieTest)
#include "NetworkCookieTest.moc"
