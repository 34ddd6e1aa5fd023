/*
 * Checks how a cookie jar merges and replaces cookies, through one table of rows and one test
 * body. A row gives the cookies held, those added, the expected contents as name=value texts, and
 * whether the jar is replaced or merged into. Merging goes by name alone. The texts are compared
 * as an ordered list, so a cookie's position in the jar is checked too.
 */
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
};

void NetworkCookieTest::addCookiesMergesByName_data()
{
    QTest::addColumn<CookieList>("held");
    QTest::addColumn<CookieList>("added");
    QTest::addColumn<QStringList>("result");
    QTest::addColumn<bool>("replace");
    QTest::newRow("replaces in place") << cookies({{"a", "0"}, {"b", "2"}}) << cookies({{"a", "1"}})
                                       << QStringList {"a=1", "b=2"} << false;
    QTest::newRow("into an empty jar")
        << CookieList() << cookies({{"c", "3"}}) << QStringList {"c=3"} << false;
    // The cookies are added one call at a time: a=1 finds no a and goes after x=9, then a=2 takes
    // the place of a=1.
    QTest::newRow("same name twice keeps the last")
        << cookies({{"x", "9"}}) << cookies({{"a", "1"}, {"a", "2"}}) << QStringList {"x=9", "a=2"}
        << false;
    QTest::newRow("only the first of a name is replaced")
        << cookies({{"a", "0"}, {"a", "5"}}) << cookies({{"a", "1"}}) << QStringList {"a=1", "a=5"}
        << false;
    // setCookies takes the list as given, unchecked: a foreign domain stays.
    QTest::newRow("set replaces the whole jar")
        << cookies({{"a", "0"}, {"b", "2"}}) << cookies({{"f", "1"}}) << QStringList {"f=1"}
        << true;
    QTest::newRow("set with nothing empties it")
        << cookies({{"a", "0"}}) << CookieList() << QStringList() << true;
}

void NetworkCookieTest::addCookiesMergesByName()
{
    QFETCH(CookieList, held);
    QFETCH(CookieList, added);
    QFETCH(QStringList, result);
    QFETCH(bool, replace);
    NetworkCookie jar;
    jar.setCookies(held);
    if (replace) {
        for (QNetworkCookie &cookie : added)
            cookie.setDomain(QStringLiteral(".elsewhere.example"));
        jar.setCookies(added);
        for (const QNetworkCookie &cookie : jar.getCookies())
            QCOMPARE(cookie.domain(), QStringLiteral(".elsewhere.example"));
    } else {
        // Domain and path play no part in the match.
        for (QNetworkCookie cookie : added) {
            // The loop variable is a copy, so the changed domain reaches the jar but not the row's
            // list. The held cookies have no domain set: a match that looked at it would append
            // instead of replacing, giving a=0, b=2, a=1 in the first row.
            cookie.setDomain(QStringLiteral("other.example"));
            jar.addCookies({cookie});
        }
    }
    QCOMPARE(describe(jar.getCookies()), result);
}

TORAVI_TEST_CLASS(NetworkCookieTest)
#include "NetworkCookieTest.moc"
