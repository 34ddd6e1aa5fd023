/*
 * Checks what LogMask leaves of addresses and free text before they go to the log. maskUrl() is
 * tested on query values, path segments, fragments and login data, maskText() on loose pairs and
 * JSON. Each row gives an input and the exact text expected, so a mask that hides too much fails
 * just like one that hides too little. The calls keep no state between rows.
 */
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
    void textKeepsNoWordOfASecretValue_data();
    void textKeepsNoWordOfASecretValue();
};

void LogMaskTest::addressesKeepNoSecrets_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("logged");
    QTest::newRow("no query") << "https://shop.toravi.example/a/b"
                              << "https://shop.toravi.example/a/b";
    QTest::newRow("sign-in answer")
        << "https://shop.toravi.example/cb?code=ab12&state=x9&userid=77"
        << "https://shop.toravi.example/cb?code=***&state=***&userid=***";
    // A name has to match as a whole: productCode and sysCode contain "code" but keep their
    // values. Case doesn't matter, so UserId is masked like userid above.
    QTest::newRow("names that only contain code stay")
        << "https://shop.toravi.example/q?productCode=P1&sysCode=SEL&UserId=5"
        << "https://shop.toravi.example/q?productCode=P1&sysCode=SEL&UserId=***";
    // The fragment is dropped entirely, because it can carry a secret just as the query does.
    QTest::newRow("secret words and fragment")
        << "https://shop.toravi.example/q?token=t&page=2#code=c"
        << "https://shop.toravi.example/q?token=***&page=2";
    // zipCode is masked while orderCode stays, so each such name must be known to the mask; a rule
    // on the ending alone would not do.
    QTest::newRow("a buyer's address and a remark")
        << "https://shop.toravi.example/s?detailAddress=a&customerName=n&mobNum=1&zipCode=2"
           "&orderCode=3001&content=r"
        << "https://shop.toravi.example/s?detailAddress=***&customerName=***&mobNum=***"
           "&zipCode=***&orderCode=3001&content=***";
    // Encoded blanks, tabs and line breaks don't end the value. The mask reaches up to the next
    // '&', and flag=2 is kept.
    QTest::newRow("a remark with blanks, tabs and line breaks")
        << "https://shop.toravi.example/m?orderCode=P1&content=%E7%AC%AC%E4%B8%80%20%E8%A1%8C"
           "%09tab%0Aline2&flag=2"
        << "https://shop.toravi.example/m?orderCode=P1&content=***&flag=2";
    // Here the values sit in the path without names, so the whole segment after saveModifyInfo is
    // replaced.
    QTest::newRow("an address save's values in its path")
        << "https://shop.toravi.example/r/saveModifyInfo/"
           "%E5%B9%BF%E4%B8%9C%E7%9C%81_1_%20a_13900001111_%E7%8E%8B%E7%A3%8A_P1"
        << "https://shop.toravi.example/r/saveModifyInfo/***";
    // Only the segment with encoded text is masked; its plain neighbours "files" and "P1" remain
    // readable.
    QTest::newRow("people's text in another path")
        << "https://shop.toravi.example/files/%E7%8E%8B%E7%A3%8A%20a.jpg/P1"
        << "https://shop.toravi.example/files/***/P1";
    // User and password vanish together with the '@', and no stars mark their place.
    QTest::newRow("user and password") << "https://u:pw@shop.toravi.example/a?page=1"
                                       << "https://shop.toravi.example/a?page=1";
    // The mask looks inside a JSON value and hides the inner pwd, not the whole parameter.
    QTest::newRow("JSON parameter") << "https://shop.toravi.example/q?bizParams={\"pwd\":\"p\"}"
                                    << "https://shop.toravi.example/q?bizParams={\"pwd\":\"***\"}";
}

void LogMaskTest::addressesKeepNoSecrets()
{
    QFETCH(QString, url);
    QFETCH(QString, logged);
    QCOMPARE(LogMask::maskUrl(QUrl(url)), logged);
}

void LogMaskTest::textKeepsNoWordOfASecretValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("logged");
    // Without a following name=value pair the secret runs to the end of the text, across tabs,
    // line breaks and commas.
    QTest::newRow("unquoted, to the end")
        << QStringLiteral("remark=第一行备注\t制表\n第二行, 完") << QStringLiteral("remark=***");
    QTest::newRow("unquoted, to the next pair")
        << QStringLiteral("mobile=139 0000 1111&page=2") << QStringLiteral("mobile=***&page=2");
    // The escaped quotes don't close the value. The text is cut off and no longer parses as JSON,
    // so masking can't depend on a successful parse.
    QTest::newRow("quoted, with an escaped quote")
        << QStringLiteral("{\"memo\": \"一 \\\"二\\\"\t三\", \"page\": 2, cut")
        << QStringLiteral("{\"memo\": \"***\", \"page\": 2, cut");
    QTest::newRow("JSON whole") << QStringLiteral("{\"customerName\":\"王 磊\",\"n\":1}")
                                << QStringLiteral("{\"customerName\":\"***\",\"n\":1}");
    QTest::newRow("other names stay")
        << QStringLiteral("page=2 size=50") << QStringLiteral("page=2 size=50");
}

void LogMaskTest::textKeepsNoWordOfASecretValue()
{
    QFETCH(QString, text);
    QFETCH(QString, logged);
    QCOMPARE(LogMask::maskText(text), logged);
}

TORAVI_TEST_CLASS(LogMaskTest)
#include "LogMaskTest.moc"
