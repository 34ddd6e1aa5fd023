#include "tests/support/TestSupport.h"
#include "web/WebEngineView.h"

#include <QScopeGuard>
#include <QStringList>
#include <QUrl>
#include <QtTest>

// What a tab takes for a page's own title.
class WebPageTitleTest : public QObject
{
    Q_OBJECT
private slots:
    // The page title rule runs on every title a tab hears: it warns nothing, and still tells
    // the address in any of its forms from a real title.
    void pageTitleRuleWarnsNothing_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("isTitle");
        QTest::newRow("real title") << QStringLiteral("店铺首页") << true;
        QTest::newRow("decoded address")
            << QStringLiteral("http://127.0.0.1:8080/报表 一") << false;
        QTest::newRow("host") << QStringLiteral("127.0.0.1") << false;
        QTest::newRow("blank") << QStringLiteral("about:blank") << false;
    }

    void pageTitleRuleWarnsNothing()
    {
        QFETCH(QString, title);
        QFETCH(bool, isTitle);
        static QStringList warnings;
        warnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext &, const QString &text) {
                if (type != QtDebugMsg && type != QtInfoMsg)
                    warnings << text;
            });
        const auto restore = qScopeGuard([previous] { qInstallMessageHandler(previous); });
        const QUrl url(
            QStringLiteral("http://127.0.0.1:8080/%E6%8A%A5%E8%A1%A8%20%E4%B8%80?a=1#x"));
        QCOMPARE(WebEngineView::isPageTitle(title, url), isTitle);
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
    }
};

TORAVI_TEST_CLASS(WebPageTitleTest)
#include "WebPageTitleTest.moc"
