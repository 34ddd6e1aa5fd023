#include "app/LogMask.h"
#include "tests/support/TestSupport.h"

#include <QTest>

// What request addresses look like in the log.
class LogMaskTest : public QObject
{
    Q_OBJECT
private slots:
    void addressesKeepNoSecrets_data();
    void addressesKeepNoSecrets();
};

void LogMaskTest::addressesKeepNoSecrets_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("logged");
    QTest::newRow("no query") << "https://shop.toravi.example/a/b"
                              << "https://shop.toravi.example/a/b";
    QTest::newRow("sign-in answer") << "https://shop.toravi.example/cb?code=ab12&state=x9&userid=77"
                                    << "https://shop.toravi.example/cb?code=***&state=***&userid=***";
    QTest::newRow("names that only contain code stay")
        << "https://shop.toravi.example/q?productCode=P1&sysCode=SEL&UserId=5"
        << "https://shop.toravi.example/q?productCode=P1&sysCode=SEL&UserId=***";
    QTest::newRow("secret words and fragment")
        << "https://shop.toravi.example/q?token=t&page=2#code=c"
        << "https://shop.toravi.example/q?token=***&page=2";
    QTest::newRow("a buyer's address and a remark")
        << "https://shop.toravi.example/s?detailAddress=a&customerName=n&mobNum=1&zipCode=2"
           "&orderCode=3001&content=r"
        << "https://shop.toravi.example/s?detailAddress=***&customerName=***&mobNum=***"
           "&zipCode=***&orderCode=3001&content=***";
    QTest::newRow("JSON parameter") << "https://shop.toravi.example/q?bizParams={\"pwd\":\"p\"}"
                                    << "https://shop.toravi.example/q?bizParams={\"pwd\":\"***\"}";
}

void LogMaskTest::addressesKeepNoSecrets()
{
    QFETCH(QString, url);
    QFETCH(QString, logged);
    QCOMPARE(LogMask::maskUrl(QUrl(url)), logged);
}

TORAVI_TEST_CLASS(LogMaskTest)
#include "LogMaskTest.moc"
